#include "uilayer/frame_chat_player.h"

#include "frame_const.h"
#include "tools/frame_json.h"
#include "uilayer/frame_chat_item.h"
#include "uilayer/frame_emotion_item.h"

frame_chat_player::frame_chat_player() { setName("frame_chat_player"); }

void frame_chat_player::init() {}

void frame_chat_player::set_chat_list(const nlohmann::json& list) {
    if (list.is_array()) _str_chat = list;
}

void frame_chat_player::init_chat_play(const nlohmann::json& entries) {
    if (!entries.is_array()) return;
    for (size_t k = 0; k < entries.size(); ++k) {
        const auto& e = entries[k];
        if (_chat_list.size() <= k) {
            const std::string idx = "[" + std::to_string(k + 1) + "]";
            auto chat = frame_chat_item::create();
            chat->setName("_chat_list" + idx);
            addChild(chat);
            chat->init();
            _chat_list.push_back(chat.get());
            auto emotion = frame_emotion_item::create();
            emotion->setName("_emotion_list" + idx);
            addChild(emotion);
            emotion->init();
            _emotion_list.push_back(emotion.get());
        }
        const int dir = static_cast<int>(frame_json::get_int(e, "direction", -1));
        _chat_list[k]->set_type(dir);
        _emotion_list[k]->set_type(dir);
        _chat_list[k]->setPosition({static_cast<float>(frame_json::get_num(e, "text_x")),
                                    static_cast<float>(frame_json::get_num(e, "text_y"))});
        float dy = 0;
        if (dir == FRAME_CHAT_DIRECTION::left_top || dir == FRAME_CHAT_DIRECTION::right_top) dy = -32;
        else if (dir == FRAME_CHAT_DIRECTION::left_down || dir == FRAME_CHAT_DIRECTION::right_down) dy = 32;
        _emotion_list[k]->setPosition({static_cast<float>(frame_json::get_num(e, "em_x")),
                                       static_cast<float>(frame_json::get_num(e, "em_y")) + dy});
    }
}

void frame_chat_player::show_chat_text(int index, int phrase) {
    if (index < 1 || index > static_cast<int>(_chat_list.size())) return;
    if (phrase < 1 || phrase > static_cast<int>(_str_chat.size())) return;
    _chat_list[index - 1]->show_text(frame_json::as_str(_str_chat[phrase - 1]));
}

void frame_chat_player::show_emotion_ani(int index, int emotion_id) {
    if (index < 1 || index > static_cast<int>(_emotion_list.size())) return;
    const bool common = emotion_id >= 1 && emotion_id <= 31;
    const bool noble = emotion_id >= 1001 && emotion_id <= 1009;
    if (!common && !noble) return;
    _emotion_list[index - 1]->show_emotion(emotion_id);
}
