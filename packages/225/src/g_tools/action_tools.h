// One-line makers of the engine's actions from plain numbers. Times in seconds, angles in degrees, points in
// the parent's coordinates.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "eng/action.h"

namespace action_tools {

using Act = eng::Ref<eng::ActionInterval>;

Act moveTo(float t, float x, float y);
Act moveBy(float t, float x, float y);
Act scaleTo(float t, float s);
Act scaleBy(float t, float s);
Act rotateTo(float t, float degrees);
Act rotateBy(float t, float degrees);
Act jumpTo(float t, float x, float y, float height, int jumps);
Act jumpBy(float t, float x, float y, float height, int jumps);
Act fadeIn(float t);
Act fadeOut(float t);
Act delay(float t);
eng::ActionRef call(std::function<void()> fn);
Act easeExponentialIn(Act a);
Act easeExponentialOut(Act a);
Act easeExponentialInOut(Act a);
Act cardinalSplineTo(float t, const std::vector<eng::Vec2>& points, float tension);
Act cardinalSplineBy(float t, const std::vector<eng::Vec2>& points, float tension);
Act spawn(const std::vector<eng::ActionRef>& actions);
Act sequence(const std::vector<eng::ActionRef>& actions);
Act repeat(Act a, unsigned times);
Act repeatForever(Act a);
// One round: wait `delay`, rotate to +range, -range, +range, -range, 0, each taking `speed`. loop is cut to its
// integer part; unset or <= 0 repeats forever, else that many rounds.
Act getShakeAct(float delay, float speed, float range, std::optional<double> loop = std::nullopt);

}  // namespace action_tools
