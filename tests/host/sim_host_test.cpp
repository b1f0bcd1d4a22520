/*
 * Drives the simulated host through the same api table a package would call, then reads the
 * effects from the host's own records. Tests prepare chairs, the own record and settings on the
 * host side. Closing, HTTP answers, box presses and held messages wait until a test triggers them,
 * so their order is fixed. Records take their time from the director, which is why it is reset
 * around the tests.
 */
#include <climits>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "eng/director.h"
#include "host/sim_host.h"

using nlohmann::json;

namespace {

class SimHostTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::reset(); }
    void TearDown() override { eng::Director::reset(); }
    host::SimHost sim;
    // Bound to the host's own table, so functions removed or replaced later are seen through it.
    // It must stay below sim, since members are initialised in the order they are declared.
    host::Api& api = sim.api();
};

// Message 1 passes straight through; 2, 3 and 4 arrive during the pause and wait. Restoring hands
// them over in the order they came.
TEST_F(SimHostTest, HeldMessagesAreReleasedInOrder) {
    std::vector<int> got;
    sim.onGameMessage = [&](int id, const std::string&) { got.push_back(id); };
    sim.deliverGameMessage(1, "{}");
    api.pause_message();
    for (int id : {2, 3, 4}) sim.deliverGameMessage(id, "{}");
    EXPECT_EQ(got, std::vector<int>{1});
    EXPECT_EQ(sim.heldCount(), 3u);
    api.restore_message();
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(sim.heldCount(), 0u);
}

TEST_F(SimHostTest, PausingDuringReleaseKeepsTheRestHeld) {
    std::vector<int> got;
    sim.onGameMessage = [&](int id, const std::string&) {
        got.push_back(id);
        if (id == 2) api.pause_message();    // an animation starts while releasing
        if (id == 3) api.restore_message();  // nested restore: the outer release goes on, nothing twice
    };
    api.pause_message();
    for (int id : {1, 2, 3, 4}) sim.deliverGameMessage(id, "");
    // The first release stops after 2, because its handler pauses again, and 3 and 4 stay held.
    // The second release delivers 3, whose handler restores from within, and 4 must still come
    // exactly once.
    api.restore_message();
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
    EXPECT_TRUE(sim.paused());
    api.restore_message();
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4}));
}

// A removed function becomes empty in the table, so a caller can test it before the call, as done
// with zqversion below. Removing an unknown name returns false and changes nothing that is listed.
TEST_F(SimHostTest, RemovedFunctionsReadAsAbsentUntilRestored) {
    for (const auto& name : host::SimHost::functionNames()) EXPECT_TRUE(sim.has(name)) << name;
    for (const char* name : {"get_module_mask", "show_award", "zqversion", "UICustomImage", "write_online_logs"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sim.remove(name));
        EXPECT_FALSE(sim.has(name));
        EXPECT_TRUE(sim.restore(name));
        EXPECT_TRUE(sim.has(name));
    }
    sim.remove("zqversion");
    EXPECT_FALSE(api.zqversion);
    sim.restore("zqversion");
    // Stops the test if the function is still empty, because the next line calls it.
    ASSERT_TRUE(api.zqversion);
    EXPECT_EQ(api.zqversion(), 115);
    EXPECT_FALSE(sim.remove("no_such_function"));
}

TEST_F(SimHostTest, ReplacedFunctionIsStillRecorded) {
    // The signature must match exactly. A long long result would convert to int, yet it is
    // refused.
    EXPECT_FALSE(sim.set("get_version", std::function<long long()>([] { return 1LL; })));  // wrong type
    ASSERT_TRUE(sim.set("get_version", std::function<int()>([] { return 99; })));
    EXPECT_EQ(api.get_version(), 99);
    // The recording sits around the function rather than in it, so a replacement is counted like
    // the default.
    EXPECT_EQ(sim.count("get_version"), 1u);
    sim.restore("get_version");
    EXPECT_EQ(api.get_version(), 630);
}

// The call is recorded at once, but the close itself waits for afterEntry(). The request is used
// up there, so a second afterEntry() does not close again.
TEST_F(SimHostTest, CloseGameRunsAfterTheEntryPointReturns) {
    int closed = 0;
    sim.onClose = [&] { ++closed; };
    api.close_game();  // inside an entry point
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(sim.count("close_game"), 1u);
    sim.afterEntry();
    EXPECT_EQ(closed, 1);
    sim.afterEntry();
    EXPECT_EQ(closed, 1);
}

TEST_F(SimHostTest, ChineseNicknameRoundTripsThroughGbk) {
    const std::string nick = "张三";
    // Each character takes two bytes in GBK, against three in UTF-8.
    EXPECT_EQ(host::utf8_to_gbk(nick), "\xD5\xC5\xC8\xFD");
    EXPECT_EQ(api.gbk_to_utf8(api.utf8_to_gbk(nick)), nick);

    sim.setUser(1, {{"user_id", 7}, {"nickname", nick}});
    // The parser rejects text that is not valid UTF-8, so the raw GBK bytes cannot stand in the
    // record. The nickname is therefore a different string, which gbk_to_utf8() must still turn
    // back into the original.
    json rec = json::parse(api.get_user_data(1));  // a valid JSON text for any reader
    ASSERT_TRUE(rec["nickname"].is_string());
    EXPECT_NE(rec["nickname"], nick);
    EXPECT_EQ(api.gbk_to_utf8(rec["nickname"].get<std::string>()), nick);
    EXPECT_EQ(api.get_user_data(2), "");  // an empty chair
}

TEST_F(SimHostTest, DamagedTextIsReplacedNeverFatal) {
    // The UTF-8 form of U+FFFD, the replacement character.
    const std::string bad = "\xEF\xBF\xBD";
    // The literal is split after \xFF because a hex escape takes every hex digit that follows, and
    // the B would become part of it.
    struct Case { std::string in, out; } to_utf8[] = {
        {"A\xFF" "B", "A" + bad + "B"},  // not a GBK byte
        {"A\xD5", "A" + bad},          // cut after a lead byte
        {"", ""},
    };
    for (const auto& c : to_utf8) EXPECT_EQ(host::gbk_to_utf8(c.in), c.out) << c.in;
    // GBK has no replacement character to use, so a question mark stands in. It replaces a whole
    // character: the four bytes of the emoji below give one mark, not four.
    EXPECT_EQ(host::utf8_to_gbk("a\xC3"), "a?");                 // cut UTF-8
    EXPECT_EQ(host::utf8_to_gbk("a\xF0\x9F\x98\x80" "b"), "a?b");  // no GBK form
}

// Reads after each change, so a text remembered from an earlier read would show up as a stale
// value.
TEST_F(SimHostTest, UserTextsFollowEveryChangeAfterBeingRead) {
    auto rec = [&](int chair) { return json::parse(api.get_user_data(chair)); };
    auto nick = [&](int chair) { return api.gbk_to_utf8(rec(chair)["nickname"].get<std::string>()); };
    // Chair 0 is the own chair, so its record and the own record must stay the same. A change of
    // gold through the api has to appear in both.
    sim.setSelfChair(0);
    sim.setUser(0, {{"user_id", 1}, {"nickname", "张三"}, {"gold", 10}});
    sim.setUser(1, {{"user_id", 2}, {"nickname", "李四"}});
    EXPECT_EQ(nick(0), "张三");
    EXPECT_EQ(nick(1), "李四");
    sim.updateUser(1, {{"nickname", "王五"}});
    EXPECT_EQ(nick(1), "王五");
    api.set_self_gold(99);
    EXPECT_EQ(rec(0)["gold"], 99);
    EXPECT_EQ(json::parse(api.get_self_user_data())["gold"], 99);
    sim.setUser(1, {{"user_id", 2}, {"nickname", "李四"}});  // back to a text given before
    EXPECT_EQ(nick(1), "李四");
    sim.removeUser(1);
    EXPECT_EQ(api.get_user_data(1), "");
    for (int i = 0; i < 20; ++i) {  // more records than are kept
        sim.setUser(2, {{"user_id", 3}, {"gold", i}});
        EXPECT_EQ(rec(2)["gold"], i);
    }
    // The name at chair 0 must still convert after twenty other records have been given out.
    EXPECT_EQ(nick(0), "张三");
    sim.setSelf({{"user_id", 1}, {"gold", 5}});  // the own record, at the own chair too
    EXPECT_EQ(rec(0)["gold"], 5);
    EXPECT_EQ(json::parse(api.get_self_user_data())["gold"], 5);
    // Moving to another chair also rewrites chair_id in the own record.
    sim.setSelfChair(3);
    EXPECT_EQ(json::parse(api.get_self_user_data())["chair_id"], 3);
}

TEST_F(SimHostTest, ChairViewMappingForEveryOwnChair) {
    // The rows are the own chair, the columns the chair asked for. The value is (chair - self + 2)
    // mod 4, so the own chair is always view 2. With self 1, chair 3 gives (3 - 1 + 2) mod 4 = 0.
    const int views[4][4] = {{2, 3, 0, 1}, {1, 2, 3, 0}, {0, 1, 2, 3}, {3, 0, 1, 2}};
    for (int self = 0; self < 4; ++self) {
        sim.setSelfChair(self);
        for (int chair = 0; chair < 4; ++chair) {
            EXPECT_EQ(api.switch_to_view_id(chair), views[self][chair]) << self << " " << chair;
            EXPECT_EQ(api.switch_to_chair_id(views[self][chair]), chair);
        }
        // Numbers outside 0 to 3 give -1 in both directions instead of wrapping round.
        EXPECT_EQ(api.switch_to_view_id(4), -1);
        EXPECT_EQ(api.switch_to_chair_id(-1), -1);
    }
}

TEST_F(SimHostTest, HttpRequestsAreAnsweredByMatchOldestFirst) {
    std::vector<std::string> got;
    // Makes a callback that marks its answers with a name. The name is captured by value, because
    // the parameter is gone once this lambda returns.
    auto cb = [&](const char* who) {
        return [&got, who](const std::string& r, int tag, const std::string& body) {
            got.push_back(std::string(who) + ":" + r + ":" + std::to_string(tag) + ":" + body);
        };
    };
    api.http_request_get(1, "http://a/task?x=1", cb("first"));
    api.http_request_post(2, "http://b/use", "p=1", cb("post"));
    api.http_request_get(3, "http://a/task?x=2", cb("second"));
    // No waiting URL contains this text, so nothing is answered and the three requests stay.
    EXPECT_FALSE(sim.answerHttp("/nothing", "1", 0, "{}"));
    // Both GET requests match, and the older one is taken. The callback gets the tag given here,
    // 5, and not the request's own number 1.
    EXPECT_TRUE(sim.answerHttp("a/task", "1", 5, "{\"r\":1}"));
    EXPECT_TRUE(sim.answerHttp("a/task", "0", 6, ""));
    EXPECT_EQ(got, (std::vector<std::string>{"first:1:5:{\"r\":1}", "second:0:6:"}));
    // An answered request leaves the list, so only the POST remains. The size is asserted first
    // because front() on an empty list is undefined.
    ASSERT_EQ(sim.pendingHttp().size(), 1u);
    EXPECT_TRUE(sim.pendingHttp().front().post);
    EXPECT_EQ(sim.pendingHttp().front().body, "p=1");
}

// The time is the director's, here 0.25 + 0.25 = 0.5. A callback has no JSON form and is recorded
// as "<fn>", and log() goes to the log lines without counting as a call.
TEST_F(SimHostTest, CallsAreRecordedWithTimeAndArguments) {
    eng::Director::instance().mainLoop(0.25f);
    eng::Director::instance().mainLoop(0.25f);
    api.http_request_get(1, "http://a", [](const std::string&, int, const std::string&) {});
    api.send_data(1002, "{\"card_value\":25}");
    api.log("not a host call");
    ASSERT_EQ(sim.calls().size(), 2u);
    EXPECT_EQ(sim.calls()[0].toJson().dump(), R"({"t":0.5,"fn":"http_request_get","args":[1,"http://a","<fn>"]})");
    EXPECT_EQ(sim.calls()[1].args, json::array({1002, "{\"card_value\":25}"}));
    EXPECT_EQ(sim.logLines(), std::vector<std::string>{"not a host call"});
}

TEST_F(SimHostTest, CallsKeepOrderTimeAndArgumentKindsWhetherHeardAtOnceOrReadLater) {
    // The argument kinds are part of the record: 56 goes in as a whole number but is written 56.0,
    // as the parameter is a float, while 9, 1 and 0 stay whole. The gold value does not fit in 32
    // bits, so a narrowing on the way would show.
    const std::vector<std::string> expected = {
        R"({"t":0.0,"fn":"switch_to_view_id","args":[1]})",
        R"({"t":0.0,"fn":"send_data","args":[7,"{}"]})",
        R"({"t":0.25,"fn":"show_loading","args":[true]})",
        R"({"t":0.25,"fn":"set_self_gold","args":[12345678901]})",
        R"({"t":0.5,"fn":"gbk_to_utf8","args":["abc"]})",
        R"({"t":0.5,"fn":"UICustomImage","args":[]})",
        R"({"t":0.5,"fn":"UICustomImage.set_head","args":[56.5,56.0,9,1,0]})",
        R"({"t":0.5,"fn":"get_self_chair_id","args":[]})",
    };
    // The same calls are made once without a listener and once with one. Listening must not change
    // what calls() returns later, and what is heard must equal what is read.
    for (bool listening : {false, true}) {
        // Puts the clock back to 0, so that both rounds can be compared with the same times.
        eng::Director::reset();
        host::SimHost h;
        std::vector<std::string> heard;
        if (listening) h.onCall = [&](const host::SimHost::Call& c) { heard.push_back(c.toJson().dump()); };
        auto& a = h.api();
        a.switch_to_view_id(1);
        a.send_data(7, "{}");
        eng::Director::instance().mainLoop(0.25f);
        a.show_loading(true);
        a.set_self_gold(12345678901LL);
        eng::Director::instance().mainLoop(0.25f);
        a.gbk_to_utf8("abc");
        a.UICustomImage()->set_head(56.5f, 56, 9, 1, 0);
        a.get_self_chair_id();
        std::vector<std::string> read;
        for (const auto& c : h.calls()) read.push_back(c.toJson().dump());
        EXPECT_EQ(read, expected) << listening;
        EXPECT_EQ(heard, listening ? expected : std::vector<std::string>{});
        EXPECT_EQ(h.count("UICustomImage.set_head"), 1u);
    }
}

TEST_F(SimHostTest, RecordLimitKeepsTheNewestAndClearingForgetsRecords) {
    sim.setRecordLimit(8);
    for (int i = 0; i < 100; ++i) {
        api.show_hinting("toast " + std::to_string(i));
        api.log("line " + std::to_string(i));
        api.http_request_get(i, "http://a/" + std::to_string(i), [](const std::string&, int, const std::string&) {});
    }
    // A list may grow past the limit before its oldest entries are dropped, so the check allows
    // anything from 8 to twice that.
    for (size_t n : {sim.calls().size(), sim.toasts().size(), sim.logLines().size(), sim.pendingHttp().size()}) {
        EXPECT_GE(n, 8u);
        EXPECT_LE(n, 16u);
    }
    EXPECT_EQ(sim.toasts().back(), "toast 99");
    EXPECT_EQ(sim.logLines().back(), "line 99");
    EXPECT_EQ(sim.pendingHttp().back().tag, 99);
    // The log() call in between leaves no call record, so the last one is the HTTP request.
    EXPECT_EQ(sim.calls().back().fn, "http_request_get");

    api.show_message_box("open", "", 0, "", "", nullptr, nullptr, 0, "");
    // Forgets what is over and keeps what still waits for an answer: the open box and the
    // unanswered requests.
    sim.clearRecords();
    EXPECT_TRUE(sim.calls().empty());
    EXPECT_TRUE(sim.toasts().empty());
    EXPECT_TRUE(sim.logLines().empty());
    EXPECT_EQ(sim.boxes().size(), 1u);  // still open, so kept
    EXPECT_FALSE(sim.pendingHttp().empty());
}

TEST_F(SimHostTest, Md5IsLowerCaseHex) {
    EXPECT_EQ(api.string_md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(api.string_md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// Each bad entry is passed over alone and its neighbours still count: the property key "x", the
// property value "bad", the 5 in the list of absent functions. The unreadable battery leaves the
// default of 100.
TEST_F(SimHostTest, SetUpFromJsonToleratesDamagedValues) {
    sim.configure(json::parse(R"({"self_chair": 2, "self": {"user_id": 5, "gold": 12},
        "room": {"room_id": 9}, "host": {"version": 700, "props": {"3001": 4, "x": 1, "3002": "bad"},
        "status_times": {"7": 4000000000}, "config": {"k": "v", "n": 3}, "absent": ["show_award", 5],
        "battery": "bad", "module_mask": 32, "user_props": [{"id": 1, "value": 2}]}})"));
    // The own chair and the own record come from separate keys, yet they must end up joined: chair
    // 2 returns the own record.
    EXPECT_EQ(api.get_self_chair_id(), 2);
    EXPECT_EQ(api.get_self_user_id(), 5);
    EXPECT_EQ(api.get_self_gold(), 12);
    EXPECT_EQ(json::parse(api.get_user_data(2))["user_id"], 5);  // the own record sits at the own chair
    EXPECT_EQ(json::parse(api.get_room_data())["room_id"], 9);
    EXPECT_EQ(api.get_version(), 700);
    EXPECT_EQ(api.get_prop_count_by_id(3001), 4);
    EXPECT_EQ(api.get_prop_count_by_id(3002), 0);
    EXPECT_TRUE(api.get_prop_status(7));
    EXPECT_FALSE(api.get_prop_status(8));
    EXPECT_EQ(api.get_config_value("k", "d"), "v");
    // A number in the config is given out as text, since config values are read as strings.
    EXPECT_EQ(api.get_config_value("n", "d"), "3");
    EXPECT_EQ(api.get_config_value("absent", "d"), "d");
    EXPECT_FALSE(api.show_award);
    // Takes the content of the "host" object directly, without the wrapping that configure()
    // expects.
    sim.applyHostSettings(json::parse(R"({"absent": ["zqversion"]})"));  // a later list replaces the earlier
    EXPECT_TRUE(api.show_award);
    EXPECT_FALSE(api.zqversion);
    EXPECT_EQ(api.get_curr_battery(), 100);
    EXPECT_EQ(api.get_module_mask(), 32);
    EXPECT_EQ(json::parse(api.get_user_prop_data()), json::parse(R"([{"id": 1, "value": 2}])"));
}

TEST_F(SimHostTest, RecordNumbersAreReadThroughTheCheckedReader) {
    // What the host reads of the own record as a whole number: a value that does not fit gives 0.
    struct Case { json user_id; long long read; };
    const Case cases[] = {
        {1001, 1001},
        {1001.75, 1001},
        {-5.5, -5},
        {"1002", 1002},
        {"1002x", 0},
        {"1e300", 0},
        {1e300, 0},
        {-1e300, 0},
        {9.3e18, 0},
        {18446744073709551615ULL, 0},
        {json::array({1}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user_id.dump());
        // The same value goes into the id and the gold, so that both are shown to use the same
        // reading.
        sim.setSelf({{"user_id", c.user_id}, {"gold", c.user_id}});
        EXPECT_EQ(api.get_self_user_id(), c.read);
        EXPECT_EQ(api.get_self_gold(), c.read);
        EXPECT_EQ(api.make_url("u={USERID}"), "u=" + std::to_string(c.read));
        // The own record is found by the id read, and never by 0.
        EXPECT_EQ(api.get_user_data_by_user_id(c.read).empty(), c.read == 0);
        EXPECT_EQ(api.get_user_data_by_user_id(0), "");
    }
    // This id does not fit and reads as 0. A reader that clamped to the largest value would let
    // the lookup by LLONG_MAX below find the record.
    sim.setUser(1, {{"user_id", 1e300}});
    sim.setUser(2, {{"user_id", 2002.5}});
    // The lookup compares the number as read, 2002, but the record comes back with its 2002.5
    // unchanged.
    EXPECT_EQ(json::parse(api.get_user_data_by_user_id(2002))["user_id"], 2002.5);
    EXPECT_EQ(api.get_user_data_by_user_id(LLONG_MAX), "");
}

// Each call changes only the keys it names. Null works at two levels: inside a map it removes that
// entry, and in place of the whole setting it restores the default.
TEST_F(SimHostTest, HostSettingsMergeAndNullGoesBackToTheDefault) {
    sim.applyHostSettings(json::parse(R"({"version": 700, "battery": 20, "ingot": 9, "props": {"101": 3, "102": 4},
        "status_times": {"7": 4000000000}, "config": {"a": "1", "b": "2"}, "prop_records": {"5": {"id": 5}},
        "urls": {"20": "http://other/", "40": "http://x/"}, "game": {"game_id": 1}, "products": [{"id": 1}]})"));
    // Maps merge: an empty map removes nothing, a null entry removes that entry.
    sim.applyHostSettings(json::parse(R"({"props": {}, "config": {"b": null, "c": "3"}, "urls": {"40": null}})"));
    EXPECT_EQ(api.get_prop_count_by_id(101), 3);
    EXPECT_EQ(api.get_config_value("a", "d"), "1");
    EXPECT_EQ(api.get_config_value("b", "d"), "d");
    EXPECT_EQ(api.get_config_value("c", "d"), "3");
    EXPECT_EQ(api.get_url_data(40), "");
    EXPECT_EQ(api.get_url_data(20), "http://other/");
    sim.applyHostSettings(json::parse(R"({"props": {"101": null}, "status_times": {"7": null},
        "prop_records": {"5": null}})"));
    EXPECT_EQ(api.get_prop_count_by_id(101), 0);
    EXPECT_EQ(api.get_prop_count_by_id(102), 4);
    EXPECT_FALSE(api.get_prop_status(7));
    EXPECT_EQ(api.get_prop_data_by_id(5), "");
    // A number that does not fit leaves the setting; null brings each setting back to its default.
    sim.applyHostSettings(json::parse(R"({"version": 1e300, "battery": 4294967396, "ingot": 2.5})"));
    EXPECT_EQ(api.get_version(), 700);
    EXPECT_EQ(api.get_curr_battery(), 20);
    EXPECT_EQ(api.get_self_ingot(), 2);
    sim.applyHostSettings(json::parse(R"({"version": null, "battery": null, "ingot": null, "props": null,
        "config": null, "urls": null, "game": null, "products": null})"));
    EXPECT_EQ(api.get_version(), 630);
    EXPECT_EQ(api.get_curr_battery(), 100);
    EXPECT_EQ(api.get_self_ingot(), 0);
    EXPECT_EQ(api.get_prop_count_by_id(102), 0);
    EXPECT_EQ(api.get_config_value("a", "d"), "d");
    // The default address comes back with its placeholders unfilled; putting values in is the work
    // of make_url().
    EXPECT_EQ(api.get_url_data(20), "http://sim.host/task/list?uid={USERID}&game={GAMEID}");
    EXPECT_EQ(json::parse(api.get_game_data()), json::parse(R"({"game_id": 225})"));
    EXPECT_EQ(json::parse(api.get_products()), json::array());
}

// The last two arguments of the call, 4 and "x", are handed to the callback of the button pressed.
// Pressing takes the box away, so a second press finds none and returns false.
TEST_F(SimHostTest, MessageBoxButtonsGetTheBoxParameters) {
    std::string seen;
    api.show_sysmessage_box("content", "提示", 1, "OK", "Cancel",
                            [&](int p, const std::string& t) { seen = "ok " + std::to_string(p) + " " + t; },
                            [&](int p, const std::string& t) { seen = "cancel"; }, 4, "x");
    ASSERT_EQ(sim.boxes().size(), 1u);
    EXPECT_EQ(sim.boxes()[0].title, "提示");
    EXPECT_TRUE(sim.pressBox(true));
    EXPECT_EQ(seen, "ok 4 x");
    EXPECT_FALSE(sim.pressBox(false));  // already closed
}

// Has no fixture, because the host must die in the middle of the test while the widget lives on.
// The reference is therefore declared outside the inner block.
TEST(SimHostWidgets, HeadImageRecordsWhileTheHostLives) {
    eng::Director::reset();
    eng::Ref<host::UICustomImage> head;
    {
        host::SimHost sim;
        head = sim.api().UICustomImage();
        head->set_head(80, 80, 1001, 3, 1);
        // Making the widget is a record of its own, ahead of the one for set_head().
        ASSERT_EQ(sim.calls().size(), 2u);
        EXPECT_EQ(sim.calls()[0].fn, "UICustomImage");
        EXPECT_EQ(sim.calls()[1].fn, "UICustomImage.set_head");
        EXPECT_EQ(sim.calls()[1].args, json::parse("[80.0, 80.0, 1001, 3, 1]"));
    }
    head->updata_head();  // the host is gone: no record, no crash
    // The widget keeps this count itself, so it works without the host. It is 1 because set_head()
    // does not add to it.
    EXPECT_EQ(head->refreshes(), 1);
}

}  // namespace
