/*
 * Builds the recorder's panel and animates its opening and closing. init creates the backdrop, the
 * background and the close button, after which GetCardItem can place cells on the background. A
 * release on the backdrop or the close button only runs the owner's callback; the owner then
 * decides to call Hide. Show and Hide each stop the other's animation before starting their own.
 */
#include "Controls/CardRecorderView.h"

#include "Controls/CardRecorderItem.h"
#include "eng/action.h"
#include "frame_error.h"
#include "frame_tools.h"
#include "game_data.h"

namespace {
using TT = eng::Widget::TouchEventType;
constexpr float kBgWidth = 636, kBgHeight = 450;
constexpr int kColumns = 9;
}  // namespace

CardRecorderView::CardRecorderView() { setName("CardRecorderView"); }

void CardRecorderView::SetLayout(int count) {
    _count = count;
    // Rounds up: 34 cells give (34 + 8) / 9 = 4 rows, the last one partly filled.
    _rows = (count + kColumns - 1) / kColumns;
}

eng::Vec2 CardRecorderView::GetPosByIndex(int index) const {
    // Index 33 falls in column 6 of row 3, so its centre is about (131.8, -169.1).
    int column = index % kColumns, row = index / kColumns;
    // 600 by 370 of grid, cells 59 by 87: gaps of 6.9 across and 4.4 down.
    return {-263.6f + column * 65.9f, 105.1f - row * 91.4f};
}

void CardRecorderView::close() {
    // Calling an empty std::function throws, and the owner clears the callback when it is
    // destroyed.
    if (_on_close) _on_close();
}

void CardRecorderView::init() {
    auto view = game_data::instance().view_size;
    auto back = eng::ImageView::create("bg_black.png", eng::TextureResType::PLIST);
    back->setName("_back");
    back->setScale9Enabled(true);
    back->setContentSize({view.width + 10, view.height + 10});
    back->setTouchEnabled(true);
    back->setOpacity(150);
    back->addTouchEventListener([this](eng::Widget*, TT t) {
        if (t == TT::ENDED) frame_error::guarded("CardRecorderView._back", [&] { close(); });
    });
    addChild(back);
    _back = back.get();

    auto bg = eng::ImageView::create("dlg_card_record.png", eng::TextureResType::PLIST);
    bg->setName("_bg");
    bg->setScale9Enabled(true);
    bg->setContentSize({kBgWidth, kBgHeight});
    // Takes taps inside the panel, which would otherwise land on the backdrop and close it.
    bg->setTouchEnabled(true);
    addChild(bg);
    _bg = bg.get();
    auto from_bg_centre = [](float x, float y) { return eng::Vec2(kBgWidth / 2 + x, kBgHeight / 2 + y); };

    auto logo = eng::ImageView::create("logo_free.png", eng::TextureResType::PLIST);
    logo->setName("_logo");
    logo->setPosition(from_bg_centre(-231, 190));
    bg->addChild(logo);
    _logo = logo.get();

    auto btn = frame_tools::get_a_btn();
    btn->setName("_btn_close");
    btn->loadTextures("btn_close_dlg.png", "btn_close_dlg.png", "btn_close_dlg.png", eng::TextureResType::PLIST);
    btn->setTouchEnabled(true);
    btn->setPosition(from_bg_centre(280, 196.5f));
    btn->addTouchEventListener([this](eng::Widget*, TT t) {
        if (t == TT::ENDED) frame_error::guarded("CardRecorderView._btn_close", [&] { close(); });
    });
    bg->addChild(btn);
    _btn_close = btn.get();
}

// Call after init, since the cell is attached to _bg. The returned reference lets the caller hold
// the cell as well.
eng::Ref<CardRecorderItem> CardRecorderView::GetCardItem(int value, int index) {
    auto item = CardRecorderItem::create();
    item->setName("tbl_card_items[" + std::to_string(index) + "]");
    auto p = GetPosByIndex(index);
    // Children are placed from the background's lower-left corner, so half its size is added:
    // index 0 lands at about (54.4, 330.1).
    item->init(value, _bg, {kBgWidth / 2 + p.x, kBgHeight / 2 + p.y}, kCellWidth, kCellHeight);
    return item;
}

void CardRecorderView::Show() {
    setVisible(true);
    if (_bg) {
        // Also cancels a hide in progress, whose final callback would make the reopened panel
        // invisible.
        _bg->stopAllActions();
        _bg->setScale(0.1f);
        _bg->runAction(eng::ScaleTo::create(0.1f, 1));
    }
    if (_back) {
        _back->stopAllActions();
        _back->setOpacity(0);
        // Ends at the same 150 that init gives the backdrop.
        _back->runAction(eng::FadeTo::create(0.1f, 150));
    }
}

void CardRecorderView::Hide() {
    if (_bg) {
        _bg->stopAllActions();
        // The callback holds the view alive until the shrink has ended; the reference goes when
        // the action is finished or stopped.
        eng::Ref<CardRecorderView> keep(this);
        // Visibility is switched off last, as the shrink could not be seen on a hidden view.
        _bg->runAction(eng::Sequence::create(
            {eng::ScaleTo::create(0.1f, 0), eng::CallFunc::create([keep] { keep->setVisible(false); })}));
    }
    if (_back) {
        _back->stopAllActions();
        _back->runAction(eng::FadeTo::create(0.1f, 0));
    }
}
