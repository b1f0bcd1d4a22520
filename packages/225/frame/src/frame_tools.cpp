/*
 * Stands between the frame's code and the host: it wraps the host's function table, lays the
 * record texts that come back over default records, and forwards window and layer calls to the
 * frame_layer given to init. Required host functions raise an error with their name when missing;
 * optional ones fall back to a value or do nothing. init has to run before the forwarders work and
 * before is_func finds a name. Laid records, the chat wait, the event switch and the current
 * button stock share one State. The HTTP requests build an address, judge the reply and pass the
 * result on.
 */
#include "frame_tools.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <source_location>

#include "eng/audio.h"
#include "eng/director.h"
#include "frame_config/frame_config.h"
#include "frame_error.h"
#include "frame_const.h"
#include "frame_layer.h"
#include "frame_logic.h"
#include "host/script.h"
#include "tools/frame_json.h"
#include "tools/json_reader.h"
#include "uilayer/frame_task_win.h"
#include "uilayer/frame_user_head.h"

namespace frame_tools {
namespace {

// The last record laid over the defaults for one source (see overlay).
struct Laid {
    std::string text;
    std::optional<std::string> nick;  // the nickname as the host gave it
    std::string nick_utf8;
    std::shared_ptr<const json> rec;  // shared by the slots laid from the same text
    // Has to be checked before text and rec: a fresh slot holds an empty text and a null rec, so
    // an empty host answer would match it and lead to a null pointer being read.
    bool valid = false;
};

struct State {
    // Not owned, and null until init. The forwarders go through shell(), which turns the null case
    // into an error.
    frame_layer* shell = nullptr;
    std::unique_ptr<frame_event_switch> bus;
    eng::Size visible;
    // The transparent comparison lets is_func look up a string_view without building a std::string
    // first.
    std::set<std::string, std::less<>> func_table;
    // Counted in calls of _update, not read from a clock. m_chat_time is the value it is set to
    // after a chat line is sent, and 0 there means no wait.
    double m_chat_wait_clock = 0;
    double m_chat_time = 0;
    // Has as many slots as the room model accepts chairs, so both follow the one limit kMaxChairs.
    std::array<Laid, frame_logic::kMaxChairs> users;
    Laid other_chair;  // any chair beyond the table
    Laid self_user, room;
    json bugle_table;  // the last bugle bar place sent, and its text
    std::string bugle_text;
    btn_stock* buttons = nullptr;  // the stock get_a_btn takes from first, while one is in use
};
State& S() { return script::per_visit<State>(); }

// The host's table when one is bound, for the tested wrappers.
host::Api* H() { return script::host_bound() ? &script::api() : nullptr; }

// Returns the function itself, so a call can follow directly, as in REQUIRED(stand_up)(). The
// location is a default argument and is therefore taken where the macro is used, which makes the
// error point at the wrapper and not at this helper.
template <class F>
F& need(F& fn, const char* name, std::source_location loc = std::source_location::current()) {
    if (!fn) throw script::ScriptError(std::string("host function '") + name + "' is missing", loc);
    return fn;
}
#define REQUIRED(fn) need(script::api().fn, #fn)
// False both when no host is bound and when the bound host leaves the function empty, so H() may
// be used without a further check once this has held.
#define OFFERED(fn) (H() && H()->fn)

// Lets the forwarders use the shell without a check of their own; calling one before init ends in
// this error and not in a null pointer.
frame_layer& shell() {
    if (!S().shell) script::raise("the frame is not started");
    return *S().shell;
}

// The search goes on behind the inserted value, so a value that contains the key is not replaced
// again: "a" to "aa" turns "aba" into "aabaa" and ends. An empty key would be found at each
// position without end, hence the early return.
std::string replace_all(std::string text, const std::string& key, const std::string& value) {
    if (key.empty()) return text;
    size_t pos = 0;
    while ((pos = text.find(key, pos)) != std::string::npos) {
        text.replace(pos, key.size(), value);
        pos += value.size();
    }
    return text;
}

// Drops keys whose value is null at any depth but leaves null elements in arrays, so that the
// other elements keep their positions: {"a":null,"b":[1,null]} becomes {"b":[1,null]}.
json strip_nulls(const json& v) {
    if (v.is_object()) {
        json out = json::object();
        for (auto it = v.begin(); it != v.end(); ++it)
            if (!it->is_null()) out[it.key()] = strip_nulls(*it);
        return out;
    }
    if (v.is_array()) {
        json out = json::array();
        for (const auto& e : v) out.push_back(strip_nulls(e));
        return out;
    }
    return v;
}

// Lays a decoded host record over a default record: every key the host sends replaces the default, as sent,
// except a null, which keeps it. A value of the wrong kind is left to the field readers and their defaults.
json lay(const json& defaults, const json& obj) {
    // Starting from a copy of the defaults means that a reader finds the default keys even when
    // the host leaves some out. Keys the defaults do not know are kept as well.
    json rec = defaults;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!it->is_null()) rec[it.key()] = *it;
    return rec;
}

// Reads a host record text: the decoded object, or nothing when it is not an object. A user record's
// nickname comes in GBK and is handed back through `nick` (as given) for converting.
std::optional<json> read_record(const std::string& text, bool user, std::optional<std::string>& nick) {
    json obj = text.empty() ? json::object() : decode(text);
    // An array, a number or a plain string is no record; overlay then uses the bare defaults. An
    // empty text counts as an empty object and leads to the same values.
    if (!obj.is_object()) return std::nullopt;
    if (user && obj.contains("nickname") && obj["nickname"].is_string()) nick = obj["nickname"].get<std::string>();
    return obj;
}

// The record of a text that is the last one laid for this source (see overlay).
const json& relaid(Laid& last, const json& defaults, const std::string& text) {
    // Without a nickname the record depends on the text alone and can be reused at once. With one,
    // the conversion is repeated, and the text is decoded and laid again just when the converted
    // name has changed.
    if (!last.nick) return *last.rec;
    std::string utf8 = gbk_to_utf8(*last.nick);
    if (utf8 == last.nick_utf8) return *last.rec;
    json obj = decode(text);
    obj["nickname"] = utf8;
    last.rec = std::make_shared<const json>(lay(defaults, obj));
    last.nick_utf8 = std::move(utf8);
    return *last.rec;
}

// Lays a host record text over a default record, remembering the last one laid for this source. The laid
// record depends on the text and the converted nickname alone, so when both match the last ones it is the
// same record. The host is still asked every time (and the nickname converted), as callers expect.
const json& overlay(Laid& last, const json& defaults, const std::string& text, bool user) {
    if (last.valid && last.text == text) return relaid(last, defaults, text);
    // Cleared before any work and set again at the very end, because decoding or the conversion
    // can end in an error halfway. A slot left like that is laid anew at the next call and does
    // not match on half-replaced contents.
    last.valid = false;
    std::optional<std::string> nick;
    auto obj = read_record(text, user, nick);
    if (!obj) {
        last.rec = std::make_shared<const json>(defaults);
    } else {
        if (nick) {
            last.nick_utf8 = gbk_to_utf8(*nick);
            (*obj)["nickname"] = last.nick_utf8;
        }
        last.rec = std::make_shared<const json>(lay(defaults, *obj));
    }
    last.text = text;
    last.nick = std::move(nick);
    last.valid = true;
    return *last.rec;
}

// The slot is a local here, so the record has to be returned as a copy. This suits sources such as
// props, where successive calls may ask for different ids and one remembered text would help
// little.
json overlay(const json& defaults, const std::string& text, bool user) {
    Laid once;
    return overlay(once, defaults, text, user);
}

// A user record as the others: the same text was often laid already for another source (the own record
// asked for by chair, by id and as the own one), and then gives the same record.
const json& overlay_user(Laid& last, const std::string& text) {
    const State& s = S();
    auto same = [&text](const Laid& l) { return l.valid && l.text == text; };
    if (same(last)) return relaid(last, frame_user_data(), text);
    // The own record is looked at first, then the shared slot for chairs beyond the table, then
    // the chairs in order. Since a match is by text, it does not matter which source is found
    // first.
    const Laid* other = same(s.self_user) ? &s.self_user : same(s.other_chair) ? &s.other_chair : nullptr;
    for (size_t i = 0; !other && i < s.users.size(); ++i)
        if (same(s.users[i])) other = &s.users[i];
    if (!other) return overlay(last, frame_user_data(), text, true);
    // Copies the text and the nickname but shares the laid record through its pointer. The
    // nickname still goes through relaid afterwards, so a changed conversion is noticed for this
    // slot without touching the other one.
    last = *other;
    return relaid(last, frame_user_data(), text);
}

// The names is_func can answer for. A new one has to be added here and in offered_now as well, or
// is_func says false even when the host has the function.
const char* const kOptionalNames[] = {
    "show_simple_shop", "on_do_task",          "get_game_list_data", "get_game_list",       "show_shop",
    "show_game_grade",  "zqversion",           "get_self_table_id",  "share_wechat_image",  "share_wechat_program",
    "share_private_wechat", "share_wechat",    "get_module_mask",    "get_module_mask2",    "get_pay_mask",
    "set_bugle_custom", "show_bugle_send",     "get_string_count",   "show_message_box",    "show_award",
};

bool offered_now(const host::Api& a, std::string_view n) {
    if (n == "show_simple_shop") return bool(a.show_simple_shop);
    if (n == "on_do_task") return bool(a.on_do_task);
    if (n == "get_game_list_data") return bool(a.get_game_list_data);
    if (n == "get_game_list") return bool(a.get_game_list);
    if (n == "show_shop") return bool(a.show_shop);
    if (n == "show_game_grade") return bool(a.show_game_grade);
    if (n == "zqversion") return bool(a.zqversion);
    if (n == "get_self_table_id") return bool(a.get_self_table_id);
    if (n == "share_wechat_image") return bool(a.share_wechat_image);
    if (n == "share_wechat_program") return bool(a.share_wechat_program);
    if (n == "share_private_wechat") return bool(a.share_private_wechat);
    if (n == "share_wechat") return bool(a.share_wechat);
    if (n == "get_module_mask") return bool(a.get_module_mask);
    if (n == "get_module_mask2") return bool(a.get_module_mask2);
    if (n == "get_pay_mask") return bool(a.get_pay_mask);
    if (n == "set_bugle_custom") return bool(a.set_bugle_custom);
    if (n == "show_bugle_send") return bool(a.show_bugle_send);
    if (n == "get_string_count") return bool(a.get_string_count);
    if (n == "show_message_box") return bool(a.show_message_box);
    if (n == "show_award") return bool(a.show_award);
    return false;
}

}  // namespace

// ---------------------------------------------------------------- start and events

void init(frame_layer* shell_, eng::Size visibleSize) {
    // Resets what belongs to one start: shell, events, size, host function names and chat wait.
    // Listeners registered before this call are lost with the old switch, and a wait set by
    // init_game_chat goes back to 0, so both have to come afterwards.
    auto& s = S();
    s.shell = shell_;
    s.bus = std::make_unique<frame_event_switch>();
    s.bus->init();
    s.visible = visibleSize;
    // Emptied first, so that a name the host no longer offers does not survive a second init. The
    // answers of is_func are fixed here, while OFFERED looks at the host at the time of the call.
    s.func_table.clear();
    if (H())
        for (const char* n : kOptionalNames)
            if (offered_now(*H(), n)) s.func_table.insert(n);
    s.m_chat_wait_clock = 0;
    s.m_chat_time = 0;
}

frame_layer* get_frame_layer() { return S().shell; }
bool is_func(std::string_view name) { return S().func_table.find(name) != S().func_table.end(); }
eng::Size get_visibleSize() { return S().visible; }

// Makes the switch on first use, so adding a listener or sending an event before init does not
// meet a null pointer. init replaces a switch made this way.
frame_event_switch& get_event_switch() {
    auto& s = S();
    if (!s.bus) {
        s.bus = std::make_unique<frame_event_switch>();
        s.bus->init();
    }
    return *s.bus;
}
// The returned id goes together with the event name: delete_event_listen needs both to take the
// listener off again.
int add_event_listen(const std::string& name, frame_event_switch::Callback callback, json param) {
    return get_event_switch().add_event_listen(name, std::move(callback), std::move(param));
}
void delete_event_listen(const std::string& name, int id) { get_event_switch().delete_event_listen(name, id); }
void call_event(const std::string& name, const json& data) {
    log("call_event:" + name);
    get_event_switch().call_event(name, data);
}

void log(const std::string& line) { script::log(line); }

// ---------------------------------------------------------------- JSON and sending

std::string encode(const json& value) {
    // Null is sent as an empty text and not as the word null, which matches decode reading an
    // empty text as an empty object.
    if (value.is_null()) return "";
    // Text outside ASCII is written as it is. Bytes that are not valid UTF-8 are replaced, because
    // the library's default would throw, and one bad name would then stop the whole message.
    return strip_nulls(value).dump(-1, ' ', false, json::error_handler_t::replace);
}

json decode(std::optional<std::string_view> text) {
    if (!text || text->empty()) return json::object();
    // Most texts are plain and read quickly; any other goes through the full parser, which judges it.
    if (auto plain = frame_json::read_plain(*text, script::kMaxJsonNesting)) return std::move(*plain);
    // The depth is measured on the text before the full parser runs, so a text nested too deeply
    // is refused before any value is built from it.
    if (script::json_nesting(*text) > script::kMaxJsonNesting)
        script::raise("decode: nested deeper than " + std::to_string(script::kMaxJsonNesting));
    try {
        return json::parse(text->begin(), text->end());
    } catch (const json::exception& e) {
        script::raise(std::string("decode: ") + e.what());
    }
}

void send_data(int id, const json& value) { REQUIRED(send_data)(id, encode(value)); }

// A line sent too early is answered with a hint and dropped, not queued. The caller gets no result
// and cannot tell the two outcomes apart.
void send_user_chat_data(const json& chat) {
    auto& s = S();
    if (s.m_chat_wait_clock > 0) {
        show_hinting("您的发言过快，请稍后再发哟");
        return;
    }
    send_data(FRAME_MESSAGE::SUB_GAME_CHAT, chat);
    // Set after the send, so a send that ends in an error does not start a wait.
    s.m_chat_wait_clock = s.m_chat_time;
}

// The list reaches the shell just when one is set, but the wait is stored either way. An absent,
// zero or negative wait keeps the previous one, so a wait once set cannot be switched off here.
void init_game_chat(const json& str_list, std::optional<double> wait_time) {
    if (S().shell) S().shell->set_chat_list(str_list);
    if (wait_time && *wait_time > 0) S().m_chat_time = *wait_time;
}

void _update() {
    auto& c = S().m_chat_wait_clock;
    // Lowers the wait by one a call and stops at 0. A wait of 2.5 goes to 1.5, 0.5 and then, from
    // -0.5, to 0, so it ends with the third call.
    if (c > 0) c -= 1;
    if (c < 0) c = 0;
}
double chat_wait_clock() { return S().m_chat_wait_clock; }
double chat_time() { return S().m_chat_time; }

// ---------------------------------------------------------------- required host functions

void send_ready_data() { REQUIRED(send_ready_data)(); }
// A place counts when both numbers are given; with one of them absent the other is ignored and the
// host gets -1 for both. sit_down follows the same rule.
void re_sit_down(std::optional<int> table, std::optional<int> chair) {
    if (table && chair) REQUIRED(re_sit_down)(*table, *chair);
    else REQUIRED(re_sit_down)(-1, -1);
}
void sit_down(std::optional<int> table, std::optional<int> chair) {
    if (table && chair) REQUIRED(sit_down)(*table, *chair);
    else REQUIRED(sit_down)(-1, -1);
}
void stand_up() { REQUIRED(stand_up)(); }
void re_enter_game() { REQUIRED(re_enter_game)(); }
void leave_game() { REQUIRED(leave_game)(); }
void close_game() { REQUIRED(close_game)(); }
void pause_message() { REQUIRED(pause_message)(); }
void restore_message() { REQUIRED(restore_message)(); }
int switch_to_view_id(int chair) { return REQUIRED(switch_to_view_id)(chair); }
int switch_to_chair_id(int view) { return REQUIRED(switch_to_chair_id)(view); }
int get_game_status() { return REQUIRED(get_game_status)(); }
void set_game_status(int status) { REQUIRED(set_game_status)(status); }
bool is_look_mode() { return REQUIRED(is_look_mode)(); }
bool is_allow_look() { return REQUIRED(is_allow_look)(); }
std::string gbk_to_utf8(const std::string& gbk) { return REQUIRED(gbk_to_utf8)(gbk); }
std::string utf8_to_gbk(const std::string& utf8) { return REQUIRED(utf8_to_gbk)(utf8); }
std::string string_md5(const std::string& text) { return REQUIRED(string_md5)(text); }
std::string file_md5(const std::string& path) { return REQUIRED(file_md5)(path); }
json get_level_data(long long gold) { return decode(REQUIRED(get_level_data)(gold)); }

// ---------------------------------------------------------------- records

const json& frame_room_data() {
    // Built at the first call and handed out as const; lay copies it before changing anything, so
    // the same defaults serve later records unchanged.
    static const json d = {
        {"room_id", 0},   {"room_name", ""},  {"online_count", 0}, {"address", ""},    {"port", 0},
        {"game_id", 0},   {"room_mode", 0},   {"room_kind", 0},    {"limit_mask", 0},  {"min_score", 0},
        {"max_score", 0}, {"min_gold", 0},    {"max_gold", 0},     {"min_charm", 0},   {"max_charm", 0},
        {"rule", ""},     {"game_genre", 0},  {"table_count", 0},  {"chair_count", 0}, {"game_version", 0},
    };
    return d;
}
const json& frame_user_data() {
    // frame_logic::get_self_data_changed reads a user record by the same key, socre, so the
    // spelling has to be changed in both places or in neither.
    static const json d = {
        {"face_id", 0},    {"head_frame", 0}, {"sex", 0},         {"member", 0},       {"user_id", 0},
        {"group_id", 0},   {"user_right", 0}, {"master_right", 0}, {"nickname", ""},   {"gold", 0},
        {"socre", 0},      {"win_count", 0},  {"lose_count", 0},  {"draw_count", 0},   {"flee_count", 0},
        {"exp", 0},        {"table_id", 0},   {"chair_id", 0},    {"delay", 0},        {"user_status", 0},
        {"game_time", 0},  {"praise", 0},     {"charm", 0},
    };
    return d;
}
const json& frame_prop_data() {
    static const json d = {{"id", 0}, {"type", 2}, {"name", ""}, {"caption", ""}, {"can_sale", 0}, {"can_use", 0}};
    return d;
}
const json& frame_game_data() {
    static const json d = {{"game_id", 0}, {"game_name", ""}, {"online_count", 0}, {"min_version", 0}, {"max_version", 0}};
    return d;
}

// The slot saves decoding the same text again, but the caller gets a copy of its own, which a
// later call does not change.
json get_room_data() { return overlay(S().room, frame_room_data(), REQUIRED(get_room_data)(), false); }
// The reference points into the record remembered for this chair. A later call for the same chair
// can replace that record, so a caller that keeps it across calls has to copy it.
const json& get_user_data(int chair) {
    const std::string text = REQUIRED(get_user_data)(chair);
    auto& s = S();
    // Negative chairs and chairs from kMaxChairs up share one slot, so asking for two of them in
    // turn replaces the record behind the first reference.
    Laid& last = chair >= 0 && chair < frame_logic::kMaxChairs ? s.users[chair] : s.other_chair;
    return overlay_user(last, text);
}
// Returned by value, since the slot is a local and ends with the call. The search in overlay_user
// still spares decoding when a chair or the own record was laid from the same text.
json get_user_data_by_user_id(long long user_id) {
    Laid once;
    return overlay_user(once, REQUIRED(get_user_data_by_user_id)(user_id));
}
const json& get_self_user_data() { return overlay_user(S().self_user, REQUIRED(get_self_user_data)()); }
json get_prop_data_by_id(int prop_id) { return overlay(frame_prop_data(), REQUIRED(get_prop_data_by_id)(prop_id), false); }
json get_game_data() { return overlay(frame_game_data(), REQUIRED(get_game_data)(), false); }

// ---------------------------------------------------------------- optional host functions

int get_self_chair_id() { return OFFERED(get_self_chair_id) ? H()->get_self_chair_id() : frame_logic::get_self_chair(); }
long long get_self_user_id() {
    return OFFERED(get_self_user_id) ? H()->get_self_user_id() : frame_logic::get_self_user_id();
}
long long get_self_ingot() { return OFFERED(get_self_ingot) ? H()->get_self_ingot() : 0; }
long long get_status_time_by_id(int id) { return OFFERED(get_status_time_by_id) ? H()->get_status_time_by_id(id) : 0; }
// An absent answer means the host cannot tell, which a caller has to keep apart from false.
// get_prop_count_by_id does the same for a count of 0.
std::optional<bool> get_prop_status(int prop_id) {
    if (!OFFERED(get_prop_status)) return std::nullopt;
    return H()->get_prop_status(prop_id);
}
std::optional<long long> get_prop_count_by_id(int prop_id) {
    if (!OFFERED(get_prop_count_by_id)) return std::nullopt;
    return H()->get_prop_count_by_id(prop_id);
}
void show_shop(int page) { if (OFFERED(show_shop)) H()->show_shop(page); }
// Without the host function the text is dropped without a trace, so a hint must not be the sole
// sign of something the caller depends on.
void show_hinting(const std::string& text) { if (OFFERED(show_hinting)) H()->show_hinting(text); }
void show_sysmessage_box(const std::string& content, std::optional<std::string> title, std::optional<int> type,
                         const std::string& ok, const std::string& cancel, host::BoxCallback on_ok,
                         host::BoxCallback on_cancel, int param, const std::string& text_param) {
    // The defaults for title and type are filled in here, so the host receives a value for both
    // even when the caller leaves them out.
    std::string t = title.value_or("提示");
    int ty = type.value_or(0);
    if (OFFERED(show_sysmessage_box))
        H()->show_sysmessage_box(content, t, ty, ok, cancel, std::move(on_ok), std::move(on_cancel), param, text_param);
}
void show_message_box(const std::string& content, std::optional<std::string> title, std::optional<int> type,
                      const std::string& ok, const std::string& cancel, host::BoxCallback on_ok,
                      host::BoxCallback on_cancel, int param, const std::string& text_param) {
    std::string t = title.value_or("提示");
    int ty = type.value_or(0);
    if (OFFERED(show_message_box))
        H()->show_message_box(content, t, ty, ok, cancel, std::move(on_ok), std::move(on_cancel), param, text_param);
}
void show_award(const json& table) { if (OFFERED(show_award)) H()->show_award(encode(table)); }
// The result tells whether the request was passed to the host, so a caller can show something of
// its own on false. It says nothing about what the host then did.
bool show_game_grade(const json& table) {
    if (!OFFERED(show_game_grade)) return false;
    H()->show_game_grade(encode(table));
    return true;
}
void set_bugle_custom(const json& table) {
    if (!OFFERED(set_bugle_custom)) return;
    // Sent again at every hand, nearly always the same.
    auto& s = S();
    // Encoding is skipped while the table equals the last one, but the host is called in any case.
    // The empty text stands for nothing encoded yet, or for a null table, which encodes to an
    // empty text and is simply encoded again.
    if (s.bugle_text.empty() || table != s.bugle_table) {
        s.bugle_text = encode(table);
        s.bugle_table = table;
    }
    H()->set_bugle_custom(s.bugle_text);
}
int share_private_wechat(const std::string& title, const std::string& description, const std::string& code) {
    return OFFERED(share_private_wechat) ? H()->share_private_wechat(title, description, code) : 0;
}
bool send_redpacket_request(int game_id, int room_id, int redpacket_id) {
    if (!OFFERED(send_redpacket_request)) return false;
    H()->send_redpacket_request(game_id, room_id, redpacket_id);
    return true;
}
int get_curr_battery() { return OFFERED(get_curr_battery) ? H()->get_curr_battery() : 100; }
std::optional<int> get_wifi_status() {
    if (!OFFERED(get_wifi_status)) return std::nullopt;
    return H()->get_wifi_status();
}
int get_area_id() { return OFFERED(get_area_id) ? H()->get_area_id() : -1; }
int get_version() { return OFFERED(get_version) ? H()->get_version() : 0; }
int zqversion() { return OFFERED(zqversion) ? H()->zqversion() : 0; }
long long get_module_mask() { return OFFERED(get_module_mask) ? H()->get_module_mask() : 0; }
long long get_module_mask2() { return OFFERED(get_module_mask2) ? H()->get_module_mask2() : 0; }
long long get_pay_mask() { return OFFERED(get_pay_mask) ? H()->get_pay_mask() : 0; }
double get_music_volume() { return OFFERED(get_music_volume) ? H()->get_music_volume() : 0.0; }
double get_effects_volume() { return OFFERED(get_effects_volume) ? H()->get_effects_volume() : -1.0; }
void set_music_volume(double v) { if (OFFERED(set_music_volume)) H()->set_music_volume(v); }
void set_effects_volume(double v) { if (OFFERED(set_effects_volume)) H()->set_effects_volume(v); }
// The default plays two parts: the host receives it along with the key, and it is the answer
// itself when the host has no such function.
std::string get_config_value(const std::string& key, const std::string& def) {
    return OFFERED(get_config_value) ? H()->get_config_value(key, def) : def;
}
bool set_config_value(const std::string& key, const std::string& value) {
    if (!OFFERED(set_config_value)) return false;
    H()->set_config_value(key, value);
    return true;
}
std::string string_replace_key(const std::string& text, const std::string& key, const std::string& value) {
    if (OFFERED(string_replace_key)) return H()->string_replace_key(text, key, value);
    // Does the same replacement locally, so that callers such as task_record get a finished text
    // from a host without this function too.
    return replace_all(text, key, value);
}
std::string string_replace_key_with_integer(const std::string& text, const std::string& key, long long value) {
    if (OFFERED(string_replace_key_with_integer)) return H()->string_replace_key_with_integer(text, key, value);
    return replace_all(text, key, std::to_string(value));
}
// Absent when the host has no such function, and an empty object when it answers with an empty
// text; load_game_list depends on telling these apart.
std::optional<json> get_game_list() {
    if (!OFFERED(get_game_list)) return std::nullopt;
    return decode(H()->get_game_list());
}
std::optional<json> get_game_list_data() {
    if (!OFFERED(get_game_list_data)) return std::nullopt;
    return decode(H()->get_game_list_data());
}
json get_products() {
    if (!OFFERED(get_products)) return json::array();
    std::string text = H()->get_products();
    log(text);
    // Handled before decode, which would turn an empty text into an empty object, while callers of
    // this function get an array when there are no products.
    if (text.empty()) return json::array();
    return decode(text);
}
json get_current_time() {
    if (OFFERED(get_current_time)) return decode(H()->get_current_time());
    // The fallback uses the device's local time and builds the record by hand, with the clock's
    // wday under the key week. A field added on the host's side has to be added here too.
    auto c = eng::clock().localNow();
    return {{"year", c.year}, {"month", c.month}, {"day", c.day}, {"week", c.wday},
            {"hour", c.hour}, {"minute", c.minute}, {"second", c.second}};
}

int get_self_table_id() { return OFFERED(get_self_table_id) ? H()->get_self_table_id() : -1; }
int get_kind_id() { return OFFERED(get_kind_id) ? H()->get_kind_id() : -1; }
int get_channel_id() { return OFFERED(get_channel_id) ? H()->get_channel_id() : -1; }
int get_package_id() { return OFFERED(get_package_id) ? H()->get_package_id() : -1; }
int get_global_zorder() { return OFFERED(get_global_zorder) ? H()->get_global_zorder() : -1; }
int get_string_count(const std::string& text) { return OFFERED(get_string_count) ? H()->get_string_count(text) : -1; }
int share_wechat(const std::string& title, const std::string& content, const std::string& image,
                 const std::string& link, int type) {
    return OFFERED(share_wechat) ? H()->share_wechat(title, content, image, link, type) : 0;
}
int share_wechat_program(const std::string& title, const std::string& content, const std::string& url,
                         const std::string& image, const std::string& param, int type, host::ShareCallback cb) {
    return OFFERED(share_wechat_program) ? H()->share_wechat_program(title, content, url, image, param, type, std::move(cb)) : 0;
}
int share_wechat_image(const std::string& image, int type, host::ShareCallback cb) {
    return OFFERED(share_wechat_image) ? H()->share_wechat_image(image, type, std::move(cb)) : 0;
}
int set_status_time_by_id(int prop_id, long long time) {
    if (OFFERED(set_status_time_by_id)) H()->set_status_time_by_id(prop_id, time);
    // The answer is 0 whether or not the host took the time, so it cannot be used as a sign of
    // success.
    return 0;
}
std::string get_url_data_text(int url_id) { return OFFERED(get_url_data) ? H()->get_url_data(url_id) : ""; }
std::string get_keyword() { return OFFERED(get_keyword) ? H()->get_keyword() : ""; }
std::string get_update_address() { return OFFERED(get_update_address) ? H()->get_update_address() : ""; }
std::string get_assess_address() { return OFFERED(get_assess_address) ? H()->get_assess_address() : ""; }
std::string get_share_address() { return OFFERED(get_share_address) ? H()->get_share_address() : ""; }
std::string get_webpay_address() { return OFFERED(get_webpay_address) ? H()->get_webpay_address() : ""; }
std::string get_manualpay_address() { return OFFERED(get_manualpay_address) ? H()->get_manualpay_address() : ""; }
std::string get_feedback_address() { return OFFERED(get_feedback_address) ? H()->get_feedback_address() : ""; }
// Without the host function this and is_visitor_account answer true, while is_newest_version
// answers false, so the fallback looks the same as a real answer.
bool is_checking_version() { return OFFERED(is_checking_version) ? H()->is_checking_version() : true; }
bool is_visitor_account() { return OFFERED(is_visitor_account) ? H()->is_visitor_account() : true; }
bool is_newest_version() { return OFFERED(is_newest_version) ? H()->is_newest_version() : false; }
// As in the other setters that return bool, true means the value was passed to the host and false
// that the host has no such function.
bool set_self_gold(long long v) { if (!OFFERED(set_self_gold)) return false; H()->set_self_gold(v); return true; }
bool set_self_ingot(long long v) { if (!OFFERED(set_self_ingot)) return false; H()->set_self_ingot(v); return true; }
bool set_self_charm(long long v) { if (!OFFERED(set_self_charm)) return false; H()->set_self_charm(v); return true; }
bool set_activity_btn_show(bool show) {
    if (!OFFERED(set_activity_btn_show)) return false;
    H()->set_activity_btn_show(show);
    return true;
}
// Writes one getter per name, which must be the same in the host's table. An absent result means
// the function is not offered, an empty text is what the host really answered.
#define OPTIONAL_TEXT(fn) \
    std::optional<std::string> fn() { if (!OFFERED(fn)) return std::nullopt; return H()->fn(); }
OPTIONAL_TEXT(get_udid)
OPTIONAL_TEXT(get_cache_path)
OPTIONAL_TEXT(get_document_path)
OPTIONAL_TEXT(get_device_name)
OPTIONAL_TEXT(get_phone_number)
#undef OPTIONAL_TEXT
std::optional<int> get_install_status(const std::string& package) {
    if (!OFFERED(get_install_status)) return std::nullopt;
    return H()->get_install_status(package);
}
void open_url(const std::string& url) { if (OFFERED(open_url)) H()->open_url(url); }
std::optional<std::string> make_url(const std::string& url_template) {
    if (!OFFERED(make_url)) return std::nullopt;
    return H()->make_url(url_template);
}
std::optional<long long> get_self_gold() {
    if (!OFFERED(get_self_gold)) return std::nullopt;
    return H()->get_self_gold();
}
std::optional<long long> get_self_charm() {
    if (!OFFERED(get_self_charm)) return std::nullopt;
    return H()->get_self_charm();
}
std::optional<int> set_prop_count_by_id(int prop_id, long long count) {
    if (!OFFERED(set_prop_count_by_id)) return std::nullopt;
    return H()->set_prop_count_by_id(prop_id, count);
}
void execute_sql(const std::string& sql) { if (OFFERED(execute_sql)) H()->execute_sql(sql); }
void show_setting() { if (OFFERED(show_setting)) H()->show_setting(); }
void show_loading(bool show) { if (OFFERED(show_loading)) H()->show_loading(show); }
void show_real_name() { if (OFFERED(show_real_name)) H()->show_real_name(); }
void show_bugle_send() { if (OFFERED(show_bugle_send)) H()->show_bugle_send(); }
void http_request_get(int tag, const std::string& url, host::HttpCallback cb) {
    if (OFFERED(http_request_get)) H()->http_request_get(tag, url, std::move(cb));
}
void http_request_post(int tag, const std::string& url, const std::string& body, host::HttpCallback cb) {
    if (OFFERED(http_request_post)) H()->http_request_post(tag, url, body, std::move(cb));
}
void write_online_logs(const std::string& text) { if (OFFERED(write_online_logs)) H()->write_online_logs(text); }

// ---------------------------------------------------------------- frame API

void addChild_to_mid_layout(eng::Node* node, std::optional<int> z) {
    // Null nodes are turned away before shell() is asked, so passing one is harmless even before
    // the frame is started. Without an explicit z the node keeps the order it already carries.
    if (!node) return;
    auto* layer = shell().get_game_window_middle_layout();
    if (!layer) return;
    layer->addChild(node, z.value_or(node->getLocalZOrder()));
}
void addChild_to_top_layout(eng::Node* node, std::optional<int> z) {
    if (!node) return;
    auto* layer = shell().get_top_layout();
    if (!layer) return;
    layer->addChild(node, z.value_or(node->getLocalZOrder()));
}
// Unlike the two above it takes no z, so addChild is called with the node alone.
void addChild_to_window_layout(eng::Node* node) {
    if (!node) return;
    if (auto* layer = shell().get_window_layout()) layer->addChild(node);
}
int get_screen_gap() { return shell().get_screen_gap(); }
void set_bg_img(const std::string& path) { shell().set_bg_img(path); }
void add_test_win_text(const std::string& text) {
    log(text);
    // Looks at the pointer directly and does not go through shell(), so that test output before
    // the start is still logged and does not end in an error.
    if (S().shell) S().shell->add_test_win_text(text);
}
void open_config_win(int win_type) { shell().open_config_win(win_type); }
void open_hint_win(const hint_request& request) { shell().open_hint_win(request); }
void open_user_info_win_with_userid(long long user_id) { shell().open_user_info_win_with_userid(user_id); }
void open_user_info_win_with_chair(int chair) { shell().open_user_info_win_with_chair(chair); }
bool is_user_info_win_open(int chair) { return shell().is_user_info_win_open(chair); }
void close_other_user_info_win(std::optional<int> chair) { shell().close_other_user_info_win(chair); }
void open_other_user_info_detail(long long user_id) { shell().open_other_user_info_detail(user_id); }
void init_other_user_info_win_data(const json& list) { shell().init_other_user_info_win_data(list); }
void init_other_user_info_win_data(const std::vector<user_info_seat>& seats) {
    shell().init_other_user_info_win_data(seats);
}
void open_chat_win(int side) { shell().open_chat_win(side); }
int is_chat_win_open() { return shell().is_chat_win_open(); }
void close_chat_win() { shell().close_chat_win(); }
void init_chat_play(const json& list) { shell().init_chat_play(list); }
void init_chat_play(const std::vector<chat_seat>& seats) { shell().init_chat_play(seats); }
void init_gift_pos(const json& points) { shell().init_gift_pos(points); }
void init_gift_pos(const std::vector<eng::Vec2>& points) { shell().init_gift_pos(points); }
void show_chat(int index, int id) { shell().show_chat(index, id); }
void play_gift(int from_id, int to_id, int gift_id, int gift_num, float scale) {
    shell().play_gift(from_id, to_id, gift_id, gift_num, scale);
}
void open_exit_win(std::function<void()> exit_callback, const json& win_data) {
    // Moved on, since the callback belongs to the exit window from here and is not used again in
    // this function.
    shell().open_exit_win(std::move(exit_callback), win_data);
}
void open_single_report_win(long long userid, const std::string& name) { shell().open_single_report_win(userid, name); }
void open_report_win() { shell().open_report_win(); }
void open_task_win(float scale, std::optional<int> game_id) { shell().open_task_win(scale, game_id); }
void close_task_win() { shell().close_task_win(); }
void open_broke_win() { shell().open_broke_win(); }
void close_broke_win_with_gold_up() { shell().close_broke_win_with_gold_up(); }
bool get_relief_gold() { return shell().get_relief_gold(); }
bool get_relief_gold_card(int type_id) { return shell().get_relief_gold_card(type_id); }
void set_redpack_win_size(float width, float height) { shell().set_redpack_win_size(width, height); }
void set_redpack_win_pos(float x, float y) { shell().set_redpack_win_pos(x, y); }
void set_redpack_hint_pos(float x, float y) { shell().set_redpack_hint_pos(x, y); }
void reset_btn_new_player(std::optional<std::string> path, std::optional<float> x, std::optional<float> y,
                          std::optional<float> scale) {
    shell().reset_btn_new_player(std::move(path), x, y, scale);
}
void set_qiu_qian_btn_pos(std::optional<float> x, std::optional<float> y, std::optional<float> scale) {
    shell().set_qiu_qian_btn_pos(x, y, scale);
}
void set_btn_new_player_visible(bool show) { shell().set_btn_new_player_visible(show); }
void set_btn_qiu_qian_visible(bool show) { shell().set_btn_qiu_qian_visible(show); }
void play_oracle_gold_ani(eng::Vec2 point) { shell().play_oracle_gold_ani(point); }

int get_game_id() { return frame_logic::get_game_id(); }
int get_chair_count() { return frame_logic::get_chair_count(); }
bool is_score_kind() { return frame_logic::is_score_kind(); }
bool find_game_list(int game_id) { return frame_logic::find_game_list(game_id); }
const json& get_all_game_list() { return frame_logic::get_game_list(); }

// Not a plain question: it also opens the out-of-gold window whenever it answers true, so calling
// it twice asks for the window twice. Score rooms are left out before any gold is looked at.
bool is_short_of_gold() {
    if (frame_logic::is_score_kind()) return false;
    long long gold = frame_logic::get_self_gold();
    // Having nothing at all counts as short even in a room without a minimum, which is why this
    // stands before the check of limit_mask.
    if (gold == 0) {
        open_broke_win();
        return true;
    }
    json room = get_room_data();
    // The minimum applies just when the room's limit_mask has the gold_min bit. With the bit set
    // and min_gold 1000, a player with 999 is short and one with 1000 is not.
    if ((frame_json::get_int(room, "limit_mask") & Frame_Room_Limit::gold_min) <= 0) return false;
    if (gold < frame_json::get_int(room, "min_gold")) {
        open_broke_win();
        return true;
    }
    return false;
}

void on_menu_btn_back() {
    // Asks the room model for the status, not the host as get_game_status in this namespace does.
    // A free player gets the exit window, anyone else has to confirm first.
    if (frame_logic::get_game_status() == FRAME_USER_STATUS::US_FREE) {
        open_exit_win();
        return;
    }
    hint_request req;
    req.str_con = "当前正在游戏中，是否返回大厅？";
    req.type = 1;
    req.str_left = "确定";
    req.str_right = "取消";
    // Just the left button carries an action, which closes the game; no callback is set here for
    // the right one.
    req.callback_left = [](eng::Widget*, eng::Widget::TouchEventType) { close_game(); };
    open_hint_win(req);
}

std::optional<json> get_score_level(long long score, const json& table) {
    if (!table.is_array() || table.empty()) return std::nullopt;
    // The first entry is the answer when the score lies below the whole table, so a table with
    // entries gives a level for any score.
    json best = table[0].is_object() ? table[0] : json::object();
    best["id"] = 1;
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i].is_object() || !frame_json::has(table[i], "score")) continue;
        // The last entry that fits wins, so the table has to be in rising order. With scores 0,
        // 100 and 500, a score of 250 fits the first two and ends with id 2, the position counted
        // from 1.
        if (frame_json::get_num(table[i], "score") <= static_cast<double>(score)) {
            best = table[i];
            best["id"] = static_cast<int>(i) + 1;
        }
    }
    return best;
}

std::optional<json> get_score_level(long long score) {
    json table = json::array();
    // The built-in levels are put into the same JSON form, so that one function holds the rule for
    // choosing. Their order in the table decides the id.
    for (const auto& l : Frame_Game_Score_Level) table.push_back({{"score", l.score}, {"name", l.name}});
    return get_score_level(score, table);
}

void show_simple_shop(const json& title, const json& button) {
    std::string t = title.is_string() ? title.get<std::string>() : "";
    std::string b = button.is_string() ? button.get<std::string>() : "";
    // The shop opens when the name was offered at init, the host still has the function and the
    // module bit is set. Otherwise the title alone is shown as a hint and the button text is not
    // used.
    if (is_func("show_simple_shop") && OFFERED(show_simple_shop) &&
        (get_module_mask() & FRAME_MASK_MODULE::MASK_MODULE_SHOP) > 0)
        H()->show_simple_shop(t, b);
    else
        show_hinting(t);
}

void on_do_task(const std::string& order) { if (OFFERED(on_do_task)) H()->on_do_task(order); }

void open_shop(int page) {
    if (!OFFERED(on_do_task)) { show_shop(); return; }
    // Pages 1 and 2 go out as the orders "open:1" and "open:2"; any other page opens the shop
    // without being passed along.
    if (page == 1 || page == 2) H()->on_do_task("open:" + std::to_string(page));
    else show_shop();
}
void pay(int product_id) {
    if (!OFFERED(on_do_task)) { show_shop(); return; }
    // Both ends are excluded: 1001 sends "pay:1001", while 1000 and 4000 do nothing and show
    // nothing. Without on_do_task the shop opens whatever the id.
    if (product_id > 1000 && product_id < 4000) H()->on_do_task("pay:" + std::to_string(product_id));
}
void buy(int product_id) {
    if (!OFFERED(on_do_task)) { show_shop(); return; }
    // The same pattern as pay, but the range ends earlier: 2999 is sent and 3000 is not.
    if (product_id > 1000 && product_id < 3000) H()->on_do_task("buy:" + std::to_string(product_id));
}

// Takes a button from the stock in use while there is one, then asks the host, and makes a plain
// button last. The caller gets a button on either path, even when the host offers the function but
// returns nothing.
eng::Ref<eng::Button> get_a_btn() {
    if (btn_stock* stock = S().buttons; stock && !stock->empty()) {
        // Moved out before the front is removed, so the button lives on in the returned reference.
        auto b = std::move(stock->front());
        stock->pop_front();
        return b;
    }
    if (OFFERED(UIButtonExSmall))
        if (auto b = H()->UIButtonExSmall()) return eng::Ref<eng::Button>(b.get());
    return eng::Button::create();
}

// Puts a stock in use for the lifetime of this object and restores the previous one afterwards, so
// uses can be nested. The stock is held by address and has to outlive the object, and nested
// objects have to end in reverse order.
btn_stock_use::btn_stock_use(btn_stock& stock) : _previous(S().buttons) { S().buttons = &stock; }
btn_stock_use::~btn_stock_use() { S().buttons = _previous; }

eng::Ref<frame_user_head> create_head_item() { return frame_user_head::create(); }

eng::Ref<frame_task_win> get_task_win() {
    // Creating and filling the window are two steps; init has to run before the window is handed
    // out.
    auto win = eng::make<frame_task_win>();
    win->init();
    return win;
}

int playEffect(const std::string& path, bool loop) {
    // An empty path gives 0 without asking the audio engine.
    if (path.empty()) return 0;
    return eng::AudioEngine::instance().playEffect(path, loop);
}
void playBackground(const std::string& path) {
    if (!path.empty()) eng::AudioEngine::instance().playBackgroundMusic(path, true);
}
void endBackground() { eng::AudioEngine::instance().stopBackgroundMusic(); }
void stopAllEffects() { eng::AudioEngine::instance().stopAllEffects(); }
void stopEffect(int id) { eng::AudioEngine::instance().stopEffect(id); }
void test_add_broke_log(const std::string& handle) {
    log("broke_log:" + handle + ",userid:" + std::to_string(get_self_user_id()));
}

// ---------------------------------------------------------------- HTTP requests

namespace {

// Values put into an address from outside are percent-encoded, so they cannot add or change query keys.
std::string url_escape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: bytes from 128 up would otherwise be negative, which std::isalnum
    // must not be given and which would index before the start of hex. The byte E4 becomes %E4,
    // from 14 and 4, and a space becomes %20.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else { out += '%'; out += hex[c >> 4]; out += hex[c & 15]; }
    }
    return out;
}

std::string build_url(std::optional<int> url_id, const std::string& fallback,
                      const std::vector<std::pair<std::string, std::string>>& keys) {
    // The host's own address for the id goes before the built-in one. Without an id, or when the
    // host does not offer get_url_data, the fallback is used.
    std::string tmpl = (url_id && OFFERED(get_url_data)) ? H()->get_url_data(*url_id) : fallback;
    // The entity goes first, so that nothing a value brings along is turned into a quote.
    std::string url = replace_all(REQUIRED(make_url)(tmpl), "&quot;", "\"");
    // Escaping turns braces into %7B and %7D, so a value that looks like another placeholder is
    // not filled in by a later round of this loop.
    for (const auto& [k, v] : keys) url = replace_all(url, k, url_escape(v));
    return url;
}

// Decodes a reply; nullopt when the reply is not to be read, or after a failure was shown and passed on.
using ReplyFn = std::function<void(const json& result)>;
std::optional<json> read_reply(const std::string& result, const std::string& body, const ReplyFn& cb, bool silent_empty) {
    // A result other than "1" ends here without a call to cb, so a caller cannot count on hearing
    // back from each request.
    if (result != "1") return std::nullopt;
    if (body.empty()) {
        // An empty body is reported as -1, in the same place where a caller otherwise receives
        // data or a failure code, so the callback has to check what kind of value it got.
        if (cb && !silent_empty) cb(-1);
        return std::nullopt;
    }
    json reply = decode(body);
    // A reply without rescode counts as a success. With another code than 1, the message is shown
    // with the code in brackets and cb receives the code.
    if (frame_json::has(reply, "rescode") && frame_json::get_int(reply, "rescode", 1) != 1) {
        long long code = frame_json::get_int(reply, "rescode", 0);
        show_hinting(frame_json::get_str(reply, "resmsg") + "(" + std::to_string(code) + ")");
        if (cb) cb(code);
        return std::nullopt;
    }
    return reply;
}

bool mask_ok(const json& task, const char* key, long long have) {
    if (!frame_json::has(task, key)) return true;
    long long need_bits = frame_json::get_int(task, key, 0);
    if (need_bits <= 0) return true;
    // All the bits asked for have to be there, not just one: a task asking for 6 is refused with
    // 2, because 2 & 6 is 2, and accepted with 7. A mask that is absent, zero or negative asks for
    // nothing.
    return (have & need_bits) == need_bits;
}

// Translates a task from the server's keys to the ones the frame uses. frame_logic::get_task_data
// filters by _game_id, so that key has to be kept. In the reward name the two characters backslash
// and n, not a real line break, become a comma.
json task_record(const json& t) {
    json reward = frame_json::get_list(t, "reward");
    return {
        {"_game_id", frame_json::get_int(t, "gameid")},
        {"_int_id", frame_json::get_int(t, "task_id")},
        {"_int_type", frame_json::get_int(frame_json::get_obj(t, "style"), "label")},
        {"_int_status", frame_json::get_int(t, "status")},
        {"_task_name", frame_json::get_str(t, "task_name")},
        {"_task_count", frame_json::get_int(t, "task_count")},
        {"_complete_count", frame_json::get_int(t, "complete_count")},
        {"_cur_count", frame_json::get_int(t, "curr_count")},
        {"_task_logo_url", frame_json::get_str(t, "task_logo_url")},
        {"_reward_name", string_replace_key(frame_json::get_str(t, "reward_name"), "\\n", ",")},
        {"_reward", reward},
        {"_model", frame_json::get_int(t, "task_model")},
    };
}

}  // namespace

bool request_game_task(int game_id, std::function<void(const json& result)> callback) {
    // Asks with game id 0 whatever game_id is, so that the stored list covers what the server
    // sends for that; the choice by game is made from the stored list when the callback is served.
    std::string url = build_url(20, FRAME_URL_CONFIG::DoTaskUrl, {{"{GAMEID}", "0"}});
    // game_id and the callback are captured by value, because the reply may come after this
    // function has returned.
    REQUIRED(http_request_get)(1, url, [game_id, callback](const std::string& result, int, const std::string& body) {
        frame_error::guarded("request_game_task", [&] {
        auto reply = read_reply(result, body, callback, false);
        if (!reply) return;
        json kept = json::array();
        // The masks are read when the reply comes and once for the whole list, so all its tasks
        // are judged by the same values.
        long long m1 = get_module_mask(), m2 = get_module_mask2(), pm = get_pay_mask();
        for (const char* list : {"resdata", "week_tasks", "forever_tasks"}) {
            for (const auto& t : frame_json::get_list(*reply, list)) {
                if (!t.is_object()) continue;
                // A task has to pass all three masks; failing one leaves it out of the stored
                // list, so it does not show up in later calls of get_task_data either.
                if (!mask_ok(t, "modulemask1", m1) || !mask_ok(t, "modulemask2", m2) || !mask_ok(t, "paymask", pm))
                    continue;
                kept.push_back(task_record(t));
            }
        }
        // Stored before the event is sent, so a listener of new_player_task that reads the task
        // data finds the new list. The old list is replaced as a whole, even by an empty one.
        frame_logic::set_task_data(kept);
        call_event("new_player_task");
        // Receives a filtered copy: the tasks of game_id, or the whole list when game_id is 0.
        if (callback) callback(frame_logic::get_task_data(game_id));
        });
    });
    return true;
}

bool request_task_award(std::optional<long long> task_id, std::function<void(const json& result)> callback,
                        std::optional<int> task_model) {
    // Refused before an address is built. True further down means that the request was handed to
    // the host, not that an award was granted; the outcome comes through the callback.
    if (!task_id) return false;
    std::string url = build_url(21, FRAME_URL_CONFIG::AwardTaskUrl,
                                {{"{TASKID}", std::to_string(*task_id)},
                                 {"{MODULEID}", task_model ? std::to_string(*task_model) : ""}});
    REQUIRED(http_request_get)(1, url, [callback](const std::string& result, int, const std::string& body) {
        frame_error::guarded("request_task_award", [&] {
            auto reply = read_reply(result, body, callback, false);
            if (!reply) return;
            // A successful reply without resdata ends without a call to the callback.
            if (frame_json::has(*reply, "resdata") && callback) callback((*reply)["resdata"]);
        });
    });
    return true;
}

bool request_use_prop(std::optional<int> prop_id, const std::string& param,
                      std::function<void(const json& result)> callback) {
    // Without a prop id nothing is sent and the callback is not called, so false is the one sign
    // the caller gets.
    if (!prop_id) return false;
    std::string url = build_url(31, FRAME_URL_CONFIG::UsePropUrl,
                                {{"{PROPID}", std::to_string(*prop_id)}, {"{PARAM}", param}});
    REQUIRED(http_request_get)(1, url, [callback](const std::string& result, int, const std::string& body) {
        frame_error::guarded("request_use_prop", [&] {
            auto reply = read_reply(result, body, callback, false);
            if (!reply) return;
            if (!frame_json::has(*reply, "resdata")) return;
            // The host is asked for the user's data again because using the prop may have changed
            // it. As a required function it raises when missing, and then neither the hint nor the
            // callback follows.
            REQUIRED(G_request_user_data)();
            show_hinting("道具已使用成功");
            // Success is passed on as the plain number 1; the resdata of the reply is tested for
            // but not handed over.
            if (callback) callback(1);
        });
    });
    return true;
}

bool requestBuyAward(const std::string& key) {
    // The finished address carries the host's user keys and the award key: only the template is logged.
    log(std::string("requestBuyAward:") + FRAME_URL_CONFIG::BuyAwardUrl + " {AWARD_KEY}");
    std::string url = build_url(std::nullopt, FRAME_URL_CONFIG::BuyAwardUrl, {{"{AWARD_KEY}", key}});
    REQUIRED(http_request_get)(1, url, [](const std::string& result, int, const std::string& body) {
        frame_error::guarded("requestBuyAward", [&] {
            // No callback is given, so an empty reply ends silently, while a failure code is still
            // shown to the player by read_reply.
            auto reply = read_reply(result, body, {}, true);
            if (!reply) return;
            // The whole reply is passed on, not just a resdata part as in request_task_award. The
            // refresh of the user's data comes after it.
            show_award(*reply);
            REQUIRED(G_request_user_data)();
        });
    });
    return true;
}

}  // namespace frame_tools
