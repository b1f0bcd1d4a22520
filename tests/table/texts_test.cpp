// Texts the table computes: fitted names, seat-head gold, settlement amounts, base score, inning, hu text.
#include <gtest/gtest.h>

#include "Controls/CGemeEndImageLine.h"
#include "UILabelEx2.h"
#include "game_layer.h"
#include "layers/LGameDetailEnd.h"
#include "tools/UILabelEx3.h"
#include "uilayer/frame_user_head.h"

namespace {

// One row of the three amount tests below: the number put in and the exact text expected. The
// loops stream the amount, so a failure names its row.
struct GoldCase {
    long long amount;
    const char* text;
};

// Digits are cut and trailing zeros dropped. Two decimals hold below 100000, one below 10000000,
// none from there on: 19999 gives 1.99, 120300 is 12.03, cut to 12.0 and shown as 12, and 12345678
// gives 1234.
TEST(SeatHeadGold, CutNeverRounded) {
    const GoldCase cases[] = {
        {0, "0"},           {-250, "-250"},       {9999, "9999"},         {10000, "1万"},
        {10050, "1万"},      {10100, "1.01万"},     {11400, "1.14万"},       {12000, "1.2万"},
        {12345, "1.23万"},   {15080, "1.5万"},      {19999, "1.99万"},       {99999, "9.99万"},
        {100000, "10万"},    {120300, "12万"},      {123456, "12.3万"},      {1234567, "123.4万"},
        {9999999, "999.9万"}, {10000000, "1000万"}, {12345678, "1234万"},
    };
    for (const auto& c : cases) EXPECT_EQ(frame_user_head::gold_text(c.amount), c.text) << c.amount;
}

// Unlike the seat head this rounds: 10049 is 1.0049 and becomes 1, 10050 is 1.005 and becomes
// 1.01. Decimals vanish only when both are zero, so 15000 keeps "1.50" while 19999 rounds up to a
// plain 2.
TEST(SettlementAmount, RoundedToTheHundredth) {
    const GoldCase cases[] = {
        {0, "0"},          {9999, "9999"},     {10000, "1万"},     {10049, "1万"},    {10050, "1.01万"},
        {12345, "1.23万"},  {15000, "1.50万"},  {19999, "2万"},     {123456, "12.35万"},
    };
    for (const auto& c : cases) EXPECT_EQ(CGemeEndImageLine::amountText(c.amount), c.text) << c.amount;
}

// The unit changes at 100000, not at 10000 as in the settlement text. Above it the rounding is the
// same: 129999 is 12.9999 and shows as 13.
TEST(BaseScore, PlainBelowAHundredThousandElseWan) {
    const GoldCase cases[] = {
        {50, "底分：50"},          {99999, "底分：99999"},       {100000, "底分：10万"},
        {123456, "底分：12.35万"},  {125000, "底分：12.50万"},    {129999, "底分：13万"},
    };
    for (const auto& c : cases) EXPECT_EQ(game_layer::baseScoreText(c.amount), c.text) << c.amount;
}

// With curr 3 the text says 3 while free and 4 otherwise. Before the first hand curr is 0, and
// both states show 1, never 0.
TEST(Inning, CurrentHandWhileFreeElseTheNextOne) {
    struct Case { int curr, total; bool free; const char* text; };
    const Case cases[] = {{3, 4, true, "3/4"}, {3, 4, false, "4/4"}, {0, 4, true, "1/4"}, {0, 8, false, "1/8"}};
    for (const auto& c : cases) EXPECT_EQ(game_layer::inningText(c.curr, c.total, c.free), c.text);
}

// In these rows the multiplier equals the code divided by 100, rounded down: 203 gives 2, 1621
// gives 16. The total is the second argument. Names are parted by two spaces and the total by
// four, so spacing counts in the comparison.
TEST(HuText, NamesMultipliersAndTotal) {
    EXPECT_EQ(LGameDetailEnd::huText({203, 413}, 8), "自摸 x2  清一色 x4    合计 8 倍");
    EXPECT_EQ(LGameDetailEnd::huText({1621}, 16), "清风 x16    合计 16 倍");
    // A code without a name keeps its multiplier.
    EXPECT_EQ(LGameDetailEnd::huText({999}, 9), " x9    合计 9 倍");
}

// Font size 20: a Chinese character is 20 px, an ASCII one 10 px.
TEST(FrameFittingLabel, CutsAndBreaks) {
    struct Case { const char* text; float width; int mode; const char* out; };
    // Mode 0 cuts and mode 1 breaks lines. In a width of 120 six characters fill the line and the
    // "..." is added on top, beyond the width. Breaking puts the newline before the character that
    // overflows, even the first one, hence the leading newline at width 10.
    const Case cases[] = {
        {"", 50, 0, ""},
        {"abc", 30, 0, "abc"},
        {"abc", 30, 1, "abc"},
        {"一二三四五六七八九十", 120, 0, "一二三四五六..."},
        {"一二三四五六七", 125, 0, "一二三四五六"},  // only the last overflows: dropped, no "..."
        {"一二", 10, 0, "..."},
        {"一二三", 45, 1, "一二\n三"},
        {"一二", 10, 1, "\n一\n二"},
        {"ab😀c", 20, 0, "ab..."},
    };
    for (const auto& c : cases) EXPECT_EQ(UILabelEx3::fit(c.text, c.width, 20, c.mode), c.out) << c.text;
    // Without a mode argument setTextEx cuts like mode 0, using the label's own font size of 20.
    auto label = UILabelEx3::create("", "", 20);
    label->setTextEx("一二三四五六七八九十", 120);
    EXPECT_EQ(label->getString(), "一二三四五六...");
}

TEST(GameFittingLabel, KeepsTheStartWithinWidthMinusThirty) {
    struct Case { const char* text; float width; float font; const char* out; };
    // The full text is measured against the width, but once it is too long the kept part must fit
    // the width minus 30. Nine characters take 180 px, over 160, so 130 px remain and six of them
    // (120 px) stay. In the last row 40 px remain, filled by one character and the emoji, which
    // counts as 20 px and is kept whole.
    const Case cases[] = {
        {"", 160, 20, ""},
        {"一二三四五六七", 150, 20, "一二三四五六七"},  // 140 px fits 150 although over 120
        {"一二三四五六七八九", 160, 20, "一二三四五六..."},  // at most 130 px kept
        {"abc一", 90, 40, "abc"},  // only the last character (40 px) is too wide: no "..."
        {"一😀二三四五六", 70, 20, "一😀..."},
    };
    for (const auto& c : cases) EXPECT_EQ(UILabelEx2::fit(c.text, c.width, c.font), c.out) << c.text;
}

}  // namespace
