#include "uilayer/frame_gift_play.h"

#include "frame_tools.h"

frame_gift_play::frame_gift_play() { setName("frame_gift_play"); }

void frame_gift_play::init() {}

void frame_gift_play::init_gift_pos(const nlohmann::json& points) {
    m_gift_pos = points.is_array() || points.is_object() ? points : nlohmann::json::array();
}

void frame_gift_play::play_gift_times(int from_id, int to_id, int gift_id, int count, float scale) {}
