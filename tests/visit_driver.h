// One room visit of the game package, driven through its entry table and the simulated host, without a test
// framework: the visit check, the soak and the fuzzers share it. A hand here is the server's messages of a short
// hand (deal, a discard of each seat, a win, the settlement screen) with time stepped as the host would.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/director.h"
#include "eng/resources.h"
#include "eng/widgets.h"
#include "game_data.h"
#include "game_layer.h"
#include "game_layer_base.h"
#include "host/package.h"
#include "host/script.h"
#include "host/sim_host.h"
#include "layers/LGameDetailEnd.h"

extern "C" const mj_package_entry_table* mj_package_entry();

namespace visit {

using nlohmann::json;

inline json user(long long id, const std::string& name, int chair) {
    return {{"user_id", id}, {"nickname", name}, {"chair_id", chair}, {"gold", 5000}, {"sex", 1},
            {"user_status", 2}, {"exp", 10}};
}

class Visit {
public:
    // The package folder is found under `source_dir`.
    explicit Visit(const std::string& source_dir) {
        eng::Director::reset();
        eng::Director::instance().setWindowSize({1334, 750});
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene.get());
        eng::FileUtils::instance().addSearchPath(source_dir + "/packages/225", true);
        host = std::make_unique<host::SimHost>(
            json{{"self_chair", 0},
                 {"room", {{"room_id", 7}, {"game_id", 225}, {"chair_count", 4}, {"room_kind", 0x10}}},
                 {"self", user(1001, "自己", 0)}});
        pkg = mj_package_entry();
        // Named here, so a static link keeps the table controller (the loadable module links the whole package).
        set_game_layer_factory([] { return eng::Ref<game_layer_base>(game_layer::create().get()); });
        host->onGameMessage = [this](int id, const std::string& text) { pkg->on_game_message(id, text.c_str()); };
        host->onClose = [this] { closed = true; };
    }
    ~Visit() {
        leave();
        host.reset();
        scene.reset();
        eng::Director::reset();
    }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

    // init, the four seats and the game's configuration: a waiting room.
    void enter() {
        leave();
        root = eng::Layer::create();
        scene->addChild(root);
        pkg->bind_host(&host->api());
        pkg->init(root.get(), "");
        inside = true;
        closed = false;
        const char* names[] = {"自己", "东邻", "对家", "西邻"};
        for (int chair = 0; chair < 4; ++chair) {
            host->setUser(chair, user(1001 + chair, names[chair], chair));
            pkg->on_game_user_enter(1001 + chair, chair, 0);
            host->afterEntry();
        }
        wait();
    }
    void leave() {
        if (!inside) return;
        pkg->destroy();
        host->afterEntry();
        host->dropPackageCallbacks();
        script::end_visit();
        script::bind_host(nullptr);
        root->removeFromParent();
        root.reset();
        inside = false;
    }
    bool entered() const { return inside; }

    void msg(int id, const json& body) {
        pkg->on_game_message(id, body.dump().c_str());
        host->afterEntry();
    }
    void step(float seconds, float dt = 0.125f) {
        const int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(dt);
        host->afterEntry();
    }

    // The room between hands.
    void wait() {
        msg(102, {{"game_status", 0}, {"start_time", 15}, {"end_time", 15}, {"show_hand_card_time", 3}});
        msg(103, {{"game_status", 0}});
    }
    // Dice and the deal, until the own seat may play.
    void deal(float dt = 0.125f) {
        msg(105, {{"banker_id", 0}});
        msg(128, {{"dice_result", json::array({3, 5})}});
        msg(101, json::object());
        step(1.5f, dt);
        msg(106, {{"caishen_value", 23}});
        msg(107, {{"hand_cards", {25, 11, 23, 47, 12, 31, 33, 35, 41, 19, 18, 17, 21}}, {"card_count", 13},
                  {"bool_ani", true}});
        for (int show = 1; show <= 3; ++show) msg(108, {{"show_id", show}, {"hand_cards_count", 13}});
        msg(126, {{"left_count", 84}});
        step(3.5f, dt);
    }
    // A discard of every seat, the own one sent as the package would.
    void turns(float dt = 0.125f) {
        for (int show = 0; show < 4; ++show) {
            msg(125, {{"timer_len", 15}, {"show_id", show}, {"bool_ani", true}});
            msg(109, {{"card_value", 27}, {"show_id", show}, {"left_count", 83 - show}});
            if (show == 0) msg(116, {{"hand_power", 3}});
            msg(110, {{"show_id", show}, {"card_value", show == 0 ? 27 : 41 + show}, {"can_handle", false}});
            if (show == 0) msg(116, {{"hand_power", 0}});
            step(0.5f, dt);
        }
    }
    // A win and the settlement screen.
    void settle(float dt = 0.125f) {
        msg(115, {{"show_id", 0}, {"from_chair_id", 2}, {"handle_type", 12}, {"card_value", 27}});
        msg(129, {{"hu_id", 1}, {"pao_id", 3}, {"cheng_bao_id", -1}, {"fan_cheng_bao_id", -1}, {"banker_id", 0},
                  {"base_gold", 100}, {"consume_gold", 10}, {"cai_shen_value", 23}, {"chair_id", {2, 0, 3, 1}},
                  {"hand_card", {{35, 23, 11}, {19, 12, 47, 23}, {41, 42}, {29, 28, 27, 13}}},
                  {"handled_card", {{24}, json::array(), json::array(), {31, 47}}},
                  {"handled_type", {{4}, json::array(), json::array(), {6, 5}}},
                  {"hu_score", {100, 200, 300, 12345}}, {"hu_type", {203, 413}}, {"fan_shu", 8}});
        step(3, dt);  // the screen comes up on its own a little after the message
    }
    // Leaves the settlement screen with its close button, or with Continue, which also clears the last hand's
    // table for the next one.
    void close_settlement(bool continuing = false) {
        auto* end = game_layer_now() ? game_layer_now()->_game_end : nullptr;
        eng::Button* button = end ? (continuing ? end->_btn_continue : end->_btn_close) : nullptr;
        if (!end || !end->isVisible() || !button) return;
        tap(button);
        step(0.5f);
    }
    void play_hand(float dt = 0.125f) {
        deal(dt);
        turns(dt);
        settle(dt);
        close_settlement(true);
        wait();
    }

    void tap(eng::Node* n) {
        auto box = n->getWorldBoundingBox();
        eng::Director::instance().tap({box.getMidX(), box.getMidY()});
        host->afterEntry();
    }

    game_layer* game_layer_now() const { return inside ? game_data::instance().m_game_layer : nullptr; }

    eng::Ref<eng::Scene> scene;
    eng::Ref<eng::Layer> root;
    std::unique_ptr<host::SimHost> host;
    const mj_package_entry_table* pkg = nullptr;
    bool closed = false;  // the package asked the host to close the game

private:
    bool inside = false;
};

}  // namespace visit
