/*
 * Builds a window with two card rows and reports their taps through one callback. init creates the
 * rows once, as type 2 and type 3, and set_card_count later passes each its own count. The rows
 * look up the stored callback when they are tapped, so calling init again replaces the receiver
 * without rebuilding anything.
 */
#include "uilayer/frame_relief_card_win.h"

#include "frame_const.h"
#include "frame_tools.h"
#include "tools/frame_json.h"
#include "uilayer/frame_relief_item.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

frame_relief_card_win::frame_relief_card_win() { setName("frame_relief_card_win"); }

void frame_relief_card_win::init(std::function<void(int type, bool use)> callback) {
    // Stored ahead of the guard below, since a repeated init must still take the new callback.
    m_callback = std::move(callback);
    setVisible(false);
    if (_back) return;
    _back = add_image(this, "_back", "frame/image/bg_black.png", LOCAL, 0, 0, -1);
    _back->setScale9Enabled(true);
    _back->setContentSize(frame_tools::get_visibleSize());
    _back->setTouchEnabled(true);
    // Keeps touches on the backdrop from reaching what lies underneath.
    _back->setSwallowTouches(true);
    auto* bg = add_image(this, "_bg", "frame_relief_card_win_bg.png", PLIST, 0, 0);
    bg->setTouchEnabled(true);
    const auto bs = bg->getContentSize();
    add_button(this, "_btn_close", "frame_config_win_close.png", PLIST, bs.width / 2 - 25, bs.height / 2 - 25,
               "frame_relief_card_win.on_btn_close", [this](eng::Widget*, TT t) {
                   if (t != TT::ENDED) return;
                   frame_tools::playEffect(kClick);
                   setVisible(false);
               });
    add_image(this, "_img_title", "frame_relief_card_win_title.png", PLIST, 0, bs.height / 2 - 30);
    auto make_row = [this](const char* name, int type, float y) {
        auto row = frame_relief_item::create();
        row->setName(name);
        row->setPosition(centre_of(this, 0, y));
        addChild(row);
        row->init([this](int t, bool use) {
            if (m_callback) {
                // The receiver may call init and replace m_callback while it runs; the copy keeps
                // the running function alive until it returns.
                auto cb = m_callback;
                cb(t, use);
            }
        });
        row->set_type(type);
        // The type chooses the card whose caption is shown: 3 takes the pro card, anything else
        // the basic one.
        const int prop = type == 3 ? FRAME_USER_PROP_ID::relief_crad_pro : FRAME_USER_PROP_ID::relief_crad;
        row->set_hint(frame_json::get_str(frame_tools::get_prop_data_by_id(prop), "caption"));
        return row.get();
    };
    _item = make_row("_item", 2, 45);
    _item_pro = make_row("_item_pro", 3, -95);
}

void frame_relief_card_win::set_card_count(long long count, long long pro_count) {
    // Before init there are no rows, and the counts are dropped, not kept for later.
    if (_item) _item->set_btn_type(count);
    if (_item_pro) _item_pro->set_btn_type(pro_count);
}
