// The plain settings window: sound effects and music.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_config_win : public frame_window {
public:
    frame_config_win();
    static eng::Ref<frame_config_win> create() { return eng::make<frame_config_win>(); }

    void init() override;
};
