/*
 * Fills one cell of the panel: two number labels with fixed captions are built in the constructor,
 * while the tile waits for the first showTingCardMsg and is reused afterwards. fadeOut and
 * updateOpacity work as a pair, the second stopping what the first started and restoring full
 * opacity so that the cell can be filled again.
 */
#include "Controls/CTingMessageView.h"

#include <string>

#include "Controls/3D/CSelfHandCard3D.h"
#include "cards_3d_layout.h"
#include "eng/action.h"
#include "g_tools/control_tools.h"

namespace {
constexpr float kFont = 26;
constexpr float kTileScale = 0.82f;

eng::Text* addLabel(eng::Node* parent, const std::string& name, const std::string& text, eng::Vec2 pos) {
    auto label = control_tools::newLabel({.font = kFont, .str = text});
    label->setName(name);
    label->setPosition(pos);
    parent->addChild(label.get());
    return label.get();
}
}  // namespace

eng::Ref<CTingMessageView> CTingMessageView::create() { return eng::make<CTingMessageView>(); }

CTingMessageView::CTingMessageView() {
    setName("CTingMessageView");
    setAnchorPoint({0, 0.5f});
    setContentSize({Width, Height});
    setTouchEnabled(false);
    setVisible(false);
    // at() adds half the height, so (56, 20) becomes (56, 65) in the 90-high cell.
    _count_label = addLabel(this, "_count_label", "", at(56, 20));
    _zhang_label = addLabel(this, "_zhang_label", "张", at(86, 20));
    _mul_label = addLabel(this, "_mul_label", "", at(56, -20));
    _bei_label = addLabel(this, "_bei_label", "倍", at(86, -20));
}

void CTingMessageView::showTingCardMsg(int value, long long multiple, long long count, bool corner) {
    if (!_card) {
        auto tile = cards_3d_layout::instance().getNewHandCard(true);
        tile->setName("_card");
        tile->setScale(kTileScale);
        tile->setPosition(at(0, 0));
        addChild(tile.get());
        _card = tile.get();
    }
    // The reused tile is cleared before it takes a new face and corner mark.
    _card->hideCard();
    _card->showCard(value, corner ? 1 : 0);
    _count_label->setString(std::to_string(count));
    _mul_label->setString(std::to_string(multiple));
    setVisible(true);
}

void CTingMessageView::hideTingMsg() {
    // Only the tile is cleared; the numbers and the cell's own visibility stay as they were.
    if (_card) _card->hideCard();
}

void CTingMessageView::fadeOut(float seconds) {
    for (eng::Text* label : {_count_label, _mul_label}) {
        label->stopAllActions();
        label->runAction(eng::FadeOut::create(seconds));
    }
    if (_card) _card->fadeOut(seconds);
}

void CTingMessageView::updateOpacity() {
    for (eng::Text* label : {_count_label, _mul_label}) {
        label->stopAllActions();
        label->setOpacity(255);
    }
    if (_card) {
        // The tile, its face and its corner image can each carry an action, so all three are
        // stopped first; a fade still running would lower the opacity again.
        for (eng::Node* n : {static_cast<eng::Node*>(_card), static_cast<eng::Node*>(_card->cardImg()),
                             static_cast<eng::Node*>(_card->cornerImg())})
            n->stopAllActions();
        _card->setCardOpacity(255);
    }
}
