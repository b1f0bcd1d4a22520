// The left chat panel: quick phrases and emotions.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_chat_left_win : public frame_window {
public:
    frame_chat_left_win();
    static eng::Ref<frame_chat_left_win> create() { return eng::make<frame_chat_left_win>(); }

    void init() override;
    void set_text_list(const nlohmann::json& list);
    void set_type(int noble_level);
};
