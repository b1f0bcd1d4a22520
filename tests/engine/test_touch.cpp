// Touch dispatch: who takes a touch, who follows it, and who gets nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eng/eng.h"

using namespace eng;

namespace {

// Drives touches through the Director into a scene built for the test and compares a running log
// of "name:PHASE" strings with the expected one, so both who hears a touch and in which order are
// checked. The helpers widget() and listener() add nodes to the scene whose callbacks append to
// that log, and touch() injects a single phase. Director's tap() shows up in the log as a begin
// and an end without a move. Tests with several rounds either clear the log in between or expect
// the rounds joined together.
class Touches : public ::testing::Test {
protected:
    // Also called by hand from a test that needs a new scene for its next case. It leaves the log
    // alone, so such a caller clears that itself.
    void SetUp() override {
        Director::reset();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    void TearDown() override { Director::reset(); }

    // A 100x100 touchable widget centred at (x, y) that logs "name:PHASE".
    Ref<Widget> widget(const std::string& name, float x, float y, Node* parent = nullptr, int z = 0) {
        // The parent holds the widget once it is added, so a caller may drop the returned Ref;
        // keep it to change the widget later or to keep it alive after removal.
        auto w = make<Widget>();
        w->setName(name);
        w->setContentSize({100, 100});
        w->setPosition(x, y);
        w->setTouchEnabled(true);
        w->addTouchEventListener([this, name](Widget*, Widget::TouchEventType t) {
            // Indexed by the event's numeric value, so the order here must match TouchEventType.
            static const char* kinds[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
            log.push_back(name + ":" + kinds[static_cast<int>(t)]);
        });
        (parent ? parent : scene.get())->addChild(w, z);
        return w;
    }
    // A plain node with a listener that logs and claims when `claim` says so.
    Ref<Node> listener(const std::string& name, bool claim, bool swallow) {
        auto n = Node::create();
        Node::TouchListener l;
        // The return value decides the claim: with false the listener logs its BEGAN and then
        // hears nothing more of that touch.
        l.onBegan = [this, name, claim](Touch*) { log.push_back(name + ":BEGAN"); return claim; };
        l.onMoved = [this, name](Touch*) { log.push_back(name + ":MOVED"); };
        l.onEnded = [this, name](Touch*) { log.push_back(name + ":ENDED"); };
        l.onCancelled = [this, name](Touch*) { log.push_back(name + ":CANCELED"); };
        l.swallow = swallow;
        n->setTouchListener(l);
        scene->addChild(n);
        return n;
    }
    void touch(TouchPhase p, Vec2 at, int id = 0) { Director::instance().injectTouch(p, at, id); }
    using Log = std::vector<std::string>;
    Ref<Scene> scene;
    Log log;
};

TEST_F(Touches, TopmostSwallowingWidgetTakesTheTouch) {
    // At 100 wide, "low" covers x 50 to 150 and the other two cover 70 to 170, so x = 110 lies in
    // all three, while x = 60 lies in "low" alone.
    widget("low", 100, 100);
    widget("high", 120, 100);        // arrived later: on top
    widget("under", 120, 100, nullptr, -1);  // lower z, later arrival: still below
    Director::instance().tap({110, 100});
    EXPECT_EQ(log, (Log{"high:BEGAN", "high:ENDED"}));
    log.clear();
    Director::instance().tap({60, 100});  // only the low one is under this point
    EXPECT_EQ(log, (Log{"low:BEGAN", "low:ENDED"}));
}

TEST_F(Touches, NonSwallowingClaimerLetsTheTouchThrough) {
    widget("low", 100, 100);
    auto high = widget("high", 100, 100);
    high->setSwallowTouches(false);
    touch(TouchPhase::Began, {100, 100});
    // x = 105 is still inside both boxes (50 to 150), which is why the release logs ENDED and not
    // CANCELED.
    touch(TouchPhase::Moved, {105, 100});
    touch(TouchPhase::Ended, {105, 100});
    // Both widgets claimed the touch, and a phase reaches them from the top down before the next
    // phase starts.
    EXPECT_EQ(log, (Log{"high:BEGAN", "low:BEGAN", "high:MOVED", "low:MOVED", "high:ENDED", "low:ENDED"}));
}

TEST_F(Touches, MovesAndTheEndFollowTheClaimer) {
    widget("a", 100, 100);
    widget("b", 300, 100);
    touch(TouchPhase::Began, {100, 100});
    // "a" spans x 50 to 150 and "b" 250 to 350, so the finger is now over "b", yet the touch stays
    // with "a".
    touch(TouchPhase::Moved, {300, 100});
    touch(TouchPhase::Ended, {300, 100});
    // b never hears of it; released outside a, the touch is cancelled for a.
    EXPECT_EQ(log, (Log{"a:BEGAN", "a:MOVED", "a:CANCELED"}));
    log.clear();
    // A move or end with no begin goes nowhere.
    touch(TouchPhase::Moved, {300, 100});
    touch(TouchPhase::Ended, {300, 100});
    EXPECT_TRUE(log.empty());
}

TEST_F(Touches, HiddenDisabledAndUntouchableWidgetsTakeNothing) {
    struct Case { const char* name; std::function<void(Widget*, Node*)> spoil; };
    const std::vector<Case> cases = {
        {"hidden", [](Widget* w, Node*) { w->setVisible(false); }},
        {"hidden parent", [](Widget*, Node* p) { p->setVisible(false); }},
        {"disabled", [](Widget* w, Node*) { w->setEnabled(false); }},
        {"touch off", [](Widget* w, Node*) { w->setTouchEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per case, so that nodes spoiled by the previous case cannot affect this
        // one.
        SetUp();
        log.clear();
        widget("below", 100, 100);
        auto holder = Node::create();
        // Added after "below" at the same z, so "top" would win the tap if the spoiling had no
        // effect.
        scene->addChild(holder);
        auto top = widget("top", 100, 100, holder);
        c.spoil(top.get(), holder.get());
        Director::instance().tap({100, 100});
        EXPECT_EQ(log, (Log{"below:BEGAN", "below:ENDED"}));
    }
}

TEST_F(Touches, ChildrenBelowZeroAreUnderTheirParent) {
    auto parent = widget("parent", 100, 100);
    // Child positions count from the parent's lower left corner, here (50, 50) in the scene, so
    // both children are centred on (100, 100) like the parent itself.
    widget("under", 50, 50, parent.get(), -1);
    widget("over", 50, 50, parent.get(), 1);
    Director::instance().tap({100, 100});
    // With "over" hidden, the second tap must stop at the parent and never reach "under", whose z
    // is negative. The log is not cleared, so it holds both taps.
    parent->getChildByName("over")->setVisible(false);
    Director::instance().tap({100, 100});
    EXPECT_EQ(log, (Log{"over:BEGAN", "over:ENDED", "parent:BEGAN", "parent:ENDED"}));
}

TEST_F(Touches, ListenersClaimBySayingYes) {
    auto declines = listener("declines", false, false);
    auto takes = listener("takes", true, false);
    // Added last and therefore asked first; if it swallowed the touch, the listeners behind it
    // would not be asked.
    widget("w", 100, 100)->setSwallowTouches(false);
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Ended, {100, 100});
    // Listeners have no box of their own; the later-added one is asked first.
    EXPECT_EQ(log, (Log{"w:BEGAN", "takes:BEGAN", "declines:BEGAN", "w:ENDED", "takes:ENDED"}));

    log.clear();
    auto wall = listener("wall", true, true);  // on top of all and swallowing
    Director::instance().tap({100, 100});
    EXPECT_EQ(log, (Log{"wall:BEGAN", "wall:ENDED"}));
}

TEST_F(Touches, AClaimerRemovedOrDestroyedMeanwhileGetsNothing) {
    auto kept = widget("kept", 100, 100);
    // Lets the begin go on to "gone", which claims and swallows it, so "removed" is not asked in
    // the first round.
    kept->setSwallowTouches(false);
    {
        // The Ref dies with this block, which leaves the scene as the sole owner.
        auto gone = widget("gone", 100, 100, nullptr, -1);
    }
    auto removed = widget("removed", 100, 100, nullptr, -2);
    touch(TouchPhase::Began, {100, 100});
    EXPECT_EQ(log, (Log{"kept:BEGAN", "gone:BEGAN"}));
    log.clear();
    scene->getChildByName("gone")->removeFromParent();   // destroyed: only the scene held it
    touch(TouchPhase::Moved, {101, 100});
    touch(TouchPhase::Ended, {101, 100});
    EXPECT_EQ(log, (Log{"kept:MOVED", "kept:ENDED"}));

    // Removed but still alive: also nothing.
    log.clear();
    // With "gone" out of the scene, the begin now passes from "kept" to "removed".
    touch(TouchPhase::Began, {100, 100});
    // The local Ref keeps the widget alive here, so this covers leaving the scene as opposed to
    // being destroyed.
    kept->removeFromParentAndCleanup(false);
    touch(TouchPhase::Ended, {100, 100});
    EXPECT_EQ(log, (Log{"kept:BEGAN", "removed:BEGAN", "removed:ENDED"}));
}

TEST_F(Touches, AHandlerMayRemoveTheNextCandidate) {
    auto low = widget("low", 100, 100);
    auto high = widget("high", 100, 100);
    // Makes "low" the next candidate for the same begin, which the handler then removes in
    // mid-dispatch.
    high->setSwallowTouches(false);
    Widget* lowRaw = low.get();
    // Replaces the logging callback from widget(), hence the bare "high" entries. It captures a
    // raw pointer because a Ref would keep "low" alive and defeat the test; the pointer is used at
    // BEGAN, before the removal.
    high->addTouchEventListener([this, lowRaw](Widget*, Widget::TouchEventType t) {
        log.push_back("high");
        if (t == Widget::TouchEventType::BEGAN) lowRaw->removeFromParent();
    });
    low = nullptr;  // the removal destroys it
    Director::instance().tap({100, 100});
    EXPECT_EQ(log, (Log{"high", "high"}));
}

TEST_F(Touches, TouchIdsAreIndependent) {
    widget("a", 100, 100);
    widget("b", 300, 100);
    touch(TouchPhase::Began, {100, 100}, 1);
    touch(TouchPhase::Began, {300, 100}, 2);
    touch(TouchPhase::Ended, {300, 100}, 2);
    // The fingers lift in the opposite order to their begins, so an end must be matched to its
    // claimer by id.
    touch(TouchPhase::Ended, {100, 100}, 1);
    EXPECT_EQ(log, (Log{"a:BEGAN", "b:BEGAN", "b:ENDED", "a:ENDED"}));
    log.clear();
    // A second begin on a finger whose end was lost cancels the first touch.
    touch(TouchPhase::Began, {100, 100}, 3);
    touch(TouchPhase::Began, {300, 100}, 3);
    touch(TouchPhase::Ended, {300, 100}, 3);
    EXPECT_EQ(log, (Log{"a:BEGAN", "a:CANCELED", "b:BEGAN", "b:ENDED"}));
}

TEST_F(Touches, TheTouchCarriesItsPoints) {
    auto n = Node::create();
    scene->addChild(n);
    std::vector<Vec2> seen;
    Node::TouchListener l;
    l.onBegan = [](Touch*) { return true; };
    l.onMoved = [&](Touch* t) {
        // A move adds three points: start, previous and delta. For the second move the start stays
        // (10, 10), the previous point is (15, 12), and the delta is (20, 20) - (15, 12) = (5, 8).
        seen.push_back(t->getStartLocation());
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getDelta());
    };
    n->setTouchListener(l);
    touch(TouchPhase::Began, {10, 10});
    touch(TouchPhase::Moved, {15, 12});
    touch(TouchPhase::Moved, {20, 20});
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 10}, {10, 10}, {5, 2}, {10, 10}, {15, 12}, {5, 8}}));
}

}  // namespace
