// Gift flights between the seats, the report dialogs and the horn strip.
#include <cmath>

#include "eng/armature.h"
#include "frame_logic.h"
#include "social_fixture.h"
#include "uilayer/frame_bugle_bar.h"
#include "uilayer/frame_gift_play.h"
#include "uilayer/frame_report_item.h"
#include "uilayer/frame_report_win.h"
#include "uilayer/frame_report_win_single.h"

namespace {

using namespace social_test;

// Advances the director in frames of 1/64 s, which a float holds exactly, so the frame times add
// no rounding error. The length is rounded to whole frames: 0.1875 s is 12 frames, and 0.2 s is
// 12.8, so 13 frames or about 0.203 s.
void run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 64)); ++i) eng::Director::instance().mainLoop(1.f / 64);
}

class GiftFlightTest : public SocialTest {
protected:
    frame_gift_play* gifts() const { return middle<frame_gift_play>("frame_gift_play"); }
    // Point i lies at (100 * i, 50 * i), so a position names its point: (100, 50) is point 1 and
    // (300, 150) is point 3.
    void points() {
        json list = json::array();
        for (int i = 1; i <= 8; ++i) list.push_back({{"x", 100 * i}, {"y", 50 * i}});
        frame_tools::init_gift_pos(list);
    }
    // Counts how often the sound of gift g has played. Each flight plays it once at its start, so
    // the count tells how many gifts have set off.
    static int sounds(int g) { return effects_of("frame/sound/gift/sound_index" + std::to_string(g) + ".mp3"); }
};

// Gifts start 0.2 s apart and each lasts 3.8 s from its start to the removal of its nodes. Three
// gifts start at 0, 0.2 and 0.4 s, so the last is gone at 0.4 + 3.8 = 4.2 s. The checks sit a few
// frames to either side of such moments.
TEST_F(GiftFlightTest, FlightsStartApartFlyAndBurstThenLeaveNothing) {
    seat_all();
    points();
    frame_tools::play_gift(1, 3, 2, 3, 0.8f);
    auto* g = gifts();
    ASSERT_EQ(g->getChildrenCount(), 6u);  // a picture and a hidden burst per gift
    std::vector<eng::Node*> pictures, bursts;
    // Splitting the children by name keeps their order, so index 0 in both lists stands for the
    // first gift. The checks below compare the two on that basis.
    for (const auto& c : g->getChildren()) (c->getName() == "_gift_img" ? pictures : bursts).push_back(c.get());
    for (auto* p : pictures) {
        EXPECT_EQ(p->getPosition(), eng::Vec2(100, 50));
        EXPECT_FLOAT_EQ(p->getScale(), 0.8f);
    }
    for (auto* b : bursts) EXPECT_FALSE(b->isVisible());
    run(1.f / 64);
    EXPECT_EQ(sounds(2), 1);
    run(0.1875f);
    EXPECT_EQ(sounds(2), 2);
    run(0.25f);  // 0.453
    EXPECT_EQ(sounds(2), 3);
    run(0.0625f);  // 0.516: the first has arrived, the others are on their way
    EXPECT_EQ(pictures[0]->getPosition(), eng::Vec2(300, 150));
    // The second gift set off at 0.2 s and has flown for about 0.3 of its 0.5 s.
    EXPECT_NE(pictures[1]->getPosition(), eng::Vec2(300, 150));
    EXPECT_FALSE(bursts[0]->isVisible());
    run(0.125f);  // 0.64
    EXPECT_TRUE(bursts[0]->isVisible());
    auto* burst = dynamic_cast<eng::Armature*>(bursts[0]);
    EXPECT_EQ(burst->getAnimation()->getCurrentMovementID(), "burst_2");  // gift 2 plays movement 2
    EXPECT_EQ(burst->getPosition(), eng::Vec2(300, 150));
    run(0.2f);  // 0.84
    EXPECT_FALSE(pictures[0]->isVisible());
    // Rounded to frames, this ends at about 4.16 s, just before the last removal, and the next run
    // ends at 4.25 s, just after it.
    run(4.2f - 0.84f - 0.05f);
    EXPECT_GT(g->getChildrenCount(), 0u);
    run(0.1f);
    EXPECT_EQ(g->getChildrenCount(), 0u);
}

TEST_F(GiftFlightTest, TenThrowEndsAfterFivePointSixSeconds) {
    seat_all();
    points();
    msg(10011, {{"from", 2002}, {"to", 1001}, {"gift_id", 104}, {"count", 10}});
    // The line holds the chairs of sender and receiver, the gift index and the count. Gift id 104
    // becomes index 3, as ids start at 101. The notice draws nothing itself: the 20 children
    // counted below all come from the play_gift call.
    EXPECT_TRUE(game_got("gift 1 0 3 10"));
    frame_tools::play_gift(5, 6, 3, 10, 1);
    auto* g = gifts();
    EXPECT_EQ(g->getChildrenCount(), 20u);
    // Ten gifts end at 9 * 0.2 + 3.8 = 5.6 s, so the two runs stop at about 5.55 and 5.64 s.
    run(5.55f);
    EXPECT_EQ(sounds(3), 10);
    EXPECT_GT(g->getChildrenCount(), 0u);
    run(0.1f);
    EXPECT_EQ(g->getChildrenCount(), 0u);
}

TEST_F(GiftFlightTest, ThrowsThatPlayNothing) {
    seat_all();
    frame_tools::play_gift(1, 2, 0, 1, 1);  // before any points
    points();
    struct Case { int from, to, gift, count; };
    // Points run from 1 to 8 and gifts from 0 to 4. Each case breaks one limit: a point of 0 or 9,
    // a gift of 5 or -1, or a count that is not positive.
    for (const Case& c : {Case{0, 2, 0, 1}, Case{1, 9, 0, 1}, Case{9, 1, 0, 1}, Case{1, 2, 5, 1}, Case{1, 2, -1, 1},
                          Case{1, 2, 0, 0}, Case{1, 2, 0, -3}})
        frame_tools::play_gift(c.from, c.to, c.gift, c.count, 1);
    // Points that are not set.
    frame_tools::init_gift_pos(json::array({{{"x", 1}, {"y", 2}}, json::object(), "x", {{"x", "a"}}}));
    // Only point 1 is set in the new list. Point 2 had a place in the old one, so this also shows
    // that a new list replaces the old points and does not merge with them.
    frame_tools::play_gift(1, 2, 0, 1, 1);
    frame_tools::play_gift(3, 1, 0, 1, 1);
    frame_tools::init_gift_pos("not a list");
    // Point 1 was set until the call above, so a value that is no list clears the points.
    frame_tools::play_gift(1, 1, 0, 1, 1);
    EXPECT_EQ(gifts()->getChildrenCount(), 0u);
    // Sounds play as flights start, some with a delay, so a second has to pass before their
    // absence means anything.
    run(1);
    for (int g = 0; g <= 5; ++g) EXPECT_EQ(sounds(g), 0);
}

TEST_F(GiftFlightTest, SamePointAndHugeCounts) {
    seat_all();
    points();
    // With no distance to cover, the picture waits out the flight time in place and the burst
    // still follows.
    frame_tools::play_gift(2, 2, 4, 1, 1);
    auto* pic = gifts()->getChildByName("_gift_img");
    run(0.5f);
    EXPECT_EQ(pic->getPosition(), eng::Vec2(200, 100));
    run(0.15f);
    EXPECT_TRUE(gifts()->getChildByName("_gift_ani")->isVisible());
    frame_tools::play_gift(1, 2, 0, 1000000000, 1);
    // The first gift is still playing and holds 2 nodes. The huge count is cut to kMaxFlights,
    // with 2 nodes for each flight.
    EXPECT_EQ(gifts()->getChildrenCount(), 2u + 2u * frame_gift_play::kMaxFlights);
}

// ---------------------------------------------------------------- single report

class ReportTest : public SocialTest {};

TEST_F(ReportTest, SingleReportTicksAndMessages) {
    seat_all();
    frame_tools::open_single_report_win(2002, "玩家1");
    auto* w = window<frame_report_win_single>("frame_report_win_single");
    ASSERT_NE(w, nullptr);
    step(0.25f);
    auto* avatar = w->findByName("_items[1]");
    auto* nick = w->findByName("_items[2]");
    auto* report = w->report_button();
    EXPECT_FALSE(report->isTouchEnabled());

    tap(avatar);
    EXPECT_TRUE(report->isTouchEnabled() && report->isBright());
    tap(avatar);  // unticking the only tick disables it again
    EXPECT_FALSE(report->isTouchEnabled() || report->isBright());
    tap(report);
    EXPECT_TRUE(sent(10002).empty());

    tap(nick);
    tap(avatar);
    // The name was ticked before the picture, yet kind 4 for the picture is sent first: the
    // messages follow the order of the items. One tap sends a message for each ticked item but
    // clicks only once.
    const int before = clicks();
    tap(report);
    EXPECT_EQ(clicks(), before + 1);
    auto reports = sent(10002);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], (json{{"kind", 4}, {"count", 1}, {"userid", {2002}}}));
    EXPECT_EQ(reports[1], (json{{"kind", 1}, {"count", 1}, {"userid", {2002}}}));
    step(0.25f);
    EXPECT_FALSE(w->isVisible());

    // Every opening starts with nothing ticked.
    frame_tools::open_single_report_win(2003, "玩家2");
    EXPECT_FALSE(report->isTouchEnabled());
    step(0.25f);
    tap(nick);
    tap(report);
    reports = sent(10002);
    // The list holds everything sent since the test began, so the one new report is the third.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2], (json{{"kind", 1}, {"count", 1}, {"userid", {2003}}}));
}

TEST_F(ReportTest, SingleReportSentenceIsCentredAndNameCut) {
    seat_all();
    frame_tools::open_single_report_win(2002, "一二三四五六七八九十");
    auto* w = window<frame_report_win_single>("frame_report_win_single");
    const auto& s = w->sentence();
    ASSERT_EQ(s.size(), 5u);
    // The cut counts characters, not bytes: five of the ten are kept, although each takes three
    // bytes in UTF-8.
    EXPECT_EQ(s[2]->getString(), "一二三四五...");
    float total = 0;
    for (auto* l : s) total += l->getContentSize().width;
    // The five labels are laid end to end around x = 0, so the first starts at minus half the
    // total width and the last ends at plus half.
    EXPECT_FLOAT_EQ(s[0]->getPositionX(), -total / 2);
    EXPECT_FLOAT_EQ(s[4]->getPositionX() + s[4]->getContentSize().width, total / 2);
    EXPECT_FLOAT_EQ(s[3]->getPositionX(), s[2]->getPositionX() + s[2]->getContentSize().width);
}

// ---------------------------------------------------------------- collusion report

TEST_F(ReportTest, CollusionTicksRowsAndMessage) {
    seat_all();
    // The changes are matched by user id. Player 2004 is not named and shows "+0", and the own
    // player 1001 is named but gets no row.
    msg(10016, {{"userid", {2002, 2003, 1001}}, {"gold_change", {-1500, 300, 1200}}});
    frame_tools::open_report_win();
    auto* w = window<frame_report_win>("frame_report_win");
    ASSERT_NE(w, nullptr);
    step(0.25f);
    ASSERT_EQ(w->items().size(), 3u);
    // Rows are 75 apart and fill from the top: the first of three is at 258 and the third at 108,
    // which leaves the lowest place, 33, empty.
    EXPECT_EQ(w->items()[0]->getPosition(), eng::Vec2(300, 33 + 3 * 75));
    EXPECT_EQ(w->items()[2]->getPosition(), eng::Vec2(300, 33 + 1 * 75));
    struct Gold { const char* text; eng::Color4B color; };
    const Gold golds[3] = {{"-1500", frame_report_item::m_color_lose}, {"+300", frame_report_item::m_color_win},
                           {"+0", frame_report_item::m_color_win}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w->items()[i]->gold_label()->getString(), golds[i].text);
        EXPECT_EQ(w->items()[i]->gold_label()->getTextColor(), golds[i].color);
    }

    auto box = [&](int i) { return w->items()[i]->findByName("_select_box"); };
    auto* report = w->report_button();
    // A collusion report needs two ticked rows, so the button goes off again whenever the ticks
    // fall to one.
    tap(box(2));
    EXPECT_FALSE(report->isTouchEnabled());
    tap(box(0));
    EXPECT_TRUE(report->isTouchEnabled());
    tap(box(2));
    EXPECT_FALSE(report->isTouchEnabled());
    tap(w->items()[1]);  // the row itself does not tick
    EXPECT_FALSE(report->isTouchEnabled());
    tap(box(1));
    tap(report);
    auto reports = sent(10002);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (json{{"kind", 3}, {"userid", {2002, 2003}}, {"count", 2}}));
    step(0.25f);
    EXPECT_FALSE(w->isVisible());

    // The next hand starts over with its own players.
    host->removeUser(3);
    pkg->on_game_user_left(2004, 3, 0);
    // Player 2003 was ticked in the hand before, so a select value of 0 shows that ticks do not
    // pass to the new rows.
    w->set_user_item(json::array({*frame_logic::get_user_data_with_userid(2003)}));
    ASSERT_EQ(w->items().size(), 1u);
    EXPECT_EQ(w->items()[0]->get_select(), 0);
    EXPECT_FALSE(report->isTouchEnabled());
    // A value that is no list keeps the rows, while the empty list below removes them.
    w->set_user_item("no list");
    EXPECT_EQ(w->items().size(), 1u);
    w->set_user_item(json::array());
    EXPECT_TRUE(w->items().empty());
}

TEST_F(ReportTest, ManyRowsGrowTheList) {
    seat_all();
    // The window is built by hand because the room has only three other players, too few to make
    // the list grow.
    auto keep = frame_report_win::create();
    shell()->get_window_layout()->addChild(keep);
    keep->init();
    json rows = json::array();
    for (int i = 0; i < 6; ++i) rows.push_back({{"user_id", 3000 + i}, {"nickname", "p"}});
    keep->set_user_item(rows);
    EXPECT_FLOAT_EQ(keep->list()->getInnerContainerSize().height, 440);
    EXPECT_EQ(keep->items()[0]->getPosition(), eng::Vec2(300, 33 + 5 * 75));
}

// ---------------------------------------------------------------- horn strip

TEST_F(ReportTest, HornStripTiming) {
    seat_all();
    auto* bar = shell()->get_bugle_bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    std::string text;
    for (int i = 0; i < 20; ++i) text += "喇";  // 480 px at size 24: 6 s across
    bar->show_text(text);
    EXPECT_TRUE(bar->isVisible());
    // The text starts at x = 500 and leaves at minus its own width, a way of 980 px for 480 px of
    // text. Fading in and out takes 0.5 s each, so the strip is up for 0.5 + 6 + 0.5 = 7 s.
    EXPECT_EQ(bar->text()->getPositionX(), 500);
    EXPECT_EQ(bar->bar()->getOpacity(), 0);
    run(0.5f);
    EXPECT_EQ(bar->bar()->getOpacity(), 255);
    run(3);
    EXPECT_NEAR(bar->text()->getPositionX(), 500 - (500 + 480) / 2.f, 0.5);  // halfway across
    run(3);
    EXPECT_NEAR(bar->text()->getPositionX(), -480, 0.01);
    EXPECT_TRUE(bar->isVisible());
    run(0.5f + 1.f / 64);
    EXPECT_FALSE(bar->isVisible());

    // The crossing time follows the width of the text, so an empty one leaves just the two fades,
    // 1 s in all. The checks fall at 0.9375 and 1.0625 s.
    bar->show_text("");
    run(0.9375f);
    EXPECT_TRUE(bar->isVisible());
    run(0.125f);
    EXPECT_FALSE(bar->isVisible());
}

}  // namespace
