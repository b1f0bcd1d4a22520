/*
 * Keeps the model of one visit in a single State reached through S(). init throws the old state
 * away, reads the room record, takes the gift prices and topup out of its rule text and sizes the
 * chair slots; it asks frame_tools for its input, so frame_tools::init has to run first. User
 * records then arrive through set_user_data, and the first one accepted decides which chair is the
 * local player's. Head frames are stored beside the records and joined to a copy when a single
 * record is read. Changes to the own record or to the play status are announced as frame_tools
 * events.
 */
#include "frame_logic.h"

#include <climits>
#include <cmath>
#include <string>

#include "frame_const.h"
#include "frame_tools.h"
#include "host/script.h"
#include "tools/frame_json.h"

namespace frame_logic {
namespace {

using frame_json::get_int;
using frame_json::get_int32;

// The frame id is kept with the user it was set for, so a chair taken over by someone else does
// not inherit it: set_user_data starts a new entry with frame 0 when the ids differ.
struct head_frame_entry {
    long long user_id = 0;
    long long frame_id = 0;
};

struct State {
    json m_room_data = json::object();
    int m_user_count = 0;
    int m_game_id = 0;
    std::vector<json> m_user_data;
    std::vector<std::optional<head_frame_entry>> m_user_frame;
    int m_self_chair_id = -1;
    long long m_self_user_id = 0;
    std::vector<double> m_gift_info{-1, -2, -5, 1, 2};
    double m_topup = 0;
    int m_is_show_noble = 1;
    int m_game_status = 0;
    json m_alms_data = json::object();
    json m_original_data = json::object();
    json m_game_result = json::object();
    json m_game_list = json::array();
    std::optional<json> m_broke_guide_info;
    std::optional<json> m_now_task_data;
    long long m_redpack_rain_id = 0;
};

State& S() { return script::per_visit<State>(); }

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Accepts a piece when the whole of it is one finite number: " 12 " gives 12, while "12abc" is
// read for two of its five characters and gives nothing. std::stod throws on text without a number
// or beyond the range, which also ends as nothing.
std::optional<double> to_number(const std::string& piece) {
    std::string t = trim(piece);
    if (t.empty()) return std::nullopt;
    try {
        size_t used = 0;
        double d = std::stod(t, &used);
        if (used != t.size() || !std::isfinite(d)) return std::nullopt;
        return d;
    } catch (...) { return std::nullopt; }
}

// The text between the first two double quotes of the rule entry `name="...";`, when the entry is whole.
std::optional<std::string> rule_entry(const std::string& rule, const std::string& name) {
    auto start = rule.find(name);
    if (start == std::string::npos) return std::nullopt;
    auto end = rule.find(';', start);
    if (end == std::string::npos) return std::nullopt;
    // The entry is cut out before its quotes are looked for, so a quote in a later entry cannot be
    // taken for this one's. With gift_cost="1,2";topup="5"; and the name topup, the entry is
    // topup="5"; and the answer is 5.
    std::string entry = rule.substr(start, end - start + 1);
    auto q1 = entry.find('"');
    if (q1 == std::string::npos) return std::nullopt;
    auto q2 = entry.find('"', q1 + 1);
    if (q2 == std::string::npos) return std::nullopt;
    return entry.substr(q1 + 1, q2 - q1 - 1);
}

void read_gift_prices(const std::string& rule) {
    auto inner = rule_entry(rule, "gift_cost");
    if (!inner) return;
    auto& gifts = S().m_gift_info;
    // Reached when the rule holds a whole entry; otherwise the built-in prices stay. The text
    // "3,x,7" leaves 3 and 7, since a piece that is no number is dropped and the later prices move
    // up a place.
    gifts.clear();
    size_t pos = 0;
    while (true) {
        auto comma = inner->find(',', pos);
        std::string piece = inner->substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (auto n = to_number(piece)) gifts.push_back(*n);
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
}

// Relies on the table frame_tools::init fills: before that is_func finds no name and the list
// stays empty. The host answers with groups, and the ids in their "list" arrays are joined into
// one flat list in the order met.
void load_game_list() {
    if (!frame_tools::is_func("get_game_list") || !frame_tools::is_func("get_game_list_data")) return;
    if ((frame_tools::get_module_mask() & FRAME_MASK_MODULE::MASK_MODULE_GAMELIST) <= 0) return;
    auto list = frame_tools::get_game_list();
    if (!list) return;
    auto append_group = [](const json& group) {
        for (const auto& id : frame_json::get_list(group, "list")) S().m_game_list.push_back(id);
    };
    if (list->is_array() || list->is_object())
        for (const auto& group : *list) append_group(group);
}

// Works on a copy, so the stored record stays as it was given. The separately kept frame id
// replaces any head_frame in the record, with 0 when none was set.
json with_head_frame(int chair) {
    json rec = S().m_user_data[chair];
    if (!rec.is_object()) rec = json::object();
    long long frame = 0;
    if (chair < static_cast<int>(S().m_user_frame.size()) && S().m_user_frame[chair])
        frame = S().m_user_frame[chair]->frame_id;
    rec["head_frame"] = frame;
    return rec;
}

// A slot without a user_id key is passed over, so asking for -1, the fallback of the read, does
// not find an empty chair. With one user in two slots the lower chair wins.
int slot_of_user(long long user_id) {
    const auto& users = S().m_user_data;
    for (size_t i = 0; i < users.size(); ++i)
        if (users[i].is_object() && users[i].contains("user_id") && get_int(users[i], "user_id", -1) == user_id)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

void init() {
    S() = State{};
    auto& s = S();
    s.m_room_data = frame_tools::get_room_data();
    s.m_user_count = get_int32(s.m_room_data, "chair_count", 0);
    s.m_game_id = get_int32(s.m_room_data, "game_id", 0);
    std::string rule = frame_json::get_str(s.m_room_data, "rule");
    read_gift_prices(rule);
    if (auto topup = rule_entry(rule, "topup"))
        if (auto n = to_number(*topup)) s.m_topup = *n;
    // A chair_count of 200 gives 64 slots while get_user_count still answers 200, so a loop over
    // the slots has to go by the size of the list and not by that count.
    int slots = std::clamp(s.m_user_count, 0, kMaxChairs);
    s.m_user_data.assign(slots, json::object());
    s.m_user_frame.assign(slots, std::nullopt);
    load_game_list();
    // A stored text: a number beyond the range of an int reads as not shown, like any other damaged text.
    auto noble = to_number(frame_tools::get_config_value("bool_show_noble", "1"));
    const long long flag = noble ? frame_json::as_int(json(*noble), 0) : 0;
    s.m_is_show_noble = flag >= INT_MIN && flag <= INT_MAX ? static_cast<int>(flag) : 0;
}

int get_game_id() { return S().m_game_id; }
int get_room_id() { return get_int32(S().m_room_data, "room_id", 0); }
int get_chair_count() { return get_int32(S().m_room_data, "chair_count", 0); }
int get_user_count() { return S().m_user_count; }
bool is_score_kind() { return (get_int(S().m_room_data, "room_kind", 0) & FRAME_ROOM_KIND::ROOM_KIND_SCORE) > 0; }
double get_topup() { return S().m_topup; }
int is_show_noble() { return S().m_is_show_noble; }
int is_show_head_frame() { return frame_tools::get_version() >= 622 ? 1 : 0; }
const json& get_room_data() { return S().m_room_data; }

void set_user_data(int chair, const std::optional<json>& record) {
    if (!record || record->is_null()) return;
    if (chair < 0 || chair >= kMaxChairs) return;
    auto& s = S();
    // The first record accepted names the local player, so the own record has to be stored before
    // those of other chairs. Later records leave the choice alone until the next init.
    if (s.m_self_chair_id == -1) {
        s.m_self_chair_id = chair;
        s.m_self_user_id = get_int(*record, "user_id", 0);
    }
    // Both lists grow in step, since they share the chair as index. A record for chair 9 in a
    // model of four slots leaves ten in each, the gap filled with empty records.
    if (chair >= static_cast<int>(s.m_user_data.size())) {
        s.m_user_data.resize(chair + 1, json::object());
        s.m_user_frame.resize(chair + 1, std::nullopt);
    }
    s.m_user_data[chair] = *record;
    long long uid = get_int(*record, "user_id", 0);
    auto& hf = s.m_user_frame[chair];
    if (!hf || hf->user_id != uid) hf = head_frame_entry{uid, 0};
    // Sent last, with the new record in place, because get_self_data_changed compares the stored
    // record with the entry values.
    if (chair == s.m_self_chair_id) frame_tools::call_event("update_self_change", get_self_data_changed());
}

std::optional<json> get_user_data(int chair) {
    if (chair < 0 || chair >= static_cast<int>(S().m_user_data.size())) return std::nullopt;
    return with_head_frame(chair);
}

std::optional<json> get_self_user_data() {
    int chair = S().m_self_chair_id;
    if (chair < 0) return std::nullopt;
    return get_user_data(chair);
}

std::optional<json> get_user_data_with_userid(long long user_id) {
    int slot = slot_of_user(user_id);
    if (slot < 0) return std::nullopt;
    return with_head_frame(slot);
}

const std::vector<json>& get_all_user_data() { return S().m_user_data; }

// Answers the chair_id written in the record, not the slot it was found in, and -1 when the user
// is unknown or the record has no such key.
int get_chair_id_with_userid(long long user_id) {
    int slot = slot_of_user(user_id);
    if (slot < 0) return -1;
    return get_int32(S().m_user_data[slot], "chair_id", -1);
}

int get_self_chair() { return S().m_self_chair_id; }
long long get_self_user_id() { return S().m_self_user_id; }

void set_user_head_frame_id(long long user_id, long long frame_id) {
    auto& s = S();
    for (size_t i = 0; i < s.m_user_data.size(); ++i) {
        const auto& rec = s.m_user_data[i];
        if (rec.is_object() && rec.contains("user_id") && get_int(rec, "user_id", -1) == user_id)
            s.m_user_frame[i] = head_frame_entry{user_id, frame_id};
    }
}

long long get_self_gold() {
    auto self = get_self_user_data();
    return self ? get_int(*self, "gold", 0) : 0;
}

long long get_self_all_gold() {
    auto self = get_self_user_data();
    if (!self) return 0;
    long long bank = frame_json::has(S().m_alms_data, "bank") ? get_int(S().m_alms_data, "bank", 0) : 1000000;
    // Both come from outside: the sum stops at the ends of the range.
    long long sum;
    // A sum leaves the range only when both parts have the same sign, so the sign of bank tells
    // which end was passed.
    if (__builtin_add_overflow(get_int(*self, "gold", 0), bank, &sum)) return bank < 0 ? LLONG_MIN : LLONG_MAX;
    return sum;
}

json get_self_data_changed() {
    json zero = {{"charm", 0}, {"gold", 0}, {"score", 0}};
    auto self = get_self_user_data();
    const json& orig = S().m_original_data;
    if (!self || !orig.is_object() || orig.empty()) return zero;
    // Records come from outside: a difference beyond the range stops at its end.
    auto diff = [](long long a, long long b) {
        long long r;
        if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? LLONG_MAX : LLONG_MIN;
        return r;
    };
    // The current record is read under the key socre and the entry values under score. With gold
    // 1500 now and 1000 at entry, the gold part is 500.
    return {{"charm", diff(get_int(*self, "charm"), get_int(orig, "charm"))},
            {"gold", diff(get_int(*self, "gold"), get_int(orig, "gold"))},
            {"score", diff(get_int(*self, "socre"), get_int(orig, "score"))}};
}

void set_alms_data(const std::optional<json>& record) {
    if (!record || !record->is_object()) return;
    S().m_alms_data = *record;
}
const json& get_alms_data() { return S().m_alms_data; }

void award_count_change(long long change) {
    auto& alms = S().m_alms_data;
    long long times = 0;
    // With times at 3 and a change of -1 it becomes 2. A record without times, or a sum that does
    // not fit, stays as it was.
    if (frame_json::has(alms, "times") && !__builtin_add_overflow(get_int(alms, "times"), change, &times)) alms["times"] = times;
}

void set_original_data(const std::optional<json>& values) {
    if (!values || !values->is_object()) return;
    S().m_original_data = *values;
}

void set_user_win_lose(const json& record) {
    if (!record.is_object()) return;
    S().m_game_result = record;
}

long long get_user_win_lose(long long user_id) {
    const json& r = S().m_game_result;
    const json& ids = frame_json::get_list(r, "userid");
    const json& changes = frame_json::get_list(r, "gold_change");
    // The two lists belong together by position: userid [7, 9] with gold_change [100, -100] gives
    // -100 for user 9. A user not listed, or listed beyond the end of the changes, gets 0.
    for (size_t i = 0; i < ids.size(); ++i) {
        if (frame_json::as_int(ids[i], -1) == user_id)
            return i < changes.size() ? frame_json::as_int(changes[i], 0) : 0;
    }
    return 0;
}

const json& get_game_result() { return S().m_game_result; }

void set_broke_guide_info(const std::optional<json>& guide) {
    if (guide && guide->is_null()) S().m_broke_guide_info.reset();
    else S().m_broke_guide_info = guide;
}
const std::optional<json>& get_broke_guide_info() { return S().m_broke_guide_info; }
const std::vector<double>& get_gift_info() { return S().m_gift_info; }

void set_game_status(std::optional<int> state) {
    auto& s = S();
    // The event goes out before the new status is stored, so code it runs still reads the old one
    // from get_game_status and has to take the new one from the event data. An absent status
    // stores 0 without an event.
    if (state && *state != s.m_game_status)
        frame_tools::call_event("update_game_status", {{"old", s.m_game_status}, {"new", *state}});
    s.m_game_status = state.value_or(0);
}
int get_game_status() { return S().m_game_status; }

void set_task_data(const json& list) { S().m_now_task_data = list; }

json get_task_data(std::optional<int> game_id) {
    const auto& tasks = S().m_now_task_data;
    if (!tasks || !tasks->is_array()) return json::array();
    if (!game_id || *game_id == 0) return *tasks;
    json out = json::array();
    for (const auto& t : *tasks)
        if (get_int(t, "_game_id", -1) == *game_id) out.push_back(t);
    return out;
}
bool has_task_data() { return S().m_now_task_data.has_value(); }

const json& get_game_list() { return S().m_game_list; }

bool find_game_list(long long game_id) {
    for (const auto& id : S().m_game_list)
        if (frame_json::as_int(id, -1) == game_id) return true;
    return false;
}

void set_radpack_rain_id(const json& id) {
    if (id.is_number()) S().m_redpack_rain_id = frame_json::as_int(id, 0);
}
long long get_redpack_rain_id() { return S().m_redpack_rain_id; }

}  // namespace frame_logic
