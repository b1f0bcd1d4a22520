// The generator itself: the same bytes on every run, and every image at the size the manifests give.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "art_fixture.h"
#include "eng/resources.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends as they are. A file that can't be opened gives an empty string.
std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ArtGenerator, TwoRunsWriteIdenticalBytes) {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("artgen_twice_" + std::to_string(getpid()));
    fs::remove_all(dir);
    for (const char* run : {"a", "b"}) {
        // The quotes keep paths with spaces whole. Leak detection is off because a leak report
        // would make the exit status non-zero and fail the check below.
        std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ARTGEN + "' '" + (dir / run).string() +
                          "' '" + MJ_SOURCE_DIR + "/packages'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    auto files = art_test::written_files(dir / "a");
    // An empty list would equal another empty list and leave nothing to compare.
    ASSERT_FALSE(files.empty());
    // The lists are compared as vectors, so the order of writing must match too.
    EXPECT_EQ(files, art_test::written_files(dir / "b"));
    for (const auto& f : files) EXPECT_EQ(bytes_of(dir / "a" / f), bytes_of(dir / "b" / f)) << f;
    // The build's own run is the same again.
    EXPECT_EQ(files, art_test::written_files());
    fs::remove_all(dir);
}

// Each image file and each sheet frame the manifests size is drawn at that very size, so nothing moves.
TEST(ArtGenerator, ImagesAndFramesHaveTheManifestSizes) {
    auto& fu = eng::FileUtils::instance();
    fu.reset();
    fu.setRoot(MJ_SOURCE_DIR "/packages/225");
    fu.setSearchPaths({MJ_SOURCE_DIR "/packages/225", (art_test::art_dir() / "225").string()});
    // Counts the sizes really compared, so the test can't pass when no manifest entry was found.
    size_t checked = 0;
    for (const auto& f : art_test::written_files()) {
        fs::path p(f);
        // Drops the package folder, since the engine looks names up inside the package:
        // 225/frame/a.png becomes frame/a.png.
        std::string inPackage = p.lexically_relative(*p.begin()).string();
        if (*p.begin() != "225") continue;
        fs::path full = art_test::art_dir() / f;
        if (p.extension() == ".plist") {
            auto& frames = eng::SpriteFrameCache::instance();
            // The cache is emptied for each sheet, so a frame found below comes from this sheet
            // and not from an earlier one with the same frame name.
            frames.removeSpriteFrames();
            frames.addSpriteFramesWithFile(inPackage);
            // Every frame of the sheet, by its name.
            std::ifstream in(full);
            for (std::string line; std::getline(in, line);) {
                auto a = line.find("<key>"), b = line.find("</key>");
                // Only keys at the very start of a line are taken; indented ones are skipped.
                if (a != 0 || b == std::string::npos) continue;
                std::string name = line.substr(5, b - 5);
                // Frame names carry an extension, so a key without a dot is not one.
                if (name == "frames" || name == "metadata" || name.find('.') == std::string::npos) continue;
                auto want = fu.manifestSize(name);
                const eng::SpriteFrame* fr = frames.getSpriteFrameByName(name);
                ASSERT_NE(fr, nullptr) << name;
                // A frame the manifests don't size must still exist, but it is not counted.
                if (!want) continue;
                EXPECT_EQ(fr->originalSize.width, want->width) << name << " in " << f;
                EXPECT_EQ(fr->originalSize.height, want->height) << name << " in " << f;
                ++checked;
            }
        } else if (auto want = fu.manifestSize(inPackage)) {
            const auto& tex = eng::TextureCache::instance().addImage(inPackage);
            EXPECT_FALSE(tex.fullPath.empty()) << f;
            EXPECT_EQ(tex.size.width, want->width) << f;
            EXPECT_EQ(tex.size.height, want->height) << f;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0u);
}

}  // namespace
