// The own player card.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_user_info_self : public frame_window {
public:
    frame_user_info_self();
    static eng::Ref<frame_user_info_self> create() { return eng::make<frame_user_info_self>(); }

    void init(int game_id);
    void set_user_data(const std::optional<nlohmann::json>& record);
    void destroy();
    void update_user_data(long long user_id);
    void _update() override;
};
