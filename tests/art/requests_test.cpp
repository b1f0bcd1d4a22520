// Every file and sheet frame that the packages ask for while the bundled scenarios play is drawn, and so is
// what the flows beside this test ask for: the ones no bundled scenario plays (a friend room's series to its
// dismissal, the festival skins on the offer's last day, a queue-matched contest room). Sounds are not
// drawn. The scenarios' checks are not this test's business (the scenario tests hold them).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <set>
#include <vector>
#include <sstream>

#include <nlohmann/json.hpp>

#include "art_fixture.h"
#include "eng/resources.h"
#include "player.h"

namespace fs = std::filesystem;

namespace {

bool drawn_kind(const std::string& name) {
    auto ext = fs::path(name).extension().string();
    return ext != ".mp3" && ext != ".wav" && ext != ".ogg";
}

// The package folders without their size manifests, so that a frame no sheet holds is recorded as missing
// rather than sized from the manifest.
fs::path packages_without_manifests(const fs::path& to) {
    for (const auto& pkg : fs::directory_iterator(fs::path(MJ_SOURCE_DIR) / "packages")) {
        if (!pkg.is_directory()) continue;
        fs::create_directories(to / "packages");
        fs::copy(pkg.path(), to / "packages" / pkg.path().filename(), fs::copy_options::recursive);
        for (const auto& f : fs::directory_iterator(to / "packages" / pkg.path().filename()))
            if (f.path().filename().string().rfind("sizes", 0) == 0) fs::remove(f.path());
    }
    return to;
}

TEST(ArtRequests, BundledScenariosFindEveryDrawnResource) {
    fs::path out = fs::temp_directory_path() / ("art_requests_" + std::to_string(getpid()));
    fs::remove_all(out);
    const fs::path source = packages_without_manifests(out / "src");
    std::set<std::string> missing;
    std::vector<fs::path> plays;
    for (const char* dir : {"scenarios", "tests/art/flows"})
        for (const auto& e : fs::directory_iterator(fs::path(MJ_SOURCE_DIR) / dir))
            if (e.path().extension() == ".jsonl") plays.push_back(e.path());
    std::sort(plays.begin(), plays.end());
    ASSERT_GE(plays.size(), 3u);
    for (const auto& path : plays) {
        const fs::directory_entry e(path);
        std::ifstream in(e.path());
        std::string first;
        std::getline(in, first);
        auto setup = nlohmann::json::parse(first, nullptr, false);
        // The fixture package is the room tool's test double, with no art of its own.
        if (!setup.is_object() || setup.value("package", "225") == "fixture") continue;
        room::Options opt;
        opt.scenario = e.path().string();
        opt.out = (out / e.path().stem()).string();
        opt.sourceDir = source.string();
        room::Player player(opt);
        ASSERT_TRUE(player.play()) << e.path();
        const auto& log = eng::ResourceLog::instance();
        for (const auto* names : {&log.missingFiles(), &log.missingFrames()})
            for (const auto& n : *names) {
                if (!drawn_kind(n)) continue;
                missing.insert(e.path().stem().string() + ": " + n);
            }
    }
    fs::remove_all(out);
    std::ostringstream list;
    for (const auto& m : missing) list << "  " << m << "\n";
    EXPECT_TRUE(missing.empty()) << "not drawn:\n" << list.str();
}

}  // namespace
