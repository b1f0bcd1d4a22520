// The leave-room window.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_exit_win : public frame_window {
public:
    frame_exit_win();
    static eng::Ref<frame_exit_win> create() { return eng::make<frame_exit_win>(); }

    void init() override;
    void set_exit_callback(std::function<void()> callback);
    void set_change_data(const nlohmann::json& change);
    void update_task(int game_id);
    void open_window(const nlohmann::json& win_data);
};
