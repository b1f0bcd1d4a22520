// The relief-money notice with its count-down.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_relief_hint : public frame_window {
public:
    frame_relief_hint();
    static eng::Ref<frame_relief_hint> create() { return eng::make<frame_relief_hint>(); }

    void init() override;
    void show_hint_windows(int type, int seconds);
    void _update() override;
};
