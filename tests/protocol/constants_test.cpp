/*
 * Pins the fixed tables of the game's configuration: the hu codes with their names and
 * multipliers, the server message ids that count as known, and the wind that belongs to each
 * chair.
 */
#include <gtest/gtest.h>

#include "cards_3d_config.h"
#include "game_config.h"

TEST(HuKinds, EveryCodeHasItsNameAndMultiplier) {
    struct Case { int code; const char* name; int mul; };
    // In each row the code divided by 100 gives the multiplier: 413 / 100 is 4 and 1621 / 100 is
    // 16. Codes 213 and 413 share a name, so a name does not identify a code.
    const Case cases[] = {
        {101, "平胡", 1}, {102, "十三不靠", 1}, {203, "自摸", 2}, {204, "海底捞月", 2}, {205, "杠上开花", 2},
        {206, "爆头", 2}, {207, "天胡", 2}, {208, "人胡", 2}, {209, "碰碰胡", 2}, {210, "全求人", 2},
        {211, "地胡", 2}, {212, "混一色", 2}, {213, "清一色", 2}, {214, "七对子", 2}, {215, "七风", 2},
        {413, "清一色", 4}, {416, "杠爆", 4}, {417, "财神头", 4}, {418, "清七对", 4}, {819, "乱风", 8},
        {820, "三财一刻", 8}, {1621, "清风", 16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HuTypeName(c.code), c.name) << c.code;
        EXPECT_EQ(HuTypeMultiple(c.code), c.mul) << c.code;
    }
    // A name added to the table without a row here fails on the count.
    EXPECT_EQ(std::size(HuTypeNames), std::size(cases));
    EXPECT_EQ(HuTypeName(0), "");
    EXPECT_EQ(HuTypeName(999), "");
}

TEST(MessageIds, OnlyNamedServerIdsAreKnown) {
    for (int id : {104, 120, 121, 122, 123, 127, 131, 134, 136, 138, 140, 100, 146, 1002})
        EXPECT_FALSE(S2CP::known(id)) << id;
    for (int id : S2CP::all) EXPECT_TRUE(S2CP::known(id)) << id;
    EXPECT_EQ(std::size(S2CP::all), 31u);
}

TEST(Winds, OwnChairGivesOwnWind) {
    EXPECT_EQ(TableFeng::ofChair(0), TableFeng::east);
    EXPECT_EQ(TableFeng::ofChair(1), TableFeng::south);
    EXPECT_EQ(TableFeng::ofChair(2), TableFeng::west);
    EXPECT_EQ(TableFeng::ofChair(3), TableFeng::north);
    EXPECT_EQ(TableFeng::ofChair(-1), TableFeng::none);
    EXPECT_EQ(TableFeng::ofChair(4), TableFeng::none);
}
