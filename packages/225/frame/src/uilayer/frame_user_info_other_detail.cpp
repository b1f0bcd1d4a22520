#include "uilayer/frame_user_info_other_detail.h"

#include "frame_tools.h"

frame_user_info_other_detail::frame_user_info_other_detail() { setName("frame_user_info_other_detail"); }

void frame_user_info_other_detail::init() { setVisible(false); }

void frame_user_info_other_detail::set_user_data(const std::optional<nlohmann::json>& record) {}

void frame_user_info_other_detail::update_user_data(long long user_id) {}
