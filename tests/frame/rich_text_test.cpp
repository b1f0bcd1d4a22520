// The colour-markup text block.
#include <gtest/gtest.h>

#include "eng/director.h"
#include "tools/RichText.h"

namespace {

class RichTextTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::reset(); }
    void TearDown() override { eng::Director::reset(); }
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
    EXPECT_EQ(r->labels()[0]->getPosition(), eng::Vec2(0, 12));
}

TEST_F(RichTextTest, TagsColourTheirRunsSideBySide) {
    auto r = RichText::create(20);
    r->setText("<color value=0xffff0000>红色<color value=0xff00ff00>绿");
    ASSERT_EQ(r->labels().size(), 2u);
    EXPECT_EQ(texts(*r), (std::vector<std::string>{"红色", "绿"}));
    EXPECT_EQ(r->labels()[0]->getTextColor(), eng::Color4B(255, 0, 0, 255));
    EXPECT_EQ(r->labels()[1]->getTextColor(), eng::Color4B(0, 255, 0, 255));
    EXPECT_EQ(r->labels()[1]->getPosition(), eng::Vec2(40, 12));
}

TEST_F(RichTextTest, LinesBreakAtTheWidth) {
    auto r = RichText::create(20, std::nullopt, 50);
    r->setText("<color value=0xff0000ff>一二三四<color value=0xffffffff>五六");
    // Two full-width characters fit in 50; four lines of 24.
    EXPECT_EQ(texts(*r), (std::vector<std::string>{"一二", "三四", "", "五六"}));
    EXPECT_EQ(r->getContentSize(), eng::Size(40, 72));
    EXPECT_EQ(r->labels()[1]->getPosition(), eng::Vec2(0, 36));
    EXPECT_EQ(r->labels()[3]->getPosition(), eng::Vec2(0, 12));
}

TEST_F(RichTextTest, DamagedTagsGiveWhite) {
    struct Case { std::string hex; eng::Color3B color; };
    const Case cases[] = {{"ff0000", {255, 0, 0}}, {"ff00", {255, 255, 255}}, {"zz0000", {255, 255, 255}},
                          {"", {255, 255, 255}}, {"ff00000", {255, 255, 255}}};
    for (const auto& c : cases) EXPECT_EQ(RichText::get_color(c.hex), c.color) << c.hex;
    auto r = RichText::create(20);
    r->setText("<color value=0xffab>x");
    ASSERT_EQ(r->labels().size(), 1u);
    EXPECT_EQ(r->labels()[0]->getString(), "x");
    EXPECT_EQ(r->labels()[0]->getTextColor(), eng::Color4B(255, 255, 255, 255));
    r->setText("<color value=0x");  // cut off: nothing to show, nothing breaks
    EXPECT_EQ(r->labels().size(), 1u);
    EXPECT_EQ(r->getChildrenCount(), 2u);  // the earlier label stays, hidden
    EXPECT_FALSE(r->getChildren()[0]->isVisible());
    EXPECT_EQ(RichText::get_text("a中b"), (std::vector<std::string>{"a", "中", "b"}));
}

}  // namespace
