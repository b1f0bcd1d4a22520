// room run [SCENARIO] [--out DIR] [--package PATH]   plays a scenario, reports failed checks, exits 0
// room check SCENARIO [--out DIR] [--package PATH]   the same, exits 1 when any check failed
#include <cstdio>
#include <filesystem>
#include <string>

#include "player.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: room run [SCENARIO] [--out DIR] [--package PATH]\n"
                 "       room check SCENARIO [--out DIR] [--package PATH]\n");
    return 2;
}

std::string default_scenario() {
    namespace fs = std::filesystem;
    std::string src = MJ_SOURCE_DIR;
    for (const char* name : {"scenarios/hand.jsonl", "scenarios/room.jsonl", "scenarios/fixture.jsonl"}) {
        if (fs::exists(name)) return name;
        if (fs::exists(src + "/" + name)) return src + "/" + name;
    }
    return "scenarios/hand.jsonl";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string mode = argv[1];
    if (mode != "run" && mode != "check") return usage();
    room::Options opt;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--out" || a == "--package") && i + 1 < argc) {
            (a == "--out" ? opt.out : opt.package) = argv[++i];
        } else if (!a.empty() && a[0] != '-' && opt.scenario.empty()) {
            opt.scenario = a;
        } else {
            return usage();
        }
    }
    if (opt.scenario.empty()) {
        if (mode == "check") return usage();
        opt.scenario = default_scenario();
    }
    room::Player player(opt);
    bool started = player.play();
    for (const auto& p : player.problems()) std::fprintf(stderr, "%s\n", p.c_str());
    if (!started) return 2;
    if (player.failedChecks() > 0)
        std::fprintf(stderr, "%s: %zu check(s) failed\n", opt.scenario.c_str(), player.failedChecks());
    else
        std::printf("%s: all checks passed\n", opt.scenario.c_str());
    if (mode == "check" && !player.problems().empty()) return 1;
    return 0;
}
