// mj_bench [--visits N] [--hand-only | --render-only | --scale-only] [--passes N]: runs every benchmark and
// prints one table of plain lines, one figure a line. --hand-only plays the hand alone (no drawing, no scaling
// cases), for profiling the message handlers; --render-only plays one visit and prints only the render figures,
// drawn --passes times (25 unless told), for profiling the renderer; --scale-only runs the engine's scaling
// cases alone.
#include <cstdlib>
#include <cstring>

#include "bench.h"

int main(int argc, char** argv) {
    int visits = 9, passes = 25;
    bool handOnly = false, renderOnly = false, scaleOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--visits") == 0 && i + 1 < argc) visits = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--passes") == 0 && i + 1 < argc) passes = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--hand-only") == 0) handOnly = true;
        else if (std::strcmp(argv[i], "--render-only") == 0) renderOnly = true;
        else if (std::strcmp(argv[i], "--scale-only") == 0) scaleOnly = true;
    }
    bench::Table t, unprinted;  // unprinted: the hand's figures under --render-only
    if (scaleOnly) {
        bench::scaleBench(t);
        for (auto& l : t.lines) std::printf("%s\n", l.c_str());
        return 0;
    }
    bench::handBench(renderOnly ? unprinted : t, std::string(MJ_SOURCE_DIR) + "/bench/full_hand.jsonl",
                     std::string(MJ_BINARY_DIR) + "/packages/225.so", renderOnly ? 1 : visits, [&] {
                         if (!handOnly) bench::renderBench(t, passes);
                     });
    if (!handOnly && !renderOnly) bench::scaleBench(t);
    for (auto& l : t.lines) std::printf("%s\n", l.c_str());
    return 0;
}
