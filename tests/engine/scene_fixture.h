// A running scene with one node in it, stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include "eng/eng.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        node = eng::Node::create();
        scene->addChild(node);
    }
    void TearDown() override { eng::Director::reset(); }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(dt);
    }
    eng::Ref<eng::Scene> scene;
    eng::Ref<eng::Node> node;
};
