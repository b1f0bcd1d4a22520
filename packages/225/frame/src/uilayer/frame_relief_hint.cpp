#include "uilayer/frame_relief_hint.h"

#include "frame_tools.h"

frame_relief_hint::frame_relief_hint() { setName("frame_relief_hint"); }

void frame_relief_hint::init() { setVisible(false); }

void frame_relief_hint::show_hint_windows(int type, int seconds) {}

void frame_relief_hint::_update() {}
