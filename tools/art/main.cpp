// artgen OUT_DIR PACKAGES_DIR [FAMILY...]
// Draws every registered family (or the named ones) into OUT_DIR/<package>/..., sizes from the manifests in
// PACKAGES_DIR/<package>/, and lists what it wrote in OUT_DIR/files.txt. Exits 1 when anything failed.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "art.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: artgen OUT_DIR PACKAGES_DIR [FAMILY...]\n");
        return 2;
    }
    std::string out = argv[1];
    std::set<std::string> only(argv + 3, argv + argc);
    art::Context ctx(out, argv[2]);
    for (const auto& f : art::families()) {
        if (!only.empty() && !only.count(f.name)) continue;
        ctx.setPackage(f.package);
        f.make(ctx);
    }
    ctx.finish();
    std::vector<std::string> files;
    for (const auto& w : ctx.written())
        files.push_back(std::filesystem::path(w).lexically_relative(out).string());
    std::sort(files.begin(), files.end());
    // What an earlier run wrote and this one did not (a renamed or dropped recipe) goes, so the tree holds
    // exactly the art of these recipes.
    if (only.empty()) {
        std::ifstream before(std::filesystem::path(out) / "files.txt");
        for (std::string f; std::getline(before, f);)
            if (!f.empty() && f.find("..") == std::string::npos && !std::binary_search(files.begin(), files.end(), f)) {
                std::error_code ec;
                std::filesystem::remove(std::filesystem::path(out) / f, ec);
            }
    }
    std::ofstream list(std::filesystem::path(out) / "files.txt", std::ios::trunc);
    for (const auto& f : files) list << f << '\n';
    return ctx.failures() > 0 ? 1 : 0;
}
