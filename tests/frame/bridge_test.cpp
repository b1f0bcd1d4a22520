// The host bridge: fallbacks of optional host functions, records over defaults, JSON and the chat limit.
#include "frame_const.h"
#include "frame_fixture.h"
#include "frame_logic.h"
#include "uilayer/frame_task_win.h"
#include "uilayer/frame_user_head.h"
#include "tools/frame_json.h"

namespace frame_test {
namespace {

TEST_F(FrameTest, IsFuncAnswersFromTheFunctionsOfferedAtStart) {
    host->remove("zqversion");
    host->remove("get_module_mask");
    start();
    EXPECT_FALSE(frame_tools::is_func("zqversion"));
    EXPECT_FALSE(frame_tools::is_func("get_module_mask"));
    EXPECT_TRUE(frame_tools::is_func("get_module_mask2"));
    EXPECT_TRUE(frame_tools::is_func("show_award"));
    EXPECT_FALSE(frame_tools::is_func("send_data"));  // not one of the twenty
    EXPECT_EQ(frame_tools::zqversion(), 0);
    host->restore("zqversion");
    EXPECT_FALSE(frame_tools::is_func("zqversion"));
    EXPECT_EQ(frame_tools::zqversion(), 115);  // the wrapper looks again at every call
}

TEST_F(FrameTest, OptionalFunctionsFallBackWhenTheHostLacksThem) {
    for (const char* fn : {"get_effects_volume", "get_music_volume", "get_curr_battery", "get_config_value",
                           "set_config_value", "get_self_chair_id", "get_self_user_id", "get_wifi_status",
                           "get_area_id", "get_prop_count_by_id", "show_game_grade", "send_redpacket_request",
                           "string_replace_key", "get_products", "get_version", "share_private_wechat"})
        host->remove(fn);
    host->setSelfChair(2);
    host->setSelf({{"user_id", 77}});
    start();
    pkg->on_game_user_enter(77, 2, 0);
    EXPECT_EQ(frame_tools::get_effects_volume(), -1);
    EXPECT_EQ(frame_tools::get_music_volume(), 0);
    EXPECT_EQ(frame_tools::get_curr_battery(), 100);
    EXPECT_EQ(frame_tools::get_config_value("k", "0"), "0");
    EXPECT_FALSE(frame_tools::set_config_value("k", "1"));
    EXPECT_EQ(frame_tools::get_self_chair_id(), 2);  // the room model's own chair
    EXPECT_EQ(frame_tools::get_self_user_id(), 77);
    EXPECT_FALSE(frame_tools::get_wifi_status().has_value());
    EXPECT_EQ(frame_tools::get_area_id(), -1);
    EXPECT_FALSE(frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::gift_card).has_value());
    EXPECT_FALSE(frame_tools::show_game_grade({{"a", 1}}));
    EXPECT_FALSE(frame_tools::send_redpacket_request(1, 2, 3));
    EXPECT_EQ(frame_tools::string_replace_key("金币\\n钻石\\n", "\\n", ","), "金币,钻石,");
    EXPECT_EQ(frame_tools::string_replace_key("abc", "", "x"), "abc");
    EXPECT_EQ(frame_tools::get_products(), json::array());
    EXPECT_EQ(frame_tools::get_version(), 0);
    EXPECT_EQ(frame_tools::share_private_wechat("t", "d", "c"), 0);
    EXPECT_EQ(frame_logic::is_show_head_frame(), 0);
}

TEST_F(FrameTest, HeadItemAndTaskWindowAreMadeLoose) {
    start();
    auto head = frame_tools::create_head_item();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getParent(), nullptr);
    EXPECT_EQ(head->get_userid(), -1);  // bound to nobody
    EXPECT_NE(head->findByName("_head"), nullptr);
    EXPECT_NE(frame_tools::create_head_item().get(), head.get());
    auto task = frame_tools::get_task_win();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->getParent(), nullptr);
    EXPECT_NE(task->get_list(), nullptr);
}

TEST_F(FrameTest, SysMessageBoxDefaultsTitleAndType) {
    start();
    frame_tools::show_sysmessage_box("内容");
    ASSERT_EQ(host->boxes().size(), 1u);
    EXPECT_EQ(host->boxes()[0].title, "提示");
    EXPECT_EQ(host->boxes()[0].type, 0);
}

TEST_F(FrameTest, RecordsAreLaidOverTheDefaults) {
    start();
    // An empty chair gives the defaults.
    json empty = frame_tools::get_user_data(3);
    EXPECT_EQ(empty["user_id"], 0);
    EXPECT_EQ(empty["nickname"], "");
    EXPECT_EQ(empty["gold"], 0);
    EXPECT_EQ(empty["socre"], 0);

    // Nickname in GBK from the host comes out UTF-8; nulls keep the default; keys beyond the default stay;
    // any other value is laid as sent, a wrong kind included: the field readers give it their default.
    host->setUser(1, {{"user_id", 42}, {"nickname", "张三丰"}, {"gold", nullptr}, {"offline", 1},
                      {"charm", "lots"}, {"sex", "1"}, {"exp", 8.5}, {"member", json::array()}});
    host->clearCalls();
    json rec = frame_tools::get_user_data(1);
    EXPECT_EQ(rec["nickname"], "张三丰");
    EXPECT_EQ(rec["gold"], 0);
    EXPECT_EQ(rec["offline"], 1);
    EXPECT_EQ(rec["charm"], "lots");
    EXPECT_EQ(rec["sex"], "1");
    EXPECT_EQ(rec["exp"], 8.5);
    EXPECT_EQ(rec["member"], json::array());
    EXPECT_EQ(rec["face_id"], 0);
    EXPECT_EQ(frame_json::get_int(rec, "charm", 0), 0);
    EXPECT_EQ(frame_json::get_int(rec, "sex", 0), 1);
    EXPECT_EQ(frame_json::get_int(rec, "member", 0), 0);
    EXPECT_EQ(host->count("gbk_to_utf8"), 1u);
    // A nickname that is no text is not converted, and is laid as sent too.
    host->setUser(1, {{"user_id", 42}, {"nickname", 12}});
    host->clearCalls();
    EXPECT_EQ(frame_tools::get_user_data(1)["nickname"], 12);
    EXPECT_EQ(host->count("gbk_to_utf8"), 0u);

    // No nickname: no conversion.
    host->setUser(1, {{"user_id", 42}});
    host->clearCalls();
    EXPECT_EQ(frame_tools::get_user_data(1)["nickname"], "");
    EXPECT_EQ(host->count("gbk_to_utf8"), 0u);

    // Two fetches are two tables; changing one changes nothing else.
    json a = frame_tools::get_user_data(1);
    a["gold"] = 5;
    EXPECT_EQ(frame_tools::get_user_data(1)["gold"], 0);
    EXPECT_EQ(frame_tools::frame_user_data()["gold"], 0);

    // An unknown prop: type 2 and no caption.
    json prop = frame_tools::get_prop_data_by_id(999);
    EXPECT_EQ(prop["type"], 2);
    EXPECT_EQ(prop["caption"], "");
    EXPECT_EQ(frame_tools::get_room_data()["chair_count"], 4);
}

// Numeric texts beyond every range in a host record: the record is laid, and the field readers give the
// default (the sanitizer builds fail on a cast of such a number).
TEST_F(FrameTest, NumericTextsBeyondTheRangeReadAsTheDefault) {
    start();
    for (const char* text : {"1e300", "-1e300", "9.3e18", "-9.3e18", "18446744073709551616"}) {
        SCOPED_TRACE(text);
        host->setUser(1, {{"user_id", text}, {"gold", text}, {"sex", text}, {"chair_id", text}});
        const json rec = frame_tools::get_user_data(1);
        EXPECT_EQ(frame_json::get_int(rec, "user_id", 0), 0);
        EXPECT_EQ(frame_json::get_int(rec, "gold", 0), 0);
        EXPECT_EQ(frame_json::get_int32(rec, "sex", -1), -1);
    }
}

// Records are remembered between fetches; every way the host can change one must show at the next fetch.
TEST_F(FrameTest, RecordsFollowEveryHostChange) {
    start();
    enter(1, {{"user_id", 42}, {"nickname", "张三"}, {"gold", 10}});
    ASSERT_EQ(frame_tools::get_user_data(1)["gold"], 10);
    const struct {
        const char* what;
        std::function<void(host::SimHost&)> change;
        std::function<json()> fetch;
        const char* fn;  // the host function behind the fetch
        const char* key;
        json want;
    } cases[] = {
        {"a field changes", [](host::SimHost& h) { h.updateUser(1, {{"gold", 20}}); },
         [] { return frame_tools::get_user_data(1); }, "get_user_data", "gold", 20},
        {"the nickname changes", [](host::SimHost& h) { h.updateUser(1, {{"nickname", "李四"}}); },
         [] { return frame_tools::get_user_data(1); }, "get_user_data", "nickname", "李四"},
        {"the host converts differently",
         [](host::SimHost& h) {
             h.set<std::string(const std::string&)>("gbk_to_utf8",
                                                    [](const std::string&) { return std::string("王五"); });
         },
         [] { return frame_tools::get_user_data(1); }, "get_user_data", "nickname", "王五"},
        {"the host converts as before again", [](host::SimHost& h) { h.restore("gbk_to_utf8"); },
         [] { return frame_tools::get_user_data(1); }, "get_user_data", "nickname", "李四"},
        {"the player leaves", [](host::SimHost& h) { h.removeUser(1); },
         [] { return frame_tools::get_user_data(1); }, "get_user_data", "user_id", 0},
        {"another chair", [](host::SimHost& h) { h.setUser(2, {{"user_id", 43}}); },
         [] { return frame_tools::get_user_data(2); }, "get_user_data", "user_id", 43},
        {"the own record", [](host::SimHost& h) { h.setSelf({{"user_id", 1001}, {"gold", 7}}); },
         [] { return frame_tools::get_self_user_data(); }, "get_self_user_data", "gold", 7},
        {"the room", [](host::SimHost& h) { h.setRoom({{"chair_count", 6}}); },
         [] { return frame_tools::get_room_data(); }, "get_room_data", "chair_count", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.fetch();
        c.change(*host);
        host->clearCalls();
        EXPECT_EQ(c.fetch()[c.key], c.want);
        // The host is asked every time.
        EXPECT_EQ(host->count(c.fn), 1u);
    }

    // A record read in place stands while other chairs are fetched.
    host->setUser(1, {{"user_id", 42}, {"gold", 30}});
    const json& one = frame_tools::get_user_data(1);
    EXPECT_EQ(frame_tools::get_user_data(2)["user_id"], 43);
    EXPECT_EQ(frame_tools::get_user_data(99)["user_id"], 0);
    EXPECT_EQ(frame_tools::get_self_user_data()["user_id"], 1001);
    EXPECT_EQ(one["gold"], 30);

    // A damaged text after a good one is still an error, and the good one comes back after it.
    host->set<std::string(int)>("get_user_data", [](int) { return std::string("{oops"); });
    EXPECT_THROW(frame_tools::get_user_data(1), script::ScriptError);
    host->restore("get_user_data");
    EXPECT_EQ(frame_tools::get_user_data(1)["gold"], 30);
}

// The own record comes by chair, by id and as the own one, in one text laid once; a later conversion for
// one of them leaves the others as they were, also where they are read in place.
TEST_F(FrameTest, OneRecordTextForThreeSourcesStaysApart) {
    start();
    host->setSelf({{"user_id", 42}, {"nickname", "张三"}, {"gold", 10}});
    const json& by_chair = frame_tools::get_user_data(host->selfChair());
    host->set<std::string(const std::string&)>("gbk_to_utf8", [](const std::string&) { return std::string("王五"); });
    host->clearCalls();
    EXPECT_EQ(frame_tools::get_self_user_data()["nickname"], "王五");
    EXPECT_EQ(host->count("get_self_user_data"), 1u);
    EXPECT_EQ(host->count("gbk_to_utf8"), 1u);
    EXPECT_EQ(by_chair["nickname"], "张三");
    EXPECT_EQ(by_chair["gold"], 10);
    host->restore("gbk_to_utf8");
    EXPECT_EQ(frame_tools::get_user_data_by_user_id(42)["nickname"], "张三");
    EXPECT_EQ(frame_tools::get_self_user_data()["gold"], 10);
}

TEST_F(FrameTest, DamagedRecordTextIsAScriptError) {
    start();
    host->set<std::string(int)>("get_user_data", [](int) { return std::string("{oops"); });
    pkg->on_game_user_enter(5, 1, 0);
    EXPECT_EQ(calls_of("write_online_logs").size(), 1u);
    EXPECT_FALSE(game_got("enter 5 1"));
}

TEST_F(FrameTest, EncodeAndDecode) {
    start();
    EXPECT_EQ(frame_tools::encode(nullptr), "");
    EXPECT_EQ(frame_tools::encode(""), "\"\"");
    EXPECT_EQ(frame_tools::encode(json::object()), "{}");
    EXPECT_EQ(frame_tools::encode(json::array({1, 2})), "[1,2]");
    EXPECT_EQ(frame_tools::encode({{"a", 1}, {"b", nullptr}}), "{\"a\":1}");
    EXPECT_EQ(frame_tools::decode(""), json::object());
    EXPECT_EQ(frame_tools::decode(std::nullopt), json::object());
    EXPECT_EQ(frame_tools::decode("[1]"), json::array({1}));
    EXPECT_THROW(frame_tools::decode("{"), script::ScriptError);
    frame_tools::send_data(1002, {{"card_value", 25}});
    EXPECT_EQ(calls_of("send_data").back(), json::array({1002, "{\"card_value\":25}"}));
}

TEST_F(FrameTest, ChatRateLimitTimeline) {
    start();
    auto chats = [&] { return host->callsOf("send_data").size(); };
    auto refused = [&] { return host->toasts().size(); };
    size_t base = chats();
    size_t toasts = refused();
    // Without a limit two chats in the same second both go.
    frame_tools::send_user_chat_data({{"id", 1}});
    frame_tools::send_user_chat_data({{"id", 2}});
    EXPECT_EQ(chats(), base + 2);

    frame_tools::init_game_chat(json::array({"快点", "再见"}), 5);
    frame_tools::init_game_chat(json::array({"快点"}), 0);  // keeps 5
    EXPECT_EQ(frame_tools::chat_time(), 5);
    step(0.375f);  // the first chat falls inside a tick's second
    frame_tools::send_user_chat_data({{"id", 3}});
    EXPECT_EQ(chats(), base + 3);
    step(3.875f);  // 3.875 s later
    frame_tools::send_user_chat_data({{"id", 4}});
    EXPECT_EQ(chats(), base + 3);
    ASSERT_EQ(refused(), toasts + 1);
    EXPECT_EQ(host->toasts().back(), "您的发言过快，请稍后再发哟");
    step(1.25f);  // 5.125 s after the first
    frame_tools::send_user_chat_data({{"id", 5}});
    EXPECT_EQ(chats(), base + 4);
    EXPECT_EQ(host->callsOf("send_data").back().args, json::array({10001, "{\"id\":5}"}));
}

TEST_F(FrameTest, LobbyOrdersKeepToTheirRanges) {
    start();
    struct Case { void (*fn)(int); int id; const char* order; };
    const Case cases[] = {{frame_tools::open_shop, 2, "open:2"}, {frame_tools::open_shop, 3, nullptr},
                          {frame_tools::pay, 1000, nullptr},     {frame_tools::pay, 1001, "pay:1001"},
                          {frame_tools::pay, 4000, nullptr},     {frame_tools::buy, 2999, "buy:2999"},
                          {frame_tools::buy, 3000, nullptr}};
    for (const auto& c : cases) {
        host->clearCalls();
        c.fn(c.id);
        auto orders = calls_of("on_do_task");
        if (c.order) EXPECT_EQ(orders, std::vector<json>{json::array({c.order})}) << c.id;
        else EXPECT_TRUE(orders.empty()) << c.id;
    }
    host->clearCalls();
    frame_tools::open_shop(3);
    EXPECT_EQ(host->count("show_shop"), 1u);
    host->remove("on_do_task");
    host->clearCalls();
    frame_tools::pay(1001);
    EXPECT_EQ(host->count("show_shop"), 1u);
}

}  // namespace
}  // namespace frame_test

namespace frame_test {
namespace {

TEST_F(FrameTest, PurchaseKeysStayOutOfTheLog) {
    host->applyHostSettings({{"module_mask2", FRAME_MASK_MODULE2::MASK_MODULE2_FAITHTFAIL}});
    start();
    msg(10022, {{"key", "SECRET-KEY-123"}, {"cost", {{{"id", FRAME_USER_PROP_ID::ingot}, {"cnt", 6}}}},
                {"reward", {{{"id", FRAME_USER_PROP_ID::gold}, {"cnt", 5000}}}}, {"timesleft", 2}});
    frame_tools::requestBuyAward("SECRET-KEY-123");
    bool seen_id = false;
    for (const auto& l : host->logLines()) {
        EXPECT_EQ(l.find("SECRET-KEY-123"), std::string::npos) << l;
        seen_id |= l.find("10022") != std::string::npos;
    }
    EXPECT_TRUE(seen_id);
    // The request itself carries the key, escaped so that it cannot add keys of its own.
    frame_tools::requestBuyAward("a&userid=2");
    auto gets = calls_of("http_request_get");
    EXPECT_NE(gets.back()[1].get<std::string>().find("key=a%26userid%3D2"), std::string::npos) << gets.back()[1];
}

}  // namespace
}  // namespace frame_test
