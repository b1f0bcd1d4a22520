/*
 * Throws from timers, actions, deferred calls and touch listeners, and checks where each error
 * ends up. With a handler set, the error goes to it and the rest of the frame runs on. Without
 * one, it leaves mainLoop and reaches the caller. Each test begins on a reset Director with an
 * empty running scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "eng/eng.h"

namespace {

struct CallbackErrors : ::testing::Test {
    void SetUp() override {
        eng::Director::reset();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override { eng::Director::reset(); }
    eng::Ref<eng::Scene> scene;
};

// An exception_ptr cannot be read directly, so it is thrown again and caught to get its text.
std::string textOf(std::exception_ptr e) {
    try { std::rethrow_exception(e); } catch (const std::exception& x) { return x.what(); }
    return "?";
}

TEST_F(CallbackErrors, HandlerTakesEachThrowAndTheFrameGoesOn) {
    std::vector<std::string> caught;
    eng::setCallbackErrorHandler([&](std::exception_ptr e) { caught.push_back(textOf(e)); });
    auto node = eng::Node::create();
    scene->addChild(node);
    int later = 0, afterAction = 0;
    node->schedule([](float) { throw std::runtime_error("timer"); }, "a");
    node->schedule([&](float) { ++later; }, "b");
    node->runAction(eng::CallFunc::create([] { throw std::runtime_error("action"); }));
    node->runAction(eng::CallFunc::create([&] { ++afterAction; }));
    eng::Director::instance().deferCall([] { throw std::runtime_error("deferred"); });
    eng::Director::instance().mainLoop(0.25f);  // the actions start stepping on this frame
    eng::Director::instance().mainLoop(0.25f);
    EXPECT_EQ(later, 2);
    EXPECT_EQ(afterAction, 1);
    // The timer stays scheduled after throwing, so two frames give two errors. The action and the
    // deferred call run once each.
    EXPECT_EQ(std::count(caught.begin(), caught.end(), "timer"), 2);
    EXPECT_EQ(std::count(caught.begin(), caught.end(), "action"), 1);
    EXPECT_EQ(std::count(caught.begin(), caught.end(), "deferred"), 1);
}

TEST_F(CallbackErrors, TouchHandlerThrowGoesToTheHandler) {
    int caught = 0;
    eng::setCallbackErrorHandler([&](std::exception_ptr) { ++caught; });
    auto node = eng::Node::create();
    scene->addChild(node);
    node->setTouchListener({.onBegan = [](eng::Touch*) -> bool { throw std::runtime_error("touch"); }});
    EXPECT_NO_THROW(eng::Director::instance().tap({10, 10}));
    // The listener throws before returning a value, and tap must still come back normally.
    EXPECT_EQ(caught, 1);
}

TEST_F(CallbackErrors, WithoutHandlerTheErrorReachesTheCaller) {
    auto node = eng::Node::create();
    scene->addChild(node);
    node->scheduleOnce([](float) { throw std::runtime_error("once"); }, 0, "x");
    EXPECT_THROW(eng::Director::instance().mainLoop(0.25f), std::runtime_error);
    // The throw must not leave the one-shot scheduled, or this frame would throw too.
    EXPECT_NO_THROW(eng::Director::instance().mainLoop(0.25f));  // a one-shot does not fire again
}

}  // namespace
