// Per-frame updates and interval callbacks.
#include "eng/scheduler.h"

#include "eng/director.h"

#include <algorithm>
#include <cmath>

#include "eng/node.h"
#include "keep_alive.h"

namespace eng {

namespace {

using detail::Keep;

float sane(float v) { return std::isfinite(v) && v > 0 ? v : 0.f; }

}  // namespace

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    for (auto& t : _timers) {
        if (t.isUpdate && !t.removed && t.target == target) {
            t.priority = priority;
            return;
        }
    }
    Timer t{target, "", {}, 0, 0, 0, 0, 0, false, paused, false, true, priority, ++_arrival};
    _timers.push_back(std::move(t));
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& t : _timers)
        if (t.isUpdate && t.target == target) t.removed = true;
    if (_updating) return;
    auto it = std::stable_partition(_timers.begin(), _timers.end(), [](const Timer& t) { return !t.removed; });
    // Dropped last: a callback's captures may own a node whose destruction calls back in here.
    std::vector<Timer> dead(std::make_move_iterator(it), std::make_move_iterator(_timers.end()));
    _timers.erase(it, _timers.end());
}

void Scheduler::schedule(Fn fn, Node* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    interval = sane(interval);
    delay = sane(delay);
    for (auto& t : _timers) {
        if (!t.isUpdate && !t.removed && t.target == target && t.key == key) {
            // The engine keeps the running callback and only takes the new interval.
            t.interval = interval;
            return;
        }
    }
    Timer t{target, key, std::move(fn), interval, delay, 0, repeat, 0, delay > 0, paused, false, false, 0, ++_arrival};
    _timers.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    std::vector<Timer> dead;
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer& t = _timers[i];
        if (!t.isUpdate && !t.removed && t.target == target && t.key == key) {
            t.removed = true;
            if (!_updating) {
                dead.push_back(std::move(t));
                _timers.erase(_timers.begin() + i);
            }
            break;
        }
    }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    if (!target) return;
    std::vector<Timer> dead;
    for (auto& t : _timers)
        if (t.target == target) t.removed = true;
    if (!_updating) {
        auto it = std::stable_partition(_timers.begin(), _timers.end(), [](const Timer& t) { return !t.removed; });
        dead.assign(std::make_move_iterator(it), std::make_move_iterator(_timers.end()));
        _timers.erase(it, _timers.end());
    }
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    for (auto& t : _timers)
        if (!t.isUpdate && !t.removed && t.target == target && t.key == key) return true;
    return false;
}

void Scheduler::pauseTarget(Node* target) {
    for (auto& t : _timers)
        if (t.target == target) t.paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    for (auto& t : _timers)
        if (t.target == target) t.paused = false;
}

void Scheduler::update(float dt) {
    if (_updating) return;  // no re-entry from a callback
    dt *= _timeScale;
    // Per-frame updates first, by priority then arrival; then interval callbacks by arrival.
    auto before = [](const Timer& a, const Timer& b) {
        if (a.isUpdate != b.isUpdate) return a.isUpdate;
        if (a.isUpdate && a.priority != b.priority) return a.priority < b.priority;
        return a.arrival < b.arrival;
    };
    if (!std::is_sorted(_timers.begin(), _timers.end(), before)) std::stable_sort(_timers.begin(), _timers.end(), before);
    _updating = true;
    // A callback that throws leaves the scheduler usable; the error goes on to the caller.
    struct Unwind {
        bool& flag;
        ~Unwind() { flag = false; }
    } unwind{_updating};
    // Timers added by callbacks are appended and wait for the next frame.
    const size_t n = _timers.size();
    auto fire = [&](size_t i, float arg) {
        Fn fn = _timers[i].fn;  // the list may grow (and move) during the call
        Keep keep(_timers[i].target);
        if (fn) runCallback([&] { fn(arg); });
    };
    // Each call is counted before it is made, so a callback sees itself as done on its last call (and
    // may schedule its key anew), and a throwing callback doesn't fire again for the same time.
    auto count = [&](size_t i, float used) {
        Timer& t = _timers[i];
        t.elapsed -= used;
        t.fired += 1;
        t.useDelay = false;
        if (t.repeat != REPEAT_FOREVER && t.fired > t.repeat) t.removed = true;
    };
    for (size_t i = 0; i < n; ++i) {
        if (_timers[i].removed || _timers[i].paused) continue;
        if (_timers[i].isUpdate) {
            Node* target = _timers[i].target;
            Keep keep(target);
            runCallback([&] { target->update(dt); });
            continue;
        }
        _timers[i].elapsed += dt;
        if (_timers[i].useDelay) {
            if (_timers[i].elapsed < _timers[i].delay) continue;
            float delay = _timers[i].delay;
            count(i, delay);
            fire(i, delay);
            if (_timers[i].removed) continue;
        }
        // Interval 0 fires once a frame with the frame's time.
        float interval = _timers[i].interval > 0 ? _timers[i].interval : _timers[i].elapsed;
        while (_timers[i].elapsed >= interval) {
            float before = _timers[i].elapsed;
            count(i, interval);
            bool stalled = !(_timers[i].elapsed < before);  // an interval too small to count down
            if (stalled) _timers[i].elapsed = 0;
            fire(i, interval);
            if (_timers[i].removed || stalled || _timers[i].elapsed <= 0) break;
        }
    }
    _updating = false;
    auto it = std::stable_partition(_timers.begin(), _timers.end(), [](const Timer& t) { return !t.removed; });
    std::vector<Timer> dead(std::make_move_iterator(it), std::make_move_iterator(_timers.end()));
    _timers.erase(it, _timers.end());
}

void Scheduler::clear() {
    for (auto& t : _timers) t.removed = true;
    if (_updating) return;
    auto dead = std::move(_timers);
    _timers.clear();
}

size_t Scheduler::count() const {
    size_t n = 0;
    for (auto& t : _timers)
        if (!t.removed) ++n;
    return n;
}

}  // namespace eng
