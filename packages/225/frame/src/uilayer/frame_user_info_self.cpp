#include "uilayer/frame_user_info_self.h"

#include "frame_tools.h"

frame_user_info_self::frame_user_info_self() { setName("frame_user_info_self"); }

void frame_user_info_self::init(int game_id) { setVisible(false); }

void frame_user_info_self::set_user_data(const std::optional<nlohmann::json>& record) {}

void frame_user_info_self::destroy() {}

void frame_user_info_self::update_user_data(long long user_id) {}

void frame_user_info_self::_update() {}
