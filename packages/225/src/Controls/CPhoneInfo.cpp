/*
 * Shows network kind, battery level and time, refreshed by a one-second scheduled tick.
 * showPhoneInfo() fills all three at once, resets the countdowns and starts the tick; destory()
 * stops it but leaves the box as it is on screen. The clock is redrawn on each tick, the network
 * and battery when their countdowns run out.
 */
#include "Controls/CPhoneInfo.h"

#include <cstdio>

#include "eng/director.h"
#include "frame_tools.h"

namespace {
const char* kTickKey = "CPhoneInfo.tick";
}

CPhoneInfo::CPhoneInfo() {
    setName("CPhoneInfo");
    loadTexture("phone_info.png", eng::TextureResType::PLIST);
    const auto s = getContentSize();
    auto at = [&](float x, float y) { return eng::Vec2{s.width / 2 + x, s.height / 2 + y}; };

    auto data = eng::ImageView::create("signal.png", eng::TextureResType::PLIST);
    data->setName("_m_data");
    data->setPosition(at(-22, 13));
    data->setVisible(false);
    addChild(data);
    _m_data = data.get();
    auto wifi = eng::ImageView::create("wifi.png", eng::TextureResType::PLIST);
    wifi->setName("_wifi");
    wifi->setPosition(at(-22, 13));
    wifi->setVisible(false);
    addChild(wifi);
    _wifi = wifi.get();

    auto bar_sprite = eng::Sprite::createWithSpriteFrameName("battery_bg.png");
    auto bar = eng::ProgressTimer::create(bar_sprite.get());
    bar->setName("_bg_battery");
    bar->setType(eng::ProgressTimer::Type::BAR);
    // Midpoint x = 0 with a change rate along x makes the bar fill from its left edge to the
    // right, at full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(at(15, 13));
    bar->setVisible(false);
    addChild(bar);
    _bg_battery = bar.get();
    auto battery = eng::ImageView::create("battery.png", eng::TextureResType::PLIST);
    battery->setName("_battery");
    battery->setPosition({16, 9});
    bar->addChild(battery);
    _battery = battery.get();

    auto clock = eng::Text::create("", "", 22);
    clock->setName("_horologe");
    clock->setTextColor({255, 255, 255, 255});
    clock->setPosition(at(0, -9));
    addChild(clock);
    _horologe = clock.get();

    setVisible(false);
}

eng::Ref<CPhoneInfo> CPhoneInfo::create() { return eng::make<CPhoneInfo>(); }

// Level 50 gives 50 * 26 / 100 + 3 = 16 parts of 32, so 50 percent. Level 0 gives 9.375 and level
// 100 gives 90.625, so the bar is never quite empty or full within that range.
float CPhoneInfo::batteryPercent(double level) { return static_cast<float>((level * 26 / 100 + 3) * 100 / 32); }

void CPhoneInfo::updateNetwork() {
    const auto kind = frame_tools::get_wifi_status();
    // Kind 0 shows the mobile signal; any other kind, and no kind at all, shows the wifi icon.
    const bool mobile = kind && *kind == 0;
    _m_data->setVisible(mobile);
    _wifi->setVisible(!mobile);
}

void CPhoneInfo::updateBattery() {
    _bg_battery->setPercentage(batteryPercent(frame_tools::get_curr_battery()));
    _bg_battery->setVisible(true);
}

void CPhoneInfo::updateClock() {
    const auto cal = eng::clock().localNow();
    char buf[8];
    // The remainders keep both fields to two digits, so the text and its terminator take 6 of the
    // 8 bytes.
    std::snprintf(buf, sizeof buf, "%02d:%02d", cal.hour % 100, cal.minute % 100);
    _horologe->setString(buf);
}

void CPhoneInfo::showPhoneInfo() {
    updateNetwork();
    updateBattery();
    _get_wifi_time = 60;
    _get_battery_time = 180;
    updateClock();
    // Removing the old tick first lets showPhoneInfo() be called repeatedly with one tick running.
    unschedule(kTickKey);
    schedule([this](float dt) { tick(dt); }, 1.f, kTickKey);
    _schedule = true;
    setVisible(true);
}

void CPhoneInfo::tick(float dt) {
    updateClock();
    // This countdown runs on elapsed seconds, the battery one below on the number of ticks, so
    // late ticks delay the battery refresh but not the network one.
    _get_wifi_time -= dt;
    if (_get_wifi_time <= 0) {
        _get_wifi_time = 60;
        updateNetwork();
    }
    if (--_get_battery_time <= 0) {
        _get_battery_time = 180;
        updateBattery();
    }
}

void CPhoneInfo::destory() {
    unschedule(kTickKey);
    _schedule = false;
}
