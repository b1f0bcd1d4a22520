// The settings window with the background chooser.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"
#include "frame_config/frame_config.h"

class frame_config_win_2 : public frame_window {
public:
    frame_config_win_2();
    static eng::Ref<frame_config_win_2> create() { return eng::make<frame_config_win_2>(); }

    void init(const frame_config_win_data& settings, std::function<void(int row)> callback);
    void set_switch_bg(int number);
};
