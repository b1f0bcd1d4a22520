// The local copy of what the server holds for the player: user record, props, system props, noble status.
// Each rule run works on a copy of the props; the context compares and commits it at the run's end.
#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace activity {

struct PropRecord {
    bool active = false;
    bool exists = false;     // false only for a record standing for a prop that is not there
    bool expired = true;
    long long id = 0;
    long long value = 0;     // no bounds; may fall below 0
    long long starttime = 0; // 0: none
    long long endtime = 0;   // 0: never ends
    int version = -1;        // -1 no record; 0 loaded or first made; +1 per reset after its end
    nlohmann::json to_json() const;
    bool operator==(const PropRecord&) const = default;
};

struct UserRecord {
    long long userid = 0;
    long long gender = 0;
    std::string nickname;
    long long faceid = 0;
    std::string realname;
    std::string realnum;
    long long user_right = 0;
    long long master_right = 0;
    long long experience = 0;
    long long gametime = 0;
    long long vip_experience = 0;
};

struct NobleRecord {
    bool active = false;
    long long endtime = 0;
    long long experience = 0;
    int level = 0;
};

struct NobleLevel {
    int id;
    long long minpay;
};

// Templates: every record starts as a copy of one of these.
inline constexpr PropRecord propData{};
inline const UserRecord userData{};
inline constexpr NobleRecord nobleData{};
inline constexpr std::array<NobleLevel, 8> nobleConfig{{
    {1, 1}, {2, 7}, {3, 50}, {4, 200}, {5, 500}, {6, 1000}, {7, 2000}, {8, 5000},
}};
// The user prop whose value carries the noble status's end time.
inline constexpr long long kNoblePropId = 100000 + 1024;

namespace serverData {

struct State {
    UserRecord userInfo;
    NobleRecord nobleInfo;
    std::vector<PropRecord> userPropList;       // committed; during a run, the props before it
    std::vector<PropRecord> sysPropList;
    std::vector<PropRecord> userPropStartList;  // the run's working copies
    std::vector<PropRecord> sysPropStartList;
    std::vector<PropRecord> userPropChangeList; // one record per prop changed in this run, latest last
    std::vector<PropRecord> sysPropChangeList;  // never filled: nothing changes system props
};

State& state();

// Builds the store from the host's records. Returns true.
bool init();
// The level of a pay experience: the last level whose minpay it reaches, 0 below the first.
int nobleLevel(long long experience);
// Computes the flags afresh against the run's now.
PropRecord& activeProp(PropRecord& record);
// The working record of a prop, made (version 0) when missing and reset when past its end.
PropRecord& getPropById(long long id);
// What getPropById and a change would start from, without touching the working copy.
PropRecord peekPropById(long long id);
// Writes a change (-1 leaves a time unchanged), computes the flags and records a copy.
PropRecord& updataPropData(PropRecord& record, long long value, long long start, long long end);
void tempSaveChangePropData(const PropRecord& record);
// Opens a run: fresh working copies and an empty change list.
void start();
// Makes the working copy the committed state.
void commit();

PropRecord& Increase(long long id, long long n);
PropRecord& Reduce(long long id, long long n);
PropRecord& SetTime(long long id, long long start, long long end);
PropRecord& StartAt(long long id, long long time);
PropRecord& ExpireAt(long long id, long long time);
PropRecord& Update(long long id, long long value, long long start, long long end);
PropRecord& AddExpire(long long id, long long seconds);

}  // namespace serverData
}  // namespace activity
