// One background row of the settings window: a transparent button with the background's preview and a
// radio dot.
#pragma once
#include "eng/widgets.h"
#include "frame_config/frame_config.h"

class frame_config_bg_btn : public eng::Button {
public:
    frame_config_bg_btn();
    static eng::Ref<frame_config_bg_btn> create() { return eng::make<frame_config_bg_btn>(); }

    void init(const frame_bg_config& table_data);
    // 1 not chosen, 2 chosen; any other value changes nothing.
    void on_select_type(int select_type);
    int get_switch_type() const { return _switch_type; }

private:
    int _switch_type = 1;
    eng::ImageView* _img_pvw = nullptr;
    eng::ImageView* _img_select = nullptr;
};
