// The one seam between the table controller and the cards layer: every call into LCards goes through here.
#include "game_layer.h"

#include "Controls/CardRecorderCtrl.h"
#include "cards_3d_layout.h"
#include "game_config.h"
#include "game_data.h"
#include "layers/LCards.h"

// Builds the card recorder and the 3D hand cards, then relays the controller's calls to the cards
// layer. initHandCards needs the table picture to exist, as it adds children to _img_table without
// a check. Until it has run, the forwarders do nothing and the list getters return an empty list
// or their own input.
void game_layer::initCardRecorderCtrl() {
    if (!_layer || _cardRecorderCtrl) return;
    const auto& s = game_data::instance().view_size;
    auto recorder = CardRecorderCtrl::create();
    recorder->setName("_cardRecorderCtrl");
    recorder->setPosition({s.width / 2, s.height / 2});
    _layer->addChild(recorder.get(), LZOrder::card_recorder);
    _cardRecorderCtrl = recorder.get();
}

void game_layer::SetCardRecorderVisible(bool flag) {
    if (auto* r = eng::cast<CardRecorderCtrl>(_cardRecorderCtrl)) r->SetPanelVisible(flag);
}

void game_layer::initHandCards() {
    const auto& gd = game_data::instance();
    auto root = eng::ImageView::create();
    root->setName("_3d_cards_layer");
    // Half a view left of and below the table centre: a 1280 by 720 view gives (-640, -360), which
    // tablePoint turns into table-local coordinates.
    root->setPosition(tablePoint(-gd.view_size.width / 2, -gd.view_size.height / 2));
    _img_table->addChild(root, 1);
    _3d_cards_layer = root.get();
    cards_3d_layout::instance().init(root.get(), gd.view_size, game_data::GamePlayer, game_data::MaxHandCardCount);
    auto cards = LCards::create();
    cards->setPosition(tablePoint(-gd.view_size.width / 2, -gd.view_size.height / 2));
    _img_table->addChild(cards.get(), LZOrder::hand_card);
    // Both pointers name one object, typed for LCards calls and as a plain node for engine calls,
    // so set them together. Neither owns it; the table picture's child list keeps it alive.
    _cards_layer = cards.get();
    _cards_node = cards.get();
}

bool game_layer::hasCardsLayer() const { return _cards_layer != nullptr; }

void game_layer::cardsDealGameEvent(int id, const json& body) {
    if (_cards_layer) _cards_layer->dealGameEvent(id, body);
}
void game_layer::cardsShowLayer() {
    if (_cards_layer) _cards_layer->showLayer();
}
void game_layer::cardsHideLayer() {
    if (_cards_layer) _cards_layer->hideLayer();
}
void game_layer::cardsSetCaiShenValue(int value) {
    if (_cards_layer) _cards_layer->setCaiShenValue(value);
}
void game_layer::cardsShowTingTipsDetail(bool show) {
    if (_cards_layer) _cards_layer->showTingTipsDetail(std::nullopt, show);
}
void game_layer::cardsStopActions() {
    if (_cards_node) _cards_node->stopAllActions();
}
void game_layer::cardsDestroy() {
    if (_cards_layer) _cards_layer->destory();
}
// Returns a copy, so edits reach the layer only through cardsSetDownCardValues.
std::vector<int> game_layer::cardsDownCardValues() const {
    return _cards_layer ? _cards_layer->_down_card_values : std::vector<int>{};
}
std::vector<int> game_layer::cardsSortDownHandCards(const std::vector<int>& values) const {
    // Without a layer the order is unchanged: {5, 3} stays {5, 3}.
    return _cards_layer ? _cards_layer->sortDownHandCards(values) : values;
}
void game_layer::cardsSetDownCardValues(const std::vector<int>& values) {
    if (_cards_layer) _cards_layer->_down_card_values = values;
}
