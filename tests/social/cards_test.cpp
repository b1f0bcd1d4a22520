// Player pop-up with the gift grid, the detail card with the kick-out, and the own card.
#include <map>

#include "frame_const.h"
#include "frame_logic.h"
#include "host/widgets.h"
#include "social_fixture.h"
#include "uilayer/frame_hint_win.h"
#include "uilayer/frame_user_info_other.h"
#include "uilayer/frame_user_info_other_detail.h"
#include "uilayer/frame_user_info_self.h"
#include "uilayer/frame_user_info_tools.h"
#include "uilayer/frame_userinfo_gift_item.h"

namespace {

using namespace social_test;
namespace ut = frame_user_info_tools;

// ---------------------------------------------------------------- shared rules

TEST(CardRules, WinRateRecordAndKText) {
    // The rate is a whole percentage, cut down and not rounded: 62 of 93 games is 66.67 and gives
    // 66. With no games at all the result is 0, a case that has to be kept out of the division.
    EXPECT_EQ(ut::win_rate(62, 31, 0), 66);
    EXPECT_EQ(ut::win_rate(0, 0, 0), 0);
    EXPECT_EQ(ut::win_rate(1, 2, 0), 33);
    EXPECT_EQ(ut::win_rate_text(0, 0, 0), "胜率:0%");
    EXPECT_EQ(ut::record_text(0, 0, 0), "战绩:0胜/0负/0平");
    EXPECT_EQ(ut::record_text(5, 3, 1), "战绩:5胜/3负/1平");

    // From 1000 on the value is shown in K, with two decimals below 10000 and one from there up;
    // smaller and negative values stay as they are. The number of decimals is picked before
    // rounding, so 9999 becomes 10.00K. Halves go up: 12350 gives 12.4K and 1005 gives 1.01K,
    // which formatting the quotient as a double would miss, since 12.35 and 1.005 are stored
    // slightly too small.
    const std::pair<long long, const char*> k_cases[] = {
        {12345, "12.3K"}, {12350, "12.4K"}, {1999, "2.00K"}, {9999, "10.00K"}, {1005, "1.01K"}, {1000, "1.00K"},
        {999, "999"},     {-20, "-20"},     {100000, "100.0K"}, {10000, "10.0K"}, {0, "0"},
    };
    for (const auto& [v, text] : k_cases) EXPECT_EQ(ut::k_text(v), text) << v;
}

TEST(CardRules, HeadFrameIdMustBeAnInteger) {
    using nlohmann::json;
    // The file number is 3000 plus the id, whether the id comes as a number or as a string of
    // digits: 12 gives 3012 and the text 7 gives 3007. Zero is an id like the rest.
    EXPECT_EQ(ut::head_frame_file({{"head_frame", 12}}), "../5000/prop_3012.png");
    EXPECT_EQ(ut::head_frame_file({{"head_frame", "7"}}), "../5000/prop_3007.png");
    EXPECT_EQ(ut::head_frame_file({{"head_frame", 0}}), "../5000/prop_3000.png");
    // true, null and 1.5 are refused along with text that merely begins with a digit, because the
    // value becomes part of a file path.
    for (const json& bad : {json("../../x"), json("1/../2"), json(1.5), json::array(), json(true), json(nullptr)})
        EXPECT_FALSE(ut::head_frame_file({{"head_frame", bad}})) << bad.dump();
    EXPECT_FALSE(ut::head_frame_file(json::object()));
}

// ---------------------------------------------------------------- player pop-up

class PopupTest : public SocialTest {
protected:
    // The prices decide how many gift cells there are, up to five. The pop-up gets its place
    // before init(), and the middle layer it is added to keeps it alive after the local pointer is
    // gone.
    frame_user_info_other* make_popup(const std::vector<double>& prices) {
        auto w = frame_user_info_other::create();
        shell()->get_game_window_middle_layout()->addChild(w);
        w->setPosition(667, 375);
        w->init(prices);
        return w.get();
    }
    // Opens chair 1's pop-up through the frame, placed at the screen's centre.
    frame_user_info_other* open_chair1() {
        // The chair data has to be in place before opening, as it gives the pop-up its position
        // and scale. User 2002 sits on chair 1.
        frame_tools::init_other_user_info_win_data(json::array({{{"chair", 1}, {"x", 667}, {"y", 375}, {"scale", 1}}}));
        frame_tools::open_user_info_win_with_userid(2002);
        return middle<frame_user_info_other>("frame_user_info_other");
    }
};

TEST_F(PopupTest, PricesFollowOwnedGiftsGiftCardsAndPrice) {
    struct Case {
        const char* what;
        std::vector<double> prices;
        // Key 201 holds the gift cards; the keys from 101 on hold the gifts in the order of the
        // prices.
        json props;
        std::vector<std::string> amounts;
        std::vector<std::string> icons;  // "" hidden
        std::vector<std::string> charms;
    };
    const std::string gold = "frame_userinfo_gift_gold.png", card = "frame_userinfo_ticket.png";
    // The rule behind the rows: price 0 is free, even for an owned gift; an owned gift costs one
    // of itself and shows its own picture; then gift cards pay if they cover the whole price;
    // otherwise it costs 1000 gold per point. With two cards, price -2 takes 2 cards but -5 takes
    // 5000 gold. The charm text is the price with its sign.
    const Case cases[] = {
        {"defaults, nothing owned", {-1, -2, -5, 1, 2}, json::object(),
         {"1000", "2000", "5000", "1000", "2000"}, {gold, gold, gold, gold, gold}, {"-1", "-2", "-5", "+1", "+2"}},
        {"two gift cards", {-1, -2, -5, 1, 2}, {{"201", 2}},
         {"1", "2", "5000", "1", "2"}, {card, card, gold, card, card}, {"-1", "-2", "-5", "+1", "+2"}},
        {"an owned gift of price -5", {-1, -2, -5, 1, 2}, {{"103", 1}, {"201", 9}},
         {"1", "2", "1", "1", "2"}, {card, card, "frame/hudongbiaoqing/move_img/2.png", card, card},
         {"-1", "-2", "-5", "+1", "+2"}},
        {"free gift", {0, 3}, {{"101", 1}}, {"免费", "3000"}, {"", gold}, {"+0", "+3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Running the fixture's TearDown and SetUp by hand gives each case a fresh room, so the
        // props of one case do not reach the next. The framework's own TearDown then closes the
        // last one.
        TearDown();
        SetUp();
        seat_all();
        host->applyHostSettings({{"props", c.props}});
        auto* w = make_popup(c.prices);
        w->set_user_data(frame_logic::get_user_data_with_userid(2002));
        ASSERT_EQ(w->get_gifts().size(), c.amounts.size());
        for (size_t i = 0; i < c.amounts.size(); ++i) {
            auto* cell = w->get_gifts()[i];
            EXPECT_EQ(cell->gold_label()->getString(), c.amounts[i]) << i;
            EXPECT_EQ(cell->gold_image()->isVisible(), !c.icons[i].empty()) << i;
            if (!c.icons[i].empty()) { EXPECT_EQ(cell->gold_image()->texture().name, c.icons[i]) << i; }
            EXPECT_EQ(cell->charm_label()->getString(), c.charms[i]) << i;
        }
    }
}

TEST_F(PopupTest, GridGeometryByCount) {
    seat_all();
    // inner is the height of the scrolled area. Two rows need 2 * 110 + 10 = 230; with one cell or
    // none it stays at 150. Seven prices still make five cells.
    struct Case { std::vector<double> prices; size_t cells; float inner; };
    const Case cases[] = {
        {{}, 0, 150}, {{1}, 1, 150}, {{1, 2, 3, 4}, 4, 230}, {{1, 2, 3, 4, 5}, 5, 230}, {{1, 2, 3, 4, 5, 6, 7}, 5, 230},
    };
    for (const auto& c : cases) {
        auto* w = make_popup(c.prices);
        ASSERT_EQ(w->get_gifts().size(), c.cells) << c.prices.size();
        EXPECT_FLOAT_EQ(w->get_scroll_gift()->getInnerContainerSize().height, c.inner) << c.prices.size();
        // Integer division gives two rows already at four cells: 4 / 4 + 1 = 2, with all four in
        // the upper row.
        const float rows = c.cells / 4 + 1;
        for (size_t i = 0; i < c.cells; ++i) {
            auto p = w->get_gifts()[i]->getPosition();
            const float xs[4] = {60, 180, 300, 420};
            EXPECT_FLOAT_EQ(p.x, xs[i % 4]);
            // y grows upwards, so the first row is the highest. With five cells in two rows, cell
            // 0 is at (2 - 1 + 0.5) * 110 + 5 = 170 and cell 4 at (2 - 2 + 0.5) * 110 + 5 = 60.
            EXPECT_FLOAT_EQ(p.y, (rows - (i / 4 + 1) + 0.5f) * 110 + 5);
            EXPECT_EQ(w->get_gifts()[i]->get_gift_id(), 1011 + static_cast<int>(i));
        }
    }
}

// The pop-up is built late; every way of showing it must find it in place, its cells in order and the
// scale given before showing applied.
TEST_F(PopupTest, ShownPopupIsBuiltInFull) {
    seat_all();
    const struct {
        const char* what;
        std::function<void(frame_user_info_other*)> show;
    } cases[] = {
        {"shown at once", [](frame_user_info_other* w) { w->show_window(true, false); }},
        {"shown with the pop-in", [](frame_user_info_other* w) { w->show_window(true, true); }},
        {"made visible", [](frame_user_info_other* w) { w->setVisible(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* w = make_popup({-1, -2, -5, 1, 2});
        // Set before the parts need to exist, so the pop-up has to remember the scale and apply it
        // when it is built.
        w->set_win_scale(0.5f);
        c.show(w);
        ASSERT_NE(w->findByName("_bg"), nullptr);
        EXPECT_FLOAT_EQ(w->findByName("_bg")->getScaleX(), 0.5f);
        EXPECT_NE(w->findByName("_bg")->getChildByName("_head"), nullptr);
        const auto& cells = w->get_scroll_gift()->getInnerContainer()->getChildren();
        ASSERT_EQ(cells.size(), 5u);
        for (size_t i = 0; i < cells.size(); ++i) {
            auto* cell = dynamic_cast<frame_userinfo_gift_item*>(cells[i].get());
            ASSERT_NE(cell, nullptr);
            // Child order, name and id must agree, though they count differently: the third child
            // is _gifts[3] with id 1013.
            EXPECT_EQ(cell->getName(), "_gifts[" + std::to_string(i + 1) + "]");
            EXPECT_EQ(cell->get_gift_id(), 1011 + static_cast<int>(i));
        }
        auto* gold = dynamic_cast<eng::Text*>(cells[2]->findByName("_gold"));
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->getString(), "5000");
    }
}

TEST_F(PopupTest, GiftTapSendsOneOrTenThenClicks) {
    seat_all();
    int clicks_at_send = -1;
    // Notes the click count at the moment message 10009 is sent, which shows the order of message
    // and click; the totals afterwards could not tell. The count stays -1 if the message never
    // goes out.
    host->set<void(int, const std::string&)>("send_data",
                                            [&](int id, const std::string&) { if (id == 10009) clicks_at_send = clicks(); });
    auto* w = open_chair1();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    const int before = clicks();
    tap(w->get_gifts()[2]);
    EXPECT_EQ(clicks_at_send, before);  // the click follows the message
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_FALSE(w->isVisible());
    auto bodies = sent(10009);
    ASSERT_EQ(bodies.size(), 1u);
    // The third cell maps to egg + 2. The sender is the own player, chair 0 and id 1001, and the
    // receiver is named by user id, not by chair.
    EXPECT_EQ(bodies[0], (json{{"from_chair_id", 0}, {"to", 2002}, {"from", 1001},
                               {"gift_id", FRAME_USER_PROP_ID::egg + 2}, {"count", 1}}));

    // The ten-shot flag holds across openings.
    frame_tools::open_user_info_win_with_userid(2002);
    tap(w->findByName("_select_btn"));
    EXPECT_TRUE(w->findByName("_select")->isVisible());
    // Closing and opening again between the choice and the tap proves that opening does not reset
    // the flag.
    frame_tools::close_other_user_info_win();
    frame_tools::open_user_info_win_with_userid(2002);
    EXPECT_EQ(w->get_gifts()[0]->gold_label()->getString(), "1000");  // prices stay those of one gift
    tap(w->get_gifts()[0]);
    bodies = sent(10009);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]["count"], 10);
    EXPECT_EQ(bodies[1]["gift_id"], FRAME_USER_PROP_ID::egg);
}

TEST_F(PopupTest, GiftCardBarWithoutShopStopsTakingTaps) {
    seat_all();
    auto* w = open_chair1();
    tap(w->findByName("_ticket_bg"));
    EXPECT_EQ(host->orders(), std::vector<std::string>{});
    EXPECT_FALSE(w->findByName("_ticket_add")->isVisible());

    host->applyHostSettings({{"module_mask", FRAME_MASK_MODULE::MASK_MODULE_SHOP}});
    // A second pop-up is made after the mask has changed, so it is built and filled with the shop
    // bit already set.
    auto* w2 = make_popup({-1});
    w2->set_user_data(frame_logic::get_user_data_with_userid(2003));
    w2->show_window(true, false);
    EXPECT_TRUE(w2->findByName("_ticket_add")->isVisible());
    tap(w2->findByName("_ticket_bg"));
    EXPECT_EQ(host->orders(), std::vector<std::string>{"open:2"});
}

TEST_F(PopupTest, InfoAndReportButtonsOpenTheirWindowsAndHide) {
    seat_all();
    auto* w = open_chair1();
    tap(w->findByName("_btn_ti"));
    EXPECT_FALSE(w->isVisible());
    auto* detail = window<frame_user_info_other_detail>("frame_user_info_other_detail");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->get_userid(), 2002);
    detail->show_window(false, false);

    frame_tools::open_user_info_win_with_userid(2002);
    tap(w->findByName("_btn_report"));
    EXPECT_FALSE(w->isVisible());
    auto* report = shell()->get_window_layout()->getChildByName("frame_report_win_single");
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
}

TEST_F(PopupTest, RefreshOnlyForItsUserAndOnlyWhenHeld) {
    seat_all();
    auto* w = make_popup({-1});
    w->show_window(true, false);  // open, but holding nobody yet
    // updateUser changes the host's record, and on_game_user_data tells the frame about it. With
    // no user set, the pop-up ignores the message and its record text stays empty.
    host->updateUser(1, {{"win_count", 3}});
    pkg->on_game_user_data(2002, 1, 0);  // nobody shown yet: nothing happens
    EXPECT_EQ(dynamic_cast<eng::Text*>(w->findByName("_record"))->getString(), "");
    w->set_user_data(frame_logic::get_user_data_with_userid(2002));
    host->updateUser(1, {{"win_count", 4}});
    host->updateUser(2, {{"win_count", 9}});
    // The host already holds 4 wins for user 2002, but this message is for 2003, so the pop-up
    // must still read 3. The message for 2002 then brings the 4.
    pkg->on_game_user_data(2003, 2, 0);
    EXPECT_EQ(dynamic_cast<eng::Text*>(w->findByName("_record"))->getString(), "战绩:3胜/0负/0平");
    pkg->on_game_user_data(2002, 1, 0);
    EXPECT_EQ(dynamic_cast<eng::Text*>(w->findByName("_record"))->getString(), "战绩:4胜/0负/0平");
}

// ---------------------------------------------------------------- noble badge

TEST_F(PopupTest, NobleBadgeByLevelAndActiveBit) {
    seat_all();
    auto keep = eng::make<frame_user_info_other_detail>();
    auto* detail = keep.get();
    shell()->get_window_layout()->addChild(detail);
    detail->init();
    struct Case { long long member; long long master_right; bool shown; const char* image; bool label; };
    const long long on = MASTER_RIGHT_MASK::UMR_MASK_NOBLE_ACTIVATED;
    // Level 0 hides the badge even with the active bit set. For the other levels the level picks
    // the picture and the bit picks its normal or its unable form. The last row, on | 1, shows
    // that the bit is tested by itself: a further bit in master_right changes nothing.
    const Case cases[] = {
        {0, on, false, nullptr, false},
        {3, 0, true, "frame_userinfo_unable_vip3.png", false},
        {3, on, true, "frame_userinfo_vip3.png", true},
        {2, on | 1, true, "frame_userinfo_vip2.png", true},
    };
    for (const auto& c : cases) {
        detail->set_user_data(json{{"user_id", 2002}, {"member", c.member}, {"master_right", c.master_right}});
        auto* vip = dynamic_cast<eng::ImageView*>(detail->findByName("_vip"));
        ASSERT_NE(vip, nullptr);
        EXPECT_EQ(vip->isVisible(), c.shown) << c.member;
        if (!c.shown) continue;
        EXPECT_EQ(vip->texture().name, c.image);
        auto* label = dynamic_cast<eng::TextBMFont*>(detail->findByName("_vip_label"));
        EXPECT_EQ(label->isVisible(), c.label);
        // The level text is written even when the label is hidden; what tells active from inactive
        // is which of the label and _vip_unable can be seen.
        EXPECT_EQ(label->getString(), "贵族" + std::to_string(c.member));
        EXPECT_EQ(detail->findByName("_vip_unable")->isVisible(), !c.label);
    }
}

// ---------------------------------------------------------------- detail card

TEST_F(PopupTest, DetailCardFace) {
    seat_all();
    // The score comes from the key socre. Charm and praise follow the K rule, 12345 becoming 12.3K
    // and 999 staying whole, while gold is shown with all its digits. 62 wins in 93 games give
    // 66%.
    host->updateUser(1, {{"charm", 12345}, {"praise", 999}, {"gold", 123456}, {"socre", -7}, {"sex", 1},
                         {"win_count", 62}, {"lose_count", 31}});
    pkg->on_game_user_data(2002, 1, 0);
    frame_tools::open_other_user_info_detail(2002);
    auto* d = window<frame_user_info_other_detail>("frame_user_info_other_detail");
    ASSERT_NE(d, nullptr);
    auto text = [&](const char* n) { return dynamic_cast<eng::Text*>(d->findByName(n))->getString(); };
    EXPECT_EQ(text("_charm"), "12.3K");
    EXPECT_EQ(text("_like"), "999");
    EXPECT_EQ(text("_gold"), "123456");
    EXPECT_EQ(text("_score"), "积分:-7");
    EXPECT_EQ(text("_win_rate"), "胜率:66%");
    EXPECT_EQ(dynamic_cast<eng::ImageView*>(d->findByName("_sex"))->texture().name, "frame_userinfo_man.png");
    // Head frames show (host version 630); an id that is not a number shows none.
    auto* frame = dynamic_cast<eng::ImageView*>(d->findByName("_head_bg"));
    EXPECT_EQ(frame->texture().name, "../5000/prop_3000.png");
    auto rec = *frame_logic::get_user_data_with_userid(2002);
    rec["head_frame"] = "x/../y";
    d->set_user_data(rec);
    // A bad id hides the picture that was on show a moment ago instead of leaving the old frame in
    // place.
    EXPECT_FALSE(frame->isVisible());
    auto* head = dynamic_cast<host::UICustomImage*>(d->findByName("_head"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->user_id(), 2002);
}

TEST_F(PopupTest, KickRoutingByCardCountAndShopBit) {
    struct Case { long long cards; long long mask; bool shown; bool sends; bool dialog; };
    // Key 202 holds the kick cards. One card sends the kick straight away; no card but the shop
    // bit leads to a dialog whose left button orders open:2; with neither, the button is hidden.
    const Case cases[] = {
        {1, 0, true, true, false},
        {0, FRAME_MASK_MODULE::MASK_MODULE_SHOP, true, false, true},
        {0, 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards * 10 + c.mask);
        TearDown();
        SetUp();
        seat_all();
        host->applyHostSettings({{"props", {{"202", c.cards}}}, {"module_mask", c.mask}});
        frame_tools::open_other_user_info_detail(2003);
        auto* d = window<frame_user_info_other_detail>("frame_user_info_other_detail");
        step(0.25f);
        auto* ti = d->findByName("_btn_ti");
        EXPECT_EQ(ti->isVisible(), c.shown);
        if (!c.shown) continue;
        tap(ti);
        auto kicks = sent(10003);
        EXPECT_EQ(kicks.size(), c.sends ? 1u : 0u);
        if (c.sends) { EXPECT_EQ(kicks[0], (json{{"userid", 1001}, {"touserid", 2003}})); }
        EXPECT_TRUE(d->isVisible());  // the card stays open
        auto* hint = shell()->get_hint_win();
        EXPECT_EQ(hint && hint->isVisible(), c.dialog);
        if (c.dialog) {
            step(0.25f);
            tap(hint->findByName("_btn_left"));
            EXPECT_EQ(host->orders(), std::vector<std::string>{"open:2"});
        }
    }
}

TEST_F(PopupTest, DetailCardRereadsKickCardsEverySecondWhileShown) {
    seat_all();
    host->applyHostSettings({{"module_mask", FRAME_MASK_MODULE::MASK_MODULE_SHOP}});
    frame_tools::open_other_user_info_detail(2003);
    auto* d = window<frame_user_info_other_detail>("frame_user_info_other_detail");
    EXPECT_EQ(d->get_ti_card(), 0);
    // Only the host's props change here and no message is sent, so the new count can reach the
    // card just through its own reread, which falls within the 1.25 s.
    host->applyHostSettings({{"props", {{"202", 2}}}});
    step(1.25f);
    EXPECT_EQ(d->get_ti_card(), 2);
}

// ---------------------------------------------------------------- own card

class SelfCardTest : public SocialTest {
protected:
    // The own id, 1001, leads the same opening call to the own card instead of the pop-up.
    frame_user_info_self* open_self() {
        frame_tools::open_user_info_win_with_userid(1001);
        step(0.25f);
        return window<frame_user_info_self>("frame_user_info_self");
    }
    std::string label(frame_user_info_self* w, const char* n) {
        return dynamic_cast<eng::Text*>(w->findByName(n))->getString();
    }
};

TEST(SelfCardText, TimeLeft) {
    // Seconds are dropped, never rounded up: 3725 s is 1 h 2 min 5 s, and 59 s reads as 0 minutes.
    // Hours run on past a day.
    EXPECT_EQ(frame_user_info_self::time_left_text(3725), "1时2分");
    EXPECT_EQ(frame_user_info_self::time_left_text(59), "0时0分");
    EXPECT_EQ(frame_user_info_self::time_left_text(25 * 3600), "25时0分");
    EXPECT_EQ(frame_user_info_self::time_left_text(3600 + 59 * 60 + 59), "1时59分");
}

TEST_F(SelfCardTest, PropButtonStates) {
    struct Case { long long end_offset; long long count; long long mask; const char* text; bool shown; };
    // A running time wins over the count, so 30 s left with five cards shows the time. Next, a
    // count above 0 shows the use text. The get text comes last, and its button appears only with
    // the mask set, the one thing in which the last two rows differ.
    const Case cases[] = {
        {3725, 0, 0, "1时2分", true},
        {30, 5, 0, "0时0分", true},
        {25 * 3600, 0, 0, "25时0分", true},
        {0, 2, 0, "使用(2)", true},   // ends now: not running
        {-100, 0, 1, "获取", true},
        {-100, 0, 0, "获取", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TearDown();
        SetUp();
        start_self();
        // Both props get the same numbers, as the amulet (205) and the double card (206) follow
        // one set of rules. End times are absolute seconds, hence kNow plus the offset.
        host->applyHostSettings({{"props", {{"205", c.count}, {"206", c.count}}},
                                 {"status_times", {{"205", kNow + c.end_offset}, {"206", kNow + c.end_offset}}},
                                 {"module_mask", c.mask}});
        auto* w = open_self();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(label(w, "_label_amulet"), c.text);
        EXPECT_EQ(w->findByName("_btn_amulet")->isVisible(), c.shown);
        EXPECT_EQ(label(w, "_label_double_card"), c.text);
        EXPECT_EQ(w->findByName("_btn_double_card")->isVisible(), c.shown);
    }
}

TEST_F(SelfCardTest, CountdownAdvancesAndFallsBackWhileShown) {
    start_self();
    host->applyHostSettings({{"props", {{"205", 1}}}, {"status_times", {{"205", kNow + 125}}}});
    auto* w = open_self();
    EXPECT_EQ(label(w, "_label_amulet"), "0时2分");
    // 125 s is 2 min 5 s; 60 s later about 65 s are left, which reads as 1 minute. Another 70 s
    // pass the end, and the button falls back to the one amulet owned.
    step(60);
    EXPECT_EQ(label(w, "_label_amulet"), "0时1分");
    step(70);
    EXPECT_EQ(label(w, "_label_amulet"), "使用(1)");
    w->show_window(false, false);
    host->applyHostSettings({{"props", {{"205", 3}}}});
    step(2);
    EXPECT_EQ(label(w, "_label_amulet"), "使用(1)");  // hidden: not refreshed
}

TEST_F(SelfCardTest, PropTapRouting) {
    start_self();
    host->applyHostSettings({{"props", {{"205", 2}}},
                             {"status_times", {{"206", kNow + 600}}},
                             {"module_mask", FRAME_MASK_MODULE::MASK_MODULE_SHOP},
                             {"prop_records", {{"205", {{"id", 205}, {"caption", "护身符"}}}}}});
    // The captions are read when the card is made.
    auto* w = open_self();
    // Requests may already be waiting once the card is open, so later checks compare with this
    // number rather than with 0.
    const size_t pending = host->pendingHttp().size();

    // Double card running: only the click.
    const int c0 = clicks();
    tap(w->findByName("_btn_double_card"));
    EXPECT_EQ(clicks(), c0 + 1);
    EXPECT_TRUE(host->orders().empty());
    EXPECT_FALSE(shell()->get_hint_win() && shell()->get_hint_win()->isVisible());

    // Two amulets: the confirm dialog, then the request on its left button.
    tap(w->findByName("_btn_amulet"));
    auto* hint = shell()->get_hint_win();
    ASSERT_TRUE(hint && hint->isVisible());
    EXPECT_EQ(dynamic_cast<eng::Text*>(hint->findByName("_label_content"))->getString(), "是否立即使用积分护身符？");
    step(0.25f);
    tap(hint->findByName("_btn_left"));
    ASSERT_EQ(host->pendingHttp().size(), pending + 1);
    EXPECT_NE(host->pendingHttp().back().url.find("prop=205&param="), std::string::npos);
    ASSERT_TRUE(host->answerHttp("prop/use", "1", 1, R"({"rescode":1,"resdata":{}})"));
    const auto& toasts = host->toasts();
    ASSERT_GE(toasts.size(), 2u);
    // One success makes two toasts in a fixed order: the general one, then one built from the
    // prop's caption. The card also lowers its count from 2 to 1.
    EXPECT_EQ(toasts[toasts.size() - 2], "道具已使用成功");
    EXPECT_EQ(toasts.back(), "护身符使用成功！");
    EXPECT_EQ(w->get_amulet(), 1);

    // A refused use changes nothing.
    w->user_prop_callback(7, FRAME_USER_PROP_ID::amulet);
    EXPECT_EQ(w->get_amulet(), 1);
}

TEST_F(SelfCardTest, DoubleCardToastNeedsItsCaption) {
    start_self();
    host->applyHostSettings({{"props", {{"206", 1}}}});
    auto* w = open_self();
    const size_t toasts = host->toasts().size();
    // No prop_records entry was given for 206, so there is no caption and no toast, yet the count
    // still drops from 1 to 0.
    w->user_prop_callback(1, FRAME_USER_PROP_ID::double_card);
    EXPECT_EQ(host->toasts().size(), toasts);
    EXPECT_EQ(w->get_double_card(), 0);
}

TEST_F(SelfCardTest, ScoreClearButton) {
    struct Case { long long score; long long cards; long long mask; bool shown; };
    // The button is offered for a score below zero, and then only if a card is owned or the shop
    // bit is set. Zero and positive scores hide it even with a card in hand.
    const Case cases[] = {
        {-30, 0, FRAME_MASK_MODULE::MASK_MODULE_SHOP, true},
        {-30, 0, 0, false},
        {-30, 1, 0, true},
        {0, 1, 1, false},
        {12, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score * 100 + c.cards * 10 + c.mask);
        TearDown();
        SetUp();
        start_self();
        host->applyHostSettings({{"props", {{"207", c.cards}}}, {"module_mask", c.mask}});
        host->updateUser(0, {{"socre", c.score}});
        pkg->on_game_user_score(1001, 0, 0);
        auto* w = open_self();
        auto* btn = w->findByName("_btn_score_clear");
        EXPECT_EQ(btn->isVisible(), c.shown);
        if (!c.shown) continue;
        const size_t pending = host->pendingHttp().size();
        tap(btn);
        // Without a card the tap orders open:2; with one the request leaves at once and carries
        // prop 207 and param 225, where the amulet's param was empty.
        if (c.cards == 0) {
            EXPECT_EQ(host->orders(), std::vector<std::string>{"open:2"});
        } else {
            ASSERT_EQ(host->pendingHttp().size(), pending + 1);  // at once, no dialog
            EXPECT_NE(host->pendingHttp().back().url.find("prop=207&param=225"), std::string::npos);
            EXPECT_FALSE(shell()->get_hint_win() && shell()->get_hint_win()->isVisible());
        }
    }
}

TEST_F(SelfCardTest, InactiveOwnNobleShowsTheMarkWithoutLabel) {
    start_self();
    host->updateUser(0, {{"member", 4}});
    pkg->on_game_user_data(1001, 0, 0);
    // An end time 5 s ago makes the noble status inactive. The own card goes by this time, while
    // the detail card above goes by a bit in master_right.
    host->applyHostSettings({{"status_times", {{std::to_string(FRAME_STATUS_PROP_ID::ID_PROP_STATUS_NOBLE_ACTIVE), kNow - 5}}}});
    auto* w = open_self();
    EXPECT_EQ(dynamic_cast<eng::ImageView*>(w->findByName("_vip"))->texture().name, "frame_userinfo_unable_vip4.png");
    EXPECT_FALSE(w->findByName("_vip_label")->isVisible());
    EXPECT_TRUE(w->findByName("_vip_unable")->isVisible());
}

TEST_F(SelfCardTest, LeavingRemovesTheListener) {
    start_self();
    auto* w = open_self();
    ASSERT_NE(w, nullptr);
    const size_t n = frame_tools::get_event_switch().listener_count("update_user_data");
    // Exactly one listener must go with the card. One left behind would be called for a window
    // that no longer exists.
    w->destroy();
    EXPECT_EQ(frame_tools::get_event_switch().listener_count("update_user_data"), n - 1);
}

}  // namespace
