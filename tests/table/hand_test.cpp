// A hand on the table: dispatch of the game messages, the deal animation, the clock and the back key.
#include "Controls/3D/CSelfCardsController.h"
#include "Controls/CLeftCount.h"
#include "Controls/CardRecorderCtrl.h"
#include "Controls/CardRecorderView.h"
#include "Controls/CTableDice.h"
#include "Controls/CUserHead.h"
#include "cards_3d_layout.h"
#include "cards_3d_logic.h"
#include "layers/LCards.h"
#include "layers/LGameDetailEnd.h"
#include "table_3d_layout.h"
#include "table_fixture.h"

namespace table_test {
namespace {

const std::vector<int> kDealt = {25, 11, 23, 47, 12, 31, 33, 35, 41, 19, 18, 17, 21};

class HandTest : public TableTest {
protected:
    void to_free_table() {
        start();
        seatAll();
        msg(102, {{"game_status", 0}, {"start_time", 15}, {"show_hand_card_time", 3}});
        msg(103, {{"game_status", 0}});
    }
    size_t shown(int view) const {
        size_t n = 0;
        auto& kit = cards_3d_layout::instance();
        for (int slot = 1; slot <= 14; ++slot)
            if (auto* w = kit.handCardWidget(view, slot); w && w->isVisible()) ++n;
        return n;
    }
    std::vector<int> own_hand() const { return cards_3d_logic::instance().getCards(2, 1); }
};

TEST_F(HandTest, DealInFourStepsWithMessagesHeld) {
    to_free_table();
    msg(128, {{"dice_result", json::array({3, 5})}});
    msg(101, json::object());
    msg(106, {{"caishen_value", 23}});
    const size_t sounds = effects_of("pelmoramajiang/sound/send_card.mp3");
    msg(107, {{"hand_cards", kDealt}, {"card_count", 13}, {"bool_ani", true}});
    EXPECT_EQ(count_of("pause_message"), 1u);
    EXPECT_EQ(effects_of("pelmoramajiang/sound/send_card.mp3"), sounds + 1);
    EXPECT_EQ(shown(1), 3u);
    // A message that arrives now is held by the host until the deal ends.
    host->deliverGameMessage(126, R"({"left_count": 83})");
    EXPECT_EQ(gl->_left_count->count(), 0);
    const size_t counts[] = {6, 9, 13};
    for (size_t n : counts) {
        step(0.75f);
        EXPECT_EQ(shown(1), n);
        EXPECT_EQ(shown(3), n);
        EXPECT_EQ(shown(4), n);
    }
    EXPECT_EQ(effects_of("pelmoramajiang/sound/send_card.mp3"), sounds + 4);
    EXPECT_TRUE(gl->_user_heads[1]->_run_score->isVisible());
    EXPECT_EQ(count_of("restore_message"), 0u);
    EXPECT_NE(gd().m_game_status, std::optional<int>(2));
    step(0.75f);
    EXPECT_EQ(count_of("pause_message"), 1u);
    EXPECT_EQ(count_of("restore_message"), 1u);
    EXPECT_EQ(gd().m_game_status, std::optional<int>(2));
    EXPECT_EQ(gl->_left_count->count(), 83);  // the held message came through
    // The own hand: wild tiles first, the white dragon in the wild tile's place, the rest ascending.
    const std::vector<int> sorted = {23, 11, 12, 17, 18, 19, 21, 47, 25, 31, 33, 35, 41};
    EXPECT_EQ(gl->cardsDownCardValues(), sorted);
    step(2);
    EXPECT_EQ(count_of("restore_message"), 1u);
}

TEST_F(HandTest, HandWithoutAnimationHoldsNothing) {
    to_free_table();
    msg(101, json::object());
    msg(107, {{"hand_cards", kDealt}, {"bool_ani", false}});
    step(4);
    EXPECT_EQ(count_of("pause_message"), 0u);
}

// A table joined in the middle of a hand has no game start: its hand message shows the tiles, so that the
// trust button can be seen and tapped. Before play it changes nothing.
TEST_F(HandTest, HandWithoutAnimationShowsTheTilesOfATableRebuiltInPlay) {
    struct Case { int status; bool shown; };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.status);
        if (started) {
            pkg->destroy();
            script::end_visit();
            started = false;
        }
        start();
        seatAll();
        msg(102, {{"game_status", c.status}});
        msg(103, {{"game_status", c.status}});
        ASSERT_FALSE(gl->_cards_layer->isVisible());
        msg(107, {{"hand_cards", kDealt}, {"card_count", 13}, {"bool_ani", false}});
        EXPECT_EQ(gl->_cards_layer->isVisible(), c.shown);
        EXPECT_EQ(own_hand().size(), 13u);
        EXPECT_EQ(count_of("pause_message"), 0u);
        EXPECT_FALSE(gl->_btn_remain->isVisible());  // only a game start shows the recorder button
        if (!c.shown) continue;
        msg(118, {{"show_id", 0}, {"trust", 1}});
        tap(gl->_cards_layer->noTrustButton());
        EXPECT_EQ(sent(1005), (std::vector<json>{{{"trust", 0}}}));
    }
}

TEST_F(HandTest, GameStartMovesHeadsRollsDiceAndStartsTheClock) {
    to_free_table();
    msg(105, {{"banker_id", 1}});  // chair 1: the right view
    msg(128, {{"dice_result", json::array({3, 5})}});
    msg(101, json::object());
    EXPECT_EQ(gd().m_game_status, std::optional<int>(1));
    EXPECT_TRUE(gd().isPlayedGame);
    EXPECT_FALSE(gl->_btn_ready->isVisible());
    EXPECT_TRUE(gl->_btn_remain->isVisible());
    EXPECT_EQ(gl->m_seat_type, 1);
    EXPECT_TRUE(gl->_table_dice->_dice_ani_1->isVisible());
    EXPECT_TRUE(gl->_table_dice->_dice_ani_2->isVisible());
    EXPECT_EQ(effects_of("pelmoramajiang/sound/dice.mp3"), 1u);
    ASSERT_NE(gl->_user_heads[3]->_banker_logo_left, nullptr);
    EXPECT_TRUE(gl->_user_heads[3]->_banker_logo_left->isVisible());
    EXPECT_FALSE(gl->_user_heads[3]->_banker_logo_right->isVisible());
    step(0.5f);
    EXPECT_FLOAT_EQ(gl->_user_heads[2]->getScale(), 0.8f);
    EXPECT_NEAR(gl->_user_heads[2]->getPositionY(), 375 - 196, 1e-3);
    EXPECT_TRUE(gl->isReadyTimerRunning());
    step(1.125f);
    EXPECT_FALSE(gl->_table_dice->isVisible());
    EXPECT_FALSE(gl->isReadyTimerRunning());
    EXPECT_TRUE(table_3d_layout::instance().label->isVisible());

    // The tile-recorder button shown at the start opens the recorder's panel.
    auto* recorder = eng::cast<CardRecorderCtrl>(gl->_cardRecorderCtrl);
    ASSERT_NE(recorder, nullptr);
    EXPECT_FALSE(recorder->get_view()->isVisible());
    tap(gl->_btn_remain);
    EXPECT_TRUE(recorder->get_view()->isVisible());
    EXPECT_EQ(effects_of("pelmoramajiang/sound/click.mp3"), 1u);
}

TEST_F(HandTest, DispatchTable) {
    to_free_table();
    // Ids without a handler change nothing and raise no error.
    const size_t before = host->calls().size();
    for (int id : {100, 104, 120, 127, 131, 999, 10000}) msg(id, {{"left_count", 5}});
    EXPECT_EQ(gl->_left_count->count(), 0);
    EXPECT_EQ(count_of("show_hinting"), 0u);
    (void)before;
    // 126 goes to the counter and shows it at once unless asked to animate.
    msg(126, {{"left_count", 60}, {"show_ani", true}});
    EXPECT_EQ(gl->_left_count->count(), 60);
    EXPECT_FALSE(gl->_left_count->isVisible());
    msg(126, {{"left_count", 59}});
    EXPECT_TRUE(gl->_left_count->isVisible());
    EXPECT_EQ(gl->_left_count->getOpacity(), 255);
    // 109 counts down, by one without a count, never below 0.
    msg(109, {{"left_count", 1}});
    msg(109, json::object());
    msg(109, json::object());
    EXPECT_EQ(gl->_left_count->count(), 0);
    // 128 is stored for the next start, in list order.
    msg(128, {{"dice_result", json::array({6, 2})}});
    EXPECT_EQ(gl->_table_dice->result(), (std::vector<int>{6, 2}));
    // 103 takes the status and the multiple; 135 opens the quick shop.
    msg(103, {{"game_status", 2}, {"mul", 3}});
    EXPECT_EQ(gd().Multiple, 3);
    EXPECT_EQ(gl->m_seat_type, 1);
    msg(135, {{"message", "x"}});
    msg(135, json::object());
    EXPECT_EQ(count_of("show_simple_shop") + count_of("show_hinting"), 1u);
}

TEST_F(HandTest, DamagedMessagesChangeNothing) {
    to_free_table();
    const auto status = gd().m_game_status;
    pkg->on_game_message(102, "{not json");
    pkg->on_game_message(129, "[1,2,3]");
    msg(137, {{"nChairId", 1}, {"nCardsCount", 99}, {"cbCardsData", json::array({11, 12})}});
    msg(124, {{"game_status", 0}, {"game_user_count", 9}, {"game_user_name", json::array({"a"})},
              {"game_user_grade", json::array()}});
    EXPECT_EQ(gd().m_game_status, status);
    EXPECT_EQ(cards_3d_logic::instance().getCards(3, 1), (std::vector<int>{11, 12}));
    EXPECT_TRUE(gl->_game_grade_table["grade_list"].empty());
}

// However long a hand list from the server, no hand gets more than a full hand of tiles: neither the tile
// model nor the tiles made for it.
TEST_F(HandTest, HandListsAreCutToAFullHand) {
    to_free_table();
    msg(101, json::object());
    step(1.5f);
    const json many = std::vector<int>(1000, 11);
    auto& kit = cards_3d_layout::instance();
    auto& logic = cards_3d_logic::instance();
    struct Case { const char* what; int id; json body; int view; };
    const Case cases[] = {
        {"own hand", 107, {{"hand_cards", many}, {"card_count", 1000}, {"bool_ani", false}}, 2},
        {"own hand dealt", 107, {{"hand_cards", many}, {"card_count", 1000}, {"bool_ani", true}}, 2},
        {"seat hand", 108, {{"show_id", 1}, {"hand_cards_count", 1000}, {"hand_cards", many}}, 3},
        {"test hand", 137, {{"nChairId", 2}, {"nCardsCount", 1000}, {"cbCardsData", many}}, 4},
        {"revealed hand", 129, {{"hu_id", -1}, {"pao_id", -1}, {"chair_id", json::array({3})}, {"hand_card", json::array({many})}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msg(c.id, c.body);
        step(3.25f);  // past a deal animation
        EXPECT_EQ(logic.getCards(c.view, 1).size(), 14u);
        if (c.view == 2) {
            EXPECT_LE(gl->cardsDownCardValues().size(), 14u);
            EXPECT_LE(CSelfCardsController::instance().handCards().size(), 14u);
        } else {
            EXPECT_EQ(kit.handCardWidget(c.view, 15), nullptr);
        }
    }
    EXPECT_LE(gl->_game_end->handTiles(1).size(), 14u);
}

TEST_F(HandTest, ConfigurationSettingsAndFriendState) {
    start();
    msg(102, {{"game_status", 0}, {"start_time", 12}, {"end_time", 20}, {"kick_time", 90}, {"open_lock_table", 1},
              {"open_end_kick", 0}, {"is_auto_ready", 1}, {"show_hand_card_time", 5}, {"base_gold", 123456}});
    EXPECT_EQ(gd().StartTime, 12);
    EXPECT_EQ(gd().EndTime, 20);
    EXPECT_EQ(gd().KickTime, 90);
    EXPECT_EQ(gd().OpenLockTable, 1);
    EXPECT_EQ(gd().OpenEndKick, 0);
    EXPECT_EQ(gd().IsAutoReady, 1);
    EXPECT_EQ(gd().ShowHandCardTime, 5);
    EXPECT_EQ(gd().BaseGold, 123456);
    ASSERT_NE(gl->_game_end, nullptr);
    EXPECT_EQ(gl->_room_title_text->getString(), "底分：12.35万");
    EXPECT_TRUE(gl->_room_title->isVisible());
    // A later message without a field keeps the setting.
    msg(102, {{"game_status", 0}});
    EXPECT_EQ(gd().StartTime, 12);
    // The settlement message hides the title again.
    msg(129, {{"hu_id", 0}, {"chair_id", json::array({0, 1, 2, 3})}});
    EXPECT_FALSE(gl->_room_title->isVisible());
}

TEST_F(HandTest, ConfigurationNumbersThatDoNotFitAreNotWrapped) {
    // Each value goes into the status, an int setting, a long long one and the series count of one 102.
    // A status or count that does not fit reads as 0; a setting that does not fit keeps its value.
    struct Case { json value; int status; int start_time; long long consume; int curr; };
    const Case cases[] = {
        {2, 2, 2, 2, 2},
        {2.9, 2, 2, 2, 2},  // a fraction is cut
        {-1, -1, -1, -1, -1},
        {4294967298LL, 0, 12, 4294967298LL, 0},  // beyond an int: 2 once wrapped
        {-4294967294LL, 0, 12, -4294967294LL, 0},
        {1e300, 0, 12, 7, 0},                    // beyond every range
        {-1e300, 0, 12, 7, 0},
        {18446744073709551615ULL, 0, 12, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        TearDown();
        SetUp();
        start();
        msg(102, {{"start_time", 12}, {"consume_gold", 7}});
        msg(102, {{"game_status", c.value}, {"start_time", c.value}, {"consume_gold", c.value}, {"curr_count", c.value}});
        EXPECT_EQ(gd().m_game_status, std::optional<int>(c.status));
        EXPECT_EQ(gd().StartTime, c.start_time);
        EXPECT_EQ(gd().ConsumeGold, c.consume);
        EXPECT_EQ(gd().FriendData.currcount, c.curr);
    }
}

TEST_F(HandTest, TimerMessageLightsTheSeatOnTurn) {
    to_free_table();
    auto& table = table_3d_layout::instance();
    msg(125, {{"timer_len", 10}, {"show_id", 4}, {"bool_ani", true}});
    EXPECT_TRUE(table.label->isVisible());
    ASSERT_NE(table.light[2], nullptr);
    EXPECT_TRUE(table.light[2]->isVisible());
    msg(125, {{"timer_len", 10}, {"show_id", -1}, {"bool_ani", false}});
    EXPECT_FALSE(table.label->isVisible());
    for (int v = 1; v <= 4; ++v)
        if (table.light[v]) { EXPECT_FALSE(table.light[v]->isVisible()) << v; }
    msg(125, {{"show_id", 1}});  // no length: nothing happens
    EXPECT_FALSE(table.label->isVisible());
}

struct BackCase {
    const char* name;
    std::optional<int> status;
    int currcount;
    bool dialog;
};

TEST_F(HandTest, BackKeyDecision) {
    const BackCase cases[] = {
        {"dealing", 1, 0, true}, {"playing", 2, 0, true}, {"free", 0, 0, false}, {"friend series", 0, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        start();
        gd().m_game_status = c.status;
        gd().FriendData.currcount = c.currcount;
        gl->on_click_back();  // the game's part; the frame's own handling follows it in the entry point
        auto* hint = eng::Director::instance().getRunningScene()->findByName("frame_hint_win");
        const bool dialog = hint && hint->isVisible();
        EXPECT_EQ(dialog, c.dialog);
        if (!c.dialog) {
            auto* exit = eng::Director::instance().getRunningScene()->findByName("frame_exit_win");
            ASSERT_NE(exit, nullptr);
            EXPECT_TRUE(exit->isVisible());
        }
    }
}

TEST_F(HandTest, BackKeyOverTheSettlementRestoresTheButtons) {
    to_free_table();
    msg(101, json::object());
    step(1.5f);
    msg(129, {{"hu_id", 0}, {"chair_id", json::array({0, 1, 2, 3})}});
    gl->_game_end->showLayer();
    pkg->on_click_back();
    host->afterEntry();
    EXPECT_TRUE(gl->_game_end->isVisible());
    EXPECT_TRUE(gl->_btn_ready->isVisible());
    EXPECT_EQ(gl->_btn_ready->normalTexture().name, "btn_ready_1.png");
    EXPECT_TRUE(gl->_show_result_btn->isVisible());
}

TEST_F(HandTest, DestroyBeforeAnyConfigurationStopsTheCountDown) {
    start();
    gl->_time_num = 5;
    gl->setOverReadyTime(5, false);
    pkg->destroy();
    started = false;
    step(6);
    EXPECT_EQ(count_of("close_game"), 0u);
}

}  // namespace
}  // namespace table_test
