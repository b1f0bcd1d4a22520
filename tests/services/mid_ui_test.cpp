// The middle buttons: the gates of both buttons, the oracle picture, the tick schedule, the red dot and the
// coin flight.
#include "services_fixture.h"
#include "uilayer/frame_mid_ui.h"

namespace services_test {
namespace {

using S = FRAME_STATUS_PROP_ID;

// Fixture for the middle buttons. mid belongs to the shell and is only borrowed here.
class MidUiTest : public ServiceTest {
public:
    frame_mid_ui* mid = nullptr;
    // A failed assertion in SetUp makes the test framework skip the test body, so the tests can
    // use mid without checking it.
    void SetUp() override {
        ServiceTest::SetUp();
        begin();
        mid = shell()->get_mid_ui();
        ASSERT_NE(mid, nullptr);
    }
    // Sets in one go what the two button gates read: zqversion for the new player button, version
    // for the oracle button, and the mask and end times for both.
    void settings(int zq, int version, long long mask2, json status_times) {
        host->applyHostSettings({{"zqversion", zq}, {"version", version}, {"module_mask2", mask2}, {"status_times", status_times}});
    }
};

// Below lobby version 114 the check leaves the button as it is. From 114 on, it shows only if the
// mask bit is set, the status has not ended, and the game wants it shown.
TEST_F(MidUiTest, NewPlayerButtonGate) {
    const long long bit = FRAME_MASK_MODULE2::MASK_MODULE2_NEWPALYSINGNIN;
    // wish is what the game asked for; before is the state that the check finds. Where the check
    // decides, before is the opposite of after, so a check that does nothing fails.
    struct Case { const char* what; int zq; long long mask2; long long end; bool wish; bool before; bool after; };
    const Case cases[] = {
        {"old lobby keeps hidden", 113, bit, kNow + 60, true, false, false},
        {"old lobby keeps shown", 113, 0, 0, true, true, true},
        {"no mask bit", 114, 0, kNow + 60, true, true, false},
        {"new account ended", 114, bit, kNow - 1, true, true, false},
        {"ends this second: still running", 114, bit, kNow, true, false, true},
        {"running", 115, bit, kNow + 10, true, false, true},
        {"running, game wants it hidden", 115, bit, kNow + 10, false, true, false},
    };
    for (const auto& c : cases) {
        settings(c.zq, 630, c.mask2, {{std::to_string(S::ID_PROP_STATUS_NEW_ACCOUNT), c.end}});
        mid->set_btn_new_player_visible(c.wish);
        // Set on the button itself and after the wish, so that the wish cannot alter the starting
        // state.
        mid->get_btn_new_player()->setVisible(c.before);
        mid->check_btn_new_player_task();
        EXPECT_EQ(mid->get_btn_new_player()->isVisible(), c.after) << c.what;
    }
}

// The mask bit and app version 622 open the gate. An ended oracle gives picture 1; while it runs,
// the first grade still running decides, in the order A, B, C with pictures 4, 3 and 2. An end
// time equal to now counts as ended here, unlike for the new player button.
TEST_F(MidUiTest, OracleButtonGateAndPicture) {
    const long long bit = FRAME_MASK_MODULE2::MASK_MODULE2_ORACLE;
    auto ends = [](long long o, long long a, long long b, long long c) {
        return json{{std::to_string(S::ID_PROP_STATUS_ORACLE), o}, {std::to_string(S::ID_PROP_STATUS_ORACLE_A), a},
                    {std::to_string(S::ID_PROP_STATUS_ORACLE_B), b}, {std::to_string(S::ID_PROP_STATUS_ORACLE_C), c}};
    };
    const long long later = kNow + 100, past = kNow - 100;
    struct Case { const char* what; long long mask2; int version; json times; bool shown; const char* picture; };
    const Case cases[] = {
        {"no bit: unchanged", 0, 630, ends(later, later, 0, 0), false, "frame/image/other/btn_qiuqian_3.png"},
        {"old app: unchanged", bit, 621, ends(later, later, 0, 0), false, "frame/image/other/btn_qiuqian_3.png"},
        {"oracle ends now: ended", bit, 622, ends(kNow, later, later, later), true, "frame/image/other/btn_qiuqian_1.png"},
        {"grade A", bit, 630, ends(later, later, later, later), true, "frame/image/other/btn_qiuqian_4.png"},
        {"grade B, A ended", bit, 630, ends(later, past, later, 0), true, "frame/image/other/btn_qiuqian_3.png"},
        {"grade C only", bit, 630, ends(later, 0, 0, later), true, "frame/image/other/btn_qiuqian_2.png"},
        {"running without grade: unchanged", bit, 630, ends(later, 0, 0, 0), true, "frame/image/other/btn_qiuqian_3.png"},
    };
    for (const auto& c : cases) {
        auto* btn = mid->get_btn_qiu_qian();
        // Each case starts hidden and with picture 3, so that unchanged means exactly this state.
        btn->setVisible(false);
        btn->loadTextureNormal("frame/image/other/btn_qiuqian_3.png");
        settings(115, c.version, c.mask2, c.times);
        mid->check_btn_qiu_qian();
        EXPECT_EQ(btn->isVisible(), c.shown) << c.what;
        EXPECT_EQ(btn->normalTexture().name, c.picture) << c.what;
    }
    // Without the status function every status reads as ended.
    host->remove("get_status_time_by_id");
    // The settings of the last case still describe a running oracle, so picture 1 can only come
    // from the lost function.
    mid->check_btn_qiu_qian();
    EXPECT_EQ(mid->get_btn_qiu_qian()->normalTexture().name, "frame/image/other/btn_qiuqian_1.png");
}

TEST_F(MidUiTest, TestsRunOnTheFirstTickAndEveryThirdAfter) {
    settings(115, 630, FRAME_MASK_MODULE2::MASK_MODULE2_NEWPALYSINGNIN,
             {{std::to_string(S::ID_PROP_STATUS_NEW_ACCOUNT), kNow + 10}});
    auto* btn = mid->get_btn_new_player();
    std::vector<bool> seen;
    for (int t = 1; t <= 7; ++t) {
        // Each test reads the status now; flip it so every test shows in the button.
        host->applyHostSettings({{"status_times", {{std::to_string(S::ID_PROP_STATUS_NEW_ACCOUNT), t % 2 ? kNow + 10 : 0}}}});
        // Called by hand so that t is exactly the tick number. On tick 2 the status has ended, yet
        // the button stays until the test on tick 4.
        mid->_update();
        seen.push_back(btn->isVisible());
    }
    // Ticks 1, 4 and 7 test (odd ticks show, even hide); the others keep the last result.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, false, false, false, true}));
}

TEST_F(MidUiTest, RedDotFollowsTheDownloadedTasks) {
    auto* dot = mid->get_red_point();
    // The request goes first, since the answer needs a download that is waiting for it.
    auto download = [&](json tasks) {
        frame_tools::request_game_task(225);
        answer_tasks(tasks);
    };
    download(json::array({task(1, 1, 0, 1, "a", json::array(), FRAME_TASK_TYPE::NEWPLAYER),
                          task(2, 2, 0, 1, "b", json::array(), FRAME_TASK_TYPE::NEWPLAYER_2)}));
    EXPECT_TRUE(dot->isVisible());
    download(json::array());  // an empty list changes nothing
    EXPECT_TRUE(dot->isVisible());
    // Neither task is enough alone: the first has the 2 in second place but another type, the
    // second has a new player type but a 1. The dot needs both in the same task.
    download(json::array({task(3, 2, 0, 1, "c", json::array(), 1), task(4, 1, 0, 1, "d", json::array(), FRAME_TASK_TYPE::NEWPLAYER_3)}));
    EXPECT_FALSE(dot->isVisible());
    download(json::array({task(5, 2, 0, 1, "e", json::array(), FRAME_TASK_TYPE::NEWPLAYER_3)}));
    EXPECT_TRUE(dot->isVisible());
    // The button's tap opens the lobby page and hides the dot until the next download.
    mid->set_btn_new_player_visible(true);
    tap(mid->get_btn_new_player());
    EXPECT_FALSE(dot->isVisible());
    EXPECT_EQ(orders(), std::vector<std::string>{"open:19|1"});
    mid->set_btn_qiu_qian_visible(true);
    tap(mid->get_btn_qiu_qian());
    EXPECT_EQ(orders().back(), "open:26");
}

TEST_F(MidUiTest, PlacementOperations) {
    const auto vs = frame_tools::get_visibleSize();
    // Without arguments the button returns to its default place, 60 in from the right edge and 250
    // up.
    frame_tools::reset_btn_new_player(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(mid->get_btn_new_player()->getPosition(), eng::Vec2(vs.width - 60, 250));
    frame_tools::reset_btn_new_player(std::string("frame/image/x.png"), 37.f, 295.f, 0.8f);
    EXPECT_EQ(mid->get_btn_new_player()->getPosition(), eng::Vec2(37, 295));
    EXPECT_FLOAT_EQ(mid->get_btn_new_player()->getScale(), 0.8f);
    EXPECT_EQ(mid->get_btn_new_player()->normalTexture().name, "frame/image/x.png");
    frame_tools::set_qiu_qian_btn_pos(37.f, 225.f, 0.8f);
    EXPECT_EQ(mid->get_btn_qiu_qian_pos(), eng::Vec2(37, 225));
    frame_tools::set_qiu_qian_btn_pos(99.f, std::nullopt, 1.f);  // moves only with both coordinates
    EXPECT_EQ(mid->get_btn_qiu_qian_pos(), eng::Vec2(37, 225));
    // The missing Y cancelled only the move; the scale still went from 0.8 to 1.
    EXPECT_FLOAT_EQ(mid->get_btn_qiu_qian()->getScale(), 1.f);
}

TEST_F(MidUiTest, CoinFlight) {
    const eng::Vec2 from(300, 700), head(600, 100);
    mid->play_gold_ani(from, head);  // the oracle button is hidden: nothing moves
    for (int i = 0; i < frame_mid_ui::gold_count; ++i) EXPECT_FALSE(mid->get_gold(i)->isVisible());
    mid->play_gold_ani(std::nullopt, head);
    EXPECT_FALSE(mid->get_gold(0)->isVisible());

    mid->set_btn_qiu_qian_visible(true);
    for (int round = 0; round < 2; ++round) {
        mid->play_gold_ani(from, head);  // a second flight restarts every coin
        for (int i = 0; i < frame_mid_ui::gold_count; ++i) {
            auto* c = mid->get_gold(i);
            EXPECT_TRUE(c->isVisible());
            // The coins start scattered around the given point, up to 50 sideways and 20 up or
            // down, with X on whole numbers.
            EXPECT_LE(std::abs(c->getPositionX() - from.x), 50);
            EXPECT_LE(std::abs(c->getPositionY() - from.y), 20);
            EXPECT_EQ(c->getPositionX(), std::floor(c->getPositionX()));
        }
        step(0.5f);
    }
    // Coin i leaves at 1 + 0.1 i s and arrives 0.5 s later, then hides.
    step(1.5f + 0.125f);
    EXPECT_FALSE(mid->get_gold(0)->isVisible());
    // 2.125 s have passed since the second flight began. Coin 0 arrived at 1.5 s, while coin 9
    // leaves at 1.9 s and arrives at 2.4 s. Counted from the first flight it would be 2.625 s and
    // coin 9 would be gone, so this also proves the restart.
    EXPECT_TRUE(mid->get_gold(9)->isVisible());
    step(0.5f);
    for (int i = 0; i < frame_mid_ui::gold_count; ++i) {
        EXPECT_FALSE(mid->get_gold(i)->isVisible()) << i;
        EXPECT_EQ(mid->get_gold(i)->getPosition(), head) << i;
    }
}

}  // namespace
}  // namespace services_test
