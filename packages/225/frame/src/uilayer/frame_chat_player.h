// The chat player: one text bubble and one emotion bubble per seat.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

class frame_chat_player : public eng::ImageView {
public:
    frame_chat_player();
    static eng::Ref<frame_chat_player> create() { return eng::make<frame_chat_player>(); }

    void init();
    void set_chat_list(const nlohmann::json& list);
    void init_chat_play(const nlohmann::json& entries);
    void show_chat_text(int index, int phrase);
    void show_emotion_ani(int index, int emotion_id);
    const nlohmann::json& get_chat_list() const { return m_chat_list; }

private:
    nlohmann::json m_chat_list = nlohmann::json::array();
};
