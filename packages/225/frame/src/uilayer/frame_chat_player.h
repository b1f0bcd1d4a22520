// The seat chat display: one text bubble and one emotion bubble per seat entry the game gives.
#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"
#include "frame_tools.h"

class frame_chat_item;
class frame_emotion_item;

class frame_chat_player : public eng::ImageView {
public:
    frame_chat_player();
    static eng::Ref<frame_chat_player> create() { return eng::make<frame_chat_player>(); }

    void init();
    void set_chat_list(const nlohmann::json& list);
    // Entries {text_x, text_y, em_x, em_y, direction}, one per seat view; anything but a list does nothing.
    void init_chat_play(const nlohmann::json& entries);
    void init_chat_play(const std::vector<chat_seat>& seats);
    // Seat and phrase numbers from 1; anything outside shows nothing.
    void show_chat_text(int index, int phrase);
    // Emotion numbers 1 to 31 and 1001 to 1009; anything else shows nothing.
    void show_emotion_ani(int index, int emotion_id);
    const nlohmann::json& get_chat_list() const { return _str_chat; }

    const std::vector<frame_chat_item*>& chat_items() const { return _chat_list; }
    const std::vector<frame_emotion_item*>& emotion_items() const { return _emotion_list; }

private:
    std::vector<frame_chat_item*> _chat_list;
    std::vector<frame_emotion_item*> _emotion_list;
    nlohmann::json _str_chat = nlohmann::json::array();
};
