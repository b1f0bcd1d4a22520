// The soak: hands played one after another in one room visit on the optimised build. Resident memory after the
// last hand must stay within 2 MB of what it was after the warm-up, and the last hands must take no longer
// each than the first ones after it. Usage: mj_soak [HANDS] (default 10000).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "visit_driver.h"

namespace {

double resident_mb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const int hands = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int warm = hands / 10, window = hands / 10;
    if (hands < 100) {
        std::fprintf(stderr, "mj_soak: at least 100 hands\n");
        return 2;
    }
    visit::Visit room(MJ_SOURCE_DIR);
    room.host->setRecordLimit(1024);  // a long run keeps only the host's newest records
    room.enter();
    using clock = std::chrono::steady_clock;
    double start_ms = 0, end_ms = 0, warm_mb = 0;
    auto t0 = clock::now();
    for (int hand = 1; hand <= hands; ++hand) {
        room.play_hand();
        if (room.closed || !room.game_layer_now()) {
            std::fprintf(stderr, "mj_soak: the room closed at hand %d\n", hand);
            return 1;
        }
        if (hand == warm) {
            warm_mb = resident_mb();
            t0 = clock::now();
        } else if (hand == warm + window) {
            start_ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count() / window;
        } else if (hand == hands - window) {
            t0 = clock::now();
        }
    }
    end_ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count() / window;
    const double end_mb = resident_mb();
    room.leave();

    // Time per hand may wobble with the machine's load; a growing cost shows as far more than that.
    const bool memory_flat = end_mb - warm_mb <= 2.0;
    const bool time_flat = end_ms <= start_ms * 1.25 + 0.05;
    std::printf("soak hands %d rss_mb_at_%d %.2f rss_mb_at_end %.2f ms_per_hand_start %.3f ms_per_hand_end %.3f\n",
                hands, warm, warm_mb, end_mb, start_ms, end_ms);
    if (!memory_flat) std::printf("soak: resident memory grew by %.2f MB\n", end_mb - warm_mb);
    if (!time_flat) std::printf("soak: hands take longer at the end\n");
    return memory_flat && time_flat ? 0 : 1;
}
