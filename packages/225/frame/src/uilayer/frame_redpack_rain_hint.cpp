#include "uilayer/frame_redpack_rain_hint.h"

#include "frame_tools.h"

frame_redpack_rain_hint::frame_redpack_rain_hint() { setName("frame_redpack_rain_hint"); }

void frame_redpack_rain_hint::init() {
    if (_back) _back->setVisible(false);
    setVisible(false);
}

void frame_redpack_rain_hint::setStartTime(long long start_time, const std::string& message) {}

void frame_redpack_rain_hint::_update() {}
