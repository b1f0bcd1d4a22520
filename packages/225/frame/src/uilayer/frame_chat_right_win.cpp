#include "uilayer/frame_chat_right_win.h"

#include "frame_tools.h"

frame_chat_right_win::frame_chat_right_win() { setName("frame_chat_right_win"); }

void frame_chat_right_win::init() { setVisible(false); }

void frame_chat_right_win::set_text_list(const nlohmann::json& list) {}

void frame_chat_right_win::set_type(int noble_level) {}
