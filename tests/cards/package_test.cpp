// The cards layer inside the whole package: the table controller makes it and routes the tile messages to it
// through on_game_message; a hu result opens the settlement screen 2 s later.
#include <memory>

#include "cards_fixture.h"
#include "host/package.h"

extern "C" const mj_package_entry_table* mj_package_entry();

namespace cards_test {
namespace {

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        eng::Director::instance().setWindowSize({1334, 750});
        eng::FileUtils::instance().addSearchPath(std::string(MJ_SOURCE_DIR) + "/packages/225", true);
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene.get());
        root = eng::Layer::create();
        scene->addChild(root.get());
        host = std::make_unique<host::SimHost>(json{
            {"self_chair", 0},
            {"room", {{"room_id", 7}, {"game_id", 225}, {"chair_count", 4}, {"room_kind", 2}}},
            {"self", {{"user_id", 1001}, {"nickname", "自己"}, {"gold", 5000}, {"user_status", 2}, {"sex", 1}}},
        });
        pkg = mj_package_entry();
        pkg->bind_host(&host->api());
        pkg->init(root.get(), "");
    }
    void TearDown() override {
        pkg->destroy();
        script::end_visit();
        script::bind_host(nullptr);
        root = nullptr;
        scene = nullptr;
        eng::Director::reset();
        host.reset();
    }
    void msg(int id, const json& body) { pkg->on_game_message(id, body.dump().c_str()); }
    void step(float seconds, float dt = 1.f / 64) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) eng::Director::instance().mainLoop(dt);
    }
    game_layer* controller() { return game_data::instance().m_game_layer; }
    LCards* cards() { return controller() ? controller()->_cards_layer : nullptr; }

    std::unique_ptr<host::SimHost> host;
    const mj_package_entry_table* pkg = nullptr;
    eng::Ref<eng::Scene> scene;
    eng::Ref<eng::Layer> root;
};

TEST_F(PackageTest, ControllerRoutesTileMessagesAndAHuOpensTheSettlement) {
    ASSERT_NE(cards(), nullptr);
    EXPECT_EQ(cards()->getName(), "LCards");
    msg(S2CP::game_config, {{"game_status", 0}});
    msg(S2CP::game_start, json::object());
    EXPECT_TRUE(cards()->isVisible());
    msg(S2CP::cai_shen, {{"cai_shen_value", 25}, {"card_value", 25}});
    msg(S2CP::hand_cards, {{"hand_cards", {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 41, 45, 46}}, {"card_count", 13},
                           {"bool_ani", false}});
    EXPECT_EQ(cards_3d_logic::instance().getCards(DOWN, LayoutCardsType::hand).size(), 13u);
    msg(S2CP::out_card, {{"show_id", CH_UP}, {"card_value", 27}, {"can_handle", true}});
    step(0.25f);
    EXPECT_TRUE(cards()->outingCard(UP)->isVisible());

    LGameDetailEnd* end = controller()->_game_end;
    ASSERT_NE(end, nullptr);
    eng::AudioEngine::instance().clearCalls();
    msg(S2CP::handle_result,
        {{"show_id", CH_DOWN}, {"from_chair_id", CH_UP}, {"handle_type", HandleType::hu}, {"card_value", 27}});
    // The hu voice belongs to the settlement screen, so it is heard once.
    for (const auto& c : eng::AudioEngine::instance().calls()) EXPECT_NE(c.fn, "playEffect") << c.path;
    step(1.875f);
    EXPECT_FALSE(end->isVisible());
    step(0.25f);
    EXPECT_TRUE(end->isVisible());
    // The cards layer writes no finished-hand state of its own; the settlement screen makes the game free.
    EXPECT_EQ(game_data::instance().m_game_status, GameStatus::free);

    // A damaged tile message through the entry point keeps the room running.
    pkg->on_game_message(S2CP::handled_cards, "{\"show_id\": 1, \"handled_count\": 9, \"handle_type\": 6}");
    pkg->on_game_message(S2CP::ting_card_msg, "[1, 2");
    EXPECT_TRUE(cards()->isVisible());
}

// A hu result whose claimer is no seat still opens the settlement screen 2 s later.
TEST_F(PackageTest, AHuWithoutASeatStillOpensTheSettlement) {
    for (const json& show_id : {json(-1), json(9)}) {
        SCOPED_TRACE(show_id.dump());
        msg(S2CP::game_config, {{"game_status", 0}});
        msg(S2CP::game_start, json::object());
        LGameDetailEnd* end = controller()->_game_end;
        ASSERT_NE(end, nullptr);
        end->hideLayer();
        msg(S2CP::out_card, {{"show_id", CH_UP}, {"card_value", 27}, {"can_handle", true}});
        step(0.25f);
        msg(S2CP::handle_result,
            {{"show_id", show_id}, {"from_chair_id", CH_UP}, {"handle_type", HandleType::hu}, {"card_value", 27}});
        step(1.875f);
        EXPECT_FALSE(end->isVisible());
        step(0.25f);
        EXPECT_TRUE(end->isVisible());
        EXPECT_EQ(game_data::instance().m_game_status, GameStatus::free);
    }
}

}  // namespace
}  // namespace cards_test
