/*
 * Shows up to three offers as picture buttons and starts payment for the one tapped. The window
 * starts hidden with its buttons already built; set_guide_info turns the JSON list into ids, then
 * gives the matching buttons their picture, place and visibility. A tap comes back with its slot
 * number, which indexes the same id list that the pictures were drawn from. Call init before
 * set_guide_info, since buttons not yet built are skipped.
 */
#include "uilayer/frame_broke_win_1.h"

#include <string>

#include "frame_tools.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

namespace {

// Slot positions from the window's centre by number of offers.
const std::vector<eng::Vec2>& positions(size_t count) {
    static const std::vector<std::vector<eng::Vec2>> rows = {
        {{0, -35}},
        {{-150, -35}, {150, -35}},
        {{-235, -35}, {0, -35}, {235, -35}},
    };
    // The count is clamped to 1..3 before it becomes an index: 0 picks the single centred slot and
    // 5 picks the row of three.
    return rows[std::min<size_t>(std::max<size_t>(count, 1), rows.size()) - 1];
}

std::string small_picture(long long id) { return "../7000/products/small/small_" + std::to_string(id) + ".png"; }

}  // namespace

frame_broke_win_1::frame_broke_win_1() { setName("frame_broke_win_1"); }

void frame_broke_win_1::init() {
    setVisible(false);
    // A repeated init just hides the window again; building twice would stack a second set of
    // buttons on the first.
    if (_bg) return;
    _bg = add_image(this, "_bg", "../7000/products/small/bg.png", LOCAL, 0, 0);
    _bg->setTouchEnabled(true);
    const auto& row = positions(kSlots);
    for (int i = 0; i < kSlots; ++i) {
        const int slot = i + 1;
        _btn_list[i] = add_button(
            this, "_btn_list[" + std::to_string(slot) + "]", small_picture(3021), LOCAL, row[i].x, row[i].y,
            "frame_broke_win_1.on_btn_guide", [this, slot](eng::Widget*, TT t) { on_btn_guide(slot, t); }, false);
    }
    if (_back) _back->addTouchEventListener(guard("frame_broke_win_1.on_btn_close", [this](eng::Widget* s, TT t) {
        on_btn_close(s, t);
    }));
}

void frame_broke_win_1::set_guide_info(const nlohmann::json& info) {
    if (!info.is_array() || info.empty()) return;
    m_id_list.clear();
    // Three slots: further ids are not shown.
    for (size_t i = 0; i < info.size() && i < static_cast<size_t>(kSlots); ++i) m_id_list.push_back(product_id_of(info[i]));
    const auto& row = positions(m_id_list.size());
    for (auto* b : _btn_list)
        if (b) b->setVisible(false);
    for (size_t i = 0; i < m_id_list.size(); ++i) {
        auto* b = _btn_list[i];
        // An entry without an id keeps its place in the row but stays hidden. With a valid and an
        // invalid entry, the first button sits at x -150 and the right half is empty.
        if (!b || !m_id_list[i]) continue;
        const std::string pic = small_picture(*m_id_list[i]);
        b->loadTextures(pic, pic, pic, LOCAL);
        b->setPosition(centre_of(this, row[i].x, row[i].y));
        b->setVisible(true);
    }
}

void frame_broke_win_1::on_btn_guide(int slot, TT type) {
    if (type != TT::ENDED) return;
    // The slot counts from 1 and is checked against the current list, which can be shorter than
    // the row of buttons.
    if (slot < 1 || slot > static_cast<int>(m_id_list.size())) return;
    frame_tools::playEffect(kClick);
    const auto& id = m_id_list[slot - 1];
    if (frame_tools::is_func("on_do_task")) pay_product(id);
}

void frame_broke_win_1::on_btn_close(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    show_window(false);
}
