// The red-packet banner and rain, the settings windows and the debug text window.
#include "services_fixture.h"
#include "frame_config/frame_config.h"
#include "uilayer/frame_config_bg_btn.h"
#include "uilayer/frame_config_win.h"
#include "uilayer/frame_config_win_2.h"
#include "uilayer/frame_redpack_rain.h"
#include "uilayer/frame_redpack_rain_hint.h"
#include "uilayer/frame_test_win.h"

namespace services_test {
namespace {

// The fixture feeds JSON pushes in through pkg and reads the two windows' state back. Both
// pointers come from the shell, so they can be fetched only after begin() has started the visit.
class RedpackTest : public ServiceTest {
public:
    frame_redpack_rain_hint* banner = nullptr;
    frame_redpack_rain* rain = nullptr;
    void SetUp() override {
        ServiceTest::SetUp();
        begin();
        banner = shell()->get_redpack_rain_hint();
        rain = shell()->get_redpack_rain();
    }
    void push(json body) { pkg->on_push_data(PUSH_DATA::SUB_PUSH_REDPACK, body.dump().c_str()); }
};

TEST(RedpackFormat, MinutesAndSecondsTwoDigitsEach) {
    struct Case { long long gap; const char* text; };
    // Minutes are not carried into hours: 3725 s is 62 * 60 + 5 and reads 62:05.
    for (const Case c : {Case{125, "02:05"}, Case{0, "00:00"}, Case{59, "00:59"}, Case{600, "10:00"}, Case{3725, "62:05"}})
        EXPECT_EQ(frame_redpack_rain_hint::format_gap(c.gap), c.text) << c.gap;
}

TEST_F(RedpackTest, BannerCountsDownToTheStart) {
    push({{"status", 0}, {"start_time", kNow + 125}, {"message", "{TIME}后开抢"}});
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->get_label()->getString(), "02:05后开抢");
    // Setting the clock moves the time alone; the label is read after tick() has run the shell's
    // one-second update. One second on, 124 s are left, hence 02:04.
    eng::clock().set(static_cast<double>(kNow + 1));
    tick();
    EXPECT_EQ(banner->get_label()->getString(), "02:04后开抢");
    eng::clock().set(static_cast<double>(kNow + 125));
    tick();
    EXPECT_EQ(banner->get_label()->getString(), "00:00后开抢");
    // A gap of 0 is still shown as 00:00; the update at a gap of -1 takes the banner down.
    eng::clock().set(static_cast<double>(kNow + 126));
    tick();
    EXPECT_FALSE(banner->isVisible());
    // A start already past never shows.
    push({{"status", 0}, {"start_time", kNow}, {"message", "无时间"}});
    // The gap of this push is exactly 0. A running banner stays up at that point, but a new push
    // needs a start later than now to bring one up.
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(RedpackTest, PushStatusTable) {
    struct Case { int status; bool banner; bool rain; };
    // Status 0 shows the banner, 1 replaces it with the rain, and 2 or -1 hide the rain while the
    // banner stays as it was.
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, false}, Case{-1, true, false}}) {
        push({{"status", 0}, {"start_time", kNow + 60}, {"message", "m"}});
        rain->setVisible(c.status == 2 || c.status == -1);  // a hide push finds the rain shown
        push({{"status", c.status}, {"start_time", kNow + 60}, {"redpacketid", 9}, {"message", "m"}});
        EXPECT_EQ(banner->isVisible(), c.banner) << c.status;
        EXPECT_EQ(rain->isVisible(), c.rain) << c.status;
    }
}

TEST_F(RedpackTest, OneRequestPerRainAfterTheTwoSecondRain) {
    push({{"status", 1}, {"start_time", kNow}, {"redpacketid", 77}});
    EXPECT_TRUE(rain->get_scroll()->isVisible());
    EXPECT_FALSE(rain->get_tap_area()->isVisible());
    eng::Director::instance().tap({667, 375});  // nothing takes a tap during the rain
    // The rain lasts 2 s: 1.875 s is just short of it, and the next 0.25 s reach 2.125 s, where
    // the scroll gives way to the tap area. Ending the rain sends nothing by itself; the request
    // waits for a tap.
    step(1.875f);
    EXPECT_FALSE(rain->get_tap_area()->isVisible());
    step(0.25f);
    EXPECT_TRUE(rain->get_tap_area()->isVisible());
    EXPECT_FALSE(rain->get_scroll()->isVisible());
    EXPECT_EQ(host->count("send_redpacket_request"), 0u);
    eng::Director::instance().tap({20, 700});
    // Two taps at different places must still make one request, because the rain is hidden with
    // it. The request's last argument is the redpacketid of the push that started the rain.
    eng::Director::instance().tap({667, 375});
    ASSERT_EQ(host->count("send_redpacket_request"), 1u);
    EXPECT_EQ(calls_of("send_redpacket_request")[0], json::array({225, 7, 77}));
    EXPECT_FALSE(rain->isVisible());
}

TEST_F(RedpackTest, HidingOrRestartingDropsTheWaitingStep) {
    push({{"status", 1}, {"start_time", kNow}, {"redpacketid", 1}});
    step(1);
    push({{"status", 3}, {"start_time", kNow}});
    // Counted after the hide push, so that a step left waiting would show as an extra click. The
    // next 2 s bring the time to 3 s after the start, past the point where the tap area would have
    // opened.
    const int before = clicks();
    step(2);
    EXPECT_FALSE(rain->isVisible());
    EXPECT_FALSE(rain->get_tap_area()->isVisible());
    EXPECT_EQ(clicks(), before);  // no step ran in the hidden rain

    push({{"status", 1}, {"start_time", kNow}, {"redpacketid", 2}});
    step(1.5f);
    push({{"status", 1}, {"start_time", kNow}, {"redpacketid", 3}});  // starts again: its own 2 s
    // 2.5 s have passed since the rain with id 2 began but just 1 s since the restart, so a timer
    // left over from the earlier rain would open the tap area here.
    step(1);
    EXPECT_FALSE(rain->get_tap_area()->isVisible());
    step(1.125f);
    EXPECT_TRUE(rain->get_tap_area()->isVisible());
    // A hide push during the tap stage: no request.
    push({{"status", 2}, {"start_time", kNow}});
    eng::Director::instance().tap({667, 375});
    EXPECT_EQ(host->count("send_redpacket_request"), 0u);
    EXPECT_EQ(rain->get_redpack_id(), 3);
}

// Centre of a node's box on screen.
eng::Vec2 screen_centre_of(const eng::Node* n) {
    const auto box = n->getWorldBoundingBox();
    return {box.getMidX(), box.getMidY()};
}

TEST_F(RedpackTest, RainAreaFollowsTheGivenSize) {
    frame_tools::set_redpack_win_size(800, 500);
    EXPECT_EQ(rain->get_scroll()->getContentSize(), eng::Size(800, 500));
    // The rain's view stands centred on the screen, where the rain is placed.
    EXPECT_EQ(screen_centre_of(rain->get_scroll()), eng::Vec2(667, 375));
    EXPECT_FLOAT_EQ(rain->get_tap_area()->getContentSize().width * rain->get_tap_area()->getScaleX(), 6000);
}

// The host's volume getters are replaced by lambdas over this fixture's fields, so a test sets
// effects or music to choose what the window will read. SetUp leaves begin() to the tests, which
// lets them remove functions before the visit starts.
class ConfigTest : public ServiceTest {
public:
    double effects = 0.5, music = 0;
    int effect_reads = 0;
    void SetUp() override {
        ServiceTest::SetUp();
        host->set("get_effects_volume", std::function<double()>([this] { ++effect_reads; return effects; }));
        host->set("get_music_volume", std::function<double()>([this] { return music; }));
    }
    std::vector<double> set_calls(const char* fn) const {
        std::vector<double> out;
        for (const auto& a : calls_of(fn)) out.push_back(a[0]);
        return out;
    }
};

TEST_F(ConfigTest, SwitchesFollowTheVolumesReadOnce) {
    begin();
    frame_tools::open_config_win(1);
    auto* win = window<frame_config_win>("frame_config_win");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->get_switch_effects()->normalTexture().name, "frame_config_btn_open.png");
    EXPECT_EQ(win->get_switch_music()->normalTexture().name, "frame_config_btn_close.png");
    step(0.25f);
    tap(win->get_switch_effects());
    tap(win->get_switch_effects());
    tap(win->get_switch_music());
    // The effects switch starts on at 0.5, so two taps write 0 and then 1; the earlier 0.5 does
    // not come back. Music starts at 0, and its one tap writes 1.
    EXPECT_EQ(set_calls("set_effects_volume"), (std::vector<double>{0, 1}));
    EXPECT_EQ(set_calls("set_music_volume"), (std::vector<double>{1}));
    tap(win->get_switch_effects());
    EXPECT_EQ(win->get_switch_effects()->normalTexture().name, "frame_config_btn_close.png");
    tap(win->findByName("_btn_close"));
    step(0.25f);
    EXPECT_FALSE(win->isVisible());
    // Reopening, even asking for the other variant, shows the same window without reading again.
    effects = 1;
    // The third tap left the effects off while the host now reports 1. A fresh read would draw the
    // open picture, so the close picture shows that the window kept its own state.
    frame_tools::open_config_win(2);
    EXPECT_TRUE(win->get_show_type());
    EXPECT_EQ(window<frame_config_win_2>("frame_config_win_2"), nullptr);
    EXPECT_EQ(win->get_switch_effects()->normalTexture().name, "frame_config_btn_close.png");
    EXPECT_EQ(effect_reads, 1);
}

TEST_F(ConfigTest, WithoutVolumeFunctionsTheSwitchesStillFlip) {
    host->remove("get_effects_volume");
    host->remove("get_music_volume");
    host->remove("set_effects_volume");
    begin();
    frame_tools::open_config_win(1);
    auto* win = window<frame_config_win>("frame_config_win");
    EXPECT_EQ(win->get_switch_effects()->normalTexture().name, "frame_config_btn_open.png");  // -1 reads as on
    EXPECT_EQ(win->get_switch_music()->normalTexture().name, "frame_config_btn_close.png");
    win->on_switch_btn_yinxiao(nullptr, eng::Widget::TouchEventType::ENDED);
    EXPECT_EQ(win->get_switch_effects()->normalTexture().name, "frame_config_btn_close.png");
}

TEST_F(ConfigTest, BackgroundRows) {
    begin();
    frame_tools::open_config_win(2);
    auto* win = window<frame_config_win_2>("frame_config_win_2");
    ASSERT_NE(win, nullptr);
    const auto& rows = win->get_rows();
    ASSERT_EQ(rows.size(), 3u);
    const float ys[3] = {60, -30, -120};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]->getPosition(), eng::Vec2(180, ys[i])) << i;
        EXPECT_EQ(rows[i]->get_switch_type(), i == 0 ? 2 : 1) << i;
    }
    EXPECT_EQ(win->get_marker()->getPosition(), eng::Vec2(100, 60));
    step(0.25f);
    tap(rows[2]);
    EXPECT_EQ(rows[2]->get_switch_type(), 2);
    EXPECT_EQ(rows[0]->get_switch_type(), 1);
    // Stored numbers count from 1: the row at index 2 is saved as 3, while bg_config is indexed
    // from 0.
    EXPECT_EQ(host->configStore()["frame_bg_select_228"], "3");
    step(0.125f);
    EXPECT_EQ(win->get_marker()->getPosition(), eng::Vec2(100, -120));
    auto* bg = dynamic_cast<eng::ImageView*>(shell()->get_bg_layout()->getChildByName("bg_img"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->texture().name, Frame_Config_Win.bg_config[2].bg);
    // Marking a row from outside calls nobody back.
    host->configStore().erase("frame_bg_select_228");
    win->set_switch_bg(2);
    EXPECT_EQ(rows[1]->get_switch_type(), 2);
    // No step is needed here: set_switch_bg, which also counts rows from 1, puts the marker in
    // place at once, whereas after a tap it is given 0.125 s to get there.
    EXPECT_EQ(win->get_marker()->getPosition(), eng::Vec2(100, -30));
    EXPECT_EQ(host->configStore().count("frame_bg_select_228"), 0u);
}

// Frame_Test_Win is a global that outlives a test, so TearDown clears it for those that follow. It
// has to be set before begin(), as the window is made along with the visit.
class DebugWinTest : public ServiceTest {
public:
    void SetUp() override {
        ServiceTest::SetUp();
        Frame_Test_Win = true;
    }
    void TearDown() override {
        Frame_Test_Win = false;
        ServiceTest::TearDown();
    }
};

TEST_F(DebugWinTest, KeepsTheNewestThirtyNewestAtTheTop) {
    begin();
    auto* win = shell()->get_test_win();
    ASSERT_NE(win, nullptr);
    for (int i = 1; i <= 31; ++i) frame_tools::add_test_win_text("line " + std::to_string(i));
    ASSERT_EQ(win->texts().size(), 30u);
    EXPECT_EQ(win->texts().front(), "line 2");
    EXPECT_EQ(win->texts().back(), "line 31");
    auto* list = win->get_list();
    EXPECT_EQ(screen_centre_of(list), eng::Vec2(170, 160));  // centred where the frame puts the window
    const auto& labels = list->getInnerContainer()->getChildren();
    ASSERT_EQ(labels.size(), 30u);
    // A long text breaks into lines no wider than 310 px and still lands in view at the top.
    frame_tools::add_test_win_text(std::string(100, 'x') + "\n" + "末行");
    const auto& now = list->getInnerContainer()->getChildren();
    auto* newest = dynamic_cast<eng::Text*>(list->getInnerContainer()->getChildByName("_text[29]"));
    ASSERT_NE(newest, nullptr);
    EXPECT_GT(newest->getContentSize().height, 40);
    EXPECT_LE(newest->getContentSize().width, 310);
    float top = 0;
    for (const auto& n : now) top = std::max(top, n->getPositionY());
    EXPECT_EQ(newest->getPositionY(), top);
    const float inner = list->getInnerContainerSize().height;
    EXPECT_GT(inner, 300);
    // With a view 300 high, an inner height of 900 would need y = -600 to bring the top edges
    // together; y = 0 would show the bottom.
    EXPECT_EQ(list->getInnerContainerPosition().y, 300 - inner);  // jumped to the top
    // The button toggles the list and stays.
    tap(win->findByName("_btn_open_close"));
    EXPECT_FALSE(list->isVisible());
    tap(win->findByName("_btn_open_close"));
    EXPECT_TRUE(list->isVisible());
}

TEST_F(ServiceTest, DebugWindowIsNotMadeWhenSwitchedOff) {
    begin();
    EXPECT_EQ(shell()->get_test_win(), nullptr);
    frame_tools::add_test_win_text("only printed");
}

}  // namespace
}  // namespace services_test
