// A room visit with the real table controller, driven through the package's entry table and the simulated
// host.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "eng/audio.h"
#include "eng/director.h"
#include "eng/resources.h"
#include "eng/widgets.h"
#include "frame_tools.h"
#include "game_data.h"
#include "game_layer.h"
#include "game_layer_base.h"
#include "host/package.h"
#include "host/script.h"
#include "host/sim_host.h"
#include "package_fixture.h"

// With C linkage the name is looked up unmangled. The fixture drives the package through the table
// this returns and only reads controller state directly.
extern "C" const mj_package_entry_table* mj_package_entry();

namespace table_test {

using nlohmann::json;

// Keys in extra are written last, so they replace a default or add a field: {{"gold", 0}} turns
// the 5000 into 0, {{"member", 3}} adds a key.
inline json user(long long id, const std::string& name, int chair, json extra = json::object()) {
    json u = {{"user_id", id}, {"nickname", name}, {"chair_id", chair}, {"gold", 5000}, {"sex", 1},
              {"user_status", 2}, {"exp", 10}};
    for (auto& [k, v] : extra.items()) u[k] = v;
    return u;
}

// SetUp builds the stage and the simulated host but does not start the controller, so a test can
// still change the room, the settings or the host's functions before it calls start(). The helpers
// that enter the package call afterEntry() next, as a test must after its own entry calls where it
// needs the host's follow-up work. Tests with a table of cases call TearDown() and SetUp() by hand
// to give each row a new visit.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = package_test::open_stage(screen());
        eng::FileUtils::instance().addSearchPath(MJ_SOURCE_DIR "/packages/225", true);
        root = eng::Layer::create();
        scene->addChild(root);
        host = std::make_unique<host::SimHost>(setup());
        pkg = mj_package_entry();
        set_game_layer_factory({});
        // Messages the host itself delivers take the same entry as msg(). The pointer from c_str()
        // is valid only during the call.
        host->onGameMessage = [this](int id, const std::string& text) { pkg->on_game_message(id, text.c_str()); };
    }
    void TearDown() override {
        // A test may end without start(), and then there is no visit to destroy.
        if (started) pkg->destroy();
        script::end_visit();
        // The script side lets go of the host here, while the host still exists; the host object
        // is freed last.
        script::bind_host(nullptr);
        root.reset();
        scene.reset();
        eng::Director::reset();
        host.reset();
    }
    virtual eng::Size screen() const { return {1334, 750}; }
    virtual json room() const { return {{"room_id", 7}, {"game_id", 225}, {"chair_count", 4}, {"room_kind", 0x10}}; }
    json setup() const { return {{"self_chair", 0}, {"room", room()}, {"self", user(1001, "自己", 0)}}; }

    // The host is bound before init() so that the controller can query it while starting. A failed
    // assertion leaves only this function, not the calling test.
    void start() {
        pkg->bind_host(&host->api());
        pkg->init(root.get(), "");
        started = true;
        gl = game_data::instance().m_game_layer;
        ASSERT_NE(gl, nullptr);
    }
    // The record goes to the host first because the event carries just the id and the chair. A
    // record without user_id is announced as 0.
    void enter(int chair, json u) {
        host->setUser(chair, u);
        pkg->on_game_user_enter(u.value("user_id", 0LL), chair, 0);
        host->afterEntry();
    }
    // The four seats of a table, the own one first.
    void seatAll() {
        enter(0, user(1001, "自己", 0));
        enter(1, user(1002, "东邻", 1));
        enter(2, user(1003, "对家", 2));
        enter(3, user(1004, "西邻", 3));
    }
    // Only user_status changes in the host's record; the event does not carry the new value. An
    // empty chair is reported with user id 0.
    void status(int chair, int user_status) {
        host->updateUser(chair, {{"user_status", user_status}});
        const json* u = host->user(chair);
        pkg->on_game_user_status(u ? u->value("user_id", 0LL) : 0, chair, 0, 0);
        host->afterEntry();
    }
    void msg(int id, const json& body) {
        pkg->on_game_message(id, body.dump().c_str());
        host->afterEntry();
    }
    // The frame count is rounded to the nearest whole number: 1.625 s at 0.125 gives 13 frames,
    // 0.3 s gives 2.
    void step(float seconds, float dt = 0.125f) {
        const int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(dt);
    }
    // The director receives a screen point, the middle of the node's box, and not the node itself.
    void tap(eng::Node* n) {
        ASSERT_NE(n, nullptr);
        auto box = n->getWorldBoundingBox();
        eng::Director::instance().tap({box.getMidX(), box.getMidY()});
        host->afterEntry();
    }
    // Counts from the creation of the host, so a test interested in one action compares the count
    // before and after it.
    size_t count_of(const std::string& fn) const {
        return std::count_if(host->calls().begin(), host->calls().end(), [&](const auto& c) { return c.fn == fn; });
    }
    std::vector<json> calls_of(const std::string& fn) const { return package_test::calls_of(*host, fn); }
    // Calls of send_data with that message id, their bodies decoded.
    std::vector<json> sent(int id) const { return package_test::sent(*host, id); }
    std::vector<std::string> toasts() const { return package_test::toasts(*host); }
    size_t effects_of(const std::string& path) const { return package_test::effects_of(path); }
    game_data& gd() const { return game_data::instance(); }

    eng::Ref<eng::Scene> scene;
    eng::Ref<eng::Layer> root;
    std::unique_ptr<host::SimHost> host;
    const mj_package_entry_table* pkg = nullptr;
    // Borrowed, not owned: null before the first start(), which fetches it from game_data.
    game_layer* gl = nullptr;
    bool started = false;
};

}  // namespace table_test
