// The call-log checks of scenarios: matching rules and the cursor.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/sim_host.h"

using nlohmann::json;

namespace {

TEST(CallMatch, RulesAsATable) {
    struct Case { const char* given; const char* actual; bool match; } cases[] = {
        // numbers as numbers, never as texts
        {"25", "25", true}, {"25", "25.0", true}, {"25", "26", false}, {"25", "\"25\"", false},
        {"-1", "18446744073709551615", false},
        // texts and booleans equal
        {"\"a\"", "\"a\"", true}, {"\"a\"", "\"b\"", false}, {"true", "true", true}, {"true", "1", false},
        // objects: every given key, recursively; the empty object only the empty object
        {R"({"a":1})", R"({"a":1,"b":2})", true}, {R"({"a":1,"c":3})", R"({"a":1,"b":2})", false},
        {R"({"a":{"x":1}})", R"({"a":{"x":1,"y":2}})", true}, {"{}", "{}", true}, {"{}", R"({"a":1})", false},
        // lists: a distinct match for every given item, any order; the empty list only the empty list
        {"[2,1]", "[1,2,3]", true}, {"[1,1]", "[1,2]", false}, {"[1,1]", "[1,2,1]", true},
        {"[]", "[]", true}, {"[]", "[1]", false}, {"[1]", "{}", false},
        // an assignment that taking the first fit would miss
        {R"([{"a":1},{"a":1,"b":2}])", R"([{"a":1,"b":2},{"a":1}])", true},
        // JSON held in a text compared as JSON when the given value is an object or a list
        {R"({"card_value":25})", R"("{\"card_value\":25,\"x\":0}")", true},
        {R"([3,1])", R"("[1,2,3]")", true}, {R"({"a":1})", R"("not json")", false},
        {R"("{\"a\":1}")", R"("{\"a\": 1}")", false},  // a given text is compared as a text
        {R"({"list":[{"id":5}]})", R"({"list":"[{\"id\":5,\"n\":1}]"})", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::match_value(json::parse(c.given), json::parse(c.actual)), c.match)
            << c.given << " vs " << c.actual;
}

TEST(CallMatch, ArgumentsByPositionTrailingOnesFree) {
    json actual = json::parse(R"([1002, "{\"card_value\":25}", 3])");
    EXPECT_TRUE(host::match_args(json(), actual));
    EXPECT_TRUE(host::match_args(json::parse("[1002]"), actual));
    EXPECT_TRUE(host::match_args(json::parse(R"([1002, {"card_value": 25}])"), actual));
    EXPECT_FALSE(host::match_args(json::parse(R"([{"card_value": 25}, 1002])"), actual));
    EXPECT_FALSE(host::match_args(json::parse("[1002, {}, 3, 4]"), actual));
    EXPECT_TRUE(host::match_args(json(1002), actual));  // a single value stands for the first argument
}

TEST(CallCursor, MovesPastTheFirstMatchAndChecksOrder) {
    using Call = host::SimHost::Call;
    std::vector<Call> log = {{0, "send_data", json::array({1, "{}"})},
                             {0, "show_hinting", json::array({"hi"})},
                             {0, "send_data", json::array({2, "{}"})},
                             {0, "send_data", json::array({1, "{}"})}};
    host::CallCursor cur;
    EXPECT_TRUE(cur.expectCall(log, "send_data", json::parse("[2]")));
    EXPECT_EQ(cur.position(), 3u);
    EXPECT_FALSE(cur.expectCall(log, "show_hinting", json()));  // it stands before the cursor
    EXPECT_EQ(cur.position(), 3u);                              // a failed check leaves the cursor
    EXPECT_TRUE(cur.expectCall(log, "send_data", json::parse("[1]")));
    EXPECT_EQ(cur.position(), 4u);

    host::CallCursor other;
    EXPECT_FALSE(other.expectNoCall(log, "show_hinting", json()));
    EXPECT_EQ(other.position(), log.size());  // moved to the end either way
    EXPECT_TRUE(other.expectNoCall(log, "show_hinting", json()));
    EXPECT_FALSE(other.expectCall(log, "send_data", json()));

    host::CallCursor third;
    EXPECT_TRUE(third.expectNoCall(log, "send_data", json::parse("[3]")));
}

}  // namespace
