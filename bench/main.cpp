// mj_bench [--visits N] [--hand-only | --render-only | --scale-only | --fresh-only | --first-visit]
// [--passes N]: runs every benchmark and prints one table of plain lines, one figure a line. --hand-only plays
// the hand alone (no drawing, no scaling cases), for profiling the message handlers; --render-only plays one
// visit and prints only the render figures, drawn --passes times (25 unless told), for profiling the renderer;
// --scale-only runs the engine's scaling cases alone; --fresh-only prints only the figures of fresh processes
// (the first visit, the room tool's peak memory); --first-visit is one such process: it enters once, draws
// once and prints its two times.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "bench.h"

int main(int argc, char** argv) {
    int visits = 9, passes = 25;
    bool handOnly = false, renderOnly = false, scaleOnly = false, freshOnly = false, firstVisit = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--visits") == 0 && i + 1 < argc) visits = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--passes") == 0 && i + 1 < argc) passes = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--hand-only") == 0) handOnly = true;
        else if (std::strcmp(argv[i], "--render-only") == 0) renderOnly = true;
        else if (std::strcmp(argv[i], "--scale-only") == 0) scaleOnly = true;
        else if (std::strcmp(argv[i], "--fresh-only") == 0) freshOnly = true;
        else if (std::strcmp(argv[i], "--first-visit") == 0) firstVisit = true;
    }
    const std::string hand = std::string(MJ_SOURCE_DIR) + "/bench/full_hand.jsonl";
    const std::string package = std::string(MJ_BINARY_DIR) + "/packages/225.so";
    if (firstVisit) {
        double initMs = 0, frameMs = 0;
        bench::firstVisit(hand, package, initMs, frameMs);
        std::printf("first_visit %.3f %.3f\n", initMs, frameMs);
        return 0;
    }
    // The fresh processes: this program again, and the room tool playing the bundled hand with its art.
    auto fresh = [&](bench::Table& t) {
        char self[PATH_MAX];
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        bench::freshBench(t, n > 0 ? std::string(self, size_t(n)) : std::string(argv[0]),
                          std::string(MJ_BINARY_DIR) + "/tools/room/room",
                          std::string(MJ_SOURCE_DIR) + "/scenarios/hand.jsonl", 5);
    };
    bench::Table t, unprinted;  // unprinted: the hand's figures under --render-only
    if (scaleOnly || freshOnly) {
        if (scaleOnly) bench::scaleBench(t);
        else fresh(t);
        for (auto& l : t.lines) std::printf("%s\n", l.c_str());
        return 0;
    }
    // The fresh processes go first: a child started from this process counts this one's resident memory at
    // the start among its own peak, so this one must still be small.
    bench::Table freshLines;
    if (!handOnly && !renderOnly) fresh(freshLines);
    bench::handBench(renderOnly ? unprinted : t, hand, package, renderOnly ? 1 : visits, [&] {
                         if (!handOnly) bench::renderBench(t, passes);
                     });
    if (!handOnly && !renderOnly) bench::scaleBench(t);
    for (auto& l : freshLines.lines) t.lines.push_back(l);
    for (auto& l : t.lines) std::printf("%s\n", l.c_str());
    return 0;
}
