#include "uilayer/frame_redpack_rain.h"

#include "frame_tools.h"

frame_redpack_rain::frame_redpack_rain() { setName("frame_redpack_rain"); }

void frame_redpack_rain::init() {
    setContentSize(frame_tools::get_visibleSize());
    setVisible(false);
}

void frame_redpack_rain::set_win_size(float width, float height) {}

void frame_redpack_rain::play_redpack(long long redpacket_id) {}
