/*
 * Builds one flat meld from four tile widgets and gives them values. setOwner() comes first: it
 * creates the tiles, and only for view id 2, so for other owners the data and show calls find no
 * tiles and do little more than toggle visibility. setHandledData() then turns the meld type and
 * value into faces, and showCards() reads the stored type to decide whether the top tile appears.
 */
#include "Controls/CHandledCards.h"

#include "Controls/3D/CSelfCardsController.h"
#include "Controls/3D/CSelfHandCard3D.h"
#include "cards_3d_config.h"
#include "cards_3d_layout.h"
#include "game_data.h"

namespace {
constexpr int kWhiteDragon = 47;
}

CHandledCards::CHandledCards() {
    setName("CHandledCards");
    auto& gd = game_data::instance();
    _size = {gd.HandledCardWidth * _scale * 3 * 0.85f, gd.HandledCardHeight * _scale * 0.85f};
    _handled_witdh = (gd.HandledCardWidth + 8 + 5 * gd.AUTO_WIDTH) * _scale * 0.85f;
    _handled_height = (gd.HandledCardHeight - 5 * gd.AUTO_HEIGHT) * _scale * 0.85f;
}

eng::Ref<CHandledCards> CHandledCards::create() { return eng::make<CHandledCards>(); }

// Tiles are made once; a second call for view 2 updates the owner and size and returns. Slot 0 of
// both arrays stays unused, so indices run from 1 to 4.
void CHandledCards::setOwner(int param_viewid) {
    _owner = param_viewid;
    setContentSize(_size);
    if (param_viewid != 2 || _handled_card[1]) return;
    const eng::Vec2 c{_size.width / 2, _size.height / 2};
    _places = {eng::Vec2{}, c + eng::Vec2{-_handled_witdh, 0}, c, c + eng::Vec2{_handled_witdh, 0},
               c + eng::Vec2{0, _handled_height * 0.25f}};
    for (int i = 1; i <= 4; ++i) {
        auto t = cards_3d_layout::instance().getNewHandCard(true);
        t->setName("_handled_card[" + std::to_string(i) + "]");
        t->setPosition(_places[i]);
        addChild(t);
        _handled_card[i] = t.get();
    }
}

// For a chi, type says where value sits in the run: with b_chi_mid it is the second tile, between
// the results of runTile at -1 and +1. The fourth entry is value itself in each case.
std::array<int, 4> CHandledCards::meldValues(int type, int value) {
    auto at = [value](int d) { return runTile(value, d); };
    switch (type) {
        case HandleType::b_chi_left: return {value, at(1), at(2), value};
        case HandleType::b_chi_mid: return {at(-1), value, at(1), value};
        case HandleType::b_chi_right: return {at(-2), at(-1), value, value};
        default: return {value, value, value, value};
    }
}

void CHandledCards::faceUp(CSelfHandCard3D* tile) {
    // A tile that showed its back gets its face-up look back; its place and scale stay.
    const eng::Vec2 pos = tile->getPosition();
    const float sx = tile->getScaleX(), sy = tile->getScaleY();
    const int z = tile->getLocalZOrder();
    tile->init(CSelfCardsController::instance().handCardItem(1, true));
    tile->setPosition(pos);
    tile->setScale(sx, sy);
    tile->setLocalZOrder(z);
}

void CHandledCards::setHandledData(int param_type, int param_value, std::optional<int>, int cai_shen_value) {
    if (!_handled_card[1]) return;
    const auto values = meldValues(param_type, param_value);
    for (int i = 1; i <= 4; ++i) {
        faceUp(_handled_card[i]);
        const int v = values[i - 1];
        // A tile equal to the wild is drawn as kWhiteDragon; a cai_shen_value of 0 means no
        // substitution.
        _handled_card[i]->setCardValue(v == cai_shen_value && cai_shen_value != 0 ? kWhiteDragon : v);
    }
    // Runs after the loop, so the top tile carries param_value even where the loop had substituted
    // it.
    _handled_card[4]->setCardValue(param_value);
    _type = param_type;
    _value = param_value;
    // Must follow the loop, because faceUp() would undo the backs. The top tile stays face up and
    // shows which gang it is.
    if (param_type == HandleType::d_gang)
        for (int i = 1; i <= 3; ++i) _handled_card[i]->showBack();
}

void CHandledCards::showCards() {
    if (!_handled_card[1]) {
        setVisible(true);
        return;
    }
    for (int i = 1; i <= 3; ++i) _handled_card[i]->showCard();
    // Peng and chi melds have three tiles, so the fourth is hidden for them; other types show it.
    const bool top = !(_type == HandleType::b_peng || HandleType::isChi(_type));
    if (top) _handled_card[4]->showCard();
    else _handled_card[4]->setVisible(false);
    setVisible(true);
}

void CHandledCards::hideCards() {
    setVisible(false);
    if (_handled_card[4]) _handled_card[4]->setVisible(false);
    hideMask();
}

void CHandledCards::hideMask() {
    for (int i = 1; i <= 4; ++i)
        if (_handled_card[i]) _handled_card[i]->hideMask();
}
