// An unchangeable text whose copies share one buffer: copying costs a reference count, not an allocation.
// The engine runs on one thread, so the count is a plain one: texture records are copied onto many widgets,
// and a locked count would stall each copy.
#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>

namespace eng {

class SharedString {
public:
    SharedString() = default;
    SharedString(std::string s) : _p(s.empty() ? nullptr : new Rep{std::move(s), 1}) {}
    SharedString(const char* s) : SharedString(std::string(s ? s : "")) {}
    SharedString(const SharedString& o) : _p(o._p) {
        if (_p) ++_p->refs;
    }
    SharedString(SharedString&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    SharedString& operator=(const SharedString& o) {
        if (o._p) ++o._p->refs;  // first: the two may share one text
        release();
        _p = o._p;
        return *this;
    }
    SharedString& operator=(SharedString&& o) noexcept {
        if (this != &o) {
            release();
            _p = std::exchange(o._p, nullptr);
        }
        return *this;
    }
    ~SharedString() { release(); }

    const std::string& str() const { return _p ? _p->text : kNone; }
    operator const std::string&() const { return str(); }
    bool empty() const { return !_p; }
    size_t size() const { return str().size(); }
    const char* c_str() const { return str().c_str(); }
    void clear() {
        release();
        _p = nullptr;
    }
    friend bool operator==(const SharedString& a, const SharedString& b) { return a._p == b._p || a.str() == b.str(); }
    friend bool operator==(const SharedString& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedString& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& o, const SharedString& s) { return o << s.str(); }

private:
    // No code pointer is kept with the text, so a copy may outlive the library that made it.
    struct Rep {
        const std::string text;
        size_t refs;
    };
    void release() {
        if (_p && --_p->refs == 0) delete _p;
    }
    static inline const std::string kNone{};
    Rep* _p = nullptr;
};

}  // namespace eng
