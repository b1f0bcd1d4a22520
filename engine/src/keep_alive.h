// Internal: holds a reference across a call that may drop an object's last owner.
#pragma once

#include <utility>

#include "eng/ref.h"

namespace eng::detail {

// Objects nobody owns yet (count 0) are left alone, so a hold never deletes them.
struct Keep {
    RefCounted* n;
    explicit Keep(RefCounted* p) : n(p && p->refCount() > 0 ? p : nullptr) { if (n) n->retain(); }
    ~Keep() { if (n) n->release(); }
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;
    Keep(Keep&& o) noexcept : n(std::exchange(o.n, nullptr)) {}
    Keep& operator=(Keep&&) = delete;
};

}  // namespace eng::detail
