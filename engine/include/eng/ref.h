// Intrusive reference counting shared by nodes, actions and textures.
#pragma once
#include <cstddef>
#include <utility>

namespace eng {

class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    void retain() { ++_refs; }
    // A new object counts 0, so make() brings it to 1 and the last handle's release to 0, which
    // deletes it; a release without any retain deletes too.
    void release() { if (--_refs <= 0) delete this; }
    int refCount() const { return _refs; }
protected:
    virtual ~RefCounted() = default;
private:
    int _refs = 0;
};

// Owning handle. A parent node holds its children through these; members may keep plain pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _p(p) { if (_p) _p->retain(); }
    Ref(const Ref& o) : Ref(o._p) {}
    Ref(Ref&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    template <class U> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    ~Ref() { if (_p) _p->release(); }
    // Taking o by value retains the new object before the old one is released, when o dies holding
    // it, so self-assignment never drops the count to 0.
    Ref& operator=(Ref o) noexcept { std::swap(_p, o._p); return *this; }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    operator T*() const { return _p; }
    void reset() { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(_p, o._p); }
private:
    T* _p = nullptr;
};

template <class T, class... A>
Ref<T> make(A&&... args) { return Ref<T>(new T(std::forward<A>(args)...)); }

// Yields null for a null p or another dynamic type; the count is untouched, so the result owns
// nothing.
template <class T, class U>
T* cast(U* p) { return dynamic_cast<T*>(p); }

}  // namespace eng
