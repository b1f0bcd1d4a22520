#include "uilayer/frame_bugle_bar.h"

#include "frame_tools.h"

frame_bugle_bar::frame_bugle_bar() { setName("frame_bugle_bar"); }

void frame_bugle_bar::init() { setVisible(false); }
