// Internal: each target's live actions and timers, linked through their entries in order of arrival. The
// first entry's prev is the last one, so adding at the end needs a single pointer on the target.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace eng::detail {

template <class E>
void listAppend(E*& first, E* e) {
    e->next = nullptr;
    if (!first) {
        first = e;
        e->prev = e;
        return;
    }
    E* last = first->prev;
    last->next = e;
    e->prev = last;
    first->prev = e;
}

template <class E>
void listUnlink(E*& first, E* e) {
    if (e == first) {
        first = e->next;
        if (first) first->prev = e->prev;
    } else {
        e->prev->next = e->next;
        (e->next ? e->next : first)->prev = e->prev;
    }
    e->prev = e->next = nullptr;
}

// Moves the removed entries to `spare`, keeping the order of the rest. What a removed one still holds in
// `held` (one left by a throw) goes to `hold`, for the caller to release last.
template <class E, class H>
void compactInto(std::vector<std::unique_ptr<E>>& list, std::vector<std::unique_ptr<E>>& spare, H E::*held,
                 std::vector<H>& hold) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->removed) {
            if ((*list[i]).*held) hold.push_back(std::move((*list[i]).*held));
            spare.push_back(std::move(list[i]));
        } else if (kept++ != i) {
            list[kept - 1] = std::move(list[i]);
        }
    }
    list.resize(kept);
}

}  // namespace eng::detail
