// The local prop store: loading, flags, expiry resets, the noble status.
#include <string>

#include "activity_fixture.h"
#include "server_data.h"

namespace activity_test {
namespace {

namespace sd = activity::serverData;
using activity::PropRecord;

// Looks in the committed list only; changes of a run that has not ended are in userPropChangeList.
// Gives nullptr for an unknown id. The pointer leads into the store, so fetch it again after a run
// or a new init.
const PropRecord* committed(long long id) {
    for (const auto& r : sd::state().userPropList)
        if (r.id == id) return &r;
    return nullptr;
}

// With an end time, a prop is in force from its start second up to, but not including, its end.
// Without one, the start must already have passed, so a start equal to now is not enough. An end
// equal to now already counts as expired.
TEST_F(ActivityTest, HostPropsLoadWithFlagsOfTheirTimes) {
    struct Case {
        const char* name;
        json entry;
        bool active, expired;
    } cases[] = {
        {"no times", {{"id", 1}, {"value", 3}}, true, false},
        {"start in the future, no end", {{"id", 2}, {"value", 1}, {"starttime", kNow + 60}}, false, false},
        {"start now, no end", {{"id", 6}, {"value", 1}, {"starttime", kNow}}, false, false},  // in force only after
        {"start passed, no end", {{"id", 7}, {"value", 1}, {"starttime", kNow - 1}}, true, false},
        {"start now, end later", {{"id", 3}, {"starttime", kNow}, {"endtime", kNow + 1}}, true, false},
        {"end passed", {{"id", 4}, {"value", 4}, {"endtime", kNow - 1}}, false, true},
        {"end exactly now", {{"id", 5}, {"value", 4}, {"endtime", kNow}}, false, true},
    };
    user_props = json::array();
    for (const auto& c : cases) user_props.push_back(c.entry);
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PropRecord* r = committed(c.entry["id"].get<long long>());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->active, c.active);
        EXPECT_EQ(r->expired, c.expired);
        EXPECT_TRUE(r->exists);
        // Loading leaves the version at 0; the next test shows a reset raising it to 1.
        EXPECT_EQ(r->version, 0);
    }
}

// The reset needs an end strictly before now, which is narrower than the expired flag. Id 4 ended
// a second ago, so its 4 is dropped and the increase gives 0 + 2 = 2 with both times cleared.
TEST_F(ActivityTest, ChangeResetsAPropOnlyAfterItsEnd) {
    user_props = {{{"id", 4}, {"value", 4}, {"starttime", 10}, {"endtime", kNow - 1}},
                  {{"id", 5}, {"value", 4}, {"starttime", 10}, {"endtime", kNow}}};
    start();
    // The run is left open on purpose: its changes stay in userPropChangeList, where the end of
    // the test inspects them.
    activity::ctx::startRule(1, 0, 0, 0);
    const PropRecord& reset = sd::Increase(4, 2);
    EXPECT_EQ(reset.value, 2);
    EXPECT_EQ(reset.starttime, 0);
    EXPECT_EQ(reset.endtime, 0);
    EXPECT_EQ(reset.version, 1);
    EXPECT_TRUE(reset.active);

    // Ends exactly now: flagged expired, yet kept; the new end counts from now.
    const PropRecord& kept = sd::AddExpire(5, 86400);
    EXPECT_EQ(kept.value, 4);
    EXPECT_EQ(kept.version, 0);
    EXPECT_EQ(kept.endtime, kNow + 86400);

    // Id 8 is not among the loaded props, so it starts at 0, and the store lets the value go below
    // zero.
    EXPECT_EQ(sd::Reduce(8, 5).value, -5);
    // Two changes to one prop leave one record, its final state.
    sd::Increase(4, 1);
    const auto& changes = sd::state().userPropChangeList;
    // Ids 4, 5, 8 and 4 again were changed. The second change to 4 moves its record to the back
    // with 2 + 1 = 3, leaving the order 5, 8, 4.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes.back().id, 4);
    EXPECT_EQ(changes.back().value, 3);
}

// Each pair of cases around a step, such as 6 and 7 or 49 and 50, shows that a level is reached at
// its threshold exactly. Negative experience gives 0, and 8 is still the level at 1000000.
TEST_F(ActivityTest, NobleLevelFollowsPayExperience) {
    struct Case {
        long long experience;
        int level;
    } cases[] = {{0, 0}, {1, 1}, {6, 1}, {7, 2}, {49, 2}, {50, 3}, {4999, 7}, {5000, 8}, {1000000, 8}, {-5, 0}};
    for (const auto& c : cases) EXPECT_EQ(sd::nobleLevel(c.experience), c.level) << c.experience;

    self["vipexperience"] = 7;
    // For this prop the value is not a count but the moment the status ends. Once it has passed,
    // active is false while level and experience stay as they were.
    user_props = {{{"id", activity::kNoblePropId}, {"value", kNow - 5}}};
    start();
    auto noble = activity::ctx::user::GetNoble();
    EXPECT_EQ(noble.level, 2);
    EXPECT_EQ(noble.experience, 7);
    EXPECT_EQ(noble.endtime, kNow - 5);
    EXPECT_FALSE(noble.active);

    user_props = {{{"id", activity::kNoblePropId}, {"value", kNow + 5}}};
    start();
    EXPECT_TRUE(activity::ctx::user::GetNoble().active);
    auto info = activity::ctx::user::GetInfo();
    EXPECT_EQ(info.userid, 77);
    EXPECT_EQ(info.gender, 1);
    EXPECT_EQ(info.faceid, 3);
    EXPECT_EQ(info.vip_experience, 7);
}

TEST_F(ActivityTest, DamagedHostRecordsFallBackToDefaults) {
    // A prop whose extra field nests lists to `depth` levels in all.
    auto nested_prop = [](int depth) {
        // The outer list and the prop object are two levels, so depth 128 takes 126 inner lists.
        return "[{\"id\":11,\"value\":1,\"x\":" + std::string(depth - 2, '[') + std::string(depth - 2, ']') + "}]";
    };
    std::string deep_self;
    for (int i = 0; i < 150000; ++i) deep_self += "{\"a\":";
    // Well-formed JSON, so its nesting alone must get it refused.
    deep_self += "1" + std::string(150000, '}');
    struct Case {
        const char* name;
        std::string self, props, sys;
        size_t loaded;
    } cases[] = {
        {"not JSON", "{oops", "[{\"id\":", "garbage", 0},
        {"wrong shapes", "[1,2]", "{\"id\":1}", "17", 0},
        {"nested as deep as allowed", "{}", nested_prop(128), "[]", 1},
        {"nested a level deeper", "{}", nested_prop(129), "[]", 0},
        {"nested far too deep", deep_self, std::string(20000, '[') + std::string(20000, ']'),
         std::string(150000, '[') + std::string(150000, ']'), 0},
        {"mixed entries", "{\"user_id\":\"x\",\"sex\":2}",
         R"([5, "a", null, {"id": 9, "value": 1e300}, {"id": 10, "value": "3", "endtime": -7}, {"value": 2}])", "[]", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // Raw texts cannot come through the fixture's json records, so the host functions are
        // replaced after start() and the second init loads from them.
        answer("get_self_user_data", c.self);
        answer("get_user_prop_data", c.props);
        answer("get_sys_prop_data", c.sys);
        pkg->init(root, "");
        // Entries that are not objects are skipped, but an object without an id still loads, which
        // makes three in the mixed case.
        EXPECT_EQ(sd::state().userPropList.size(), c.loaded);
        EXPECT_EQ(activity::ctx::user::GetInfo().userid, 0);
        // A run must still be answered normally on top of the damaged records.
        rule(221002, 0, 0, 5);
        EXPECT_EQ(code_of(last_reply()), 0);
    }
    // Reads what the last case left in the store, so "mixed entries" has to stay last.
    const PropRecord* r = committed(9);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->value, 0);  // out of range: the default
}

}  // namespace
}  // namespace activity_test
