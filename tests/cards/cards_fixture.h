// Shared set-up of the cards layer's tests: a simulated host (own chair 0, so chair 0 is the own view down 2,
// chair 1 right 3, chair 2 up 4, chair 3 left 1), the tile kit on a root at the lower-left corner of a 1334 by
// 750 visible area, the cards layer beside it at z 17 (both in the table image, as the controller puts them), and a table controller stand-in (a game_layer with only its
// table image) that owns the ready-hand details button.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Controls/3D/CSelfCardsController.h"
#include "Controls/CTingMessageControl.h"
#include "Controls/CTingMessageView.h"
#include "cards_3d_config.h"
#include "cards_3d_layout.h"
#include "cards_3d_logic.h"
#include "eng/action.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/resources.h"
#include "game_config.h"
#include "game_data.h"
#include "game_layer.h"
#include "host/script.h"
#include "host/sim_host.h"
#include "layers/LCards.h"
#include "layers/LGameDetailEnd.h"
#include "package_fixture.h"

namespace cards_test {

using json = nlohmann::json;
using eng::TouchPhase;

constexpr int LEFT = UserIndex::left, DOWN = UserIndex::down, RIGHT = UserIndex::right, UP = UserIndex::up;
// Chairs of the views with own chair 0.
constexpr int CH_DOWN = 0, CH_RIGHT = 1, CH_UP = 2, CH_LEFT = 3;

class CardsTest : public ::testing::Test {
protected:
    static constexpr float W = 1334, H = 750;

    void SetUp() override {
        scene = package_test::open_stage({W, H});
        eng::FileUtils::instance().addSearchPath(std::string(MJ_SOURCE_DIR) + "/packages/225", true);
        eng::AudioEngine::instance().reset();
        script::bind_host(&host.api());

        auto& gd = game_data::instance();
        gd.view_size = {W, H};
        table = eng::ImageView::create();
        table->setName("_img_table");
        table->setContentSize({W, H});
        table->setAnchorPoint({0, 0});
        scene->addChild(table.get(), 0);
        controller = game_layer::create();
        controller->_img_table = table.get();
        gd.m_game_layer = controller.get();

        root = eng::Node::create();
        root->setName("kit_root");
        table->addChild(root.get(), 1);
        cards_3d_layout::instance().init(root.get(), {W, H});
        cards = LCards::create();
        table->addChild(cards.get(), LZOrder::hand_card);
        cards->showLayer();
        host.clearCalls();
    }
    void TearDown() override {
        cards = nullptr;
        controller = nullptr;
        script::end_visit();
        script::bind_host(nullptr);
        root = nullptr;
        table = nullptr;
        scene = nullptr;
        eng::Director::reset();
    }

    // -- driving --
    void msg(int id, const json& body) { cards->dealGameEvent(id, body); }
    void step(float seconds, float dt = 1.f / 64) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) eng::Director::instance().mainLoop(dt);
    }
    static void touch(TouchPhase phase, eng::Vec2 p) { eng::Director::instance().injectTouch(phase, p); }
    // The own hand as the server deals it, drawn at once.
    void deal(const std::vector<int>& hand) {
        msg(S2CP::hand_cards, {{"hand_cards", hand}, {"card_count", hand.size()}, {"bool_ani", false}});
    }
    void power(int bits) { msg(S2CP::hand_power, {{"hand_power", bits}}); }
    // -- the own hand --
    CSelfCardsController& self() { return CSelfCardsController::instance(); }
    cards_3d_layout& kit() { return cards_3d_layout::instance(); }
    cards_3d_logic& logic() { return cards_3d_logic::instance(); }
    const std::vector<int>& pile(int view, int kind) { return logic().getCards(view, kind); }
    // Screen point of an own tile (the kit root lies at the screen's origin).
    eng::Vec2 tilePoint(int slot) {
        CSelfHandCard3D* t = self().getHandCard(slot);
        if (!t) {
            ADD_FAILURE() << "no own tile at slot " << slot;
            return {-1000, -1000};
        }
        return t->getPosition();
    }
    int slotOf(int value) {
        const auto& hand = pile(DOWN, LayoutCardsType::hand);
        auto it = std::find(hand.begin(), hand.end(), value);
        return it == hand.end() ? 0 : static_cast<int>(it - hand.begin()) + 1;
    }
    void tapTile(int slot) { eng::Director::instance().tap(tilePoint(slot)); }
    // Drags an own tile above the discard line and lets it go.
    void dragOut(int slot) {
        const eng::Vec2 p = tilePoint(slot);
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Moved, p + eng::Vec2{0, 40});
        touch(TouchPhase::Moved, {p.x, 320});
        touch(TouchPhase::Ended, {p.x, 320});
    }
    bool tingMarked(int slot) {
        CSelfHandCard3D* t = self().getHandCard(slot);
        return t && t->ting() && t->ting()->isVisible();
    }

    // -- what reached the host --
    // The game messages sent, as (id, decoded body), in order.
    std::vector<std::pair<int, json>> sent() const {
        std::vector<std::pair<int, json>> out;
        for (const auto& c : host.callsOf("send_data")) {
            const json& a = c.args;
            if (!a.is_array() || a.size() < 2 || !a[0].is_number_integer()) continue;
            json body = a[1].is_string() ? json::parse(a[1].get<std::string>(), nullptr, false) : a[1];
            out.emplace_back(a[0].get<int>(), body);
        }
        return out;
    }
    static std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& c : eng::AudioEngine::instance().calls())
            if (c.fn == "playEffect") out.push_back(c.path);
        return out;
    }
    static bool played(const std::string& tail) {
        for (const auto& p : effects())
            if (p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0) return true;
        return false;
    }
    eng::Button* tingButton() const { return controller->_ting_tips_btn; }
    bool tingButtonShown() const { return tingButton() && tingButton()->isVisible(); }
    bool pointerShown() {
        auto* p = kit().lastOutCardIndicator();
        return p && p->isVisible();
    }
    bool outingShown(int view) {
        return cards->outingHolder(view)->isVisible() && cards->outingCard(view)->isVisible();
    }

    host::SimHost host;
    eng::Ref<eng::Scene> scene;
    eng::Ref<eng::ImageView> table;
    eng::Ref<eng::Node> root;
    eng::Ref<game_layer> controller;
    eng::Ref<LCards> cards;
};

using package_test::Near;

}  // namespace cards_test
