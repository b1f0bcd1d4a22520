// The seat heads (frame base and game head), the result panel base and the table's status widgets.
#include "Controls/CLeftCount.h"
#include "Controls/CPhoneInfo.h"
#include "Controls/CTableDice.h"
#include "Controls/CUserHead.h"
#include "UILabelEx2.h"
#include "eng/director.h"
#include "frame_const.h"
#include "frame_layer.h"
#include "frame_logic.h"
#include "host/widgets.h"
#include "layers/LGameDetailEnd.h"
#include "uilayer/frame_redpack_rain.h"
#include "uilayer/frame_redpack_rain_hint.h"
#include "table_fixture.h"

namespace table_test {
namespace {

// Heads are indexed by view, not by chair: in a room of four, chair 0 sits at view 2 and chair 1
// at view 3. The tests enter a user by chair and then look at the head of the matching view.
class HeadTest : public TableTest {
protected:
    CUserHead* head(int view) const { return gl->_user_heads[view]; }
    eng::ImageView* corner(int view, int i) const {
        return eng::cast<eng::ImageView>(head(view)->findByName("_img_corner[" + std::to_string(i) + "]"));
    }
};

// Kind 0x10 shows the gold in its shortened form, 0x01 the plain score, which is read from the key
// "socre", and 0x00 an empty text even though the user has 50000 gold.
TEST_F(HeadTest, PlateFollowsTheRoomKind) {
    struct Case { int kind; long long gold, score; const char* text; };
    const Case cases[] = {{0x10, 11400, 0, "1.14万"}, {0x10, 19999, 0, "1.99万"}, {0x01, 0, 12345, "12345"},
                          {0x01, 0, -1200, "-1200"}, {0x00, 50000, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each row needs its own visit, because the room is set before the controller starts. The
        // first round throws away the stage that the test framework has just set up; nothing was
        // started there, so destroy() is skipped.
        TearDown();
        SetUp();
        host->setRoom({{"room_id", 7}, {"game_id", 225}, {"chair_count", 4}, {"room_kind", c.kind}});
        start();
        enter(1, user(1002, "b", 1, {{"gold", c.gold}, {"socre", c.score}}));
        EXPECT_EQ(head(3)->_score_label->getString(), c.text);
        EXPECT_FALSE(head(3)->findByName("_gold_bg")->isVisible());
    }
}

TEST_F(HeadTest, RingBannerAndMarks) {
    start();
    CUserHead* h = head(1);
    struct Case { double time, all; bool shown; float pct; };
    // The ring shows time divided by all as a percentage: 7.5 of 15 is 50. Zero or a negative time
    // hides it and leaves 0, and 20 of 15 is held at 100.
    for (const Case c : {Case{0, 15, false, 0}, Case{-1, 15, false, 0}, Case{7.5, 15, true, 50}, Case{20, 15, true, 100}}) {
        h->showReadyTimer(c.time, c.all);
        EXPECT_EQ(h->_timer->isVisible(), c.shown) << c.time;
        EXPECT_FLOAT_EQ(h->_timer->getPercentage(), c.pct) << c.time;
    }
    // The argument picks the side of the banner: 7 lights the right one and leaves the left one
    // dark, 1 lights the left.
    h->showBanker(7);
    EXPECT_TRUE(h->_banker_logo_right->isVisible());
    EXPECT_FALSE(h->_banker_logo_left->isVisible());
    h->showBanker(1);
    EXPECT_TRUE(h->_banker_logo_left->isVisible());
    // No user has entered, so these calls also have to work on a head without a record.
    h->showLeft();
    h->showName(true);  // before any record: an empty name
    EXPECT_EQ(h->_AR_player_name_label->getString(), "");
    // Clearing removes the banker mark but leaves the status image and the name label visible.
    h->clearData();
    EXPECT_FALSE(h->_banker_logo_left->isVisible());
    EXPECT_TRUE(h->_user_status_type->isVisible());
    EXPECT_TRUE(h->_AR_player_name_label->isVisible());
}

// Ten characters take 250 px, more than 160, so the kept part may fill 160 minus 30, that is 130
// px. Five characters take 125 px; a sixth would make 150.
TEST_F(HeadTest, NameCutToOneHundredSixty) {
    start();
    enter(1, user(1002, "一二三四五六七八九十", 1));
    head(3)->showName(true);
    EXPECT_EQ(head(3)->_AR_player_name_label->getString(), "一二三四五...");  // 25 px a character
}

TEST_F(HeadTest, NobleMarks) {
    struct Case { const char* name; int chair; json extra; const char* noble_flag; bool shown; const char* frame; };
    const json active = {{"member", 3}, {"master_right", 0x0100}};
    // For another player, bit 0x0100 of master_right chooses between the normal and the "unable"
    // picture, and member gives the number in its name. The value 4294967297 is 2 to the 32nd plus
    // 1: narrowed to 32 bits it would become 1 and show the mark, so the range has to be checked
    // before the conversion.
    const Case cases[] = {
        {"grey without the bit", 1, {{"member", 3}, {"master_right", 0}}, "1", true, "frame_userinfo_unable_vip3.png"},
        {"active with the bit", 1, active, "1", true, "frame_userinfo_vip3.png"},
        {"hidden by the room", 1, active, "0", false, ""},
        {"own, expired", 0, {{"member", 2}}, "1", true, "frame_userinfo_unable_vip2.png"},
        // The stored text read as a whole number: fractions are cut, what does not fit an int hides.
        {"a fraction above one", 1, active, "2.5", true, "frame_userinfo_vip3.png"},
        {"a fraction below one", 1, active, "0.5", false, ""},
        {"negative", 1, active, "-1", false, ""},
        {"huge", 1, active, "1e300", false, ""},
        {"beyond an int", 1, active, "4294967297", false, ""},
        {"not a number", 1, active, "yes", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Applied before start(), so the flag is already in place when the user enters and the
        // head is drawn.
        host->applyHostSettings({{"config", {{"bool_show_noble", c.noble_flag}}}});
        start();
        enter(c.chair, user(1001 + c.chair, "x", c.chair, c.extra));
        const int view = c.chair == 0 ? 2 : 3;
        auto* mark = corner(view, 4);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->isVisible(), c.shown);
        // The texture is compared only for a visible mark; the empty frame name in the hidden rows
        // is a filler.
        if (c.shown) { EXPECT_EQ(mark->texture().name, c.frame); }
    }
}

TEST_F(HeadTest, CharmBadgeAndUserDataEvents) {
    start();
    enter(0, user(1001, "a", 0));
    enter(1, user(1002, "b", 1));
    // The charm value belongs to touserid and the sender gets the opposite sign, so -20 for user
    // 1002 means +20 for user 1001. One event therefore changes two heads.
    frame_tools::call_event("update_gift_charm", {{"userid", 1001}, {"touserid", 1002}, {"charm", -20}});
    auto* giver = head(2)->findByName("_label_charm_up");
    auto* taker = head(3)->findByName("_label_charm_up");
    EXPECT_EQ(eng::cast<eng::Text>(giver)->getString(), "+20");
    EXPECT_EQ(eng::cast<eng::Text>(taker)->getString(), "-20");
    auto* badge = head(3)->findByName("_img_charm_up");
    // The badge starts fully transparent, has begun to show after 1.625 s and is hidden again by
    // 5.625 s, so the checks depend on these steps.
    EXPECT_EQ(badge->getOpacity(), 0);
    step(1.625f);
    EXPECT_GT(badge->getOpacity(), 0);
    step(4);
    EXPECT_FALSE(badge->isVisible());
    // Another user's refresh leaves the head alone; -1 redraws it from the room model.
    host->updateUser(1, {{"nickname", "新名"}});
    // updateUser changes only the host's record. This call carries it into the room model, and the
    // head still shows the old name until an event makes it redraw.
    frame_logic::set_user_data(1, *host->user(1));
    frame_tools::call_event("update_user_data", 1001);
    EXPECT_EQ(head(3)->get_name(), "b");
    frame_tools::call_event("update_user_data", -1);
    EXPECT_EQ(head(3)->get_name(), "新名");
}

// The first half taps through the director, so the avatar has to be reachable on screen. The
// second half calls the handler directly, on a head whose seat is empty.
TEST_F(HeadTest, TapPlaysTheClickAndRefreshesTheAvatar) {
    start();
    enter(1, user(1002, "b", 1));
    auto* face = eng::cast<host::UICustomImage>(head(3)->_user_face);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->user_id(), 1002);
    // Entering the user may already have refreshed the picture, so the tap is measured against
    // this count. The empty head below is expected to go from nothing to exactly 1.
    const int before = face->refreshes();
    tap(face);
    EXPECT_EQ(effects_of("frame/sound/click.mp3"), 1u);
    EXPECT_EQ(face->refreshes(), before + 1);
    // A head without a user only clicks and refreshes.
    auto* empty = eng::cast<host::UICustomImage>(head(1)->_user_face);
    head(1)->_on_btn_head(nullptr, eng::Widget::TouchEventType::ENDED);
    EXPECT_EQ(empty->refreshes(), 1);
}

// The box polls the host instead of being told of changes, so the new settings appear only after
// simulated time has passed. Network and battery are read at different intervals.
TEST_F(TableTest, PhoneStatusBox) {
    host->applyHostSettings({{"wifi", 0}, {"battery", 50}});
    start();
    CPhoneInfo* box = gl->_phone_info;
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->_m_data->isVisible());
    EXPECT_FALSE(box->_wifi->isVisible());
    // The shown percentage is squeezed into the range 9.375 to 90.625. The values tested here fit
    // 9.375 + 0.8125 * battery: 50 stays 50, 100 gives 90.625 and 0 gives 9.375.
    EXPECT_FLOAT_EQ(box->_bg_battery->getPercentage(), 50);
    EXPECT_EQ(box->_horologe->getString().size(), 5u);
    host->applyHostSettings({{"wifi", 1}, {"battery", 100}});
    // At 59 s the old network icon still stands and at 60.5 s the new one is there. The battery
    // keeps its old value at 60.5 s and has followed by 180.5 s.
    step(59);
    EXPECT_TRUE(box->_m_data->isVisible());
    step(1.5f);
    EXPECT_TRUE(box->_wifi->isVisible());
    EXPECT_FLOAT_EQ(box->_bg_battery->getPercentage(), 50);
    step(120);
    EXPECT_FLOAT_EQ(box->_bg_battery->getPercentage(), 90.625f);
    // A second start keeps one schedule.
    box->showPhoneInfo();
    box->showPhoneInfo();
    EXPECT_TRUE(box->isScheduled("CPhoneInfo.tick"));
    // One call ends the schedule although it was started several times.
    box->destory();
    EXPECT_FALSE(box->isScheduled("CPhoneInfo.tick"));
    EXPECT_FLOAT_EQ(CPhoneInfo::batteryPercent(0), 9.375f);
}

TEST_F(TableTest, NoNetworkQueryShowsWifi) {
    // The functions are taken away before start(), so the box never gets an answer. It then falls
    // back to the wifi icon and to 90.625, the value of a full battery.
    host->remove("get_wifi_status");
    host->remove("get_curr_battery");
    start();
    EXPECT_TRUE(gl->_phone_info->_wifi->isVisible());
    EXPECT_FLOAT_EQ(gl->_phone_info->_bg_battery->getPercentage(), 90.625f);
}

// The controller places the red-packet widgets during its start, before the frame has made them: they keep
// the frame's own places, and the start goes on to its end.
TEST_F(TableTest, RedPacketPlacementAtTheStartFindsNoWidgetYet) {
    start();
    auto* shell = frame_tools::get_frame_layer();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->get_redpack_rain_hint()->getPosition(), eng::Vec2(667, 675));
    EXPECT_EQ(shell->get_redpack_rain()->getPosition(), eng::Vec2(667, 375));
    // The default positions alone would not reveal a start that broke off, so the host's log is
    // searched for script errors as well.
    for (const auto& line : host->logLines()) EXPECT_EQ(line.find("script error"), std::string::npos) << line;
    // Placed afterwards, they move.
    frame_tools::set_redpack_hint_pos(667, 700);
    EXPECT_EQ(shell->get_redpack_rain_hint()->getPosition(), eng::Vec2(667, 700));
}

// showDice() without values must not show the animation, and no dice sound may play. The stored
// function still has to run, because whatever waits for the dice would otherwise never go on.
TEST_F(TableTest, DiceWithoutValuesOnlyWaitASecond) {
    start();
    int done = 0;
    gl->_table_dice->setCallFunc([&] { ++done; });
    gl->_table_dice->setCallFunc({});  // an empty one keeps the stored function
    gl->_table_dice->showDice();
    EXPECT_FALSE(gl->_table_dice->_dice_ani_1->isVisible());
    gl->_table_dice->showDiceResult();
    // Seven frames reach 0.875 s, too early for the function; two more reach 1.125 s, and by then
    // it has run exactly once.
    step(0.875f);
    EXPECT_EQ(done, 0);
    step(0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(effects_of("pelmoramajiang/sound/dice.mp3"), 0u);
}

// The tests send message 102 before they touch the panel, and node() then forces its parts so that
// no frames have to be stepped. result() plays one hand's settlement for the own user, 1001.
class FinishBaseTest : public TableTest {
protected:
    frame_finish_base* panel() const { return gl->_game_end; }
    // The panel makes its parts over the frames after 102, or at once when something reads them.
    eng::Node* node(const char* name) const {
        panel()->make_all_parts();
        return panel()->findByName(name);
    }
    // The record has to be stored before the event, since the event itself carries no data. The
    // waiver under test is the first of the four entries.
    void result(int waived) {
        frame_logic::set_user_win_lose(json{{"userid", json::array({1001})}, {"gold_change", json::array({0})},
                                            {"free_tax_deducted", json::array({waived, 0, 0, 0})}});
        frame_tools::call_event("frame_game_result");
    }
};

// Experience 8 is the lowest that shows the base; 7 hides both labels even with a fee of 10. The
// fee label also needs a fee above zero.
TEST_F(FinishBaseTest, BaseAndFeeForExperiencedPlayers) {
    struct Case { int exp; long long fee; bool base, fee_shown; };
    for (const Case c : {Case{7, 10, false, false}, Case{8, 0, true, false}, Case{8, 10, true, true}}) {
        SCOPED_TRACE(c.exp);
        TearDown();
        SetUp();
        host->updateUser(0, {{"exp", c.exp}});
        start();
        msg(102, {{"game_status", 0}});
        // The values are set before node() forces the parts, so they have to reach the labels even
        // if these are made later.
        panel()->set_base_tax(100, c.fee);
        EXPECT_EQ(node("_difen_label")->isVisible(), c.base);
        EXPECT_EQ(node("_taifei_label")->isVisible(), c.fee_shown);
        if (c.base) { EXPECT_EQ(eng::cast<eng::Text>(node("_difen_label"))->getString(), "底分:100"); }
    }
}

// A waived fee shows the bubble the first time and keeps it hidden when the same kind comes again.
// The offer without waiver follows other rules, and the version decides whether a tap on it does
// anything.
TEST_F(FinishBaseTest, FeeBubbleOncePerKind) {
    start();
    msg(102, {{"game_status", 0}});
    auto* bubble = node("_hint_taifei");
    result(1);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_TRUE(node("_delete_line")->isVisible());
    result(1);
    EXPECT_FALSE(bubble->isVisible());
    // Neither waiver nor VIP: the offer, after every hand; with the shop and version 622 a tap opens page 8.
    host->applyHostSettings({{"module_mask", 0x0001}, {"version", 622}});
    result(0);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(panel()->get_tax_type(), 3);
    panel()->on_btn_buy_vip(nullptr, eng::Widget::TouchEventType::ENDED);
    EXPECT_EQ(calls_of("on_do_task").back()[0], "open:8");
    // One version lower, the bubble changes its picture and a tap must place no order. The count
    // taken before the tap proves that, as the earlier order is still in the list.
    host->applyHostSettings({{"version", 621}});
    result(0);
    EXPECT_EQ(eng::cast<eng::ImageView>(bubble)->texture().name, "frame_taifei_hint_4.png");
    const size_t orders = count_of("on_do_task");
    panel()->on_btn_buy_vip(nullptr, eng::Widget::TouchEventType::ENDED);
    EXPECT_EQ(count_of("on_do_task"), orders);
    // The icon toggles the bubble.
    panel()->on_btn_tax_tips(nullptr, eng::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(bubble->isVisible());
    panel()->on_btn_tax_tips(nullptr, eng::Widget::TouchEventType::ENDED);
    EXPECT_TRUE(bubble->isVisible());
}

// Decides whether the player counts as out of gold, with finished task rewards added first. In a
// room with a minimum of 3000, 2000 plus 500 is too little, while 2000 plus 1000 meets it exactly
// and passes. In the second row 500 lies under the threshold of 1000, yet the alms record keeps
// the flow from starting.
TEST_F(FinishBaseTest, GoldCheckAfterTheTaskList) {
    struct Case { long long gold; json alms; long long min_gold; json rewards; int finished; bool broke; };
    const json gold500 = json::array({{{"id", 1}, {"cnt", 500}}});
    const json gold1000 = json::array({{{"id", 1}, {"cnt", 1000}}});
    const Case cases[] = {
        {0, json::object(), 0, json::array(), 0, true},
        {500, {{"threshold", 1000}, {"total", 3}, {"times", 2}, {"value", 2000}}, 0, json::array(), 0, false},
        {2000, {{"threshold", 1000}}, 3000, gold500, 1, true},
        {2000, {{"threshold", 1000}}, 3000, gold1000, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        TearDown();
        SetUp();
        // The limit bit is set only for rows with a minimum, so in the first two rows the room
        // itself sets no lower bound.
        host->setRoom({{"room_id", 7}, {"game_id", 225}, {"chair_count", 4}, {"room_kind", 0x10},
                       {"limit_mask", c.min_gold ? 1 : 0}, {"min_gold", c.min_gold}});
        host->updateUser(0, {{"gold", c.gold}});
        start();
        enter(0, user(1001, "自己", 0, {{"gold", c.gold}}));
        frame_logic::set_alms_data(c.alms);
        msg(102, {{"game_status", 0}});
        auto guides = [&] {
            size_t n = 0;
            // The comparison adds 1 for each send_data call whose first argument is 10018 and 0
            // for the others.
            for (const auto& a : calls_of("send_data")) n += a[0] == 10018;
            return n;
        };
        const size_t before = guides();  // the out-of-gold flow asks the server for its guide
        panel()->show_task_callback(1, c.finished, c.rewards);
        EXPECT_EQ(guides() > before, c.broke);
    }
}

// The player reaches the collusion report where he sees it: the dialog stands at the screen's centre.
TEST_F(FinishBaseTest, CollusionReportIsTickedAndSentAtTheScreenPointsItIsDrawnAt) {
    // Every step taps a fixed screen point instead of calling a handler, so a dialog drawn in the
    // wrong place fails even if its buttons work. The four steps are opening, ticking two rows,
    // sending and the closed dialog.
    start();
    seatAll();
    msg(102, {{"game_status", 0}});
    msg(10016, {{"userid", {1001, 1002, 1003, 1004}}, {"gold_change", {300, -50, -200, -50}}});
    auto* end = gl->_game_end;
    end->showLayer();
    step(0.25f);
    // The quarter second after each tap gives the panel two frames to react before the next check.
    auto at = [&](float x, float y) {
        eng::Director::instance().tap({x, y});
        host->afterEntry();
        step(0.25f);
    };
    const auto vs = eng::Director::instance().getVisibleSize();
    const float cx = vs.width / 2, cy = vs.height / 2;
    at(vs.width - 50, vs.height - 40);  // the report button in the top right corner
    auto* dialog = end->findByName("report_win");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    const auto box = dialog->getWorldBoundingBox();
    EXPECT_NEAR(box.getMidX(), cx, 1e-3);
    EXPECT_NEAR(box.getMidY(), cy, 1e-3);
    // Rows of 580 px, 75 px apart from the top of the 600 by 305 list; a tick box 35 px into its row.
    const float box_x = cx - 290 + 35, row1_y = cy - 152.5f + 258, row2_y = row1_y - 75;
    // On the 1334 by 750 stage the centre is (667, 375), so the tick boxes are at x 412 and the
    // rows at y 480.5 and 405.5. The first row is item 1, user 1002; the own user 1001 is not in
    // the report.
    at(box_x, row1_y);
    at(box_x, row2_y);
    EXPECT_TRUE(end->findByName("_user_item[1]")->findByName("_select")->isVisible());
    EXPECT_TRUE(end->findByName("_user_item[2]")->findByName("_select")->isVisible());
    at(cx, cy - 200);  // the send button
    // Both ticks travel in a single message, and count has to match the number of ids in it.
    EXPECT_EQ(sent(10002), (std::vector<json>{{{"kind", 3}, {"userid", {1002, 1003}}, {"count", 2}}}));
    EXPECT_FALSE(eng::cast<frame_window>(dialog)->get_show_type());
}

TEST_F(FinishBaseTest, GoldCheckStartsFromTheRoomModelsRecord) {
    start();
    enter(0, user(1001, "自己", 0, {{"gold", 5000}}));
    msg(102, {{"game_status", 0}});
    auto guides = [&] { return sent(10018).size(); };
    // The host's record says 0 but no user event told the room model yet: the model's 5000 stand.
    host->updateUser(0, {{"gold", 0}});
    // No finished task and no reward, so the balance alone decides.
    panel()->show_task_callback(0, 0, json::array());
    EXPECT_EQ(guides(), 0u);
    // This event makes the room model take over the host's 0, and the same call now asks for the
    // guide.
    pkg->on_game_user_score(1001, 0, 0);
    panel()->show_task_callback(0, 0, json::array());
    EXPECT_EQ(guides(), 1u);
}

// The range includes both ends. The rows just below silver and just above diamond catch a bound
// that is off by one.
TEST_F(FinishBaseTest, VipStatusOfAnyPropFromSilverToDiamond) {
    start();
    msg(102, {{"game_status", 0}});
    const int silver = FRAME_USER_PROP_ID::vip_silver, diamond = FRAME_USER_PROP_ID::vip_diamond;
    struct Case { int active; bool vip; };
    for (const Case c : {Case{silver, true}, Case{diamond, true}, Case{silver - 1, false}, Case{diamond + 1, false}}) {
        SCOPED_TRACE(c.active);
        json times = json::object();
        // Exactly one id gets a time other than zero, so the result can be traced to that prop
        // alone.
        for (int id = silver - 1; id <= diamond + 1; ++id) times[std::to_string(id)] = id == c.active ? 4102444800LL : 0;
        host->applyHostSettings({{"status_times", times}});
        // All rows share one visit, so the stored status is set back to let each result start from
        // the same state.
        frame_tools::set_config_value("frame_tax_status", "0");
        result(0);
        EXPECT_EQ(eng::cast<eng::ImageView>(node("_hint_taifei"))->texture().name,
                  c.vip ? "frame_taifei_hint_1.png" : "frame_taifei_hint_4.png");
        // Here neither shop nor version is set, so a player without VIP gets -1 rather than the 3
        // of the purchase offer.
        EXPECT_EQ(panel()->get_tax_type(), c.vip ? 0 : -1);
    }
}

TEST_F(FinishBaseTest, HiddenTestButtonIsMade) {
    start();
    msg(102, {{"game_status", 0}});
    panel()->make_all_parts();
    int hidden = 0;
    // Counting is needed because findByName gives back a single node, while this must prove that
    // exactly one hidden button has the name.
    for (const auto& c : panel()->getChildren())
        if (c->getName() == "_btn_close" && dynamic_cast<eng::Button*>(c.get()) && !c->isVisible()) ++hidden;
    EXPECT_EQ(hidden, 1);
}

TEST_F(FinishBaseTest, TwoChairRoomHasNoReportButton) {
    // The room has to be replaced before start(), while the chair count can still shape the panel.
    host->setRoom({{"room_id", 7}, {"game_id", 225}, {"chair_count", 2}, {"room_kind", 0x10}});
    start();
    msg(102, {{"game_status", 0}});
    EXPECT_FALSE(node("_btn_report")->isVisible());
}

}  // namespace
}  // namespace table_test
