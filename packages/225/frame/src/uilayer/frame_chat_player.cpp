/*
 * Routes chat phrases and emotions to the bubbles of the right seat. init_chat_play creates a text
 * item and an emotion item per seat entry and places them; the show methods then pick an item by
 * seat number. Phrases come from the list given to set_chat_list, so until that is set no phrase
 * number is in range. Calling init_chat_play again moves the existing items and adds those that
 * are lacking.
 */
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
    std::vector<chat_seat> seats;
    seats.reserve(entries.size());
    for (const auto& e : entries) {
        auto num = [&e](const char* key) { return static_cast<float>(frame_json::get_num(e, key)); };
        // An entry without a direction gets -1 rather than being dropped, so later entries keep
        // their seat numbers.
        seats.push_back({{num("text_x"), num("text_y")}, {num("em_x"), num("em_y")},
                         frame_json::get_int32(e, "direction", -1)});
    }
    init_chat_play(seats);
}

void frame_chat_player::init_chat_play(const std::vector<chat_seat>& seats) {
    for (size_t k = 0; k < seats.size(); ++k) {
        const chat_seat& e = seats[k];
        // Both lists grow together, so one size check serves for the pair. A later, shorter seat
        // list leaves the surplus items as they are.
        if (_chat_list.size() <= k) {
            const std::string idx = "[" + std::to_string(k + 1) + "]";
            auto chat = frame_chat_item::create();
            chat->setName("_chat_list" + idx);
            addChild(chat);
            // init has to come before set_type below, which returns early while the item has no
            // widgets.
            chat->init();
            _chat_list.push_back(chat.get());
            auto emotion = frame_emotion_item::create();
            emotion->setName("_emotion_list" + idx);
            addChild(emotion);
            emotion->init();
            _emotion_list.push_back(emotion.get());
        }
        const int dir = e.direction;
        _chat_list[k]->set_type(dir);
        _emotion_list[k]->set_type(dir);
        _chat_list[k]->setPosition(e.text);
        // The emotion is shifted by its tail: an em_y of 100 becomes 68 with the tail at the top
        // and 132 with it at the bottom. Another direction adds nothing.
        float dy = 0;
        if (dir == FRAME_CHAT_DIRECTION::left_top || dir == FRAME_CHAT_DIRECTION::right_top) dy = -32;
        else if (dir == FRAME_CHAT_DIRECTION::left_down || dir == FRAME_CHAT_DIRECTION::right_down) dy = 32;
        _emotion_list[k]->setPosition({e.emotion.x, e.emotion.y + dy});
    }
}

void frame_chat_player::show_chat_text(int index, int phrase) {
    if (index < 1 || index > static_cast<int>(_chat_list.size())) return;
    // Phrase numbers count from 1 while the JSON array counts from 0; an empty list lets no number
    // through.
    if (phrase < 1 || phrase > static_cast<int>(_str_chat.size())) return;
    _chat_list[index - 1]->show_text(frame_json::as_str(_str_chat[phrase - 1]));
}

void frame_chat_player::show_emotion_ani(int index, int emotion_id) {
    if (index < 1 || index > static_cast<int>(_emotion_list.size())) return;
    const bool common = emotion_id >= 1 && emotion_id <= 31;
    const bool noble = emotion_id >= 1001 && emotion_id <= 1009;
    // Numbers between the two ranges, such as 32 or 1000, stop here and never reach the item.
    if (!common && !noble) return;
    _emotion_list[index - 1]->show_emotion(emotion_id);
}
