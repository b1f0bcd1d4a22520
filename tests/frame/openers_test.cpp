// Window openers and display hooks: windows made at first use, then reused.
#include "frame_config/frame_config.h"
#include "frame_fixture.h"
#include "frame_logic.h"
#include "uilayer/frame_user_info_other.h"
#include "uilayer/frame_window.h"

namespace frame_test {
namespace {

class OpenersTest : public FrameTest {
protected:
    // Seats the local player in chair 0 and two others in chairs 1 and 2. Chair 3 stays empty, and
    // the tests rely on that.
    void begin() {
        start();
        enter(0, host->self());
        enter(1, {{"user_id", 2002}, {"nickname", "李四"}});
        enter(2, {{"user_id", 3003}, {"nickname", "王五"}});
    }
    // Gives null both when the child is absent and when it is no frame_window, since dynamic_cast
    // passes a null pointer through.
    frame_window* on(eng::Node* layer, const std::string& name) const {
        return dynamic_cast<frame_window*>(layer->getChildByName(name));
    }
    // Lists the pop-ups in the order of the layer's children, hidden ones included, so its size
    // tells how many windows were made and not how many are open.
    std::vector<frame_window*> popups() const {
        std::vector<frame_window*> out;
        for (const auto& c : shell()->get_game_window_middle_layout()->getChildren())
            if (c->getName() == "frame_user_info_other") out.push_back(dynamic_cast<frame_window*>(c.get()));
        return out;
    }
};

TEST_F(OpenersTest, PlayerPopUpsOnePerChairOneShownAtATime) {
    begin();
    frame_tools::open_user_info_win_with_userid(2002);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_TRUE(frame_tools::is_user_info_win_open(1));
    EXPECT_FLOAT_EQ(popups()[0]->getScale(), 1);  // shown without animation
    frame_tools::open_user_info_win_with_userid(3003);
    // Opening the second player's card hides the first one but keeps its window, so there are two
    // windows and one is shown.
    EXPECT_EQ(popups().size(), 2u);
    EXPECT_FALSE(frame_tools::is_user_info_win_open(1));
    EXPECT_TRUE(frame_tools::is_user_info_win_open(2));
    frame_tools::open_user_info_win_with_userid(3003);
    // Asking again for the same player takes the window already made for that chair.
    EXPECT_EQ(popups().size(), 2u);
    // With -1 no chair is spared: the card still open is closed too.
    frame_tools::close_other_user_info_win(-1);
    EXPECT_FALSE(frame_tools::is_user_info_win_open(2));

    // Nobody there, or not a chair of the room: nothing opens.
    size_t lines = host->logLines().size();
    frame_tools::open_user_info_win_with_userid(4242);
    // An unknown user id leaves exactly one log line, which is checked word for word below.
    EXPECT_EQ(host->logLines().size(), lines + 1);
    EXPECT_EQ(host->logLines().back(), "frame_log:do not find user data when open user info window");
    // Chair 3 is within the room but empty, while 9 and -1 lie outside it; none of them may add a
    // window.
    frame_tools::open_user_info_win_with_chair(3);
    frame_tools::open_user_info_win_with_chair(9);
    frame_tools::open_user_info_win_with_chair(-1);
    EXPECT_EQ(popups().size(), 2u);
    EXPECT_FALSE(frame_tools::is_user_info_win_open(3));

    // The own user id opens the own card on the window layer.
    frame_tools::open_user_info_win_with_userid(1001);
    auto* self = on(shell()->get_window_layout(), "frame_user_info_self");
    ASSERT_NE(self, nullptr);
    EXPECT_TRUE(self->get_show_type());
    // The card stands in the middle: 667 is half of the width of 1334.
    EXPECT_EQ(self->getPosition(), eng::Vec2(667, 375));
}

// A record whose chair disagrees with its slot: the pop-up of its chair shows the record found by the id.
TEST_F(OpenersTest, PopUpByUserIdShowsTheRecordFound) {
    begin();
    // The record is stored in slot 3 but names chair 2. The window is chosen by the chair in the
    // record, while its contents come from the record that the id found.
    frame_logic::set_user_data(3, json{{"user_id", 4004}, {"nickname", "赵六"}, {"chair_id", 2}});
    frame_tools::open_user_info_win_with_userid(4004);
    ASSERT_TRUE(frame_tools::is_user_info_win_open(2));
    auto* win = dynamic_cast<frame_user_info_other*>(popups().back());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->get_userid(), 4004);
    // The same window is filled again, this time from slot 2, so the user changes from 4004 to
    // 3003 without a new pop-up.
    frame_tools::open_user_info_win_with_chair(2);  // by chair: the chair's own record
    EXPECT_EQ(win->get_userid(), 3003);
}

TEST_F(OpenersTest, PopUpsArePlacedByTheGame) {
    begin();
    // Placing makes the windows ahead of their first opening. The scale may be left out, and the
    // entry for chair 1000000 makes no window, which leaves two.
    frame_tools::init_other_user_info_win_data(json::array({{{"chair", 1}, {"x", 300}, {"y", 200}, {"scale", 0.8}},
                                                            {{"chair", 2}, {"x", 900}, {"y", 500}},
                                                            {{"chair", 1000000}, {"x", 1}, {"y", 1}}}));
    auto wins = popups();
    ASSERT_EQ(wins.size(), 2u);
    EXPECT_EQ(wins[0]->getPosition(), eng::Vec2(300, 200));
    EXPECT_EQ(wins[1]->getPosition(), eng::Vec2(900, 500));
    EXPECT_FALSE(frame_tools::is_user_info_win_open(1));  // placed, not opened
    // A null list has to be accepted as well; the test only needs this call to return.
    frame_tools::init_other_user_info_win_data(nullptr);
}

TEST_F(OpenersTest, ChatPanelsSlideInAndOut) {
    begin();
    auto* mid = shell()->get_game_window_middle_layout();
    frame_tools::open_chat_win(3);
    EXPECT_EQ(mid->getChildByName("frame_chat_left_win"), nullptr);
    frame_tools::open_chat_win(1);
    auto* left = on(mid, "frame_chat_left_win");
    ASSERT_NE(left, nullptr);
    // The panel starts beyond the left edge at -240 and takes 0.25 s to reach 240, so its place is
    // checked once before and once after the slide.
    EXPECT_EQ(left->getPosition(), eng::Vec2(-240, 375));
    step(0.25f);
    EXPECT_EQ(left->getPosition(), eng::Vec2(240, 375));
    EXPECT_EQ(frame_tools::is_chat_win_open(), 1);
    frame_tools::open_chat_win(1);  // already open: unchanged
    EXPECT_EQ(left->getPosition(), eng::Vec2(240, 375));
    frame_tools::open_chat_win(2);
    step(0.25f);
    EXPECT_EQ(on(mid, "frame_chat_right_win")->getPosition(), eng::Vec2(1334 - 240, 375));
    // The answer adds 1 for the left panel and 2 for the right one, so 3 means both are open.
    EXPECT_EQ(frame_tools::is_chat_win_open(), 3);
    frame_tools::close_chat_win();
    step(0.125f);
    // Halfway through the 0.25 s slide both panels still count as open; the answer drops to 0 when
    // they have arrived outside.
    EXPECT_EQ(frame_tools::is_chat_win_open(), 3);  // still sliding out
    step(0.125f);
    EXPECT_EQ(frame_tools::is_chat_win_open(), 0);
    EXPECT_EQ(left->getPosition(), eng::Vec2(-240, 375));
}

TEST_F(OpenersTest, SettingsWindowIsMadeOnceAndTheBackgroundChoiceIsStored) {
    begin();
    frame_tools::open_config_win(1);
    auto* layer = shell()->get_window_layout();
    auto* win = on(layer, "frame_config_win");
    ASSERT_NE(win, nullptr);
    // Hides the window first, so that opening it again has to show the existing one instead of
    // merely leaving it up.
    win->show_window(false, false);
    frame_tools::open_config_win(2);  // the one window again, whatever is asked
    EXPECT_EQ(on(layer, "frame_config_win"), win);
    EXPECT_TRUE(win->get_show_type());
    EXPECT_EQ(layer->getChildByName("frame_config_win_2"), nullptr);

    shell()->on_btn_select_bg(2);
    auto* bg = shell()->get_bg_layout()->getChildByName("bg_img");
    ASSERT_NE(bg, nullptr);
    // The negative order draws the picture behind siblings of the default order 0.
    EXPECT_EQ(bg->getLocalZOrder(), -1);
    EXPECT_EQ(dynamic_cast<eng::ImageView*>(bg)->texture().name, "frame_config/frame_bg/game_bg_2.png");
    EXPECT_EQ(host->configStore()["frame_bg_select_228"], "2");
    shell()->on_btn_select_bg(7);  // no such background: nothing stored
    // The refused choice must leave the earlier "2" in place, not clear it.
    EXPECT_EQ(host->configStore()["frame_bg_select_228"], "2");
}

TEST_F(OpenersTest, ExitWindowGetsTheOwnChanges) {
    begin();
    frame_tools::open_exit_win();
    auto* exit = on(shell()->get_window_layout(), "frame_exit_win");
    ASSERT_NE(exit, nullptr);
    frame_tools::open_exit_win();
    size_t exits = 0;
    // Counts by name over all children, because looking up a single child would not reveal a
    // second window of the same name.
    for (const auto& c : shell()->get_window_layout()->getChildren()) exits += c->getName() == "frame_exit_win";
    EXPECT_EQ(exits, 1u);
}

// The nine chances are shares of a hundred, so raising one of them means lowering others by the
// same amount.
TEST_F(OpenersTest, ExitGuideWeightsSumToAHundred) {
    int sum = 0;
    for (const auto& g : Frame_Exit_Guide) sum += g.chance;
    EXPECT_EQ(Frame_Exit_Guide.size(), 9u);
    EXPECT_EQ(sum, 100);
}

}  // namespace
}  // namespace frame_test
