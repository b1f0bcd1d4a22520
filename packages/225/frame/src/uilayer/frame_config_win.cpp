#include "uilayer/frame_config_win.h"

#include "frame_tools.h"

frame_config_win::frame_config_win() { setName("frame_config_win"); }

void frame_config_win::init() { setVisible(false); }
