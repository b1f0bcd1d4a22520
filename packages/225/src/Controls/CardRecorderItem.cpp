/*
 * Builds a recorder cell from a tile with a count badge over its lower right, then restyles both
 * as the count changes. init has to run before SetNumLable has anything to show, because the
 * constructor creates no parts. The cell keeps plain pointers to its children, and SetParent can
 * hand the tile to another node while the cell goes on styling it.
 */
#include "Controls/CardRecorderItem.h"

#include <string>

#include "Controls/3D/CSelfHandCard3D.h"
#include "cards_3d_layout.h"

CardRecorderItem::CardRecorderItem() { setName("CardRecorderItem"); }

void CardRecorderItem::init(int value, eng::Node* parent, eng::Vec2 pos, float width, float height) {
    _value = value;
    setContentSize({width, height});
    if (parent) parent->addChild(this);
    setPosition(pos);
    // Turns an offset from the cell's centre into the cell's own space, which starts at the
    // lower-left corner.
    auto centre = [&](float x, float y) { return eng::Vec2(width / 2 + x, height / 2 + y); };

    auto card = cards_3d_layout::instance().getNewHandCard(true);
    if (card) {
        card->setName("_card");
        card->setCardValue(value);
        card->showCard(value);
        card->setScale(0.87f);
        card->setPosition(centre(0, 0));
        addChild(card, 0);
        _card = card.get();
    }

    auto badge = eng::ImageView::create("card_count.png", eng::TextureResType::PLIST);
    badge->setName("_img_count");
    badge->setScale9Enabled(true);
    badge->setContentSize({38, 16});
    badge->setAnchorPoint({1, 0});
    // For a 59 by 87 cell the badge's lower-right corner lands at (58, 9).
    badge->setPosition(centre(width / 2 - 1, -height / 2 + 9));
    addChild(badge, 1);
    _img_count = badge.get();

    auto label = eng::TextBMFont::create("4", "pelmoramajiang/font/yelvo_jsszy.fnt");
    label->setName("_label_count");
    label->setScale(0.57f);
    // Measured from the badge's anchor, its lower-right corner.
    label->setPosition(38 - 17, 9);
    badge->addChild(label);
    _label_count = label.get();
}

void CardRecorderItem::SetNumLable(int count) {
    if (_label_count) _label_count->setString(std::to_string(count));
    // Both states are set in full each time, so a cell that was greyed at 0 recovers when its
    // count rises again.
    bool none = count == 0;
    if (_card) {
        _card->setColor(none ? eng::Color3B(160, 160, 160) : eng::Color3B(255, 255, 255));
        _card->setOpacity(none ? 160 : 255);
    }
    if (_img_count) _img_count->setVisible(!none);
    if (_label_count) _label_count->setVisible(!none);
}

void CardRecorderItem::SetParent(eng::Node* parent) {
    if (!_card || !parent) return;
    // Removing the tile drops its old parent's reference; this one keeps it alive until the new
    // parent takes it.
    eng::Ref<CSelfHandCard3D> keep(_card);
    _card->removeFromParentAndCleanup(false);
    // _card still points at the tile, so the new parent has to keep it for as long as this cell is
    // used.
    parent->addChild(_card);
}
