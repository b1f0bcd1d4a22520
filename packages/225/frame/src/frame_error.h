// The package's one error handler. Entry points, and every callback the engine runs on the package's behalf
// (ticks, touches, action callbacks), run under it: a script error or any std::exception ends that one call,
// is reported once per distinct text, and the room keeps running.
#pragma once
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "host/script.h"

namespace frame_error {

// Traceback text: the entry point (or callback) name, the message id when there is one, and the throw site.
std::string traceback(const std::string& where, std::optional<long long> id, const std::string& site);

// Logs the error, and passes it on (host's online log, debug window) unless its digest equals the last one
// passed on. Never throws.
void report(const std::string& message, const std::string& traceback) noexcept;

// Runs fn under the handler.
template <class F>
void guarded(const std::string& where, F&& fn, std::optional<long long> id = std::nullopt) noexcept {
    try {
        std::forward<F>(fn)();
    } catch (const script::ScriptError& e) {
        report(e.what(), traceback(where, id, e.where()));
    } catch (const std::bad_function_call& e) {
        report(std::string("missing host function: ") + e.what(), traceback(where, id, ""));
    } catch (const std::exception& e) {
        report(e.what(), traceback(where, id, ""));
    } catch (...) {
        report("unknown error", traceback(where, id, ""));
    }
}

// The digest of the last report passed on ("" when none); for tests and the debug window.
std::string last_digest();

}  // namespace frame_error
