// Director: the frame loop, deferred work, touch dispatch; the wall clock and the random source.
#include "eng/director.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "eng/action.h"
#include "eng/audio.h"
#include "eng/resources.h"
#include "eng/scheduler.h"
#include "eng/widgets.h"
#include "keep_alive.h"

namespace eng {

namespace {

using detail::Keep;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// -- clock --

double Clock::now() const {
    if (_real) {
        auto t = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration<double>(t).count();
    }
    return _epoch + _elapsed;
}

// A stepped time a hair under a whole second (frame lengths are floats) counts as that second.
// A clock set beyond what seconds can count (or to no number) reads as its nearest end (or 0).
int64_t Clock::nowSeconds() const {
    constexpr double kEnd = 9007199254740992.0;  // 2^53: every whole second below it is exact
    const double s = std::floor(now() + 1e-6);
    if (std::isnan(s)) return 0;
    return static_cast<int64_t>(std::clamp(s, -kEnd, kEnd));
}

Calendar Clock::local(int64_t epochSeconds) const {
    int64_t t = epochSeconds + _tz;
    int64_t days = floorDiv(t, 86400);
    int64_t secs = t - days * 86400;
    Calendar c;
    civilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs % 3600 / 60);
    c.second = static_cast<int>(secs % 60);
    c.wday = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    c.yday = static_cast<int>(days - daysFromCivil(c.year, 1, 1));
    return c;
}

int64_t Clock::fromLocal(int year, int month, int day, int hour, int minute, int second) const {
    int64_t y = year;
    int64_t m0 = static_cast<int64_t>(month) - 1;
    y += floorDiv(m0, 12);
    m0 -= floorDiv(m0, 12) * 12;
    int64_t days = daysFromCivil(y, static_cast<unsigned>(m0 + 1), 1) + (static_cast<int64_t>(day) - 1);
    return days * 86400 + static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second - _tz;
}

std::string Clock::localDateKey(int64_t epochSeconds) const {
    Calendar c = local(epochSeconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", c.year, c.month, c.day);
    return buf;
}

// -- random --

int Random::nextInt(int lo, int hi) {
    if (hi <= lo) return lo;
    // Multiply-shift keeps the mapping the same on every standard library.
    uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    uint64_t r = (static_cast<uint64_t>(_gen()) * range) >> 32;
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r));
}

double Random::nextDouble() { return static_cast<double>(_gen()) / 4294967296.0; }

// -- scene --

Scene::Scene() { setContentSize(Director::instance().getWinSize()); }
Ref<Scene> Scene::create() { return make<Scene>(); }

// -- director --

Director::Director() : _scheduler(std::make_unique<Scheduler>()), _actions(std::make_unique<ActionManager>()) {}

Director& Director::instance() {
    // Never destroyed: nodes released during process exit still reach it.
    static Director* d = new Director();
    return *d;
}

void Director::reset() {
    Director& d = instance();
    d._captures.clear();
    Ref<Scene> scene = std::move(d._scene);
    d._scene = nullptr;
    // The whole tree goes at once: no exit hooks run, as in a process that ends.
    auto markNotRunning = [](auto& self, Node* n) -> void {
        n->_running = false;
        for (auto& c : n->_children) self(self, c.get());
    };
    if (scene) markNotRunning(markNotRunning, scene.get());
    scene = nullptr;
    auto removals = std::move(d._removals);
    d._removals.clear();
    removals.clear();
    auto calls = std::move(d._calls);
    d._calls.clear();
    calls.clear();
    d._scheduler->clear();
    d._actions->clear();
    d._scheduler->setTimeScale(1);
    d._clock = Clock();
    d._random = Random();
    d._total = 0;
    d._frames = 0;
    d._dt = 0;
    setCallbackErrorHandler(nullptr);
    d._winSize = {1334, 750};
    d._visibleSize = {1334, 750};
    d._visibleOrigin = {};
    resetResources();
    AudioEngine::instance().reset();
}

void Director::setWindowSize(Size s) {
    _winSize = s;
    _visibleSize = s;
    _visibleOrigin = {};
}

void Director::setVisibleRect(Vec2 origin, Size size) {
    _visibleOrigin = origin;
    _visibleSize = size;
}

void Director::runWithScene(Scene* scene) {
    if (scene == _scene.get()) return;
    Ref<Scene> old = _scene;
    _captures.clear();
    _scene = scene;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        // Released at the end of the next frame: a callback of the old scene may still be on the stack.
        _removals.emplace_back(Ref<Node>(old.get()), false);
    }
    if (_scene && !_scene->isRunning()) _scene->onEnter();
}

void Director::mainLoop(float dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    _dt = dt;
    _clock.advance(dt);
    _total += dt;
    ++_frames;
    _actions->beginFrame();
    _scheduler->update(dt);
    _actions->update(dt * _scheduler->getTimeScale());
    // Work deferred during this frame; what these defer in turn waits for the next frame.
    auto removals = std::move(_removals);
    _removals.clear();
    for (size_t i = 0; i < removals.size(); ++i) {
        try {
            removals[i].first->removeFromParentAndCleanup(removals[i].second);
        } catch (...) {
            if (callbackErrorHandler()) {
                callbackErrorHandler()(std::current_exception());
                continue;
            }
            // An exit hook threw: the rest still go, at the end of the next frame.
            _removals.insert(_removals.begin(), std::make_move_iterator(removals.begin() + static_cast<long>(i) + 1),
                             std::make_move_iterator(removals.end()));
            throw;
        }
    }
    removals.clear();
    auto calls = std::move(_calls);
    _calls.clear();
    for (size_t i = 0; i < calls.size(); ++i) {
        try {
            if (calls[i]) calls[i]();
        } catch (...) {
            if (callbackErrorHandler()) {
                callbackErrorHandler()(std::current_exception());
                continue;
            }
            _calls.insert(_calls.begin(), std::make_move_iterator(calls.begin() + static_cast<long>(i) + 1),
                          std::make_move_iterator(calls.end()));
            throw;
        }
    }
}

void Director::advance(float seconds, float frame) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    if (!std::isfinite(frame) || frame <= 0) {
        mainLoop(seconds);
        return;
    }
    double left = seconds;
    while (left > 1e-6) {
        float step = left < frame ? static_cast<float>(left) : frame;
        mainLoop(step);
        left -= step;
    }
}

void Director::deferRemove(Node* node, bool cleanup) {
    if (node) _removals.emplace_back(Ref<Node>(node), cleanup);
}

void Director::deferCall(std::function<void()> fn) {
    if (fn) _calls.push_back(std::move(fn));
}

void Director::forgetNode(Node* node) {
    for (auto& c : _captures) {
        if (c.node == node) c.node = nullptr;
        std::erase(c.also, node);
    }
    std::erase_if(_captures, [](const Capture& c) { return !c.node && c.also.empty(); });
}

// -- touch --

void Director::walkForTouch(Node* n, std::vector<Node*>& out, bool visibleChain) {
    if (!visibleChain || !n->isVisible()) return;
    // Draw order: children below zero, the node, then the rest.
    const auto& children = n->getChildren();  // only read: nothing runs during the walk
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walkForTouch(children[i].get(), out, true);
    out.push_back(n);
    for (; i < children.size(); ++i) walkForTouch(children[i].get(), out, true);
}

namespace {

bool inTree(const Node* n, const Node* root) {
    if (!root) return false;
    for (const Node* p = n; p; p = p->getParent())
        if (p == root) return true;
    return false;
}

bool visibleChain(const Node* n) {
    for (const Node* p = n; p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

// A widget with touch on takes the widget hooks; anything else with a listener takes the listener.
Widget* touchWidget(Node* n) {
    auto* w = cast<Widget>(n);
    return w && w->isTouchEnabled() ? w : nullptr;
}

}  // namespace

namespace {
CallbackErrorHandler& errorHandlerSlot() {
    static CallbackErrorHandler h;
    return h;
}
}  // namespace

void setCallbackErrorHandler(CallbackErrorHandler handler) { errorHandlerSlot() = std::move(handler); }
const CallbackErrorHandler& callbackErrorHandler() { return errorHandlerSlot(); }

void Director::injectTouch(TouchPhase phase, Vec2 point, int id) {
    runCallback([&] { dispatchTouch(phase, point, id); });
}

void Director::dispatchTouch(TouchPhase phase, Vec2 point, int id) {
    if (phase == TouchPhase::Began) {
        // A new begin on a finger still down: the old touch was lost, so its claimers hear it cancelled.
        for (const auto& c : _captures) {
            if (c.id == id) {
                injectTouch(TouchPhase::Cancelled, c.touch.getLocation(), id);
                break;
            }
        }
        if (!_scene) return;
        std::vector<Node*> order;
        walkForTouch(_scene.get(), order, true);
        std::vector<Keep> keep;
        keep.reserve(order.size());
        for (Node* n : order) keep.emplace_back(n);
        Touch touch;
        touch._id = id;
        touch._location = touch._previous = touch._start = point;
        std::vector<Node*> claimers;
        Node* root = _scene.get();
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            Node* n = *it;
            // An earlier handler may have moved or hidden this one.
            if (!inTree(n, root) || !visibleChain(n)) continue;
            bool claimed = false, swallow = false;
            if (Widget* w = touchWidget(n)) {
                if (!w->isEnabled() || !w->hitTest(point)) continue;
                claimed = w->onTouchBegan(&touch);
                swallow = w->isSwallowTouches();
            } else if (const Node::TouchListener* l = n->touchListener()) {
                if (!l->onBegan) continue;
                auto began = l->onBegan;  // the handler may replace the listener
                swallow = l->swallow;
                claimed = began(&touch);
            }
            if (!claimed) continue;
            claimers.push_back(n);
            if (swallow) break;
        }
        if (!claimers.empty()) {
            Capture c{id, claimers[0], touch, {claimers.begin() + 1, claimers.end()}};
            _captures.push_back(std::move(c));
        }
        return;
    }

    auto it = std::find_if(_captures.begin(), _captures.end(), [id](const Capture& c) { return c.id == id; });
    if (it == _captures.end()) return;
    it->touch._previous = it->touch._location;
    it->touch._location = point;
    Touch touch = it->touch;
    std::vector<Node*> claimers;
    if (it->node) claimers.push_back(it->node);
    claimers.insert(claimers.end(), it->also.begin(), it->also.end());
    if (phase != TouchPhase::Moved) _captures.erase(it);
    std::vector<Keep> keep;
    keep.reserve(claimers.size());
    for (Node* n : claimers) keep.emplace_back(n);
    Node* root = _scene.get();
    for (Node* n : claimers) {
        // A claimer taken out of the scene meanwhile gets nothing more.
        if (!inTree(n, root)) continue;
        if (Widget* w = touchWidget(n)) {
            switch (phase) {
            case TouchPhase::Moved: w->onTouchMoved(&touch); break;
            case TouchPhase::Ended: w->onTouchEnded(&touch); break;
            case TouchPhase::Cancelled: w->onTouchCancelled(&touch); break;
            case TouchPhase::Began: break;
            }
        } else if (const Node::TouchListener* l = n->touchListener()) {
            std::function<void(Touch*)> fn;
            switch (phase) {
            case TouchPhase::Moved: fn = l->onMoved; break;
            case TouchPhase::Ended: fn = l->onEnded; break;
            case TouchPhase::Cancelled: fn = l->onCancelled; break;
            case TouchPhase::Began: break;
            }
            if (fn) fn(&touch);
        }
    }
}

}  // namespace eng
