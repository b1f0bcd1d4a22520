/*
 * Checks the set-up line and the step lines of a scenario before they are played, and answers in
 * text: an empty string or an empty list means no problem was found. check_setup gathers the
 * problems of the set-up line into a list, while check_step stops at the first one in a step.
 * check_step finds the step's kind in the table built by kinds() and hands the value to that
 * kind's check. Both need the number of chairs: check_setup gets it from chairs_of, check_step
 * takes it as an argument. The small helpers share one convention, "" for no problem, so that
 * their results can be chained or returned as they are.
 */
#include "validate.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "host/sim_host.h"

namespace room {

using json = nlohmann::json;

namespace {

constexpr int kMaxChairs = 8;
// The numbers of kMaxScreen, kMaxDrag and kMaxAt are also written out in the messages of
// check_setup, the drag check and check_step, so a change here needs the same change there.
constexpr double kMaxScreen = 16384;  // the renderer's limit
constexpr double kMaxDrag = 100;      // seconds
constexpr double kMaxAt = 1e6;        // seconds; beyond it a typo is likelier than a plan
constexpr double kMaxPoint = 1e6;     // screen points

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// A value as it appears in a message. The replace handler puts a substitute character in place of
// invalid UTF-8, where the default handler of dump would throw in the middle of reporting a
// problem. Text over 40 bytes is cut to 37 plus three dots, so the result never exceeds 40.
std::string shown(const json& v) {
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// Goes by how the number is stored, not by its value: 3 passes, 3.0 is a floating-point number and
// does not.
bool is_int(const json& v) { return v.is_number_integer(); }
// A whole number the tool hands on as an int (a wider one would be cut short).
bool is_int32(const json& v) {
    // Unsigned values are compared as unsigned first. Read as a long long, 18446744073709551615
    // would turn into -1 and pass the range test below.
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(INT32_MAX);
    return v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX;
}

// Exactly two numbers, each from -1000000 to 1000000; fractions are allowed. The size is tested
// before v[0] and v[1] are read, since indexing a const array past its end is undefined.
bool is_point(const json& v) {
    auto coordinate = [](const json& c) { return c.is_number() && std::fabs(c.get<double>()) <= kMaxPoint; };
    return v.is_array() && v.size() == 2 && coordinate(v[0]) && coordinate(v[1]);
}

// The first key of obj that is not allowed, as a problem.
std::string unknown_key(const json& obj, std::initializer_list<const char*> allowed, const std::string& where) {
    // obj must be an object, because key() throws for an iterator of anything else; each caller
    // tests that first. Keys come in sorted order, so the problem named is the alphabetically
    // first one, not the first in the line.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) return "unknown key " + quoted(it.key()) + " in " + where;
    }
    return "";
}

// Problems of the optional integer fields of an object: whole numbers, those handed on as an int within
// its range.
std::string ints(const json& obj, std::initializer_list<const char*> keys, const std::string& where,
                 bool as_int = true) {
    // An absent key is fine, but a key holding null is a problem, as null is no whole number.
    // host_problem, where null is allowed, therefore strips the nulls before it calls this.
    for (const char* k : keys)
        if (auto it = obj.find(k); it != obj.end() && !(as_int ? is_int32(*it) : is_int(*it)))
            return where + "." + k + " must be a whole number" + (as_int ? " that fits an int" : "") + ", not " +
                   shown(*it);
    return "";
}

std::string chair_problem(const json& obj, const std::string& where, int chairs, bool required = true) {
    auto it = obj.find("chair");
    if (it == obj.end()) return required ? where + " needs a chair" : "";
    // The type test has to come first, since get on a text or an object would throw. With 4
    // chairs, 0 to 3 pass and 4 is refused. An unsigned value too big for a long long turns
    // negative and is refused by the lower bound.
    if (!is_int(*it) || it->get<long long>() < 0 || it->get<long long>() >= chairs)
        return where + ".chair must be a chair of the room, 0 to " + std::to_string(chairs - 1) + ", not " +
               shown(*it);
    return "";
}

// A node name only has to be non-empty text. Whether such a node exists is not looked up here, as
// there is no node tree at hand.
std::string point_problem(const json& v, const std::string& where) {
    if (is_point(v) || (v.is_string() && !v.get<std::string>().empty())) return "";
    return where + " must be [x, y] or a node name, not " + shown(v);
}

// Every host setting with the kind of value it takes; null (back to the default) suits every one, and every
// entry of a map (removed).
std::string host_problem(const json& given, const std::string& where) {
    if (!given.is_object()) return where + " must be an object, not " + shown(given);
    // h holds the settings without those set to null, so that the type checks below need no case
    // for null. Only the top level is stripped; nulls inside the maps are still there.
    json h = json::object();
    for (auto it = given.begin(); it != given.end(); ++it)
        if (!it->is_null()) h[it.key()] = *it;
    // Looks at given and not at h, so that a misspelt key is reported even when its value is null.
    if (auto p = unknown_key(given, {"version", "zqversion", "module_mask", "module_mask2", "pay_mask", "ingot",
                                 "battery", "wifi", "props", "status_times", "config", "products", "user_props",
                                 "sys_props", "absent", "prop_records", "game", "urls"},
                             where);
        !p.empty())
        return p;
    if (auto p = ints(h, {"version", "zqversion", "battery", "wifi"}, where); !p.empty()) return p;
    // These four may be wider than an int: 4294967296 passes as ingot but would be refused as
    // battery.
    if (auto p = ints(h, {"module_mask", "module_mask2", "pay_mask", "ingot"}, where, false); !p.empty()) return p;
    // Checks a map from id to value. An absent map is fine, and at carries the full path, such as
    // host.props, into the messages.
    auto id_keyed = [&](const char* key, const std::function<bool(const json&)>& value_ok,
                        const char* value_kind) -> std::string {
        auto it = h.find(key);
        if (it == h.end()) return "";
        const std::string at = where + "." + key;
        if (!it->is_object()) return at + " must be an object {id: " + value_kind + "}, not " + shown(*it);
        for (auto e = it->begin(); e != it->end(); ++e) {
            const std::string& k = e.key();
            // An id is one to ten decimal digits: "12" passes, while "", "-1" and "1a" are
            // refused.
            if (k.empty() || k.size() > 10 || k.find_first_not_of("0123456789") != std::string::npos)
                return at + " keys must be ids, not " + quoted(k);
            if (!e->is_null() && !value_ok(*e)) return at + "." + k + " must be " + value_kind + " or null, not " + shown(*e);
        }
        return "";
    };
    // Unlike an entry of a map, a null in one of these lists is refused, since a list has no key
    // by which something could be removed.
    auto list_of_objects = [&](const char* key) -> std::string {
        auto it = h.find(key);
        if (it == h.end()) return "";
        if (!it->is_array()) return where + "." + key + " must be a list of records, not " + shown(*it);
        for (const auto& e : *it)
            if (!e.is_object()) return where + "." + key + " must be a list of records, not " + shown(e) + " in it";
        return "";
    };
    // All six checks run while the list is being built, even if the first finds a problem; the
    // loop then returns the first problem in the order written. That works because each check
    // tests the type of its own setting and relies on no other.
    for (auto p : {id_keyed("props", is_int, "a whole number"), id_keyed("status_times", is_int, "a whole number"),
                   id_keyed("prop_records", [](const json& v) { return v.is_object(); }, "a record"),
                   id_keyed("urls", [](const json& v) { return v.is_string(); }, "a text"),
                   list_of_objects("user_props"), list_of_objects("sys_props")})
        if (!p.empty()) return p;
    // Only the outer shape of config, game and products is checked; what they contain is passed
    // over without a message.
    for (const char* k : {"config", "game"})
        if (auto it = h.find(k); it != h.end() && !it->is_object())
            return where + "." + k + " must be an object, not " + shown(*it);
    if (auto it = h.find("products"); it != h.end() && !it->is_array())
        return where + ".products must be a list, not " + shown(*it);
    // The names are compared with the simulated host's own list, so a misspelt function is
    // reported here instead of silently making nothing absent.
    if (auto it = h.find("absent"); it != h.end()) {
        if (!it->is_array()) return where + ".absent must be a list of host function names, not " + shown(*it);
        const auto& names = host::SimHost::functionNames();
        for (const auto& n : *it)
            if (!n.is_string() || std::find(names.begin(), names.end(), n.get<std::string>()) == names.end())
                return where + ".absent names no host function: " + shown(n);
    }
    return "";
}

// The text sent with a message: a body of any kind or a raw text, not both.
std::string body_problem(const json& obj, const std::string& where) {
    // obj is whatever holds the two keys: the whole line for msg and push, where they stand beside
    // the kind, but the inner object for scene. Having neither is fine, and a body of null still
    // counts as a body.
    if (obj.contains("body") && obj.contains("raw")) return where + " has both body and raw";
    if (auto it = obj.find("raw"); it != obj.end() && !it->is_string())
        return where + ".raw must be a text, not " + shown(*it);
    return "";
}

// kind is both the step's name, which selects the keys allowed, and the prefix of the messages.
// The checks run only while p is empty, so the first problem found is the one returned.
std::string user_event(const json& v, const std::string& kind, int chairs) {
    if (!v.is_object()) return kind + " must be an object {\"chair\": c, ...}, not " + shown(v);
    std::string p;
    if (kind == "enter" || kind == "data" || kind == "score") p = unknown_key(v, {"chair", "user", "look"}, kind);
    else if (kind == "left") p = unknown_key(v, {"chair", "look"}, kind);
    else p = unknown_key(v, {"chair", "user_status", "offline", "look"}, kind);
    if (p.empty()) p = chair_problem(v, kind, chairs);
    // All three names can be given for every kind, because a key the kind does not take has
    // already been refused as unknown above.
    if (p.empty()) p = ints(v, {"look", "user_status", "offline"}, kind);
    if (p.empty())
        if (auto u = v.find("user"); u != v.end() && !u->is_object())
            p = kind + ".user must be a user record (an object), not " + shown(*u);
    return p;
}

std::string expect_problem(const json& e) {
    if (!e.is_object()) return "expect must be an object, not " + shown(e);
    // Counts the keys present, whatever their values, so that the rest can rely on a single kind.
    // {"call": "a", "node": "b"} gives 2 and {"args": []} gives 0; both are refused.
    int kinds = int(e.contains("call")) + int(e.contains("no_call")) + int(e.contains("node"));
    if (kinds != 1) return "expect needs exactly one of call, no_call and node";
    for (const char* k : {"call", "no_call", "node"})
        if (auto it = e.find(k); it != e.end() && (!it->is_string() || it->get<std::string>().empty()))
            return std::string("expect.") + k + " must be a name, not " + shown(*it);
    if (e.contains("node")) {
        if (auto p = unknown_key(e, {"node", "exists", "visible", "text", "on_screen", "box"}, "an expect of a node");
            !p.empty())
            return p;
        for (const char* k : {"exists", "visible", "on_screen"})
            if (auto it = e.find(k); it != e.end() && !it->is_boolean())
                return std::string("expect.") + k + " must be true or false, not " + shown(*it);
        if (auto it = e.find("text"); it != e.end() && !it->is_string())
            return "expect.text must be a text, not " + shown(*it);
        if (auto it = e.find("box"); it != e.end()) {
            auto side = [](const json& c) { return c.is_number() && c.get<double>() >= 0 && c.get<double>() <= kMaxPoint; };
            const json& b = *it;
            // The first two numbers follow the rule for a point and may be negative; width and
            // height run from 0 to 1000000. The array and size tests must stay in front, as b[0]
            // to b[3] are read after them.
            if (!(b.is_array() && b.size() == 4 && is_point(json::array({b[0], b[1]})) && side(b[2]) && side(b[3])))
                return "expect.box must be [x, y, width, height] in points, not " + shown(b);
        }
        // A node that is not there has no other property to check.
        if (e.value("exists", true) == false)
            for (const char* k : {"visible", "text", "on_screen", "box"})
                if (e.contains(k)) return std::string("expect.exists false takes no ") + k;
        return "";
    }
    // Exactly one of the two is present at this point, since the count was 1 and node has
    // returned. The elements of args may be of any kind.
    const char* kind = e.contains("call") ? "call" : "no_call";
    if (auto p = unknown_key(e, {kind, "args"}, std::string("an expect of a ") + kind); !p.empty()) return p;
    if (auto it = e.find("args"); it != e.end() && !it->is_array())
        return "expect.args must be a list, not " + shown(*it);
    return "";
}

using StepCheck = std::function<std::string(const json& line, const json& v, int chairs)>;

// Every step kind: its check and the keys it may have beside its own and "at".
struct Kind {
    // Receives the whole line, the value under the kind's own key and the number of chairs. Most
    // kinds need the value alone; msg and push read the line too, for the body or raw beside them.
    StepCheck check;
    // check_step refuses any other key before it calls check, so a check that reads a new key from
    // the line must have it listed here.
    std::vector<const char*> siblings;
};

// The table is built on the first call and kept for good, so pointers into it stay valid. The
// three builders capture name as a bare pointer, which is sound only because they are given string
// literals. A kind added here is at once known to check_step.
const std::map<std::string, Kind>& kinds() {
    auto event = [](const char* name) {
        return Kind{[name](const json&, const json& v, int chairs) { return user_event(v, name, chairs); }, {}};
    };
    auto message = [](const char* name) {
        return Kind{[name](const json& line, const json& v, int) -> std::string {
                        if (!is_int32(v))
                            return std::string(name) + " must be a message id (a whole number), not " + shown(v);
                        return body_problem(line, name);
                    },
                    {"body", "raw"}};
    };
    // The name is limited by safe_name, which has no place for a slash or a backslash, so it
    // cannot reach into another folder.
    auto plain_name = [](const char* name) {
        return Kind{[name](const json&, const json& v, int) -> std::string {
                        if (v.is_string() && safe_name(v.get<std::string>())) return "";
                        return std::string(name) + " must be a plain name (letters, digits, _ - .), not " + shown(v);
                    },
                    {}};
    };
    static const std::map<std::string, Kind> all = {
        {"enter", event("enter")}, {"left", event("left")}, {"status", event("status")},
        {"data", event("data")}, {"score", event("score")}, {"msg", message("msg")}, {"push", message("push")},
        {"scene", {[](const json&, const json& v, int) -> std::string {
                       if (!v.is_object()) return "scene must be an object, not " + shown(v);
                       if (auto p = unknown_key(v, {"status", "look", "body", "raw"}, "scene"); !p.empty()) return p;
                       if (auto p = ints(v, {"status", "look"}, "scene"); !p.empty()) return p;
                       return body_problem(v, "scene");
                   }, {}}},
        {"system", {[](const json&, const json& v, int) -> std::string {
                        if (!v.is_object()) return "system must be an object, not " + shown(v);
                        if (auto p = unknown_key(v, {"kind", "text"}, "system"); !p.empty()) return p;
                        if (auto p = ints(v, {"kind"}, "system"); !p.empty()) return p;
                        if (auto it = v.find("text"); it != v.end() && !it->is_string())
                            return "system.text must be a text, not " + shown(*it);
                        return "";
                    }, {}}},
        {"http", {[](const json&, const json& v, int) -> std::string {
                      if (!v.is_object()) return "http must be an object, not " + shown(v);
                      if (auto p = unknown_key(v, {"match", "reply"}, "http"); !p.empty()) return p;
                      if (!v.contains("match") || !v["match"].is_string())
                          return "http needs a match text (part of the URL)";
                      if (auto it = v.find("reply"); it != v.end()) {
                          const json& r = *it;
                          // One to three items: the first a text or a whole number of any width,
                          // the second a whole number that fits an int, the third anything. The
                          // empty test guards r[0]: [0] and ["x", 200, {}] pass, [] and [0, "x"]
                          // do not.
                          if (!r.is_array() || r.empty() || r.size() > 3 || !(r[0].is_string() || is_int(r[0])) ||
                              (r.size() > 1 && !is_int32(r[1])))
                              return "http.reply must be [result, tag, body], not " + shown(r);
                      }
                      return "";
                  }, {}}},
        {"tap", {[](const json&, const json& v, int) { return point_problem(v, "tap"); }, {}}},
        {"drag", {[](const json&, const json& v, int) -> std::string {
                      if (!v.is_object()) return "drag must be an object, not " + shown(v);
                      if (auto p = unknown_key(v, {"from", "to", "time"}, "drag"); !p.empty()) return p;
                      // Both keys must be known to exist before v["from"] and v["to"] are read,
                      // since [] on a const object with a missing key is undefined behaviour.
                      if (!v.contains("from") || !v.contains("to")) return "drag needs from and to";
                      if (auto p = point_problem(v["from"], "drag.from"); !p.empty()) return p;
                      if (auto p = point_problem(v["to"], "drag.to"); !p.empty()) return p;
                      if (auto it = v.find("time"); it != v.end() &&
                          (!it->is_number() || !(it->get<double>() >= 0 && it->get<double>() <= kMaxDrag)))
                          return "drag.time must be 0 to 100 seconds, not " + shown(*it);
                      return "";
                  }, {}}},
        {"touch", {[](const json&, const json& v, int) -> std::string {
                       if (!v.is_object()) return "touch must be an object, not " + shown(v);
                       if (auto p = unknown_key(v, {"phase", "at"}, "touch"); !p.empty()) return p;
                       auto ph = v.find("phase");
                       // Each touch step is checked by itself; the order of phases from one step
                       // to the next is not looked at.
                       if (ph == v.end() || !ph->is_string() ||
                           (*ph != "began" && *ph != "moved" && *ph != "ended" && *ph != "cancelled"))
                           return "touch.phase must be began, moved, ended or cancelled";
                       // This at is the point of the touch, inside the touch object. It is not the
                       // at beside the kind, which is the time of the step.
                       if (!v.contains("at")) return "touch needs at, the point";
                       return point_problem(v["at"], "touch.at");
                   }, {}}},
        {"key", {[](const json&, const json& v, int) -> std::string {
                     // Comparing with a value of another type gives false and does not throw, so
                     // no type test is needed. The same holds for leave below, where 1 is not
                     // equal to true and is refused.
                     if (v == "back" || v == "menu") return "";
                     return "key must be \"back\" or \"menu\", not " + shown(v);
                 }, {}}},
        {"host", {[](const json&, const json& v, int) { return host_problem(v, "host"); }, {}}},
        {"rule", {[](const json&, const json& v, int) -> std::string {
                      if (!v.is_object()) return "rule must be an object, not " + shown(v);
                      if (auto p = unknown_key(v, {"propid", "type", "int3", "int4"}, "rule"); !p.empty()) return p;
                      return ints(v, {"propid", "type", "int3", "int4"}, "rule");
                  }, {}}},
        {"snapshot", plain_name("snapshot")},
        {"dump", plain_name("dump")},
        {"leave", {[](const json&, const json& v, int) -> std::string {
                       return v == true ? "" : "leave must be true, not " + shown(v);
                   }, {}}},
        {"expect", {[](const json&, const json& v, int) { return expect_problem(v); }, {}}},
    };
    return all;
}

bool leap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days from 1 January 1970 to the given date, negative before it. m must be 1 to 12 and d a day of
// that month, which parse_iso8601 makes sure of first.
long long days_from_civil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the very end. For 1 January 1970, y becomes 1969.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The y - 399 makes the division round down for negative
    // years, where plain division would round towards zero and leave yoe negative.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year with 1 March as day 0. For 1 January 1970 it is 306, yoe is 369 and doe
    // 135080; with 4 eras of 146097 days that makes 719468, which the last line brings to 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

// epoch and offset are written only on success; a caller that gets false must not read them. The
// offset is in seconds east of UTC.
bool parse_iso8601(const std::string& text, double& epoch, int& offset) {
    int y, mo, d, h, mi, consumed = 0;
    double sec = 0;
    // %n stores how many characters were read and does not add to the count returned, hence 6 and
    // not 7. What follows them is the offset, parsed below.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%n", &y, &mo, &d, &h, &mi, &sec, &consumed) != 6)
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it is used as an index into kDays. The seconds test is written as
    // a negated range so that a NaN, which %lf can read, fails as well. 29 February passes in 2024
    // and fails in 2023; second 60 is refused.
    if (mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] + (mo == 2 && leap(y)) || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || !(sec >= 0 && sec < 60))
        return false;
    std::string rest = text.substr(static_cast<size_t>(consumed));
    // An offset is required: a time that ends after the seconds is refused, because it would not
    // name one moment.
    if (rest == "Z") {
        offset = 0;
    } else if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':') {
        int oh = 0, om = 0, n = 0;
        // n must be 5, so both numbers and the colon fill the rest exactly. "+08:00" gives 28800
        // and "-05:30" gives -19800.
        if (std::sscanf(rest.c_str() + 1, "%2d:%2d%n", &oh, &om, &n) != 2 || n != 5 || oh > 14 || om > 59)
            return false;
        offset = (oh * 3600 + om * 60) * (rest[0] == '-' ? -1 : 1);
    } else {
        return false;
    }
    long long days = days_from_civil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // The offset is subtracted because the fields are local time: 1970-01-01T08:00:00+08:00 gives
    // 28800 - 28800 = 0.
    epoch = static_cast<double>(days * 86400 + h * 3600 + mi * 60) + sec - offset;
    return true;
}

// "." and ".." are refused by themselves, since they would pass the character test but stand for
// folders. The cast is needed because isalnum is undefined for a negative char.
bool safe_name(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// Falls back to 4 when the count is absent or not usable, so a caller gets a number from 1 to
// kMaxChairs for any input. A chair_count of 6 gives 6 and one of 12 gives 4; reporting the 12 is
// left to check_setup.
int chairs_of(const json& setup) {
    if (!setup.is_object()) return 4;
    auto room = setup.find("room");
    if (room == setup.end() || !room->is_object()) return 4;
    auto n = room->find("chair_count");
    if (n == room->end() || !is_int(*n) || n->get<long long>() < 1 || n->get<long long>() > kMaxChairs) return 4;
    return static_cast<int>(n->get<long long>());
}

std::vector<std::string> check_setup(const json& s) {
    std::vector<std::string> out;
    auto add = [&](std::string p) { if (!p.empty()) out.push_back(std::move(p)); };
    // Returns at once, as value() below throws on anything but an object. Past this point problems
    // are collected, so one run shows all that these checks find.
    if (!s.is_object()) return {"the set-up line must be an object"};
    add(unknown_key(s, {"scenario", "package", "screen", "clock", "self_chair", "room", "self", "host", "init",
                        "script_errors"},
                    "the set-up line"));
    // A missing version reads as null, which is not equal to 1, and is reported like a wrong one.
    if (s.value("scenario", json()) != 1)
        add("unknown scenario version " + shown(s.value("scenario", json())) + "; this tool plays version 1");
    if (auto it = s.find("package"); it != s.end() && !(it->is_string() && safe_name(it->get<std::string>())))
        add("package must be a package folder name (letters, digits, _ - .), not " + shown(*it));
    if (auto it = s.find("screen"); it != s.end()) {
        const json& v = *it;
        auto side = [](const json& x) { return x.is_number() && x.get<double>() > 0 && x.get<double>() <= kMaxScreen; };
        if (!(v.is_array() && v.size() == 2 && side(v[0]) && side(v[1])))
            add("screen must be [width, height], two positive numbers up to 16384, not " + shown(v));
    }
    if (auto it = s.find("clock"); it != s.end()) {
        // Only the verdict of the parser is used here; the two results are dropped.
        double epoch;
        int offset;
        if (!it->is_string() || !parse_iso8601(it->get<std::string>(), epoch, offset))
            add("clock must be an ISO 8601 time with an offset (\"2026-12-31T20:00:00+08:00\"), not " + shown(*it));
    }
    for (const char* k : {"room", "self"})
        if (auto it = s.find(k); it != s.end() && !it->is_object())
            add(std::string(k) + " must be a record (an object), not " + shown(*it));
    if (auto room = s.find("room"); room != s.end() && room->is_object())
        if (auto n = room->find("chair_count");
            n != room->end() && !(is_int(*n) && n->get<long long>() >= 1 && n->get<long long>() <= kMaxChairs))
            add("room.chair_count must be 1 to " + std::to_string(kMaxChairs) + ", not " + shown(*n));
    // With a bad chair_count this is the fallback of 4, so self_chair is still checked and may add
    // a second message.
    const int chairs = chairs_of(s);
    if (auto it = s.find("self_chair"); it != s.end() &&
        (!is_int(*it) || it->get<long long>() < 0 || it->get<long long>() >= chairs))
        add("self_chair must be a chair of the room, 0 to " + std::to_string(chairs - 1) + ", not " + shown(*it));
    if (auto it = s.find("host"); it != s.end()) add(host_problem(*it, "host"));
    if (auto it = s.find("init"); it != s.end() && !it->is_string()) add("init must be a text, not " + shown(*it));
    if (auto it = s.find("script_errors"); it != s.end() && !it->is_boolean())
        add("script_errors must be true or false, not " + shown(*it));
    return out;
}

std::string check_step(const json& line, int chairs) {
    if (!line.is_object()) return "a step must be a JSON object";
    const auto& all = kinds();
    const Kind* kind = nullptr;
    std::string name;
    // The first pass only looks for the kind, since the second cannot judge the other keys without
    // it. Keys come sorted, so a line with tap and drag is reported as having "drag and tap".
    for (auto it = line.begin(); it != line.end(); ++it) {
        auto k = all.find(it.key());
        if (k == all.end()) continue;
        if (kind) return "a step has one kind, this one has " + name + " and " + k->first;
        kind = &k->second;
        name = k->first;
    }
    for (auto it = line.begin(); it != line.end(); ++it) {
        const std::string& key = it.key();
        if (key == "at" || key == name) continue;
        bool sibling = false;
        if (kind)
            for (const char* s : kind->siblings) sibling = sibling || key == s;
        if (sibling) continue;
        // With a kind found, the key is an extra one. Without, it is taken for a mistyped kind:
        // {"at": 2, "tpa": [1, 2]} gives unknown step kind "tpa".
        return kind ? "unknown key " + quoted(key) + " in a " + name + " step" : "unknown step kind " + quoted(key);
    }
    if (auto at = line.find("at"); at != line.end() &&
        (!at->is_number() || !(at->get<double>() >= 0 && at->get<double>() <= kMaxAt)))
        return "at must be a number of seconds from 0 to 1000000, not " + shown(*at);
    // A line with nothing but at is accepted as a step without a kind; {} is not.
    if (!kind) return line.contains("at") ? "" : "an empty step";
    // line[name] is sure to exist, because name was taken from a key of this very line.
    return kind->check(line, line[name], chairs);
}

}  // namespace room
