// The settings window with the background chooser: the two sound switches and one row per background.
#pragma once
#include <functional>
#include <vector>

#include "frame_config/frame_config.h"
#include "uilayer/frame_config_win.h"

class frame_config_bg_btn;

class frame_config_win_2 : public frame_config_win {
public:
    frame_config_win_2();
    static eng::Ref<frame_config_win_2> create() { return eng::make<frame_config_win_2>(); }

    void init(const frame_config_win_data& table_config, std::function<void(int row)> callback_bg);
    void set_switch_bg(int index);
    void on_btn_switch_bg(int index, eng::Widget::TouchEventType type);

    const std::vector<frame_config_bg_btn*>& get_rows() const { return _bg_select_btn; }
    eng::ImageView* get_marker() const { return _bg_select_img; }

private:
    void init() override {}
    void mark(int index);

    std::function<void(int row)> callback_bg;
    int _bg_count = 0;
    std::vector<eng::Vec2> _bg_btn_pos;
    std::vector<frame_config_bg_btn*> _bg_select_btn;
    eng::ImageView* _bg_select_img = nullptr;
};
