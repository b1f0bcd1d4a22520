// The context the activity rules are written against, answered on the device: the run's parameters, the
// clock and its day, week and month windows, user and noble reads, prop operations over the local store,
// the run's message, and the reply to the host at the run's end.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server_data.h"

namespace activity {

// One line of a reply's change list: type 1 value, 2 start time, 3 end time.
struct ChangeEntry {
    long long propid = 0;
    int type = 0;
    long long startvalue = 0;
    long long endvalue = 0;
    bool operator==(const ChangeEntry&) const = default;
};

// The change entries of one prop: `after` as the run left it, `before` as it stood before the run.
std::vector<ChangeEntry> funCompare(const PropRecord& after, const PropRecord& before);
// Reads the clock and computes every window of ctx::time().
void funIniTime();

namespace ctx {

struct Param {
    int event = 2;
    long long userid = 0;
    long long p1 = 0, p2 = 0, p3 = 0, p4 = 0;
};

// Whole seconds since 1970-01-01 00:00 UTC.
struct Time {
    long long now = 0;
    long long default_end = 2145888000;  // 2038-01-01 00:00:00 at UTC+8
    long long day_start = 0;
    long long day_end = 0;               // today 23:59:59
    long long week_start = 0;            // Monday 00:00:00
    long long week_end = 0;              // the next Monday 00:00:00
    long long month_start = 0;
    long long month_end = 0;             // the 1st of the next month 00:00:00
};

// The placeholder user id of a run; no rule reads it.
inline constexpr long long kRunUserId = 10000;

Param& param();
Time& time();
std::string& resmsg();

// Run control.
void init();
void startRule(long long propid, long long type, long long int3, long long int4);
// Sends the reply, then commits the run into the store. Returns true.
bool endRule(int code);
// The reply the host gets for a run (built, not sent).
nlohmann::json buildReply(int code, const std::string& message, const std::vector<ChangeEntry>& changes);

// Operations for the rules.
void ShowMessage(const std::string& text);
void Debug(const std::string& text);
void SetCustomMessage(const std::string& text);

namespace user {
UserRecord GetInfo();
NobleRecord GetNoble();
// Passes the mail to the host when it offers mail; otherwise writes it to the console.
void SendMail(const std::string& title, const std::string& body, const nlohmann::json& awards,
              const nlohmann::json& options);
}  // namespace user

namespace prop::user {
PropRecord Get(long long id);
long long Increase(long long id, long long n);
long long Reduce(long long id, long long n);
bool SetTime(long long id, long long start, long long end);
long long StartAt(long long id, long long time);
long long ExpireAt(long long id, long long time);
bool Update(long long id, long long value, long long start, long long end);
long long AddExpire(long long id, long long seconds);
void GetBatch(long long id);
}  // namespace prop::user

}  // namespace ctx
}  // namespace activity
