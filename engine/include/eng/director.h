// The director: one per process (the engine is a shared library, so host and packages share it).
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "eng/node.h"

namespace eng {

class Scheduler;
class ActionManager;
class Scene;

// Local calendar broken down from epoch seconds in the clock's time zone.
struct Calendar {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int wday = 4;  // 0 Sunday .. 6 Saturday
    int yday = 0;  // 0..365
};

// Wall clock. Never reads the real clock unless setUseRealTime(true). Stepped time (mainLoop dt)
// advances it.
class Clock {
public:
    double now() const;                       // epoch seconds, fractional
    int64_t nowSeconds() const;               // whole seconds
    void set(double epochSeconds) {
        _epoch = epochSeconds;
        _elapsed = 0;
    }
    void advance(double dt) { _elapsed += dt; }
    void setUseRealTime(bool on) { _real = on; }
    void setTimeZoneOffset(int seconds) { _tz = seconds; }  // east of UTC, e.g. 28800 for UTC+8
    int timeZoneOffset() const { return _tz; }
    Calendar local(int64_t epochSeconds) const;
    Calendar localNow() const { return local(nowSeconds()); }
    // Epoch seconds of a local calendar time (fields may be out of range and are normalised).
    int64_t fromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) const;
    // Same, as text "%Y%m%d" of the local date, handy for day keys.
    std::string localDateKey(int64_t epochSeconds) const;
private:
    // Stepped time is summed apart from the epoch, so frames keep their precision next to a large epoch.
    double _epoch = 0;
    double _elapsed = 0;
    int _tz = 0;
    bool _real = false;
};

// Seedable random source.
class Random {
public:
    void seed(uint32_t s) { _gen.seed(s); }
    void seedWithTime(const Clock& c) { seed(static_cast<uint32_t>(c.nowSeconds())); }
    int nextInt(int lo, int hi);   // inclusive both ends; lo when hi < lo
    double nextDouble();           // [0, 1)
private:
    std::mt19937 _gen{5489u};
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch {
public:
    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    int _id = 0;
    Vec2 _location, _previous, _start;
};

class Director {
public:
    static Director& instance();
    // Drops the scene, every schedule, action, cache and record; back to the state of a new process.
    static void reset();

    // Window (frame) size, set by the host. Visible size equals it with origin 0,0 unless set apart.
    void setWindowSize(Size s);
    Size getWinSize() const { return _winSize; }
    void setVisibleRect(Vec2 origin, Size size);
    Size getVisibleSize() const { return _visibleSize; }
    Vec2 getVisibleOrigin() const { return _visibleOrigin; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene) { runWithScene(scene); }
    Scene* getRunningScene() const { return _scene.get(); }

    // One frame: scheduler, then actions, then deferred removals. Advances the clock and total time.
    void mainLoop(float dt);
    // Steps frames of `frame` seconds until `seconds` have passed (the last frame may be shorter).
    void advance(float seconds, float frame = 1.f / 60);
    double getTotalTime() const { return _total; }
    uint64_t getFrameCount() const { return _frames; }
    float getDeltaTime() const { return _dt; }

    Scheduler& getScheduler() { return *_scheduler; }
    ActionManager& getActionManager() { return *_actions; }
    Clock& clock() { return _clock; }
    Random& random() { return _random; }

    // Touch injection, in screen points (y up). Dispatch: topmost visible, touch-enabled widget (or node
    // touch listener) under the point in reverse draw order takes the begin; a swallowing one stops it there;
    // moves and the end go to whoever took the begin.
    void injectTouch(TouchPhase phase, Vec2 point, int id = 0);
    void tap(Vec2 point, int id = 0) { injectTouch(TouchPhase::Began, point, id); injectTouch(TouchPhase::Ended, point, id); }

    // Removal deferred to the end of the current frame (RemoveSelf and friends).
    void deferRemove(Node* node, bool cleanup);
    // Deferred plain callback at the end of the current frame.
    void deferCall(std::function<void()> fn);

    // Called by Node's destructor and cleanup: drops touch captures of that node.
    void forgetNode(Node* node);

private:
    Director();
    void walkForTouch(Node* n, std::vector<Node*>& out, bool visibleChain);
    void dispatchTouch(TouchPhase phase, Vec2 point, int id);
    Size _winSize{1334, 750};
    Size _visibleSize{1334, 750};
    Vec2 _visibleOrigin;
    Ref<Scene> _scene;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actions;
    Clock _clock;
    Random _random;
    double _total = 0;
    uint64_t _frames = 0;
    float _dt = 0;
    struct Capture { int id; Node* node; Touch touch; std::vector<Node*> also; };
    std::vector<Capture> _captures;
    std::vector<std::pair<Ref<Node>, bool>> _removals;
    std::vector<std::function<void()>> _calls;
    friend struct DirectorAccess;
};

// Where an exception thrown by a callback that the engine runs (schedules and updates, actions, deferred calls,
// touch handlers) goes. With a handler set, the handler gets it and the frame goes on with the next callback;
// without one it propagates to the caller of mainLoop or injectTouch. A package sets it to its error handler.
using CallbackErrorHandler = std::function<void(std::exception_ptr)>;
void setCallbackErrorHandler(CallbackErrorHandler handler);
const CallbackErrorHandler& callbackErrorHandler();
// Runs fn; an exception goes to the handler when one is set, else on to the caller.
template <class F>
void runCallback(F&& fn) {
    if (!callbackErrorHandler()) { fn(); return; }
    try { fn(); } catch (...) { callbackErrorHandler()(std::current_exception()); }
}

// Convenience: the director's clock and random source.
inline Clock& clock() { return Director::instance().clock(); }
inline Random& random() { return Director::instance().random(); }

class Scene : public Node {
public:
    static Ref<Scene> create();
    Scene();
    const char* kind() const override { return "Scene"; }
};

}  // namespace eng
