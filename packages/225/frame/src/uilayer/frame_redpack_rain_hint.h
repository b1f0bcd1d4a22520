// The red-packet count-down banner.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_redpack_rain_hint : public frame_window {
public:
    frame_redpack_rain_hint();
    static eng::Ref<frame_redpack_rain_hint> create() { return eng::make<frame_redpack_rain_hint>(); }

    void init() override;
    void setStartTime(long long start_time, const std::string& message);
    void _update() override;
};
