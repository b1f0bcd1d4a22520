#include "uilayer/frame_chat_player.h"

#include "frame_tools.h"

frame_chat_player::frame_chat_player() { setName("frame_chat_player"); }

void frame_chat_player::init() {}

void frame_chat_player::set_chat_list(const nlohmann::json& list) {
    if (list.is_array()) m_chat_list = list;
}

void frame_chat_player::init_chat_play(const nlohmann::json& entries) {}

void frame_chat_player::show_chat_text(int index, int phrase) {}

void frame_chat_player::show_emotion_ani(int index, int emotion_id) {}
