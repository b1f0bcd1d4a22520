// Per-frame updates with priority, interval callbacks and one-shot callbacks, keyed by (target, key).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

namespace detail {
// A per-frame update or a callback. Its target's live timers form a list, in order of arrival: the first
// one's prev is the last one.
struct TimerEntry {
    Node* target;
    std::string key;
    std::function<void(float)> fn;
    float interval, delay, elapsed;
    unsigned repeat, fired;
    bool useDelay, paused, removed, isUpdate;
    int priority;
    unsigned arrival;
    TimerEntry* prev = nullptr;
    TimerEntry* next = nullptr;
};
}  // namespace detail

class Scheduler {
public:
    using Fn = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffe;

    // Per-frame update(dt) of a node; lower priority runs first, equal priority in order of arrival.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    // interval 0: every frame. repeat: calls after the first (REPEAT_FOREVER for endless). delay: before the first.
    // An interval callback fires when its accumulated time reaches the interval (several times per frame if
    // dt spans several intervals). A key scheduled again for the same target replaces the interval.
    void schedule(Fn fn, Node* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Callbacks not owned by a node (target nullptr) are allowed and keyed by key alone.
    void update(float dt);
    void clear();
    size_t count() const;
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float s) { _timeScale = s; }

private:
    using Timer = detail::TimerEntry;
    // Timers stay where they are while listed; a removed one is a tombstone until the list is compacted.
    Timer* find(const Node* target, const std::string& key) const;
    Timer*& firstOf(const Node* target);
    void drop(Timer* t, std::vector<Fn>& hold);
    void compact(bool always);
    std::vector<std::unique_ptr<Timer>> _timers;  // in running order
    Timer* _untargeted = nullptr;                 // first live timer without a target
    size_t _dead = 0;
    unsigned _releasing = 0;  // tombstones' callbacks being released: no compaction meanwhile
    unsigned _arrival = 0;
    float _timeScale = 1;
    bool _updating = false;
};

}  // namespace eng
