// Node tree: draw order, enter/exit, cleanup, transforms and lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/eng.h"

using namespace eng;

namespace {

// Checks the node tree against a live scene: child order, enter and exit, who keeps a node alive,
// what happens to its actions and schedules when it leaves, and the conversions between coordinate
// spaces. SetUp resets the Director and runs a fresh scene, so a node added to it enters at once
// and its work advances with mainLoop and advance. Lifetime tests use Probe, which writes its
// enter, exit and destruction to a log owned by the test. Many tests turn on which Ref is the last
// one, so the order in which locals are cleared or go out of scope matters.
class Nodes : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    void TearDown() override { Director::reset(); }
    static std::vector<std::string> names(Node* parent) {
        std::vector<std::string> out;
        for (auto& c : parent->getChildren()) out.push_back(c->getName());
        return out;
    }
    static Ref<Node> named(const std::string& n) {
        auto node = Node::create();
        node->setName(n);
        return node;
    }
    Ref<Scene> scene;
};

// Records enter/exit and its own destruction.
struct Probe : Node {
    // Not owned. The destructor writes here too, so the vector has to outlive the probe.
    std::vector<std::string>* log;
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    // This body runs before the Node part is torn down, so the name can still be read, and a
    // parent logs before the children it releases.
    ~Probe() override { log->push_back(getName() + " gone"); }
    void onEnter() override {
        // The base call enters the children, so logging after it puts a child's line before its
        // parent's. onExit logs before its base call, which gives the opposite order.
        Node::onEnter();
        log->push_back(getName() + " enter");
    }
    void onExit() override {
        log->push_back(getName() + " exit");
        Node::onExit();
    }
};

TEST_F(Nodes, DrawOrderIsZThenArrival) {
    auto p = Node::create();
    p->addChild(named("a"), 1);
    p->addChild(named("b"), 0);
    p->addChild(named("c"), 1);
    p->addChild(named("d"), -1);
    p->addChild(named("e"), 0);
    // By z: d at -1, then b and e at 0, then a and c at 1, each pair in the order it was added.
    EXPECT_EQ(names(p), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    // Moving to another z re-sorts, and the moved node counts as the latest of its new equals.
    p->getChildByName("a")->setLocalZOrder(0);
    // The list looks unchanged, but a has gone from first of the 1s to last of the 0s, behind b
    // and e. The next move shows it: b lands behind c, not behind a.
    EXPECT_EQ(names(p), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    p->getChildByName("b")->setLocalZOrder(1);
    EXPECT_EQ(names(p), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
    p->getChildByName("c")->setLocalZOrder(-5);
    EXPECT_EQ(names(p), (std::vector<std::string>{"c", "d", "e", "a", "b"}));
    // Setting the same z changes nothing.
    p->getChildByName("e")->setLocalZOrder(0);
    EXPECT_EQ(names(p), (std::vector<std::string>{"c", "d", "e", "a", "b"}));
    // A re-added child arrives last.
    auto e = Ref<Node>(p->getChildByName("e"));
    // The local Ref keeps e alive here; without it, the parent's reference would be the last one.
    e->removeFromParent();
    p->addChild(e, 0);
    EXPECT_EQ(names(p), (std::vector<std::string>{"c", "d", "a", "e", "b"}));
}

TEST_F(Nodes, EnterAndExitFollowTheRunningScene) {
    std::vector<std::string> log;
    Ref<Probe> parent = make<Probe>(&log);
    parent->setName("p");
    auto child = make<Probe>(&log);
    child->setName("c");
    parent->addChild(child);
    EXPECT_TRUE(log.empty());  // not in the running scene yet
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"c enter", "p enter"}));
    EXPECT_TRUE(child->isRunning());
    log.clear();
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (std::vector<std::string>{"p exit", "c exit"}));
    EXPECT_FALSE(child->isRunning());
    log.clear();
    // Clearing child logs nothing, because the parent still owns that node. Both lines come when
    // parent is cleared.
    child = nullptr;
    parent = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"p gone", "c gone"}));
}

TEST_F(Nodes, RemovingChildrenDuringAWalkIsSafe) {
    auto p = Node::create();
    scene->addChild(p);
    std::vector<std::string> ran;
    for (int i = 0; i < 5; ++i) p->addChild(named("n" + std::to_string(i)));
    // Each callback removes (and so destroys) its next sibling while the scheduler walks them all.
    for (int i = 0; i < 5; ++i) {
        Node* self = p->getChildren()[i].get();
        // i is captured by value because the loop is over when the callbacks run, and p as a plain
        // pointer, which adds no owner.
        self->scheduleOnce([&ran, p = p.get(), i](float) {
            ran.push_back("n" + std::to_string(i));
            if (Node* next = p->getChildByName("n" + std::to_string(i + 1))) next->removeFromParent();
        }, 0, "cut");
    }
    Director::instance().mainLoop(0.125f);
    // n0 removes n1 before its turn, n2 does the same to n3, and n4 finds no next sibling. A
    // removed node's callback must be skipped even though it was due in this same frame.
    EXPECT_EQ(ran, (std::vector<std::string>{"n0", "n2", "n4"}));
    EXPECT_EQ(names(p), (std::vector<std::string>{"n0", "n2", "n4"}));

    // A snapshot of the children survives the list being emptied under it.
    auto q = Node::create();
    for (int i = 0; i < 4; ++i) q->addChild(named("m" + std::to_string(i)));
    // auto makes a copy, so the snapshot holds its own references and the nodes outlive their
    // removal from q. From the second pass on, removeAllChildren meets an empty list.
    auto snapshot = q->getChildren();
    for (auto& c : snapshot) {
        q->removeAllChildren();
        EXPECT_EQ(c->getParent(), nullptr);
    }
}

TEST_F(Nodes, RemovedNodesActionsAndSchedulesNeverFire) {
    int fired = 0;
    auto n = Node::create();
    scene->addChild(n);
    n->runAction(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++fired; })}));
    n->schedule([&](float) { ++fired; }, 0.25f, "tick");
    n->scheduleOnce([&](float) { ++fired; }, 0.25f, "once");
    n->scheduleUpdate();
    n->removeFromParent();  // with cleanup
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(n->isScheduled("tick"));
    // Eight frames cover a full second, well past the 0.25 s at which each of the removed timers
    // would have fired.
    Director::instance().advance(1, 0.125f);
    EXPECT_EQ(fired, 0);

    // Without cleanup the node keeps them.
    auto m = Node::create();
    scene->addChild(m);
    m->schedule([&](float) { ++fired; }, 0.25f, "tick");
    m->removeFromParentAndCleanup(false);
    // m has no parent now, yet its schedule still counts time: two frames of 0.125 s reach the
    // interval once.
    Director::instance().advance(0.25f, 0.125f);
    EXPECT_EQ(fired, 1);
}

TEST_F(Nodes, DestroyingATreeWithRunningWorkIsClean) {
    int fired = 0;
    {
        auto root = Node::create();
        scene->addChild(root);
        for (int i = 0; i < 20; ++i) {
            auto c = Node::create();
            root->addChild(c);
            c->runAction(RepeatForever::create(Sequence::create({MoveBy::create(0.25f, {1, 0}),
                                                                 CallFunc::create([&] { ++fired; })})));
            c->schedule([&](float) { ++fired; }, 0.125f, "t");
        }
        Director::instance().mainLoop(0.25f);
        // The loop's own references are gone, so root alone owns the twenty children. When the
        // block ends, root is destroyed and they go with it, and their destruction has to take
        // their actions and schedules out of the managers.
        root->removeFromParentAndCleanup(false);  // keeps its work, then dies below
    }
    int before = fired;
    Director::instance().advance(1, 0.125f);
    EXPECT_EQ(fired, before);
    EXPECT_EQ(Director::instance().getActionManager().totalActions(), 0u);
    EXPECT_EQ(Director::instance().getScheduler().count(), 0u);
}

// Work released on a removal may own other nodes with work of their own: their removal runs in the middle
// of the first one's, and the rest of its list is still released and nothing fires.
TEST_F(Nodes, ReleasedWorkMayDestroyNodesWithWork) {
    std::vector<std::string> log;
    int fired = 0;
    auto owner = Node::create();
    scene->addChild(owner);
    auto ownedWork = [&](const std::string& name) {
        auto p = make<Probe>(&log);
        p->setName(name);
        p->runAction(MoveBy::create(1, {10, 0}));
        p->schedule([&](float) { ++fired; }, 0.125f, "t");
        // The Ref built from the plain pointer shares the count with p, so the node survives the
        // end of this function and the caller becomes its owner.
        return Ref<Node>(p.get());
    };
    Ref<Node> a = ownedWork("a"), b = ownedWork("b");
    owner->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([&fired, a] { ++fired; })}));
    auto middle = MoveBy::create(1, {5, 0});
    owner->runAction(middle);
    owner->runAction(RotateBy::create(1, 90));
    owner->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([&fired] { ++fired; })}));
    owner->schedule([&fired, b](float) { ++fired; }, 0.5f, "b");
    owner->schedule([&fired](float) { ++fired; }, 0.5f, "plain");
    // From here the captured copies are the only owners: a lives in the sequence's CallFunc and b
    // in the schedule named "b". Releasing that work destroys the node, and with it the node's own
    // action and schedule.
    a = nullptr;
    b = nullptr;
    // Taking one out of the middle leaves three of four, so the release that follows works on a
    // list that has already been changed.
    owner->stopAction(middle);
    EXPECT_EQ(owner->getNumberOfRunningActions(), 3u);
    owner->stopAllActions();
    // Only a goes, since stopping actions doesn't touch the schedules, and b is still held by one.
    EXPECT_EQ(log, (std::vector<std::string>{"a gone"}));
    owner->unscheduleAllCallbacks();
    EXPECT_EQ(log, (std::vector<std::string>{"a gone", "b gone"}));
    auto& d = Director::instance();
    EXPECT_EQ(d.getActionManager().totalActions(), 0u);
    EXPECT_EQ(d.getScheduler().count(), 0u);
    d.advance(1, 0.125f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(owner->getRotation(), 0);
}

// A node kept over a reset starts with no work, takes new work, and leaves cleanly.
TEST_F(Nodes, ANodeKeptOverAResetStartsWithoutWork) {
    int old = 0, fresh = 0;
    auto kept = Node::create();
    scene->addChild(kept);
    kept->runAction(MoveBy::create(1, {10, 0}));
    kept->schedule([&](float) { ++old; }, "t");
    kept->scheduleOnce([&](float) { ++old; }, 0.25f, "once");
    // No frame has run yet, so old can rise only if work from before the reset survives it.
    Director::reset();
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(kept->isScheduled("t"));
    auto again = Scene::create();
    auto& d = Director::instance();
    d.runWithScene(again);
    again->addChild(kept);
    kept->runAction(MoveBy::create(1, {8, 0}));
    kept->schedule([&](float) { ++fresh; }, "t");
    d.advance(1, 0.25f);
    EXPECT_EQ(old, 0);
    // A schedule without an interval fires once a frame, so 1 s in steps of 0.25 gives 4.
    EXPECT_EQ(fresh, 4);
    EXPECT_FLOAT_EQ(kept->getPositionX(), 8);
    kept->removeFromParent();
    EXPECT_EQ(d.getActionManager().totalActions(), 0u);
    EXPECT_EQ(d.getScheduler().count(), 0u);
}

TEST_F(Nodes, ACallbackMayDestroyItsOwnNode) {
    std::vector<std::string> log;
    Probe* byAction = nullptr;
    Probe* bySchedule = nullptr;
    for (auto [name, out] : {std::pair{"a", &byAction}, std::pair{"s", &bySchedule}}) {
        auto p = make<Probe>(&log);
        p->setName(name);
        scene->addChild(p);  // only the scene owns it
        *out = p.get();
    }
    // The callback destroys the node in the middle of its own sequence, so the MoveBy behind it
    // must not start on a node that is gone. The plain pointer is needed: a captured Ref would
    // keep the node alive through its own action.
    byAction->runAction(Sequence::create({CallFunc::create([byAction] { byAction->removeFromParent(); }),
                                          MoveBy::create(1, {10, 0})}));
    bySchedule->schedule([bySchedule](float) { bySchedule->removeFromParent(); }, 0, "kill");
    bySchedule->runAction(MoveBy::create(1, {10, 0}));
    log.clear();
    Director::instance().mainLoop(0.125f);
    // s goes first although a was added first, because the scheduler runs before the actions in a
    // frame. The removal also cancels the move of s before it takes a step.
    EXPECT_EQ(log, (std::vector<std::string>{"s exit", "s gone", "a exit", "a gone"}));
    Director::instance().advance(1, 0.125f);
    EXPECT_EQ(Director::instance().getActionManager().totalActions(), 0u);
}

TEST_F(Nodes, StoppingActionsFromInsideAnActionIsSafe) {
    auto n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] {
        ++calls;
        n->stopAllActions();
        // This runs while the RepeatForever being stopped is still executing. That action must
        // neither start another round nor take the new move with it.
        n->runAction(MoveBy::create(0.25f, {8, 0}));  // a fresh one from inside: runs from the next frame
    })})));
    n->runAction(MoveBy::create(1, {100, 0}));
    Director::instance().mainLoop(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // The position is read here rather than assumed, so the check below measures just the new
    // move's 8 units.
    float x = n->getPositionX();
    Director::instance().advance(1, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(n->getPositionX(), x + 8);
}

TEST_F(Nodes, RemoveSelfWaitsForTheEndOfTheFrame) {
    auto n = Node::create();
    scene->addChild(n);
    bool seenInFrame = false;
    n->runAction(RemoveSelf::create());
    auto watcher = Node::create();
    scene->addChild(watcher);
    // n's action was added before this one, and n still has its parent when the watcher looks, so
    // RemoveSelf only queues the removal.
    watcher->runAction(CallFunc::create([&] { seenInFrame = n->getParent() == scene.get(); }));
    Director::instance().mainLoop(0.125f);
    EXPECT_TRUE(seenInFrame);
    EXPECT_EQ(n->getParent(), nullptr);

    bool called = false;
    Director::instance().deferCall([&] { called = true; });
    // A call deferred outside a frame isn't run on the spot either; it waits for the next
    // mainLoop.
    EXPECT_FALSE(called);
    Director::instance().mainLoop(0.125f);
    EXPECT_TRUE(called);
}

TEST_F(Nodes, PositionIsFromTheParentsBottomLeft) {
    auto parent = Node::create();
    parent->setContentSize({200, 100});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(300, 200);
    scene->addChild(parent);
    auto child = Node::create();
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(100, 50);  // the middle of the parent's box
    parent->addChild(child);
    // The parent's bottom left is (300 - 100, 200 - 50) = (200, 150), and adding the child's (100,
    // 50) gives (300, 200). The AR variant measures from the child's anchor; the plain one
    // measures from its bottom left, half its size lower at (290, 195).
    EXPECT_EQ(child->convertToWorldSpaceAR({0, 0}), Vec2(300, 200));
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(290, 195));
    // The bounding box is in the parent's space: 100 - 10 and 50 - 5. The world box adds the
    // parent's corner.
    EXPECT_EQ(child->getBoundingBox(), Rect(90, 45, 20, 10));
    EXPECT_EQ(child->getWorldBoundingBox(), Rect(290, 195, 20, 10));
    EXPECT_EQ(child->convertToNodeSpace({300, 200}), Vec2(10, 5));
    EXPECT_EQ(child->convertToNodeSpaceAR({300, 200}), Vec2(0, 0));

    // Scale about the anchor, rotation clockwise.
    parent->setScale(2);
    // The child's anchor sits on the parent's anchor, the fixed point of the scaling, so it stays
    // put while the box doubles to 40 x 20 around it.
    EXPECT_EQ(child->convertToWorldSpaceAR({0, 0}), Vec2(300, 200));
    EXPECT_EQ(child->getWorldBoundingBox(), Rect(280, 190, 40, 20));
    parent->setScale(1);
    child->setRotation(90);
    Vec2 right = child->convertToWorldSpaceAR({10, 0});
    EXPECT_NEAR(right.x, 300, 1e-4);
    EXPECT_NEAR(right.y, 190, 1e-4);  // +x turns to -y
    Rect box = child->getBoundingBox();
    // A quarter turn swaps the sides of the 20 x 10 box. Sine and cosine leave small errors, hence
    // the tolerances.
    EXPECT_NEAR(box.size.width, 10, 1e-4);
    EXPECT_NEAR(box.size.height, 20, 1e-4);
    Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);

    child->setRotation(0);
    child->setSkewX(45);
    Vec2 top = child->convertToWorldSpace({0, 10});
    Vec2 bottom = child->convertToWorldSpace({0, 0});
    // The tangent of 45 degrees is 1, so a point 10 up shifts 10 to the right.
    EXPECT_NEAR(top.x - bottom.x, 10, 1e-4);  // skewX leans the top to the right
    EXPECT_NEAR(top.y - bottom.y, 10, 1e-4);

    // A collapsed node contains no point.
    child->setSkewX(0);
    child->setScale(0);
    // Scale 0 leaves the transform without an inverse, so the conversion has to yield a point that
    // the box rejects, even for the very spot where the node stands.
    EXPECT_FALSE(Rect(0, 0, 20, 10).containsPoint(child->convertToNodeSpace({300, 200})));
}

TEST_F(Nodes, OpacityAndColourCascade) {
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    a->addChild(b);
    b->addChild(c);
    a->setOpacity(128);
    b->setOpacity(128);
    // Opacities multiply over 255: 128 * 128 / 255 is about 64.25, shown as 64. c itself is at
    // full opacity, so it shows the same as b.
    EXPECT_EQ(c->getDisplayedOpacity(), 64);
    EXPECT_EQ(b->getDisplayedOpacity(), 64);
    b->setCascadeOpacityEnabled(false);
    // The flag belongs to the node that passes its opacity on: with it off, b hands c neither its
    // own value nor the one it got from a.
    EXPECT_EQ(c->getDisplayedOpacity(), 255);
    a->setColor({255, 0, 128});
    EXPECT_EQ(b->getDisplayedColor(), Color3B::white());  // colour does not cascade by default
    a->setCascadeColorEnabled(true);
    EXPECT_EQ(b->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST_F(Nodes, LookupsByTagAndName) {
    auto root = Node::create();
    auto mid = named("mid");
    auto leaf = named("leaf");
    root->addChild(mid, 0, 3);
    mid->addChild(leaf);
    EXPECT_EQ(root->getChildByTag(3), mid.get());
    EXPECT_EQ(root->getChildByName("leaf"), nullptr);
    // getChildByName looks only at direct children, while findByName goes down the whole tree.
    EXPECT_EQ(root->findByName("leaf"), leaf.get());
    EXPECT_EQ(root->findByName("none"), nullptr);
    root->removeChildByTag(3);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // An ancestor can't become a child: no cycle.
    leaf->addChild(mid);
    // mid still owns leaf here, even after leaving root, so the call is ignored and mid keeps no
    // parent.
    EXPECT_EQ(mid->getParent(), nullptr);
    // Adding to a new parent takes the node from the old one.
    auto other = Node::create();
    other->addChild(leaf);
    EXPECT_EQ(leaf->getParent(), other.get());
    EXPECT_EQ(mid->getChildrenCount(), 0u);
}

}  // namespace
