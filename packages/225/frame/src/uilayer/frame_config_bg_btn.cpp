#include "uilayer/frame_config_bg_btn.h"

#include "uilayer/frame_service_ui.h"

using namespace service_ui;

frame_config_bg_btn::frame_config_bg_btn() { setName("frame_config_bg_btn"); }

void frame_config_bg_btn::init(const frame_bg_config& table_data) {
    if (_img_select) return;
    loadTextures("frame/image/lucency.png", "frame/image/lucency.png", "frame/image/lucency.png", LOCAL);
    setScale9Enabled(true);
    ignoreContentAdaptWithSize(true);
    setContentSize({222, 88});
    setTouchEnabled(true);
    _img_pvw = add_image(this, "_img_pvw", table_data.pvw, LOCAL, -80, 0);
    _img_select = add_image(this, "_img_select", "frame_config_seect_1.png", PLIST, 50, 0);
    _switch_type = 1;
}

void frame_config_bg_btn::on_select_type(int select_type) {
    if (select_type != 1 && select_type != 2) return;
    _switch_type = select_type;
    if (_img_select) _img_select->loadTexture(select_type == 2 ? "frame_config_seect_2.png" : "frame_config_seect_1.png", PLIST);
}
