// Frame services: HTTP requests, frame message handlers, out-of-gold and relief flow, score levels.
#include "frame_const.h"
#include "frame_fixture.h"
#include "frame_logic.h"
#include "uilayer/frame_redpack_rain.h"
#include "uilayer/frame_redpack_rain_hint.h"
#include "uilayer/frame_window.h"

namespace frame_test {
namespace {

// Shared ground for the service tests. A test sets up the host, calls begin() for a running visit
// with two seated users, then feeds messages with msg() and reads the host's call log, the game's
// record or the window layer. The tests use user 1001 as the own user in chair 0 and 2002 in chair
// 1.
class ServicesTest : public FrameTest {
protected:
    // The order matters: both users enter a visit that has already started, and the log is cleared
    // last. The start itself sends requests (the relief query, the task list), which would
    // otherwise be added to every count a test makes afterwards.
    void begin() {
        start();
        enter(0, host->self());
        enter(1, {{"user_id", 2002}, {"nickname", "李四"}});
        host->clearCalls();
    }
    // Null means either that no child has this name or that the child is not a frame_window. The
    // window layer must exist, so call it only after begin().
    frame_window* window(const char* name) const {
        return dynamic_cast<frame_window*>(shell()->get_window_layout()->getChildByName(name));
    }
    // False covers both a window that was never made and one that is hidden. Tests that must tell
    // the two apart compare window() with nullptr instead.
    bool shown(const char* name) const {
        auto* w = window(name);
        return w && w->get_show_type();
    }
};

TEST_F(ServicesTest, ScoreLevelTable) {
    begin();
    EXPECT_FALSE(frame_tools::get_score_level(50).has_value());  // this game has no levels
    // The rows are out of order on purpose: 0, 100, 30. The id expected below is the row's
    // position counted from 1, so "c" has id 3.
    json table = json::array({{{"score", 0}, {"name", "a"}}, {{"score", 100}, {"name", "b"}}, {{"score", 30}, {"name", "c"}}});
    struct Case { long long score; int id; };
    // The last row in table order whose score is reached wins, not the one with the highest score:
    // 100 reaches all three rows and still gets id 3. 29 reaches only the first row, and -1, which
    // reaches none, falls back to that row as well.
    for (const Case c : {Case{50, 3}, Case{-1, 1}, Case{100, 3}, Case{29, 1}}) {
        auto level = frame_tools::get_score_level(c.score, table);
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ((*level)["id"], c.id) << c.score;
    }
    EXPECT_EQ((*frame_tools::get_score_level(50, table))["name"], "c");
}

TEST_F(ServicesTest, ShortOfGoldTable) {
    struct Case { long long gold; long long limit_mask; long long min_gold; bool score_room; bool short_of_gold; };
    // Zero gold is short even without a limit, except in a score room. The minimum counts only
    // when the gold_min bit is set: 500 against 1000 is fine with mask 0 and short with the bit.
    // Holding exactly the minimum, 1000 of 1000, is enough.
    const Case cases[] = {
        {0, 0, 0, false, true},
        {0, 0, 0, true, false},
        {500, 0, 1000, false, false},
        {500, Frame_Room_Limit::gold_min, 1000, false, true},
        {1000, Frame_Room_Limit::gold_min, 1000, false, false},
    };
    for (const auto& c : cases) {
        json s = default_setup();
        s["room"]["limit_mask"] = c.limit_mask;
        s["room"]["min_gold"] = c.min_gold;
        s["room"]["room_kind"] = c.score_room ? FRAME_ROOM_KIND::ROOM_KIND_SCORE : 2;
        s["self"]["gold"] = c.gold;
        // The setup goes in before begin(), so that the visit starts with this row's room and
        // gold.
        host->configure(s);
        begin();
        // Asked exactly once per row, because the question has a side effect: a second call could
        // send a second request and spoil the count below.
        EXPECT_EQ(frame_tools::is_short_of_gold(), c.short_of_gold) << c.gold << " " << c.limit_mask;
        // Short of gold opens the flow: with a current lobby it asks the server for the guide.
        EXPECT_EQ(host->callsOf("send_data").size(), c.short_of_gold ? 1u : 0u);
        // Each row is a visit of its own. Ending it and emptying the root keeps the layers and
        // state of one row out of the next.
        leave();
        root->removeAllChildren();
    }
}

TEST_F(ServicesTest, OutOfGoldFlowByLobbyVersionAndHand) {
    // Lobby version 111 is the last one tested that goes straight to the quick shop. From 112 on,
    // the same call asks the server for a guide. The shop bit is needed too, as without it the
    // quick shop only toasts its title.
    host->applyHostSettings({{"zqversion", 111}, {"module_mask", FRAME_MASK_MODULE::MASK_MODULE_SHOP}});
    begin();
    frame_tools::open_broke_win();
    EXPECT_EQ(host->count("show_simple_shop"), 1u);
    EXPECT_EQ(host->count("send_data"), 0u);

    // Only the version changes here. The shop bit set above stays on, which the quick shop calls
    // further down depend on.
    host->applyHostSettings({{"zqversion", 112}});
    frame_tools::open_broke_win();
    EXPECT_EQ(host->callsOf("send_data").back().args, json::array({10018, "\"\""}));
    // The answer to request 10018. Type 1 with a list opens frame_broke_win_1, while type 0 with a
    // list opens frame_broke_win_2 (see BrokeWindowsCloseOnceTheGoldSuffices).
    msg(10019, {{"type", 1}, {"list", {3001, 3002}}});
    EXPECT_TRUE(shown("frame_broke_win_1"));
    // Hidden by hand, so that the window being shown again below can only come from the next
    // open_broke_win().
    window("frame_broke_win_1")->show_window(false, false);
    host->clearCalls();
    frame_tools::open_broke_win();  // the same hand: the cached guide, no new request
    EXPECT_EQ(host->count("send_data"), 0u);
    EXPECT_TRUE(shown("frame_broke_win_1"));

    status(0, FRAME_USER_STATUS::US_PLAY);  // a new hand drops the cache
    frame_tools::open_broke_win();
    // One request since the log was cleared: the cached opening sent none, and this is the first
    // after the new hand began.
    EXPECT_EQ(host->count("send_data"), 1u);

    // A guide of another type: the quick shop, and cached all the same.
    msg(10019, {{"type", 2}, {"list", {3001}}});
    // The log was cleared after the first quick shop of this test, so the count starts again at
    // one.
    EXPECT_EQ(host->count("show_simple_shop"), 1u);
    EXPECT_TRUE(frame_logic::get_broke_guide_info().has_value());
    // Without type or list: the quick shop, not cached.
    frame_logic::set_broke_guide_info(std::nullopt);
    msg(10019, {{"type", 0}});
    EXPECT_EQ(host->count("show_simple_shop"), 2u);
    // The cache was emptied just before the message. An empty cache here therefore shows that a
    // guide without a list is not stored, whereas the type 2 guide with a list was.
    EXPECT_FALSE(frame_logic::get_broke_guide_info().has_value());
}

// The parameter says whether the host offers show_simple_shop at all.
class GuideWithoutOffersTest : public ServicesTest, public ::testing::WithParamInterface<bool> {};

// A guide without `type` or `list` opens the quick shop where the host has one, and nothing at all elsewhere.
TEST_P(GuideWithoutOffersTest, OpensTheQuickShopOnlyWhereTheHostHasIt) {
    const bool offered = GetParam();
    // Removed before begin(), so the function is absent for the whole visit.
    if (!offered) host->remove("show_simple_shop");
    host->applyHostSettings({{"module_mask", FRAME_MASK_MODULE::MASK_MODULE_SHOP}});
    begin();
    // Three incomplete guides: a list without type, a type without list, and neither. None of them
    // may open a guide window or raise a toast, even when the shop bit is set and the host
    // function is absent.
    for (const json& m : {json{{"list", {3001}}}, json{{"type", 0}}, json::object()}) {
        msg(10019, m);
        EXPECT_TRUE(toasts().empty()) << m.dump();
        EXPECT_FALSE(shown("frame_broke_win_1")) << m.dump();
        EXPECT_FALSE(shown("frame_broke_win_2")) << m.dump();
    }
    if (offered) {
        // Fatal, because back() on the next line needs at least one recorded call. Each of the
        // three guides opens the shop once.
        ASSERT_EQ(host->count("show_simple_shop"), 3u);
        EXPECT_EQ(host->callsOf("show_simple_shop").back().args, json::array({"金币不足", ""}));
    } else {
        EXPECT_EQ(host->count("show_simple_shop"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Host, GuideWithoutOffersTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithQuickShop" : "WithoutQuickShop"; });

// The module bit decides between the host's shop and a toast of the title. A title that is not a
// string becomes an empty toast rather than an error. The bit is read at the time of the call, so
// setting it in the middle of a visit changes the next call.
TEST_F(ServicesTest, QuickShopNeedsTheShopBitElseToastsItsTitle) {
    begin();
    frame_tools::show_simple_shop("金币不足", "");
    EXPECT_EQ(host->count("show_simple_shop"), 0u);
    EXPECT_EQ(toasts(), std::vector<std::string>{"金币不足"});
    frame_tools::show_simple_shop(5, "");  // a title that is not a text
    EXPECT_EQ(toasts().back(), "");
    host->applyHostSettings({{"module_mask", FRAME_MASK_MODULE::MASK_MODULE_SHOP}});
    frame_tools::show_simple_shop("金币不足", "购买");
    EXPECT_EQ(host->callsOf("show_simple_shop").back().args, json::array({"金币不足", "购买"}));
}

TEST_F(ServicesTest, BrokeWindowsCloseOnceTheGoldSuffices) {
    json s = default_setup();
    s["room"]["limit_mask"] = Frame_Room_Limit::gold_min;
    s["room"]["min_gold"] = 1000;
    host->configure(s);
    begin();
    msg(10019, {{"type", 0}, {"list", {3001}}});
    ASSERT_TRUE(shown("frame_broke_win_2"));
    struct Step { long long gold; bool open; };
    // The room asks for 1000. At 0 and 500 the window stays open, and at exactly 1000 it closes,
    // matching the rule in ShortOfGoldTable that holding the minimum is enough.
    for (const Step st : {Step{0, true}, Step{500, true}, Step{1000, false}}) {
        host->updateUser(0, {{"gold", st.gold}});
        // updateUser changes only the host's record. The window reacts once this event tells the
        // frame to read the user again.
        pkg->on_game_user_data(1001, 0, 0);
        EXPECT_EQ(shown("frame_broke_win_2"), st.open) << st.gold;
    }
}

TEST_F(ServicesTest, ReliefArithmetic) {
    begin();
    EXPECT_FALSE(frame_tools::get_relief_gold());  // no relief record yet
    host->updateUser(0, {{"gold", 500}});
    pkg->on_game_user_data(1001, 0, 0);
    struct Case { json award; bool sent; };
    // A claim needs wealth below the threshold and times below total. With 500 gold and bank 0,
    // threshold 2000 and 2 of 3 claims used, the request goes out. Used 3 of 3 it does not, and
    // neither does threshold 500, because 500 is not below 500. With no bank field the assumed
    // 1000000 lifts the user over the threshold.
    const Case cases[] = {
        {{{"threshold", 2000}, {"total", 3}, {"times", 2}}, false},  // bank absent counts 1000000
        {{{"threshold", 2000}, {"total", 3}, {"times", 3}, {"bank", 0}}, false},
        {{{"threshold", 2000}, {"total", 3}, {"times", 2}, {"bank", 0}}, true},
        {{{"threshold", 2000}, {"times", 0}, {"bank", 0}}, false},  // no total: nothing granted
        {{{"threshold", 500}, {"total", 3}, {"times", 0}, {"bank", 0}}, false},
    };
    for (const auto& c : cases) {
        // Message 10013 stores the row's award as the relief record that get_relief_gold() then
        // reads. The log is cleared after it, so only the claim itself is counted.
        msg(10013, {{"award", c.award}});
        host->clearCalls();
        EXPECT_EQ(frame_tools::get_relief_gold(), c.sent) << c.award;
        auto sends = host->callsOf("send_data");
        EXPECT_EQ(sends.size(), c.sent ? 1u : 0u) << c.award;
        // The second argument is JSON text in a string, not a JSON object.
        if (c.sent) { EXPECT_EQ(sends[0].args, json::array({10014, "{\"type\":1}"})); }
    }
    // A granted claim counts; a card grant does not.
    msg(10013, {{"award", {{"threshold", 2000}, {"total", 3}, {"times", 1}, {"bank", 0}}}});
    msg(10015, {{"flag", 0}, {"type", 1}});
    // times goes from 1 to 2 for flag 0 with type 1. The two messages after it, one of type 2 and
    // one with flag 1, must leave it at 2.
    EXPECT_EQ(frame_logic::get_alms_data()["times"], 2);
    msg(10015, {{"flag", 0}, {"type", 2}});
    msg(10015, {{"flag", 1}, {"type", 1}});
    EXPECT_EQ(frame_logic::get_alms_data()["times"], 2);
    EXPECT_NE(window("frame_relief_hint"), nullptr);
}

TEST_F(ServicesTest, KickOutResultToasts) {
    begin();
    struct Case { json body; const char* toast; };
    // Flag 0 names the kicked player only if the user id is known in the room: 2002 gives the
    // nickname, while 9 gives the general success text. An unlisted flag and a missing flag both
    // end in the unknown error.
    const Case cases[] = {
        {{{"flag", 0}, {"touserid", 2002}}, "玩家【李四】已被踢离房间"},
        {{{"flag", 0}, {"touserid", 9}}, "踢人卡使用成功"},
        {{{"flag", 1}}, "正在游戏中，无法踢TA离开"},
        {{{"flag", 2}}, "您无法将高等级或同等级的贵族玩家踢出房间"},
        {{{"flag", 3}}, "踢人卡道具不足"},
        {{{"flag", 4}}, "玩家不存在"},
        {{{"flag", 5}}, "对方版本过低"},
        {{{"flag", 9}}, "未知错误"},
        {json::object(), "未知错误"},
    };
    for (const auto& c : cases) {
        host->clearCalls();
        msg(10004, c.body);
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast}) << c.body;
    }
}

TEST_F(ServicesTest, KickedOutLeavesFirstThenShowsTheBox) {
    begin();
    msg(10005, {{"touserid", 2002}});
    EXPECT_EQ(host->count("close_game"), 0u);
    msg(10005, {{"touserid", 1001}});
    // Positions in the host's call log. The check that close is not negative comes first, since a
    // negative index for a call that never happened would pass the order comparison by itself.
    long close = index_of("close_game"), box = index_of("show_sysmessage_box");
    ASSERT_GE(close, 0);
    EXPECT_LT(close, box);
    EXPECT_EQ(host->boxes().back().content, "您已被踢人卡踢出房间");
}

TEST_F(ServicesTest, GiftNoticeReachesTheGameAndRaisesTheCharm) {
    begin();
    std::vector<json> charms;
    frame_tools::add_event_listen("update_gift_charm", [&](const json& d, const json&) { charms.push_back(d); return 0; });
    msg(10011, {{"from", 1001}, {"to", 2002}, {"gift_id", FRAME_USER_PROP_ID::egg}, {"count", 10}});
    // The game receives chairs, not user ids: from chair 0 to chair 1, then the gift's offset from
    // egg (0), then the count.
    EXPECT_EQ(game.back(), "gift 0 1 0 10");
    ASSERT_EQ(charms.size(), 1u);
    // Ten eggs give -10, so an egg costs the receiver one charm each. The event carries user ids,
    // unlike the call to the game.
    EXPECT_EQ(charms[0], (json{{"userid", 1001}, {"touserid", 2002}, {"charm", -10}}));
    // Beyond the price list: the game still plays it, no charm.
    msg(10011, {{"from", 2002}, {"to", 1001}, {"gift_id", FRAME_USER_PROP_ID::egg + 7}});
    // The offset is 7, and the missing count is taken as 1.
    EXPECT_EQ(game.back(), "gift 1 0 7 1");
    EXPECT_EQ(charms.size(), 1u);
    game.clear();
    // Three notices that must be dropped before the game hears of them: a receiver who is not in
    // the room, a gift id below egg, and no gift id.
    msg(10011, {{"from", 2002}, {"to", 9999}, {"gift_id", FRAME_USER_PROP_ID::egg}});
    msg(10011, {{"from", 2002}, {"to", 1001}, {"gift_id", FRAME_USER_PROP_ID::egg - 1}});
    msg(10011, {{"from", 2002}, {"to", 1001}});
    EXPECT_TRUE(game.empty());
}

TEST_F(ServicesTest, LoseRefundNeedsTheMaskAndAllFields) {
    // A complete offer. The test sends it with the feature off, then without timesleft, then
    // complete with the feature on, and only the last may make the window.
    json full = {{"key", "K1"}, {"timesleft", 2},
                 {"cost", {{{"id", FRAME_USER_PROP_ID::ingot}, {"cnt", 6}}, {{"id", FRAME_USER_PROP_ID::ingot}, {"cnt", 8}}}},
                 {"reward", {{{"id", FRAME_USER_PROP_ID::gold}, {"cnt", 5000}}, {{"id", 77}, {"cnt", 1}}}}};
    begin();
    msg(10022, full);
    EXPECT_EQ(window("frame_lose_compensate"), nullptr);  // the lobby has the feature off
    host->applyHostSettings({{"module_mask2", FRAME_MASK_MODULE2::MASK_MODULE2_FAITHTFAIL}});
    json partial = full;
    partial.erase("timesleft");
    msg(10022, partial);
    EXPECT_EQ(window("frame_lose_compensate"), nullptr);
    msg(10022, full);
    ASSERT_NE(window("frame_lose_compensate"), nullptr);
    EXPECT_TRUE(shown("frame_lose_compensate"));
    // The middle of the 1334 x 750 design area.
    EXPECT_EQ(window("frame_lose_compensate")->getPosition(), eng::Vec2(667, 375));
}

TEST_F(ServicesTest, CheckExtraDataStoresTheRecordsAndHeadFrames) {
    begin();
    std::vector<json> updates;
    frame_tools::add_event_listen("update_user_data", [&](const json& d, const json&) { updates.push_back(d); return 0; });
    msg(10013, json::object());
    // An empty reply still announces an update. It carries -1 in place of a user id, and the
    // relief record becomes an empty object rather than staying unset.
    EXPECT_EQ(updates, std::vector<json>{-1});
    EXPECT_EQ(frame_logic::get_alms_data(), json::object());
    // userid and id are matched by position: 1001 gets 4 and 2002 gets 5. The third user has no
    // partner in the shorter list and no seat, and must do no harm.
    msg(10013, {{"award", {{"threshold", 1000}}}, {"original", {{"gold", 5000}}},
                {"headframe", {{"userid", {1001, 2002, 3003}}, {"id", {4, 5}}}}});
    EXPECT_EQ(frame_logic::get_alms_data()["threshold"], 1000);
    EXPECT_EQ(frame_logic::get_user_data(0)->at("head_frame"), 4);
    EXPECT_EQ(frame_logic::get_user_data(1)->at("head_frame"), 5);
    msg(10017, {{"userid", 2002}, {"headframeid", 9}});
    EXPECT_EQ(frame_logic::get_user_data(1)->at("head_frame"), 9);
    EXPECT_EQ(updates.back(), 2002);
    // Again matched by position, so 2002 gets -100.
    msg(10016, {{"userid", {1001, 2002}}, {"gold_change", {100, -100}}});
    EXPECT_EQ(frame_logic::get_user_win_lose(2002), -100);
}

TEST_F(ServicesTest, OracleAndLikes) {
    begin();
    std::vector<json> gold;
    frame_tools::add_event_listen("oracle_gold_ani", [&](const json& d, const json&) { gold.push_back(d); return 0; });
    msg(10023, {{"gold", 300}});
    EXPECT_TRUE(gold.empty());
    host->applyHostSettings({{"module_mask2", FRAME_MASK_MODULE2::MASK_MODULE2_ORACLE}});
    msg(10023, json::object());
    msg(10023, {{"gold", 300}});
    // Only the last of the three messages counts: the first came while the feature was off, the
    // second had no gold. JSON numbers compare by value, so 300.0 also matches an integer 300.
    EXPECT_EQ(gold, std::vector<json>{300.0});
    // Flags 1 and 0 each have a toast and flag 3 has none, so the final list holds two texts from
    // these three messages.
    msg(10007, {{"flag", 1}});
    msg(10007, {{"flag", 0}});
    msg(10007, {{"flag", 3}});
    msg(10010, {{"flag", 0}, {"msg", "x"}});
    // The host's GBK text travels inside JSON one byte per code point.
    std::string gbk = host->systemText("钻石不足"), carried;
    // Bytes from 0x80 up are written as the code point of the same value: 0xD7 becomes U+00D7, two
    // bytes in UTF-8. This keeps the JSON valid, and the frame has to turn the code points back
    // into bytes before it can read the text.
    for (unsigned char b : gbk) carried += b < 0x80 ? std::string(1, static_cast<char>(b))
                                                    : eng::text_metrics::encodeUtf8(std::u32string(1, b));
    msg(10010, {{"flag", 1}, {"msg", carried}});
    EXPECT_EQ(toasts(), (std::vector<std::string>{"您今日已给该用户点过赞了", "点赞成功", "钻石不足"}));
}

TEST_F(ServicesTest, GiftResultToastsItsTextUnlessDone) {
    begin();
    struct Case { json body; std::vector<std::string> toasts; };
    // Flags 0 and 1 count as done and keep quiet, even with a text. An empty object is not done
    // either, but it has no text to show.
    const Case cases[] = {
        {{{"flag", 0}, {"msg", "a"}}, {}},
        {{{"flag", 1}}, {}},
        {json::object(), {}},
        {{{"msg", "b"}}, {"b"}},  // no flag: not a done gift
        {{{"flag", 2}, {"msg", "c"}}, {"c"}},
    };
    for (const auto& c : cases) {
        host->clearCalls();
        msg(10010, c.body);
        EXPECT_EQ(toasts(), c.toasts) << c.body.dump();
    }
}

TEST_F(ServicesTest, RedPacketPushes) {
    begin();
    auto* rain = shell()->get_redpack_rain();
    auto* banner = shell()->get_redpack_rain_hint();
    // A fixed clock makes the countdown exact. It has to be set before soon is computed from it.
    eng::clock().set(1798718400);
    const long long soon = eng::clock().nowSeconds() + 90;
    // The rows run in order on the same widgets, so each expectation includes what earlier pushes
    // left behind. The id survives a stop (9001) and changes only when a new rain starts (9002). A
    // push without a status hides both widgets.
    struct Case { const char* what; json push; bool banner, rain; long long id; };
    // One push after another: the status alone decides, a start time is not needed to start or stop.
    const Case cases[] = {
        {"announced", {{"status", 0}, {"start_time", soon}, {"message", "红包雨{TIME}后开始"}}, true, false, 0},
        {"started without a time", {{"status", 1}, {"redpacketid", 9001}}, false, true, 9001},
        {"stopped without a time", {{"status", 2}}, false, false, 9001},
        {"started again", {{"status", 1}, {"start_time", soon}, {"redpacketid", 9002}}, false, true, 9002},
        {"no status", json::object(), false, false, 9002},
        {"announced again", {{"status", 0}, {"start_time", soon}, {"message", "{TIME}"}}, true, false, 9002},
        {"announced without a time", {{"status", 0}, {"message", "{TIME}"}}, false, false, 9002},
    };
    for (const auto& c : cases) {
        pkg->on_push_data(1008, c.push.dump().c_str());
        EXPECT_EQ(banner->isVisible(), c.banner) << c.what;
        EXPECT_EQ(rain->isVisible(), c.rain) << c.what;
        EXPECT_EQ(rain->get_redpack_id(), c.id) << c.what;
        // 90 seconds ahead replaces {TIME} with 01:30.
        if (c.what == std::string("announced")) { EXPECT_EQ(banner->get_label()->getString(), "红包雨01:30后开始"); }
    }

    // The message is itself JSON text inside the JSON push. It is parsed once more and handed to
    // the award display under a resdata key.
    pkg->on_push_data(1009, R"({"result":0,"message":"{\"gold\":88}"})");
    ASSERT_EQ(host->awards().size(), 1u);
    EXPECT_EQ(calls_of("show_award").back()[0], "{\"resdata\":{\"gold\":88}}");
    pkg->on_push_data(1009, R"({"result":3})");  // a failure without a text: no toast
    EXPECT_TRUE(toasts().empty());
    pkg->on_push_data(1009, R"({"result":0,"message":"not json"})");
    EXPECT_EQ(host->awards().size(), 1u);
    // Text that cannot be parsed costs one log entry and no award, and the game still receives the
    // push afterwards.
    EXPECT_EQ(calls_of("write_online_logs").size(), 1u);
    EXPECT_EQ(game.back(), "push 1009");
}

class HttpTest : public ServicesTest {
protected:
    // Answers a waiting request whose address matches. A null body is sent as empty text, which is
    // not the same as the JSON text null. A failed ASSERT leaves only this helper, so the calling
    // test runs on.
    void reply(const std::string& match, const json& body, const std::string& result = "1") {
        ASSERT_TRUE(host->answerHttp(match, result, 1, body.is_null() ? "" : body.dump())) << match;
    }
    // A complete task in the server's form, where fields in extra replace or add to the defaults.
    // The reward name holds a backslash and an n as two characters, not a line break; the frame
    // turns them into a comma.
    static json task(int game, int id, json extra = json::object()) {
        json t = {{"gameid", game}, {"task_id", id}, {"style", {{"label", 1}}}, {"status", 1},
                  {"reward_name", "金币\\n元宝"}, {"reward", {{{"id", 1}, {"cnt", 100}}}}, {"task_model", 3}};
        t.update(extra);
        return t;
    }
};

TEST_F(HttpTest, TaskListKeepsOrderAndFiltersByMasks) {
    // With 0x6, a task needing 0x4 stays (0x4 & 0x6 is not zero) and one needing 0x8 goes (0x8 &
    // 0x6 is zero). The task with a paymask goes as well.
    host->applyHostSettings({{"module_mask", 0x6}});
    begin();
    int events = 0;
    frame_tools::add_event_listen("new_player_task", [&](const json&, const json&) { ++events; return 0; });
    std::vector<json> got;
    frame_tools::request_game_task(225, [&](const json& r) { got.push_back(r); });
    reply("task/list", nullptr, "0");  // the start-up request, answered with a failure: silent
    reply("task/list", {{"rescode", 1},
                        {"resdata", {task(225, 1), task(225, 2, {{"modulemask1", 0x4}}), task(228, 3)}},
                        {"week_tasks", json::array()},
                        {"forever_tasks", {task(225, 4, {{"modulemask1", 0x8}}), task(225, 5, {{"paymask", 1}})}}});
    EXPECT_EQ(events, 1);
    json all = frame_logic::get_task_data();
    // The stored list keeps every game's tasks in the order of the reply, including the one for
    // 228. The game filter applies only to what the callback receives.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]["_int_id"], 1);
    EXPECT_EQ(all[1]["_int_id"], 2);
    EXPECT_EQ(all[2]["_int_id"], 3);
    EXPECT_EQ(all[0]["_reward_name"], "金币,元宝");
    EXPECT_EQ(all[0]["_int_type"], 1);
    EXPECT_EQ(all[0]["_model"], 3);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 2u);  // only this game's
}

TEST_F(HttpTest, ReplyShapes) {
    begin();
    std::vector<json> got;
    auto cb = [&](const json& r) { got.push_back(r); };
    struct Case { std::string result; json body; std::vector<json> want; std::vector<std::string> toasts; };
    // A failed transfer calls nobody. An empty body gives the callback -1. A success hands over
    // resdata, with or without a rescode, but is silent if resdata is absent. An error code goes
    // to the callback as a number and is added to the toast, as in "已领取(2)".
    const Case cases[] = {
        {"0", {{"resdata", {{"prop_award", json::array()}}}}, {}, {}},
        {"1", nullptr, {-1}, {}},
        {"1", {{"resdata", {{"prop_award", {{{"id", 1}, {"cnt", 5}}}}}}}, {{{"prop_award", {{{"id", 1}, {"cnt", 5}}}}}}, {}},
        {"1", {{"rescode", 1}, {"resdata", {{"a", 1}}}}, {{{"a", 1}}}, {}},
        {"1", {{"rescode", 2}, {"resmsg", "已领取"}}, {2}, {"已领取(2)"}},
        {"1", {{"rescode", 1}}, {}, {}},
    };
    for (const auto& c : cases) {
        got.clear();
        host->clearCalls();
        EXPECT_TRUE(frame_tools::request_task_award(7, cb, 2));
        reply("task/award", c.body, c.result);
        EXPECT_EQ(got, c.want) << c.result << " " << c.body;
        EXPECT_EQ(toasts(), c.toasts) << c.body;
    }
    size_t pending = host->pendingHttp().size();
    // Without a task id the call returns false and queues no request.
    EXPECT_FALSE(frame_tools::request_task_award(std::nullopt, cb));
    EXPECT_EQ(host->pendingHttp().size(), pending);
}

TEST_F(HttpTest, PropUseAndAwardPurchase) {
    begin();
    std::vector<json> got;
    EXPECT_FALSE(frame_tools::request_use_prop(std::nullopt, "", {}));
    frame_tools::request_use_prop(FRAME_USER_PROP_ID::score_clear_card, "225", [&](const json& r) { got.push_back(r); });
    reply("prop/use", {{"rescode", 1}});  // no resdata: nothing at all
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(toasts().empty());
    frame_tools::request_use_prop(FRAME_USER_PROP_ID::score_clear_card, "225", [&](const json& r) { got.push_back(r); });
    // An empty resdata is enough to count as success: the callback gets 1, the toast appears and
    // the user's data is requested again.
    reply("prop/use", {{"resdata", json::object()}});
    EXPECT_EQ(got, std::vector<json>{1});
    EXPECT_EQ(toasts(), std::vector<std::string>{"道具已使用成功"});
    EXPECT_EQ(host->count("G_request_user_data"), 1u);

    host->clearCalls();
    frame_tools::requestBuyAward("K1");
    EXPECT_EQ(host->count("get_url_data"), 0u);  // the purchase always takes the default template
    reply("award/buy", nullptr);
    EXPECT_TRUE(host->awards().empty());
    frame_tools::requestBuyAward("K1");
    reply("award/buy", {{"rescode", 1}, {"resdata", {{"gold", 5}}}});
    EXPECT_EQ(host->awards().size(), 1u);
    // Two purchases but one refresh, because the empty reply brought neither an award nor a
    // request for new user data.
    EXPECT_EQ(host->count("G_request_user_data"), 1u);
}

TEST_F(HttpTest, ValuesFromOutsideStayOneParameter) {
    // The template contains HTML entities that must come out as real quotes, while the same entity
    // inside a value must not. The x parameter after {PARAM} marks where the value has to end.
    host->set<std::string(int)>("get_url_data", [](int id) {
        return std::string(id == 31 ? "http://sim.host/prop/use?prop={PROPID}&param={PARAM}&x=&quot;q&quot;" : "");
    });
    begin();
    for (std::string value : {"a&b=1", "a#frag", "a?b", "&quot;x"}) {
        host->clearCalls();
        frame_tools::request_use_prop(1, value, {});
        std::string url = calls_of("http_request_get").back()[1];
        // 7 is the length of "&param=". The next line cuts at the template's following parameter,
        // leaving only the value as it was sent.
        auto param = url.substr(url.find("&param=") + 7);
        param = param.substr(0, param.find("&x="));
        // A raw &, # or ? would split the value or end the query, and a quote would show that the
        // value's own entity had been decoded.
        EXPECT_EQ(param.find_first_of("&#?\""), std::string::npos) << url;
        EXPECT_NE(url.find("&x=\"q\""), std::string::npos) << url;
    }
}

}  // namespace
}  // namespace frame_test
