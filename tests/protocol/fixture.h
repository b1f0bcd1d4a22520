// Shared set-up of the protocol tests: a clean engine, a simulated host bound to the package and an empty
// per-visit state, with the package folder as the first search path.
#pragma once
#include <gtest/gtest.h>

#include "eng/audio.h"
#include "eng/director.h"
#include "eng/resources.h"
#include "host/script.h"
#include "host/sim_host.h"

class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        eng::AudioEngine::instance().reset();
        script::end_visit();
        eng::FileUtils::instance().addSearchPath(MJ_SOURCE_DIR "/packages/225");
        script::bind_host(&host.api());
    }
    void TearDown() override {
        script::end_visit();
        script::bind_host(nullptr);
        eng::Director::reset();
    }
    // Steps frames of 1/64 s until `seconds` have passed.
    static void step(double seconds) {
        const int frames = static_cast<int>(seconds * 64 + 0.5);
        for (int i = 0; i < frames; ++i) eng::Director::instance().mainLoop(1.0f / 64);
    }
    host::SimHost host;
};
