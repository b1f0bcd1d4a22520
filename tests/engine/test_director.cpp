// Director: the order of a frame, stepping, scenes, reset; the wall clock and the random source.
#include <limits>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "eng/eng.h"

using namespace eng;

namespace {

// Drives the Director frame by frame and checks what a frame, a scene change and a reset leave
// behind, then tests the clock and the random source it carries. Tests put nodes in a running
// scene, hang actions, schedules and deferred calls on them, and move time only by the amounts
// they pass to mainLoop and advance. They share one Director, so a reset before and after each
// test keeps state from leaking into the next. The reference d is bound before SetUp runs and is
// still used after resets, so reset has to restore the same object in place.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { Director::reset(); }
    void TearDown() override { Director::reset(); }
    Director& d = Director::instance();
};

TEST_F(DirectorTest, AFrameRunsClockSchedulerActionsThenDeferredWork) {
    auto scene = Scene::create();
    d.runWithScene(scene);
    auto n = Node::create();
    scene->addChild(n);
    std::vector<std::string> log;
    d.clock().set(1000);
    n->runAction(CallFunc::create([&] {
        log.push_back("action");
        d.deferCall([&] { log.push_back("call"); });
        d.deferRemove(n, true);
    }));
    // The action was added before this callback, so the logged order comes from the phases of the
    // frame and not from the order of registration. The callback already reads 1000.5, which shows
    // that the clock moves first.
    n->scheduleOnce([&](float) { log.push_back("sched@" + std::to_string(d.clock().now())); }, 0, "s");
    d.mainLoop(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"sched@" + std::to_string(1000.5), "action", "call"}));
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_DOUBLE_EQ(d.getTotalTime(), 0.5);
    EXPECT_EQ(d.getFrameCount(), 1u);
    EXPECT_EQ(d.getDeltaTime(), 0.5f);
}

TEST_F(DirectorTest, AdvanceStepsWholeFramesAndAShortLastOne) {
    std::vector<float> dts;
    auto scene = Scene::create();
    d.runWithScene(scene);
    scene->schedule([&](float dt) { dts.push_back(dt); }, "f");
    d.advance(0.625f, 0.25f);
    // 0.625 splits into 0.25 + 0.25 and a rest of 0.125. These are exact in binary, so the floats
    // can be compared for equality.
    EXPECT_EQ(dts, (std::vector<float>{0.25f, 0.25f, 0.125f}));
    dts.clear();
    d.advance(1.0f);  // sixty frames of a sixtieth, no sliver at the end
    EXPECT_EQ(dts.size(), 60u);
    // Reset put both at zero and nothing has set the clock since, so the two sums must agree.
    EXPECT_DOUBLE_EQ(d.clock().now(), d.getTotalTime());
}

TEST_F(DirectorTest, ReplacingTheSceneExitsTheOldOne) {
    auto first = Scene::create();
    d.runWithScene(first);
    auto child = Node::create();
    first->addChild(child);
    int fired = 0;
    child->schedule([&](float) { ++fired; }, "t");
    EXPECT_TRUE(child->isRunning());
    auto second = Scene::create();
    d.replaceScene(second);
    EXPECT_EQ(d.getRunningScene(), second.get());
    EXPECT_FALSE(child->isRunning());
    EXPECT_TRUE(second->isRunning());
    // The locals first and child still hold the old tree, so a count of zero can't come from the
    // nodes having been destroyed.
    d.mainLoop(0.125f);
    EXPECT_EQ(fired, 0);  // the old scene was cleaned up
}

TEST_F(DirectorTest, ResetStartsOver) {
    d.setWindowSize({800, 600});
    EXPECT_EQ(d.getVisibleSize(), Size(800, 600));
    d.setVisibleRect({10, 20}, {780, 560});
    EXPECT_EQ(d.getVisibleOrigin(), Vec2(10, 20));
    auto scene = Scene::create();
    // A scene takes its size from the whole window, 800 x 600, not from the visible rectangle of
    // 780 x 560.
    EXPECT_EQ(scene->getContentSize(), Size(800, 600));
    d.runWithScene(scene);
    scene->runAction(MoveBy::create(5, {1, 1}));
    scene->schedule([](float) {}, "t");
    d.clock().set(12345);
    d.random().seed(7);
    AudioEngine::instance().playEffect("x.mp3");
    d.mainLoop(0.25f);

    Director::reset();
    EXPECT_EQ(d.getRunningScene(), nullptr);
    EXPECT_EQ(d.getActionManager().totalActions(), 0u);
    EXPECT_EQ(d.getScheduler().count(), 0u);
    EXPECT_EQ(d.getWinSize(), Size(1334, 750));
    EXPECT_EQ(d.getFrameCount(), 0u);
    EXPECT_EQ(d.clock().now(), 0);
    EXPECT_TRUE(AudioEngine::instance().calls().empty());
    // A new generator starts from a fixed state, so an equal first draw shows that reset undid
    // seed(7).
    Random fresh;
    EXPECT_EQ(d.random().nextInt(0, 1000000), fresh.nextInt(0, 1000000));
}

TEST_F(DirectorTest, AThrowingCallbackLeavesTheEngineUsable) {
    auto scene = Scene::create();
    d.runWithScene(scene);
    auto n = Node::create();
    scene->addChild(n);
    int once = 0, ticks = 0, acts = 0, calls = 0;
    n->scheduleOnce([&](float) { ++once; throw std::runtime_error("once"); }, 0, "once");
    n->schedule([&](float) { ++ticks; }, "tick");
    EXPECT_THROW(d.mainLoop(0.125f), std::runtime_error);
    EXPECT_NO_THROW(d.mainLoop(0.125f));
    EXPECT_EQ(once, 1);   // counted before the call: not fired again
    EXPECT_EQ(ticks, 1);  // the throw cut the first frame short; the second ran

    n->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.125f), CallFunc::create([&] {
        ++acts;
        throw std::runtime_error("act");
    })})));
    auto other = Node::create();
    scene->addChild(other);
    EXPECT_THROW(d.mainLoop(0.125f), std::runtime_error);
    // The throwing action waits a single 0.125 s delay, so it would throw again during these four
    // frames if it had been kept. The move needs two of them to cover its 10 units.
    other->runAction(MoveBy::create(0.25f, {10, 0}));
    EXPECT_NO_THROW(d.advance(0.5f, 0.125f));
    EXPECT_EQ(acts, 1);  // an action that threw is dropped
    EXPECT_EQ(other->getPositionX(), 10);

    d.deferCall([&] { ++calls; throw std::runtime_error("call"); });
    d.deferCall([&] { ++calls; });
    // The first call throws and leaves the queue, while the second stays queued for the next
    // frame. That gives 1 now and 2 after it.
    EXPECT_THROW(d.mainLoop(0.125f), std::runtime_error);
    EXPECT_EQ(calls, 1);
    d.mainLoop(0.125f);
    EXPECT_EQ(calls, 2);
}

TEST_F(DirectorTest, CalendarInTheClocksTimeZone) {
    Clock& c = d.clock();
    c.setTimeZoneOffset(8 * 3600);
    // 2026-12-31T20:00:00+08:00
    const int64_t t = 1798718400;
    Calendar cal = c.local(t);
    EXPECT_EQ(cal.year, 2026);
    EXPECT_EQ(cal.month, 12);
    EXPECT_EQ(cal.day, 31);
    EXPECT_EQ(cal.hour, 20);
    EXPECT_EQ(cal.minute, 0);
    EXPECT_EQ(cal.wday, 4);  // a Thursday
    // Days of the year count from 0: 2026 has 365 days, so its last one is 364.
    EXPECT_EQ(cal.yday, 364);
    EXPECT_EQ(c.fromLocal(2026, 12, 31, 20), t);
    // Four hours later it is the next year there, still the old one in UTC.
    EXPECT_EQ(c.localDateKey(t + 4 * 3600), "20270101");
    c.setTimeZoneOffset(0);
    // t is 12:00 in UTC, so four hours later it is 16:00 on the 31st there and midnight at +08:00.
    EXPECT_EQ(c.localDateKey(t + 4 * 3600), "20261231");
    c.setTimeZoneOffset(8 * 3600);
    // Out-of-range fields roll over.
    EXPECT_EQ(c.fromLocal(2026, 13, 1), c.fromLocal(2027, 1, 1));
    // Month 0 is December of the year before, day 0 the last day of the month before, and hour 24
    // midnight of the next day.
    EXPECT_EQ(c.fromLocal(2027, 0, 1), c.fromLocal(2026, 12, 1));
    EXPECT_EQ(c.fromLocal(2027, 3, 0), c.fromLocal(2027, 2, 28));
    EXPECT_EQ(c.fromLocal(2028, 2, 29, 24), c.fromLocal(2028, 3, 1));
    // Before 1970 too.
    Calendar old = c.local(c.fromLocal(1969, 12, 31, 23, 59, 59));
    // At +08:00 this moment is -28801, and adding the offset of 28800 gives -1. Splitting that
    // into days has to round down, to day -1 and second 86399; rounding toward zero would land on
    // 1 January 1970.
    EXPECT_EQ(old.year, 1969);
    EXPECT_EQ(old.second, 59);
    EXPECT_EQ(old.wday, 3);

    c.set(t + 0.75);
    // The fraction is dropped, not rounded: 0.75 s past t still reads t.
    EXPECT_EQ(c.nowSeconds(), t);
    EXPECT_EQ(c.localNow().hour, 20);

    // A clock set or stepped past what seconds can count reads as its end, never as an undefined cast.
    for (double far : {9.3e18, 1e300, std::numeric_limits<double>::infinity()}) {
        c.set(far);
        // 9.3e18 is already above the largest int64_t, about 9.22e18, so the limit has to apply
        // before the cast. Up to 2^53 a double holds every whole number.
        EXPECT_EQ(c.nowSeconds(), int64_t{1} << 53);
        c.set(-far);
        EXPECT_EQ(c.nowSeconds(), -(int64_t{1} << 53));
    }
    c.set(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(c.nowSeconds(), 0);
}

// Frames of 1/60 s reach every whole second on the wall clock, however long the run.
TEST_F(DirectorTest, SteppedClockReadsEachWholeSecondOnTime) {
    const int64_t t = 1798718400;
    d.clock().set(t);
    for (int second = 1; second <= 3600; ++second) {
        for (int f = 0; f < 60; ++f) d.mainLoop(1.f / 60);
        // Near 1.8e9 neighbouring doubles lie 2^-22 s apart, and 1/60 s is about 69905.07 of those
        // steps. A plain running sum would lose the .07 in each frame, stand 4 steps short after
        // 60 frames and still read t when cut to whole seconds.
        ASSERT_EQ(d.clock().nowSeconds(), t + second) << "after " << second << " s";
    }
    d.clock().set(t + 5);
    EXPECT_EQ(d.clock().nowSeconds(), t + 5);
}

TEST_F(DirectorTest, RandomIsSeededAndInRange) {
    Random& r = d.random();
    r.seed(42);
    std::vector<int> a;
    for (int i = 0; i < 200; ++i) a.push_back(r.nextInt(-3, 3));
    r.seed(42);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(r.nextInt(-3, 3), a[i]);
    // Both ends of the range can be drawn.
    EXPECT_EQ(*std::min_element(a.begin(), a.end()), -3);
    EXPECT_EQ(*std::max_element(a.begin(), a.end()), 3);
    // A reversed range doesn't fail; it gives its first argument.
    EXPECT_EQ(r.nextInt(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        double x = r.nextDouble();
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
    // The full int range neither overflows nor sticks.
    int lo = r.nextInt(INT32_MIN, INT32_MAX);
    int hi = r.nextInt(INT32_MIN, INT32_MAX);
    EXPECT_NE(lo, hi);
    // Seeding with the time uses the injected clock.
    d.clock().set(777.9);
    r.seedWithTime(d.clock());
    int first = r.nextInt(0, 1 << 30);
    // Only whole seconds go into the seed, so 777.9 starts the same sequence as 777.
    r.seed(777);
    EXPECT_EQ(r.nextInt(0, 1 << 30), first);
}

}  // namespace
