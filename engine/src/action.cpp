// Actions and the action manager.
#include "eng/action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eng/director.h"
#include "eng/node.h"
#include "eng/resources.h"
#include "eng/widgets.h"
#include "keep_alive.h"
#include "target_list.h"

namespace eng {

namespace {

using detail::Keep;

constexpr float kPi = std::numbers::pi_v<float>;

// Turns a float into a colour or opacity byte, dropping the fraction: 127.9 gives 127. The range
// checks come before the cast because casting a float outside 0..255 to uint8_t is undefined.
// Writing the first test as !(v > 0) sends NaN to 0 along with the negatives.
uint8_t toByte(float v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<uint8_t>(v);
}

// Clones through the virtual clone() and gets the static type back. The static_cast holds only as
// long as clone() of a T returns a T, so a new action class has to override clone() with its own
// type. A null Ref passes through as null.
template <class T>
Ref<T> cloneAs(const Ref<T>& a) {
    if (!a) return nullptr;
    Ref<Action> c = a->clone();
    return Ref<T>(static_cast<T*>(c.get()));
}

}  // namespace

// -- interval base --

void ActionInterval::initWithDuration(float d) {
    // Negative, NaN and infinite durations become 0. Such an action gets t = 1 on its first step
    // and is then done.
    _duration = std::isfinite(d) && d > 0 ? d : 0.f;
    _elapsed = 0;
    _firstTick = true;
}

// Puts the clock back to zero, so the same object can be run again; Repeat and RepeatForever
// restart their inner action this way.
void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    // The first step counts its dt too: an action run before a frame has moved by that frame's time.
    _firstTick = false;
    // The elapsed time is not capped at the duration: RepeatForever reads the excess to start its
    // next round.
    _elapsed += dt;
    // Progress is capped even when a frame overshoots: with a duration of 2 and 2.5 elapsed, t is
    // 1. A zero duration skips the division and goes straight to the end.
    float t = _duration > 0 ? std::clamp(_elapsed / _duration, 0.f, 1.f) : 1.f;
    update(t);
}

// Measures time gathered by step(). A container that drives this action through update() leaves
// _elapsed at 0, so there an action of some length does not report done, while one of zero length
// reports done from the start.
bool ActionInterval::isDone() const { return _elapsed >= _duration; }

// -- moves --

Ref<MoveTo> MoveTo::create(float d, Vec2 to) {
    auto a = make<MoveTo>();
    a->initWithDuration(d);
    a->_end = to;
    return a;
}
void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // The start is read here and not in create(), so a move inside a Sequence sets out from where
    // the action before it left the node.
    _start = t->getPosition();
    _delta = _end - _start;
}
void MoveTo::update(float t) {
    if (!_target) return;
    // Exactly the end at t == 1; eased curves may overshoot past it on the way.
    _target->setPosition(t == 1 ? _end : _start + _delta * t);
}
Ref<Action> MoveTo::clone() const { return MoveTo::create(_duration, _end); }

Ref<MoveBy> MoveBy::create(float d, Vec2 delta) {
    auto a = make<MoveBy>();
    a->initWithDuration(d);
    a->_delta = delta;
    return a;
}
void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _start = _previous = t->getPosition();
}
void MoveBy::update(float t) {
    if (!_target) return;
    // Stackable: moves made by others since the last update carry the start along.
    Vec2 cur = _target->getPosition();
    // Worked through: start 0, delta 100, and at t = 0.5 the node is put at 50. Something else
    // moves it to 60, so the start becomes 10 and t = 0.6 gives 70.
    _start += cur - _previous;
    Vec2 p = _start + _delta * t;
    _target->setPosition(p);
    // Must hold exactly what was just set, or the next update would take part of this action's own
    // movement for someone else's.
    _previous = p;
}
Ref<Action> MoveBy::clone() const { return MoveBy::create(_duration, _delta); }
// Travels the opposite delta from wherever the node stands when the reversed action starts; it
// does not remember this action's start.
Ref<FiniteTimeAction> MoveBy::reverse() const { return MoveBy::create(_duration, -_delta); }

Ref<JumpBy> JumpBy::create(float d, Vec2 delta, float height, int jumps) {
    auto a = make<JumpBy>();
    a->initWithDuration(d);
    a->_delta = delta;
    a->_height = height;
    a->_jumps = jumps;
    return a;
}
void JumpBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _start = _previous = t->getPosition();
}
void JumpBy::update(float t) {
    if (!_target) return;
    // frac is the progress within the current jump, and 4 * frac * (1 - frac) is an arc that is 0
    // at both ends and 1 in the middle. With 2 jumps of height 50, t = 0.25 gives frac 0.5 and a
    // rise of 50 on top of the straight path. At t = 1 frac is 0, so the node lands on the delta
    // itself.
    float frac = std::fmod(t * _jumps, 1.0f);
    float y = _height * 4 * frac * (1 - frac) + _delta.y * t;
    float x = _delta.x * t;
    Vec2 cur = _target->getPosition();
    _start += cur - _previous;
    Vec2 p = _start + Vec2(x, y);
    _target->setPosition(p);
    _previous = p;
}
Ref<Action> JumpBy::clone() const { return JumpBy::create(_duration, _delta, _height, _jumps); }

Ref<JumpTo> JumpTo::create(float d, Vec2 to, float height, int jumps) {
    auto a = make<JumpTo>();
    a->initWithDuration(d);
    a->_end = to;
    a->_height = height;
    a->_jumps = jumps;
    return a;
}
void JumpTo::startWithTarget(Node* t) {
    // Has to run first: it records _start, from which the absolute end is turned into the delta
    // that JumpBy's update works with.
    JumpBy::startWithTarget(t);
    _delta = _end - _start;
}
Ref<Action> JumpTo::clone() const { return JumpTo::create(_duration, _end, _height, _jumps); }

namespace {
// One coordinate of a cubic Bezier curve. The four weights add up to 1; t = 0 gives a and t = 1
// gives d, while b and c pull the curve without lying on it in general.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

Ref<BezierBy> BezierBy::create(float d, const BezierConfig& c) {
    auto a = make<BezierBy>();
    a->initWithDuration(d);
    a->_config = c;
    return a;
}
void BezierBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _start = _previous = t->getPosition();
}
void BezierBy::update(float t) {
    if (!_target) return;
    // The first point is 0 because the curve is an offset from _start, which can shift while the
    // action runs.
    float x = bezierAt(0, _config.controlPoint_1.x, _config.controlPoint_2.x, _config.endPosition.x, t);
    float y = bezierAt(0, _config.controlPoint_1.y, _config.controlPoint_2.y, _config.endPosition.y, t);
    Vec2 cur = _target->getPosition();
    _start += cur - _previous;
    Vec2 p = _start + Vec2(x, y);
    _target->setPosition(p);
    _previous = p;
}
Ref<Action> BezierBy::clone() const { return BezierBy::create(_duration, _config); }

Ref<BezierTo> BezierTo::create(float d, const BezierConfig& c) {
    auto a = make<BezierTo>();
    a->initWithDuration(d);
    a->_toConfig = c;
    return a;
}
void BezierTo::startWithTarget(Node* t) {
    BezierBy::startWithTarget(t);
    // The absolute points stay untouched in _toConfig and the relative ones are worked out anew at
    // each start. This lets the action run again from another place, and it is why clone() copies
    // _toConfig and not _config.
    _config.controlPoint_1 = _toConfig.controlPoint_1 - _start;
    _config.controlPoint_2 = _toConfig.controlPoint_2 - _start;
    _config.endPosition = _toConfig.endPosition - _start;
}
Ref<Action> BezierTo::clone() const { return BezierTo::create(_duration, _toConfig); }

// -- cardinal spline --

namespace {
// Point on the segment from p1 (t = 0) to p2 (t = 1); p0 and p3 only shape the direction at its
// ends. The terms with s cancel out in the sum, so the weights add up to 1 and moving the four
// points moves the curve equally. A tension of 1 makes s zero, which leaves a straight line
// between p1 and p2.
Vec2 splineAt(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t) {
    float t2 = t * t, t3 = t2 * t;
    float s = (1 - tension) / 2;
    float b1 = s * ((-t3 + (2 * t2)) - t);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);
    return {p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4};
}
}  // namespace

Vec2 CardinalSplineTo::pointAt(const std::vector<Vec2>& pts, float tension, float t) {
    // No points give the origin. A single point is returned as it is, since n - 1 would be a zero
    // divisor below.
    if (pts.empty()) return {};
    const long n = static_cast<long>(pts.size());
    if (n == 1) return pts[0];
    // Eased progress can leave 0..1; on a spline it is held at the ends and not run past them.
    t = std::clamp(t, 0.f, 1.f);
    // Each segment gets an equal share of the time whatever its length. With 5 points the share is
    // 0.25, so t = 0.6 falls in segment 2 with a local progress of (0.6 - 0.5) / 0.25 = 0.4.
    float deltaT = 1.f / static_cast<float>(n - 1);
    long p;
    float lt;
    if (t >= 1) {
        p = n - 1;
        lt = 1;
    } else {
        p = std::min(static_cast<long>(t / deltaT), n - 1);
        lt = (t - deltaT * static_cast<float>(p)) / deltaT;
    }
    // An index off either end repeats the first or last point, which gives the outer segments the
    // extra neighbour that splineAt needs.
    auto at = [&](long i) { return pts[static_cast<size_t>(std::clamp(i, 0L, n - 1))]; };
    // At the very end, the last point exactly.
    if (t >= 1) return pts.back();
    return splineAt(at(p - 1), at(p), at(p + 1), at(p + 2), tension, lt);
}

Ref<CardinalSplineTo> CardinalSplineTo::create(float d, std::vector<Vec2> points, float tension) {
    auto a = make<CardinalSplineTo>();
    a->initWithDuration(d);
    a->_points = std::move(points);
    a->_tension = tension;
    return a;
}
void CardinalSplineTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _deltaT = _points.size() > 1 ? 1.f / static_cast<float>(_points.size() - 1) : 1.f;
    // Foreign movement is counted from this moment, so it has to be the node's position now and
    // not the first point of the curve.
    _previous = t->getPosition();
    _accumulated = {};
}
void CardinalSplineTo::update(float t) {
    if (!_target || _points.empty()) return;
    Vec2 p = pointAt(_points, _tension, t);
    // Stackable: moves made by others are kept on top of the curve.
    _accumulated += _target->getPosition() - _previous;
    // The points are absolute here, so the first update puts the node on the curve wherever it
    // stood before. _accumulated is the sum of the moves others have made since the start.
    updatePosition(p + _accumulated);
}
void CardinalSplineTo::updatePosition(Vec2 p) {
    _target->setPosition(p);
    _previous = p;
}
Ref<Action> CardinalSplineTo::clone() const { return CardinalSplineTo::create(_duration, _points, _tension); }

Ref<CardinalSplineBy> CardinalSplineBy::create(float d, std::vector<Vec2> points, float tension) {
    auto a = make<CardinalSplineBy>();
    a->initWithDuration(d);
    a->_points = std::move(points);
    a->_tension = tension;
    return a;
}
void CardinalSplineBy::startWithTarget(Node* t) {
    CardinalSplineTo::startWithTarget(t);
    // The points are offsets from this position. It is kept apart from _points, so clone() can
    // pass the points on unchanged.
    _startPosition = t->getPosition();
}
void CardinalSplineBy::updatePosition(Vec2 p) {
    Vec2 q = p + _startPosition;
    _target->setPosition(q);
    // Stores the shifted position, the one really set. Storing p would make the next update count
    // _startPosition as a move made by others, and the node would drift further each frame.
    _previous = q;
}
Ref<Action> CardinalSplineBy::clone() const { return CardinalSplineBy::create(_duration, _points, _tension); }

// -- scale, rotate --

Ref<ScaleTo> ScaleTo::create(float d, float s) { return create(d, s, s); }
Ref<ScaleTo> ScaleTo::create(float d, float sx, float sy) {
    auto a = make<ScaleTo>();
    a->initWithDuration(d);
    a->_endX = sx;
    a->_endY = sy;
    return a;
}
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _startX = t->getScaleX();
    _startY = t->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}
void ScaleTo::update(float t) {
    if (!_target) return;
    // In a ScaleBy, _endX and _endY are factors and not final scales, so the shortcut to the exact
    // end must pass it by. From scale 2 with factor 3 the end is 2 + 4 * 1 = 6, where the shortcut
    // would set 3.
    if (t == 1 && !dynamic_cast<const ScaleBy*>(this)) {
        _target->setScaleX(_endX);
        _target->setScaleY(_endY);
        return;
    }
    _target->setScaleX(_startX + _deltaX * t);
    _target->setScaleY(_startY + _deltaY * t);
}
Ref<Action> ScaleTo::clone() const { return ScaleTo::create(_duration, _endX, _endY); }

Ref<ScaleBy> ScaleBy::create(float d, float s) { return create(d, s, s); }
Ref<ScaleBy> ScaleBy::create(float d, float sx, float sy) {
    auto a = make<ScaleBy>();
    a->initWithDuration(d);
    a->_endX = sx;
    a->_endY = sy;
    return a;
}
void ScaleBy::startWithTarget(Node* t) {
    // Runs first because it reads the start scales; the deltas it computes treat the factors as
    // end values and are replaced just below.
    ScaleTo::startWithTarget(t);
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}
Ref<Action> ScaleBy::clone() const { return ScaleBy::create(_duration, _endX, _endY); }

Ref<RotateTo> RotateTo::create(float d, float degrees) {
    auto a = make<RotateTo>();
    a->initWithDuration(d);
    a->_dst = degrees;
    return a;
}
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // The shortest way round, as the engine turns.
    _start = t->getRotation();
    // Drops whole turns but keeps the sign: 450 becomes 90 and -450 becomes -90.
    _start = _start > 0 ? std::fmod(_start, 360.f) : std::fmod(_start, -360.f);
    _diff = _dst - _start;
    // From 10 to 350 the plain difference is 340, which becomes -20. The node then ends at -10,
    // the same heading as 350 but not the same number.
    if (_diff > 180) _diff -= 360;
    if (_diff < -180) _diff += 360;
}
void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + _diff * t);
}
Ref<Action> RotateTo::clone() const { return RotateTo::create(_duration, _dst); }

Ref<RotateBy> RotateBy::create(float d, float delta) {
    auto a = make<RotateBy>();
    a->initWithDuration(d);
    a->_delta = delta;
    return a;
}
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _start = t->getRotation();
}
void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}
Ref<Action> RotateBy::clone() const { return RotateBy::create(_duration, _delta); }

// -- fade, tint, blink --

Ref<FadeTo> FadeTo::create(float d, uint8_t opacity) {
    auto a = make<FadeTo>();
    a->initWithDuration(d);
    a->_to = opacity;
    return a;
}
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // The fade begins at the opacity the node has now, so interrupting one fade with another
    // causes no jump.
    _from = t->getOpacity();
}
void FadeTo::update(float t) {
    if (!_target) return;
    // At t = 1 the target byte is set directly, clear of rounding down. In between, toByte holds
    // eased values that overshoot within 0..255.
    _target->setOpacity(t == 1 ? _to : toByte(_from + (float(_to) - float(_from)) * t));
}
Ref<Action> FadeTo::clone() const { return FadeTo::create(_duration, _to); }

Ref<FadeIn> FadeIn::create(float d) {
    auto a = make<FadeIn>();
    a->initWithDuration(d);
    a->_to = 255;
    return a;
}
Ref<Action> FadeIn::clone() const { return FadeIn::create(_duration); }

Ref<FadeOut> FadeOut::create(float d) {
    auto a = make<FadeOut>();
    a->initWithDuration(d);
    a->_to = 0;
    return a;
}
Ref<Action> FadeOut::clone() const { return FadeOut::create(_duration); }

Ref<TintTo> TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    auto a = make<TintTo>();
    a->initWithDuration(d);
    a->_to = {r, g, b};
    return a;
}
void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _from = t->getColor();
}
void TintTo::update(float t) {
    if (!_target) return;
    // Sets the exact colour at the end; the blend below drops fractions and could stop one short.
    if (t == 1) {
        _target->setColor(_to);
        return;
    }
    auto mix = [t](uint8_t a, uint8_t b) { return toByte(a + (float(b) - float(a)) * t); };
    _target->setColor({mix(_from.r, _to.r), mix(_from.g, _to.g), mix(_from.b, _to.b)});
}
Ref<Action> TintTo::clone() const { return TintTo::create(_duration, _to.r, _to.g, _to.b); }

// The deltas are signed and wider than a colour byte, so a channel can be lowered as well as
// raised, up to its full range.
Ref<TintBy> TintBy::create(float d, int16_t dr, int16_t dg, int16_t db) {
    auto a = make<TintBy>();
    a->initWithDuration(d);
    a->_dr = dr;
    a->_dg = dg;
    a->_db = db;
    return a;
}
void TintBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _from = t->getColor();
}
void TintBy::update(float t) {
    if (!_target) return;
    // A channel stops at its limit: 200 with a delta of 100 reaches 255 a little past halfway and
    // stays there.
    auto add = [t](uint8_t a, int16_t d) { return toByte(a + d * t); };
    _target->setColor({add(_from.r, _dr), add(_from.g, _dg), add(_from.b, _db)});
}
Ref<Action> TintBy::clone() const { return TintBy::create(_duration, _dr, _dg, _db); }

Ref<Blink> Blink::create(float d, int blinks) {
    auto a = make<Blink>();
    a->initWithDuration(d);
    // A count of zero or less becomes one blink, which keeps the division in update() away from
    // zero.
    a->_times = blinks > 0 ? blinks : 1;
    return a;
}
void Blink::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _originalVisible = t->isVisible();
}
void Blink::update(float t) {
    // Once the time is up, visibility is left to stop(), which puts back the state from before the
    // first blink.
    if (!_target || isDone()) return;
    // Each blink hides the node for the first half of its slice and shows it for the second. With
    // 4 blinks the slice is 0.25: t = 0.3 is 0.05 into a slice, so hidden, and t = 0.4 is 0.15
    // into it, past 0.125, so visible.
    float slice = 1.0f / static_cast<float>(_times);
    float m = std::fmod(t, slice);
    _target->setVisible(m > slice / 2);
}
void Blink::stop() {
    // Comes before the base stop(), while _target is still at hand.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}
Ref<Action> Blink::clone() const { return Blink::create(_duration, _times); }

Ref<DelayTime> DelayTime::create(float d) {
    auto a = make<DelayTime>();
    a->initWithDuration(d);
    return a;
}
Ref<Action> DelayTime::clone() const { return DelayTime::create(_duration); }

// -- progress timers --

Ref<ProgressTo> ProgressTo::create(float d, float percent) {
    auto a = make<ProgressTo>();
    a->initWithDuration(d);
    a->_to = percent;
    return a;
}
void ProgressTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // On a node that is not a ProgressTimer nothing is read here, and update() changes nothing
    // either; the action just takes up its time.
    if (auto* p = cast<ProgressTimer>(t)) _from = p->getPercentage();
}
void ProgressTo::update(float t) {
    if (auto* p = cast<ProgressTimer>(_target)) p->setPercentage(t == 1 ? _to : _from + (_to - _from) * t);
}
Ref<Action> ProgressTo::clone() const { return ProgressTo::create(_duration, _to); }

Ref<ProgressFromTo> ProgressFromTo::create(float d, float from, float to) {
    auto a = make<ProgressFromTo>();
    a->initWithDuration(d);
    a->_from = from;
    a->_to = to;
    return a;
}
void ProgressFromTo::update(float t) {
    // The same blend as ProgressTo, but _from was given to create(), so the first update moves the
    // bar there whatever it showed before.
    if (auto* p = cast<ProgressTimer>(_target)) p->setPercentage(t == 1 ? _to : _from + (_to - _from) * t);
}
Ref<Action> ProgressFromTo::clone() const { return ProgressFromTo::create(_duration, _from, _to); }

// -- frame animation --

namespace {
// Negative delays count as zero. The running sums in Animate::create() follow the same rule, so
// the split times never go down, and the early break in Animate::update() depends on that.
float unitsOf(const Animation& a) {
    float units = 0;
    for (auto& f : a.getFrames()) units += f.delayUnits > 0 ? f.delayUnits : 0;
    return units;
}
void showFrame(Node* target, const Animation::Frame& f) {
    auto* s = cast<Sprite>(target);
    if (!s) return;
    if (f.isFile) {
        s->setTexture(f.name);
        // An empty rectangle means none was given, and the area that setTexture() leaves in place
        // is kept.
        if (f.rect.size.width > 0 && f.rect.size.height > 0) s->setTextureRect(f.rect);
    } else {
        s->setSpriteFrame(f.name);
    }
}
}  // namespace

Ref<Animate> Animate::create(Animation* animation) {
    auto a = make<Animate>();
    a->_animation = animation;
    float single = animation ? unitsOf(*animation) * animation->getDelayPerUnit() : 0.f;
    // Covers every loop: 3 frames of 1 unit at 0.1 s, looped twice, last 0.6 s. A null animation
    // gives an action of zero length that shows nothing.
    a->initWithDuration(animation ? single * static_cast<float>(animation->getLoops()) : 0.f);
    if (animation) {
        float total = unitsOf(*animation);
        float acc = 0;
        for (auto& f : animation->getFrames()) {
            // The share of one loop at which the frame begins, taken before its own delay is
            // added, so the first is 0. Three equal frames give 0, 1/3 and 2/3. If no frame has a
            // delay they all begin at 0, and the last one is what remains on screen.
            a->_splitTimes.push_back(total > 0 ? acc / total : 0.f);
            acc += f.delayUnits > 0 ? f.delayUnits : 0;
        }
    }
    return a;
}

void Animate::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // -1 means no frame has been shown yet, so the loop in update() begins at frame 0.
    _frameIndex = -1;
    _executedLoops = 0;
    _originalFrame.clear();
    _originalIsFile = false;
    if (auto* s = cast<Sprite>(t)) {
        // What the sprite shows now is remembered by name, with a note of whether it is a file or
        // a sheet frame, since stop() needs a different call for each.
        _originalFrame = s->texture().name;
        _originalIsFile = !s->texture().fromSheet;
    }
}

void Animate::update(float t) {
    if (!_target || !_animation) return;
    const auto& frames = _animation->getFrames();
    // The end is left out of the folding into loops: there the fraction would come out as 0 and
    // bring back the first frame. With t kept at 1, the remaining frames are passed through and
    // the last one stays.
    if (t < 1.0f) {
        float loops = static_cast<float>(_animation->getLoops());
        t *= loops;
        unsigned loop = static_cast<unsigned>(t);
        // A new loop has begun, so the frames are gone through again from the first. With 2 loops
        // t = 0.75 becomes 1.5, which is loop 1 at 0.5, and with three equal frames that shows
        // frame 1.
        if (loop > _executedLoops) {
            _frameIndex = -1;
            _executedLoops = loop;
        }
        t = std::fmod(t, 1.0f);
    }
    // Several frames may pass in one tick; show the last one due.
    size_t n = std::min(frames.size(), _splitTimes.size());
    for (size_t i = static_cast<size_t>(_frameIndex + 1); i < n; ++i) {
        if (_splitTimes[i] > t) break;
        _frameIndex = static_cast<int>(i);
        showFrame(_target, frames[i]);
        if (!_target) return;
    }
}

void Animate::stop() {
    // An empty name means the target was no sprite or its texture had no name, and there is
    // nothing to put back.
    if (_animation && _animation->getRestoreOriginalFrame() && _target && !_originalFrame.empty()) {
        if (auto* s = cast<Sprite>(_target)) {
            if (_originalIsFile) s->setTexture(_originalFrame);
            else s->setSpriteFrame(_originalFrame);
        }
    }
    ActionInterval::stop();
}

Ref<Action> Animate::clone() const {
    // The animation is cloned too, so changes to one copy's animation do not reach the other. The
    // temporary that clone() returns lives until create() has returned.
    return Animate::create(_animation ? _animation->clone().get() : nullptr);
}

// -- instant --
// Each update marks the action done, so a container that drives it by update() runs it once.

Ref<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto a = make<CallFunc>();
    a->_fn = std::move(fn);
    return a;
}
void CallFunc::update(float) {
    // Set before the callback runs, so the action already counts as done if the callback throws or
    // looks at it.
    _done = true;
    if (_fn) {
        auto fn = _fn;  // the callback may drop the last reference to this action
        fn();
    }
}
Ref<Action> CallFunc::clone() const { return CallFunc::create(_fn); }

Ref<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    auto a = make<CallFuncN>();
    a->_fn = std::move(fn);
    return a;
}
void CallFuncN::update(float) {
    _done = true;
    if (_fn) {
        auto fn = _fn;
        fn(_target);
    }
}
Ref<Action> CallFuncN::clone() const { return CallFuncN::create(_fn); }

Ref<Show> Show::create() { return make<Show>(); }
void Show::update(float) {
    _done = true;
    if (_target) _target->setVisible(true);
}
Ref<Action> Show::clone() const { return Show::create(); }

Ref<Hide> Hide::create() { return make<Hide>(); }
void Hide::update(float) {
    _done = true;
    if (_target) _target->setVisible(false);
}
Ref<Action> Hide::clone() const { return Hide::create(); }

Ref<ToggleVisibility> ToggleVisibility::create() { return make<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
    _done = true;
    // Two runs would cancel each other, so this action leans on containers checking isDone()
    // before they update it again.
    if (_target) _target->setVisible(!_target->isVisible());
}
Ref<Action> ToggleVisibility::clone() const { return ToggleVisibility::create(); }

Ref<RemoveSelf> RemoveSelf::create(bool cleanup) {
    auto a = make<RemoveSelf>();
    a->_cleanup = cleanup;
    return a;
}
void RemoveSelf::update(float) {
    _done = true;
    // The removal is handed to the director and not done here, in the middle of the node's own
    // action being run.
    if (_target) Director::instance().deferRemove(_target, _cleanup);
}
Ref<Action> RemoveSelf::clone() const { return RemoveSelf::create(_cleanup); }

Ref<Place> Place::create(Vec2 p) {
    auto a = make<Place>();
    a->_pos = p;
    return a;
}
void Place::update(float) {
    _done = true;
    if (_target) _target->setPosition(_pos);
}
Ref<Action> Place::clone() const { return Place::create(_pos); }

Ref<FlipX> FlipX::create(bool x) {
    auto a = make<FlipX>();
    a->_flip = x;
    return a;
}
void FlipX::update(float) {
    _done = true;
    if (auto* s = cast<Sprite>(_target)) s->setFlippedX(_flip);
}
Ref<Action> FlipX::clone() const { return FlipX::create(_flip); }

// -- composition --

Ref<Sequence> Sequence::createTwo(ActionRef a, ActionRef b) {
    auto s = make<Sequence>();
    // Missing halves become delays of zero length. Both slots are therefore filled, and the other
    // methods can use them without checking for null.
    if (!a) a = DelayTime::create(0);
    if (!b) b = DelayTime::create(0);
    s->initWithDuration(a->getDuration() + b->getDuration());
    s->_actions[0] = a;
    s->_actions[1] = b;
    return s;
}

Ref<Sequence> Sequence::create(std::initializer_list<ActionRef> actions) {
    return chain(actions.begin(), actions.end());
}

Ref<Sequence> Sequence::create(const std::vector<ActionRef>& actions) {
    return chain(actions.data(), actions.data() + actions.size());
}

// When a is null, b takes the first slot and an empty delay the second.
Ref<Sequence> Sequence::create(ActionRef a, ActionRef b) { return a ? createTwo(a, b) : createTwo(b, nullptr); }

// Null actions are left out; the rest nest in pairs from the left, as the engine builds them.
Ref<Sequence> Sequence::chain(const ActionRef* first, const ActionRef* last) {
    while (first != last && !*first) ++first;
    // An empty list, or one with nothing but nulls, gives a valid sequence of zero length.
    if (first == last) return createTwo(nullptr, nullptr);
    ActionRef acc = *first++;
    Ref<Sequence> s;
    for (; first != last; ++first) {
        if (!*first) continue;
        // The previous result becomes the first half of the next pair: A, B, C turns into ((A, B),
        // C). The nesting grows one level deeper with each action after the second.
        s = createTwo(acc, *first);
        acc = s;
    }
    return s ? s : createTwo(acc, nullptr);
}

void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // The first half's share of the time: 1 s followed by 3 s gives 0.25. With no duration at all
    // it is 0, so the first update runs both halves.
    _split = _duration > 0 ? _actions[0]->getDuration() / _duration : 0.f;
    // -1 means neither half has been started. They are not started here because each must read the
    // node's state when its own turn comes.
    _last = -1;
}

void Sequence::update(float t) {
    if (!_target) return;
    int found;
    float newT;
    if (t < _split) {
        found = 0;
        newT = _split != 0 ? t / _split : 1;
    } else {
        // Progress is rescaled to the second half: with a split of 0.25, t = 0.5 becomes 0.25 /
        // 0.75, or one third. A split of 1 means the second half has no length, and it is run
        // straight to its end with no division by zero.
        found = 1;
        newT = _split >= 1 ? 1 : (t - _split) / (1 - _split);
    }
    Keep self(this);  // an inner callback may stop us and drop the last reference
    if (found == 1) {
        if (_last == -1) {
            // The first action was skipped over in one tick: run it whole.
            _actions[0]->startWithTarget(_target);
            _actions[0]->update(1);
            _actions[0]->stop();
        } else if (_last == 0) {
            // Finish the first action before the second starts.
            _actions[0]->update(1);
            _actions[0]->stop();
        }
        // A callback in the first half may have stopped this sequence, and then the second half
        // must not start.
        if (!_target) return;
    } else if (_last == 1) {
        // Progress went backwards over the split, as some easing curves do. The second half is put
        // back to its start, and the first is started again below.
        _actions[1]->update(0);
        _actions[1]->stop();
    }
    // Keeps an instant action from firing again on later updates while its slot stays current. Its
    // first update still gets through, because _last does not yet name that slot.
    if (found == _last && _actions[found]->isDone()) return;
    if (found != _last) _actions[found]->startWithTarget(_target);
    _actions[found]->update(newT);
    _last = found;
}

void Sequence::stop() {
    // At most one half is running at a time: the other was stopped when the turn passed, or has
    // not been started.
    if (_last != -1 && _actions[_last]) _actions[_last]->stop();
    ActionInterval::stop();
}

Ref<Action> Sequence::clone() const {
    return createTwo(cloneAs(_actions[0]), cloneAs(_actions[1]));
}

Ref<Spawn> Spawn::create(std::initializer_list<ActionRef> actions) {
    return create(std::vector<ActionRef>(actions));
}

Ref<Spawn> Spawn::create(const std::vector<ActionRef>& actions) {
    auto s = make<Spawn>();
    float d = 0;
    for (auto& a : actions)
        if (a) d = std::max(d, a->getDuration());
    // The longest action sets the length, and one t can then drive them all. With 1 s and 3 s, the
    // first is wrapped with a delay of 2 s and completes at t = 1/3. Null actions are skipped.
    s->initWithDuration(d);
    for (auto& a : actions) {
        if (!a) continue;
        // Shorter ones are padded so that every one ends with the whole.
        if (a->getDuration() < d) s->_actions.push_back(Sequence::create({a, DelayTime::create(d - a->getDuration())}));
        else s->_actions.push_back(a);
    }
    return s;
}

void Spawn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // The children start together, so they read the same state of the node. Two absolute moves
    // would overwrite each other, while moves of the stackable kind add up.
    for (auto& a : _actions) a->startWithTarget(t);
}

void Spawn::update(float t) {
    Keep self(this);
    for (size_t i = 0; i < _actions.size(); ++i) {
        // Tested before each child, since a callback in an earlier one may have stopped the whole
        // group.
        if (!_target) return;
        _actions[i]->update(t);
    }
}

void Spawn::stop() {
    for (auto& a : _actions) a->stop();
    ActionInterval::stop();
}

Ref<Action> Spawn::clone() const {
    auto s = make<Spawn>();
    s->initWithDuration(_duration);
    // The stored children already carry their padding, so they are copied directly and not passed
    // through create() again.
    for (auto& a : _actions) s->_actions.push_back(cloneAs(a));
    return s;
}

Ref<Repeat> Repeat::create(ActionRef action, unsigned times) {
    auto r = make<Repeat>();
    // A null action becomes zero repeats, which isDone() reports as finished from the start.
    if (!action) {
        action = DelayTime::create(0);
        times = 0;
    }
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    r->_inner = action;
    r->_times = times;
    return r;
}

void Repeat::startWithTarget(Node* t) {
    // Starting over clears the count, so a Repeat can itself sit inside another Repeat.
    _total = 0;
    _nextDt = _duration > 0 ? _inner->getDuration() / _duration : 0.f;
    ActionInterval::startWithTarget(t);
    _inner->startWithTarget(t);
}

void Repeat::update(float t) {
    if (!_target) return;
    Keep self(this);
    // Position in units of whole runs; a run finished in this tick ends at update(1), and the rest of
    // the time goes on to the next run.
    float pos = _duration > 0 ? t * static_cast<float>(_times) : (t >= 1 ? static_cast<float>(_times) : 0.f);
    // A long frame skips no run. If pos jumps from 0.9 to 2.4, the first run is finished, the
    // second is started and finished whole, and the third is started.
    while (_total < _times && pos >= static_cast<float>(_total + 1)) {
        _inner->update(1);
        ++_total;
        _inner->stop();
        if (!_target) return;
        // Nothing is started after the last run. Each start reads the node afresh, so a repeated
        // MoveBy carries on from where the last run ended.
        if (_total < _times) _inner->startWithTarget(_target);
    }
    if (_total < _times) {
        float local = pos - static_cast<float>(_total);
        _inner->update(std::clamp(local, 0.f, 1.f));
    }
    _nextDt = _times > 0 ? static_cast<float>(_total + 1) / static_cast<float>(_times) : 0.f;
}

void Repeat::stop() {
    // After the last run the inner action was already stopped in update(), so a stop() must
    // tolerate being called twice.
    if (_inner) _inner->stop();
    ActionInterval::stop();
}

// Counts completed runs and not time, so it is also right when a container drives this action
// through update().
bool Repeat::isDone() const { return _total >= _times; }

Ref<Action> Repeat::clone() const { return Repeat::create(cloneAs(_inner), _times); }

Ref<RepeatForever> RepeatForever::create(Ref<ActionInterval> action) {
    auto r = make<RepeatForever>();
    r->_inner = action ? action : Ref<ActionInterval>(DelayTime::create(0));
    return r;
}

void RepeatForever::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _inner->startWithTarget(t);
}

void RepeatForever::step(float dt) {
    if (!_target) return;
    Keep self(this);
    // Uses step() and not update(), because the inner action's own elapsed time decides when a
    // round is over.
    _inner->step(dt);
    if (!_target || !_inner->isDone()) return;
    float d = _inner->getDuration();
    // A round of 0.5 s that has reached 0.52 s passes 0.02 s on to the next.
    float surplus = _inner->getElapsed() - d;
    // After a long stall whole rounds are dropped, unlike in Repeat: 1.7 s elapsed in a 0.5 s
    // round leaves 1.2, which is cut to 0.2.
    if (d > 0 && surplus > d) surplus = std::fmod(surplus, d);
    _inner->startWithTarget(_target);
    // Start the next round with the time left over, so a loop keeps its pace. A round of no length
    // runs once a frame.
    if (d > 0) _inner->step(surplus > 0 ? surplus : 0.f);
}

void RepeatForever::stop() {
    if (_inner) _inner->stop();
    ActionInterval::stop();
}

Ref<Action> RepeatForever::clone() const { return RepeatForever::create(cloneAs(_inner)); }

Ref<Speed> Speed::create(Ref<ActionInterval> action, float speed) {
    auto s = make<Speed>();
    s->_inner = action ? action : Ref<ActionInterval>(DelayTime::create(0));
    s->_speed = speed;
    return s;
}
void Speed::startWithTarget(Node* t) {
    // Calls the Action base directly, since Speed keeps no clock: time, progress and completion
    // are those of the inner action.
    Action::startWithTarget(t);
    _inner->startWithTarget(t);
}
// A speed of 2 finishes the inner action in half its time; at 0 its time stands still.
void Speed::step(float dt) { _inner->step(dt * _speed); }
bool Speed::isDone() const { return _inner->isDone(); }
void Speed::stop() {
    _inner->stop();
    Action::stop();
}
Ref<Action> Speed::clone() const { return Speed::create(cloneAs(_inner), _speed); }

// -- easing --

namespace {
// Four parabolic arcs of the same steepness, each shifted sideways and lifted. The first rises
// from 0 and reaches 1 at t = 1/2.75. The following ones dip to 0.75, 0.9375 and 0.984375 and
// return to 1, the last of them at t = 1.
float bounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

// Maps plain progress to eased progress without keeping any state. param is the exponent for In,
// Out and InOut and the period for the Elastic kinds; the others ignore it. Back and Elastic
// results leave 0..1 along the way, so an update() has to cope with such values.
float easeValue(EaseKind kind, float t, float param) {
    // Every curve starts at 0 and ends at 1 exactly, so an eased action lands on its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    constexpr float overshoot = 1.70158f;
    switch (kind) {
    case EaseKind::Linear: return t;
    // With exponent 2, t = 0.5 gives 0.25 here and about 0.71 for Out. An exponent that is not
    // positive falls back to linear, which also avoids dividing by zero in Out.
    case EaseKind::In: return param > 0 ? std::pow(t, param) : t;
    case EaseKind::Out: return param > 0 ? std::pow(t, 1 / param) : t;
    case EaseKind::InOut: {
        if (!(param > 0)) return t;
        // Doubling t gives each half its own 0..1 stretch, scaled to half the height. With
        // exponent 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        t *= 2;
        if (t < 1) return 0.5f * std::pow(t, param);
        return 1.0f - 0.5f * std::pow(2 - t, param);
    }
    // The power is about 0.001 at t = 0, and subtracting that makes the curve begin close to 0.
    // Near the end it reaches about 0.999, and the test for t >= 1 supplies the last bit.
    case EaseKind::ExponentialIn: return std::pow(2.f, 10 * (t - 1)) - 0.001f;
    case EaseKind::ExponentialOut: return 1 - std::pow(2.f, -10 * t);
    case EaseKind::ExponentialInOut: {
        t *= 2;
        if (t < 1) return 0.5f * std::pow(2.f, 10 * (t - 1));
        return 0.5f * (2 - std::pow(2.f, -10 * (t - 1)));
    }
    case EaseKind::SineIn: return 1 - std::cos(t * kPi / 2);
    case EaseKind::SineOut: return std::sin(t * kPi / 2);
    case EaseKind::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
    case EaseKind::QuadIn: return t * t;
    case EaseKind::QuadOut: return -t * (t - 2);
    case EaseKind::QuadInOut: {
        t *= 2;
        if (t < 1) return 0.5f * t * t;
        t -= 1;
        return -0.5f * (t * (t - 2) - 1);
    }
    case EaseKind::CubicIn: return t * t * t;
    case EaseKind::CubicOut: {
        t -= 1;
        return t * t * t + 1;
    }
    case EaseKind::CubicInOut: {
        t *= 2;
        if (t < 1) return 0.5f * t * t * t;
        t -= 2;
        return 0.5f * (t * t * t + 2);
    }
    // Pulls back before moving forward: around t = 0.42 the value is about -0.1. BackOut is the
    // same curve mirrored and peaks at about 1.1.
    case EaseKind::BackIn: return t * t * ((overshoot + 1) * t - overshoot);
    case EaseKind::BackOut: {
        t -= 1;
        return t * t * ((overshoot + 1) * t + overshoot) + 1;
    }
    case EaseKind::BackInOut: {
        constexpr float o = overshoot * 1.525f;
        t *= 2;
        if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
        t -= 2;
        return (t * t * ((o + 1) * t + o)) / 2 + 1;
    }
    // Bounce at the start is the end bounce played backwards and upside down. BounceInOut joins
    // the two, each squeezed into half the time and half the height.
    case EaseKind::BounceIn: return 1 - bounceTime(1 - t);
    case EaseKind::BounceOut: return bounceTime(t);
    case EaseKind::BounceInOut:
        if (t < 0.5f) return (1 - bounceTime(1 - t * 2)) * 0.5f;
        return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
    case EaseKind::ElasticIn: {
        float period = param > 0 ? param : 0.3f;
        // A shift of a quarter period puts the sine at -1 where the swing is widest, so this curve
        // arrives at 1 and ElasticOut sets out from 0.
        float s = period / 4;
        t -= 1;
        return -std::pow(2.f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
    }
    case EaseKind::ElasticOut: {
        float period = param > 0 ? param : 0.3f;
        float s = period / 4;
        return std::pow(2.f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
    }
    case EaseKind::ElasticInOut: {
        // The default period is longer here because t is stretched to run from -1 to 1. Both
        // halves give 0.5 in the middle, where they meet.
        float period = param > 0 ? param : 0.3f * 1.5f;
        float s = period / 4;
        t = t * 2 - 1;
        if (t < 0) return -0.5f * std::pow(2.f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
        return std::pow(2.f, -10 * t) * std::sin((t - s) * kPi * 2 / period) * 0.5f + 1;
    }
    }
    // Reached when kind holds a value that none of the cases names; progress is then left linear.
    return t;
}

Ref<ActionEase> ActionEase::create(Ref<ActionInterval> inner, EaseKind kind, float param) {
    auto e = make<ActionEase>();
    e->_inner = inner ? inner : Ref<ActionInterval>(DelayTime::create(0));
    e->initWithDuration(e->_inner->getDuration());
    e->_kind = kind;
    e->_param = param;
    return e;
}
void ActionEase::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _inner->startWithTarget(t);
}
// The ease keeps the time and the inner action only receives curved progress, so the inner
// action's elapsed time does not advance.
void ActionEase::update(float t) { _inner->update(easeValue(_kind, t, _param)); }
void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}
Ref<Action> ActionEase::clone() const { return ActionEase::create(cloneAs(_inner), _kind, _param); }

// -- manager --

namespace {

// Entries of removed actions, kept for the next ones: removing a subtree frees no entries and starting an
// action mostly allocates none. Emptied when the manager is cleared.
std::vector<std::unique_ptr<detail::ActionEntry>>& spareEntries() {
    // Allocated once and never deleted, so it can still be used while static objects are being
    // destroyed. One list serves every ActionManager.
    static auto* spare = new std::vector<std::unique_ptr<detail::ActionEntry>>;
    return *spare;
}

}  // namespace

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // An action object runs once at a time; to run it on several nodes, clone it.
    if (action->_entry) return;  // already running
    auto& spare = spareEntries();
    if (spare.empty()) {
        _entries.push_back(std::make_unique<Entry>(Entry{target, Ref<Action>(action), paused, false, true}));
    } else {
        // Reuses an entry, and assigning a complete new Entry replaces whatever its previous use
        // left in it.
        _entries.push_back(std::move(spare.back()));
        spare.pop_back();
        *_entries.back() = Entry{target, Ref<Action>(action), paused, false, true};
    }
    // The entry lives on the heap behind a unique_ptr, so this pointer stays good when _entries
    // grows or is moved along.
    Entry* e = _entries.back().get();
    action->_entry = e;
    detail::listAppend(target->_actions, e);
    // Comes last, when the entry is already listed on the node, so code run by the start finds the
    // action registered.
    action->startWithTarget(target);
}

// Marks the entry removed. Outside a frame's stepping its action goes to `hold`, which the caller releases
// last: an action's destruction may destroy nodes that call back in.
void ActionManager::drop(Entry* e, std::vector<Ref<Action>>& hold) {
    if (e->removed) return;
    e->removed = true;
    ++_dead;
    // Clearing the link lets the action be added again straight away, even while its old entry is
    // still in the list.
    e->action->_entry = nullptr;
    detail::listUnlink(e->target->_actions, e);
    // During stepping the action stays in its entry, and update() collects it once the loop is
    // over.
    if (!_updating) hold.push_back(std::move(e->action));
}

// Drops the tombstones, at once or when they have become the greater part of the list.
void ActionManager::compact(bool always) {
    // Waiting until at least half the list is dead spreads the cost of compaction over many
    // removals: with 10 entries, 4 dead ones stay and a fifth starts the sweep. While stepping or
    // releasing, entries must stay where they are.
    if (_updating || _releasing || _dead == 0 || (!always && _dead * 2 < _entries.size())) return;
    // Destroyed at the end of the function, after _dead is reset, so code triggered by a release
    // finds the list and its count in agreement.
    std::vector<Ref<Action>> hold;
    detail::compactInto(_entries, spareEntries(), &Entry::action, hold);
    _dead = 0;
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->_entry) return;
    std::vector<Ref<Action>> hold;
    // The action's stop() is not called on removal; the manager calls it only for actions that
    // finish in update(). A removed Blink therefore does not restore the node's visibility.
    drop(action->_entry, hold);
    compact(false);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || !target->_actions) return;
    // The target's whole list leaves at once; its entries become tombstones that keep their links.
    Entry* first = std::exchange(target->_actions, nullptr);
    // The first pass only marks and detaches, so the whole list is out of use before any action is
    // released.
    for (Entry* e = first; e; e = e->next) {
        e->removed = true;
        ++_dead;
        e->action->_entry = nullptr;
    }
    if (!_updating) {
        // Released last, in order, while no compaction can free the entries: an action's destruction may
        // destroy nodes that call back in.
        ++_releasing;
        for (Entry* e = first; e; e = e->next) {
            // Moved into a local first, so the entry is already empty when the action is destroyed
            // at the end of the pass.
            Ref<Action> gone = std::move(e->action);
        }
        --_releasing;
    }
    compact(false);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) return;
    for (Entry* e = target->_actions; e; e = e->next) {
        if (e->action->getTag() == tag) {
            removeAction(e->action.get());
            // Only the first match goes. The walk could not continue anyway, because the
            // compaction may have recycled this entry.
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (!target) return;
    std::vector<Ref<Action>> hold;
    for (Entry* e = target->_actions; e;) {
        // Read before drop() unlinks the entry. The released actions wait in hold, so no
        // destructor can alter the list during the walk.
        Entry* next = e->next;
        if (e->action->getTag() == tag) drop(e, hold);
        e = next;
    }
    compact(false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (target)
        for (Entry* e = target->_actions; e; e = e->next)
            if (e->action->getTag() == tag) return e->action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    if (target)
        for (Entry* e = target->_actions; e; e = e->next) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    // Marks only the actions present now; one added later follows the paused argument given to
    // addAction().
    if (target)
        for (Entry* e = target->_actions; e; e = e->next) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (target)
        for (Entry* e = target->_actions; e; e = e->next) e->paused = false;
}

void ActionManager::beginFrame() {
    // Whatever was added before this point is stepped in the coming update(); an action added
    // after it stays fresh and waits for the next frame.
    for (auto& e : _entries) e->fresh = false;
    _begun = true;
}

void ActionManager::update(float dt) {
    // A callback that calls update() again is ignored, since a nested pass would step actions
    // twice in one frame.
    if (_updating) return;
    if (!_begun) beginFrame();  // driven on its own, without the director
    _begun = false;
    // Declared outside the block below, so the actions are released only on return, with _updating
    // already off and the list compacted.
    std::vector<Ref<Action>> hold;
    {
        // The flag must drop at the end of this block, because compact() refuses to run while it
        // is set. It also makes drop() and clear() leave entries and actions in place during the
        // loop.
        _updating = true;
        // An action that throws leaves the manager usable; the error goes on to the caller.
        struct Unwind {
            bool& flag;
            ~Unwind() { flag = false; }
        } unwind{_updating};
        // Actions added while stepping are appended and start stepping next frame.
        const size_t n = _entries.size();
        for (size_t i = 0; i < n; ++i) {
            // Looked up by index on each pass, since a callback may add actions and make the
            // vector reallocate; the entry itself does not move.
            Entry* e = _entries[i].get();
            if (e->removed || e->paused || e->fresh) continue;
            // Holds the action, and the next line its node, through the step, as a callback may
            // let go of the last other reference to either.
            Ref<Action> action = e->action;
            Keep keep(e->target);
            try {
                action->step(dt);
            } catch (...) {
                drop(e, hold);  // its state is unknown after a throw
                // With no handler the exception leaves the function and the remaining actions miss
                // this frame. Entries already marked removed stay in the list for a later sweep.
                if (!callbackErrorHandler()) throw;
                callbackErrorHandler()(std::current_exception());
                continue;
            }
            // The step may itself have removed the action, in which case there is nothing left to
            // finish. Dropping comes before stop(), so code run by stop() sees the action as no
            // longer running.
            if (!e->removed && action->isDone()) {
                drop(e, hold);
                action->stop();
            }
        }
    }
    // Gathers the actions that were dropped during the loop and had to stay in their entries until
    // now.
    for (auto& e : _entries)
        if (e->removed && e->action) hold.push_back(std::move(e->action));
    compact(true);
}

// Paused actions count; tombstones do not.
size_t ActionManager::totalActions() const { return _entries.size() - _dead; }

void ActionManager::clear() {
    for (auto& e : _entries) {
        if (e->removed) continue;
        e->removed = true;
        // Empties the node's whole list at once. That is sound because the loop marks each
        // remaining entry, so none of them stays in use.
        e->target->_actions = nullptr;
        e->action->_entry = nullptr;
    }
    _dead = _entries.size();
    // In the middle of a pass the entries are only marked, and the compaction at the end of that
    // pass clears them away.
    if (_updating || _releasing) return;
    // Moved to a local that is destroyed on return, so destructors that call back in find a
    // manager that is already empty.
    auto dead = std::move(_entries);
    _entries.clear();
    _dead = 0;
    spareEntries().clear();
}

}  // namespace eng
