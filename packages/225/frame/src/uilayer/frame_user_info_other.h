// The pop-up beside another player's head, with the gift grid.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_user_info_other : public frame_window {
public:
    frame_user_info_other();
    static eng::Ref<frame_user_info_other> create() { return eng::make<frame_user_info_other>(); }

    void init(const std::vector<double>& gift_prices);
    void set_user_data(const std::optional<nlohmann::json>& record);
    void set_win_scale(std::optional<float> scale);
    void update_user_data(long long user_id);
};
