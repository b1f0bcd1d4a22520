// Action timing and values: what a node looks like frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "eng/eng.h"
#include "engine/scene_fixture.h"

using namespace eng;

namespace {

class Actions : public SceneTest {};

// One row of the table below. make is a factory rather than a finished action, so each row's
// action is built after the scene has been set up afresh.
struct ValueCase {
    const char* name;
    std::function<Ref<Action>()> make;
    std::function<float(Node*)> probe;
    float dt;
    std::vector<std::pair<int, float>> expect;  // (frames stepped so far, value)
    int doneAt;                                 // first frame count at which the action is gone
};

// The steps are binary fractions, so the frame times add up without rounding. JumpBy has two hops
// of height 10 in 8 frames: frame 1 is a quarter into the first hop, 4 * 10 * 0.25 * 0.75 = 7.5.
// FadeOut is at 127.5 after half its time and the opacity holds 127. RotateTo 270 from 0 turns to
// -90, so halfway it reads -45.
TEST_F(Actions, IntervalValuesFrameByFrame) {
    auto x = [](Node* n) { return n->getPositionX(); };
    auto y = [](Node* n) { return n->getPositionY(); };
    const std::vector<ValueCase> cases = {
        {"MoveTo", [] { return MoveTo::create(1, {100, 40}); }, x, 0.25f, {{0, 0}, {1, 25}, {2, 50}, {4, 100}}, 4},
        {"MoveTo y", [] { return MoveTo::create(1, {100, 40}); }, y, 0.25f, {{1, 10}, {3, 30}, {4, 40}}, 4},
        {"MoveBy", [] { return MoveBy::create(0.5f, {-20, 0}); }, x, 0.125f, {{1, -5}, {2, -10}, {4, -20}}, 4},
        {"ScaleTo", [] { return ScaleTo::create(1, 3); }, [](Node* n) { return n->getScaleX(); }, 0.25f,
         {{0, 1}, {2, 2}, {4, 3}}, 4},
        {"ScaleBy", [] { return ScaleBy::create(1, 0.5f, 4); }, [](Node* n) { return n->getScaleY(); }, 0.5f,
         {{1, 2.5f}, {2, 4}}, 2},
        {"FadeTo", [] { return FadeTo::create(1, 55); }, [](Node* n) { return float(n->getOpacity()); }, 0.25f,
         {{0, 255}, {2, 155}, {4, 55}}, 4},
        {"FadeOut truncates", [] { return FadeOut::create(1); }, [](Node* n) { return float(n->getOpacity()); },
         0.5f, {{1, 127}, {2, 0}}, 2},
        {"RotateBy", [] { return RotateBy::create(2, 90); }, [](Node* n) { return n->getRotation(); }, 0.5f,
         {{1, 22.5f}, {4, 90}}, 4},
        {"RotateTo takes the short way", [] { return RotateTo::create(1, 270); },
         [](Node* n) { return n->getRotation(); }, 0.5f, {{1, -45}, {2, -90}}, 2},
        // A step that overshoots the end clamps to it and finishes on that frame.
        {"overshoot", [] { return MoveTo::create(1, {100, 0}); }, x, 0.375f, {{2, 75}, {3, 100}}, 3},
        {"DelayTime runs its time", [] { return DelayTime::create(0.5f); }, x, 0.125f, {{3, 0}}, 4},
        {"JumpBy lands", [] { return JumpBy::create(1, {40, 0}, 10, 2); }, y, 0.125f, {{1, 7.5f}, {2, 10}, {4, 0}, {8, 0}}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once for the whole test. Running it again per row replaces
        // scene and node, so no row starts from the values the row before it left behind.
        SetUp();
        node->runAction(c.make());
        // The loop must reach doneAt even when the expected values stop earlier: the DelayTime row
        // has its last value at frame 3 but finishes at 4.
        int last = c.doneAt;
        for (auto& e : c.expect) last = std::max(last, e.first);
        for (int frame = 0; frame <= last; ++frame) {
            // Frame 0 steps nothing, so a pair with 0 checks that runAction alone leaves the value
            // as it was.
            if (frame > 0) frames(1, c.dt);
            for (auto [at, want] : c.expect)
                if (at == frame) { EXPECT_NEAR(c.probe(node), want, 1e-4) << "after " << frame << " frames"; }
            // Checked after every frame, so an action that ends too early fails here just as one
            // that lingers does.
            EXPECT_EQ(node->getNumberOfRunningActions(), frame < c.doneAt ? 1u : 0u) << "after " << frame << " frames";
        }
    }
}

TEST_F(Actions, StartedDuringAFrameStepsFromTheNextFrame) {
    // A callback running in the action phase starts a move: it must not move in the same frame.
    Ref<Node> other = Node::create();
    scene->addChild(other);
    node->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(1, {100, 0})); }));
    // A scheduled callback does the same in the scheduler phase.
    Ref<Node> third = Node::create();
    scene->addChild(third);
    // A delay of 0 makes the callback due in the first frame. It captures third by reference,
    // which holds because the frames run inside this test body.
    third->scheduleOnce([&](float) { third->runAction(MoveBy::create(1, {100, 0})); }, 0, "start");
    // Both callbacks fire in this frame, yet neither new move may use its 0.25 s. Only the second
    // frame counts, giving 100 * 0.25 = 25 rather than 50.
    frames(1, 0.25f);
    EXPECT_EQ(other->getPositionX(), 0);
    EXPECT_EQ(third->getPositionX(), 0);
    frames(1, 0.25f);
    EXPECT_EQ(other->getPositionX(), 25);
    EXPECT_EQ(third->getPositionX(), 25);
}

TEST_F(Actions, SequenceFinishesEachActionBeforeTheNext) {
    node->runAction(Sequence::create({MoveTo::create(0.5f, {100, 0}), MoveTo::create(0.5f, {100, 100})}));
    // 0.375 s is three quarters of the first 0.5 s move, hence 75. After the second step 0.75 s
    // have passed: 0.5 s for the first move and 0.25 s, half of the second, so y is 50.
    frames(1, 0.375f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 75);
    frames(1, 0.375f);
    // The first move lands exactly, then the second starts from there with the rest of the time.
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50);
    // The total is now 1.125 s against a length of 1 s; the surplus must not carry y past 100.
    frames(1, 0.375f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, SequenceSkippedOverInOneTickRunsEveryPart) {
    std::vector<std::string> log;
    // log is shared by reference, while s is copied because the parameter is gone by the time the
    // action runs.
    auto mark = [&](const char* s) { return CallFunc::create([&log, s] { log.push_back(s); }); };
    node->runAction(Sequence::create({mark("a"), MoveTo::create(0.25f, {10, 0}), mark("b"),
                                      MoveTo::create(0.25f, {10, 10}), mark("c")}));
    // A 2 s step covers the whole 0.5 s sequence, so the callbacks and both moves have to be
    // worked through in order within one frame instead of jumping to the last part.
    frames(1, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    // More frames show that a finished sequence does not fire its callbacks again.
    frames(3, 0.25f);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Actions, SequenceLeavesOutNullParts) {
    std::vector<std::string> log;
    auto mark = [&](const char* s) -> ActionRef { return CallFunc::create([&log, s] { log.push_back(s); }); };
    auto wait = [](float d) -> ActionRef { return DelayTime::create(d); };
    struct Case { const char* what; Ref<Sequence> seq; float duration; std::vector<std::string> runs; };
    // The sequences are built once, before the loop, and their callbacks all write to the same
    // log. That is why the log is cleared for each case.
    const Case cases[] = {
        {"all null", Sequence::create({nullptr, nullptr}), 0, {}},
        {"pair, both null", Sequence::create(nullptr, nullptr), 0, {}},
        {"pair, first null", Sequence::create(nullptr, mark("b")), 0, {"b"}},
        {"pair, second null", Sequence::create(mark("a"), nullptr), 0, {"a"}},
        {"pair", Sequence::create(wait(0.5f), mark("b")), 0.5f, {"b"}},
        {"list with gaps", Sequence::create({nullptr, mark("a"), nullptr, wait(0.25f), mark("c"), nullptr}), 0.25f,
         {"a", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        log.clear();
        // A sequence with nothing but nulls is still an object that can be run: it lasts 0 s, logs
        // nothing and is gone after the frames below.
        ASSERT_TRUE(c.seq);
        EXPECT_FLOAT_EQ(c.seq->getDuration(), c.duration);
        node->runAction(c.seq);
        // Two steps of 0.5 s outlast the longest case, which takes 0.5 s.
        frames(2, 0.5f);
        EXPECT_EQ(log, c.runs);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(Actions, DelayThenCallFuncFiresOnceOnTheRightFrame) {
    struct Case { float delay, dt; int frame; };
    // The callback fires on the first frame whose total time reaches the delay. With 0.5 s and
    // steps of 0.2 s the totals are 0.2, 0.4 and 0.6, so it is frame 3. A zero delay still waits
    // for frame 1.
    for (Case c : {Case{0.5f, 0.125f, 4}, Case{0.5f, 0.2f, 3}, Case{0.5f, 1.0f, 1}, Case{0, 0.25f, 1}}) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " dt " << c.dt);
        SetUp();
        int calls = 0;
        node->runAction(Sequence::create({DelayTime::create(c.delay), CallFunc::create([&] { ++calls; })}));
        // When the expected frame is 1 this steps nothing, and the check shows that runAction does
        // not fire the callback by itself.
        frames(c.frame - 1, c.dt);
        EXPECT_EQ(calls, 0);
        frames(1, c.dt);
        EXPECT_EQ(calls, 1);
        frames(5, c.dt);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(Actions, CallFuncNGetsItsTargetAndInstantsApply) {
    Node* seen = nullptr;
    // Hidden first, so that Show has something to change. The three parts take no time, so one
    // short frame applies them all.
    node->setVisible(false);
    node->runAction(Sequence::create({Show::create(), Place::create({7, 8}),
                                      CallFuncN::create([&](Node* n) { seen = n; })}));
    frames(1, 0.125f);
    EXPECT_EQ(seen, node.get());
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
}

TEST_F(Actions, SpawnRunsTogetherAndEndsWithTheLongest) {
    int calls = 0;
    node->runAction(Spawn::create({MoveTo::create(1, {100, 0}), FadeTo::create(0.5f, 0),
                                   CallFunc::create([&] { ++calls; })}));
    // A quarter of the move gives 25. The fade is half done at 127.5, which is stored as 127.
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    EXPECT_EQ(node->getOpacity(), 127);
    EXPECT_EQ(calls, 1);
    frames(1, 0.25f);
    EXPECT_EQ(node->getOpacity(), 0);
    // The fade ended at 0.5 s but the move runs on to 1 s. The opacity has to hold at 0, and the
    // spawn counts as one running action until its longest part ends.
    frames(1, 0.25f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, RepeatCarriesSurplusIntoTheNextRun) {
    int runs = 0;
    node->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++runs; })}), 3));
    // Each run lasts 0.5 s and the steps are 0.375 s. At 0.75 s one run is done and the second is
    // half way, 10 + 5 = 15. At 1.5 s the third run ends exactly, giving 30 and 3 runs.
    const std::vector<std::pair<float, int>> want = {{7.5f, 0}, {15, 1}, {22.5f, 2}, {30, 3}};
    for (auto [x, r] : want) {
        frames(1, 0.375f);
        EXPECT_FLOAT_EQ(node->getPositionX(), x);
        EXPECT_EQ(runs, r);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatOfAnInstantRunsItEveryTime) {
    int calls = 0;
    // A body without duration uses up no time, so elapsed time cannot tell when the repeat is
    // done; the count has to. The check is on the total after three frames and does not fix the
    // frame of each call.
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    frames(3, 0.125f);
    EXPECT_EQ(calls, 4);
}

TEST_F(Actions, RepeatForeverKeepsItsPace) {
    int loops = 0;
    auto body = Sequence::create({MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++loops; })});
    node->runAction(RepeatForever::create(body));
    frames(1, 0.375f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 7.5f);
    frames(1, 0.375f);
    EXPECT_EQ(loops, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15);  // the loop went on with the 0.25 s left over
    frames(1, 0.375f);
    EXPECT_EQ(loops, 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 22.5f);
    // 3 * 0.375 + 40 * 0.25 = 11.125 s in all, which is 22 full loops of 0.5 s and a quarter of
    // the next. Dropping the surplus at each loop end would give fewer.
    frames(40, 0.25f);
    EXPECT_EQ(loops, 22);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, SpeedScalesTime) {
    // At speed 2 a 0.25 s frame counts as 0.5 s, so the 1 s move is half done after one frame and
    // finished after two.
    node->runAction(Speed::create(MoveTo::create(1, {100, 0}), 2));
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    frames(1, 0.25f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, BezierAndSplineMidpoints) {
    // Halfway along a cubic curve the four points weigh 1/8, 3/8, 3/8 and 1/8. From (0, 0) this
    // gives x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75.
    node->runAction(BezierTo::create(1, {{0, 100}, {100, 100}, {100, 0}}));
    frames(2, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 75, 1e-4);
    frames(2, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));

    // BezierBy is relative to where the node starts.
    node->setPosition(10, 10);
    node->runAction(BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}}));
    frames(2, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 85, 1e-4);

    // Through (0,0) (100,0) (100,100): a quarter of the way is the middle of the first segment, where the
    // tension decides how far the curve bows out.
    const std::vector<Vec2> pts = {{0, 0}, {100, 0}, {100, 100}};
    struct Case { float tension; float y; };
    // The expected y is -6.25 * (1 - tension): the full bow at 0, half of it at 0.5, and a
    // straight segment at 1. The given points themselves, at 0.5 and 1, are met whatever the
    // tension.
    for (Case c : {Case{0.5f, -3.125f}, Case{0.0f, -6.25f}, Case{1.0f, 0.0f}}) {
        SCOPED_TRACE(c.tension);
        Vec2 p = CardinalSplineTo::pointAt(pts, c.tension, 0.25f);
        EXPECT_NEAR(p.x, 50, 1e-4);
        EXPECT_NEAR(p.y, c.y, 1e-4);
        EXPECT_EQ(CardinalSplineTo::pointAt(pts, c.tension, 0.5f), Vec2(100, 0));
        EXPECT_EQ(CardinalSplineTo::pointAt(pts, c.tension, 1.0f), Vec2(100, 100));
    }
    Ref<Node> n = Node::create();
    scene->addChild(n);
    n->setPosition(5, 5);
    // The node starts at (5, 5), so the same curve is shifted by that much: x is 5 + 50 and the
    // end point is (105, 105).
    n->runAction(CardinalSplineBy::create(1, pts, 0.5f));
    frames(1, 0.25f);
    EXPECT_NEAR(n->getPositionX(), 55, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 5 - 3.125f, 1e-4);
    frames(3, 0.25f);
    EXPECT_EQ(n->getPosition(), Vec2(105, 105));
}

TEST_F(Actions, EasingEndpointsAreExact) {
    // The loop walks the kinds by number from 0 to ElasticInOut, so a kind numbered after that one
    // would not be tested here.
    for (int k = 0; k <= static_cast<int>(EaseKind::ElasticInOut); ++k) {
        auto kind = static_cast<EaseKind>(k);
        // In, Out and InOut use the parameter as an exponent, as with 0.5 cubed = 0.125 below, so
        // they get a real power; the other kinds are passed 0.
        float param = (kind == EaseKind::In || kind == EaseKind::Out || kind == EaseKind::InOut) ? 2.f : 0.f;
        EXPECT_EQ(easeValue(kind, 0, param), 0.f) << "kind " << k;
        EXPECT_EQ(easeValue(kind, 1, param), 1.f) << "kind " << k;
    }
    EXPECT_FLOAT_EQ(easeValue(EaseKind::QuadIn, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(easeValue(EaseKind::In, 0.5f, 3), 0.125f);
    EXPECT_FLOAT_EQ(easeValue(EaseKind::SineOut, 0.5f), std::sin(3.14159265f / 4));
    EXPECT_FLOAT_EQ(easeValue(EaseKind::CubicInOut, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(easeValue(EaseKind::BounceOut, 0.5f), 0.765625f);
    EXPECT_GT(easeValue(EaseKind::BackOut, 0.75f), 1.0f);  // overshoots before it settles
    EXPECT_LT(easeValue(EaseKind::ExponentialIn, 0.5f), 0.05f);

    // An eased move lands on its end value and is shaped in between.
    node->runAction(EaseExponentialIn(MoveTo::create(1, {100, 0})));
    frames(2, 0.25f);
    EXPECT_LT(node->getPositionX(), 5);
    frames(2, 0.25f);
    EXPECT_EQ(node->getPositionX(), 100);

    // An overshooting curve carries the value past the end before it settles there.
    node->runAction(EaseBackOut(MoveTo::create(1, {200, 0})));
    frames(3, 0.25f);
    EXPECT_GT(node->getPositionX(), 200);
    frames(1, 0.25f);
    EXPECT_EQ(node->getPositionX(), 200);
}

TEST_F(Actions, BlinkRestoresVisibility) {
    node->runAction(Blink::create(1, 2));
    std::vector<bool> seen;
    // Two blinks in 1 s make slices of 0.5 s. Seven frames stop at 0.875 s, one short of the end.
    // A time exactly at mid-slice, 0.25 or 0.75 s, still counts as hidden.
    for (int i = 0; i < 7; ++i) {
        frames(1, 0.125f);
        seen.push_back(node->isVisible());
    }
    // Visible in the second half of each of the two slices.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, false, false, false, true}));
    // Hiding the node by hand before the last frame makes the check meaningful: the blink itself
    // has to bring back the visibility the node had when it started.
    node->setVisible(false);
    frames(1, 0.125f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, TintAndProgress) {
    node->setColor({0, 100, 200});
    node->runAction(TintTo::create(1, 200, 100, 0));
    frames(2, 0.25f);
    EXPECT_EQ(node->getColor(), Color3B(100, 100, 100));
    frames(2, 0.25f);
    EXPECT_EQ(node->getColor(), Color3B(200, 100, 0));
    // From (200, 100, 0) the sums are 300, -100 and 10.
    node->runAction(TintBy::create(1, 100, -200, 10));
    frames(4, 0.25f);
    EXPECT_EQ(node->getColor(), Color3B(255, 0, 10));  // clamped, not wrapped

    auto bar = ProgressTimer::create(Sprite::create());
    scene->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(ProgressTo::create(1, 60));
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 60);
    // The bar stands at 60, but this action brings its own start value: halfway from 100 to 0 is
    // 50.
    bar->runAction(ProgressFromTo::create(0.5f, 100, 0));
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
}

TEST_F(Actions, AnimateShowsFramesByTheirUnitsAndRestores) {
    auto sprite = Sprite::createWithSpriteFrameName("orig.png");
    scene->addChild(sprite);
    auto anim = Animation::create();
    anim->addSpriteFrameWithName("a.png");
    anim->addSpriteFrameWithName("b.png");
    anim->addSpriteFrameWithName("c.png");
    // getFrames gives read-only access, so the cast is what lets the test stretch b.png to two
    // units. The units are then 1 + 2 + 1, and at 0.125 s each the animation lasts 0.5 s.
    const_cast<Animation::Frame&>(anim->getFrames()[1]).delayUnits = 2;
    anim->setDelayPerUnit(0.125f);
    anim->setRestoreOriginalFrame(true);
    auto animate = Animate::create(anim);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.5f);
    sprite->runAction(animate);
    // Frames start at 0, 0.125 and 0.375 s.
    const std::vector<std::pair<int, std::string>> want = {
        {0, "a.png"}, {1, "b.png"}, {1, "b.png"}, {1, "b.png"}, {1, "b.png"}, {2, "c.png"}, {2, "c.png"}};
    // The steps are half a unit. The second one lands exactly on 0.125 s and already shows b.png,
    // so a boundary belongs to the frame that starts there.
    for (size_t i = 0; i < want.size(); ++i) {
        frames(1, 0.0625f);
        EXPECT_EQ(animate->currentFrameIndex(), want[i].first) << "frame " << i;
        EXPECT_EQ(sprite->texture().name, want[i].second) << "frame " << i;
    }
    // The eighth step reaches 0.5 s, which ends the action and puts back the picture the sprite
    // had before it.
    frames(1, 0.0625f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->texture().name, "orig.png");
}

TEST_F(Actions, AnimateLoopsAndKeepsTheLastFrameWithoutRestore) {
    auto sprite = Sprite::create("start.png");
    scene->addChild(sprite);
    auto anim = Animation::create();
    anim->addSpriteFrameWithFile("f0.png");
    anim->addSpriteFrameWithFile("f1.png");
    anim->setDelayPerUnit(0.25f);
    anim->setLoops(2);
    auto animate = Animate::create(anim);
    sprite->runAction(animate);
    std::vector<std::string> seen;
    // One loop is 0.5 s. The step to 0.5 s lands on the start of the second loop and shows f0.png
    // again, while the step to 1 s is the end, where f1.png stays.
    for (int i = 0; i < 4; ++i) {
        frames(1, 0.25f);
        seen.push_back(sprite->texture().name);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"f1.png", "f0.png", "f1.png", "f1.png"}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, CloneRunsIndependently) {
    auto seq = Sequence::create({MoveBy::create(0.5f, {10, 0}), ScaleTo::create(0.5f, 2)});
    Ref<Node> other = Node::create();
    scene->addChild(other);
    node->runAction(seq);
    // Both nodes run at once, so the clone needs its own target and progress; neither run may
    // disturb the other.
    other->runAction(seq->clone());
    frames(4, 0.25f);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(other->getPositionX(), 10);
    EXPECT_EQ(other->getScale(), 2);
}

TEST_F(Actions, TagsFindAndStop) {
    auto a = MoveBy::create(1, {100, 0});
    a->setTag(7);
    node->runAction(a);
    node->runAction(ScaleTo::create(1, 2));
    EXPECT_EQ(node->getActionByTag(7), a.get());
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // A full second passes: the stopped move must leave x at 0, while the untagged scale finishes
    // untouched by the stop.
    frames(4, 0.25f);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getScale(), 2);
}

TEST_F(Actions, PausedNodeHoldsItsActions) {
    node->runAction(MoveBy::create(1, {100, 0}));
    node->pauseActionsAndSchedules();
    frames(2, 0.25f);
    EXPECT_EQ(node->getPositionX(), 0);
    node->resumeActionsAndSchedules();
    // The 0.5 s spent paused is not made up: one frame after resuming gives 25, not 75.
    frames(1, 0.25f);
    EXPECT_EQ(node->getPositionX(), 25);
}

}  // namespace
