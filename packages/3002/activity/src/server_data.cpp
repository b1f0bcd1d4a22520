/*
 * Loads the player's records from the host and applies prop changes in runs. init fills the
 * committed list, start copies it to the working list, and commit copies the result back. Each
 * change fetches its record through getPropById and writes it through updataPropData, which also
 * updates the change list that the context reports from. Expiry depends on ctx::time().now, which
 * must be set beforehand. Returned references point into the working vector, so a later call that
 * adds a prop can invalidate them.
 */
#include "server_data.h"

#include "host/script.h"
#include "server_ctx.h"
#include "tool_classes/game_tools.h"

namespace activity::serverData {

using nlohmann::json;
using game_tools::int_field;

namespace {

long long now() { return ctx::time().now; }

// Values come from outside; a sum that leaves the range fails the run instead of wrapping.
long long checked_add(long long a, long long b) {
    long long r;
    if (__builtin_add_overflow(a, b, &r)) script::raise("prop value out of range");
    return r;
}
long long checked_sub(long long a, long long b) {
    long long r;
    if (__builtin_sub_overflow(a, b, &r)) script::raise("prop value out of range");
    return r;
}

json host_list(const std::string& text) {
    json v = game_tools::decode(text);
    // Anything but an array, such as an empty object, counts as an empty list.
    if (!v.is_array()) return json::array();
    return v;
}

std::vector<PropRecord> load_props(const json& list) {
    std::vector<PropRecord> out;
    for (const auto& e : list) {
        if (!e.is_object()) continue;
        PropRecord r = propData;
        r.id = int_field(e, "id", r.id);
        r.value = int_field(e, "value", r.value);
        r.starttime = int_field(e, "starttime", r.starttime);
        r.endtime = int_field(e, "endtime", r.endtime);
        r.exists = true;
        // Loading restarts the version at 0; only a difference from the committed copy within a
        // run matters.
        r.version = 0;
        activeProp(r);
        out.push_back(r);
    }
    return out;
}

PropRecord* find(std::vector<PropRecord>& list, long long id) {
    for (auto& r : list)
        if (r.id == id) return &r;
    return nullptr;
}

void reset_if_past_end(PropRecord& r) {
    // The test is strict: a record ending at 1000 is expired at 1000 but keeps its value until
    // 1001. Zeroing endtime keeps the reset from repeating, and the raised version tells
    // funCompare that the old values are gone.
    if (r.endtime != 0 && now() > r.endtime) {
        r.active = false;
        r.exists = true;
        r.expired = true;
        r.value = 0;
        r.starttime = 0;
        r.endtime = 0;
        r.version += 1;
    }
}

}  // namespace

State& state() { return script::per_visit<State>(); }

int nobleLevel(long long experience) {
    int level = 0;
    // Relies on minpay ascending in nobleConfig, since the last match wins: 60 reaches 1, 7 and
    // 50, giving level 3.
    for (const auto& l : nobleConfig)
        if (l.minpay <= experience) level = l.id;
    return level;
}

bool init() {
    State& s = state();
    auto& api = script::api();

    json user = game_tools::decode(api.get_self_user_data());
    s.userInfo = userData;
    s.userInfo.userid = int_field(user, "user_id", s.userInfo.userid);
    s.userInfo.gender = int_field(user, "sex", s.userInfo.gender);
    s.userInfo.nickname = game_tools::str_field(user, "nickname", s.userInfo.nickname);
    s.userInfo.faceid = int_field(user, "face_id", s.userInfo.faceid);
    s.userInfo.user_right = int_field(user, "user_right", s.userInfo.user_right);
    s.userInfo.master_right = int_field(user, "master_right", s.userInfo.master_right);
    s.userInfo.experience = int_field(user, "exp", s.userInfo.experience);
    s.userInfo.vip_experience = int_field(user, "vipexperience", s.userInfo.vip_experience);

    s.userPropList = load_props(host_list(api.get_user_prop_data()));
    s.sysPropList = load_props(host_list(api.get_sys_prop_data()));
    // Drops any working copies and changes left from before the reload; start fills the working
    // list again.
    s.userPropStartList.clear();
    s.sysPropStartList.clear();
    s.userPropChangeList.clear();
    s.sysPropChangeList.clear();

    s.nobleInfo = nobleData;
    for (const auto& e : host_list(api.get_user_prop_data())) {
        // The first record with this id decides; without one the noble status keeps the template's
        // inactive state.
        if (int_field(e, "id", 0) != kNoblePropId) continue;
        s.nobleInfo.endtime = int_field(e, "value", 0);
        s.nobleInfo.active = now() < s.nobleInfo.endtime;
        break;
    }
    s.nobleInfo.experience = s.userInfo.vip_experience;
    s.nobleInfo.level = nobleLevel(s.nobleInfo.experience);
    return true;
}

// With an end set, the window includes its start and excludes its end. Without one, now must be
// later than the start.
PropRecord& activeProp(PropRecord& r) {
    long long t = now();
    if (r.endtime == 0) {
        r.expired = false;
        r.active = t > r.starttime;
    } else if (t < r.endtime) {
        r.expired = false;
        r.active = t >= r.starttime;
    } else {
        r.expired = true;
        r.active = false;
    }
    return r;
}

PropRecord& getPropById(long long id) {
    auto& list = state().userPropStartList;
    PropRecord* r = find(list, id);
    if (!r) {
        PropRecord made = propData;
        made.id = id;
        made.version = 0;
        // The made record joins the working list with exists still false; the first write through
        // updataPropData turns that on. The pointer is taken after push_back because growth can
        // move the elements.
        list.push_back(made);
        r = &list.back();
    }
    reset_if_past_end(*r);
    return *r;
}

// Repeats the lookup and the reset on a copy, so a caller can test a change before making it.
PropRecord peekPropById(long long id) {
    PropRecord r = propData;
    r.id = id;
    r.version = 0;
    if (PropRecord* found = find(state().userPropStartList, id)) r = *found;
    reset_if_past_end(r);
    if (!r.exists) r.starttime = r.endtime = 0;
    return r;
}

PropRecord& updataPropData(PropRecord& r, long long value, long long start, long long end) {
    if (!r.exists) {
        r.exists = true;
        r.starttime = 0;
        r.endtime = 0;
    }
    r.value = value;
    // -1 is reserved for "keep", so it can't be stored as a time; an end of 0 removes the end.
    if (start != -1) r.starttime = start;
    if (end != -1) r.endtime = end;
    // Flags are refreshed before the copy is taken, so the change list holds the record's final
    // state.
    activeProp(r);
    tempSaveChangePropData(r);
    return r;
}

void tempSaveChangePropData(const PropRecord& r) {
    auto& list = state().userPropChangeList;
    // Removing the older copy keeps one entry per prop, so several changes to one id are reported
    // as a single step from the committed state.
    std::erase_if(list, [&](const PropRecord& c) { return c.id == r.id; });
    list.push_back(r);
}

void start() {
    State& s = state();
    // Copying afresh also discards whatever an uncommitted run did to the working list.
    s.userPropStartList = s.userPropList;
    s.sysPropStartList = s.sysPropList;
    // Records of a run that failed must not come back as changes of a later one.
    s.userPropChangeList.clear();
}

void commit() {
    State& s = state();
    s.userPropList = s.userPropStartList;
}

PropRecord& Increase(long long id, long long n) {
    PropRecord& r = getPropById(id);
    return updataPropData(r, checked_add(r.value, n), -1, -1);
}

PropRecord& Reduce(long long id, long long n) {
    PropRecord& r = getPropById(id);
    return updataPropData(r, checked_sub(r.value, n), -1, -1);
}

PropRecord& SetTime(long long id, long long start, long long end) {
    PropRecord& r = getPropById(id);
    return updataPropData(r, r.value, start, end);
}

PropRecord& StartAt(long long id, long long time) {
    PropRecord& r = getPropById(id);
    return updataPropData(r, r.value, time, -1);
}

PropRecord& ExpireAt(long long id, long long time) {
    PropRecord& r = getPropById(id);
    return updataPropData(r, r.value, -1, time);
}

PropRecord& Update(long long id, long long value, long long start, long long end) {
    PropRecord& r = getPropById(id);
    return updataPropData(r, value, start, end);
}

PropRecord& AddExpire(long long id, long long seconds) {
    PropRecord& r = getPropById(id);
    long long t = now();
    // A running prop is extended from its end, others from now: at 1000, adding 100 turns an end
    // of 1500 into 1600, and an end of 0 into 1100.
    long long end = r.endtime > t ? checked_add(r.endtime, seconds) : checked_add(t, seconds);
    return updataPropData(r, r.value, -1, end);
}

}  // namespace activity::serverData

namespace activity {

nlohmann::json PropRecord::to_json() const {
    return {{"active", active},       {"exists", exists}, {"expired", expired}, {"id", id},
            {"value", value},         {"starttime", starttime}, {"endtime", endtime}, {"version", version}};
}

}  // namespace activity
