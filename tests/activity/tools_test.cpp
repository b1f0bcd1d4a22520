#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tool_classes/game_tools.h"

namespace {

using nlohmann::json;
using namespace activity::game_tools;

TEST(ActivityGameTools, TableToStrWritesOneLine) {
    struct Case {
        json table;
        std::string text;
    } cases[] = {
        {json(), ""},
        {json::object(), "{}"},
        {json::array(), "{}"},
        {json::array({1, "a", true, 2.5}), "{1,\"a\",true,2.5}"},
        {json{{"id", 101034}, {"active", false}}, "{\"active\":false,\"id\":101034}"},
        {json{{"list", json::array({json{{"k", "v"}}, 3})}}, "{\"list\":{{\"k\":\"v\"},3}}"},
        {json{{"n", nullptr}}, "{\"n\":nil}"},
    };
    for (const auto& c : cases) EXPECT_EQ(TableToStr(c.table), c.text) << c.table;
}

TEST(ActivityGameTools, DecodeNeverThrows) {
    EXPECT_EQ(decode(""), json::object());
    EXPECT_EQ(decode("{not json"), json::object());
    EXPECT_EQ(decode("[1,2]"), json::array({1, 2}));
    EXPECT_EQ(encode(json("")), "");
    // Bytes that are not UTF-8 (a GBK nickname) are replaced, not thrown on.
    EXPECT_NO_THROW(encode(json{{"nickname", std::string("\xc4\xe3\xba", 3)}}));
}

TEST(ActivityGameTools, IntFieldTakesOnlyNumbersInRange) {
    json rec = {{"a", 5}, {"b", "5"}, {"c", 1e300}, {"d", 7.9}, {"e", 18446744073709551615ull}, {"f", nullptr}};
    EXPECT_EQ(int_field(rec, "a", -1), 5);
    EXPECT_EQ(int_field(rec, "b", -1), -1);
    EXPECT_EQ(int_field(rec, "c", -1), -1);
    EXPECT_EQ(int_field(rec, "d", -1), 7);
    EXPECT_EQ(int_field(rec, "e", -1), -1);
    EXPECT_EQ(int_field(rec, "f", -1), -1);
    EXPECT_EQ(int_field(rec, "missing", -1), -1);
    EXPECT_EQ(int_field(json::array({1}), "a", -1), -1);
}

}  // namespace
