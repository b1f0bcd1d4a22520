// The in-game menu: folding, its buttons and what they open, the task and win-streak buttons' conditions and
// places, the streak button's press by the week mask and the hours, the rules help, the tile recorder hooks.
#include "Controls/CardRecorderCtrl.h"
#include "Controls/CardRecorderView.h"
#include "menu_fixture.h"

namespace menu_test {
namespace {

class LMenuTest : public MenuTest {
protected:
    // Searches under the menu, so a name such as _btn_close cannot hit the chooser's button of the
    // same name.
    eng::Node* node(const std::string& name) const { return find(menu(), name); }
    // Looks through the whole scene and treats a hidden window as absent, so a null result means
    // that nothing of that name is showing.
    eng::Node* window(const std::string& name) const {
        auto* n = scene->findByName(name);
        return n && n->isVisible() ? n : nullptr;
    }
    void openMenu() {
        tapShown(node("_btn_open"));
        // Long enough for the last button, which waits 0.2 s before it grows. A case can tap any
        // button of the bar after this.
        step(0.375f);
    }
    // Judged by the pair of buttons, which swap places in sight. With both hidden or both showing
    // the menu does not count as folded.
    bool folded() const { return menu()->_btn_open->isVisible() && !menu()->_btn_close->isVisible(); }
    // A touch of the table where nothing else lies.
    void tapTable() {
        eng::Director::instance().tap({667, 300});
        host->afterEntry();
    }
    float AH() const { return gd().AUTO_HEIGHT; }
};

TEST_F(LMenuTest, FoldsAndUnfolds) {
    begin();
    EXPECT_TRUE(folded());
    EXPECT_FALSE(menu()->_bg_img->isVisible());
    eng::Button* bar[] = {menu()->_btn_back, menu()->_btn_rule, menu()->_btn_setting, menu()->_btn_background};
    // Folded buttons are narrowed to width 0 and not hidden, so the tests read the horizontal
    // scale.
    for (auto* b : bar) EXPECT_EQ(b->getScaleX(), 0);

    tapShown(node("_btn_open"));
    EXPECT_FALSE(folded());
    EXPECT_TRUE(menu()->_bg_img->isVisible());
    // Still inside the 0.2 s wait of the last button. A further 0.25 s brings the total to 0.375
    // s, when all four have full width.
    step(0.125f);
    EXPECT_EQ(bar[3]->getScaleX(), 0);  // the last one waits 0.2 s
    step(0.25f);
    for (auto* b : bar) EXPECT_FLOAT_EQ(b->getScaleX(), 1);

    tapTable();  // every touch of the table folds it
    EXPECT_TRUE(folded());
    // The bar's background disappears at once, whereas the buttons take until the next step to
    // shrink.
    EXPECT_FALSE(menu()->_bg_img->isVisible());
    step(0.375f);
    for (auto* b : bar) EXPECT_EQ(b->getScaleX(), 0);
    // Touching the table with the menu already folded must not open it.
    tapTable();
    EXPECT_TRUE(folded());

    openMenu();
    tapShown(node("_btn_close"));
    EXPECT_TRUE(folded());
    // Two openings and one press of the close button. The touches of the table fold the menu
    // without a sound.
    EXPECT_EQ(clicks(), 3u);
}

TEST_F(LMenuTest, SettingsRulesAndBackCallTheFrameAndFold) {
    begin();
    openMenu();
    tapShown(node("_btn_rule"));
    EXPECT_TRUE(folded());
    EXPECT_TRUE(help()->isVisible());

    openMenu();  // the help's backdrop takes no touches
    tapShown(node("_btn_setting"));
    EXPECT_TRUE(folded());
    EXPECT_NE(window("frame_config_win"), nullptr);

    struct Case { std::optional<int> status; bool confirm; };
    // Leaving asks for confirmation while cards are dealt or played. Without a status, with free
    // or with the value 3 the exit window comes directly.
    for (const Case c : {Case{std::nullopt, false}, Case{GameStatus::free, false}, Case{GameStatus::send_card, true},
                         Case{GameStatus::out_card, true}, Case{3, false}}) {
        SCOPED_TRACE(c.status ? *c.status : -1);
        again();
        begin();
        // Set after begin(), so that starting the visit cannot overwrite the status of the case.
        gd().m_game_status = c.status;
        openMenu();
        tapShown(node("_btn_back"));
        EXPECT_TRUE(folded());
        // Gives the window time to come up before the scene is searched.
        step(0.25f);
        auto* hint = window("frame_hint_win");
        EXPECT_EQ(hint != nullptr, c.confirm);
        EXPECT_EQ(window("frame_exit_win") != nullptr, !c.confirm);
        if (!hint) continue;
        EXPECT_EQ(text(find(hint, "_label_content")), "当前正在游戏中，是否返回大厅？");
        // Asking must not close the game by itself. The close is counted after the left button of
        // the hint has been pressed.
        EXPECT_EQ(count_of("close_game"), 0u);
        tapShown(find(hint, "_btn_left"));
        EXPECT_EQ(count_of("close_game"), 1u);
    }
}

// This button leaves the menu half folded: the bar's background goes, but the close button stays
// and the open button does not return. A touch of the table completes the folding.
TEST_F(LMenuTest, BackgroundButtonOnlyHidesTheBar) {
    begin();
    openMenu();
    tapShown(node("_btn_background"));
    EXPECT_TRUE(chooser()->isVisible());
    EXPECT_FALSE(menu()->_bg_img->isVisible());
    EXPECT_TRUE(menu()->_btn_close->isVisible());
    EXPECT_FALSE(menu()->_btn_open->isVisible());
    tapShown(find(chooser(), "_btn_close"));
    EXPECT_FALSE(chooser()->isVisible());
    tapTable();
    EXPECT_TRUE(folded());
}

TEST_F(LMenuTest, TaskButtonByVersionMaskAndRoomAndTheStreakButtonsSlot) {
    struct Case { const char* name; int zq; long long mask; bool friend_room; bool no_mask_fn; bool task; };
    // The task button needs a lobby version of at least 112, bit 16 (0x10000) in the module mask
    // and a room that is not a friend room. 0xFFFF has all the lower bits but not this one, and a
    // host that cannot give the mask counts as lacking it.
    const Case cases[] = {
        {"lobby 112 with the bit", 112, 0x10000, false, false, true},
        {"lobby 111", 111, 0x10000, false, false, false},
        {"mask without the bit", 120, 0xFFFF, false, false, false},
        {"friend room", 120, 0x1FFFF, true, false, false},
        {"host without get_module_mask", 120, 0x10000, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        // Version, mask and room are set before begin(), so they are in force when the visit
        // builds its menu.
        host->applyHostSettings({{"zqversion", c.zq}, {"module_mask", c.mask}});
        if (c.no_mask_fn) host->remove("get_module_mask");
        if (c.friend_room) host->setRoom({{"room_id", 7}, {"game_id", 225}, {"chair_count", 4}, {"room_mode", 4}});
        begin();
        EXPECT_EQ(menu()->_btn_task->isVisible(), c.task);
        if (c.task) {
            tapShown(menu()->_btn_task);
            EXPECT_EQ(host->orders(), std::vector<std::string>{"open:5"});
            EXPECT_TRUE(folded());
        }
        streakConfig();
        // Both the configuration and a progress message have to arrive before the streak button
        // shows.
        msg(S2CP::win_streak_count, {{"count", 1}, {"aim", 5}, {"gold", 100}});
        // The streak button does not depend on the task button's conditions: among these cases the
        // friend room alone hides it.
        EXPECT_EQ(menu()->_btn_liansheng->isVisible(), !c.friend_room);
        if (c.friend_room) continue;
        // The streak button closes the gap when there is no task button: its offset is 80 times
        // AUTO_HEIGHT then, and 160 times with the task button shown. The extra 5 applies to both.
        const eng::Vec2 slot{menu()->start_pos.x + (c.task ? 160 : 80) * AH() + 5, menu()->start_pos.y + 5};
        EXPECT_EQ(menu()->_btn_liansheng->getPosition(), slot);
        // The widget's own background has to move with the button, or the two would come apart.
        EXPECT_EQ(streak()->bg->getPosition(), slot);
        EXPECT_TRUE(streak()->isVisible());
    }
}

TEST_F(LMenuTest, StreakButtonPressByWeekMaskAndHours) {
    // 2027-01-02 is a Saturday, 2027-01-04 a Monday.
    struct Case { const char* name; int ws_day; int award; int d, h, mi; const char* tip; bool window; };
    // Bit 0 of ws_day is Monday and bit 6 Sunday: 0x1F gives Monday to Friday, and 0x41 is bits 0
    // and 6, Monday and Sunday. The opening hour belongs to the challenge and the closing hour
    // does not: 9:00 opens the window, 21:00 brings the tip.
    const Case cases[] = {
        {"weekdays on a Saturday", 0x1F, 0, 2, 12, 0, "周一/二/三/四/五 9:00 开启挑战", false},
        {"Monday and Sunday", 0x41, 0, 2, 12, 0, "周一/日 9:00 开启挑战", false},
        {"open day before the hour", 0x1F, 0, 4, 8, 59, "周一/二/三/四/五 9:00 开启挑战", false},
        {"open day at the hour", 0x1F, 0, 4, 9, 0, nullptr, true},
        {"open day at the closing hour", 0x1F, 0, 4, 21, 0, "周一/二/三/四/五 9:00 开启挑战", false},
        {"Sunday bit on a Sunday", 0x40, 0, 3, 20, 59, nullptr, true},
        {"rewards used up", 0x1F, 3, 4, 10, 0, "今日3次挑战奖励已领完", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        begin();
        // Replaces the days and keeps the fixture's other values, among them ws_max 3, which the
        // last case reaches with three awards.
        streakConfig({{"ws_day", c.ws_day}});
        msg(S2CP::win_streak_count, {{"award_count", c.award}, {"count", 1}, {"aim", 5}, {"gold", 100}});
        // Set after the messages, since day and hour are judged at the press and not when the
        // configuration arrives.
        setClock(2027, 1, c.d, c.h, c.mi, 0);
        tapShown(menu()->_btn_liansheng);
        EXPECT_EQ(streak()->window_lian_sheng->isVisible(), c.window);
        // A press brings either the tip or the window, not both.
        EXPECT_EQ(streak()->tip_lian_sheng_bg->isVisible(), c.tip != nullptr);
        if (c.tip) {
            EXPECT_EQ(text(streak()->label_tip_lian_sheng), c.tip);
        }
        if (c.window) {  // a second press closes it
            tapShown(menu()->_btn_liansheng);
            EXPECT_FALSE(streak()->window_lian_sheng->isVisible());
        }
    }
}

TEST_F(LMenuTest, StreakButtonWithoutAnyWeekdayShowsNothing) {
    begin();
    // Bit 7 belongs to no weekday. The mask is not 0, so the challenge stays on and the button can
    // be pressed, but there is no day to name in a tip and none on which the window opens.
    streakConfig({{"ws_day", 0x80}});
    msg(S2CP::win_streak_count, {{"count", 1}, {"aim", 5}});
    tapShown(menu()->_btn_liansheng);
    EXPECT_FALSE(streak()->tip_lian_sheng_bg->isVisible());
    EXPECT_FALSE(streak()->window_lian_sheng->isVisible());
}

TEST_F(LMenuTest, RulesHelpStacksItsPicturesAndKeepsTheLastTab) {
    begin();
    auto* h = help();
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->isVisible());
    EXPECT_FALSE(h->isTouchEnabled());
    // The tab that is open has its button disabled, so the pair of buttons also tells which page
    // is showing.
    EXPECT_FALSE(h->_btn_rule->isEnabled());
    EXPECT_TRUE(h->_btn_grade->isEnabled());

    struct Pic { const char* name; float y; };
    // Checks the number of pictures first, so that pictures left over from the other tab are
    // noticed.
    auto expectPage = [&](std::vector<Pic> pics, eng::Size inner) {
        auto* content = h->_scroll_view1->getInnerContainer();
        ASSERT_EQ(content->getChildrenCount(), pics.size());
        for (const auto& p : pics) {
            auto* img = content->getChildByName(p.name);
            ASSERT_NE(img, nullptr) << p.name;
            EXPECT_EQ(img->getAnchorPoint(), eng::Vec2(0.5f, 0));
            // Pictures are anchored at the bottom edge and stacked upwards from -4. For the rules
            // the last one is at -4, the second at -4 + 300 = 296 and the first at 296 + 420 =
            // 716. The inner height is the sum, 500 + 420 + 300 = 1220.
            EXPECT_EQ(img->getPosition(), eng::Vec2(408, p.y)) << p.name;
        }
        EXPECT_EQ(h->_scroll_view1->getInnerContainerSize(), inner);
    };
    // Picture heights 500, 420, 300 and 600, 380 (sizes-menu.json).
    expectPage({{"rule_1.png", 716}, {"rule_2.png", 296}, {"rule_3.png", -4}}, {800, 1220});

    gl->showHelp();
    EXPECT_TRUE(h->isVisible());
    // The form opens by widening from 0, and after 0.125 s it has its full scale of 750 / 640, not
    // 1.
    EXPECT_EQ(h->_bg_form->getScaleX(), 0);
    step(0.125f);
    EXPECT_FLOAT_EQ(h->_bg_form->getScaleX(), 750.f / 640);

    tapShown(h->_btn_grade);
    EXPECT_FALSE(h->_btn_grade->isEnabled());
    EXPECT_TRUE(h->_btn_rule->isEnabled());
    expectPage({{"grade_1.png", 376}, {"grade_2.png", -4}}, {800, 980});

    tapShown(h->_btn_close);
    // Closing is animated too, so the form remains visible until the 0.125 s have passed.
    EXPECT_TRUE(h->isVisible());
    step(0.125f);
    EXPECT_FALSE(h->isVisible());
    gl->showHelp();
    // The form is kept between openings, and with it the tab and its pictures.
    EXPECT_FALSE(h->_btn_grade->isEnabled());
    EXPECT_NE(h->_scroll_view1->getInnerContainer()->getChildByName("grade_1.png"), nullptr);
    // The tab and the close button. showHelp() is called directly and makes no sound.
    EXPECT_EQ(clicks(), 2u);
}

TEST_F(LMenuTest, TileRecorderHooks) {
    begin();
    auto* r = eng::cast<CardRecorderCtrl>(gl->_cardRecorderCtrl);
    ASSERT_NE(r, nullptr);
    // The recorder hangs on the controller's layer with its own z-order, which decides what it
    // covers on the table.
    EXPECT_EQ(r->getParent(), gl->_layer);
    EXPECT_EQ(r->getLocalZOrder(), LZOrder::card_recorder);
    EXPECT_EQ(r->getPosition(), eng::Vec2(667, 375));
    ASSERT_NE(r->get_view(), nullptr);
    gl->SetCardRecorderVisible(true);
    EXPECT_TRUE(r->get_view()->isVisible());
    gl->SetCardRecorderVisible(false);
    // Showing takes effect at once, but hiding needs time, so the view is checked after half a
    // second.
    step(0.5f);
    EXPECT_FALSE(r->get_view()->isVisible());
}

}  // namespace
}  // namespace menu_test
