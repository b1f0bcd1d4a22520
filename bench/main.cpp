// mj_bench [--visits N] [--hand-only]: runs every benchmark and prints one table of plain lines, one figure a
// line. --hand-only plays the hand alone (no drawing, no scaling cases), for profiling the message handlers.
#include <cstdlib>
#include <cstring>

#include "bench.h"

int main(int argc, char** argv) {
    int visits = 9;
    bool handOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--visits") == 0 && i + 1 < argc) visits = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--hand-only") == 0) handOnly = true;
    }
    bench::Table t;
    bench::handBench(t, std::string(MJ_SOURCE_DIR) + "/bench/full_hand.jsonl",
                     std::string(MJ_BINARY_DIR) + "/packages/225.so", visits, [&] {
                         if (!handOnly) bench::renderBench(t);
                     });
    if (!handOnly) bench::scaleBench(t);
    for (auto& l : t.lines) std::printf("%s\n", l.c_str());
    return 0;
}
