// The clock windows and the before/after comparison of a run.
#include <functional>

#include "activity_fixture.h"

namespace activity_test {
namespace {

namespace up = activity::ctx::prop::user;
using activity::ctx::time;

// Sets the clock to four moments at calendar edges and checks the windows at UTC+8. The ends
// differ in kind: day_end is the last second of the day, while week_end and month_end are the
// first second of the next week or month. On December 31st day_end is 1798732799 and month_end
// 1798732800, one second apart.
TEST_F(ActivityTest, TimeWindowsFollowTheLocalCalendar) {
    struct Case {
        const char* name;
        long long now, day_start, day_end, week_start, week_end, month_start, month_end;
    } cases[] = {
        // Tuesday 2028-02-15 13:30: a leap February ends on March 1st.
        {"leap February", 1834205400, 1834156800, 1834243199, 1834070400, 1834675200, 1832947200, 1835452800},
        {"Monday at midnight", 1798387200, 1798387200, 1798473599, 1798387200, 1798992000, 1796054400, 1798732800},
        {"Sunday at 23:59:59", 1798991999, 1798905600, 1798991999, 1798387200, 1798992000, 1798732800, 1801411200},
        {"last day of December", 1798718400, 1798646400, 1798732799, 1798387200, 1798992000, 1796054400, 1798732800},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock goes first: time() must show the moment of the run that startRule opens. No
        // endRule follows, since only the windows are read.
        eng::clock().set(static_cast<double>(c.now));
        activity::ctx::startRule(220003, 0, 0, 0);
        const auto& t = time();
        EXPECT_EQ(t.now, c.now);
        EXPECT_EQ(t.day_start, c.day_start);
        EXPECT_EQ(t.day_end, c.day_end);
        EXPECT_EQ(t.week_start, c.week_start);
        // The Sunday case pins this edge: at 1798991999 the week still has one second to go,
        // though it began in the month before.
        EXPECT_EQ(t.week_end, c.week_end);
        EXPECT_EQ(t.month_start, c.month_start);
        EXPECT_EQ(t.month_end, c.month_end);
        EXPECT_EQ(t.default_end, 2145888000);
    }
}

// One run made of direct context operations, then its reply's change rows.
struct CompareCase {
    const char* name;
    // Becomes user_props before the package loads; an empty list means the store knows no id yet.
    json host_props;
    std::function<void()> earlier;  // a committed run before, when set
    std::function<void()> run;
    std::function<json()> rows;     // expected rows, computed when the run's time is known
};

// In a row, type 1 is the value, 2 the start time and 3 the end time. An id new to the store gets
// all three rows, even where nothing differs; a known id gets rows only for fields that the run as
// a whole changed. A record whose end has passed counts as new: the expired 101034 held 4, yet its
// value row reads 0 to 0.
TEST_F(ActivityTest, RunReportsEachChangedFieldAgainstItsStateBefore) {
    // Lies ahead of the clock, so a record ending at E is still in force and AddExpire extends it
    // from E, not from now.
    const long long E = kNow + 1000;
    CompareCase cases[] = {
        {"increase on a new id", json::array(), nullptr, [] { up::Increase(7, 5); },
         [] { return json{{7, 1, 0, 5}, {7, 2, 0, 0}, {7, 3, 0, 0}}; }},
        {"3 to 5", json{{{"id", 8}, {"value", 3}}}, nullptr, [] { up::Increase(8, 2); },
         [] { return json{{8, 1, 3, 5}}; }},
        {"expire on a new id", json::array(), nullptr, [] { up::ExpireAt(101034, time().day_end); },
         [] { return json{{101034, 1, 0, 0}, {101034, 2, 0, 0}, {101034, 3, kNow, kDayEnd}}; }},
        {"expire on an expired id",
         json{{{"id", 101034}, {"value", 4}, {"starttime", 100}, {"endtime", kNow - 10}}}, nullptr,
         [] { up::ExpireAt(101034, time().day_end); },
         [] { return json{{101034, 1, 0, 0}, {101034, 2, 0, 0}, {101034, 3, kNow, kDayEnd}}; }},
        {"add-expire", json{{{"id", 9}, {"value", 1}, {"endtime", E}}}, nullptr, [] { up::AddExpire(9, 86400); },
         [=] { return json{{9, 3, E, E + 86400}}; }},
        {"add-expire without an end", json{{{"id", 9}, {"value", 1}}}, nullptr, [] { up::AddExpire(9, 86400); },
         [] { return json{{9, 3, kNow, kNow + 86400}}; }},
        {"increase then reduce", json{{{"id", 8}, {"value", 3}, {"endtime", E}}}, nullptr,
         [] { up::Increase(8, 1); up::Reduce(8, 1); }, [] { return json::array(); }},
        {"increase then reduce on a new id", json::array(), nullptr, [] { up::Increase(8, 1); up::Reduce(8, 1); },
         [] { return json{{8, 1, 0, 0}, {8, 2, 0, 0}, {8, 3, 0, 0}}; }},
        {"a read-only run", json{{{"id", 8}, {"value", 3}}}, nullptr, [] { up::Get(8); up::Get(99); },
         [] { return json::array(); }},
        {"a change committed earlier", json{{{"id", 8}, {"value", 3}}}, [] { up::Increase(8, 2); },
         [] { up::Increase(7, 1); }, [] { return json{{7, 1, 0, 1}, {7, 2, 0, 0}, {7, 3, 0, 0}}; }},
        {"changes listed in the order of their latest change", json{{{"id", 8}, {"value", 3}}}, nullptr,
         [] { up::Increase(8, 1); up::Increase(7, 1); up::Increase(8, 1); },
         [] { return json{{7, 1, 0, 1}, {7, 2, 0, 0}, {7, 3, 0, 0}, {8, 1, 3, 5}}; }},
        {"set-time refused when start reaches end", json{{{"id", 8}, {"value", 3}, {"endtime", E}}}, nullptr,
         [=] { EXPECT_FALSE(up::SetTime(8, E, E)); EXPECT_FALSE(up::SetTime(8, E + 5, -1)); },
         [] { return json::array(); }},
        {"set-time takes -1 as the current time", json{{{"id", 8}, {"value", 3}, {"starttime", 50}, {"endtime", E}}},
         nullptr,
         [=] {
             // Start goes from 50 to 60; the -1 keeps the end at E.
             EXPECT_TRUE(up::SetTime(8, 60, -1));
             // Refused because -1 now stands for the start just set, 60, which the new end would
             // equal.
             EXPECT_FALSE(up::SetTime(8, -1, 60));
             EXPECT_TRUE(up::SetTime(8, -1, E + 10));
         },
         [=] { return json{{8, 2, 50, 60}, {8, 3, E, E + 10}}; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.clearCalls();
        // Must be set before start(), which hands the records to the host and loads the package
        // again, so no case sees the store of the one before.
        user_props = c.host_props;
        start();
        // Ending this run commits its change, so the run under test starts from id 8 at 5 and must
        // not list that id.
        if (c.earlier) {
            activity::ctx::startRule(1, 0, 0, 0);
            c.earlier();
            activity::ctx::endRule(0);
        }
        activity::ctx::startRule(1, 0, 0, 0);
        c.run();
        activity::ctx::endRule(0);
        // Takes the newest reply; with an earlier run there are two.
        json reply = last_reply();
        EXPECT_EQ(changes_of(reply), c.rows());
        EXPECT_EQ(reply["rescode"], 1);
        EXPECT_EQ(code_of(reply), 0);
    }
}

TEST_F(ActivityTest, LastCustomMessageWinsInBothPlaces) {
    start();
    activity::ctx::startRule(1, 0, 0, 0);
    activity::ctx::SetCustomMessage("first");
    activity::ctx::SetCustomMessage("second");
    activity::ctx::endRule(0);
    json reply = last_reply();
    EXPECT_EQ(reply["resmsg"], "second");
    EXPECT_EQ(reply["resdata"]["message"], "second");

    // No message is set in this run, so "second" must not carry over from the last one. The number
    // given to endRule comes back as the reply's code.
    activity::ctx::startRule(1, 0, 0, 0);
    activity::ctx::endRule(2);
    reply = last_reply();
    EXPECT_EQ(reply["resmsg"], "");
    EXPECT_EQ(reply["resdata"]["message"], "");
    EXPECT_EQ(code_of(reply), 2);
}

}  // namespace
}  // namespace activity_test
