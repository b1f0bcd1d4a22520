#include "uilayer/frame_config_win.h"

#include "frame_tools.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

frame_config_win::frame_config_win() { setName("frame_config_win"); }

void frame_config_win::init() { build("frame/image/frame_config_win/frame_config_win1.png", 0, 0); }

void frame_config_win::build(const std::string& panel, float rows_x, float rows_y) {
    setVisible(false);
    if (_bg) return;
    _bg = add_image(this, "_bg", panel, LOCAL, 0, 0);
    _bg->setTouchEnabled(true);
    const auto bs = _bg->getContentSize();
    const float w = bs.width / 2, h = bs.height / 2;
    _btn_close = add_button(this, "_btn_close", "frame_config_win_close.png", PLIST, w - 25, h - 25,
                            "frame_config_win.on_btn_close", [this](eng::Widget* s, TT t) { on_btn_close(s, t); });
    auto* title_bg = add_image(this, "_img_title_bg", "frame_config_title_bg.png", PLIST, 0, h - 30);
    add_image(title_bg, "_img_title", "frame_config_title.png", PLIST, 0, 0);

    constexpr eng::Color3B brown{123, 56, 38};
    add_label(this, "_label_yinxiao", "音效", 30, brown, rows_x - 80, rows_y + 40);
    add_label(this, "_label_yinyue", "音乐", 30, brown, rows_x - 80, rows_y - 60);
    _switch_btn_yinxiao = add_button(this, "_switch_btn_yinxiao", "", PLIST, rows_x + 70, rows_y + 40,
                                     "frame_config_win.on_switch_btn_yinxiao",
                                     [this](eng::Widget* s, TT t) { on_switch_btn_yinxiao(s, t); }, false);
    _switch_btn_yinyue = add_button(this, "_switch_btn_yinyue", "", PLIST, rows_x + 70, rows_y - 60,
                                    "frame_config_win.on_switch_btn_yinyue",
                                    [this](eng::Widget* s, TT t) { on_switch_btn_yinyue(s, t); }, false);

    // Read once: later openings show the window's own remembered state.
    _effects_volume = frame_tools::get_effects_volume();
    _music_volume = frame_tools::get_music_volume();
    show_switch(_switch_btn_yinxiao, _effects_volume != 0);
    show_switch(_switch_btn_yinyue, _music_volume != 0);
}

void frame_config_win::show_switch(eng::Button* btn, bool on) {
    if (!btn) return;
    const char* pic = on ? "frame_config_btn_open.png" : "frame_config_btn_close.png";
    btn->loadTextures(pic, pic, pic, PLIST);
}

void frame_config_win::on_switch_btn_yinxiao(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    _effects_volume = _effects_volume == 0 ? 1 : 0;
    frame_tools::set_effects_volume(_effects_volume);
    show_switch(_switch_btn_yinxiao, _effects_volume != 0);
}

void frame_config_win::on_switch_btn_yinyue(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    _music_volume = _music_volume == 0 ? 1 : 0;
    frame_tools::set_music_volume(_music_volume);
    show_switch(_switch_btn_yinyue, _music_volume != 0);
}

void frame_config_win::on_btn_close(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    show_window(false);
}
