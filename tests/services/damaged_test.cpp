// Damaged input from outside reaching the service windows: wrong types, missing fields and numbers at the ends
// of the range (a sum or difference of two of them must not overflow) leave the room running.
#include <climits>

#include "services_fixture.h"
#include "uilayer/frame_broke_win.h"
#include "uilayer/frame_broke_win_1.h"
#include "uilayer/frame_exit_win.h"
#include "uilayer/frame_finish_base.h"
#include "uilayer/frame_lose_compensate.h"
#include "uilayer/frame_redpack_rain.h"
#include "uilayer/frame_redpack_rain_hint.h"
#include "uilayer/frame_relief_hint.h"
#include "uilayer/frame_task_win.h"

namespace services_test {
namespace {

using ID = FRAME_USER_PROP_ID;
constexpr long long kMax = LLONG_MAX, kMin = LLONG_MIN;

class DamagedTest : public ServiceTest {
public:
    void raw(int id, const char* text) { pkg->on_game_message(id, text); }
    void push(const char* text) { pkg->on_push_data(PUSH_DATA::SUB_PUSH_REDPACK, text); }
    // Script errors reported so far: a text that is no JSON is reported once, anything else gets defaults.
    size_t errors() const { return calls_of("write_online_logs").size(); }
};

TEST_F(DamagedTest, ReliefRecordAtTheEndsOfTheRange) {
    begin();
    // The grant adds one to `times`, and the notice shows total minus times.
    msg(FRAME_MESSAGE::SUB_GAME_CHECK_EXTRA_DATA_RET, {{"award", {{"total", kMin}, {"times", kMax}, {"threshold", kMax}}}});
    msg(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD_RET, {{"flag", 0}, {"type", 1}});
    auto* hint = window<frame_relief_hint>("frame_relief_hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->get_show_type());
    EXPECT_EQ(dynamic_cast<eng::Text*>(hint->findByName("_label_count"))->getString(), std::to_string(kMin) + "次");
    // Relief cards held in numbers that add up past the range.
    host->applyHostSettings({{"props", {{std::to_string(ID::relief_crad), kMax}, {std::to_string(ID::relief_crad_pro), kMax}}}});
    msg(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD_RET, {{"flag", 0}, {"type", 2}});
    EXPECT_EQ(dynamic_cast<eng::Text*>(hint->findByName("_label_count"))->getString(), std::to_string(kMax) + "张");
    // Wrong types: no notice, nothing breaks.
    raw(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD_RET, R"({"flag": "x", "type": [1]})");
    raw(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD_RET, "not json");

    auto win = frame_broke_win::create();
    shell()->get_window_layout()->addChild(win);
    win->init(std::nullopt);
    win->set_card_count(kMax, kMax);
    win->set_relief_data({{"total", kMax}, {"times", kMin}, {"threshold", "x"}, {"value", json::array()}});
    EXPECT_EQ(dynamic_cast<eng::Text*>(win->findByName("_label_left"))->getString(), std::to_string(kMax) + "次");
    EXPECT_EQ(dynamic_cast<eng::TextBMFont*>(win->findByName("_gold_value"))->getString(), "2000金币");
    win->set_relief_data("not a record");
    EXPECT_EQ(errors(), 1u);
}

TEST_F(DamagedTest, GuideAndCompensationOffersOfTheWrongShape) {
    begin();
    raw(FRAME_MESSAGE::SUB_GAME_BROKEN_GUIDE_RET, R"({"type": "1", "list": "3001"})");
    auto* small = window<frame_broke_win_1>("frame_broke_win_1");
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(small->get_id_list().empty());
    raw(FRAME_MESSAGE::SUB_GAME_BROKEN_GUIDE_RET, R"({"type": {}, "list": [null, {}, [3001], 1e300]})");
    raw(FRAME_MESSAGE::SUB_GAME_BROKEN_GUIDE_RET, "[1, 2]");

    // A price at the top of the range against negative own ingots: the shortfall stays in range.
    host->applyHostSettings({{"module_mask2", FRAME_MASK_MODULE2::MASK_MODULE2_FAITHTFAIL}, {"ingot", -5},
                             {"products", {{{"id", 3001}, {"type", 2}, {"price", 6}, {"name", "包"}}}}});
    msg(FRAME_MESSAGE::SUB_GAME_LOSE_REFUND_RET, {{"key", {{"k", 1}}}, {"timesleft", "x"},
                                                  {"cost", {{{"id", ID::ingot}, {"cnt", kMax}}, 5}},
                                                  {"reward", {{{"id", ID::gold}, {"cnt", kMin}}}}});
    auto* win = window<frame_lose_compensate>("frame_lose_compensate");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(dynamic_cast<eng::Text*>(win->findByName("_label_gold"))->getString(), std::to_string(kMax) + "金币");
    win->on_btn_buy(nullptr, eng::Widget::TouchEventType::ENDED);
    EXPECT_EQ(toasts().back(), "未找到商品");
    raw(FRAME_MESSAGE::SUB_GAME_LOSE_REFUND_RET, R"({"key": 1, "cost": "x", "reward": 3, "timesleft": []})");
    EXPECT_TRUE(win->get_show_type());
    EXPECT_EQ(errors(), 0u);
}

TEST_F(DamagedTest, TaskRepliesOfTheWrongShapeAndExtremeCounts) {
    begin();
    auto w = frame_task_win::create();
    shell()->get_window_layout()->addChild(w);
    w->init();
    int shown = 0;
    w->show_task(225, [&](int, int, const json&) { ++shown; });
    for (const char* body : {"5", "\"x\"", R"({"resdata": "x"})", R"({"resdata": [1, "x", null]})"}) {
        ASSERT_TRUE(host->answerHttp("task/list", "1", 1, body)) << body;
        w->show_task(225, [&](int, int, const json&) { ++shown; });
    }
    EXPECT_EQ(shown, 4);  // each counts as an empty list
    // Two finished tasks whose awards sum past the range, an open one whose gap does, and damaged rewards.
    json far = task(3, 1);
    far["curr_count"] = kMin;
    far["complete_count"] = kMax;
    ASSERT_TRUE(answer_tasks(json::array({task(1, 2), task(2, 2), far})));
    step(0.5f);
    ASSERT_EQ(pending("task/award"), 2u);
    const json huge = {{"resdata", {{"prop_award", {{{"id", ID::gold}, {"cnt", kMax}}, 7, nullptr, {{"id", "x"}}}}}}};
    ASSERT_TRUE(host->answerHttp("task/award", "1", 1, huge.dump()));
    ASSERT_TRUE(host->answerHttp("task/award", "1", 1, huge.dump()));
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "完成任务,获得" + std::to_string(kMax) + FRAME_USER_PROP_NAME().at(ID::gold));

    // The result panel's gold forecast adds such rewards to the own gold and the relief left.
    msg(FRAME_MESSAGE::SUB_GAME_CHECK_EXTRA_DATA_RET, {{"award", {{"total", kMin}, {"times", kMax}, {"threshold", kMax}}}});
    enter(0, {{"user_id", 1001}, {"gold", kMax - 1}});
    auto panel = frame_finish_base::create();
    shell()->get_window_layout()->addChild(panel);
    panel->init();
    panel->show_task_callback(2, 2, json::array({{{"id", ID::gold}, {"cnt", kMax}}, {{"id", ID::gold}, {"cnt", kMax}}}));
    EXPECT_TRUE(sent(FRAME_MESSAGE::SUB_GAME_BROKEN_GUIDE).empty());  // forecast at the top of the range: enough

    // The leave window picks among the stored tasks; a gap beyond the range is never the nearest.
    frame_tools::open_exit_win();
    auto* exit = shell()->get_exit_win();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->get_type(), frame_exit_win::HINT);
    frame_tools::open_exit_win({}, {{"now_win", kMin}, {"next_win", kMax}, {"next_award", "x"}});
    EXPECT_EQ(exit->get_type(), frame_exit_win::TEXT);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(DamagedTest, ChangeFiguresOfRecordsAtTheEndsOfTheRange) {
    begin();
    msg(FRAME_MESSAGE::SUB_GAME_CHECK_EXTRA_DATA_RET, {{"original", {{"gold", -1}, {"charm", kMax}, {"score", "x"}}}});
    enter(0, {{"user_id", 1001}, {"gold", kMax}, {"charm", kMin}, {"socre", json::array()}});
    frame_tools::open_exit_win();
    auto* exit = shell()->get_exit_win();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->get_value_label(0)->getString(), std::to_string(kMin));
    EXPECT_EQ(exit->get_value_label(1)->getString(), "+" + std::to_string(kMax));
    EXPECT_EQ(exit->get_value_label(2)->getString(), "+0");
}

TEST_F(DamagedTest, RedPacketPushesOfTheWrongShape) {
    begin();
    for (const char* text : {"", "not json", "[1, 2]", R"({"status": "x", "start_time": {}})",
                             R"({"status": 1, "start_time": 1, "redpacketid": "abc"})",
                             R"({"status": 0, "start_time": 9223372036854775807, "message": 5})"})
        push(text);
    auto* rain = shell()->get_redpack_rain();
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->get_redpack_id(), 0);
    EXPECT_EQ(errors(), 1u);
}

}  // namespace
}  // namespace services_test
