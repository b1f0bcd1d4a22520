#include "uilayer/frame_broke_win_2.h"

#include "frame_tools.h"

frame_broke_win_2::frame_broke_win_2() { setName("frame_broke_win_2"); }

void frame_broke_win_2::init() { setVisible(false); }

void frame_broke_win_2::set_guide_info(const nlohmann::json& list) {}
