// The colour-markup text block.
#include <algorithm>

#include <gtest/gtest.h>

#include "eng/director.h"
#include "tools/RichText.h"

namespace {

// The director is shared between tests, so it is reset on both sides of each one to keep nodes and
// timing from carrying over.
class RichTextTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::reset(); }
    void TearDown() override { eng::Director::reset(); }
    // Returns the texts in the order of labels(), which covers the labels in use for the current
    // text and not the spare ones.
    static std::vector<std::string> texts(const RichText& r) {
        std::vector<std::string> out;
        for (auto* l : r.labels()) out.push_back(l->getString());
        return out;
    }
};

TEST_F(RichTextTest, PlainTextTakesTheDefaultColourOnOneLine) {
    auto r = RichText::create(20, eng::Color3B(10, 20, 30));
    r->setText("你好abc");
    ASSERT_EQ(r->labels().size(), 1u);
    EXPECT_EQ(r->labels()[0]->getString(), "你好abc");
    EXPECT_EQ(r->labels()[0]->getTextColor(), eng::Color4B(10, 20, 30, 255));
    EXPECT_EQ(r->getContentSize(), eng::Size(70, 24));  // 2 x 20 + 3 x 10 wide, one line of 20 + 4
    // A label sits at the left end of its line and at half the line height: 24 / 2 = 12.
    EXPECT_EQ(r->labels()[0]->getPosition(), eng::Vec2(0, 12));
}

TEST_F(RichTextTest, TagsColourTheirRunsSideBySide) {
    auto r = RichText::create(20);
    // A tag colours everything up to the next tag and needs no closing one. Its value is an alpha
    // pair followed by red, green and blue.
    r->setText("<color value=0xffff0000>红色<color value=0xff00ff00>绿");
    ASSERT_EQ(r->labels().size(), 2u);
    EXPECT_EQ(texts(*r), (std::vector<std::string>{"红色", "绿"}));
    EXPECT_EQ(r->labels()[0]->getTextColor(), eng::Color4B(255, 0, 0, 255));
    EXPECT_EQ(r->labels()[1]->getTextColor(), eng::Color4B(0, 255, 0, 255));
    // The second run begins where the first one ends: two full-width characters of 20 make 40.
    EXPECT_EQ(r->labels()[1]->getPosition(), eng::Vec2(40, 12));
}

TEST_F(RichTextTest, LinesBreakAtTheWidth) {
    auto r = RichText::create(20, std::nullopt, 50);
    r->setText("<color value=0xff0000ff>一二三四<color value=0xffffffff>五六");
    // Two full-width characters fit in 50; four lines of 24.
    EXPECT_EQ(texts(*r), (std::vector<std::string>{"一二", "三四", "", "五六"}));
    // Four labels make three lines, because the empty one shares the second line: 3 x 24 = 72. The
    // width is that of the longest line, 40, not the limit of 50.
    EXPECT_EQ(r->getContentSize(), eng::Size(40, 72));
    // Heights count from the bottom, so the second of three lines is at 24 + 12 = 36 and the last
    // at 12.
    EXPECT_EQ(r->labels()[1]->getPosition(), eng::Vec2(0, 36));
    EXPECT_EQ(r->labels()[3]->getPosition(), eng::Vec2(0, 12));
}

TEST_F(RichTextTest, DamagedTagsGiveWhite) {
    struct Case { std::string hex; eng::Color3B color; };
    // Exactly six hexadecimal digits make a colour. One digit too many, too few or of the wrong
    // kind turns the whole value white, not just the damaged part.
    const Case cases[] = {{"ff0000", {255, 0, 0}}, {"ff00", {255, 255, 255}}, {"zz0000", {255, 255, 255}},
                          {"", {255, 255, 255}}, {"ff00000", {255, 255, 255}}};
    for (const auto& c : cases) EXPECT_EQ(RichText::get_color(c.hex), c.color) << c.hex;
    auto r = RichText::create(20);
    // After the alpha pair only "ab" is left, so the colour falls back to white, but the text
    // behind the tag is still shown.
    r->setText("<color value=0xffab>x");
    ASSERT_EQ(r->labels().size(), 1u);
    EXPECT_EQ(r->labels()[0]->getString(), "x");
    EXPECT_EQ(r->labels()[0]->getTextColor(), eng::Color4B(255, 255, 255, 255));
    r->setText("<color value=0x");  // cut off: nothing to show, nothing breaks
    // Even a text with nothing to show yields one label, which holds an empty string.
    EXPECT_EQ(texts(*r), std::vector<std::string>{""});
    EXPECT_EQ(r->labels()[0]->getTextColor(), eng::Color4B(255, 255, 255, 255));
    // The split goes by whole characters and not by bytes, so a character of several bytes stays
    // in one piece.
    EXPECT_EQ(RichText::get_text("a中b"), (std::vector<std::string>{"a", "中", "b"}));
}

// The colour is the six digits after the alpha pair, whatever stands between them and the bracket.
TEST_F(RichTextTest, TagColourIsTheSixDigitsAfterTheAlphaPair) {
    struct Case { std::string text; eng::Color3B color; std::string shown; };
    // Extra digits before the bracket are dropped and not shown as text. In the last case "abcdef"
    // would pass for hexadecimal digits, but the search for the colour must stop at the bracket.
    const Case cases[] = {
        {"<color value=0xff123456>abc", {0x12, 0x34, 0x56}, "abc"},
        {"<color value=0xff12345678>abc", {0x12, 0x34, 0x56}, "abc"},
        {"<color value=0x00ABCDEF>x", {0xab, 0xcd, 0xef}, "x"},
        {"<color value=0xff12>abcdef", {255, 255, 255}, "abcdef"},
    };
    auto r = RichText::create(20);
    for (const auto& c : cases) {
        r->setText(c.text);
        ASSERT_EQ(r->labels().size(), 1u) << c.text;
        EXPECT_EQ(r->labels()[0]->getString(), c.shown) << c.text;
        EXPECT_EQ(r->labels()[0]->getTextColor(), eng::Color4B(c.color, 255)) << c.text;
    }
}

// Texts one after another take the earlier labels again: the block never holds more than the most one needed.
TEST_F(RichTextTest, EarlierLabelsAreTakenAgain) {
    auto r = RichText::create(20, std::nullopt, 50);
    r->setText("一二三四五六");  // three lines
    ASSERT_EQ(r->labels().size(), 3u);
    // A copy of the label pointers, kept so that the labels shown later can be recognised as the
    // same objects.
    const auto first = r->labels();
    // Alternates between one label and two, so labels are given up and taken again a hundred
    // times; the last round, 99, is odd and leaves two in use.
    for (int i = 0; i < 100; ++i) r->setText(i % 2 ? "<color value=0xffff0000>一<color value=0xff00ff00>二" : "一");
    EXPECT_EQ(r->getChildrenCount(), 3u);
    r->setText("<color value=0xffff0000>一<color value=0xff00ff00>二");
    ASSERT_EQ(r->labels().size(), 2u);
    EXPECT_EQ(r->labels()[1]->getTextColor(), eng::Color4B(0, 255, 0, 255));
    EXPECT_EQ(r->labels()[1]->getPosition(), eng::Vec2(20, 12));
    int shown = 0;
    // All three labels remain children and only the spare one is hidden, so children and visible
    // labels differ: three against two.
    for (const auto& c : r->getChildren()) {
        shown += c->isVisible();
        EXPECT_NE(std::find(first.begin(), first.end(), c.get()), first.end());
    }
    EXPECT_EQ(shown, 2);
    r->setText("一二三四五六");
    EXPECT_EQ(texts(*r), (std::vector<std::string>{"一二", "三四", "五六"}));
    // Going back to three lines brings the hidden label into use again without making a fourth.
    EXPECT_EQ(r->getChildrenCount(), 3u);
}

}  // namespace
