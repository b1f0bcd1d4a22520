// The one seam between the table controller and the cards layer: every call into LCards goes through here,
// so the controller works (and its tests run) before the cards layer exists.
#include "game_layer.h"

#include "cards_3d_layout.h"
#include "g_tools/game_tools.h"
#include "game_data.h"
#include "game_logic.h"

#if __has_include("layers/LCards.h")
#include "layers/LCards.h"
#define TABLE_HAS_LCARDS 1
#else
#define TABLE_HAS_LCARDS 0
#endif

#if __has_include("Controls/CardRecorderCtrl.h")
#include "Controls/CardRecorderCtrl.h"
#define TABLE_HAS_RECORDER 1
#else
#define TABLE_HAS_RECORDER 0
#endif

#include "game_config.h"

void game_layer::initCardRecorderCtrl() {
#if TABLE_HAS_RECORDER
    if (!_layer || _cardRecorderCtrl) return;
    const auto& s = game_data::instance().view_size;
    auto recorder = CardRecorderCtrl::create();
    recorder->setName("_cardRecorderCtrl");
    recorder->setPosition({s.width / 2, s.height / 2});
    _layer->addChild(recorder.get(), LZOrder::card_recorder);
    _cardRecorderCtrl = recorder.get();
#endif
}

void game_layer::SetCardRecorderVisible(bool flag) {
#if TABLE_HAS_RECORDER
    if (auto* r = eng::cast<CardRecorderCtrl>(_cardRecorderCtrl)) r->SetPanelVisible(flag);
#else
    (void)flag;
#endif
}

void game_layer::initHandCards() {
    const auto& gd = game_data::instance();
    auto root = eng::ImageView::create();
    root->setName("_3d_cards_layer");
    root->setPosition(tablePoint(-gd.view_size.width / 2, -gd.view_size.height / 2));
    _img_table->addChild(root, 1);
    _3d_cards_layer = root.get();
    cards_3d_layout::instance().init(root.get(), gd.view_size, game_data::GamePlayer, game_data::MaxHandCardCount);
#if TABLE_HAS_LCARDS
    auto cards = LCards::create();
    cards->setPosition(tablePoint(-gd.view_size.width / 2, -gd.view_size.height / 2));
    _img_table->addChild(cards.get(), LZOrder::hand_card);
    _cards_layer = cards.get();
    _cards_node = cards.get();
#else
    // Until the cards layer exists, an empty slot at its place carries the deal's action sequence.
    auto slot = eng::Node::create();
    slot->setName("_cards_layer");
    slot->setVisible(false);
    _img_table->addChild(slot, LZOrder::hand_card);
    _cards_node = slot.get();
#endif
}

bool game_layer::hasCardsLayer() const { return TABLE_HAS_LCARDS && _cards_layer; }

#if TABLE_HAS_LCARDS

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
std::vector<int> game_layer::cardsDownCardValues() const {
    return _cards_layer ? _cards_layer->_down_card_values : std::vector<int>{};
}
std::vector<int> game_layer::cardsSortDownHandCards(const std::vector<int>& values) const {
    return _cards_layer ? _cards_layer->sortDownHandCards(values) : values;
}
void game_layer::cardsSetDownCardValues(const std::vector<int>& values) {
    if (_cards_layer) _cards_layer->_down_card_values = values;
}

#else

void game_layer::cardsDealGameEvent(int, const json&) {}
void game_layer::cardsShowLayer() {
    if (_cards_node) _cards_node->setVisible(true);
}
void game_layer::cardsHideLayer() {
    if (_cards_node) _cards_node->setVisible(false);
    showTingDeatilBtn(false);
    showResultBtn(false);
}
void game_layer::cardsSetCaiShenValue(int value) { _fallback_cai_shen = value; }
void game_layer::cardsShowTingTipsDetail(bool) {}
void game_layer::cardsStopActions() {
    if (_cards_node) _cards_node->stopAllActions();
}
void game_layer::cardsDestroy() {}
std::vector<int> game_layer::cardsDownCardValues() const { return _down_values_fallback; }
std::vector<int> game_layer::cardsSortDownHandCards(const std::vector<int>& values) const {
    return game_logic::sortHandValues(values, _fallback_cai_shen);
}
void game_layer::cardsSetDownCardValues(const std::vector<int>& values) { _down_values_fallback = values; }

#endif
