// Pieces the package's test fixtures share: a fresh stage for the director, and readers of what reached the
// simulated host and the audio engine.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "eng/audio.h"
#include "eng/director.h"
#include "eng/resources.h"
#include "host/sim_host.h"

namespace package_test {

using nlohmann::json;

// A reset director with that window size, running a new empty scene.
inline eng::Ref<eng::Scene> open_stage(eng::Size window) {
    eng::Director::reset();
    // The drawn art of the build tree; fixtures add the package folder itself.
    eng::FileUtils::instance().addSearchPath(MJ_BINARY_DIR "/art/225");
    eng::Director::instance().setWindowSize(window);
    auto scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene.get());
    return scene;
}

// The arguments of every call of `fn`, in order.
inline std::vector<json> calls_of(const host::SimHost& host, const std::string& fn) {
    std::vector<json> out;
    for (const auto& c : host.calls())
        if (c.fn == fn) out.push_back(c.args);
    return out;
}

// The bodies of the game messages sent with that id, decoded.
inline std::vector<json> sent(const host::SimHost& host, int id) {
    std::vector<json> out;
    for (const auto& a : calls_of(host, "send_data"))
        if (a.size() >= 2 && a[0] == id) out.push_back(json::parse(a[1].get<std::string>()));
    return out;
}

// The toasts in the call log.
inline std::vector<std::string> toasts(const host::SimHost& host) {
    std::vector<std::string> out;
    for (const auto& a : calls_of(host, "show_hinting")) out.push_back(a[0]);
    return out;
}

// How often that sound effect was played.
inline size_t effects_of(const std::string& path) {
    size_t n = 0;
    for (const auto& c : eng::AudioEngine::instance().calls())
        if (c.fn == "playEffect" && c.path == path) ++n;
    return n;
}

inline ::testing::AssertionResult Near(eng::Vec2 a, eng::Vec2 b, float tol = 0.01f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

}  // namespace package_test
