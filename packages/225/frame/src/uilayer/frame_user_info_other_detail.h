// Another player's full card, with the kick-out.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_user_info_other_detail : public frame_window {
public:
    frame_user_info_other_detail();
    static eng::Ref<frame_user_info_other_detail> create() { return eng::make<frame_user_info_other_detail>(); }

    void init() override;
    void set_user_data(const std::optional<nlohmann::json>& record);
    void update_user_data(long long user_id);
};
