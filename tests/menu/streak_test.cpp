// The win-streak challenge: progress (144) texts and reward slots, reached streaks (143) with the button's
// pause, the reward texts and coins, tips (145), the window and the tip pushing each other aside, and the
// time left today.
#include "menu_fixture.h"

namespace menu_test {
namespace {

// The cases send the streak messages to a seated player and read the widget's fields directly.
class StreakTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Part of the set-up, so again() also returns with the own player seated and needs no
        // begin() after it.
        begin();
    }
    winning_streak* ws() const { return streak(); }
    // Half the window's size, the point from which the positions of the reward slots are measured.
    eng::Vec2 windowCentre() const {
        const auto s = ws()->window_lian_sheng->getContentSize();
        return {s.width / 2, s.height / 2};
    }
};

TEST_F(StreakTest, ProgressTextsAndRewardSlots) {
    streakConfig();
    // The configuration by itself does not show the button. That takes the first progress message.
    EXPECT_FALSE(menu()->_btn_liansheng->isVisible());
    struct Case { json body; const char* badge; const char* line; bool gold, ticket; };
    // A reward of 0 or a missing one hides its slot. With aim 0 the texts drop all numbers, and a
    // count that is no number is shown as 0.
    const Case cases[] = {
        {{{"award_count", 0}, {"count", 3}, {"aim", 8}, {"gold", 30000}, {"ticket", 0}}, "连胜3/8", "挑战8连胜(3/8)", true,
         false},
        {{{"count", 4}, {"aim", 8}, {"gold", 1000}, {"ticket", 20}}, "连胜4/8", "挑战8连胜(4/8)", true, true},
        {{{"count", 0}, {"aim", 8}, {"gold", 0}, {"ticket", 0}}, "连胜0/8", "挑战8连胜(0/8)", false, false},
        {{{"count", 2}, {"aim", 0}, {"ticket", 5}}, "连胜", "连胜", false, true},
        {{{"count", "x"}, {"aim", 6}, {"gold", 10}, {"ticket", 5}}, "连胜0/6", "挑战6连胜(0/6)", true, true},
    };
    for (const auto& c : cases) {
        // The cases run on one visit, so each message must also undo what the one before it left,
        // such as a second slot.
        SCOPED_TRACE(c.body.dump());
        msg(S2CP::win_streak_count, c.body);
        EXPECT_TRUE(menu()->_btn_liansheng->isVisible());
        EXPECT_TRUE(ws()->isVisible());
        EXPECT_EQ(text(ws()->label_lian_sheng), c.badge);
        EXPECT_EQ(text(ws()->label_lian_sheng_count), c.line);
        EXPECT_EQ(ws()->award_bg[0]->isVisible(), c.gold);
        EXPECT_EQ(ws()->award_bg[1]->isVisible(), c.ticket);
        EXPECT_EQ(ws()->img_add->isVisible(), c.gold && c.ticket);
        const eng::Vec2 wc = windowCentre();
        if (c.gold && c.ticket) {
            // Two rewards stand 55 to either side of the centre with the plus sign shown. A single
            // one moves to the middle.
            EXPECT_EQ(ws()->award_bg[0]->getPosition(), wc + eng::Vec2(-55, -10));
            EXPECT_EQ(ws()->award_bg[1]->getPosition(), wc + eng::Vec2(55, -10));
            EXPECT_EQ(text(ws()->award_label[1]), "奖券x" + c.body["ticket"].dump());
        } else if (c.gold || c.ticket) {
            EXPECT_EQ(ws()->award_bg[c.gold ? 0 : 1]->getPosition(), wc + eng::Vec2(0, -10));
        }
        if (c.gold) {
            EXPECT_EQ(text(ws()->award_label[0]), "金币x" + c.body["gold"].dump());
        }
    }
    // The hours come from the configuration, not from the progress messages.
    EXPECT_EQ(ws()->start_time, 9);
    EXPECT_EQ(ws()->end_time, 21);
}

TEST_F(StreakTest, MessagesChangeNothingWhileTheChallengeIsOff) {
    const json progress = {{"award_count", 1}, {"count", 3}, {"aim", 8}, {"gold", 30000}};
    // The challenge is off both before any configuration, which the null stands for, and with a
    // configuration whose day mask is 0.
    for (const json& cfg : {json(nullptr), json{{"ws_day", 0}, {"ws_start", 9}, {"ws_end", 21}, {"ws_max", 3}}}) {
        SCOPED_TRACE(cfg.dump());
        again();  // a new visit, seated
        if (!cfg.is_null()) msg(102, cfg);
        msg(S2CP::win_streak_count, progress);
        msg(S2CP::win_streak, {{"award_count", 1}, {"id", 8}, {"gold", 100}});
        msg(S2CP::win_streak_hint, {{"type", 1}});
        EXPECT_FALSE(menu()->_btn_liansheng->isVisible());
        // The award count is ignored too, not merely the display, so nothing is left over for a
        // later configuration.
        EXPECT_EQ(gl->ws_award_count, 0);
        EXPECT_EQ(text(ws()->label_tip_lian_sheng), "");
        EXPECT_FALSE(ws()->gold[0]->isVisible());
        EXPECT_FALSE(ws()->label_head_gift[0]->isVisible());
    }
}

// Every configuration sets the days: a later one without them switches the challenge off again.
TEST_F(StreakTest, AConfigurationWithoutDaysSwitchesTheChallengeOff) {
    // Switched on first, so that the empty configuration has something to switch off. Missing days
    // are thus read as none, not as unchanged.
    streakConfig();
    msg(102, json::object());
    msg(S2CP::win_streak_count, {{"award_count", 1}, {"count", 3}, {"aim", 8}, {"gold", 30000}});
    EXPECT_FALSE(menu()->_btn_liansheng->isVisible());
}

TEST_F(StreakTest, ReachedStreakTipAndTheButtonsPause) {
    // The same third award is tried against two limits: with 3 the tip adds that today's rewards
    // are used up, with 5 two are left and the addition is missing.
    for (const int max : {3, 5}) {
        SCOPED_TRACE(max);
        again();  // a new visit, seated
        streakConfig({{"ws_max", max}});
        msg(S2CP::win_streak_count, {{"count", 7}, {"aim", 8}, {"gold", 100}});
        msg(S2CP::win_streak, {{"award_count", 3}, {"id", 8}, {"gold", 1000}, {"ticket", 20}});
        EXPECT_EQ(gl->ws_award_count, 3);
        EXPECT_EQ(text(ws()->label_tip_lian_sheng), max == 3 ? "8连胜达成,今日3次挑战奖励已领完" : "8连胜达成");
        EXPECT_TRUE(ws()->tip_lian_sheng_bg->isVisible());
        EXPECT_FALSE(menu()->_btn_liansheng->isTouchEnabled());
        // The button takes no touches for 2 s after a reached streak: still blocked at 1.875 s,
        // free again at 1.875 + 0.125 = 2 s.
        step(1.875f);
        EXPECT_FALSE(menu()->_btn_liansheng->isTouchEnabled());
        step(0.125f);
        EXPECT_TRUE(menu()->_btn_liansheng->isTouchEnabled());
    }
}

TEST_F(StreakTest, RewardTextsRiseAndCoinsFlyToTheHead) {
    streakConfig();
    const eng::Vec2 head{50, 135};
    // With both rewards the gold text rises 75 and the ticket text 55, so they do not overlap.
    // Gold alone takes the lower place at 55.
    struct Case { long long gold, ticket; float rise_gold; };
    for (const Case c : {Case{1000, 20, 75}, Case{1000, 0, 55}}) {
        SCOPED_TRACE(c.ticket);
        // The second case reuses the widget of the first, so the message must bring back the faded
        // text and the coins, and hide the ticket text.
        msg(S2CP::win_streak, {{"award_count", 1}, {"id", 3}, {"gold", c.gold}, {"ticket", c.ticket}});
        auto* g = ws()->label_head_gift[0];
        auto* t = ws()->label_head_gift[1];
        EXPECT_EQ(text(g), "金币+1000");
        EXPECT_TRUE(g->isVisible());
        EXPECT_EQ(t->isVisible(), c.ticket > 0);
        for (auto* coin : ws()->gold) EXPECT_TRUE(coin->isVisible());
        // After 2 s the text is still at its starting place, 36 left of the head point. The rise
        // takes place within the next half second.
        step(2.0f);
        EXPECT_EQ(g->getPosition(), head + eng::Vec2(-36, 0));
        step(0.5f);
        EXPECT_EQ(g->getPosition(), head + eng::Vec2(-36, c.rise_gold));
        if (c.ticket) {
            EXPECT_EQ(text(t), "奖券+20");
            EXPECT_EQ(t->getPosition(), head + eng::Vec2(-36, 55));
        }
        // By 2.5 s the coins have reached the head and are hidden there.
        for (auto* coin : ws()->gold) {
            EXPECT_FALSE(coin->isVisible());
            EXPECT_EQ(coin->getPosition(), head);
        }
        step(4.0f);  // 6.5 s after the message: fading out
        EXPECT_EQ(g->getOpacity(), 255);
        // 6.75 s after the message the text is partly faded, and at 7 s it is hidden.
        step(0.25f);
        EXPECT_LT(g->getOpacity(), 255);
        step(0.25f);
        EXPECT_FALSE(g->isVisible());
        // The text climbs further while it fades, to one and a half times its rise: 112.5 for 75
        // and 82.5 for 55.
        EXPECT_EQ(g->getPosition(), head + eng::Vec2(-36, 1.5f * c.rise_gold));
    }
    // The reward texts and coins draw above every table widget.
    EXPECT_NE(ws()->label_head_gift[0]->getParent(), ws());
    EXPECT_NE(ws()->gold[0]->getParent(), ws());
}

TEST_F(StreakTest, TipsShowForFiveSecondsAndPushTheWindowAside) {
    streakConfig();
    msg(S2CP::win_streak_count, {{"count", 1}, {"aim", 8}, {"gold", 100}});
    msg(S2CP::win_streak_hint, {{"type", 2}});
    auto* bubble = ws()->tip_lian_sheng_bg;
    EXPECT_EQ(text(ws()->label_tip_lian_sheng), "再胜一局 豪礼加码");
    // The smallest bubble: 222 for the text and 20 for the margins make 242, whatever the shorter
    // text measures.
    EXPECT_EQ(bubble->getContentSize(), eng::Size(242, 48));
    // show_type is 1 for the tip, 2 for the window and 0 for neither.
    EXPECT_EQ(ws()->show_type, 1);
    // At 5.5 s the state is already back to 0 while the bubble is still visible, so the two must
    // not be taken for the same thing.
    step(5.5f);
    EXPECT_EQ(ws()->show_type, 0);
    EXPECT_TRUE(bubble->isVisible());
    step(0.5f);
    EXPECT_FALSE(bubble->isVisible());

    msg(S2CP::win_streak_hint, {{"type", 9}});  // unknown: the last text again
    EXPECT_EQ(text(ws()->label_tip_lian_sheng), "再胜一局 豪礼加码");
    // A text wider than 222 makes the bubble grow to its width plus 20, with the label centred in
    // it.
    ws()->show_tips_string("一段比二百二十二个点宽得多的提示文字用来撑开气泡");
    const float w = ws()->label_tip_lian_sheng->getContentSize().width;
    EXPECT_GT(w, 222);
    EXPECT_EQ(bubble->getContentSize(), eng::Size(w + 20, 48));
    EXPECT_EQ(ws()->label_tip_lian_sheng->getPosition(), eng::Vec2((w + 20) / 2, 19));

    // The state changes at once, but the bubble needs up to half a second to go. The hint further
    // down pushes the window aside in the same way.
    ws()->show_windows();
    EXPECT_EQ(ws()->show_type, 2);
    EXPECT_TRUE(ws()->window_lian_sheng->isVisible());
    step(0.5f);
    EXPECT_FALSE(bubble->isVisible());
    msg(S2CP::win_streak_hint, {{"type", 5}});
    EXPECT_EQ(ws()->show_type, 1);
    EXPECT_TRUE(bubble->isVisible());
    step(0.5f);
    EXPECT_FALSE(ws()->window_lian_sheng->isVisible());
    EXPECT_EQ(text(ws()->label_tip_lian_sheng), "连胜中断 再接再厉");
}

TEST_F(StreakTest, TimeLeftTodayAtTheWindowsEdges) {
    auto* label = ws()->label_lian_sheng_time;
    // Within the hours of the challenge, so the empty label below is due to the missing
    // configuration and not to the time of day.
    setClock(2026, 12, 31, 19, 30, 9);
    step(1.0f);
    EXPECT_EQ(text(label), "");  // no hours yet
    streakConfig();
    msg(S2CP::win_streak_count, {{"count", 1}, {"aim", 8}});
    struct Case { int h, mi, s; const char* shown; };
    // The time left is cut to whole minutes: from 19:30:10 to 21:00 are 1:29:50, shown as 1 hour
    // 29. After closing it stays at zero, and before opening it shows the full span, 21 - 9 = 12
    // hours.
    for (const Case c : {Case{19, 30, 10, "1时29分"}, Case{21, 0, 0, "0时0分"}, Case{21, 0, 1, "0时0分"},
                         Case{9, 0, 0, "12时0分"}, Case{8, 59, 59, "12时0分"}}) {
        SCOPED_TRACE(c.shown);
        // One second early, to make up for the step that refreshes the label. With second 0 this
        // passes -1, meaning the last second of the minute before.
        setClock(2026, 12, 31, c.h, c.mi, c.s - 1);
        step(1.0f);
        EXPECT_EQ(text(label), c.shown);
    }
}

}  // namespace
}  // namespace menu_test
