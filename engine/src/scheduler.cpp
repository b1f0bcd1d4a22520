// Per-frame updates and interval callbacks.
#include "eng/scheduler.h"

#include "eng/director.h"

#include <algorithm>
#include <cmath>

#include "eng/node.h"
#include "keep_alive.h"
#include "target_list.h"

namespace eng {

namespace {

using detail::Keep;

float sane(float v) { return std::isfinite(v) && v > 0 ? v : 0.f; }

// Timers of removed callbacks, kept for the next ones: removing a subtree frees no timers and scheduling
// mostly allocates none. Emptied when the scheduler is cleared.
std::vector<std::unique_ptr<detail::TimerEntry>>& spareTimers() {
    static auto* spare = new std::vector<std::unique_ptr<detail::TimerEntry>>;
    return *spare;
}

std::unique_ptr<detail::TimerEntry> newTimer(Node* target, const std::string& key, std::function<void(float)>&& fn,
                                             float interval, float delay, unsigned repeat, bool paused,
                                             bool isUpdate, int priority, unsigned arrival) {
    auto& spare = spareTimers();
    std::unique_ptr<detail::TimerEntry> t;
    if (spare.empty()) {
        t = std::make_unique<detail::TimerEntry>();
    } else {
        t = std::move(spare.back());
        spare.pop_back();
    }
    t->target = target;
    t->key = key;  // a kept timer's key keeps its room
    t->fn = std::move(fn);
    t->interval = interval;
    t->delay = delay;
    t->elapsed = 0;
    t->repeat = repeat;
    t->fired = 0;
    t->useDelay = delay > 0;
    t->paused = paused;
    t->removed = false;
    t->isUpdate = isUpdate;
    t->priority = priority;
    t->arrival = arrival;
    t->prev = t->next = nullptr;
    return t;
}

}  // namespace

Scheduler::Timer*& Scheduler::firstOf(const Node* target) {
    return target ? const_cast<Node*>(target)->_timers : _untargeted;
}

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    for (Timer* t = target ? target->_timers : _untargeted; t; t = t->next)
        if (!t->isUpdate && t->key == key) return t;
    return nullptr;
}

// Marks the timer removed. Outside a frame its callback goes to `hold`, which the caller drops last: a
// callback's captures may own a node whose destruction calls back in here.
void Scheduler::drop(Timer* t, std::vector<Fn>& hold) {
    if (t->removed) return;
    t->removed = true;
    ++_dead;
    detail::listUnlink(firstOf(t->target), t);
    if (!_updating) hold.push_back(std::move(t->fn));
}

// Drops the tombstones, at once or when they have become the greater part of the list.
void Scheduler::compact(bool always) {
    if (_updating || _releasing || _dead == 0 || (!always && _dead * 2 < _timers.size())) return;
    std::vector<Fn> hold;
    detail::compactInto(_timers, spareTimers(), &Timer::fn, hold);
    _dead = 0;
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    for (Timer* t = target->_timers; t; t = t->next) {
        if (t->isUpdate) {
            t->priority = priority;
            return;
        }
    }
    _timers.push_back(newTimer(target, std::string(), {}, 0, 0, 0, paused, true, priority, ++_arrival));
    detail::listAppend(target->_timers, _timers.back().get());
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (!target || !target->_timers) return;
    std::vector<Fn> hold;
    for (Timer* t = target->_timers; t;) {
        Timer* next = t->next;
        if (t->isUpdate) drop(t, hold);
        t = next;
    }
    compact(false);
}

void Scheduler::schedule(Fn fn, Node* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    interval = sane(interval);
    delay = sane(delay);
    if (Timer* t = find(target, key)) {
        // The engine keeps the running callback and only takes the new interval.
        t->interval = interval;
        return;
    }
    _timers.push_back(newTimer(target, key, std::move(fn), interval, delay, repeat, paused, false, 0, ++_arrival));
    detail::listAppend(firstOf(target), _timers.back().get());
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    if (Timer* t = find(target, key)) {
        std::vector<Fn> hold;
        drop(t, hold);
        compact(false);
    }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    if (!target || !target->_timers) return;
    // The target's whole list leaves at once; its timers become tombstones that keep their links.
    Timer* first = std::exchange(target->_timers, nullptr);
    for (Timer* t = first; t; t = t->next) {
        t->removed = true;
        ++_dead;
    }
    if (!_updating) {
        // Released last, in order, while no compaction can free the timers: a callback's captures may own
        // a node whose destruction calls back in.
        ++_releasing;
        for (Timer* t = first; t; t = t->next) {
            Fn gone = std::move(t->fn);
        }
        --_releasing;
    }
    compact(false);
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const { return find(target, key) != nullptr; }

void Scheduler::pauseTarget(Node* target) {
    for (Timer* t = firstOf(target); t; t = t->next) t->paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    for (Timer* t = firstOf(target); t; t = t->next) t->paused = false;
}

void Scheduler::update(float dt) {
    if (_updating) return;  // no re-entry from a callback
    dt *= _timeScale;
    // Per-frame updates first, by priority then arrival; then interval callbacks by arrival.
    auto before = [](const std::unique_ptr<Timer>& a, const std::unique_ptr<Timer>& b) {
        if (a->isUpdate != b->isUpdate) return a->isUpdate;
        if (a->isUpdate && a->priority != b->priority) return a->priority < b->priority;
        return a->arrival < b->arrival;
    };
    if (!std::is_sorted(_timers.begin(), _timers.end(), before)) std::stable_sort(_timers.begin(), _timers.end(), before);
    std::vector<Fn> hold;
    _updating = true;
    // A callback that throws leaves the scheduler usable; the error goes on to the caller.
    struct Unwind {
        bool& flag;
        ~Unwind() { flag = false; }
    } unwind{_updating};
    // Timers added by callbacks are appended and wait for the next frame.
    const size_t n = _timers.size();
    auto fire = [&](size_t i, float arg) {
        Fn fn = _timers[i]->fn;  // a callback may replace or drop its own
        Keep keep(_timers[i]->target);
        if (fn) runCallback([&] { fn(arg); });
    };
    // Each call is counted before it is made, so a callback sees itself as done on its last call (and
    // may schedule its key anew), and a throwing callback doesn't fire again for the same time.
    auto count = [&](size_t i, float used) {
        Timer& t = *_timers[i];
        t.elapsed -= used;
        t.fired += 1;
        t.useDelay = false;
        if (t.repeat != REPEAT_FOREVER && t.fired > t.repeat) drop(&t, hold);
    };
    for (size_t i = 0; i < n; ++i) {
        if (_timers[i]->removed || _timers[i]->paused) continue;
        if (_timers[i]->isUpdate) {
            Node* target = _timers[i]->target;
            Keep keep(target);
            runCallback([&] { target->update(dt); });
            continue;
        }
        _timers[i]->elapsed += dt;
        if (_timers[i]->useDelay) {
            if (_timers[i]->elapsed < _timers[i]->delay) continue;
            float delay = _timers[i]->delay;
            count(i, delay);
            fire(i, delay);
            if (_timers[i]->removed) continue;
        }
        // Interval 0 fires once a frame with the frame's time.
        float interval = _timers[i]->interval > 0 ? _timers[i]->interval : _timers[i]->elapsed;
        while (_timers[i]->elapsed >= interval) {
            float before = _timers[i]->elapsed;
            count(i, interval);
            bool stalled = !(_timers[i]->elapsed < before);  // an interval too small to count down
            if (stalled) _timers[i]->elapsed = 0;
            fire(i, interval);
            if (_timers[i]->removed || stalled || _timers[i]->elapsed <= 0) break;
        }
    }
    _updating = false;
    for (auto& t : _timers)
        if (t->removed && t->fn) hold.push_back(std::move(t->fn));
    compact(true);
}

void Scheduler::clear() {
    for (auto& t : _timers) {
        if (t->removed) continue;
        t->removed = true;
        firstOf(t->target) = nullptr;
    }
    _dead = _timers.size();
    if (_updating || _releasing) return;
    auto dead = std::move(_timers);
    _timers.clear();
    _dead = 0;
    spareTimers().clear();
}

size_t Scheduler::count() const { return _timers.size() - _dead; }

}  // namespace eng
