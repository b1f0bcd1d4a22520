/*
 * Counts the unseen tiles of each kind and hands the numbers to a grid of cells. The constructor
 * builds the view and its cells once; each Show recounts from cards_3d_logic before the view
 * opens, so nothing has to be tracked while the panel is closed. Counts and cells share one kind
 * index, which the two conversion functions map to and from tile values.
 */
#include "Controls/CardRecorderCtrl.h"

#include <algorithm>

#include "Controls/CardRecorderItem.h"
#include "Controls/CardRecorderView.h"
#include "cards_3d_logic.h"

CardRecorderCtrl::CardRecorderCtrl() {
    setName("CardRecorderCtrl");
    auto view = CardRecorderView::create();
    addChild(view);
    cardRecorderView = view.get();
    // Order matters: init creates the background to which GetCardItem attaches each cell.
    view->SetLayout(totalNum);
    view->init();
    view->SetOnCloseBtnClick([this] { Hide(); });
    tbl_card_nums.assign(totalNum, 4);
    for (int i = 0; i < totalNum; ++i) {
        auto item = view->GetCardItem(CardIndexToCardId(i), i);
        item->SetNumLable(4);
        tbl_card_items.push_back(item);
    }
    view->setVisible(false);
}

// A running hide animation holds a reference to the view, which can therefore outlive this
// control; the callback is emptied so that a late close does not call into a destroyed object.
CardRecorderCtrl::~CardRecorderCtrl() {
    // The view's close callback points back here.
    if (cardRecorderView) cardRecorderView->SetOnCloseBtnClick({});
}

int CardRecorderCtrl::CardIndexToCardId(int index) {
    if (index < 0 || index >= totalNum) return 0;
    // Index 10 gives (10 / 9 + 1) * 10 + 10 % 9 + 1 = 22; indexes 27 to 33 give 41 to 47.
    if (index < 27) return (index / 9 + 1) * 10 + index % 9 + 1;
    return 41 + (index - 27);
}

int CardRecorderCtrl::CardIdToCardIndex(int value) {
    int suit = value / 10, rank = value % 10;
    // The inverse of CardIndexToCardId: 22 gives (2 - 1) * 9 + 2 - 1 = 10. A rank of 0, as in 20,
    // is refused.
    if (suit >= 1 && suit <= 3 && rank >= 1 && rank <= 9) return (suit - 1) * 9 + rank - 1;
    if (value >= 41 && value <= 47) return 27 + value - 41;
    return -1;
}

void CardRecorderCtrl::SetPanelVisible(bool show) {
    if (show) Show();
    else Hide();
}

void CardRecorderCtrl::Show() {
    SetCardRecorder();
    if (cardRecorderView) cardRecorderView->Show();
}

void CardRecorderCtrl::Hide() {
    if (cardRecorderView) cardRecorderView->Hide();
}

void CardRecorderCtrl::SetCardRecorder() {
    // Starts from four of each kind again, so repeated calls do not subtract the same tiles twice.
    tbl_card_nums.assign(totalNum, 4);
    // Ignores values outside the 34 kinds and stops at 0, so a count never turns negative.
    auto lower = [this](int value, int by) {
        int i = CardIdToCardIndex(value);
        if (i < 0) return;
        tbl_card_nums[i] = std::max(0, tbl_card_nums[i] - by);
    };
    auto& logic = cards_3d_logic::instance();
    // Only the player's own hand is read; for the other seats just the discards and melds count.
    for (int v : logic.getCards(UserIndex::down, LayoutCardsType::hand)) lower(v, 1);
    for (int view : {UserIndex::up, UserIndex::right, UserIndex::down, UserIndex::left}) {
        for (int v : logic.getCards(view, LayoutCardsType::out)) lower(v, 1);
        for (const auto& m : logic.getHeaps(view)) {
            if (m.type == HandleType::b_peng) lower(m.value, 3);
            else if (HandleType::isGang(m.type)) lower(m.value, 4);
            // A chi shows three tiles, each of which the player has seen.
            else if (HandleType::isChi(m.type))
                for (int v : meldTiles(m)) lower(v, 1);
        }
    }
    for (int i = 0; i < totalNum; ++i)
        if (tbl_card_items[i]) tbl_card_items[i]->SetNumLable(tbl_card_nums[i]);
}

void CardRecorderCtrl::SetCardItemNum(int index, int count) {
    if (index < 0 || index >= totalNum || !tbl_card_items[index]) return;
    tbl_card_items[index]->SetNumLable(count);
}

int CardRecorderCtrl::get_count(int index) const {
    return index >= 0 && index < totalNum ? tbl_card_nums[index] : 0;
}

CardRecorderItem* CardRecorderCtrl::get_item(int index) const {
    return index >= 0 && index < totalNum ? tbl_card_items[index].get() : nullptr;
}
