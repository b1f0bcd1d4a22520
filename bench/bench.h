// Pieces the benchmarks share: a steady clock, medians and percentiles, and the plain result lines.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline double nowNs() {
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}

// The q-quantile (0..1) of the samples, nearest rank; 0 for none.
inline double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = size_t(q * double(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}
inline double median(const std::vector<double>& v) { return quantile(v, 0.5); }
inline double maximum(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// The plain result lines, printed as they come and collected for the closing table.
struct Table {
    std::vector<std::string> lines;
    void add(const char* fmt, auto... args) {
        char buf[256];
        std::snprintf(buf, sizeof buf, fmt, args...);
        lines.emplace_back(buf);
    }
};

// Plays the scenario `visits` times; atFullTable runs once, at the first visit's snapshot step.
void handBench(Table& out, const std::string& scenario, const std::string& package, int visits,
               const std::function<void()>& atFullTable);
// Draws the running scene `passes` times each way.
void renderBench(Table& out, int passes);
void scaleBench(Table& out);
// One visit of the scenario's set-up: the time of its init and of the first picture drawn after it.
void firstVisit(const std::string& scenario, const std::string& package, double& initMs, double& frameMs);
// The median over `runs` fresh processes of the first visit (`self --first-visit`) and of the room tool's peak
// resident memory playing `scenario`.
void freshBench(Table& out, const std::string& self, const std::string& room, const std::string& scenario,
                int runs);

}  // namespace bench
