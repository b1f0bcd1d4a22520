// Scheduler: priorities, intervals, repeats, delays, and changes made from inside callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eng/eng.h"
#include "engine/scene_fixture.h"

using namespace eng;

namespace {

// Adds nothing to the fixture, so the name only groups the tests, and gtest builds a new object
// for each one. Tests advance time with frames(count, dt). Apart from the 1e-9 interval, their
// steps and intervals are exact binary fractions, so a timer due at 0.5 fires on that very frame
// with no rounding drift.
class Sched : public SceneTest {};

// Logs its name on each update, which turns call order into a comparable list. The log is borrowed
// and must outlive the frames that are run.
struct Updater : Node {
    std::vector<std::string>* log;
    explicit Updater(std::vector<std::string>* l) : log(l) {}
    void update(float dt) override { log->push_back(getName()); }
};

TEST_F(Sched, UpdatesRunByPriorityThenArrivalBeforeIntervalCallbacks) {
    std::vector<std::string> log;
    // Scheduled before any updater exists, yet expected last: updates run ahead of interval
    // callbacks whatever the order of arrival.
    node->schedule([&](float) { log.push_back("interval"); }, "cb");
    auto add = [&](const char* name, int prio) {
        auto u = make<Updater>(&log);
        u->setName(name);
        scene->addChild(u);
        u->scheduleUpdateWithPriority(prio);
    };
    add("zero-a", 0);
    add("late", 5);
    add("early", -3);
    add("zero-b", 0);
    frames(1, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "zero-a", "zero-b", "late", "interval"}));
}

TEST_F(Sched, IntervalRepeatAndDelay) {
    struct Case {
        const char* name;
        float interval;
        int repeat;
        float delay;
        float dt;
        // In "delay and repeat" the first call comes at the delay, 0.25, not at delay plus
        // interval. The second follows 0.5 later, at 0.75, which is frame 3, and repeat 1 then
        // ends it at two calls.
        std::vector<int> callsAfterFrame;  // cumulative calls after frames 1, 2, ...
    };
    const std::vector<Case> cases = {
        {"every frame", 0, -1, 0, 0.125f, {1, 2, 3}},
        {"interval", 0.25f, -1, 0, 0.125f, {0, 1, 1, 2}},
        // A frame longer than several intervals fires several times.
        {"catch up", 0.25f, -1, 0, 0.75f, {3, 6}},
        {"repeat counts the calls after the first", 0.25f, 2, 0, 0.25f, {1, 2, 3, 3, 3}},
        {"delay first", 0.25f, -1, 0.5f, 0.25f, {0, 1, 2, 3}},
        {"delay and repeat", 0.5f, 1, 0.25f, 0.25f, {1, 1, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reuses the key "k", and scheduling a live key keeps its old callback. Without
        // a fresh set-up, the earlier lambda would stay, bound to a calls variable that no longer
        // exists.
        SetUp();
        int calls = 0;
        node->schedule([&](float) { ++calls; }, c.interval, c.repeat, c.delay, "k");
        for (size_t f = 0; f < c.callsAfterFrame.size(); ++f) {
            frames(1, c.dt);
            EXPECT_EQ(calls, c.callsAfterFrame[f]) << "after frame " << f + 1;
        }
    }
}

TEST_F(Sched, IntervalCallbackGetsItsIntervalAndOnceGetsItsDelay) {
    std::vector<float> got;
    node->schedule([&](float dt) { got.push_back(dt); }, 0.25f, "i");
    // The minus sign marks calls from the one-shot timer, so a single list shows both source and
    // order.
    node->scheduleOnce([&](float dt) { got.push_back(-dt); }, 0.375f, "o");
    frames(1, 0.5f);
    // A timer does all its catching up before the next one runs: the interval call due at 0.5
    // precedes the one-shot due at 0.375. Each interval call receives 0.25, not the frame's 0.5.
    EXPECT_EQ(got, (std::vector<float>{0.25f, 0.25f, -0.375f}));
    EXPECT_FALSE(node->isScheduled("o"));
    EXPECT_TRUE(node->isScheduled("i"));
}

TEST_F(Sched, OnceFiresExactlyOnceOnTheFrameItIsDue) {
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.5f, "once");
    // Three frames reach 0.375, short of 0.5; the fourth lands exactly on it.
    frames(3, 0.125f);
    EXPECT_EQ(calls, 0);
    frames(1, 0.125f);
    EXPECT_EQ(calls, 1);
    frames(8, 0.125f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Director::instance().getScheduler().count(), 0u);
}

TEST_F(Sched, UnscheduleFromInsideItsOwnCallback) {
    int calls = 0;
    node->schedule([&](float) {
        ++calls;
        node->unschedule("self");
    }, 0.125f, "self");
    frames(1, 1.0f);  // would fire 8 times in this frame otherwise
    EXPECT_EQ(calls, 1);
    frames(2, 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Sched, AOnceCallbackMayArmItselfAgain) {
    int calls = 0;
    // A named std::function lets the lambda refer to itself; it is captured by reference, so it
    // must outlive the frames below.
    std::function<void(float)> again = [&](float) {
        ++calls;
        EXPECT_FALSE(node->isScheduled("again"));  // its last call is already counted
        node->scheduleOnce(again, 0.25f, "again");
    };
    node->scheduleOnce(again, 0.25f, "again");
    frames(8, 0.125f);
    // Each new timer starts from zero, so calls fall on frames 2, 4, 6 and 8.
    EXPECT_EQ(calls, 4);
}

TEST_F(Sched, TimersAddedOrRemovedDuringUpdate) {
    std::vector<std::string> log;
    auto other = Node::create();
    scene->addChild(other);
    node->schedule([&](float) {
        log.push_back("first");
        // On the second frame the key is already gone, and unscheduling it again must do no harm.
        other->unschedule("victim");  // later in this very frame: must not run
        if (!node->isScheduled("added"))
            node->schedule([&](float) { log.push_back("added"); }, "added");  // starts next frame
    }, "first");
    other->schedule([&](float) { log.push_back("victim"); }, "victim");
    frames(1, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    frames(1, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST_F(Sched, SchedulingAKeyAgainKeepsTheCallbackAndTakesTheInterval) {
    std::vector<int> got;
    node->schedule([&](float) { got.push_back(1); }, 1.0f, "k");
    node->schedule([&](float) { got.push_back(2); }, 0.25f, "k");
    frames(2, 0.25f);
    // The 0.5 that passes would give no call at the old interval of 1.0, so two calls prove the
    // new interval, and the 1s prove the old callback.
    EXPECT_EQ(got, (std::vector<int>{1, 1}));
}

TEST_F(Sched, PausedTargetsWaitAndTimeScaleStretches) {
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.25f, "k");
    node->pauseActionsAndSchedules();
    frames(4, 0.25f);
    EXPECT_EQ(calls, 0);
    node->resumeActionsAndSchedules();
    Director::instance().getScheduler().setTimeScale(2);
    node->runAction(MoveBy::create(1, {100, 0}));
    frames(1, 0.25f);
    // Time spent paused is not made up later: one frame of 0.25 at scale 2 counts as 0.5, hence
    // two calls. The move is likewise halfway, at 50 of 100.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getPositionX(), 50);  // actions follow the time scale too
}

TEST_F(Sched, CallbacksWithoutATargetAreKeyedByKey) {
    auto& s = Director::instance().getScheduler();
    int calls = 0;
    s.schedule([&](float) { ++calls; }, nullptr, 0.25f, Scheduler::REPEAT_FOREVER, 0, false, "global");
    EXPECT_TRUE(s.isScheduled("global", nullptr));
    frames(2, 0.25f);
    // With a null target the key alone identifies the timer, so lookup and removal pass the same
    // pair.
    s.unschedule("global", nullptr);
    frames(2, 0.25f);
    EXPECT_EQ(calls, 2);
}

TEST_F(Sched, ATinyIntervalCannotHangTheFrame) {
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 1e-9f, "tiny");
    // This frame spans about 1e12 intervals, and subtracting 1e-9 from a float near 1000 leaves it
    // unchanged. The exact number of calls is left open; the frame just has to end.
    frames(1, 1000.f);
    EXPECT_GT(calls, 0);
}

}  // namespace

namespace {

// Most of many timers and actions taken away between frames: the rest keep their order and their count, and
// a taken key can be scheduled anew.
TEST_F(Sched, ManyRemovedBetweenFramesLeaveTheRestInOrder) {
    std::vector<int> fired, stepped;
    std::vector<Ref<Node>> nodes;
    for (int i = 0; i < 100; ++i) {
        auto n = Node::create();
        scene->addChild(n);
        n->schedule([&fired, i](float) { fired.push_back(i); }, "t");
        // Outlasts the test, giving each node a second running action for the totals below.
        n->runAction(Sequence::create({DelayTime::create(10), CallFunc::create([] {})}).get());
        n->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&stepped, i] { stepped.push_back(i); }),
                                                           DelayTime::create(1)}))
                         .get());
        nodes.push_back(n);
    }
    for (int i = 0; i < 100; ++i) {
        if (i % 10 == 3) continue;
        nodes[size_t(i)]->unschedule("t");
        nodes[size_t(i)]->stopAllActions();
    }
    // Leaving the scene must drop the node's timer and actions too, although the vector still
    // holds a reference to it.
    nodes[13]->removeFromParent();
    nodes[50]->schedule([&fired](float) { fired.push_back(50); }, "t");
    auto& d = Director::instance();
    // Ten nodes have an index ending in 3; without 13, nine remain. Node 50's new timer makes ten,
    // while the actions are nine times two.
    EXPECT_EQ(d.getScheduler().count(), 10u);
    EXPECT_EQ(d.getActionManager().totalActions(), 18u);
    EXPECT_EQ(nodes[23]->getNumberOfRunningActions(), 2u);
    frames(1, 0.25f);
    // Node 50 comes last because its new timer joins the end instead of taking back its old place.
    // Its actions stay stopped, so it is absent from stepped.
    EXPECT_EQ(fired, (std::vector<int>{3, 23, 33, 43, 53, 63, 73, 83, 93, 50}));
    EXPECT_EQ(stepped, (std::vector<int>{3, 23, 33, 43, 53, 63, 73, 83, 93}));
}

}  // namespace
