/*
 * Wraps one rule run in a transaction over the local prop store. startRule clears the message,
 * reads the clock, sets the parameters and opens working copies; the rule's prop calls then go to
 * serverData; endRule compares changed records with the committed ones, replies to the host and
 * commits. Parameters, clock windows and message share one per-visit state. The store judges
 * expiry by ctx::time(), so the clock has to be read before the store is used.
 */
#include "server_ctx.h"

#include <iostream>

#include "eng/director.h"
#include "host/script.h"
#include "tool_classes/game_tools.h"

namespace activity {

namespace {

struct CtxState {
    ctx::Param param;
    ctx::Time time;
    std::string resmsg;
};

CtxState& S() { return script::per_visit<CtxState>(); }

void console(const std::string& line) {
    if (script::host_bound() && script::api().log) script::api().log(line);
    else std::cerr << line << "\n";
}

void sendReply(const nlohmann::json& reply) {
    std::string text = game_tools::encode(reply);
    console("ctx reply " + text);
    script::api().call_back_server_back(1, text);
}

}  // namespace

std::vector<ChangeEntry> funCompare(const PropRecord& after, const PropRecord& before) {
    std::vector<ChangeEntry> out;
    if (after.id != before.id) return out;
    // A differing version means the record was reset or newly made, so all three fields are
    // reported, and value and start time count from 0: a prop of 5 that expired and then gained 10
    // reads 0 to 10, not 5 to 10.
    bool newVersion = after.version != before.version;
    if (after.value != before.value || newVersion)
        out.push_back({after.id, 1, newVersion ? 0 : before.value, after.value});
    if (after.starttime != before.starttime || newVersion)
        out.push_back({after.id, 2, newVersion ? 0 : before.starttime, after.starttime});
    if (after.endtime != before.endtime || newVersion) {
        long long from;
        // Without an earlier end the span starts at now, so a day added to an absent prop reads
        // now to now + 86400; if no end was set either, both sides are 0.
        if (before.endtime == 0) from = after.endtime == 0 ? 0 : ctx::time().now;
        else if (newVersion) from = ctx::time().now;
        else from = before.endtime;
        out.push_back({after.id, 3, from, after.endtime});
    }
    return out;
}

void funIniTime() {
    auto& clock = eng::Director::instance().clock();
    ctx::Time& t = S().time;
    t.now = clock.nowSeconds();
    t.default_end = 2145888000;
    eng::Calendar c = clock.local(t.now);
    t.day_start = clock.fromLocal(c.year, c.month, c.day, 0, 0, 0);
    // The day ends on its last second, while the week and month ends below are the first second of
    // the next period.
    t.day_end = clock.fromLocal(c.year, c.month, c.day, 23, 59, 59);
    int weekday = c.wday == 0 ? 7 : c.wday;  // Monday 1 .. Sunday 7
    // On a Wednesday weekday is 3, so the week starts two days before day_start.
    t.week_start = t.day_start - static_cast<long long>(weekday - 1) * 86400;
    t.week_end = t.week_start + 7 * 86400;
    t.month_start = clock.fromLocal(c.year, c.month, 1, 0, 0, 0);
    t.month_end = c.month == 12 ? clock.fromLocal(c.year + 1, 1, 1, 0, 0, 0)
                                : clock.fromLocal(c.year, c.month + 1, 1, 0, 0, 0);
}

namespace ctx {

Param& param() { return S().param; }
Time& time() { return S().time; }
std::string& resmsg() { return S().resmsg; }

void init() {
    S().param = Param{};
    funIniTime();
}

void startRule(long long propid, long long type, long long int3, long long int4) {
    CtxState& s = S();
    // A message left by an earlier run would otherwise appear in this run's reply.
    s.resmsg.clear();
    // The clock is read once per run, so all flags and expiry times within it are judged against
    // the same now.
    funIniTime();
    s.param = Param{.event = 2, .userid = kRunUserId, .p1 = propid, .p2 = type, .p3 = int3, .p4 = int4};
    Debug("startRule p1:" + std::to_string(propid) + " p2:" + std::to_string(type) +
          " p3:" + std::to_string(int3) + " p4:" + std::to_string(int4));
    serverData::start();
}

nlohmann::json buildReply(int code, const std::string& message, const std::vector<ChangeEntry>& changes) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& c : changes)
        list.push_back({{"propid", c.propid}, {"type", c.type}, {"startvalue", c.startvalue}, {"endvalue", c.endvalue}});
    // The host reads "no changes" as an empty object.
    if (list.empty()) list = nlohmann::json::object();
    // rescode is 1 whatever the rule returned; the rule's own result travels in resdata.code.
    return {{"resmsg", message},
            {"rescode", 1},
            {"resdata", {{"code", code}, {"message", message}, {"changes", list}}}};
}

bool endRule(int code) {
    auto& store = serverData::state();
    std::vector<ChangeEntry> changes;
    for (const PropRecord& after : store.userPropChangeList) {
        // A prop absent from the committed list is compared with the template, whose version -1
        // differs from any working record's, so it is reported as new.
        PropRecord before = propData;
        before.id = after.id;
        for (const auto& r : store.userPropList)
            if (r.id == after.id) { before = r; break; }
        auto entries = funCompare(after, before);
        changes.insert(changes.end(), entries.begin(), entries.end());
    }
    sendReply(buildReply(code, S().resmsg, changes));
    // Commit comes after the comparison because it overwrites userPropList, the "before" side.
    serverData::commit();
    return true;
}

void ShowMessage(const std::string&) {}

void Debug(const std::string& text) { console(text); }

void SetCustomMessage(const std::string& text) { S().resmsg = text; }

namespace user {

UserRecord GetInfo() { return serverData::state().userInfo; }
NobleRecord GetNoble() { return serverData::state().nobleInfo; }

void SendMail(const std::string& title, const std::string& body, const nlohmann::json& awards,
              const nlohmann::json& options) {
    std::string a = game_tools::encode(awards), o = game_tools::encode(options);
    if (script::api().SendMail) script::api().SendMail(title, body, a, o);
    else console("mail " + title + " " + body + " " + a + " " + o);
}

}  // namespace user

namespace prop::user {

PropRecord Get(long long id) {
    // Reads the working copy, so a rule sees its own earlier changes. The result is a copy, and a
    // record past its end keeps its value here with active false; it is not reset.
    for (const auto& r : serverData::state().userPropStartList) {
        if (r.id != id) continue;
        PropRecord copy = r;
        // Flags against this run's now, so a package loaded over midnight reads today's state.
        return serverData::activeProp(copy);
    }
    PropRecord t = propData;
    t.id = id;
    return t;
}

long long Increase(long long id, long long n) { return serverData::Increase(id, n).value; }
long long Reduce(long long id, long long n) { return serverData::Reduce(id, n).value; }

// Peeking first means that a refused call neither creates nor resets a working record. An end of 0
// means no end and passes with any start; otherwise the start must be strictly earlier, so 100 to
// 100 is refused.
bool SetTime(long long id, long long start, long long end) {
    // Compare the times the record would really carry; -1 keeps the current one.
    PropRecord cur = serverData::peekPropById(id);
    long long s = start == -1 ? cur.starttime : start;
    long long e = end == -1 ? cur.endtime : end;
    if (e != 0 && s >= e) return false;
    serverData::SetTime(id, start, end);
    return true;
}

long long StartAt(long long id, long long time) { return serverData::StartAt(id, time).starttime; }
long long ExpireAt(long long id, long long time) { return serverData::ExpireAt(id, time).endtime; }

bool Update(long long id, long long value, long long start, long long end) {
    serverData::Update(id, value, start, end);
    return true;
}

long long AddExpire(long long id, long long seconds) { return serverData::AddExpire(id, seconds).endtime; }

void GetBatch(long long id) { Debug("GetBatch is not offered here (prop " + std::to_string(id) + ")"); }

}  // namespace prop::user
}  // namespace ctx
}  // namespace activity
