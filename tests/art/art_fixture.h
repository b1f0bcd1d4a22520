// Where the drawn art lies, and reading what the generator wrote.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace art_test {

inline std::filesystem::path art_dir() { return std::filesystem::path(MJ_BINARY_DIR) / "art"; }

// Every file the generator wrote, relative to the art folder (its files.txt).
inline std::vector<std::string> written_files(const std::filesystem::path& dir = art_dir()) {
    std::vector<std::string> out;
    std::ifstream in(dir / "files.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

}  // namespace art_test
