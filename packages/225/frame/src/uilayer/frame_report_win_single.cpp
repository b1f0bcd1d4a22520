#include "uilayer/frame_report_win_single.h"

#include "frame_tools.h"

frame_report_win_single::frame_report_win_single() { setName("frame_report_win_single"); }

void frame_report_win_single::init() { setVisible(false); }

void frame_report_win_single::clear() {}

void frame_report_win_single::set_name(const std::string& name) {}

void frame_report_win_single::set_userid(long long user_id) {}
