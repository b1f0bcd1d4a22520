// The tile recorder's panel: dark backdrop, background, logo, close button and the grid of cells.
#pragma once
#include <functional>

#include "eng/widgets.h"

class CardRecorderItem;

class CardRecorderView : public eng::ImageView {
public:
    CardRecorderView();
    static eng::Ref<CardRecorderView> create() { return eng::make<CardRecorderView>(); }

    // The grid: nine cells a row.
    void SetLayout(int count);
    void init();
    void Show();
    void Hide();
    // Run by a release on the close button or on the backdrop.
    void SetOnCloseBtnClick(std::function<void()> fn) { _on_close = std::move(fn); }
    eng::Ref<CardRecorderItem> GetCardItem(int value, int index);
    // The cell's centre, from the background's centre.
    eng::Vec2 GetPosByIndex(int index) const;

    eng::ImageView* get_back() const { return _back; }
    eng::ImageView* get_bg() const { return _bg; }

    static constexpr float kCellWidth = 59, kCellHeight = 87;

private:
    void close();
    int _count = 0;
    int _rows = 0;
    std::function<void()> _on_close;
    eng::ImageView* _back = nullptr;
    eng::ImageView* _bg = nullptr;
    eng::ImageView* _logo = nullptr;
    eng::Button* _btn_close = nullptr;
};
