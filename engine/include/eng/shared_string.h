// An unchangeable text whose copies share one buffer: copying costs a reference count, not an allocation.
#pragma once
#include <cstddef>
#include <ostream>
#include <string>

#include "eng/shared.h"

namespace eng {

// Holds a text as a Shared<std::string>, with the empty text kept as a null pointer, so empty() is
// a pointer test and str() falls back to one static empty string.
class SharedString {
public:
    SharedString() = default;
    SharedString(std::string s) : _p(s.empty() ? nullptr : Shared<std::string>::make(std::move(s))) {}
    // A null pointer reads as the empty text.
    SharedString(const char* s) : SharedString(std::string(s ? s : "")) {}
    // The reference lasts only while some copy holds the buffer.
    const std::string& str() const { return _p ? *_p : kNone; }
    operator const std::string&() const { return str(); }
    bool empty() const { return !_p; }
    size_t size() const { return str().size(); }
    const char* c_str() const { return str().c_str(); }
    void clear() { _p.reset(); }
    // Copies match by pointer at once; separately made texts are compared by content.
    friend bool operator==(const SharedString& a, const SharedString& b) { return a._p == b._p || a.str() == b.str(); }
    friend bool operator==(const SharedString& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedString& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& o, const SharedString& s) { return o << s.str(); }

private:
    static inline const std::string kNone{};
    Shared<std::string> _p;
};

}  // namespace eng
