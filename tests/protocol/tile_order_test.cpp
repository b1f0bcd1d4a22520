#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game_logic.h"

using V = std::vector<int>;

TEST(TileOrder, SortWithTheWildTile) {
    struct Case { V hand; std::optional<int> wild; V sorted; };
    const Case cases[] = {
        {{47, 11, 25, 29, 23, 47}, 25, {25, 11, 23, 47, 47, 29}},
        {{12, 47, 41}, 47, {47, 12, 41}},
        {{47, 11, 25}, std::nullopt, {11, 25, 47}},
        {{33, 25, 33, 11, 25, 47}, 33, {33, 33, 11, 25, 25, 47}},  // white dragon after everything below 33
        {{47, 12, 0}, 0, {0, 47, 12}},                              // 0 is a given wild value
        {{}, 25, {}},
    };
    for (const auto& c : cases) {
        V v = c.hand;
        game_logic::sortValuesSmall2Big(v, c.wild);
        EXPECT_EQ(v, c.sorted);
    }
}

TEST(TileOrder, HandSortDropsEmptyValues) {
    EXPECT_EQ(game_logic::clearInvalidValue({0, 13, 0, 12}), (V{13, 12}));
    const V given{12, 47, 0, 11};
    EXPECT_EQ(game_logic::sortHandValues(given, 0), (V{47, 11, 12}));
    EXPECT_EQ(given, (V{12, 47, 0, 11}));  // the argument is not changed
    EXPECT_EQ(game_logic::sortHandValues({0, 0}, 25), V{});
}

TEST(TileOrder, InsertionSlotOfTheDrawnTile) {
    const V hand{25, 11, 23, 47, 29};
    struct Case { V hand; int drawn, wild, slot; };
    const Case cases[] = {
        {hand, 24, 25, 4}, {hand, 26, 25, 5}, {hand, 47, 25, 5}, {hand, 25, 25, 1}, {hand, 11, 25, 3},
        {hand, 30, 25, 6},                       // above everything: after the last tile
        {hand, 11, 0, 6}, {{}, 11, 0, 1},        // no wild tile: always after the last
        {{47, 12, 41}, 47, 47, 1},               // the wild white dragon goes first
        {{47, 12, 41}, 13, 47, 3},
        {{}, 13, 25, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game_logic::findCardInHandPosition(c.hand, c.drawn, c.wild), c.slot)
            << "drawn " << c.drawn << " wild " << c.wild;
}

TEST(TileOrder, LongListsSortAsShortOnes) {
    // Lists past a hand's length take another path: every length gives the same order by the same rule.
    V all;
    for (int i = 0; i < 48; ++i) all.push_back((i * 37) % 50);
    for (size_t n = 0; n <= all.size(); ++n) {
        V v(all.begin(), all.begin() + static_cast<long>(n));
        game_logic::sortValuesSmall2Big(v, 25);
        V wild, rest;
        for (int t : V(all.begin(), all.begin() + static_cast<long>(n))) (t == 25 ? wild : rest).push_back(t);
        std::stable_sort(rest.begin(), rest.end(), [](int a, int b) { return (a == 47 ? 25 : a) < (b == 47 ? 25 : b); });
        wild.insert(wild.end(), rest.begin(), rest.end());
        EXPECT_EQ(v, wild) << n;
    }
}
