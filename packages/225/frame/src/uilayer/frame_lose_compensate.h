// The defeat-compensation window.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_lose_compensate : public frame_window {
public:
    frame_lose_compensate();
    static eng::Ref<frame_lose_compensate> create() { return eng::make<frame_lose_compensate>(); }

    void init() override;
    void set_data(long long times_left, long long gold, long long ingots, long long price, const std::string& key);
    void _update() override;
};
