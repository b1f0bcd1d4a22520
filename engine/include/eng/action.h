// Actions. Timing follows the engine convention: an interval action accumulates elapsed time from dt and
// finishes on the frame where elapsed >= duration; its last update is update(1).
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/ref.h"
#include "eng/types.h"

namespace eng {

// Describes timed changes to nodes as small objects and keeps the store that runs them. An action
// is bound to a node by startWithTarget, moved on by step with seconds, and asked isDone; interval
// and instant actions express their effect in update, which takes progress from 0 to 1 instead of
// time. Composite and easing types are actions that hold other actions, so whole scripts nest into
// one tree under a single root. ActionManager holds a counted reference to what it runs, while
// targets are plain pointers throughout. Progress lives inside the action object, so one object
// serves one run at a time and clone supplies another.
class Node;
class Animation;
class ActionManager;

namespace detail { struct ActionEntry; }

// The defaults describe an action with nothing to do: step and update are empty and isDone is
// already true. A subclass that takes time must therefore override isDone as well as its step or
// update.
class Action : public RefCounted {
public:
    static constexpr int INVALID_TAG = -1;
    virtual void startWithTarget(Node* target) { _target = target; _original = target; }
    // Only _target is cleared. _original keeps its value, so getOriginalTarget still answers after
    // a stop, and an override that needs the node must use _target before calling this.
    virtual void stop() { _target = nullptr; }
    virtual bool isDone() const { return true; }
    // Advances by dt (seconds).
    virtual void step(float dt) {}
    // t in [0, 1].
    virtual void update(float t) {}
    // Each concrete type needs its own clone, even when it inherits all its behaviour, or the copy
    // would come back as the parent type. The result is a plain Action reference, so code that
    // wants a duration from it has to convert it.
    virtual Ref<Action> clone() const = 0;
    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _original; }
    void setTag(int t) { _tag = t; }
    int getTag() const { return _tag; }
protected:
    // Not counted: an action doesn't keep its node alive, so it has to be stopped or removed
    // before the node is destroyed.
    Node* _target = nullptr;
    Node* _original = nullptr;
    int _tag = INVALID_TAG;
private:
    friend class ActionManager;
    // Points into the manager's own storage and owns nothing. Being a single pointer, it allows
    // for one running entry per action object.
    detail::ActionEntry* _entry = nullptr;  // while the manager runs it
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    // Null means the action has no reverse. MoveBy is the one type declared here that overrides
    // it, so test the result before putting it into a sequence.
    virtual Ref<FiniteTimeAction> reverse() const { return nullptr; }
protected:
    // In seconds. Instant actions keep the 0 unless setDuration is called.
    float _duration = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return _elapsed; }
protected:
    void initWithDuration(float d);
    float _elapsed = 0;
    bool _firstTick = true;
};

// Does its work in one step whatever dt is: even step(0) calls update(1) and then reports done.
// Subclasses put their effect in update and leave step alone.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    // Clearing _done here lets the same object run again, as it must inside a repeat: start gives
    // false, the first step gives true, the next start gives false again.
    void startWithTarget(Node* target) override { FiniteTimeAction::startWithTarget(target); _done = false; }
    // The flag is set here and not in update, so a caller that drives update directly leaves
    // isDone false.
    void step(float dt) override { update(1); _done = true; }
protected:
    bool _done = false;
};

using ActionRef = Ref<FiniteTimeAction>;

// -- moves --
class MoveTo : public ActionInterval {
public:
    static Ref<MoveTo> create(float d, Vec2 to);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    Vec2 _start, _delta, _end;
};
class MoveBy : public ActionInterval {
public:
    static Ref<MoveBy> create(float d, Vec2 delta);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ref<Action> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;
protected:
    Vec2 _start, _delta, _previous;
};
class JumpBy : public ActionInterval {
public:
    static Ref<JumpBy> create(float d, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    Vec2 _start, _delta, _previous;
    float _height = 0;
    int _jumps = 1;
};
// Has no update of its own: the path comes from JumpBy::update and the inherited fields. Its
// startWithTarget is where the absolute _end has to become an offset, since the node's position
// isn't known at creation.
class JumpTo : public JumpBy {
public:
    static Ref<JumpTo> create(float d, Vec2 to, float height, int jumps);
    void startWithTarget(Node* t) override;
    Ref<Action> clone() const override;
protected:
    Vec2 _end;
};
// The curve's starting point is not part of the config; it comes from the target when the action
// starts.
struct BezierConfig { Vec2 controlPoint_1, controlPoint_2, endPosition; };
class BezierBy : public ActionInterval {
public:
    static Ref<BezierBy> create(float d, const BezierConfig& c);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    BezierConfig _config;
    Vec2 _start, _previous;
};
// Shares BezierBy::update, so the points as given stay in _toConfig, apart from the inherited
// _config that update works with. Keeping them apart lets the action start again from another
// position.
class BezierTo : public BezierBy {
public:
    static Ref<BezierTo> create(float d, const BezierConfig& c);
    void startWithTarget(Node* t) override;
    Ref<Action> clone() const override;
protected:
    BezierConfig _toConfig;
};
// Cardinal spline through the points; tension 0.5 is Catmull-Rom.
class CardinalSplineTo : public ActionInterval {
public:
    static Ref<CardinalSplineTo> create(float d, std::vector<Vec2> points, float tension);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ref<Action> clone() const override;
    // Point of the curve at t (0 to 1), in the points' own space.
    static Vec2 pointAt(const std::vector<Vec2>& pts, float tension, float t);
protected:
    // The hook by which CardinalSplineBy places the same curve differently; it inherits update and
    // replaces just this and the start.
    virtual void updatePosition(Vec2 p);
    std::vector<Vec2> _points;
    float _tension = 0.5f;
    float _deltaT = 0;
    Vec2 _previous, _accumulated;
};
class CardinalSplineBy : public CardinalSplineTo {
public:
    static Ref<CardinalSplineBy> create(float d, std::vector<Vec2> points, float tension);
    void startWithTarget(Node* t) override;
    Ref<Action> clone() const override;
protected:
    void updatePosition(Vec2 p) override;
    Vec2 _startPosition;
};

// -- scale, rotate, fade, tint --
class ScaleTo : public ActionInterval {
public:
    static Ref<ScaleTo> create(float d, float s);
    // Two numbers after the duration scale the axes separately; the overload with one number
    // scales both alike.
    static Ref<ScaleTo> create(float d, float sx, float sy);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    float _startX = 1, _startY = 1, _endX = 1, _endY = 1, _deltaX = 0, _deltaY = 0;
};
class ScaleBy : public ScaleTo {
public:
    static Ref<ScaleBy> create(float d, float s);
    static Ref<ScaleBy> create(float d, float sx, float sy);
    void startWithTarget(Node* t) override;
    Ref<Action> clone() const override;
};
class RotateTo : public ActionInterval {
public:
    static Ref<RotateTo> create(float d, float degrees);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    float _dst = 0, _start = 0, _diff = 0;
};
class RotateBy : public ActionInterval {
public:
    static Ref<RotateBy> create(float d, float delta);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    float _delta = 0, _start = 0;
};
// Opacity is 8 bits wide, from 0 to 255. A larger argument wraps before create sees it: 256
// arrives as 0 and 300 as 44.
class FadeTo : public ActionInterval {
public:
    static Ref<FadeTo> create(float d, uint8_t opacity);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    uint8_t _to = 255, _from = 255;
};
class FadeIn : public FadeTo {
public:
    static Ref<FadeIn> create(float d);
    Ref<Action> clone() const override;
};
// Differs from FadeTo just in how it is created and cloned; starting and updating are inherited.
class FadeOut : public FadeTo {
public:
    static Ref<FadeOut> create(float d);
    Ref<Action> clone() const override;
};
class TintTo : public ActionInterval {
public:
    static Ref<TintTo> create(float d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    Color3B _to, _from;
};
// The changes are signed and 16 bits wide so that a channel can go down as well as up, over the
// full span from -255 to 255.
class TintBy : public ActionInterval {
public:
    static Ref<TintBy> create(float d, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    int16_t _dr = 0, _dg = 0, _db = 0;
    Color3B _from;
};
class Blink : public ActionInterval {
public:
    static Ref<Blink> create(float d, int blinks);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    // Needed because a blink cut off in a hidden phase would otherwise leave its target invisible;
    // _originalVisible holds the state to return to.
    void stop() override;
    Ref<Action> clone() const override;
protected:
    int _times = 1;
    bool _originalVisible = true;
};
class DelayTime : public ActionInterval {
public:
    static Ref<DelayTime> create(float d);
    // Deliberately empty: the wait comes entirely from the elapsed time that ActionInterval
    // counts.
    void update(float t) override {}
    Ref<Action> clone() const override;
};

// -- progress timers --
class ProgressTo : public ActionInterval {
public:
    static Ref<ProgressTo> create(float d, float percent);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    float _to = 0, _from = 0;
};
// Both ends are fixed at creation, so unlike ProgressTo it needs no startWithTarget to read the
// target's current value.
class ProgressFromTo : public ActionInterval {
public:
    static Ref<ProgressFromTo> create(float d, float from, float to);
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    float _to = 0, _from = 0;
};

// -- frame animation --
class Animate : public ActionInterval {
public:
    static Ref<Animate> create(Animation* animation);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    Ref<Action> clone() const override;
    Animation* getAnimation() const { return _animation.get(); }
    int currentFrameIndex() const { return _frameIndex; }
protected:
    Ref<Animation> _animation;
    std::vector<float> _splitTimes;
    // -1 until a frame has been shown, so callers of currentFrameIndex must not use it as an index
    // unchecked.
    int _frameIndex = -1;
    unsigned _executedLoops = 0;
    std::string _originalFrame;  // frame name or file restored at stop when asked
    bool _originalIsFile = false;
};

// -- instant --
class CallFunc : public ActionInstant {
public:
    static Ref<CallFunc> create(std::function<void()> fn);
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    // Whatever the function captures lives as long as the action holding it. A captured plain
    // pointer must stay valid until the action has run or been removed.
    std::function<void()> _fn;
};
// CallFuncN hands the action's target to the callback.
class CallFuncN : public ActionInstant {
public:
    static Ref<CallFuncN> create(std::function<void(Node*)> fn);
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    std::function<void(Node*)> _fn;
};
class Show : public ActionInstant {
public:
    static Ref<Show> create();
    void update(float t) override;
    Ref<Action> clone() const override;
};
class Hide : public ActionInstant {
public:
    static Ref<Hide> create();
    void update(float t) override;
    Ref<Action> clone() const override;
};
class ToggleVisibility : public ActionInstant {
public:
    static Ref<ToggleVisibility> create();
    void update(float t) override;
    Ref<Action> clone() const override;
};
// Removes the target (deferred to the end of the frame).
class RemoveSelf : public ActionInstant {
public:
    static Ref<RemoveSelf> create(bool cleanup = true);
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    // The flag that Director::deferRemove takes with the node. As removal waits for the end of the
    // frame, the target is still in place for actions stepped later in that frame.
    bool _cleanup = true;
};
class Place : public ActionInstant {
public:
    static Ref<Place> create(Vec2 p);
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    Vec2 _pos;
};
class FlipX : public ActionInstant {
public:
    static Ref<FlipX> create(bool x);
    void update(float t) override;
    Ref<Action> clone() const override;
protected:
    bool _flip = false;
};

// -- composition --
class Sequence : public ActionInterval {
public:
    static Ref<Sequence> create(std::initializer_list<ActionRef> actions);
    static Ref<Sequence> create(const std::vector<ActionRef>& actions);
    // The same as create({a, b}), without building a list.
    static Ref<Sequence> create(ActionRef a, ActionRef b);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    Ref<Action> clone() const override;
protected:
    static Ref<Sequence> createTwo(ActionRef a, ActionRef b);
    static Ref<Sequence> chain(const ActionRef* first, const ActionRef* last);
    ActionRef _actions[2];
    // Share of the total duration at which the first child gives way to the second: children of 1
    // s and 3 s meet at 0.25.
    float _split = 0;
    // -1 means that neither child has been run yet, which differs from 0, the first child.
    int _last = -1;
};
class Spawn : public ActionInterval {
public:
    static Ref<Spawn> create(std::initializer_list<ActionRef> actions);
    static Ref<Spawn> create(const std::vector<ActionRef>& actions);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    Ref<Action> clone() const override;
protected:
    std::vector<ActionRef> _actions;
};
class Repeat : public ActionInterval {
public:
    static Ref<Repeat> create(ActionRef action, unsigned times);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    // Overridden because completion depends on the rounds counted in _total against _times, not on
    // elapsed time alone.
    bool isDone() const override;
    Ref<Action> clone() const override;
protected:
    ActionRef _inner;
    unsigned _times = 1, _total = 0;
    float _nextDt = 0;
};
// With no total duration there is no overall t to compute, so it overrides step and passes time on
// in seconds. It runs until it is removed, so nothing placed after it in a sequence should count
// on its ending.
class RepeatForever : public ActionInterval {
public:
    static Ref<RepeatForever> create(Ref<ActionInterval> action);
    void startWithTarget(Node* t) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Ref<Action> clone() const override;
protected:
    Ref<ActionInterval> _inner;
};
// Changes the speed of an inner action (not finite).
class Speed : public Action {
public:
    static Ref<Speed> create(Ref<ActionInterval> action, float speed);
    void startWithTarget(Node* t) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    Ref<Action> clone() const override;
    void setSpeed(float s) { _speed = s; }
protected:
    Ref<ActionInterval> _inner;
    float _speed = 1;
};

// -- easing: wraps an interval action and reshapes t --
enum class EaseKind {
    Linear, In, Out, InOut,  // rate
    ExponentialIn, ExponentialOut, ExponentialInOut,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut, CubicIn, CubicOut, CubicInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
    ElasticIn, ElasticOut, ElasticInOut,  // period
};
// What param means depends on kind: a rate for In, Out and InOut, a period for the elastic kinds.
// Back and elastic curves overshoot, so the result can leave the range 0 to 1, and a wrapped
// action's update must cope: a move of 100 at 1.1 stands at 110.
float easeValue(EaseKind kind, float t, float param = 0);
class ActionEase : public ActionInterval {
public:
    static Ref<ActionEase> create(Ref<ActionInterval> inner, EaseKind kind, float param = 0);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    Ref<Action> clone() const override;
protected:
    Ref<ActionInterval> _inner;
    EaseKind _kind = EaseKind::Linear;
    float _param = 0;
};
// Named easing helpers, as the engine spells them.
inline Ref<ActionEase> EaseIn(Ref<ActionInterval> a, float rate) { return ActionEase::create(a, EaseKind::In, rate); }
// These helpers are functions, not types: each returns an ActionEase, which is itself an interval
// action and so can go into a sequence or another ease.
inline Ref<ActionEase> EaseOut(Ref<ActionInterval> a, float rate) { return ActionEase::create(a, EaseKind::Out, rate); }
inline Ref<ActionEase> EaseInOut(Ref<ActionInterval> a, float rate) { return ActionEase::create(a, EaseKind::InOut, rate); }
inline Ref<ActionEase> EaseExponentialIn(Ref<ActionInterval> a) { return ActionEase::create(a, EaseKind::ExponentialIn); }
inline Ref<ActionEase> EaseExponentialOut(Ref<ActionInterval> a) { return ActionEase::create(a, EaseKind::ExponentialOut); }
inline Ref<ActionEase> EaseExponentialInOut(Ref<ActionInterval> a) { return ActionEase::create(a, EaseKind::ExponentialInOut); }
inline Ref<ActionEase> EaseSineIn(Ref<ActionInterval> a) { return ActionEase::create(a, EaseKind::SineIn); }
inline Ref<ActionEase> EaseSineOut(Ref<ActionInterval> a) { return ActionEase::create(a, EaseKind::SineOut); }
inline Ref<ActionEase> EaseSineInOut(Ref<ActionInterval> a) { return ActionEase::create(a, EaseKind::SineInOut); }
inline Ref<ActionEase> EaseBackOut(Ref<ActionInterval> a) { return ActionEase::create(a, EaseKind::BackOut); }
inline Ref<ActionEase> EaseBackIn(Ref<ActionInterval> a) { return ActionEase::create(a, EaseKind::BackIn); }
inline Ref<ActionEase> EaseBounceOut(Ref<ActionInterval> a) { return ActionEase::create(a, EaseKind::BounceOut); }
inline Ref<ActionEase> EaseElasticOut(Ref<ActionInterval> a, float period = 0.3f) { return ActionEase::create(a, EaseKind::ElasticOut, period); }

namespace detail {
// A running action. Its target's live entries form a list, in order of arrival: the first one's prev is
// the last one.
struct ActionEntry {
    // Plain pointer, whereas action below is counted: the entry keeps the action alive but not the
    // node.
    Node* target;
    Ref<Action> action;
    bool paused;
    bool removed;
    // Marks an action added since the frame began, which must sit out the current update.
    bool fresh = false;
    // The link back from the first entry to the last allows appending without a walk. A lone
    // entry's prev is therefore itself, and a null prev can't be used to recognise the front.
    ActionEntry* prev = nullptr;
    ActionEntry* next = nullptr;
};
}  // namespace detail

// The per-director store of running actions. Actions of a target step in order of arrival.
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    size_t totalActions() const;
    void clear();
    // Called by the director as a frame begins: actions added from then on wait for the next frame.
    void beginFrame();
private:
    // Entries stay where they are while listed; a removed one is a tombstone until the list is compacted.
    using Entry = detail::ActionEntry;
    // Hands the action's reference over to hold, so the caller decides when it is released.
    // Releasing can run destructors of captured objects, and these may call the manager again, so
    // the bookkeeping has to be finished first.
    void drop(Entry* e, std::vector<Ref<Action>>& hold);
    void compact(bool always);
    // Each entry is allocated on its own, so pointers to it in Action::_entry and in the
    // per-target links survive the vector growing or being compacted.
    std::vector<std::unique_ptr<Entry>> _entries;  // in order of arrival
    size_t _dead = 0;
    // A count and not a flag, because releases can nest: an action's destructor may remove another
    // action. Going 1, 2, 1, 0, compaction stays off until the outermost release ends.
    unsigned _releasing = 0;  // tombstones' actions being released: no compaction meanwhile
    bool _updating = false;
    bool _begun = false;
};

}  // namespace eng
