// The report of one player.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_report_win_single : public frame_window {
public:
    frame_report_win_single();
    static eng::Ref<frame_report_win_single> create() { return eng::make<frame_report_win_single>(); }

    void init() override;
    void clear();
    void set_name(const std::string& name);
    void set_userid(long long user_id);
};
