// The large out-of-gold offer.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_broke_win_2 : public frame_window {
public:
    frame_broke_win_2();
    static eng::Ref<frame_broke_win_2> create() { return eng::make<frame_broke_win_2>(); }

    void init() override;
    void set_guide_info(const nlohmann::json& list);
};
