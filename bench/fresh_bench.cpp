// Figures that need a process of their own: the first visit's init and first picture (this program run
// again with --first-visit) and the peak resident memory of the room tool playing the hand with its art.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench.h"

extern char** environ;

namespace bench {

namespace {

// Runs argv to its end with its standard output into `out` (when given) and its standard error dropped; the
// child's peak resident memory in KiB, or -1 when it could not run or failed.
long runChild(const std::vector<std::string>& argv, std::string* out) {
    int pipeFd[2] = {-1, -1};
    if (out && ::pipe2(pipeFd, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (out) posix_spawn_file_actions_adddup2(&fa, pipeFd[1], STDOUT_FILENO);
    else posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int err = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (out) {
        ::close(pipeFd[1]);
        char buf[4096];
        for (ssize_t n; err == 0 && (n = ::read(pipeFd[0], buf, sizeof buf)) != 0;)
            if (n > 0) out->append(buf, size_t(n));
            else if (errno != EINTR) break;
        ::close(pipeFd[0]);
    }
    if (err != 0) return -1;
    int status = 0;
    struct rusage ru {};
    while (::wait4(pid, &status, 0, &ru) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ru.ru_maxrss : -1;
}

}  // namespace

void freshBench(Table& out, const std::string& self, const std::string& room, const std::string& scenario,
                int runs) {
    std::vector<double> init, frame, rss;
    for (int i = 0; i < runs; ++i) {
        std::string text;
        double a = 0, b = 0;
        if (runChild({self, "--first-visit"}, &text) >= 0 &&
            std::sscanf(text.c_str(), "first_visit %lf %lf", &a, &b) == 2) {
            init.push_back(a);
            frame.push_back(b);
        }
    }
    const auto dir = std::filesystem::temp_directory_path() / ("mj_bench_room_" + std::to_string(::getpid()));
    for (int i = 0; i < runs; ++i)
        if (long kib = runChild({room, "run", scenario, "--out", dir.string()}, nullptr); kib >= 0)
            rss.push_back(double(kib) / 1024);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (init.empty()) std::fprintf(stderr, "bench: the first visit could not be measured\n");
    else out.add("init_first_ms %.2f", median(init)), out.add("first_frame_ms %.2f", median(frame));
    if (rss.empty()) std::fprintf(stderr, "bench: the room tool could not be run\n");
    else out.add("rss_peak_mib %.1f", median(rss));
}

}  // namespace bench
