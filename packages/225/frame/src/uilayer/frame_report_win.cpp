#include "uilayer/frame_report_win.h"

#include "frame_tools.h"

frame_report_win::frame_report_win() { setName("frame_report_win"); }

void frame_report_win::init() { setVisible(false); }

void frame_report_win::set_user_item(const nlohmann::json& records) {}
