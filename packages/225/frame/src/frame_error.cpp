#include "frame_error.h"

#include "frame_tools.h"

namespace frame_error {
namespace {

// Lives as long as the package is loaded, across visits: the same error in the next visit is not sent again.
struct State {
    std::optional<std::string> m_debug_md5;
};
State& S() {
    static State s;
    return s;
}

}  // namespace

std::string traceback(const std::string& where, std::optional<long long> id, const std::string& site) {
    std::string t = "traceback: " + where;
    if (id) t += " (" + std::to_string(*id) + ")";
    if (!site.empty()) t += "\n  at " + site;
    return t;
}

void report(const std::string& message, const std::string& tb) noexcept {
    try {
        const std::string sep(40, '-');
        script::log(sep);
        script::log("script error: " + message);
        script::log(tb);
        script::log(sep);

        std::string text = message + "\n" + tb;
        std::optional<std::string> digest;
        if (script::host_bound() && script::api().string_md5) {
            try {
                digest = script::api().string_md5(text);
            } catch (...) {
                digest.reset();
            }
        }
        auto& s = S();
        if (digest && s.m_debug_md5 && *s.m_debug_md5 == *digest) return;
        s.m_debug_md5 = digest;

        if (script::host_bound() && script::api().write_online_logs) {
            try { script::api().write_online_logs(text); } catch (...) {}
        }
        if (auto* shell = frame_tools::get_frame_layer()) {
            (void)shell;
            try { frame_tools::add_test_win_text(text); } catch (...) {}
        }
    } catch (...) {
        // The handler never raises errors of its own.
    }
}

std::string last_digest() { return S().m_debug_md5.value_or(""); }

}  // namespace frame_error
