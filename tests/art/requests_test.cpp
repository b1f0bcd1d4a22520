// Every file and sheet frame that the packages ask for while the bundled scenarios play is drawn, except
// what the families still to be drawn own (kPending). Sounds are not drawn.
#include <gtest/gtest.h>

#include <fnmatch.h>
#include <unistd.h>

#include <iterator>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "art_fixture.h"
#include "eng/resources.h"
#include "player.h"

namespace fs = std::filesystem;

namespace {

// Names (files or frames, shell patterns) of families that are not drawn yet.
const char* const kPending[] = {
    "pelmoramajiang/image/animation/*", "layout3d/animation/*",
    // the game's own art, still to come
    "layout3d/*", "pelmoramajiang/*", "*.png",
};
// The room frame's art (its windows, sheets, fonts and animations, gifts, the host's sibling folders and the
// activity package's pictures) is drawn: none of it may wait, whatever pattern above it matches.
const char* const kDrawn[] = {
    "frame/*", "frame_config/*", "gift/*", "../5000/*", "../7000/*", "activity/res/*",
    "frame_*", "tips_*", "hall_hongbao*", "biaoqingdhjq*", "guizu", "hudong", "hall_pochan",
};

bool matches(const std::string& name, const char* const* begin, const char* const* end) {
    for (auto p = begin; p != end; ++p)
        if (fnmatch(*p, name.c_str(), 0) == 0) return true;
    return false;
}

bool pending(const std::string& name) {
    return !matches(name, std::begin(kDrawn), std::end(kDrawn)) &&
           matches(name, std::begin(kPending), std::end(kPending));
}

bool drawn_kind(const std::string& name) {
    auto ext = fs::path(name).extension().string();
    return ext != ".mp3" && ext != ".wav" && ext != ".ogg";
}

TEST(ArtRequests, BundledScenariosFindEveryDrawnResource) {
    fs::path out = fs::temp_directory_path() / ("art_requests_" + std::to_string(getpid()));
    std::set<std::string> missing, waiting;
    for (const auto& e : fs::directory_iterator(fs::path(MJ_SOURCE_DIR) / "scenarios")) {
        if (e.path().extension() != ".jsonl") continue;
        std::ifstream in(e.path());
        std::string first;
        std::getline(in, first);
        auto setup = nlohmann::json::parse(first, nullptr, false);
        // The fixture package is the room tool's test double, with no art of its own.
        if (!setup.is_object() || setup.value("package", "225") == "fixture") continue;
        room::Options opt;
        opt.scenario = e.path().string();
        opt.out = (out / e.path().stem()).string();
        room::Player player(opt);
        ASSERT_TRUE(player.play()) << e.path();
        const auto& log = eng::ResourceLog::instance();
        for (const auto* names : {&log.missingFiles(), &log.missingFrames()})
            for (const auto& n : *names) {
                if (!drawn_kind(n)) continue;
                (pending(n) ? waiting : missing).insert(e.path().stem().string() + ": " + n);
            }
    }
    fs::remove_all(out);
    std::ostringstream list;
    for (const auto& m : missing) list << "  " << m << "\n";
    EXPECT_TRUE(missing.empty()) << "not drawn:\n" << list.str();
    if (!waiting.empty()) {
        std::ostringstream w;
        for (const auto& m : waiting) w << "  " << m << "\n";
        std::printf("still to be drawn (%zu):\n%s", waiting.size(), w.str().c_str());
    }
}

}  // namespace
