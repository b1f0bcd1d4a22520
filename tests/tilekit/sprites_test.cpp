/*
 * Checks the tile sprites and the pointer by building one, calling its show and hide methods and
 * reading back texture names, visibility, positions and draw order. The lying tile needs a
 * complete layout item at creation, whereas the other-seat hand tile and the own-style tile are
 * created without one and take items later through init. A tile carries its value, corner, mask
 * and face template from call to call, so the order of calls inside a test matters. Textures are
 * compared by name, which works even when no frame of that name is loaded.
 */
#include "Controls/3D/CCardPoint3D.h"
#include "Controls/3D/CHandCard3D.h"
#include "Controls/3D/CHandledCards3D.h"
#include "Controls/3D/CSelfHandCard3D.h"
#include "Controls/3D/CTiledCard3D.h"
#include "kit_fixture.h"

namespace {

// The item's own numbers and the base are chosen so that the sums can be told apart: x is 100 + 10
// = 110, y is 200 + 20 = 220 and the z order is 40 + 3 = 43.
card3d::LayoutInfo lyingItem(bool with_back) {
    card3d::LayoutInfo info;
    info.own = {{"id", 0},
                 {"zorder", 3},
                 {"ground", {{"file", "bottom_extra_bg.png"}, {"x", 10}, {"y", 20}, {"scale", 0.5}}},
                 {"card", {{"file", "hand_card_{NUM}.png"}, {"x", -36}, {"y", -37}, {"scale", 0.7}}},
                 {"corner", {{"file", "corner_{NUM}_7.png"}, {"x", -21}, {"y", -16}, {"scale", 0.7}}}};
    if (with_back) info.own["ground"]["back"] = "bottom_extra_an.png";
    info.base_x = 100;
    info.base_y = 200;
    info.base_z = 40;
    return info;
}

using SpriteTest = KitTest;

TEST_F(SpriteTest, LyingTileIsPlacedFromItsItemAndLooksAsTold) {
    auto tile = CTiledCard3D::create(lyingItem(true));
    ASSERT_TRUE(tile);
    EXPECT_FALSE(tile->isVisible());
    EXPECT_TRUE(Near(tile->getPosition(), {110, 220}));
    EXPECT_FLOAT_EQ(tile->getScale(), 0.5f);
    EXPECT_EQ(tile->getLocalZOrder(), 43);
    // Face and corner: half the 72 x 108 body plus the item's offset, measured from the tile's centre.
    const eng::Vec2 centre(36, 54);
    EXPECT_TRUE(Near(tile->cardImg()->getPosition(), centre + eng::Vec2(36 - 36, 54 - 37)));
    EXPECT_TRUE(Near(tile->cornerImg()->getPosition(), centre + eng::Vec2(36 - 21, 54 - 16)));
    EXPECT_TRUE(Near(tile->cardMask()->getPosition(), centre));

    tile->showBack();
    EXPECT_EQ(tile->texture().name, "bottom_extra_an.png");
    EXPECT_EQ(tile->getCardValue(), 0);
    tile->showCard(25, 1, true);  // face down, then face up with 25
    EXPECT_TRUE(tile->isVisible());
    EXPECT_EQ(tile->texture().name, "bottom_extra_bg.png");
    EXPECT_EQ(tile->cardImg()->texture().name, "hand_card_25.png");
    EXPECT_TRUE(tile->cardImg()->isVisible());
    EXPECT_EQ(tile->cornerImg()->texture().name, "corner_1_7.png");
    EXPECT_TRUE(tile->cardMask()->isVisible());

    tile->showCorner(8);  // out of range: unchanged
    EXPECT_TRUE(tile->cornerImg()->isVisible());
    // An empty value differs from 0: it draws the stored 25 again, while the corner 0 and the mask
    // false do take effect.
    tile->showCard(std::nullopt, 0, false);  // the stored value, with the corner and mask given now
    EXPECT_EQ(tile->getCardValue(), 25);
    EXPECT_FALSE(tile->cornerImg()->isVisible());
    EXPECT_FALSE(tile->cardMask()->isVisible());

    // Value 0 takes only the face away; face down leaves neither a mark nor a mask on the tile.
    tile->showCard(25, 1, true);
    // The two values part here: getCardValue goes to 0 while getCardVisualValue keeps the 25 last
    // drawn. Corner and mask stay on, so this call does not clear a tile the way hideCard does,
    // which resets both values.
    tile->setCardValue(0);
    EXPECT_EQ(tile->getCardValue(), 0);
    EXPECT_EQ(tile->getCardVisualValue(), 25);
    EXPECT_FALSE(tile->cardImg()->isVisible());
    EXPECT_TRUE(tile->cornerImg()->isVisible());
    EXPECT_TRUE(tile->cardMask()->isVisible());
    EXPECT_EQ(tile->texture().name, "bottom_extra_bg.png");
    tile->showCard(25, 1, true);
    tile->showBack();
    EXPECT_FALSE(tile->cornerImg()->isVisible());
    EXPECT_FALSE(tile->cardMask()->isVisible());
    EXPECT_FALSE(tile->cardImg()->isVisible());
}

TEST_F(SpriteTest, LyingTileWithoutBackOrItem) {
    // Failure comes back as an empty reference rather than a half-built tile. A single lacking
    // part, here the corner, is enough to refuse the item.
    EXPECT_FALSE(CTiledCard3D::create({}));
    card3d::LayoutInfo broken = lyingItem(false);
    broken.own.erase("corner");
    EXPECT_FALSE(CTiledCard3D::create(broken));

    auto tile = CTiledCard3D::create(lyingItem(false));
    tile->showCard(13);
    tile->showBack();  // no back frame: nothing changes
    EXPECT_EQ(tile->getCardValue(), 13);
    EXPECT_TRUE(tile->cardImg()->isVisible());
    tile->hideCard();
    EXPECT_FALSE(tile->isVisible());
    EXPECT_EQ(tile->getCardValue(), 0);
    EXPECT_EQ(tile->getCardVisualValue(), 0);
}

TEST_F(SpriteTest, OtherSeatHandTileKeepsFaceTemplateAcrossItems) {
    auto tile = CHandCard3D::create();
    EXPECT_FALSE(tile->isVisible());
    card3d::LayoutInfo show = lyingItem(false);
    // The first item supplies the face template that the next init, whose item has none, must not
    // wipe.
    tile->init(show);
    const eng::Vec2 centre(36, 54);  // the same rule as a lying tile
    EXPECT_TRUE(Near(tile->cardImg()->getPosition(), centre + eng::Vec2(36 - 36, 54 - 37)));
    EXPECT_TRUE(Near(tile->cornerImg()->getPosition(), centre + eng::Vec2(36 - 21, 54 - 16)));
    card3d::LayoutInfo wall;
    wall.own = {{"zorder", 1}, {"ground", {{"file", "left_hand_1.png"}, {"x", 5}, {"y", 6}, {"scale", 1}}}};
    tile->init(wall);  // no face in the item: the face template stays
    EXPECT_TRUE(Near(tile->getPosition(), {5, 6}));
    tile->showCard(0);
    EXPECT_FALSE(tile->cardImg()->isVisible());
    tile->showCard(31, 1);
    EXPECT_EQ(tile->cardImg()->texture().name, "hand_card_31.png");
    EXPECT_TRUE(tile->cornerImg()->isVisible());
    EXPECT_EQ(tile->texture().name, "left_hand_1.png");  // the body is not touched by a value

    // The mask, as drawn (not through its getter), covers the body the tile has when it shows.
    tile->showMask();
    auto* mask = tile->getChildByName<eng::ImageView>("_card_mask");
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(mask->texture().name, "left_hand_1.png");
    const card3d::FrameSize body = card3d::frame_size("left_hand_1.png");
    EXPECT_FLOAT_EQ(mask->getContentSize().width, body.width);
    EXPECT_FLOAT_EQ(mask->getContentSize().height, body.height);
}

TEST_F(SpriteTest, OwnStyleTileDefaultsDarkStateAndTing) {
    auto tile = CSelfHandCard3D::create();
    const card3d::FrameSize body = card3d::frame_size("bottom_extra_bg.png");
    // Face and corner offsets are measured from the tile's centre.
    const eng::Vec2 centre(body.width / 2, body.height / 2);
    EXPECT_FALSE(tile->isVisible());
    EXPECT_EQ(tile->texture().name, "bottom_extra_bg.png");
    EXPECT_FLOAT_EQ(tile->getScale(), 1);
    EXPECT_EQ(tile->getLocalZOrder(), 316);
    EXPECT_TRUE(Near(tile->cardImg()->getPosition(), centre + eng::Vec2(body.width / 2 - 36, body.height / 2 - 38)));
    EXPECT_FLOAT_EQ(tile->cardImg()->getScale(), 0.7f);
    EXPECT_TRUE(Near(tile->cornerImg()->getPosition(), centre + eng::Vec2(body.width / 2 - 21, body.height / 2 - 16)));

    tile->showMask();
    // The dark state belongs to the tile and not to its item, so laying the tile out again, here
    // three times, must not reset it.
    for (int i = 0; i < 3; ++i) tile->init(CSelfHandCard3D::makeDummyHandCardLayoutInfo());
    EXPECT_TRUE(tile->isDark());
    EXPECT_TRUE(tile->cardMask()->isVisible());
    tile->showCard(21);  // no mask argument: the dark state decides
    EXPECT_TRUE(tile->cardMask()->isVisible());
    // Emptying the tile ends the dark state, which is why showMask is called again before showBack
    // is tried: otherwise the second check would pass on a tile that was already light.
    tile->setCardValue(0);
    EXPECT_FALSE(tile->isDark());
    tile->showMask();
    tile->showBack();
    EXPECT_FALSE(tile->isDark());
    EXPECT_EQ(tile->texture().name, "bottom_extra_an.png");

    tile->showCard(21, 1);
    EXPECT_EQ(tile->cornerImg()->texture().name, "corner_1_7.png");
    tile->showCard(21);
    EXPECT_FALSE(tile->cornerImg()->isVisible());
    tile->hideCard();
    tile->showCard();  // hideCard forgot the value: an empty body
    EXPECT_EQ(tile->getCardValue(), 0);
    EXPECT_FALSE(tile->cardImg()->isVisible());

    tile->showTing(2);
    tile->showTing();
    EXPECT_EQ(tile->ting()->texture().name, "ting_tip_da.png");
    EXPECT_TRUE(tile->ting()->isVisible());
    // showCorner(0) does not remove the mark: the corner from showCorner(1) stays visible, whereas
    // showCard without a corner argument hid it above.
    tile->showCorner(1);
    tile->showCorner(0);
    EXPECT_TRUE(tile->cornerImg()->isVisible());
}

// The face is put on again only when it would change: another value, another face template, other resources.
TEST_F(SpriteTest, OwnStyleTileFaceFollowsValueTemplateAndResources) {
    auto tile = CSelfHandCard3D::create();
    CSelfHandCard3D::Item other = *CSelfHandCard3D::readItem(CSelfHandCard3D::makeDummyHandCardLayoutInfo());
    other.card = "hand_card_{NUM}_x.png";
    tile->showCard(21);
    tile->showCard(22);
    EXPECT_EQ(tile->cardImg()->texture().name, "hand_card_22.png");
    tile->init(other);
    // The value is the same 22 as before, so a tile that compared values alone would keep
    // hand_card_22.png here.
    tile->showCard(22);
    EXPECT_EQ(tile->cardImg()->texture().name, "hand_card_22_x.png");
    tile->init(CSelfHandCard3D::makeDummyHandCardLayoutInfo());
    tile->showCard(22);
    EXPECT_EQ(tile->cardImg()->texture().name, "hand_card_22.png");
    EXPECT_TRUE(tile->cardImg()->texture().missing);
    // Value and template are both unchanged from here on and only the loaded frames differ. The
    // missing texture must still be replaced, which happens at the next showCard.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("layout3d/plist/cards.plist");
    tile->showCard(22);
    EXPECT_FALSE(tile->cardImg()->texture().missing);
}

struct RecordingOwner : CardTouchOwner {
    int calls = 0;
    void touchEvent(eng::Widget*, eng::Widget::TouchEventType, CSelfHandCard3D*) override { ++calls; }
};

TEST_F(SpriteTest, PausedTileDropsTouches) {
    // Declared before the tile so that it is destroyed after it, since the tile is handed a plain
    // pointer to it.
    RecordingOwner owner;
    auto tile = CSelfHandCard3D::create();
    tile->setController(&owner);
    tile->setTouchPaused(true);
    // Calling the handler directly tests the pause in the tile itself, without the Director
    // choosing a target. A dropped touch must leave no trace: no call to the owner and no stored
    // position.
    tile->touchEvent(tile.get(), eng::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(owner.calls, 0);
    EXPECT_FALSE(tile->getTouchPos());
    tile->setTouchPaused(false);
    tile->touchEvent(tile.get(), eng::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(owner.calls, 1);
    EXPECT_TRUE(tile->getTouchPos());
}

TEST_F(SpriteTest, PointerRunsOneLoop) {
    auto p = CCardPoint3D::create();
    root->addChild(p.get());
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(Near(p->getAnchorPoint(), {0.5f, 0}));
    // Shown twice on purpose: a second showPoint must not start another loop on top of the first,
    // and hidePoint must stop the loop as well as hide the node.
    p->showPoint();
    p->showPoint();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->getNumberOfRunningActions(), 1u);
    p->hidePoint();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
}

}  // namespace
