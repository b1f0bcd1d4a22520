// Deterministic text metrics and the labels built on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "eng/eng.h"

using namespace eng;

namespace {

class TextMetrics : public ::testing::Test {
protected:
    void SetUp() override { Director::reset(); }
    void TearDown() override { Director::reset(); }
};

TEST_F(TextMetrics, WidthsAndHeights) {
    struct Case { const char* text; float size, wrap; Size expect; };
    const Case cases[] = {
        {"", 20, 0, {0, 0}},
        {"abc", 20, 0, {30, 20}},
        {"胡牌", 20, 0, {40, 20}},
        {"A胡1", 24, 0, {48, 24}},
        {"，。「」", 10, 0, {40, 10}},     // CJK punctuation
        {"ＡＢ１", 10, 0, {30, 10}},       // full-width forms
        {"ab\n胡胡胡", 10, 0, {30, 20}},   // widest line, two lines
        {"ab\n", 10, 0, {10, 20}},
        {"abcdef", 10, 15, {15, 20}},       // three per line
        {"胡胡胡胡胡", 10, 25, {20, 30}},
        {"a胡b胡", 10, 18, {15, 20}},       // "a胡" then "b胡"
        {"胡", 10, 4, {10, 10}},            // a glyph wider than the wrap still takes a line
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text_metrics::measure(c.text, c.size, c.wrap), c.expect);
    }
    EXPECT_EQ(text_metrics::wrap("a胡b胡", 10, 18), (std::vector<std::string>{"a胡", "b胡"}));
    EXPECT_EQ(text_metrics::width("ab\n胡胡胡", 10), 30);

    // A label's size is the size of the lines the renderer draws.
    for (const char* text : {"ab\n\n胡a胡胡b\n", "\n", "a\xff胡\nbbbbbbb", "胡胡 胡胡 ab"}) {
        for (float wrap : {0.f, 9.f, 15.f, 25.f}) {
            SCOPED_TRACE(std::string(text) + " / " + std::to_string(wrap));
            auto lines = text_metrics::wrap(text, 10, wrap);
            float widest = 0;
            for (auto& l : lines) widest = std::max(widest, text_metrics::width(l, 10));
            EXPECT_EQ(text_metrics::measure(text, 10, wrap), Size(widest, 10.f * lines.size()));
        }
    }
}

TEST_F(TextMetrics, BadBytesCountAsOneHalfWidthCharEach) {
    struct Case { std::string text; size_t codePoints; float width; };
    const Case cases[] = {
        {"\xff", 1, 5},
        {"a\xe8\x83", 3, 15},            // a truncated three-byte sequence: two bad bytes
        {"\xc0\xaf", 2, 10},             // overlong slash
        {"\xed\xa0\x80", 3, 15},         // an encoded surrogate
        {"\xe8\x83\xa1\x80", 2, 15},     // a good CJK char and a stray continuation byte
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text_metrics::decodeUtf8(c.text).size(), c.codePoints);
        EXPECT_EQ(text_metrics::width(c.text, 10), c.width);
    }
    std::u32string round = U"a胡\U0001F600";
    EXPECT_EQ(text_metrics::decodeUtf8(text_metrics::encodeUtf8(round)), round);
}

TEST_F(TextMetrics, LabelContentSizeFollowsTheMetrics) {
    auto t = Text::create("abc", "", 20);
    EXPECT_EQ(t->getContentSize(), Size(30, 20));
    EXPECT_EQ(t->getAnchorPoint(), Vec2(0.5f, 0.5f));
    t->setString("胡牌了");
    EXPECT_EQ(t->getContentSize(), Size(60, 20));
    t->setFontSize(30);
    EXPECT_EQ(t->getContentSize(), Size(90, 30));
    t->setDimensions(60, 0);  // wraps; the width is the dimension
    EXPECT_EQ(t->getContentSize(), Size(60, 60));
    EXPECT_EQ(t->lines(), (std::vector<std::string>{"胡牌", "了"}));
    t->setDimensions(200, 100);
    EXPECT_EQ(t->getContentSize(), Size(200, 100));
    EXPECT_EQ(t->getAutoRenderSize(), Size(90, 30));
    t->setDimensions(0, 0);
    EXPECT_EQ(t->getContentSize(), Size(90, 30));
}

TEST_F(TextMetrics, BitmapFontLabelUsesTheFontsLineHeight) {
    auto dir = std::filesystem::temp_directory_path() / ("engtext_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "num.fnt") << "info face=\"num\"\ncommon lineHeight=40 base=32 scaleW=256\n";
    FileUtils::instance().setRoot(dir.string());
    auto b = TextBMFont::create("12", "num.fnt");
    EXPECT_EQ(b->lineHeight(), 40);
    EXPECT_EQ(b->getContentSize(), Size(40, 40));
    b->setFntFile("missing.fnt");
    EXPECT_EQ(b->lineHeight(), 24);
    EXPECT_EQ(b->getContentSize(), Size(24, 24));
    b->setString("胡");
    EXPECT_EQ(b->getContentSize(), Size(24, 24));
    std::filesystem::remove_all(dir);
}

// A bitmap-font label is as wide as its glyphs' advances; a glyph without an advance (or a damaged one)
// advances by its width, and a code point the font lacks by the metrics' cell at the font's line height.
TEST_F(TextMetrics, BitmapFontLabelFollowsTheFontsAdvances) {
    auto dir = std::filesystem::temp_directory_path() / ("engadv_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "adv.fnt") << "common lineHeight=20 base=16 scaleW=64 scaleH=20\npage id=0 file=\"adv.png\"\n"
                                      "char id=49 x=0 y=0 width=10 height=20 xoffset=-2 yoffset=0 xadvance=6\n"
                                      "char id=50 x=10 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=14\n"
                                      "char id=51 x=20 y=0 width=9 height=20\n"
                                      "char id=52 x=30 y=0 width=10 height=20 xadvance=-5\n"
                                      "char id=53 x=40 y=0 width=10 height=20 xadvance=nan\n";
    FileUtils::instance().setRoot(dir.string());
    struct Case { const char* text; Size expect; };
    const Case cases[] = {
        {"12", {20, 20}},   {"211", {26, 20}},  {"3", {9, 20}},         {"4", {10, 20}}, {"5", {10, 20}},
        {"1万", {26, 20}},  {"1a", {16, 20}},   {"12\n1", {20, 40}},    {"", {0, 0}},
    };
    auto b = TextBMFont::create("", "adv.fnt");
    for (const Case& c : cases) {
        b->setString(c.text);
        EXPECT_EQ(b->getContentSize(), c.expect) << c.text;
    }
    std::filesystem::remove_all(dir);
}

TEST_F(TextMetrics, RichTextLaysElementsOutAndWraps) {
    auto r = RichText::create();
    r->pushBackElement(RichText::textElement(1, {255, 0, 0}, 255, "ab", "", 20));
    r->pushBackElement(RichText::textElement(2, {0, 255, 0}, 255, "胡胡", "", 10));
    r->formatText();
    ASSERT_EQ(r->pieces().size(), 2u);
    EXPECT_EQ(r->getContentSize(), Size(40, 20));
    EXPECT_EQ(r->pieces()[1].box, Rect(20, 0, 20, 10));

    r->ignoreContentAdaptWithSize(false);
    r->setContentSize({30, 0});
    r->pushBackElement(RichText::newLineElement());
    r->pushBackElement(RichText::textElement(3, {}, 255, "xy", "", 10));
    const auto& p = r->pieces();
    // "ab" (20) + "胡" (10) fill the first line, the second "胡" wraps, the new line puts "xy" below.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].text, "ab");
    EXPECT_EQ(p[1].text, "胡");
    EXPECT_EQ(p[2].text, "胡");
    EXPECT_EQ(p[3].text, "xy");
    EXPECT_EQ(r->getContentSize(), Size(30, 40));
    EXPECT_EQ(p[0].box, Rect(0, 20, 20, 20));
    EXPECT_EQ(p[2].box, Rect(0, 10, 10, 10));
    EXPECT_EQ(p[3].box, Rect(0, 0, 10, 10));
}

}  // namespace
