/*
 * Checks the own seat's row, hand and melds, through its controller, mostly without starting the
 * kit's front end. Places are expected in units of the hand scale, which follows from the width of
 * the area and the largest hand. The controller draws from the model, so a test fills the model
 * first and then asks for a redraw. The last test starts the whole kit and compares the drawn tree
 * as text.
 */
#include <sstream>

#include "kit_fixture.h"

namespace {

// The first n of 17 different tiles in rising order, so n must stay within 0 to 17. As no value
// repeats, a value identifies its slot.
std::vector<int> hand(int n) {
    static const int kTiles[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28};
    return {kTiles, kTiles + n};
}

class OwnHandTest : public KitTest {
protected:
    void start(float width = W, int max_hand = 14) { self().init(root.get(), {width, H}, max_hand); }
    // The model is filled before the controller is called, because setHeapCards() lays the hand as
    // well: where the hand starts depends on the melds. Meld values run up from 31 and so do not
    // occur in the hand.
    void deal(int n, int melds = 0) {
        std::vector<MeldRecord> heaps;
        for (int i = 0; i < melds; ++i) heaps.push_back({HandleType::b_peng, 31 + i, UserIndex::left, std::nullopt});
        logic().setHeaps(UserIndex::down, heaps);
        logic().setCards(UserIndex::down, LayoutCardsType::hand, hand(n));
        self().setHeapCards(heaps);
    }
};

// The tree as it draws: each node's name, place, scale, z-order, visibility and frame, children in their
// drawing order.
void describe(const eng::Node* n, std::ostringstream& out, int depth = 0) {
    // The indent shows the depth, so a node that moved to another parent changes the text even if
    // all its own values stay the same.
    out << std::string(static_cast<size_t>(depth), ' ') << n->getName() << ' ' << n->getPositionX() << ','
        << n->getPositionY() << " s" << n->getScaleX() << ',' << n->getScaleY() << " z" << n->getLocalZOrder()
        << (n->isVisible() ? " shown" : " hidden") << " o" << int(n->getOpacity());
    if (auto* img = dynamic_cast<const eng::ImageView*>(n))
        out << ' ' << img->texture().name << ' ' << img->getContentSize().width << 'x' << img->getContentSize().height;
    out << '\n';
    for (const auto& c : n->getChildren()) describe(c.get(), out, depth + 1);
}

TEST_F(OwnHandTest, GeometryByWidthHandMeldsAndSelection) {
    struct Case {
        float width;
        int max_hand, melds, n, selected, slot;
        float x, y, scale;  // in units of the hand scale s
    };
    // In units of s, slots stand 64 apart from 126, and each meld moves the start on by 163.6, as
    // from 286 to 449.6. The last tile stands off by 20 at 14 and 11 tiles but not at 13 or 12.
    // Selecting slot 5 scales it by 1.2 and shifts it by 7.2 and 10.8; the slots after it move by
    // 14.4 and those before it stay.
    const Case cases[] = {
        {1334, 14, 0, 14, 0, 1, 126, 46, 1},
        {1334, 14, 0, 14, 0, 14, 126 + 13 * 64 + 20, 46, 1},  // the drawn tile's gap
        {1334, 14, 0, 13, 0, 13, 126 + 12 * 64, 46, 1},
        {1334, 14, 0, 11, 0, 11, 126 + 10 * 64 + 20, 46, 1},
        {1334, 14, 0, 12, 0, 12, 126 + 11 * 64, 46, 1},
        {1334, 14, 0, 13, 5, 5, 126 + 4 * 64 + 7.2f, 46 + 10.8f, 1.2f},
        {1334, 14, 0, 13, 5, 6, 126 + 5 * 64 + 14.4f, 46, 1},
        {1334, 14, 0, 13, 5, 4, 126 + 3 * 64, 46, 1},
        {1334, 14, 1, 11, 0, 1, 286, 46, 1},
        {1334, 14, 2, 8, 0, 1, 449.6f, 46, 1},
        {1000, 17, 0, 13, 0, 2, 126 + 64, 46, 1},
        {1600, 16, 0, 13, 0, 1, 126, 46, 1},
    };
    for (const Case& c : cases) {
        // Ends the visit of the previous case, so that start() sets the controller up afresh with
        // the new width and largest hand.
        script::end_visit();
        start(c.width, c.max_hand);
        deal(c.n, c.melds);
        const float k = c.max_hand == 14 ? 1.28f : c.max_hand == 17 ? 1.05f : 1.15f;
        // At width 1334 and a largest hand of 14 this is 1 * 1.28 * 0.92 = 1.1776, which puts slot
        // 1 at 126 * 1.1776, about 148.4.
        const float s = c.width / 1334 * k * 0.92f;
        // Stops the test on failure, since every place below is multiplied by s and would be wrong
        // along with it.
        ASSERT_NEAR(self().metrics().hand_scale, s, 1e-5);
        self().setSelectedIndex(c.selected);
        self().refreshHandCards();
        CSelfHandCard3D* tile = self().getHandCard(c.slot);
        std::ostringstream what;
        what << "width " << c.width << " melds " << c.melds << " n " << c.n << " sel " << c.selected << " slot " << c.slot;
        EXPECT_NEAR(tile->getPositionX(), c.x * s, 0.01) << what.str();
        EXPECT_NEAR(tile->getPositionY(), c.y * s, 0.01) << what.str();
        EXPECT_NEAR(tile->getScale(), c.scale * s, 1e-4) << what.str();
        EXPECT_EQ(tile->getLocalZOrder(), 1016) << what.str();
        EXPECT_TRUE(tile->isVisible());
    }
}

TEST_F(OwnHandTest, MeldsOfTheOwnRow) {
    start();
    const float s = self().metrics().hand_scale;
    // Seven tiles and two melds fit together: a gang or a peng each stands for three of the 13.
    logic().setCards(UserIndex::down, LayoutCardsType::hand, hand(7));
    std::vector<MeldRecord> heaps = {{HandleType::d_gang, 15, -1, std::nullopt},
                                     {HandleType::b_peng, 23, UserIndex::up, std::nullopt}};
    logic().setHeaps(UserIndex::down, heaps);
    self().setHeapCards(heaps);

    CHandledCards3D* gang = self().getHeapCard(1);
    // The own concealed gang shows its fourth tile, so the player can see what it is made of;
    // another seat's has four backs by default.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(gang->getCard(i)->isFaceDown());
    EXPECT_FALSE(gang->getCard(4)->isFaceDown());
    EXPECT_EQ(gang->getCard(4)->getCardValue(), 15);
    EXPECT_FALSE(gang->arrow()->isVisible());  // an own concealed gang has no giver
    // The fourth tile lies on top of the others, 22 units above the row at 43.2.
    EXPECT_NEAR(gang->getCard(4)->getPositionY(), 43.2f * s + 22 * s, 0.01);

    CHandledCards3D* peng = self().getHeapCard(2);
    EXPECT_TRUE(peng->arrow()->isVisible());
    EXPECT_NEAR(peng->arrow()->getPositionX(), peng->getCard(2)->getPositionX(), 0.01);
    EXPECT_NEAR(peng->arrow()->getPositionY(), peng->getCard(2)->getPositionY() + 48 * s, 0.01);
    EXPECT_NEAR(peng->arrow()->getScale(), 0.56f * s, 1e-4);
    // The first meld's first tile is at 108.8 and the next meld starts 163.6 further on, so this
    // one is at 272.4 units.
    EXPECT_NEAR(peng->getCard(1)->getPositionX(), (108.8f + 163.6f) * s, 0.01);
    EXPECT_FALSE(peng->getCard(4)->isVisible());
    // A meld tile carries its face and mark as a laid-open own tile does, on the upper part of the body.
    auto lying = cards_3d_layout::instance().getNewHandCard(true);
    EXPECT_TRUE(Near(peng->getCard(1)->cardImg()->getPosition(), lying->cardImg()->getPosition(), 1.01f));
    EXPECT_TRUE(Near(peng->getCard(1)->cornerImg()->getPosition(), lying->cornerImg()->getPosition()));

    // Only five places: a sixth meld is not drawn, the hand follows the fifth.
    std::vector<MeldRecord> six(6, {HandleType::b_peng, 11, UserIndex::left, std::nullopt});
    logic().setHeaps(UserIndex::down, six);
    self().setHeapCards(six);
    EXPECT_EQ(self().heapCards().size(), 5u);
    // The start after one meld is 286 and four more add 4 * 163.6, which makes 940.4 units. A
    // sixth would have moved it to 1104.
    EXPECT_NEAR(self().handStartX(), (286 + 4 * 163.6f) * s, 0.01);

    // Fewer melds later: the groups past the list are hidden, not removed.
    logic().setHeaps(UserIndex::down, {heaps[1]});
    // The remaining peng moves up to place 1, and place 2, which held a group before, must now be
    // empty.
    self().setHeapCards({heaps[1]});
    EXPECT_EQ(self().heapCards().size(), 5u);
    EXPECT_FALSE(self().getHeapCard(2)->getCard(1)->isVisible());
}

TEST_F(OwnHandTest, LaidOpenHandKeepsPlacesAndTakesLyingFrames) {
    start();
    deal(13);
    const eng::Vec2 before = self().getHandCard(3)->getPosition();
    EXPECT_EQ(self().getHandCard(3)->cardMask()->texture().name, "bottom_hand_1.png");
    eng::resourcesChanged();  // the mask follows the body's look-up of the moment
    self().layHandCards(true);
    CSelfHandCard3D* tile = self().getHandCard(3);
    EXPECT_TRUE(Near(tile->getPosition(), before));
    EXPECT_EQ(tile->texture().name, "bottom_extra_bg.png");
    const card3d::FrameSize body = card3d::frame_size("bottom_extra_bg.png");
    EXPECT_EQ(tile->cardMask()->texture().name, "bottom_extra_bg.png");
    // The missing flag and the rect are compared with the body's own, so the check holds whether
    // or not the sheet with this frame is loaded.
    EXPECT_EQ(tile->cardMask()->texture().missing, tile->texture().missing);
    EXPECT_EQ(tile->cardMask()->texture().rect.size.width, tile->texture().rect.size.width);
    EXPECT_FLOAT_EQ(tile->cardMask()->getContentSize().width, body.width);
    EXPECT_FLOAT_EQ(tile->cardMask()->getContentSize().height, body.height);
    const eng::Vec2 centre(body.width / 2, body.height / 2);  // offsets are measured from the centre
    // Measured from the lower-left corner this is width - 36 and height - 38, so the face keeps
    // its distance from the upper right corner whatever the body's size.
    EXPECT_TRUE(Near(tile->cardImg()->getPosition(), centre + eng::Vec2(body.width / 2 - 36, body.height / 2 - 38)));
    EXPECT_TRUE(Near(tile->cornerImg()->getPosition(), centre + eng::Vec2(body.width / 2 - 21, body.height / 2 - 16)));
    auto free_tile = cards_3d_layout::instance().getNewHandCard(false);
    EXPECT_EQ(free_tile->texture().name, "bottom_hand_1.png");
    EXPECT_TRUE(Near(free_tile->getPosition(), {0, 0}));
    // The caller gets a tile that is on no node yet and has to place and add it.
    EXPECT_FALSE(free_tile->getParent());
}

TEST_F(OwnHandTest, MarksAndFlagsPerSlotAndValue) {
    start();
    deal(13);
    self().setHandCardsTing({3});
    EXPECT_TRUE(self().getHandCard(3)->ting()->isVisible());
    self().setHandCards(hand(13));  // a plain draw drops the marks until the next refresh
    EXPECT_FALSE(self().getHandCard(3)->ting()->isVisible());
    self().refreshHandCards();
    EXPECT_TRUE(self().getHandCard(3)->ting()->isVisible());

    self().setHandCardsDarkByValue(true, {99});
    // No tile has the value 99, so asking for dark tiles by a value that is not in the hand
    // changes nothing.
    for (auto& t : self().handCards()) EXPECT_FALSE(t->isDark());
    logic().setCards(UserIndex::down, LayoutCardsType::hand, {11, 25, 25, 31});
    self().refreshHandCards();
    self().setHandCardsDarkByValue(true, {25});
    self().refreshHandCards();
    // The slots count from 1 and every match is listed: 25 stands second and third in 11, 25, 25,
    // 31.
    EXPECT_EQ(self().getHandCardsIndexByValue({25}), (std::vector<int>{2, 3}));
    EXPECT_TRUE(self().getHandCard(2)->cardMask()->isVisible());
    EXPECT_TRUE(self().getHandCard(3)->cardMask()->isVisible());
    EXPECT_FALSE(self().getHandCard(1)->cardMask()->isVisible());
    self().setHandCardsDark(false);
    EXPECT_FALSE(self().getHandCard(2)->isDark());

    // After a reset a new slot can be touched at once but not discarded.
    self().setHandCardsCanOut(true);
    // The model is cleared along with the controller, as a redraw would otherwise bring the old
    // hand back.
    logic().reset();
    self().reset();
    for (auto& t : self().handCards()) {
        EXPECT_FALSE(t->isTouchEnabled());
        EXPECT_FALSE(t->canOut());
        EXPECT_FALSE(t->isVisible());
    }
    logic().setCards(UserIndex::down, LayoutCardsType::hand, hand(14));
    self().refreshHandCards();
    CSelfHandCard3D* fresh = self().getHandCard(14);
    EXPECT_TRUE(fresh->isTouchEnabled());
    // The permission given before the reset must not carry over to the reused tile.
    EXPECT_FALSE(fresh->canOut());
}

TEST_F(OwnHandTest, WidgetsAreReusedAcrossRedraws) {
    start();
    deal(14);
    // Plain pointers are enough, as they are only compared and the controller keeps the tiles
    // alive.
    std::vector<CSelfHandCard3D*> first;
    for (auto& t : self().handCards()) first.push_back(t.get());
    const size_t children = root->getChildrenCount();
    deal(11, 1);
    deal(13);
    self().layHandCards(true);
    // The row keeps its largest size: a hand of 13 uses the first 13 widgets and hides the
    // fourteenth.
    EXPECT_EQ(self().handCards().size(), 14u);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(self().handCards()[i].get(), first[i]);
    EXPECT_FALSE(self().getHandCard(14)->isVisible());
    // The meld group came once (its four tiles, the group and its arrow); nothing else was added.
    EXPECT_EQ(root->getChildrenCount(), children + 6);
}

TEST_F(OwnHandTest, TilesMadeAheadDrawAsNewOnes) {
    // The same deal and claim: at once, after frames in which spares are made, and with the sheets changed
    // after those frames (the spares looked up frames that may no longer be the ones a new tile finds).
    auto play = [&](float wait, bool sheets_change) {
        kit();
        // A wait of 0 runs no frame at all, so nothing is made ahead in that round; a wait of 1
        // runs 64.
        step(wait);
        if (sheets_change) eng::resourcesChanged();
        kit().setHandCards(UserIndex::left, std::vector<int>(13, InvalidValue), 6);
        kit().setHandCards(UserIndex::down, {11, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23});
        kit().catchCard(UserIndex::down, 24);
        kit().handle(UserIndex::down, UserIndex::left, HandleType::b_peng, 11);
        kit().playHandleAnimation(UserIndex::down, HandleType::b_peng, 11);
        kit().setHeapCards(UserIndex::right, {{HandleType::b_peng, 27, UserIndex::up, std::nullopt},
                                              {HandleType::b_gang, 45, UserIndex::left, std::nullopt}});
        std::ostringstream out;
        describe(root.get(), out);
        // Taking the fixture down and setting it up again by hand gives each round a new scene and
        // root. The set-up of the last round is the one the framework takes down after the test.
        TearDown();
        SetUp();
        return out.str();
    };
    const std::string fresh = play(0, false);
    EXPECT_EQ(play(1, false), fresh);
    // Spares made before the sheets changed must look their frames up again when used, or the text
    // would differ from the first round's.
    EXPECT_EQ(play(1, true), fresh);
}

}  // namespace
