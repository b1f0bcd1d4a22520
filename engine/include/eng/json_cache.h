// Decoded JSON files kept for the life of the process. The engine outlives every package visit, so a file
// that each visit reads is decoded once; a text that differs from the kept one replaces it.
#pragma once
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class JsonFileCache {
public:
    static JsonFileCache& instance();
    // The value kept for that path when it was decoded from this very text, else null.
    std::shared_ptr<const nlohmann::json> find(const std::string& path, const std::string& text) const;
    // Keeps the value decoded from text under path and hands it back shared.
    std::shared_ptr<const nlohmann::json> keep(const std::string& path, std::string text, nlohmann::json value);
    void clear() { _files.clear(); }

private:
    std::map<std::string, std::pair<std::string, std::shared_ptr<const nlohmann::json>>> _files;
};

}  // namespace eng
