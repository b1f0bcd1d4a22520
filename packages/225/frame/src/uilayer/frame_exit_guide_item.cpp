#include "uilayer/frame_exit_guide_item.h"

#include "frame_const.h"
#include "frame_tools.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

frame_exit_guide_item::frame_exit_guide_item() { setName("frame_exit_guide_item"); }

void frame_exit_guide_item::init() {
    if (_btn) return;
    _btn = add_button(this, "_btn", "", PLIST, 0, 10, "frame_exit_guide_item.on_btn", [this](eng::Widget*, TT t) {
        if (t != TT::ENDED) return;
        frame_tools::playEffect(kClick);
        if (m_callback) {
            auto cb = m_callback;
            cb(m_game_id);
        }
    });
    _label_name = add_label(this, "_label_name", "去", 22, {255, 255, 255}, 0, -45);
}

void frame_exit_guide_item::set_callback(std::function<void(int game_id)> fn) { m_callback = std::move(fn); }

void frame_exit_guide_item::set_btn_img(const std::string& frame_name) {
    if (!_btn) return;
    _btn->loadTextures(frame_name, frame_name, frame_name, PLIST);
    const float w = _btn->getContentSize().width;
    _btn->setScale(w > 0 ? 80 / w : 1);
}

void frame_exit_guide_item::set_game_id(std::optional<int> id) {
    m_game_id = id.value_or(0);
    set_btn_img("frame_exit_guide_" + std::to_string(m_game_id) + ".png");
    const auto& names = FRAME_GAME_ID_NAME();
    auto it = names.find(m_game_id);
    set_name(it == names.end() ? std::optional<std::string>() : it->second);
}

void frame_exit_guide_item::set_name(std::optional<std::string> name) {
    m_name = name.value_or("");
    if (_label_name) _label_name->setString("去" + m_name);
}
