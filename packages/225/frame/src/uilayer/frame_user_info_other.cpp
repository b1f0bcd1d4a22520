#include "uilayer/frame_user_info_other.h"

#include "frame_tools.h"

frame_user_info_other::frame_user_info_other() { setName("frame_user_info_other"); }

void frame_user_info_other::init(const std::vector<double>& gift_prices) { setVisible(false); }

void frame_user_info_other::set_user_data(const std::optional<nlohmann::json>& record) {}

void frame_user_info_other::set_win_scale(std::optional<float> scale) {}

void frame_user_info_other::update_user_data(long long user_id) {}
