/*
 * Offers the player sets of claims and checks the bar of buttons that results, its layout and what
 * a press reports. A button with a single option reports through the kit's callback at once, while
 * one with several opens a chooser whose tiles then report the option they belong to. Reports
 * gather in a shared list of type and value pairs, which the tests compare as a whole, so an extra
 * or missing report fails too.
 */
#include "kit_fixture.h"

namespace {

class HandleBarTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit().setHandleClickedFunc([this](const HandleResult& r) { picks.push_back({r.handle_type, r.card_value}); });
    }
    // Dereferences the kit's bar, so a test shows an offer before using it.
    CHandleSelect3D& bar() { return *kit().handleSelect(); }
    // Taps the middle of the node's world box, so the press goes through the director's touch
    // handling instead of calling a handler directly.
    static void press(eng::Node* n) {
        const eng::Rect box = n->getWorldBoundingBox();
        eng::Director::instance().tap({box.getMidX(), box.getMidY()});
    }
    std::vector<std::pair<int, int>> picks;
};

TEST_F(HandleBarTest, ButtonsAndBackgroundByOffer) {
    struct Case { std::vector<HandleOption> offer; std::vector<int> order; };
    // Buttons follow the offer's order, as the swapped pass and peng show. Claims of one kind
    // share a button: in the last row two chi options among five offers leave four buttons.
    const Case cases[] = {
        {{{HandleType::pass, 0}}, {HandleButtonIndex::Pass}},
        {{{HandleType::pass, 0}, {HandleType::b_peng, 15}, {HandleType::hu, 15}},
         {HandleButtonIndex::Pass, HandleButtonIndex::Peng, HandleButtonIndex::Hu}},
        {{{HandleType::b_peng, 15}, {HandleType::pass, 0}}, {HandleButtonIndex::Peng, HandleButtonIndex::Pass}},
        {{{HandleType::pass, 0}, {HandleType::b_chi_left, 12}, {HandleType::b_chi_mid, 13}, {HandleType::b_gang, 15},
          {HandleType::ting, 0}},
         {HandleButtonIndex::Pass, HandleButtonIndex::Chi, HandleButtonIndex::Gang, HandleButtonIndex::Ting}},
    };
    for (const Case& c : cases) {
        kit().showHandleSelect(c.offer);
        EXPECT_TRUE(bar().isVisible());
        EXPECT_EQ(bar().getLocalZOrder(), 2000);
        ASSERT_EQ(bar().slotOrder(), c.order);
        const int n = static_cast<int>(c.order.size());
        eng::ImageView* bg = bar().background();
        // Gives 218, 362, 506 and 650 for one to four buttons.
        const float bg_w = 144.f * (n + 1) - 70;
        EXPECT_FLOAT_EQ(bg->getContentSize().width, bg_w);
        EXPECT_FLOAT_EQ(bg->getContentSize().height, 138);
        EXPECT_TRUE(bg->isScale9Enabled());
        EXPECT_EQ(bg->getCapInsets(), n == 1 ? eng::Rect(30, 0, 480, 138) : eng::Rect(135, 0, 270, 138));
        // The centre moves with the width, so the right edge stays 30 from the screen's edge for
        // any number of buttons.
        EXPECT_TRUE(Near(bg->getPosition(), {W - bg_w / 2 - 30, 1.8f * 138}));
        const float bw = bar().button(1)->getContentSize().width;
        for (int slot = 1; slot <= 6; ++slot) {
            auto it = std::find(c.order.begin(), c.order.end(), slot);
            // All six buttons exist whatever the offer; those not offered are hidden and must not
            // take touches either.
            eng::Button* b = bar().button(slot);
            EXPECT_EQ(b->isVisible(), it != c.order.end()) << slot;
            EXPECT_EQ(b->isTouchEnabled(), it != c.order.end()) << slot;
            if (it == c.order.end()) continue;
            const int i = static_cast<int>(it - c.order.begin());
            // Buttons are centred as a group: three stand at -1, 0 and +1 button widths from the
            // middle, four at -1.5, -0.5, +0.5 and +1.5.
            EXPECT_TRUE(Near(b->getPosition(), {bg_w / 2 + (i - (n - 1) / 2.f) * bw, 138 / 2.f - 7})) << slot;
        }
    }
    EXPECT_FLOAT_EQ(144.f * 2 - 70, 218);  // the narrow background of a single button

    // Nothing the bar knows: no buttons and no bar.
    kit().showHandleSelect({{HandleType::jiang, 11}});
    EXPECT_FALSE(bar().isVisible());
    EXPECT_EQ(kit().getHandleSelectButton(HandleButtonIndex::Pass), nullptr);
}

TEST_F(HandleBarTest, SingleOptionsReportAtOnce) {
    kit().showHandleSelect({{HandleType::pass, 0}, {HandleType::b_chi_left, 12}, {HandleType::hu, 33}}, 13);
    press(bar().button(HandleButtonIndex::Chi));
    press(bar().button(HandleButtonIndex::Hu));
    press(bar().button(HandleButtonIndex::Pass));
    // The chi keeps its offered 12, while hu is reported with 0 although 33 was offered.
    EXPECT_EQ(picks, (std::vector<std::pair<int, int>>{
                         {HandleType::b_chi_left, 12}, {HandleType::hu, 0}, {HandleType::pass, 0}}));
    EXPECT_TRUE(bar().isVisible());  // the game hides it
    kit().hideHandleSelect();
    EXPECT_FALSE(bar().isVisible());
}

TEST_F(HandleBarTest, SeveralGangsOpenTheChooser) {
    kit().showHandleSelect({{HandleType::pass, 0}, {HandleType::b_gang, 15}, {HandleType::a_gang, 31}}, 15);
    CHandleHint3D* hint = bar().gangHint();
    EXPECT_FALSE(hint->isVisible());
    press(bar().button(HandleButtonIndex::Gang));
    EXPECT_TRUE(picks.empty());
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getHintCount(), 2);
    // Chooser tiles are numbered from the right, so the first gang offered is card 1 and the
    // second is card 2; here the low value was offered first but is found at 2.
    CSelfHandCard3D* low = hint->card(2);
    CSelfHandCard3D* high = hint->card(1);
    EXPECT_EQ(low->getCardValue(), 15);  // the wild value keeps its own face in a gang
    EXPECT_EQ(high->getCardValue(), 31);
    EXPECT_LT(low->getPositionX(), high->getPositionX());
    // The gang button sits in the right half: the chooser opens to the left of its base point.
    EXPECT_EQ(hint->getDir(), HandleHintDir::right);
    // Adding half the width gives the right edge, which is pinned to the base point however wide
    // the chooser grows; the next check pins the bottom edge likewise.
    EXPECT_NEAR(hint->getPositionX() + hint->getContentSize().width / 2, hint->getBasePosition().x + 90, 0.01);
    EXPECT_NEAR(hint->getPositionY() - hint->getContentSize().height / 2, hint->getBasePosition().y - 25, 0.01);
    press(high);
    // The pick leaves the chooser open, which is why the next press on the gang button closes it.
    EXPECT_EQ(picks, (std::vector<std::pair<int, int>>{{HandleType::a_gang, 31}}));

    press(bar().button(HandleButtonIndex::Gang));  // a second press hides it and sends nothing
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(HandleBarTest, ChiChooserShowsRunsWithTheWhiteDragonForTheWild) {
    // The two runs are 12, 13, 14 and 14, 15, 16; cards 1 to 3 belong to the first, and card 4
    // begins the second.
    kit().showHandleSelect({{HandleType::pass, 0}, {HandleType::b_chi_left, 12}, {HandleType::b_chi_right, 16}}, 13);
    press(bar().button(HandleButtonIndex::Chi));
    CHandleHint3D* hint = bar().chiHint();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_FALSE(bar().gangHint()->isVisible());
    // Option 1 (chi left of 12): 14, wild 13 as the white dragon, 12; highest on the right.
    EXPECT_EQ(hint->card(1)->getCardValue(), 14);
    EXPECT_EQ(hint->card(2)->getCardValue(), 47);
    EXPECT_EQ(hint->card(3)->getCardValue(), 12);
    EXPECT_GT(hint->card(1)->getPositionX(), hint->card(3)->getPositionX());
    // Option 1 stands at the right end.
    EXPECT_GT(hint->card(3)->getPositionX(), hint->card(4)->getPositionX());
    const float w = hint->card(1)->getContentSize().width;
    // Each run is three tiles plus 20, scaled by 0.7; two runs and a margin of 40 make the width.
    // With w = 100 that is 320 * 0.7 * 2 + 40 = 488.
    EXPECT_NEAR(hint->getContentSize().width, (3 * w + 20) * 0.7f * 2 + 40, 0.01);
    // This is the tile showing 47, yet the report carries the option's own 12: a press picks the
    // run, not the face.
    press(hint->card(2));
    EXPECT_EQ(picks, (std::vector<std::pair<int, int>>{{HandleType::b_chi_left, 12}}));

    // A new offer clears the chooser.
    kit().showHandleSelect({{HandleType::pass, 0}});
    // The same chooser object is emptied and hidden, so the pointer taken earlier still serves.
    EXPECT_EQ(hint->getHintCount(), 0);
    EXPECT_FALSE(hint->isVisible());
}

}  // namespace
