// mj_bench [--visits N]: runs every benchmark and prints one table of plain lines, one figure a line.
#include <cstdlib>
#include <cstring>

#include "bench.h"

int main(int argc, char** argv) {
    int visits = 9;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--visits") == 0) visits = std::max(1, std::atoi(argv[i + 1]));
    bench::Table t;
    bench::handBench(t, std::string(MJ_SOURCE_DIR) + "/bench/full_hand.jsonl",
                     std::string(MJ_BINARY_DIR) + "/packages/225.so", visits, [&] { bench::renderBench(t); });
    bench::scaleBench(t);
    for (auto& l : t.lines) std::printf("%s\n", l.c_str());
    return 0;
}
