// A value that its copies share, never changed once made. The engine runs on one thread, so copies are counted
// with a plain count: records put on many widgets would otherwise stall on a locked count at every copy. No
// code pointer is kept with the value, so a copy may outlive the library that made it.
#pragma once
#include <cstddef>
#include <utility>

namespace eng {

template <class T>
class Shared {
public:
    Shared() = default;
    Shared(std::nullptr_t) {}
    template <class... A>
    static Shared make(A&&... args) {
        Shared s;
        s._p = new Rep{T(std::forward<A>(args)...), 1};
        return s;
    }
    Shared(const Shared& o) : _p(o._p) {
        if (_p) ++_p->refs;
    }
    Shared(Shared&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    Shared& operator=(const Shared& o) {
        if (o._p) ++o._p->refs;  // first: the two may share one value
        release();
        _p = o._p;
        return *this;
    }
    Shared& operator=(Shared&& o) noexcept {
        if (this != &o) {
            release();
            _p = std::exchange(o._p, nullptr);
        }
        return *this;
    }
    ~Shared() { release(); }

    const T* get() const { return _p ? &_p->value : nullptr; }
    const T& operator*() const { return _p->value; }
    const T* operator->() const { return &_p->value; }
    explicit operator bool() const { return _p != nullptr; }
    void reset() {
        release();
        _p = nullptr;
    }
    friend bool operator==(const Shared& a, const Shared& b) { return a._p == b._p; }
    friend bool operator==(const Shared& a, std::nullptr_t) { return a._p == nullptr; }

private:
    struct Rep {
        const T value;
        size_t refs;
    };
    void release() {
        if (_p && --_p->refs == 0) delete _p;
    }
    Rep* _p = nullptr;
};

}  // namespace eng
