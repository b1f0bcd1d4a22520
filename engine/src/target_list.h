// Internal: each target's live actions and timers, linked through their entries in order of arrival. The
// first entry's prev is the last one, so adding at the end needs a single pointer on the target.
#pragma once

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

}  // namespace eng::detail
