// Shared set-up of the tile kit's tests: a simulated host, the package folder as the first search path,
// a running scene with the kit root at the lower-left corner of a 1334 by 750 visible area.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Controls/3D/CSelfCardsController.h"
#include "cards_3d_config.h"
#include "cards_3d_layout.h"
#include "cards_3d_logic.h"
#include "eng/action.h"
#include "eng/director.h"
#include "eng/resources.h"
#include "host/script.h"
#include "host/sim_host.h"
#include "package_fixture.h"

class KitTest : public ::testing::Test {
protected:
    static constexpr float W = 1334, H = 750;

    void SetUp() override {
        scene = package_test::open_stage({W, H});
        eng::FileUtils::instance().addSearchPath(std::string(MJ_SOURCE_DIR) + "/packages/225", true);
        script::bind_host(&host.api());
        root = eng::Node::create();
        root->setName("kit_root");
        scene->addChild(root.get(), 1);
    }
    void TearDown() override {
        script::end_visit();
        script::bind_host(nullptr);
        root = nullptr;
        scene = nullptr;
        eng::Director::reset();
    }

    // Starts the kit's front end on the root.
    cards_3d_layout& kit() {
        auto& k = cards_3d_layout::instance();
        if (!k.viewRoot()) k.init(root.get(), {W, H});
        return k;
    }
    CSelfCardsController& self() { return CSelfCardsController::instance(); }
    cards_3d_logic& logic() { return cards_3d_logic::instance(); }

    void step(float seconds, float dt = 1.f / 64) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) eng::Director::instance().mainLoop(dt);
    }
    static void touch(eng::TouchPhase phase, eng::Vec2 p) { eng::Director::instance().injectTouch(phase, p); }

    host::SimHost host;
    eng::Ref<eng::Scene> scene;
    eng::Ref<eng::Node> root;
};

using package_test::Near;
