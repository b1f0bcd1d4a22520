// The settlement screen: the fill from the finish message, its looks, its buttons and the next hand.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include "Controls/3D/CSelfCardsController.h"
#include "Controls/3D/CSelfHandCard3D.h"
#include "Controls/CGemeEndImageLine.h"
#include "Controls/CHandledCards.h"
#include "Controls/CUserHead.h"
#include "UILabelEx2.h"
#include "eng/render.h"
#include "cards_3d_logic.h"
#include "layers/LCards.h"
#include "layers/LGameDetailEnd.h"
#include "table_3d_layout.h"
#include "table_fixture.h"

namespace table_test {
namespace {

class SettlementTest : public TableTest {
protected:
    // Plays up to the point where a finish message can follow: configuration, free status, start
    // of the hand, 1.5 s for the dice, then the wild tile. The value 23 must agree with
    // cai_shen_value in finish(), since sorting and meld faces are checked against it.
    void play_to_finish() {
        start();
        seatAll();
        msg(102, {{"game_status", 0}, {"start_time", 15}, {"end_time", 15}});
        msg(103, {{"game_status", 0}});
        msg(101, json::object());
        step(1.5f);
        msg(106, {{"caishen_value", 23}});
    }
    // Records in the message's own order; chairs 2, 0, 3, 1.
    json finish(int hu, int pao, int cheng_bao = -1, int fan_cheng_bao = -1) const {
        // Two orders are mixed here. The hand and meld lists go by record, so entry 3 belongs to
        // chair_id[3], chair 1: hand 29, 28, 27, 13 and melds 31 and 47. hu_score goes by chair
        // number: chair 1 has 200, and 12345 is chair 3's. The scores carry no sign; the screen
        // adds it from hu_id.
        return {{"hu_id", hu},
                {"pao_id", pao},
                {"cheng_bao_id", cheng_bao},
                {"fan_cheng_bao_id", fan_cheng_bao},
                {"banker_id", 0},
                {"base_gold", 100},
                {"consume_gold", 10},
                {"cai_shen_value", 23},
                {"chair_id", json::array({2, 0, 3, 1})},
                {"hand_card", json::array({json::array({35, 23, 11}), json::array({19, 12, 47, 23}),
                                           json::array({41, 42}), json::array({29, 28, 27, 13})})},
                {"handled_card", json::array({json::array({24}), json::array(), json::array(), json::array({31, 47})})},
                {"handled_type", json::array({json::array({4}), json::array(), json::array(), json::array({6, 5})})},
                {"hu_score", json::array({100, 200, 300, 12345})},
                {"hu_type", json::array({203, 413})},
                {"fan_shu", 8}};
    }
    // Read anew at each call, because tests that loop over cases tear the table down and build
    // another; a kept pointer would belong to the old one.
    LGameDetailEnd* end() const { return gl->_game_end; }
    // Hidden tiles are passed over, as the list may still hold tiles from a longer hand that are
    // kept for reuse.
    std::vector<int> tiles(int view) const {
        std::vector<int> out;
        for (auto* t : end()->handTiles(view))
            if (t->isVisible()) out.push_back(t->getCardValue());
        return out;
    }
    // The settlement screen as drawn (a file of this process's own: test programs run side by side).
    std::string drawn() const {
        const std::string path = ::testing::TempDir() + "settlement_" + std::to_string(getpid()) + ".png";
        // EXPECT is needed here: a fatal assertion returns without a value and does not compile in
        // a function that returns a string.
        EXPECT_TRUE(eng::render::writePng(end(), path));
        std::string png;
        {
            // The inner block closes the stream before the file is removed. Binary mode keeps the
            // bytes as written, since the results are compared for equality.
            std::ifstream in(path, std::ios::binary);
            png.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::remove(path.c_str());
        return png;
    }
    bool signShown(int view) const { return end()->line(view)->_AR_hu_sign->isVisible(); }
    std::string sign(int view) const { return end()->line(view)->_AR_hu_sign->texture().name; }
};

TEST_F(SettlementTest, FillsEachLineByItsChair) {
    play_to_finish();
    // Chair 1 (the right view) wins on the discard of chair 3 (the left view).
    msg(129, finish(1, 3));
    // The finish message itself sets the table free, before the settlement screen is shown.
    EXPECT_EQ(gd().m_game_status, std::optional<int>(0));
    // Scores by chair: the own chair 0 lost 100, the winner won 200, chair 3 lost 12345.
    EXPECT_EQ(end()->line(3)->_AR_grade->getString(), "+200");
    EXPECT_EQ(end()->line(2)->_AR_grade->getString(), "-100");
    EXPECT_EQ(end()->line(4)->_AR_grade->getString(), "-300");
    // From ten thousand on the score is written in units of 万 with two decimals: 12345 gives 1.23.
    EXPECT_EQ(end()->line(1)->_AR_grade->getString(), "-1.23万");
    EXPECT_EQ(end()->line(3)->_AR_grade->getFntFile(), "pelmoramajiang/font/number_pelmoramajiang_ying.fnt");
    EXPECT_EQ(end()->line(1)->_AR_grade->getFntFile(), "pelmoramajiang/font/number_pelmoramajiang_shu.fnt");
    // Signs and hu text.
    EXPECT_EQ(sign(3), "hu_sign.png");
    EXPECT_EQ(sign(1), "dian_pao.png");
    EXPECT_FALSE(signShown(2));
    EXPECT_FALSE(signShown(4));
    EXPECT_EQ(end()->line(3)->_AR_win_type->getString(), "自摸 x2  清一色 x4    合计 8 倍");
    EXPECT_FALSE(end()->line(1)->_AR_win_type->isVisible());
    // Names and banker mark from the seats' records.
    EXPECT_EQ(end()->line(4)->_AR_player_name_label->getString(), "对家");
    EXPECT_TRUE(end()->line(2)->_banker->isVisible());
    EXPECT_FALSE(end()->line(3)->_banker->isVisible());
    // The winner's hand as sent, the others sorted with the wild tile.
    EXPECT_EQ(tiles(3), (std::vector<int>{29, 28, 27, 13}));
    // Sent as 19, 12, 47, 23: the wild 23 moves to the front and the rest rise in value. The
    // winner's hand above keeps its order, so its last tile stays the one it won with.
    EXPECT_EQ(tiles(2), (std::vector<int>{23, 12, 19, 47}));
    EXPECT_EQ(tiles(4), (std::vector<int>{23, 11, 35}));
    const auto& win = end()->handTiles(3);
    // Neighbouring tiles overlap by 4, and the winner's last tile stands another 14 apart from the
    // rest.
    const float step_x = end()->_HAND_CARD_WIDTH - 4;
    EXPECT_NEAR(win[1]->getPositionX() - win[0]->getPositionX(), step_x, 1e-3);
    EXPECT_NEAR(win[3]->getPositionX() - win[2]->getPositionX(), step_x + 14, 1e-3);
    // Melds: the winner's peng of 31 and a chi given with the white dragon, laid around the wild tile.
    const auto& melds = end()->meldGroups(3);
    ASSERT_EQ(melds.size(), 2u);
    EXPECT_EQ(melds[0]->type(), 6);
    // Sent as 47 with type 5, where the value is the highest of the run. With 23 wild, 47 stands
    // in for 23, so the run is 21, 22, 23 and its third tile is drawn as 47.
    EXPECT_EQ(melds[1]->value(), 23);
    EXPECT_EQ(melds[1]->tile(1)->getCardValue(), 21);
    EXPECT_EQ(melds[1]->tile(3)->getCardValue(), 47);
    // The table shows the other seats' hands face up.
    EXPECT_EQ(gl->_game_end->isVisible(), false);
}

// The lines are filled while the screen waits hidden: whatever comes first, showing it, clearing it or the
// next settlement, finds the fill done and in the order asked. Read from the tree, as it is drawn.
TEST_F(SettlementTest, AFillStillWaitingIsDoneBeforeTheScreenShowsOrClears) {
    // Gives "hidden" both for a missing line and for a hidden score, so the clearing case need not
    // care which of the two it meets.
    auto grade = [&](int view) {
        const std::string name = "_line_data_img[" + std::to_string(view) + "]";
        auto* line = end()->_bg_form->getChildByName<CGemeEndImageLine>(name);
        return line && line->_AR_grade->isVisible() ? line->_AR_grade->getString() : std::string("hidden");
    };
    json second = finish(1, 3);
    // The winner, chair 1, now has 8. A leftover of the first fill that ran late would put +200
    // back over the expected +8.
    second["hu_score"] = json::array({7, 8, 9, 10});
    // before is the time run between the finish message and the act. at_once says that the fill
    // must be complete when the act returns; the next settlement may leave its own fill waiting,
    // so that case is checked after the frames alone.
    struct Case { const char* name; float before; std::function<void()> then; bool at_once; const char* right_grade; };
    // The acts call end() when they run, not here, so they reach the table built for their own
    // case.
    const Case cases[] = {
        {"shown at once", 0, [&] { end()->showLayer(); }, true, "+200"},
        {"shown a frame later", 1.f / 64, [&] { end()->showLayer(); }, true, "+200"},
        {"cleared at once", 0, [&] { msg(102, {{"game_status", 0}}); }, true, "hidden"},
        {"the next settlement", 1.f / 64, [&] { msg(129, second); }, false, "+8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        play_to_finish();
        msg(129, finish(1, 3));
        // Equal arguments make this a single frame, so the act comes after one frame of waiting
        // work instead of after a full second.
        if (c.before > 0) step(c.before, c.before);
        c.then();
        if (c.at_once) {
            EXPECT_EQ(grade(3), c.right_grade);
        }
        // 64 frames are enough for leftover work to show itself; the second check catches a fill
        // that overwrites the right score later.
        step(1, 1.f / 64);  // and nothing runs over it afterwards
        EXPECT_EQ(grade(3), c.right_grade);
    }
}

// The lines made ahead wait in the form: a screen shown before any settlement shows none of them, and the
// settlement finds each line by its name in its place.
TEST_F(SettlementTest, LinesMadeAheadStayHiddenUntilTheSettlement) {
    play_to_finish();
    // Gives the frames in which the lines are made ahead, with no finish message sent yet.
    step(3);
    end()->showLayer();
    // Collects the lines in child order, passing over the form's other children, so that both
    // number and order can be checked.
    auto lines = [&] {
        std::vector<CGemeEndImageLine*> out;
        for (const auto& c : end()->_bg_form->getChildren())
            if (auto* l = eng::cast<CGemeEndImageLine>(c.get())) out.push_back(l);
        return out;
    };
    ASSERT_EQ(lines().size(), 4u);
    for (auto* l : lines()) EXPECT_FALSE(l->isVisible()) << l->getName();
    end()->hideLayer();
    msg(129, finish(1, 3));
    // Still four: the settlement takes the waiting lines into use and adds none beside them.
    ASSERT_EQ(lines().size(), 4u);
    for (int v = 1; v <= 4; ++v) {
        auto* l = end()->line(v);
        EXPECT_EQ(lines()[v - 1], l);  // in line order
        EXPECT_EQ(end()->_bg_form->getChildByName<CGemeEndImageLine>("_line_data_img[" + std::to_string(v) + "]"), l);
        EXPECT_TRUE(l->isVisible());
    }
}

TEST_F(SettlementTest, SignsByDiscardAndLiability) {
    // The winner is chair 1 and the discard is chair 3's in each case. Liability replaces the
    // plain discard sign on the same line, and in the last case cheng_bao puts its sign on chair 2
    // although the discard and fan both name chair 3.
    struct Case { int pao, cheng_bao, fan; int view; const char* sign; };
    // Chair 3 is the left view (1), chair 2 the up view (4).
    const Case cases[] = {
        {3, -1, -1, 1, "dian_pao.png"},
        {3, 3, -1, 1, "cheng_bao.png"},
        {3, -1, 3, 1, "fan_cheng_bao.png"},
        {3, 2, 3, 4, "cheng_bao.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sign);
        TearDown();
        SetUp();
        play_to_finish();
        msg(129, finish(1, c.pao, c.cheng_bao, c.fan));
        EXPECT_EQ(sign(c.view), c.sign);
        EXPECT_TRUE(signShown(c.view));
    }
}

TEST_F(SettlementTest, EndLooksByWinner) {
    struct Case { int hu; const char* bg; bool win_title; };
    // The look follows the own seat, chair 0: its win gives the win look, a win by chair 1 the
    // lose look. With pao at -1 nobody discarded the winning tile, which must not change the look.
    const Case cases[] = {{0, "win_bg.png", true}, {1, "lose_bg.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hu);
        TearDown();
        SetUp();
        play_to_finish();
        msg(129, finish(c.hu, -1));
        end()->showLayer();
        EXPECT_TRUE(end()->isVisible());
        EXPECT_EQ(end()->_bg_form->texture().name, c.bg);
        EXPECT_EQ(end()->_win_title->isVisible(), c.win_title);
        EXPECT_EQ(end()->_lose_title->isVisible(), !c.win_title);
        EXPECT_FALSE(gl->_ting_tips_btn->isVisible());
    }
}

TEST_F(SettlementTest, DrawShowsTheBannerThenTheWinLook) {
    play_to_finish();
    // A hu_id of -1 means no winner. The scores then carry a minus on each line and no line gets a
    // sign.
    msg(129, finish(-1, -1));
    EXPECT_TRUE(gl->_game_liuju->isVisible());
    EXPECT_EQ(gl->_game_liuju->texture().name, "end_no_card.png");
    EXPECT_GT(gl->_game_liuju->getContentSize().width, 0);
    for (int v = 1; v <= 4; ++v) {
        EXPECT_FALSE(signShown(v)) << v;
        EXPECT_EQ(end()->line(v)->_AR_grade->getString().substr(0, 1), "-") << v;
    }
    // The screen follows the banner after a delay: still hidden at 1.375 s, shown at 1.625 s.
    step(1.375f);
    EXPECT_FALSE(end()->isVisible());
    step(0.25f);
    EXPECT_TRUE(end()->isVisible());
    EXPECT_EQ(end()->_bg_form->texture().name, "win_bg.png");
    EXPECT_TRUE(end()->_win_title->isVisible());
    EXPECT_EQ(end()->_win_title->getString(), "胜利");
    EXPECT_FALSE(gl->_game_liuju->isVisible());
}

TEST_F(SettlementTest, AConfigurationDuringADrawsDelayKeepsTheScreenComing) {
    play_to_finish();
    msg(129, finish(-1, -1));
    // Half a second into the delay, so the configuration arrives while the screen is still due.
    step(0.5f);
    msg(102, {{"game_status", 0}});
    EXPECT_FALSE(end()->isVisible());
    EXPECT_EQ(end()->huId(), 0);  // cleared all the same
    // 0.5 + 1.125 = 1.625 s after the finish message, the same moment at which an undisturbed draw
    // has its screen up: the configuration neither cancels nor restarts the delay.
    step(1.125f);
    EXPECT_TRUE(end()->isVisible());
    EXPECT_EQ(game_data::instance().m_game_status, std::optional<int>(0));  // free
}

TEST_F(SettlementTest, ContinueReadiesAndGoesBackToTheWaitingLayout) {
    play_to_finish();
    msg(129, finish(0, 1));
    end()->showLayer();
    step(1);
    EXPECT_TRUE(gl->isReadyTimerRunning());
    // One tap does it all: it hides the screen, sends ready once, stops the count-down with its
    // ring and moves the seats to the waiting layout.
    tap(end()->_btn_continue);
    EXPECT_FALSE(end()->isVisible());
    EXPECT_EQ(count_of("send_ready_data"), 1u);
    EXPECT_FALSE(gl->isReadyTimerRunning());
    EXPECT_FALSE(gl->_user_heads[2]->_timer->isVisible());
    EXPECT_EQ(gl->_btn_ready->normalTexture().name, "btn_ready_2.png");
    EXPECT_EQ(gl->m_seat_type, 2);
    // The own head waits at 180 but plays at 375 - 196 = 179, so the narrow tolerance is what
    // tells the two layouts apart.
    EXPECT_NEAR(gl->_user_heads[2]->getPositionY(), 180, 1e-3);
}

TEST_F(SettlementTest, ContinueShortOfGoldWaitsWithTheButtons) {
    play_to_finish();
    host->updateUser(0, {{"gold", 0}});
    // The host's record is changed first and then the table is told of the score; the finish
    // message comes after both, so the tap finds no gold.
    pkg->on_game_user_score(1001, 0, 0);
    msg(129, finish(1, 0));
    end()->showLayer();
    step(2);
    tap(end()->_btn_continue);
    EXPECT_EQ(count_of("send_ready_data"), 0u);
    EXPECT_TRUE(gl->_btn_ready->isVisible());
    // No ready was sent, so the button keeps its asking look and the user can try again or change
    // table.
    EXPECT_EQ(gl->_btn_ready->normalTexture().name, "btn_ready_1.png");
    EXPECT_TRUE(gl->_btn_change_table->isVisible());
    EXPECT_TRUE(table_3d_layout::instance().label->isVisible());
}

TEST_F(SettlementTest, ChangeTableReseatsWhileFree) {
    play_to_finish();
    msg(129, finish(1, 0));
    end()->showLayer();
    // The finish message has already set the table free, so the change goes through with one
    // request for a new seat.
    tap(end()->_btn_change);
    EXPECT_EQ(count_of("re_sit_down"), 1u);
    EXPECT_FALSE(end()->isVisible());
}

TEST_F(SettlementTest, CloseRestoresTheTableAndTheResultButtonReopens) {
    play_to_finish();
    msg(129, finish(1, 0));
    end()->showLayer();
    step(1);
    tap(end()->_btn_close);
    EXPECT_FALSE(end()->isVisible());
    EXPECT_TRUE(gl->_btn_ready->isVisible());
    EXPECT_TRUE(gl->_btn_ready->isTouchEnabled());
    EXPECT_TRUE(gl->_btn_change_table->isVisible());
    ASSERT_TRUE(gl->_show_result_btn->isVisible());
    // No new message comes before this tap: closing only hides the screen, and the lines still
    // hold the scores for reopening.
    tap(gl->_show_result_btn);
    EXPECT_TRUE(end()->isVisible());
    EXPECT_EQ(end()->line(3)->_AR_grade->getString(), "+200");
}

TEST_F(SettlementTest, SecondHandShowsNothingOfTheFirst) {
    play_to_finish();
    msg(129, finish(1, 3));
    // Without melds in the first hand, finding none in the second would prove nothing.
    ASSERT_EQ(end()->meldGroups(3).size(), 2u);
    // Next hand: a draw with no melds and shorter hands; the earlier winner's line keeps nothing.
    msg(102, {{"game_status", 0}});
    msg(101, json::object());
    step(1.5f);
    json second = finish(-1, -1);
    second["handled_card"] = json::array({json::array(), json::array(), json::array(), json::array()});
    // Types and values are parallel lists, so both are emptied together.
    second["handled_type"] = second["handled_card"];
    second["hand_card"] = json::array({json::array({11}), json::array({12}), json::array({13}), json::array({14})});
    second["hu_type"] = json::array();
    msg(129, second);
    // Chair 1 is the last record, so its line shows 14 alone and none of the four tiles of the
    // first hand.
    EXPECT_EQ(tiles(3), (std::vector<int>{14}));
    // Groups may stay in the list for reuse; what counts is that none of them is visible.
    for (auto* g : end()->meldGroups(3)) EXPECT_FALSE(g->isVisible());
    for (int v = 1; v <= 4; ++v) {
        EXPECT_FALSE(signShown(v)) << v;
        EXPECT_FALSE(end()->line(v)->_AR_win_type->isVisible()) << v;
    }
}

// Draws the second settlement twice, once after another hand and once in a new room, and compares
// the pictures byte for byte. A tile, meld, sign or position left from the first hand would make
// them differ.
TEST_F(SettlementTest, SecondSettlementDrawsLikeAFreshRoomsFirst) {
    // The own seat wins with three melds; the other lines have longer or shorter hands, more or fewer melds.
    json second = finish(0, -1);
    // By record again: chair 2 goes from 3 tiles to 13 and loses its meld, chair 0 from 4 to 5 and
    // gains three melds, chair 3 from 13 to 10 and gains one, chair 1 from 4 to 13 and loses both.
    second["hand_card"] = json::array({json::array({11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24}),
                                       json::array({35, 36, 37, 38, 35}),
                                       json::array({41, 42, 43, 44, 45, 46, 31, 32, 33, 34}),
                                       json::array({25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38})});
    second["handled_card"] = json::array({json::array(), json::array({31, 12, 47}), json::array({29}), json::array()});
    second["handled_type"] = json::array({json::array(), json::array({6, 4, 5}), json::array({7}), json::array()});
    json first = finish(1, 3);
    // Record 2 is chair 3; its 13 tiles make sure that one line shrinks in the second hand.
    first["hand_card"][2] = json::array({11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17});
    play_to_finish();
    msg(129, first);
    end()->showLayer();
    step(1);
    // The screen is left by its button, as in play, so whatever the button resets is part of the
    // first picture.
    tap(end()->_btn_continue);
    msg(102, {{"game_status", 0}});
    msg(101, json::object());
    step(1.5f);
    msg(106, {{"caishen_value", 23}});
    msg(129, second);
    end()->showLayer();
    step(1);
    const std::string after_two = drawn();

    TearDown();
    SetUp();
    play_to_finish();
    msg(129, second);
    end()->showLayer();
    step(1);
    EXPECT_EQ(drawn(), after_two);
}

TEST_F(SettlementTest, ScreenMadeAfterEntryAsksTheHostAtEntryAndDrawsTheSame) {
    // Filled and shown before any frame ran, or after the frames that make the screen: the host's buttons are
    // asked for by the configuration alone, and the screen draws the same.
    std::string at_once;
    // The order matters: the pass without waiting stores its picture and the second pass is
    // compared with it.
    for (const bool wait : {false, true}) {
        SCOPED_TRACE(wait);
        if (wait) {
            TearDown();
            SetUp();
        }
        // play_to_finish() is not used because it runs 1.5 s of frames, which would give the
        // screen time to be made in both passes.
        start();
        seatAll();
        const size_t before = count_of("UIButtonExSmall");
        msg(102, {{"game_status", 0}});
        const size_t at_entry = count_of("UIButtonExSmall");
        // The configuration must ask for at least one button; otherwise the equality after showing
        // the screen would hold with nothing asked at all.
        EXPECT_GT(at_entry, before);
        // Two seconds of frames let the screen be made ahead of the finish message.
        if (wait) step(2);
        msg(129, finish(1, 3));
        end()->showLayer();
        EXPECT_EQ(count_of("UIButtonExSmall"), at_entry);
        if (wait) EXPECT_EQ(drawn(), at_once);
        else at_once = drawn();
    }
}

TEST_F(SettlementTest, MeldTilesTakeTheOwnHandsScaleOfTheSettlement) {
    // A group's tiles take the scale of the own hand's first slot when the group is made; the screen makes
    // groups ahead while no tile is raised, and a raised first tile at the settlement must still count.
    auto group_scale = [] {
        auto g = CHandledCards::create();
        g->setOwner(2);
        return g->tile(1)->getScaleX();
    };
    play_to_finish();
    // The groups made ahead get their scale during these frames, before a tile is raised.
    step(3);
    const float unraised = group_scale();
    CSelfCardsController::instance().setSelectedIndex(1);
    const float raised = group_scale();
    // If raising the tile changed nothing, the last check could not tell a fresh scale from a
    // stale one.
    ASSERT_NE(raised, unraised);
    msg(129, finish(1, 3));
    ASSERT_EQ(end()->meldGroups(3).size(), 2u);
    for (auto* g : end()->meldGroups(3))
        for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(g->tile(i)->getScaleX(), raised) << i;
}

TEST_F(SettlementTest, ShortListsAreWalkedToTheirLength) {
    play_to_finish();
    json m = finish(1, 3);
    m["chair_id"] = json::array({1, 0, 2, 3, 0, 1});  // more records than lists
    // One hand for six records: record 0, chair 1, gets it. Record 5 names chair 1 again with no
    // hand of its own and must not wipe the first.
    m["hand_card"] = json::array({json::array({11, 12})});
    // Three types against one value: the meld lists are walked to the shorter one, which leaves a
    // single meld.
    m["handled_type"] = json::array({json::array({6, 6, 6})});
    m["handled_card"] = json::array({json::array({31})});
    // The score list goes by chair, so 5 is chair 0's. The winner, chair 1, lies past its end and
    // counts as 0, shown as +0.
    m["hu_score"] = json::array({5});
    msg(129, m);
    EXPECT_EQ(tiles(3), (std::vector<int>{11, 12}));
    EXPECT_EQ(end()->meldGroups(3).size(), 1u);
    EXPECT_EQ(end()->line(3)->_AR_grade->getString(), "+0");
    EXPECT_EQ(end()->line(2)->_AR_grade->getString(), "-5");
}

// -- the next table ----------------------------------------------------------------------------------------

class NextTableTest : public SettlementTest {
protected:
    // A hand won by the own seat on its draw, the own user readied before it: the burst, the revealed hands and
    // the melds stand on the table.
    void hand_won(const json& config = json::object()) {
        start();
        seatAll();
        json c = {{"game_status", 0}, {"start_time", 15}, {"end_time", 15}};
        // The given keys replace or extend the defaults, which is how the friend room tests add a
        // room code and hand counts.
        c.update(config);
        msg(102, c);
        msg(103, {{"game_status", 0}});
        tap(gl->_btn_ready);
        // The tap only sends the request; the readied look comes with the host's status event,
        // which the test has to supply.
        status(0, 3);
        ASSERT_EQ(gl->_btn_ready->normalTexture().name, "btn_ready_2.png");
        msg(101, json::object());
        step(1.5f);
        msg(106, {{"caishen_value", 23}});
        msg(107, {{"hand_cards", json::array({11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24})}, {"bool_ani", false}});
        // Takes the own user out of the readied status before the finish, so a later table finds a
        // user who still has to ready.
        status(0, 2);
        msg(129, finish(0, -1));
        step(0.5f);
        // Shows that there is something to clear, so expect_cleared() cannot pass on an empty
        // table. A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(gl->_cards_layer->huAni()->isVisible());
        ASSERT_FALSE(cards_3d_logic::instance().getCards(1, 1).empty());
    }
    // A fresh table's picture: the last table's tiles, burst and result button are gone.
    void expect_cleared() const {
        auto& logic = cards_3d_logic::instance();
        for (int v = 1; v <= 4; ++v) {
            EXPECT_TRUE(logic.getCards(v, 1).empty()) << v;
            EXPECT_TRUE(logic.getHeaps(v).empty()) << v;
        }
        EXPECT_FALSE(gl->_cards_layer->isVisible());
        EXPECT_FALSE(gl->_cards_layer->huAni()->isVisible());
        // The button may not exist yet, and that counts as not shown.
        EXPECT_FALSE(gl->_show_result_btn && gl->_show_result_btn->isVisible());
        EXPECT_FALSE(gl->_card_cai_shen->isVisible());
        EXPECT_EQ(gl->m_seat_type, 2);  // the waiting layout
    }
    // The new table's ready button asks for ready and sends it.
    void expect_ready_button() {
        EXPECT_TRUE(gl->_btn_ready->isVisible());
        EXPECT_EQ(gl->_btn_ready->normalTexture().name, "btn_ready_1.png");
        EXPECT_TRUE(gl->_btn_ready->isTouchEnabled());
        // Both counts are taken before the tap and compared as differences, because the hand
        // before has already sent a ready. The grade count is watched since the same button can
        // open the grades instead.
        const size_t ready = count_of("send_ready_data"), grades = count_of("show_game_grade");
        tap(gl->_btn_ready);
        EXPECT_EQ(count_of("send_ready_data"), ready + 1);
        EXPECT_EQ(count_of("show_game_grade"), grades);
    }
    // The two messages that a new table sends: the configuration, then the free status.
    void new_table() {
        msg(102, {{"game_status", 0}, {"start_time", 15}});
        msg(103, {{"game_status", 0}});
    }
};

TEST_F(NextTableTest, ChangeOnTheSettlementGivesTheNewTableAReadyButton) {
    hand_won();
    end()->showLayer();
    // Change is tapped on the settlement screen itself, and the clearing is checked once the new
    // table's messages are in.
    tap(end()->_btn_change);
    ASSERT_EQ(count_of("re_sit_down"), 1u);
    new_table();
    expect_cleared();
    expect_ready_button();
}

TEST_F(NextTableTest, ChangeOnTheTableAfterTheSettlementClearsTheTable) {
    hand_won();
    end()->showLayer();
    tap(end()->_btn_close);
    ASSERT_TRUE(gl->_show_result_btn->isVisible());
    ASSERT_TRUE(gl->_btn_change_table->isVisible());
    tap(gl->_btn_change_table);
    ASSERT_EQ(count_of("re_sit_down"), 1u);
    // Here the table must be clear on the change itself, before the new table has said anything;
    // the second check makes sure that its messages bring nothing back.
    expect_cleared();
    new_table();
    expect_cleared();
    expect_ready_button();
}

TEST_F(NextTableTest, ChangeOnTheTableWhileReadied) {
    start();
    seatAll();
    new_table();
    tap(gl->_btn_ready);
    status(0, 3);
    // The ready button is locked at this point, but the change button beside it must still work.
    ASSERT_FALSE(gl->_btn_ready->isTouchEnabled());
    tap(gl->_btn_change_table);
    ASSERT_EQ(count_of("re_sit_down"), 1u);
    // The own user is no longer readied at the new table. Without this event the button would keep
    // the readied look, as the next test shows.
    status(0, 2);
    new_table();
    expect_ready_button();
}

// A readied own user keeps the readied look on the new table's information.
TEST_F(NextTableTest, AReadiedOwnUserStaysReadied) {
    start();
    seatAll();
    status(0, 3);
    new_table();
    EXPECT_EQ(gl->_btn_ready->normalTexture().name, "btn_ready_2.png");
    EXPECT_FALSE(gl->_btn_ready->isTouchEnabled());
}

class FriendNextTableTest : public NextTableTest {
    json room() const override {
        return {{"room_id", 7}, {"game_id", 225}, {"chair_count", 4}, {"room_kind", 0x10}, {"room_mode", 4}};
    }
};

// The series' last hand, its dismissal, then a new series at the same table under a new code.
TEST_F(FriendNextTableTest, ANewSeriesStartsOnAClearTableWithAReadyButton) {
    // curr_count 3 of 4 makes this the last hand of the series.
    hand_won({{"room_code", "845120"}, {"curr_count", 3}, {"total_count", 4}});
    msg(124, {{"game_status", 0}, {"game_user_count", 2}, {"game_user_name", json::array({"a", "b"})},
              {"game_user_grade", json::array({30, -30})}});
    // The dismissal has turned the ready button into the grade button, so the new series has a
    // changed look to undo.
    ASSERT_EQ(gl->_btn_ready->normalTexture().name, "btn_grade.png");
    // The new room code is what marks a new series; the seats and the table stay the same.
    msg(102, {{"game_status", 0}, {"room_code", "600311"}, {"curr_count", 0}, {"total_count", 4}});
    msg(103, {{"game_status", 0}});
    expect_cleared();
    EXPECT_EQ(gl->_btn_change_table->normalTexture().name, "btn_invite.png");
    expect_ready_button();
}

// The same series' code on a later information message leaves the table as it is.
TEST_F(FriendNextTableTest, TheSameSeriesKeepsItsTable) {
    // Only a free status follows this hand, with no new code, so the tiles of the finished hand
    // must stay.
    hand_won({{"room_code", "845120"}, {"curr_count", 1}, {"total_count", 4}});
    msg(103, {{"game_status", 0}});
    EXPECT_TRUE(gl->_cards_layer->isVisible());
    EXPECT_FALSE(cards_3d_logic::instance().getCards(1, 1).empty());
}

class FriendSettlementTest : public SettlementTest {
    json room() const override {
        return {{"room_id", 7}, {"game_id", 225}, {"chair_count", 4}, {"room_kind", 0x10}, {"room_mode", 4}};
    }
};

TEST_F(FriendSettlementTest, LastHandShowsOnlyTheGradeButton) {
    start();
    seatAll();
    msg(102, {{"game_status", 0}, {"room_code", "845120"}, {"curr_count", 3}, {"total_count", 4}});
    // The last hand is recognised from the counts in the configuration alone, 3 of 4, before it is
    // played.
    EXPECT_FALSE(gd().CanContinue);
    EXPECT_EQ(gl->_label_inning->getString(), "3/4");
    EXPECT_EQ(gl->_room_title_text->getString(), "房间号:845120");
    msg(101, json::object());
    step(1.5f);
    json m = finish(0, 1);
    // The final grades come inside the finish message here, while a dismissal brings them in
    // message 124.
    m["game_user_count"] = 2;
    m["game_user_name"] = json::array({"a", "b"});
    m["game_user_grade"] = json::array({30, -30});
    msg(129, m);
    EXPECT_FALSE(gl->isReadyTimerRunning());  // no count-down in friend rooms
    end()->showLayer();
    EXPECT_FALSE(end()->_btn_continue->isVisible());
    // With the continue button gone, the remaining one moves to the middle, half of 1334.
    EXPECT_FLOAT_EQ(end()->_btn_change->getPositionX(), 667);
    ASSERT_TRUE(end()->hasGradeTable());
    EXPECT_EQ(end()->gradeTable()["room_code"], "845120");
    EXPECT_EQ(end()->gradeTable()["grade_list"].size(), 2u);
    gd().FriendData.currcount = 3;
    tap(end()->_btn_change);
    const auto grades = calls_of("show_game_grade");
    ASSERT_EQ(grades.size(), 1u);
    // The grade record goes to the host as JSON text in the first argument, so it is parsed before
    // its fields are compared.
    EXPECT_EQ(json::parse(grades[0][0].get<std::string>())["room_code"], "845120");
    EXPECT_EQ(gl->_btn_ready->normalTexture().name, "btn_grade.png");
    EXPECT_EQ(gl->_btn_change_table->normalTexture().name, "btn_out.png");
}

TEST_F(FriendSettlementTest, DismissalBuildsTheGradeRecord) {
    start();
    seatAll();
    msg(102, {{"game_status", 0}, {"room_code", "845120"}, {"curr_count", 1}, {"total_count", 8}});
    msg(124, {{"game_status", 0}, {"game_user_count", 2}, {"game_user_name", json::array({"a", "b"})},
              {"game_user_grade", json::array({12, -12})}});
    // Only 1 of 8 hands is counted, so it is the dismissal that ends the series, not the count.
    EXPECT_FALSE(gd().CanContinue);
    EXPECT_EQ(gl->_game_grade_table["room_code"], "845120");
    ASSERT_EQ(gl->_game_grade_table["grade_list"].size(), 2u);
    // Names and grades are joined by their index: entry 1 is "b" with -12.
    EXPECT_EQ(gl->_game_grade_table["grade_list"][1]["grade"], -12);
    // After the dismissal the ready button opens the grades.
    tap(gl->_btn_ready);
    EXPECT_EQ(calls_of("show_game_grade").size(), 1u);
}

TEST(MeldGroup, ValuesWithTheWildTile) {
    struct Case { int type, value, wild; std::array<int, 3> faces; bool top; };
    // For a run the type tells where the value stands: lowest for 3 (11 gives 11, 12, 13), middle
    // for 4 (24 gives 23, 24, 25), highest for 5 (19 gives 17, 18, 19).
    const Case cases[] = {
        {6, 23, 23, {47, 47, 47}, false},  // peng of the wild tile
        {6, 47, 23, {47, 47, 47}, false},  // peng of the white dragon
        {4, 24, 23, {47, 24, 25}, false},  // chi around the wild tile's rank
        {3, 11, 0, {11, 12, 13}, false},
        {5, 19, 0, {17, 18, 19}, false},
        {7, 31, 0, {31, 31, 31}, true},
    };
    for (const auto& c : cases) {
        const auto v = CHandledCards::meldValues(c.type, c.value);
        for (int i = 0; i < 3; ++i) {
            // meldValues() is not told the wild tile and returns plain values; the wild one is
            // drawn as 47. With 23 wild, 23, 24, 25 is seen as 47, 24, 25. A wild value of 0 means
            // there is none and must replace nothing.
            const int shown = v[i] == c.wild && c.wild != 0 ? 47 : v[i];
            EXPECT_EQ(shown, c.faces[i]) << c.type << " " << c.value << " " << i;
        }
    }
}

TEST_F(SettlementTest, MeldGroupReusesItsTilesAcrossKinds) {
    start();
    auto group = CHandledCards::create();
    group->setOwner(2);
    CSelfHandCard3D* first = group->tile(1);
    // Kind 10 gives the first tile no value and puts 31 on the fourth, so the kind that follows
    // has to undo both.
    group->setHandledData(10, 31, std::nullopt, 23);
    group->showCards();
    EXPECT_EQ(group->tile(1)->getCardValue(), 0);
    EXPECT_EQ(group->tile(4)->getCardValue(), 31);
    EXPECT_TRUE(group->tile(4)->isVisible());
    group->setHandledData(6, 12, std::nullopt, 23);
    group->showCards();
    // The same tile object is used again, so its value and body frame must be set afresh: the
    // frame has to be the ground one after kind 10, and the fourth tile hidden.
    EXPECT_EQ(group->tile(1), first);
    EXPECT_EQ(group->tile(1)->getCardValue(), 12);
    EXPECT_EQ(group->tile(1)->bodyFrame(), group->tile(1)->groundPath());
    EXPECT_FALSE(group->tile(4)->isVisible());
    group->hideCards();
    EXPECT_FALSE(group->isVisible());
}

}  // namespace
}  // namespace table_test
