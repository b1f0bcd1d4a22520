/*
 * Shows a message with a running count-down to a start time. setStartTime stores the target and
 * the text, and _update redraws while the banner is visible. Each redraw works from the clock, so
 * a late or skipped tick does not make the count drift.
 */
#include "uilayer/frame_redpack_rain_hint.h"

#include "eng/director.h"
#include "frame_tools.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

frame_redpack_rain_hint::frame_redpack_rain_hint() { setName("frame_redpack_rain_hint"); }

void frame_redpack_rain_hint::init() {
    // The backdrop comes from the base window and is hidden here, so the banner stands without it.
    if (_back) _back->setVisible(false);
    setVisible(false);
    if (_bg) return;
    _bg = add_image(this, "_bg", "frame/image/frame_redpack_rain/redpacket_bg.png", LOCAL, 0, 0);
    auto label = eng::TextBMFont::create("", "frame/image/frame_redpack_rain/fnt_redpacket.fnt");
    label->setName("_label");
    label->setPosition(centre_of(_bg, 10, 0));
    _bg->addChild(label);
    _label = label.get();
}

std::string frame_redpack_rain_hint::format_gap(long long gap) {
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    // 75 seconds gives 01:15 and 6000 gives 100:00. The gap must not be negative; update_time
    // ensures that before it calls.
    return two(gap / 60) + ":" + two(gap % 60);
}

void frame_redpack_rain_hint::setStartTime(long long time, const std::string& message) {
    startTime = time;
    msg = message;
    update_time();
}

void frame_redpack_rain_hint::update_time() {
    const long long now = eng::clock().nowSeconds();
    // At the exact start second the banner still shows 00:00, and it hides on the first update
    // after that.
    if (startTime >= now) {
        if (_label) _label->setString(frame_tools::string_replace_key(msg, "{TIME}", format_gap(startTime - now)));
        setVisible(true);
    } else {
        setVisible(false);
    }
}

void frame_redpack_rain_hint::_update() {
    // Once hidden, the banner stays so until setStartTime or update_time is called directly.
    if (isVisible()) update_time();
}
