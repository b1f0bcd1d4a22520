// The plain settings window: sound effects and music switched on and off.
#pragma once
#include <string>

#include "uilayer/frame_window.h"

class frame_config_win : public frame_window {
public:
    frame_config_win();
    static eng::Ref<frame_config_win> create() { return eng::make<frame_config_win>(); }

    void init() override;
    void on_switch_btn_yinxiao(eng::Widget* sender, eng::Widget::TouchEventType type);
    void on_switch_btn_yinyue(eng::Widget* sender, eng::Widget::TouchEventType type);
    void on_btn_close(eng::Widget* sender, eng::Widget::TouchEventType type);

    double get_effects_volume() const { return _effects_volume; }
    double get_music_volume() const { return _music_volume; }
    eng::Button* get_switch_effects() const { return _switch_btn_yinxiao; }
    eng::Button* get_switch_music() const { return _switch_btn_yinyue; }

protected:
    // Builds the panel, its close button and title, and the two switch rows around (x, y) from the centre.
    void build(const std::string& panel, float rows_x, float rows_y);
    static void show_switch(eng::Button* btn, bool on);

    double _effects_volume = 0;
    double _music_volume = 0;
    eng::ImageView* _bg = nullptr;
    eng::Button* _btn_close = nullptr;
    eng::Button* _switch_btn_yinxiao = nullptr;
    eng::Button* _switch_btn_yinyue = nullptr;
};
