/*
 * Checks the per-visit game state and the helpers between the package and its host: chair and view
 * numbers, JSON bodies and their fields. The fixture ends any earlier visit before a test, so the
 * first call of game_data::instance() builds the state from the window size of that moment. The
 * message field tests need neither engine nor host and run as plain tests.
 */
#include "fixture.h"
#include "game_data.h"
#include "g_tools/game_tools.h"

using nlohmann::json;

using GameData = ProtocolTest;

// The expected factors equal 1500 / 1000, 900 / 750 and their product, 1.5 * 1.2 = 1.8. The window
// must be set before the first instance() call, which fixes them.
TEST_F(GameData, ScalesComeFromTheWindowAtLoadAndStay) {
    eng::Director::instance().setWindowSize({1500, 900});
    auto& gd = game_data::instance();
    EXPECT_FLOAT_EQ(gd.AUTO_WIDTH, 1.5f);
    EXPECT_FLOAT_EQ(gd.AUTO_HEIGHT, 1.2f);
    EXPECT_FLOAT_EQ(gd.AUTO_SCALE, 1.8f);
    EXPECT_FLOAT_EQ(gd.HandCardWidth, 56 * 1.5f);
    EXPECT_FLOAT_EQ(gd.HandledCardHeight, 116 * 1.2f);
    EXPECT_EQ(gd.view_size, eng::Size(1500, 900));
    gd.view_size = {1334, 750};
    eng::Director::instance().setWindowSize({1334, 750});
    // Computed anew, the factor would be 1.334; the running visit keeps 1.5.
    EXPECT_FLOAT_EQ(game_data::instance().AUTO_WIDTH, 1.5f);
}

TEST_F(GameData, DefaultsAndAFreshStateOnEachVisit) {
    auto& gd = game_data::instance();
    EXPECT_FALSE(gd.m_game_status.has_value());
    EXPECT_EQ(gd.BaseGold, 50);
    EXPECT_EQ(gd.KickTime, 120);
    EXPECT_TRUE(gd.CanContinue);
    EXPECT_EQ(gd.sexOfView(2), -1);
    gd.m_game_status = 2;
    gd.isPlayedGame = true;
    gd.userData(3)->sex = 1;
    EXPECT_EQ(gd.sexOfView(3), 1);
    // Views run from 1 to 4, so 0 and 5 yield a null pointer; sexOfView covers that case itself
    // and answers -1.
    EXPECT_EQ(gd.userData(0), nullptr);
    EXPECT_EQ(gd.userData(5), nullptr);
    EXPECT_EQ(gd.sexOfView(9), -1);
    script::end_visit();
    // The state is fetched again, since gd was obtained during the visit that has ended.
    auto& next = game_data::instance();
    EXPECT_FALSE(next.m_game_status.has_value());
    EXPECT_FALSE(next.isPlayedGame);
    EXPECT_EQ(next.sexOfView(3), -1);
}

TEST_F(GameData, ViewMappingBothWaysForEveryOwnChair) {
    for (int self = 0; self < 4; ++self) {
        host.setSelfChair(self);
        for (int chair = 0; chair < 4; ++chair) {
            const int hostView = host::chair_to_view(chair, self);
            const int view = game_tools::switch_to_view_id(chair);
            // The package numbers views 1 to 4 where the host has 0 to 3: host view 0 becomes 4
            // and the others keep their number.
            EXPECT_EQ(view, hostView == 0 ? 4 : hostView) << "self " << self << " chair " << chair;
            EXPECT_EQ(game_tools::switch_to_chair_id(view), chair) << "self " << self << " view " << view;
        }
        EXPECT_EQ(game_tools::switch_to_view_id(self), 2);
    }
}

TEST_F(GameData, ViewFourAsksTheHostForHostViewZero) {
    host.setSelfChair(1);
    host.clearCalls();
    game_tools::switch_to_chair_id(4);
    auto calls = host.callsOf("switch_to_chair_id");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, json::array({0}));
}

TEST_F(GameData, DecodeAndSend) {
    EXPECT_EQ(game_tools::decode(""), json::object());
    EXPECT_EQ(game_tools::decode(R"({"a":1})"), json({{"a", 1}}));
    EXPECT_THROW(game_tools::decode("{bad"), script::ScriptError);
    // Text cut off after the colon must throw, not give the empty object that empty text gives.
    EXPECT_THROW(game_tools::decode(std::string("{\"a\":", 5)), script::ScriptError);

    host.clearCalls();
    game_tools::send_data(1002, {{"card_value", 25}});
    auto calls = host.callsOf("send_data");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], 1002);
    EXPECT_EQ(json::parse(calls[0].args[1].get<std::string>()), json({{"card_value", 25}}));
}

TEST(MessageFields, WrongTypesGiveTheDefault) {
    // 1e20 does not fit an int, so it gives the default like a wrong type. In the list 3.0 is
    // whole and kept as 3, while "2" and null are dropped.
    const json body = json::parse(R"({"n": 7, "s": "x", "big": 1e20, "list": [1, "2", 3.0, null, 4], "obj": {}})");
    EXPECT_EQ(game_tools::intField(body, "n"), 7);
    EXPECT_EQ(game_tools::intField(body, "s", -1), -1);
    EXPECT_EQ(game_tools::intField(body, "big", -1), -1);
    EXPECT_EQ(game_tools::intField(json::array(), "n", 3), 3);
    EXPECT_EQ(game_tools::stringField(body, "s"), "x");
    EXPECT_TRUE(game_tools::arrayField(body, "obj").is_array());
    EXPECT_TRUE(game_tools::arrayField(body, "obj").empty());
    EXPECT_EQ(game_tools::intList(game_tools::arrayField(body, "list")), (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(game_tools::intList(json("text")).empty());
}

TEST(MessageFields, SeveralFoundInOneWalk) {
    // The keys must be in ascending byte order, the order in which the JSON object is walked. Each
    // answer stands at the position of its key, so f[3] belongs to "b".
    static constexpr std::array<std::string_view, 5> keys = {"", "a", "ab", "b", "\xC3\xA9"};
    static_assert(game_tools::sortedKeys(keys));
    static_assert(!game_tools::sortedKeys(std::array<std::string_view, 2>{"b", "a"}));
    // Keys before, between and after the wanted ones, a first byte shared, an empty key and a high byte
    // (which sorts after every ASCII one).
    const json body = {{"", 0}, {"A", 1}, {"aa", 2}, {"ab", 3}, {"abc", 4}, {"c", 6}, {"\xC3\xA9", 5}};
    auto f = game_tools::fields(body, keys);
    ASSERT_TRUE(f[0] && f[2] && f[4]);
    EXPECT_EQ(*f[0], 0);
    EXPECT_EQ(*f[2], 3);
    EXPECT_EQ(*f[4], 5);
    EXPECT_FALSE(f[1] || f[3]);
    for (const json& other : {json::array({1}), json(3), json()})
        for (const json* v : game_tools::fields(other, keys)) EXPECT_FALSE(v);
    // A long object: the same answers by looking each key up.
    json longer = body;
    for (int i = 0; i < 40; ++i) longer["z" + std::to_string(i)] = i;
    f = game_tools::fields(longer, keys);
    ASSERT_TRUE(f[0] && f[2] && f[4]);
    EXPECT_EQ(*f[2], 3);
    EXPECT_EQ(*f[4], 5);
    EXPECT_FALSE(f[1] || f[3]);
}
