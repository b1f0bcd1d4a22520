// Package-side runtime support, shared by every package (header only; each package gets its own copy):
// script errors with their throw site, the bound host table, and per-visit state.
#pragma once
#include <functional>
#include <memory>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/api.h"

namespace script {

// A script error: the message and where it was raised. Entry points catch it (and any std::exception) and
// hand it to the package's error handler.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& msg, std::source_location loc = std::source_location::current())
        : std::runtime_error(msg), _where(site(loc)) {}
    const std::string& where() const { return _where; }
    static std::string site(const std::source_location& loc) {
        std::string f = loc.file_name();
        // Keep the path from the package folder on, so texts do not depend on the checkout's location.
        for (const char* root : {"packages/"}) {
            auto p = f.rfind(root);
            if (p != std::string::npos) { f = f.substr(p + std::string(root).size()); break; }
        }
        return f + ":" + std::to_string(loc.line()) + " " + loc.function_name();
    }
private:
    std::string _where;
};

[[noreturn]] inline void raise(const std::string& msg, std::source_location loc = std::source_location::current()) {
    throw ScriptError(msg, loc);
}

namespace detail {
inline host::Api*& bound() { static host::Api* api = nullptr; return api; }
struct Slot { virtual ~Slot() = default; };
template <class T> struct Holder : Slot { T value; };
inline std::vector<std::unique_ptr<Slot>>& slots() { static std::vector<std::unique_ptr<Slot>> s; return s; }
inline unsigned& generation() { static unsigned g = 1; return g; }
}  // namespace detail

inline void bind_host(host::Api* api) { detail::bound() = api; }
inline bool host_bound() { return detail::bound() != nullptr; }
// The host's function table. Throws a script error when no host is bound.
inline host::Api& api() {
    if (!detail::bound()) raise("no host bound");
    return *detail::bound();
}

// State that lives for one visit to a room: made on first use, destroyed (in reverse order of making) by
// end_visit(), which init and destroy call, so a second visit in the same process starts clean.
template <class T>
T& per_visit() {
    static T* cached = nullptr;
    static unsigned gen = 0;
    if (!cached || gen != detail::generation()) {
        auto h = std::make_unique<detail::Holder<T>>();
        cached = &h->value;
        gen = detail::generation();
        detail::slots().push_back(std::move(h));
    }
    return *cached;
}
inline void end_visit() {
    auto& s = detail::slots();
    while (!s.empty()) {
        auto last = std::move(s.back());  // a destructor may touch other per-visit state; keep it valid
        s.pop_back();
        last.reset();
    }
    ++detail::generation();
}

// Texts from outside nested deeper than this are refused: copying, printing or freeing a decoded value
// recurses once per level.
inline constexpr int kMaxJsonNesting = 128;

// The deepest nesting of arrays and objects in a JSON text, brackets inside strings not counted.
inline int json_nesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The engine log line, shown in the host's console.
inline void log(const std::string& line) {
    if (detail::bound() && detail::bound()->log) detail::bound()->log(line);
}

}  // namespace script
