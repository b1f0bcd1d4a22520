// The tile recorder: for each of the 34 tile kinds, how many of its four tiles the player has not yet seen in
// the own hand or on the table. It counts from the tile model each time it opens.
#pragma once
#include <vector>

#include "eng/widgets.h"

class CardRecorderView;
class CardRecorderItem;

class CardRecorderCtrl : public eng::ImageView {
public:
    CardRecorderCtrl();
    ~CardRecorderCtrl() override;
    static eng::Ref<CardRecorderCtrl> create() { return eng::make<CardRecorderCtrl>(); }

    static constexpr int totalNum = 34;
    // Tile value of a kind index 0..33 (0 outside); kind index of a tile value (-1 for anything else).
    static int CardIndexToCardId(int index);
    static int CardIdToCardIndex(int value);

    void SetPanelVisible(bool show);
    void Show();
    void Hide();
    void SetCardRecorder();
    // Shows a count in one cell without changing the stored count.
    void SetCardItemNum(int index, int count);

    int get_count(int index) const;
    CardRecorderView* get_view() const { return cardRecorderView; }
    CardRecorderItem* get_item(int index) const;

private:
    std::vector<int> tbl_card_nums;
    std::vector<eng::Ref<CardRecorderItem>> tbl_card_items;
    CardRecorderView* cardRecorderView = nullptr;
};
