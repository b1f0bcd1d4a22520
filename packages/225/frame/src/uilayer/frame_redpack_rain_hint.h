// The red-packet count-down banner: the lobby's message with the minutes and seconds left until the rain.
#pragma once
#include <string>

#include "uilayer/frame_window.h"

class frame_redpack_rain_hint : public frame_window {
public:
    frame_redpack_rain_hint();
    static eng::Ref<frame_redpack_rain_hint> create() { return eng::make<frame_redpack_rain_hint>(); }

    void init() override;
    void setStartTime(long long time, const std::string& msg);
    void update_time();
    void _update() override;

    // The count-down text for a gap in seconds: minutes (not capped) and seconds, two digits each.
    static std::string format_gap(long long gap);
    eng::TextBMFont* get_label() const { return _label; }

private:
    long long startTime = 0;
    std::string msg;
    eng::ImageView* _bg = nullptr;
    eng::TextBMFont* _label = nullptr;
};
