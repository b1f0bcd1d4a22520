// The small out-of-gold offers.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_broke_win_1 : public frame_window {
public:
    frame_broke_win_1();
    static eng::Ref<frame_broke_win_1> create() { return eng::make<frame_broke_win_1>(); }

    void init() override;
    void set_guide_info(const nlohmann::json& list);
};
