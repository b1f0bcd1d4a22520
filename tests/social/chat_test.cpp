// Chat panels, bubbles and emotions at the seats.
#include <cmath>

#include "eng/armature.h"
#include "frame_const.h"
#include "social_fixture.h"
#include "tools/UILabelEx3.h"
#include "uilayer/frame_chat_item.h"
#include "uilayer/frame_chat_player.h"
#include "uilayer/frame_chat_right_win.h"
#include "uilayer/frame_emotion_item.h"

namespace {

using namespace social_test;

// Texts count from 1, so element k - 1 reads "短语k", in step with the phrase ids the tests send:
// phrases(4) covers ids 1 to 4, and 0 gives an empty array.
json phrases(int n) {
    json list = json::array();
    for (int i = 1; i <= n; ++i) list.push_back("短语" + std::to_string(i));
    return list;
}

class ChatPanelTest : public SocialTest {
protected:
    // Adds the panel straight to the middle layout and then runs init, without the slide-in of
    // open_right. The local handle ends on return, so the raw pointer is good only while the
    // layout holds the panel.
    frame_chat_right_win* make_panel() {
        auto p = frame_chat_right_win::create();
        shell()->get_game_window_middle_layout()->addChild(p);
        p->init();
        return p.get();
    }
    // Opens the right panel through the frame and lets it slide in.
    frame_chat_right_win* open_right() {
        frame_tools::open_chat_win(2);
        // Without this wait the taps that follow would hit a panel still on the move.
        step(0.25f);
        return middle<frame_chat_right_win>("frame_chat_right_win");
    }
};

TEST_F(ChatPanelTest, PhraseRowsReuseAndHide) {
    seat_all();
    auto* p = make_panel();
    EXPECT_TRUE(p->text_labels().empty());  // no rows before a list

    p->set_text_list(phrases(9));
    // Height is rows times 82: 9 * 82 = 738.
    EXPECT_FLOAT_EQ(p->text_scroll()->getInnerContainerSize().height, 738);
    ASSERT_EQ(p->text_labels().size(), 9u);
    ASSERT_EQ(p->text_lines().size(), 8u);
    for (int k = 1; k <= 9; ++k) {
        // Positions count up from the bottom, so the first phrase has the highest y: row 1 of 9 is
        // centred at 8.5 * 82 = 697 and row 9 at 41.
        EXPECT_EQ(p->text_labels()[k - 1]->getPosition(), eng::Vec2(20, (9 - k + 0.5f) * 82));
        EXPECT_EQ(p->text_buttons()[k - 1]->getContentSize(), eng::Size(390, 82));
        // Separators lie between rows, hence 8 for 9 rows; the one under row 1 is at 8 * 82 = 656.
        if (k < 9) { EXPECT_EQ(p->text_lines()[k - 1]->getPosition(), eng::Vec2(195, (9 - k) * 82.f)); }
    }
    // Kept to show by identity, not just by equal text, that a shorter list takes over the
    // existing widgets.
    const auto* row1 = p->text_labels()[0];

    p->set_text_list(phrases(5));
    EXPECT_FLOAT_EQ(p->text_scroll()->getInnerContainerSize().height, 410);
    EXPECT_EQ(p->text_labels()[0], row1);  // reused
    // The vectors keep their surplus rows and only hide them, so visible ones are counted rather
    // than size() checked. That is also why index 5 below is still valid with five phrases.
    int rows = 0, lines = 0;
    for (auto* l : p->text_labels()) rows += l->isVisible();
    for (auto* l : p->text_lines()) lines += l->isVisible();
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(lines, 4);
    EXPECT_FALSE(p->text_buttons()[5]->isVisible());

    // A value that is not an array leaves the rows as they were, so row 5 keeps its text from the
    // last good list.
    p->set_text_list("not a list");
    EXPECT_EQ(p->text_labels()[4]->getString(), "短语5");

    p->set_text_list(json::array());
    // An empty list gives a height of 400, not 0 rows * 82 = 0.
    EXPECT_FLOAT_EQ(p->text_scroll()->getInnerContainerSize().height, 400);
    for (auto* l : p->text_labels()) EXPECT_FALSE(l->isVisible());

    // A phrase wider than 350 px breaks into lines inside its row.
    p->set_text_list(json::array({std::string(30, 'a') + "这是一句很长很长很长很长的话"}));
    EXPECT_GT(p->text_labels()[0]->getContentSize().height, 24);
    EXPECT_LE(p->text_labels()[0]->getContentSize().width, 350);
}

TEST_F(ChatPanelTest, EmotionGridLayout) {
    seat_all();
    auto* p = make_panel();
    ASSERT_EQ(p->emotion_icons().size(), 31u);
    EXPECT_EQ(p->emotion_lines().size(), 7u);
    // 31 icons at four to a row fill 8 rows, the last with three, and 7 lines part them.
    EXPECT_FLOAT_EQ(p->emotion_scroll()->getInnerContainerSize().height, 655.5f);
    EXPECT_FLOAT_EQ(p->emotion_noble_scroll()->getInnerContainerSize().height, 460);
    struct Case { int i; float x, y; };
    // Columns are 87.5 apart and rows 82. Icon 31 is third in row 8: x = 63.75 + 2 * 87.5 =
    // 238.75, y = 614.5 - 7 * 82 = 40.5.
    for (const Case& c : {Case{1, 63.75f, 614.5f}, Case{4, 326.25f, 614.5f}, Case{5, 63.75f, 532.5f},
                          Case{31, 238.75f, 40.5f}}) {
        EXPECT_FLOAT_EQ(p->emotion_icons()[c.i - 1]->getPositionX(), c.x) << c.i;
        EXPECT_FLOAT_EQ(p->emotion_icons()[c.i - 1]->getPositionY(), c.y) << c.i;
    }
    // This is 81.5, midway between row 7 at 122.5 and row 8 at 40.5.
    EXPECT_FLOAT_EQ(p->emotion_lines()[6]->getPositionY(), 0.75f * 82 + 20);
    // Content size ignores scale, so the width on screen is the product of the two.
    EXPECT_FLOAT_EQ(p->emotion_icons()[0]->getContentSize().width * p->emotion_icons()[0]->getScale(), 60);
    EXPECT_NEAR(p->noble_icons()[8]->getPositionX(), 311.67f, 0.01);
    EXPECT_FLOAT_EQ(p->noble_icons()[8]->getPositionY(), 95);
    EXPECT_FLOAT_EQ(p->noble_icons()[0]->getContentSize().width * p->noble_icons()[0]->getScale(), 130);
}

TEST_F(ChatPanelTest, TabsSwitchPagesAndGrids) {
    seat_all();
    auto* p = open_right();
    auto* text_tab = dynamic_cast<eng::Button*>(p->findByName("_btn_text"));
    auto* emo_tab = dynamic_cast<eng::Button*>(p->findByName("_btn_emotion"));
    // The chosen tab is the one that is not bright. On opening it still takes touches; once a tab
    // has been tapped, the chosen one stops taking them and the other gets both back.
    EXPECT_FALSE(text_tab->isBright());
    EXPECT_TRUE(text_tab->isTouchEnabled());
    tap(emo_tab);
    EXPECT_FALSE(p->text_scroll()->isVisible());
    EXPECT_TRUE(p->emotion_layer()->isVisible());
    EXPECT_FALSE(emo_tab->isBright());
    EXPECT_FALSE(emo_tab->isTouchEnabled());
    EXPECT_TRUE(text_tab->isBright() && text_tab->isTouchEnabled());
    tap(p->findByName("_btn_noble"));
    EXPECT_TRUE(p->emotion_noble_scroll()->isVisible());
    EXPECT_FALSE(p->emotion_scroll()->isVisible());
    // One click for each of the two tab taps.
    EXPECT_EQ(clicks(), 2);
}

TEST_F(ChatPanelTest, NobleMaskByLevel) {
    for (int member : {1, 2}) {
        SCOPED_TRACE(member);
        // Rebuilds the fixture so that messages, clicks and panel start afresh for each level.
        // Pointers from the previous pass must not be used after this, and the level has to be set
        // before the panel opens.
        TearDown();
        SetUp();
        host->setSelf({{"user_id", 1001}, {"nickname", "自己"}, {"member", member}});
        seat_all();
        auto* p = open_right();
        EXPECT_EQ(p->noble_mask()->isVisible(), member < 2);
        tap(p->findByName("_btn_emotion"));
        tap(p->findByName("_btn_noble"));
        // Read after the two tab taps, which do click, so that only the icon's tap is measured.
        const int before = clicks();
        tap(p->noble_icons()[2]);
        auto chats = sent(10001);
        EXPECT_EQ(clicks(), before);  // icons play no click
        // Below level 2 the tap is swallowed: nothing is sent and the panel stays open. From level
        // 2, noble icon index 2 sends id 2000 + 3.
        if (member < 2) {
            EXPECT_TRUE(chats.empty());
            EXPECT_TRUE(p->isVisible());
        } else {
            ASSERT_EQ(chats.size(), 1u);
            EXPECT_EQ(chats[0], (json{{"userid", 1001}, {"touserid", 0}, {"id", 2003}, {"mask", 0}}));
            EXPECT_FALSE(p->isVisible());
        }
    }
}

TEST_F(ChatPanelTest, RateLimitAndHideAfterEveryTap) {
    seat_all();
    // The 5 is the least time in seconds between two chats.
    frame_tools::init_game_chat(phrases(4), 5);
    auto* p = open_right();
    tap(p->text_buttons()[1]);
    EXPECT_FALSE(p->isVisible());
    ASSERT_EQ(sent(10001).size(), 1u);
    EXPECT_EQ(sent(10001)[0]["id"], 2);

    open_right();
    tap(p->findByName("_btn_emotion"));
    tap(p->emotion_icons()[6]);
    EXPECT_FALSE(p->isVisible());
    // sent() accumulates over the test, so a count still at 1 means the second tap, inside the 5
    // seconds, sent nothing. The panel closes all the same and a toast gives the reason.
    EXPECT_EQ(sent(10001).size(), 1u);
    EXPECT_EQ(host->toasts().back(), "您的发言过快，请稍后再发哟");

    // Just over the 5 second limit, so the same icon now goes out, index 6 as id 1000 + 7.
    step(5.25f);
    open_right();
    tap(p->emotion_icons()[6]);
    ASSERT_EQ(sent(10001).size(), 2u);
    EXPECT_EQ(sent(10001)[1]["id"], 1007);
}

// ---------------------------------------------------------------- seats

class ChatPlayerTest : public SocialTest {
protected:
    frame_chat_player* player() const { return middle<frame_chat_player>("frame_chat_player"); }
    // Gives each seat its own text_x and direction, so that a mix-up of seats shows in position or
    // bubble art. Items exist only after this call, so tests that index them must call it first.
    void entries() {
        json list = json::array();
        const int dirs[4] = {0, 1, 2, 3};
        for (int v = 0; v < 4; ++v)
            list.push_back({{"text_x", 100 + v}, {"text_y", 200}, {"em_x", 300}, {"em_y", 400}, {"direction", dirs[v]}});
        frame_tools::init_chat_play(list);
    }
    // Advances in frames of 1/64 s, a step a float holds exactly, so long runs add no drift. Other
    // lengths round to the nearest frame: 2.25 s is 144 frames.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 64)); ++i) eng::Director::instance().mainLoop(1.f / 64);
    }
};

TEST_F(ChatPlayerTest, EntriesPlaceBubbles) {
    seat_all();
    entries();
    auto* p = player();
    ASSERT_EQ(p->chat_items().size(), 4u);
    EXPECT_EQ(p->chat_items()[1]->getPosition(), eng::Vec2(101, 200));
    EXPECT_EQ(p->emotion_items()[0]->getPosition(), eng::Vec2(300, 368));  // top: 32 below
    EXPECT_EQ(p->emotion_items()[1]->getPosition(), eng::Vec2(300, 432));  // down: 32 above
    EXPECT_EQ(p->chat_items()[2]->bubble()->texture().name, "tips_right_top.png");
    EXPECT_EQ(p->chat_items()[2]->bubble()->getAnchorPoint(), eng::Vec2(1, 0.5f));
    EXPECT_EQ(p->chat_items()[2]->text_window()->getPosition(), eng::Vec2(-13, -2));
    entries();
    EXPECT_EQ(p->chat_items().size(), 4u);  // reused
}

TEST_F(ChatPlayerTest, BubbleTimingAndScrollByWidth) {
    // Size 22: a full-width character is 22 px.
    struct Case { int chars; bool scrolls; };
    // The text window is at most 180 px wide: 8 characters make 176 and fit, 9 make 198 and must
    // scroll.
    for (const Case c : {Case{8, false}, Case{9, true}, Case{16, true}}) {
        SCOPED_TRACE(c.chars);
        TearDown();
        SetUp();
        seat_all();
        entries();
        std::string text;
        for (int i = 0; i < c.chars; ++i) text += "话";
        frame_tools::init_game_chat(json::array({text}), 5);
        frame_tools::show_chat(2, 1);
        auto* item = player()->chat_items()[1];
        // The scroll time comes from the whole text width at 70 px/s, not from the overflow. Nine
        // characters take 198 / 70 = 2.83 s to move just 18 px. Text that fits stays up for the
        // same formula, without moving.
        const float w = 22.f * c.chars, t = w / 70;
        EXPECT_TRUE(item->isVisible());
        // The bubble adds 26 px to its window: 176 + 26 = 202 when the text fits, 180 + 26 = 206
        // at the cap.
        EXPECT_FLOAT_EQ(item->bubble()->getContentSize().width, c.scrolls ? 206 : w + 26);
        EXPECT_FLOAT_EQ(item->text_window()->getContentSize().width, c.scrolls ? 180 : w);
        // The bubble's life is 1 s still, t scrolling and 1 s still, so it hides t + 2 s after it
        // was shown.
        run(1);
        EXPECT_FLOAT_EQ(item->label()->getPositionX(), 0);
        run(t / 2);
        // Loose tolerance, as t / 2 is rounded to whole frames.
        if (c.scrolls) EXPECT_NEAR(item->label()->getPositionX(), (180 - w) / 2, 1.5);
        else EXPECT_FLOAT_EQ(item->label()->getPositionX(), 0);
        run(t / 2 + 0.5f);
        EXPECT_NEAR(item->label()->getPositionX(), c.scrolls ? 180 - w : 0, 0.01);
        EXPECT_TRUE(item->isVisible());
        // Brackets the end: this stops 3 frames before t + 2 and the next run goes one frame past
        // it, which leaves room for the rounding of the runs before.
        run(0.5f - 3.f / 64);
        EXPECT_TRUE(item->isVisible());
        run(4.f / 64);
        EXPECT_FALSE(item->isVisible());
    }
}

TEST_F(ChatPlayerTest, NewPhraseRestartsTheBubble) {
    seat_all();
    entries();
    frame_tools::init_game_chat(json::array({"一二三四", "五"}), 5);
    frame_tools::show_chat(1, 1);
    // The first phrase would last 88 / 70 + 2 = 3.26 s, so its timer, if left running, would hide
    // the second bubble about 1.26 s in, well before the check at 2.25 s.
    run(2);
    frame_tools::show_chat(1, 2);
    auto* item = player()->chat_items()[0];
    EXPECT_EQ(item->label()->getString(), "五");
    run(2.25f);  // 22 / 70 + 2 s after the second
    EXPECT_TRUE(item->isVisible());
    run(0.125f);
    EXPECT_FALSE(item->isVisible());
}

// Ids 1000 + n each have an animation of their own, named with n in two digits. Ids 2000 + n share
// one armature and differ by movement, and they are drawn smaller.
TEST_F(ChatPlayerTest, ChatIdToAnimation) {
    seat_all();
    entries();
    frame_tools::init_game_chat(phrases(4), 5);
    struct Case { int id; const char* name; const char* movement; float scale; };
    const Case cases[] = {
        {1007, "biaoqingdhjq07", "play", 0.5f},
        {1015, "biaoqingdhjq15", "play", 0.5f},
        {1031, "biaoqingdhjq31", "play", 0.5f},
        {2003, "guizu", "noble_8", 0.35f},
        {2001, "guizu", "noble_0", 0.35f},
        {2009, "guizu", "noble_6", 0.35f},
    };
    auto* item = player()->emotion_items()[2];
    for (const auto& c : cases) {
        frame_tools::show_chat(3, c.id);
        ASSERT_NE(item->emotion(), nullptr) << c.id;
        EXPECT_EQ(item->emotion()->data().name, c.name) << c.id;
        EXPECT_EQ(item->emotion()->getAnimation()->getCurrentMovementID(), c.movement) << c.id;
        EXPECT_FLOAT_EQ(item->emotion()->getScale(), c.scale) << c.id;
        EXPECT_EQ(item->emotion()->getPosition(), eng::Vec2(-75, -40)) << c.id;  // right_top
    }
}

// The bubble plays the movement the frame's table gives for each noble emotion.
TEST_F(ChatPlayerTest, NobleEmotionsPlayTheTablesMovement) {
    seat_all();
    entries();
    const int movements[9] = {0, 2, 8, 5, 1, 3, 4, 7, 6};
    auto* item = player()->emotion_items()[2];
    for (int n = 1; n <= 9; ++n) {
        // The table is keyed by 1000 + n while show_chat takes 2000 + n: for n = 3, key 1003 gives
        // 8 and chat id 2003 plays noble_8.
        EXPECT_EQ(FRAME_NOBLE_EMOTION_ANI(1000 + n), movements[n - 1]) << n;
        frame_tools::show_chat(3, 2000 + n);
        ASSERT_NE(item->emotion(), nullptr) << n;
        EXPECT_EQ(item->emotion()->getAnimation()->getCurrentMovementID(), "noble_" + std::to_string(movements[n - 1])) << n;
    }
    // 0 is a real movement, so -1 stands for no entry. 1000 and 1010 are the nearest keys outside
    // 1001 to 1009.
    for (int id : {1000, 1010, 9, -1}) EXPECT_EQ(FRAME_NOBLE_EMOTION_ANI(id), -1) << id;
}

TEST_F(ChatPlayerTest, IdsAndSeatsOutsideTheirRangesShowNothing) {
    seat_all();
    frame_tools::init_game_chat(phrases(4), 5);
    frame_tools::show_chat(1, 1);  // before any entries
    frame_tools::show_chat(1, 1001);
    EXPECT_TRUE(player()->chat_items().empty());
    entries();
    // With four phrases the valid ids are 1 to 4, 1001 to 1031 and 2001 to 2009; most of these sit
    // right at the edges of those ranges.
    for (int id : {0, -1, -1000, 5, 1000, 1032, 2000, 2010, 3001}) frame_tools::show_chat(1, id);
    // Seats count from 1 to 4, while the item vectors count from 0.
    for (int seat : {0, 5, -1}) {
        frame_tools::show_chat(seat, 1);
        frame_tools::show_chat(seat, 1001);
    }
    for (auto* c : player()->chat_items()) EXPECT_FALSE(c->isVisible());
    for (auto* e : player()->emotion_items()) {
        EXPECT_FALSE(e->isVisible());
        // Null, not just hidden: a rejected id must not even build an animation.
        EXPECT_EQ(e->emotion(), nullptr);
    }
}

TEST_F(ChatPlayerTest, SecondEmotionReplacesTheFirst) {
    seat_all();
    entries();
    frame_tools::show_chat(4, 1001);
    auto* item = player()->emotion_items()[3];
    ASSERT_NE(item->emotion(), nullptr);
    EXPECT_EQ(item->emotion()->data().name, "biaoqingdhjq01");
    // Puts the two starts 1 s apart, so that a hide timer left over from the first emotion would
    // show up as an early end of the second.
    run(1);
    frame_tools::show_chat(4, 1002);
    // The seat shows the second emotion alone, played from its start.
    ASSERT_NE(item->emotion(), nullptr);
    EXPECT_EQ(item->emotion()->data().name, "biaoqingdhjq02");
    EXPECT_EQ(item->emotion()->getAnimation()->getCurrentMovementID(), "play");
    EXPECT_TRUE(item->emotion()->getAnimation()->isPlaying());
    EXPECT_EQ(item->emotion()->getAnimation()->elapsed(), 0.f);
    EXPECT_EQ(item->getChildrenCount(), 2u);  // the bubble and the one animation
    // Together with the next run this places the end between 2.875 and 3.125 s after the second
    // emotion began.
    run(2.875f);
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->emotion()->isVisible());
    run(0.25f);
    EXPECT_FALSE(item->isVisible());
    // The animation is hidden with its item but not released, so emotion() is still non-null here.
    EXPECT_FALSE(item->emotion()->isVisible());
}

TEST_F(ChatPlayerTest, ChatFromTheServerReachesTheGame) {
    seat_all();
    // Here 2003 is a user id, not a noble emotion. The message carries only user and phrase id;
    // the 2 between them in the game's line is added on the way.
    msg(10001, {{"userid", 2003}, {"id", 3}});
    EXPECT_TRUE(game_got("chat 2003 2 3"));
}

}  // namespace
