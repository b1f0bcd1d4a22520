/*
 * Wraps the engine's action factories in short functions that take plain numbers, packing x and y
 * into a point where one is needed. The functions keep no state and start nothing; they hand the
 * action back to the caller. Only getShakeAct combines several of them, into a repeated swing.
 */
#include "g_tools/action_tools.h"

#include <cmath>

namespace action_tools {

Act moveTo(float t, float x, float y) { return eng::MoveTo::create(t, {x, y}); }
Act moveBy(float t, float x, float y) { return eng::MoveBy::create(t, {x, y}); }
Act scaleTo(float t, float s) { return eng::ScaleTo::create(t, s); }
Act scaleBy(float t, float s) { return eng::ScaleBy::create(t, s); }
Act rotateTo(float t, float degrees) { return eng::RotateTo::create(t, degrees); }
Act rotateBy(float t, float degrees) { return eng::RotateBy::create(t, degrees); }
Act jumpTo(float t, float x, float y, float height, int jumps) { return eng::JumpTo::create(t, {x, y}, height, jumps); }
Act jumpBy(float t, float x, float y, float height, int jumps) { return eng::JumpBy::create(t, {x, y}, height, jumps); }
Act fadeIn(float t) { return eng::FadeIn::create(t); }
Act fadeOut(float t) { return eng::FadeOut::create(t); }
Act delay(float t) { return eng::DelayTime::create(t); }
// Returns eng::ActionRef, the element type of the lists that spawn and sequence take, and not the
// Act that repeat and the easings ask for.
eng::ActionRef call(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }
Act easeExponentialIn(Act a) { return eng::EaseExponentialIn(a); }
Act easeExponentialOut(Act a) { return eng::EaseExponentialOut(a); }
Act easeExponentialInOut(Act a) { return eng::EaseExponentialInOut(a); }
Act cardinalSplineTo(float t, const std::vector<eng::Vec2>& points, float tension) {
    return eng::CardinalSplineTo::create(t, points, tension);
}
Act cardinalSplineBy(float t, const std::vector<eng::Vec2>& points, float tension) {
    return eng::CardinalSplineBy::create(t, points, tension);
}
Act spawn(const std::vector<eng::ActionRef>& actions) { return eng::Spawn::create(actions); }
Act sequence(const std::vector<eng::ActionRef>& actions) { return eng::Sequence::create(actions); }
Act repeat(Act a, unsigned times) { return eng::Repeat::create(a, times); }
Act repeatForever(Act a) { return eng::RepeatForever::create(a); }

// A round lasts the delay plus five times speed: 1 and 0.1 give 1.5 seconds. The targets are
// absolute angles, so each round ends at 0. The middle swings cover twice the range in the same
// time and so turn faster than the first and last.
Act getShakeAct(float delaySeconds, float speed, float range, std::optional<double> loop) {
    Act round = sequence({delay(delaySeconds), rotateTo(speed, range), rotateTo(speed, -range),
                          rotateTo(speed, range), rotateTo(speed, -range), rotateTo(speed, 0)});
    // A count of 2.7 becomes 2, while 0.9 becomes 0 and so repeats forever, as do NaN and
    // infinity.
    const double whole = loop && std::isfinite(*loop) ? std::trunc(*loop) : 0;
    // Negative counts leave here, before the cast to unsigned, which is undefined for them.
    if (whole <= 0) return repeatForever(round);
    // Counts beyond any real use are held to the engine's range.
    const unsigned times = whole > 1e6 ? 1000000u : static_cast<unsigned>(whole);
    return repeat(round, times);
}

}  // namespace action_tools
