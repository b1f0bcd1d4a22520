#include "uilayer/frame_broke_win_1.h"

#include "frame_tools.h"

frame_broke_win_1::frame_broke_win_1() { setName("frame_broke_win_1"); }

void frame_broke_win_1::init() { setVisible(false); }

void frame_broke_win_1::set_guide_info(const nlohmann::json& list) {}
