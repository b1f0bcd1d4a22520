// The collusion report: tick at least two players.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_report_win : public frame_window {
public:
    frame_report_win();
    static eng::Ref<frame_report_win> create() { return eng::make<frame_report_win>(); }

    void init() override;
    void set_user_item(const nlohmann::json& records);
};
