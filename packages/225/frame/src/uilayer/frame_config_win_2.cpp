#include "uilayer/frame_config_win_2.h"

#include "frame_tools.h"

frame_config_win_2::frame_config_win_2() { setName("frame_config_win_2"); }

void frame_config_win_2::init(const frame_config_win_data& settings, std::function<void(int row)> callback) {
    setVisible(false);
}

void frame_config_win_2::set_switch_bg(int number) {}
