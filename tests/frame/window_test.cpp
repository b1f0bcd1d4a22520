// The window base, the confirm dialog and the back key.
#include "eng/audio.h"
#include "frame_const.h"
#include "frame_fixture.h"
#include "frame_logic.h"
#include "uilayer/frame_exit_win.h"
#include "uilayer/frame_hint_win.h"
#include "uilayer/frame_window.h"

namespace frame_test {
namespace {

// Fixture for windows inside a running shell. Each test calls start() before it touches shell(),
// and add_window() relies on that because it reaches the window layout through the shell.
class WindowTest : public FrameTest {
protected:
    // The layout takes the window as a child, and the returned Ref gives the test its own hold on
    // it. Showing it is left to the caller.
    eng::Ref<frame_window> add_window() {
        auto w = eng::make<frame_window>();
        shell()->get_window_layout()->addChild(w);
        return w;
    }
};

// The order comes from a counter that all windows share and that moves on only when a hidden
// window becomes shown. Here a, b and c take 100, 101 and 102, b takes 103 when it comes back, and
// the instant show of a takes 104. The counter then reads 105, the number the next show will use.
TEST_F(WindowTest, EachShowRaisesTheWindowAboveThoseShownBefore) {
    start();
    auto a = add_window(), b = add_window(), c = add_window();
    a->show_window(true);
    b->show_window(true);
    c->show_window(true);
    EXPECT_EQ(a->getLocalZOrder(), 100);
    EXPECT_EQ(b->getLocalZOrder(), 101);
    EXPECT_EQ(c->getLocalZOrder(), 102);
    b->show_window(false);
    EXPECT_EQ(b->getLocalZOrder(), 101);  // hiding keeps the order
    b->show_window(true);
    EXPECT_EQ(b->getLocalZOrder(), 103);
    b->show_window(true);  // already shown: pops in again, keeps its order
    EXPECT_EQ(b->getLocalZOrder(), 103);
    a->show_window(false);
    b->show_window(false);
    c->show_window(false);
    a->show_window(true, false);
    EXPECT_EQ(a->getLocalZOrder(), 104);  // never lowered
    EXPECT_EQ(frame_window::Frame_Window_Show_ZOrder(), 105);
    // The backdrop is a child of the window, so its order counts only among the window's own
    // children: -1 keeps it beneath those at 0 or above.
    EXPECT_EQ(a->getChildByName("_back")->getLocalZOrder(), -1);
}

TEST_F(WindowTest, PopInAndPopOutAnimate) {
    start();
    auto w = add_window();
    auto* back = w->get_back();
    EXPECT_EQ(back->getContentSize(), eng::Size(1334, 750));
    EXPECT_TRUE(back->isTouchEnabled());
    w->show_window(true);
    // The backdrop inherits the window's scale, so it starts at the inverse: 0.1 * 10 = 1. It
    // therefore covers its full 1334 x 750 from the first frame while the window itself grows.
    EXPECT_FLOAT_EQ(w->getScale(), 0.1f);
    EXPECT_FLOAT_EQ(back->getScale(), 10);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(back->isVisible());
    step(0.125f);
    EXPECT_FLOAT_EQ(w->getScale(), 1);
    EXPECT_FLOAT_EQ(back->getScale(), 1);

    // Hiding is staged: the backdrop goes at once, while the window stays visible until its shrink
    // has finished, 0.125 later.
    w->show_window(false);
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(w->isVisible());
    step(0.125f);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FLOAT_EQ(w->getScale(), 0);

    // Shown without animation after an animated hide: at full size, backdrop as it was.
    w->show_window(true, false);
    // The animated hide left the scale at 0, so an instant show has to restore it to 1. Setting
    // visibility alone would show a window of no size.
    EXPECT_TRUE(w->isVisible());
    EXPECT_FLOAT_EQ(w->getScale(), 1);
    EXPECT_FALSE(back->isVisible());
}

// An instant show has to cancel the hide still in progress. If that animation ran on, it would end
// by scaling the window to 0 and making it invisible after it had been shown.
TEST_F(WindowTest, InstantShowDuringAnAnimatedHideStaysShown) {
    start();
    auto w = add_window();
    w->show_window(true);
    step(0.125f);
    w->show_window(false);
    w->show_window(true, false);
    // Twice the length of the animation, so a hide that was still running would have ended by now.
    step(0.25f);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FLOAT_EQ(w->getScale(), 1);
}

class HintTest : public WindowTest {
protected:
    // Goes through the public helper rather than the window itself, then steps past the pop-in so
    // that the buttons have their final size and place before a tap. The pointer may be null if no
    // dialog was made.
    frame_hint_win* open(const hint_request& r) {
        frame_tools::open_hint_win(r);
        step(0.125f);
        return shell()->get_hint_win();
    }
};

TEST_F(HintTest, RequestWithOnlyATextShowsTwoButtonsThatOnlyClose) {
    start();
    hint_request r;
    r.str_con = "确定要离开吗？";
    auto* win = open(r);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->getParent(), shell()->get_window_layout());
    // Half of 1334 x 750, the centre of the layout.
    EXPECT_EQ(win->getPosition(), eng::Vec2(667, 375));
    EXPECT_EQ(win->get_content()->getString(), "确定要离开吗？");
    EXPECT_EQ(win->get_label_left()->getString(), "确定");
    EXPECT_EQ(win->get_label_right()->getString(), "取消");
    EXPECT_TRUE(win->get_btn_right()->isVisible());
    EXPECT_EQ(win->get_btn_left()->getPosition(), eng::Vec2(-150, -120));
    EXPECT_EQ(win->get_btn_right()->getPosition(), eng::Vec2(150, -120));
    EXPECT_EQ(win->get_content()->getFontSize(), 30);

    // No callback was given for this button, so the tap shows that closing does not depend on one.
    // The step lets the pop-out end, since the window stays visible until then.
    tap(win->get_btn_right());
    step(0.125f);
    EXPECT_FALSE(win->isVisible());
    EXPECT_FALSE(win->get_show_type());
    const auto& audio = eng::AudioEngine::instance().calls();
    // Must stop the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio.back().path, "frame/sound/click.mp3");
}

// With type 0 the right button is hidden and the left one moves to the middle, x = 0 instead of
// -150. The callbacks capture locals by reference, so they may only run while this test body does.
TEST_F(HintTest, OneButtonFormRunsTheLeftCallback) {
    start();
    int left = 0, right = 0;
    hint_request r;
    r.str_con = "q";
    r.type = 0;
    r.str_left = "立即购买";
    r.callback_left = [&](eng::Widget*, eng::Widget::TouchEventType t) {
        EXPECT_EQ(t, eng::Widget::TouchEventType::ENDED);
        // The callback runs before the dialog closes.
        EXPECT_TRUE(shell()->get_hint_win()->get_show_type());
        ++left;
    };
    r.callback_right = [&](eng::Widget*, eng::Widget::TouchEventType) { ++right; };
    auto* win = open(r);
    EXPECT_FALSE(win->get_btn_right()->isVisible());
    EXPECT_EQ(win->get_btn_left()->getPosition(), eng::Vec2(0, -120));
    EXPECT_EQ(win->get_label_left()->getString(), "立即购买");

    // A touch that ends elsewhere does nothing.
    auto box = win->get_btn_left()->getWorldBoundingBox();
    auto& d = eng::Director::instance();
    d.injectTouch(eng::TouchPhase::Began, {box.getMidX(), box.getMidY()});
    d.injectTouch(eng::TouchPhase::Moved, {5, 5});
    d.injectTouch(eng::TouchPhase::Ended, {5, 5});
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(win->get_show_type());

    tap(win->get_btn_left());
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    EXPECT_FALSE(win->get_show_type());

    // The next request replaces layout and callbacks.
    hint_request two;
    two.str_con = "again";
    win = open(two);
    EXPECT_TRUE(win->get_btn_right()->isVisible());
    EXPECT_EQ(win->get_btn_left()->getPosition(), eng::Vec2(-150, -120));
    tap(win->get_btn_left());
    // The count is still 1: the second request carried no callback, and the one from the first
    // request was not kept.
    EXPECT_EQ(left, 1);
}

TEST_F(HintTest, CloseCrossRunsNoCallback) {
    start();
    int left = 0;
    hint_request r;
    r.callback_left = [&](eng::Widget*, eng::Widget::TouchEventType) { ++left; };
    auto* win = open(r);
    tap(win->getChildByName("_btn_close"));
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(win->get_show_type());
}

// The cases run in one visit and build on each other, so their order matters: a state set by one
// case holds until a later report changes it. In the last one, chair 1 reports playing and then
// chair 0 reports 3; the later report wins, so the exit window opens and not the dialog.
TEST_F(HintTest, BackKeyByPlayState) {
    start();
    enter(0, host->self());
    enter(1, {{"user_id", 2002}});
    struct Case { const char* what; std::vector<std::pair<int, int>> reports; bool dialog; };
    // The play state follows the seat reported last, whichever it is.
    const Case cases[] = {
        {"before any report", {}, true},
        {"free", {{0, 2}}, false},
        {"playing", {{0, FRAME_USER_STATUS::US_PLAY}}, true},
        {"playing, opponent offline", {{0, FRAME_USER_STATUS::US_PLAY}, {1, 6}}, false},
        {"opponent playing again", {{1, FRAME_USER_STATUS::US_PLAY}}, true},
        {"ready again, opponent still playing", {{0, 3}, {1, FRAME_USER_STATUS::US_PLAY}}, true},
        {"opponent playing, self ready", {{1, FRAME_USER_STATUS::US_PLAY}, {0, 3}}, false},
    };
    for (const auto& c : cases) {
        for (auto [chair, s] : c.reports) status(chair, s);
        // Emptied for each case, so that front() below is the first thing the game heard for this
        // key press.
        game.clear();
        pkg->on_click_back();
        step(0.125f);
        EXPECT_EQ(game.front(), "back") << c.what;  // the game's back handling runs first
        // Either window may not exist yet, as in the first case, so both pointers are checked
        // before use.
        auto* hint = shell()->get_hint_win();
        auto* exit = shell()->get_exit_win();
        bool dialog = hint && hint->get_show_type();
        bool exit_shown = exit && exit->get_show_type();
        EXPECT_EQ(dialog, c.dialog) << c.what;
        EXPECT_EQ(exit_shown, !c.dialog) << c.what;
        if (dialog) { EXPECT_EQ(hint->get_content()->getString(), "当前正在游戏中，是否返回大厅？"); }
        // Both are closed without animation. One left open would still report itself as shown and
        // be counted for the next case.
        if (hint) hint->show_window(false, false);
        if (exit) exit->show_window(false, false);
    }
}

TEST_F(HintTest, ConfirmingTheBackDialogLeavesTheRoom) {
    start();
    enter(0, host->self());
    // The playing state is what makes the back key open the dialog rather than the exit window.
    status(0, FRAME_USER_STATUS::US_PLAY);
    pkg->on_click_back();
    step(0.125f);
    auto* hint = shell()->get_hint_win();
    tap(hint->get_btn_right());  // "取消" keeps the player at the table
    EXPECT_EQ(host->count("close_game"), 0u);
    pkg->on_click_back();
    step(0.125f);
    tap(hint->get_btn_left());
    EXPECT_EQ(host->count("close_game"), 1u);
}

// The guide is dropped on the change into playing, not on each report of it. A repeated report is
// no change: it sends no event and leaves a guide set in the meantime alone.
TEST_F(HintTest, PlayingTurnDropsTheCachedGuideOncePerHand) {
    start();
    enter(0, host->self());
    status(0, 2);
    frame_logic::set_broke_guide_info(json{{"type", 1}, {"list", {3001}}});
    std::vector<json> changes;
    // Registered after the report of 2, so the first change it hears is the one from free to
    // playing.
    frame_tools::add_event_listen("update_game_status", [&](const json& d, const json&) { changes.push_back(d); return 0; });
    status(0, FRAME_USER_STATUS::US_PLAY);
    EXPECT_FALSE(frame_logic::get_broke_guide_info().has_value());
    frame_logic::set_broke_guide_info(json{{"type", 1}, {"list", {3001}}});
    status(0, FRAME_USER_STATUS::US_PLAY);  // still playing: kept
    EXPECT_TRUE(frame_logic::get_broke_guide_info().has_value());
    EXPECT_EQ(changes, (std::vector<json>{{{"old", FRAME_USER_STATUS::US_FREE}, {"new", FRAME_USER_STATUS::US_PLAY}}}));
    // An opponent's report turns the state too, and its turn back to playing drops the guide as well.
    enter(1, {{"user_id", 2002}});
    status(1, 6);
    EXPECT_EQ(frame_logic::get_game_status(), FRAME_USER_STATUS::US_FREE);
    // Leaving the playing state does not touch the guide; only entering it does.
    EXPECT_TRUE(frame_logic::get_broke_guide_info().has_value());
    status(1, FRAME_USER_STATUS::US_PLAY);
    EXPECT_FALSE(frame_logic::get_broke_guide_info().has_value());
}

}  // namespace
}  // namespace frame_test

namespace frame_test {
namespace {

TEST_F(WindowTest, TheTickCallsEveryWindowShownOrHiddenThenTheGame) {
    // Writes into the same list as the game, which is what makes the order between windows and
    // game visible. The log pointer has to be set before the first tick, because _update() uses it
    // unchecked.
    struct Counting : frame_window {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void _update() override { log->push_back(name); }
    };
    start();
    for (const char* n : {"a", "b"}) {
        auto w = eng::make<Counting>();
        w->log = &game;
        w->name = n;
        shell()->get_window_layout()->addChild(w);
    }
    game.clear();
    // The tick comes once per second of stepped time: nothing at 0.875, then one round at 0.875 +
    // 0.125 = 1. The fractions are exact in binary, so the sum is exactly 1.
    step(0.875f);
    EXPECT_TRUE(game.empty());
    step(0.125f);
    EXPECT_EQ(game, (std::vector<std::string>{"a", "b", "tick"}));
    step(1.0f);
    // Two rounds of three entries. The windows come in the order they were added and the game
    // after them, though neither window was ever passed to show_window().
    EXPECT_EQ(game.size(), 6u);
    leave();
    step(2.0f);  // no tick after the visit ended
    EXPECT_EQ(game.size(), 7u);  // the game's destroy
}

}  // namespace
}  // namespace frame_test
