/*
 * Presents a single offer whose picture fills the panel, and pays for it from one button.
 * set_guide_info takes the first entry of the list, remembers its id and swaps the panel picture
 * to match. The button handler later reads that remembered id, so what is paid follows what was
 * last set. Closing hides the window and leaves the id in place.
 */
#include "uilayer/frame_broke_win_2.h"

#include <string>

#include "frame_tools.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

frame_broke_win_2::frame_broke_win_2() { setName("frame_broke_win_2"); }

void frame_broke_win_2::init() {
    setVisible(false);
    // The panel doubles as the mark that the window is built, so a second init adds no further
    // widgets or listeners.
    if (_bg) return;
    _bg = add_image(this, "_bg", "../7000/products/big/big_3021.png", LOCAL, 0, 0);
    _bg->setTouchEnabled(true);
    _title = add_image(this, "_title", "../7000/products/big/img_broke.png", LOCAL, 0, 220);
    _btn = add_button(this, "_btn", "../7000/products/big/guide_btn.png", LOCAL, 0, -175, "frame_broke_win_2.on_btn_guide",
                      [this](eng::Widget* s, TT t) { on_btn_guide(s, t); });
    if (_back) _back->addTouchEventListener(guard("frame_broke_win_2.on_btn_close", [this](eng::Widget* s, TT t) {
        on_btn_close(s, t);
    }));
}

void frame_broke_win_2::set_guide_info(const nlohmann::json& info) {
    if (!info.is_array() || info.empty()) return;
    // A first id that is no whole number (null included) is no offer: the window keeps the one it shows.
    const auto id = product_id_of(info[0]);
    if (!id) return;
    // The id is stored even when the panel does not exist yet; just the picture change depends on
    // it.
    m_id_list = id;
    if (_bg) _bg->loadTexture("../7000/products/big/big_" + std::to_string(*id) + ".png", LOCAL);
}

void frame_broke_win_2::on_btn_guide(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    // With no valid offer set so far, a tap plays the click and ends here.
    if (!m_id_list) return;
    if (frame_tools::is_func("on_do_task")) pay_product(m_id_list);
}

void frame_broke_win_2::on_btn_close(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    show_window(false);
}
