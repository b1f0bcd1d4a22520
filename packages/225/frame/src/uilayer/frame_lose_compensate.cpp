#include "uilayer/frame_lose_compensate.h"

#include "frame_tools.h"

frame_lose_compensate::frame_lose_compensate() { setName("frame_lose_compensate"); }

void frame_lose_compensate::init() { setVisible(false); }

void frame_lose_compensate::set_data(long long times_left, long long gold, long long ingots, long long price,
                                     const std::string& key) {}

void frame_lose_compensate::_update() {}
