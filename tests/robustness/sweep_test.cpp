// Damaged input from outside at every entry point of the package: game and frame messages, pushes, tips,
// the host's user events with damaged or missing records and HTTP replies, each fed a table of damaged
// bodies in a waiting room, during a hand and at the settlement screen, with time stepped after each so that
// delayed work runs. Nothing may abort, and the room still handles a message and a touch afterwards. Every
// source starts in a fresh room; the sources are grouped into tests of a few seconds that run side by side.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Controls/CLeftCount.h"
#include "frame_const.h"
#include "frame_layer.h"
#include "game_config.h"
#include "layers/LGameDetailEnd.h"
#include "layers/LMenu.h"
#include "table/table_fixture.h"
#include "uilayer/frame_task_win.h"
#include "uilayer/frame_user_info_self.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace robustness_test {
namespace {

using nlohmann::json;
using table_test::user;

// The fields the package reads from what reaches it.
const char* const kKeys[] = {
    "award", "back", "bank", "banker_id", "base_gold", "bool_ani", "cai_shen_value", "caishen_value",
    "can_handle", "card", "card_count", "card_value", "cbCardsData", "chair", "chair_count", "chair_id", "charm",
    "cheng_bao_id", "cnt", "complete_count", "consume_gold", "consume_gold_coefficient", "consume_gold_start",
    "cost", "count", "curr_count", "dice", "dice_result", "direction", "draw_count", "em_x", "em_y", "end_count",
    "end_height", "end_time", "end_width", "exp", "face_id", "fan_cheng_bao_id", "fan_shu", "file", "flag",
    "forever_tasks", "from", "from_chair_id", "from_id", "game_id", "game_status", "game_user_count",
    "game_user_grade", "game_user_name", "gameid", "gift_id", "gold", "gold_change", "ground", "hand_card",
    "hand_cards", "hand_cards_count", "hand_power", "handle_card_time", "handle_count", "handle_type",
    "handled_card", "handled_count", "handled_from_id", "handled_type", "head_frame", "headframe", "headframeid",
    "hu_id", "hu_score", "hu_type", "id", "index", "int_num", "is_auto_ready", "key", "kick_time", "left_count",
    "limit_mask", "list", "lose_count", "master_right", "member", "message", "min_gold", "modulemask1",
    "modulemask2", "move_height", "move_rotation", "move_time", "move_turn", "move_width", "msg", "mul",
    "nCardsCount", "nChairId", "name", "next_award", "next_win", "nickname", "now_win", "offline",
    "open_end_kick", "open_lock_table", "original", "out_card", "out_card_time", "outed_cards", "pao_id",
    "paymask", "percent_gold", "point_chair", "praise", "price", "prop_award", "redpacketid", "rescode",
    "resdata", "resmsg", "result", "reward", "reward_name", "room_code", "room_id", "room_kind", "room_mode",
    "rule", "scale", "score", "sex", "show", "show_ani", "show_hand_card_time", "show_id", "socre", "start_time",
    "status", "style", "table_id", "task_count", "task_id", "task_logo_url", "task_model", "task_name",
    "text_x", "text_y", "threshold", "timer_len", "times", "timesleft", "ting", "ting_card_msg",
    "ting_card_msg_count", "ting_pai_shu", "ting_score", "to", "to_chair_id", "total", "total_count",
    "touserid", "trust", "trust_time", "type", "user_id", "user_status", "userid", "value", "week_tasks",
    "win_count", "ws_day", "ws_end", "ws_max", "ws_start", "x", "y", "zhang_shu", "zorder"};

// Puts the same value under each name in kKeys, so one body damages whatever fields a handler
// happens to read and no table of messages and their fields is needed. With v = -1 the body starts
// {"award":-1,"back":-1,...}.
json every_field(const json& v) {
    json o = json::object();
    for (const char* k : kKeys) o[k] = v;
    return o;
}

// Builds the list through a vector because a braced json initializer may turn pairs into an
// object. Nesting gives grids: list_of(6, list_of(6, -1)) is six rows of six.
json list_of(size_t n, const json& v) { return json(std::vector<json>(n, v)); }

// The fields of records that come in lists (seats, tasks, rewards, tiles).
const char* const kRecordKeys[] = {"user_id", "chair_id", "id", "cnt", "gold", "nickname", "status", "task_id",
                                   "type", "count", "card_value", "handle_type", "score", "value", "name",
                                   "face_id", "sex", "gift_id", "from", "to", "index", "times", "total",
                                   "curr_count", "complete_count", "task_model", "reward", "style", "gameid",
                                   "modulemask1", "modulemask2", "paymask"};

// The fields that hold such lists.
const char* const kListKeys[] = {"resdata", "week_tasks", "forever_tasks", "list", "award", "reward",
                                 "prop_award", "cost", "member", "original", "chair_id", "hand_card",
                                 "handled_card", "ting_card_msg", "cbCardsData", "outed_cards", "items"};

// The record counterpart of every_field. bodies() places two of these under each name in
// kListKeys, so code that first checks for a list and then for an object gets as far as the
// damaged fields inside.
json record_of(const json& v) {
    json o = json::object();
    for (const char* k : kRecordKeys) o[k] = v;
    return o;
}

// Values of the wrong type or out of range, each put into every known field at once.
std::vector<json> wrong_values() {
    // The numbers sit on both sides of common limits: 2147483648 is one above the largest 32-bit
    // int and -2147483649 one below the smallest, while ULLONG_MAX fits no signed 64-bit type. The
    // entry with keys "x" and "0" becomes an object, since each inner pair begins with a text.
    std::vector<json> v = {"x", "", std::string(256, 'z'), "中文", true, nullptr, json::object(),
                           json::array(), json::array({nullptr, "x", json::object(), json::array(), true}),
                           json{{"x", 1}, {"0", -1}}, LLONG_MAX, LLONG_MIN, ULLONG_MAX, -1, 0, 4, 14, 255, 65536,
                           2147483648LL, -2147483649LL, 1e300, -1e300, 0.5};
    // Longer than any hand or table of seats.
    for (json e : {json(-1), json(4), json(11), json(LLONG_MAX), json(1e300)}) v.push_back(list_of(20, e));
    // Well-formed lists of lists, so code that checks only the outer type goes on to use 36
    // out-of-place numbers.
    v.push_back(list_of(6, list_of(6, -1)));
    v.push_back(list_of(6, list_of(6, 200)));
    return v;
}

// Built once and kept for the whole run. The position of a body matters: position 0 is the null
// text, Group ranges are positions in this list, and the feeds choose users, results and tags from
// the position. A body added in the middle shifts all of these, so new ones fit best at the end.
const std::vector<std::string>& bodies() {
    static const std::vector<std::string> all = [] {
        // The first stands for a null text where the entry point takes a pointer.
        std::vector<std::string> b = {"", "", "not json", "{", "[[[", "{\"a\":}", "\x01\x02", "\xff\xfe\xfd",
                                      "{\"nickname\":\"\xff\xc3\"}", "null", "true", "0", "-1", "3.5", "1e308",
                                      "-9223372036854775808", "18446744073709551615", "\"text\"", "[]",
                                      "[1,\"x\",null,{},[]]", "{}"};
        // One mebibyte that is not JSON, for paths that copy or print the text they failed to
        // parse.
        b.push_back(std::string(1 << 20, 'x'));
        b.push_back(json{{"nickname", std::string(8192, 'n')}, {"message", std::string(8192, 'm')},
                         {"msg", std::string(8192, 'm')}, {"name", std::string(8192, 'n')}}
                        .dump());
        // This and the next body are well-formed JSON, 5000 lists and 2000 objects deep, so they
        // pass the parser's syntax check and test code that walks or destroys nested values.
        b.push_back(std::string(5000, '[') + std::string(5000, ']'));
        std::string deep;
        for (int i = 0; i < 2000; ++i) deep += "{\"hand_cards\":";
        b.push_back(deep + "1" + std::string(2000, '}'));
        // dump() throws on text that is not valid UTF-8, so values passed through here must be
        // valid UTF-8. Bodies with broken bytes are written out as raw text above instead.
        for (const json& v : wrong_values()) b.push_back(every_field(v).dump());
        // One value out of range and one of the wrong type are enough here: the point is to reach
        // the records inside the lists, and every_field has already tried the other values at the
        // top level.
        for (const json& v : {json(LLONG_MIN), json("x")}) {
            json o = json::object();
            for (const char* k : kListKeys) o[k] = list_of(2, record_of(v));
            b.push_back(o.dump());
        }
        return b;
    }();
    return all;
}

// What is being fed, for the sanitizer's report.
std::string g_case;

// Declared ahead because the functions in Source take the test by reference, while the test class
// itself is defined further down.
class SweepTest;

// One entry point (or a group of them) that damaged input reaches, and what puts the room right afterwards.
struct Source {
    // Shown in failure messages and turned into the test's name. groups() also compares it with
    // "user events with damaged records" to split that source, so the two texts must stay equal.
    std::string name;
    // Gets the position i as well as the body, since position 0 means null to the entry points
    // that take a pointer, and since i varies the other arguments.
    std::function<void(SweepTest&, const std::string& body, size_t i)> feed;
    // May be empty, and is for sources that leave something of the host changed. The test calls it
    // after the last body and before the check that the room works.
    std::function<void(SweepTest&)> after;
};
const std::vector<Source>& sources();

// The values are the first test parameter: Values(0, 1, 2) and the list of names in case_name
// follow this order.
enum State { waiting, in_hand, settlement };

// Parameterized by a State and a position in groups(). One test object serves every source of its
// group, so fresh() must rebuild the room between sources.
class SweepTest : public table_test::TableTest, public ::testing::WithParamInterface<std::tuple<int, size_t>> {
public:
    // The sources below drive the room through these.
    using TableTest::host;
    using TableTest::pkg;
    using TableTest::seatAll;
    using TableTest::step;

    static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer calls this just before it ends the process, when no gtest message would
        // come out any more. The lambda captures nothing, as it has to convert to a plain function
        // pointer, and so the case is held in a global.
        __sanitizer_set_death_callback([] { std::fprintf(stderr, "robustness case: %s\n", g_case.c_str()); });
#endif
    }
    State state() const { return static_cast<State>(std::get<0>(GetParam())); }

    void fresh() {
        // gtest has already run SetUp for the first source, so only later ones tear down and set
        // up again. An ASSERT below leaves only this function, which is why the test looks at
        // HasFatalFailure() after the call.
        if (used) {
            TearDown();
            // The object lives on from one source to the next, so what a new test object would
            // begin with has to be put back by hand before start() is called again.
            started = false;
            SetUp();
        }
        used = true;
        start();
        seatAll();
        msg(102, {{"game_status", 0}, {"start_time", 15}, {"end_time", 15}, {"show_hand_card_time", 3}});
        msg(103, {{"game_status", 0}});
        // Each later state is built on the one before: the settlement screen goes through the
        // whole deal, so its room has a hand behind it as in play.
        if (state() == waiting) return;
        msg(105, {{"banker_id", 0}});
        msg(128, {{"dice_result", json::array({3, 5})}});
        msg(101, json::object());
        step(1.5f);
        msg(106, {{"caishen_value", 23}});
        // The list holds 13 tiles and card_count says 13. The set-up messages have to be sound, or
        // the sweep would begin in a room that is already damaged.
        msg(107, {{"hand_cards", {25, 11, 23, 47, 12, 31, 33, 35, 41, 19, 18, 17, 21}}, {"card_count", 13},
                  {"bool_ani", true}});
        step(3.5f);
        // Proves that the deal took effect. Without it a change in the messages above could leave
        // the room waiting, and the in-hand tests would pass without testing a hand.
        ASSERT_EQ(gd().m_game_status, std::optional<int>(2));
        if (state() == in_hand) return;
        // The lists by seat have four entries each, and the inner lists agree in length:
        // handled_card {24} goes with handled_type {4}, and {31, 47} with {6, 5}. Keep them in
        // step when changing the hand.
        msg(129, {{"hu_id", 1}, {"pao_id", 3}, {"cheng_bao_id", -1}, {"fan_cheng_bao_id", -1}, {"banker_id", 0},
                  {"base_gold", 100}, {"consume_gold", 10}, {"cai_shen_value", 23},
                  {"chair_id", {2, 0, 3, 1}},
                  {"hand_card", {{35, 23, 11}, {19, 12, 47, 23}, {41, 42}, {29, 28, 27, 13}}},
                  {"handled_card", {{24}, json::array(), json::array(), {31, 47}}},
                  {"handled_type", {{4}, json::array(), json::array(), {6, 5}}},
                  {"hu_score", {100, 200, 300, 12345}}, {"hu_type", {203, 413}}, {"fan_shu", 8}});
        ASSERT_NE(gl->_game_end, nullptr);
        // Shown directly, so that the sweep starts with the screen open and does not depend on how
        // long it takes to appear by itself.
        gl->_game_end->showLayer();
        step(1);
        ASSERT_TRUE(gl->_game_end->isVisible());
    }

    // Feeds the damaged bodies [from, to) to one entry point, stepping time after each.
    void sweep(const std::string& name, const std::function<void(const std::string& body, size_t i)>& feed,
               size_t from, size_t to) {
        const auto& all = bodies();
        // The upper bound is clamped, so the default SIZE_MAX means all bodies and a range of two
        // may reach past the end.
        for (size_t i = from; i < std::min(to, all.size()); ++i) {
            // Set before the feed, because a crash inside it has to find the name already there.
            // The cut at 80 keeps the mebibyte body out of the report.
            g_case = name + ", body " + std::to_string(i) + ": " + all[i].substr(0, 80);
            feed(all[i], i);
            host->afterEntry();
            step(1, 0.25f);
        }
        g_case = name + ", afterwards";
        // A longer run at the end, for delayed work that outlasts the short step after each body
        // and would otherwise first run during the check.
        step(20, 0.5f);
    }

    // The room still handles a normal message and a touch.
    void expect_room_works(const std::string& name) {
        // The order matters. The message is checked first, as it needs no free view; then whatever
        // covers the table is put away, and only then does a tap on the menu prove that touches
        // arrive. It works from any of the three states.
        SCOPED_TRACE(name);
        g_case = name + ", the check";
        ASSERT_EQ(gd().m_game_layer, gl);
        msg(S2CP::left_count, {{"left_count", 42}});
        EXPECT_EQ(gl->_left_count->count(), 42);
        // Windows that the damaged input opened may lie over the table: put out of sight, they take no touch.
        for (auto& w : frame_tools::get_frame_layer()->get_window_layout()->getChildren()) w->setVisible(false);
        // The settlement screen covers the table: its close button is the touch there.
        if (gl->_game_end && gl->_game_end->isVisible()) {
            tap(gl->_game_end->_btn_close);
            step(0.5f);
            ASSERT_FALSE(gl->_game_end->isVisible());
        }
        auto* menu = static_cast<LMenu*>(gl->_menu);
        ASSERT_NE(menu, nullptr);
        // Damaged input may have left the menu open. It is closed first, so that the tap below
        // always goes from closed to open and its effect can be seen.
        if (!menu->_btn_open->isVisible()) {
            tap(menu->_btn_close);
            step(0.5f);
        }
        ASSERT_TRUE(menu->_btn_open->isVisible());
        tap(menu->_btn_open);
        EXPECT_TRUE(menu->_btn_close->isVisible());
        step(0.5f);
    }

    // User records as the host hands them out: every one is `text`.
    void damage_records(const std::string& text) {
        // The text is captured by copy, as the functions stay with the host after this call
        // returns. The argument is ignored, so the player's own record is as damaged as the
        // others, until restore_records() runs.
        host->set<std::string(int)>("get_user_data", [text](int) { return text; });
        host->set<std::string(long long)>("get_user_data_by_user_id", [text](long long) { return text; });
        host->set<std::string()>("get_self_user_data", [text] { return text; });
    }
    // The names must match those set in damage_records(), or a damaged record would stay in place
    // for the rest of the test.
    void restore_records() {
        for (const char* fn : {"get_user_data", "get_user_data_by_user_id", "get_self_user_data"}) host->restore(fn);
    }

    // Requests through each path that asks the web service, answered with the damaged body.
    void answer_requests(const std::string& body, size_t i) {
        // Results and tags are taken at the same position i % 5, which gives fixed pairs: "1" with
        // tag 1, "1" with 0, "0" with -1, the empty text with INT_MAX and "x" with INT_MIN.
        static const char* const kResults[] = {"1", "1", "0", "", "x"};
        static const int kTags[] = {1, 0, -1, INT_MAX, INT_MIN};
        // The first round pairs the damaged body with a short result, so that code which checks
        // the result first still reads the body. The second round sends the damaged text as the
        // result too.
        for (int round = 0; round < 2; ++round) {
            frame_tools::open_exit_win();
            auto tasks = frame_task_win::create();
            frame_tools::get_frame_layer()->get_window_layout()->addChild(tasks);
            tasks->init();
            tasks->show_task(225, [](int, int, const json&) {});
            tasks->on_get_award(1, 1, 1);
            frame_tools::open_user_info_win_with_userid(1001);
            // The cast gives null when the window did not open or is of another type, and then the
            // step is left out.
            if (auto* self = dynamic_cast<frame_user_info_self*>(
                    frame_tools::get_frame_layer()->get_window_layout()->getChildByName("frame_user_info_self")))
                self->use_prop(FRAME_USER_PROP_ID::amulet);
            frame_tools::requestBuyAward("key");
            host->afterEntry();
            const std::string result = round == 0 ? kResults[i % 5] : body;
            // Runs until the queue is empty, so requests made in reply to an answer are answered
            // as well. The url is copied, since answering changes the queue that front() refers
            // to.
            while (!host->pendingHttp().empty()) {
                const std::string url = host->pendingHttp().front().url;
                ASSERT_TRUE(host->answerHttp(url, result, kTags[i % 5], body));
            }
            // Taken out so that the next round and the next body do not pile up task windows.
            tasks->removeFromParent();
        }
    }

    bool used = false;
};

// Seats at the table first, then the values just outside 0 to 3 and the ends of int, where an
// index computed from the chair would leave any list of seats.
const int kChairs[] = {0, 1, 3, -1, 4, INT_MIN, INT_MAX};
// Picked with i % 4, so consecutive bodies go through all four. A change in length must be made in
// the feeds as well.
const long long kUsers[] = {1002, 0, -1, LLONG_MAX};

const std::vector<Source>& sources() {
    static const std::vector<Source> all = [] {
        std::vector<Source> out;
        // Position 0 gives a null pointer and position 1 the empty text, so both are tried. The
        // pointers stay valid because bodies() keeps its strings for the whole run.
        auto text = [](const std::string& b, size_t i) { return i == 0 ? nullptr : b.c_str(); };
        // One source for each id, known to the package or not. The id is captured by value, as the
        // loop variable is gone when the feed runs.
        for (int id = 100; id <= 145; ++id)
            out.push_back({"game message " + std::to_string(id), [id, text](SweepTest& t, const std::string& b, size_t i) {
                               t.pkg->on_game_message(id, text(b, i));
                           }});
        for (int id = FRAME_MESSAGE::SUB_GAME_CHAT; id <= FRAME_MESSAGE::SUB_GAME_CONTEST_ADVANCED; ++id)
            out.push_back({"frame message " + std::to_string(id), [id, text](SweepTest& t, const std::string& b, size_t i) {
                               t.pkg->on_game_message(id, text(b, i));
                           }});
        for (int id : {PUSH_DATA::SUB_PUSH_REDPACK, PUSH_DATA::SUB_PUSH_REDPACK_RESULT})
            out.push_back({"push " + std::to_string(id), [id, text](SweepTest& t, const std::string& b, size_t i) {
                               t.pkg->on_push_data(id, text(b, i));
                           }});
        out.push_back({"lobby push, scene and system messages", [text](SweepTest& t, const std::string& b, size_t i) {
                           const char* data = text(b, i);
                           for (const char* id : {"", "1", "QOV_CALLBACK_SHARE"})
                               t.pkg->on_push_lobby_data(id, kUsers[i % 4], data);
                           // The damaged text also serves as the id, null included, since the
                           // calls above reach only fixed ids.
                           t.pkg->on_push_lobby_data(data, kUsers[i % 4], data);
                           for (int st : {0, 1, 2, -1, INT_MAX})
                               t.pkg->on_game_scene_message(st, static_cast<int>(i % 2), data);
                           for (int kind : {0, 1, 2, -1}) t.pkg->on_system_message(kind, data);
                       }});
        // Tips carry no body, so only the position is used: i = 3 gives the ids 3, 103 and -4,
        // besides the two ends of int.
        out.push_back({"tips", [](SweepTest& t, const std::string&, size_t i) {
                           for (int id : {static_cast<int>(i), static_cast<int>(i) + 100, -static_cast<int>(i) - 1,
                                          INT_MIN, INT_MAX})
                               t.pkg->on_tip_data(id, i % 2 == 0);
                       }});
        out.push_back({"user events with damaged records",
                       [text](SweepTest& t, const std::string& b, size_t i) {
                           // The records are damaged before any event, since an event carries only
                           // ids and the package asks the host for the rest.
                           t.damage_records(b);
                           for (int chair : kChairs) {
                               const long long u = kUsers[i % 4];
                               t.pkg->on_game_user_enter(u, chair, 0);
                               t.pkg->on_game_user_status(u, chair, 0, static_cast<int>(i % 2));
                               t.pkg->on_game_user_data(u, chair, 0);
                               t.pkg->on_game_user_score(u, chair, 0);
                               t.pkg->on_game_user_chat(u, chair, text(b, i));
                               t.host->afterEntry();
                           }
                           t.step(0.5f, 0.25f);
                           // The next user in the list leaves, not the one who entered: for i = 0
                           // the user 1002 enters and 0 leaves, so the ids do not fit the seats.
                           for (int chair : kChairs) t.pkg->on_game_user_left(kUsers[(i + 1) % 4], chair, 0);
                       },
                       [](SweepTest& t) {
                           // The records are restored first, because seating players again while
                           // they are damaged would fill the room with damaged players just before
                           // the check.
                           t.restore_records();
                           t.seatAll();
                       }});
        out.push_back({"HTTP replies", [](SweepTest& t, const std::string& b, size_t i) { t.answer_requests(b, i); }});
        return out;
    }();
    return all;
}

// A test: sources, each in a fresh room, fed the bodies [from, to).
struct Group {
    std::string name;
    std::vector<size_t> sources;
    // The range applies to all sources of the group. SIZE_MAX also tells groups() that the group
    // is not a slice, so that more sources may join it.
    size_t from = 0, to = SIZE_MAX;
};

// Four sources to a test; the user events, where every event reads the damaged records again, two bodies to a
// test.
const std::vector<Group>& groups() {
    static const std::vector<Group> all = [] {
        std::vector<Group> out;
        const auto& src = sources();
        for (size_t i = 0; i < src.size(); ++i) {
            if (src[i].name == "user events with damaged records") {
                // With 58 bodies this makes 29 groups, from 0, 2 and so on up to 56. The starting
                // position goes into the name, which keeps the test names distinct.
                for (size_t from = 0; from < bodies().size(); from += 2)
                    out.push_back({src[i].name + " " + std::to_string(from), {i}, from, from + 2});
            } else if (out.empty() || out.back().sources.size() == 4 || out.back().to != SIZE_MAX) {
                out.push_back({src[i].name, {i}});
            } else {
                // Joins the group before it only while that holds fewer than four sources and
                // covers all bodies. The HTTP replies therefore start a group of their own after
                // the slices of user events.
                out.back().sources.push_back(i);
            }
        }
        // Done last, when the final member is known: four sources become "game message 100 to game
        // message 103".
        for (auto& g : out)
            if (g.sources.size() > 1) g.name += " to " + src[g.sources.back()].name;
        return out;
    }();
    return all;
}

TEST_P(SweepTest, DamagedInputLeavesTheRoomWorking) {
    const Group& g = groups()[std::get<1>(GetParam())];
    for (size_t k : g.sources) {
        const Source& s = sources()[k];
        fresh();
        // A fatal failure in a helper returns from that helper only. Without this the sweep would
        // go on in a half-built room and bury the first cause.
        if (HasFatalFailure()) return;
        sweep(s.name, [&](const std::string& b, size_t i) { s.feed(*this, b, i); }, g.from, g.to);
        if (s.after) s.after(*this);
        expect_room_works(s.name);
        if (HasFatalFailure()) return;
    }
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<int, size_t>>& info) {
    static const char* const states[] = {"Waiting", "InHand", "Settlement"};
    std::string name = std::string(states[std::get<0>(info.param)]) + "_";
    // gtest takes only letters, digits and underscores here. The cast matters because isalnum is
    // undefined for negative char values.
    for (char c : groups()[std::get<1>(info.param)].name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Three states times every group. The count is needed when tests are registered, before any of
// them runs; groups() builds its list on first use, so that works.
INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, SweepTest,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Range<size_t>(0, groups().size())),
                         case_name);

}  // namespace
}  // namespace robustness_test
