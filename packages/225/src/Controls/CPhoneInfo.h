// The phone status box: network kind, battery level and the clock.
#pragma once
#include "eng/widgets.h"

class CPhoneInfo : public eng::ImageView {
public:
    CPhoneInfo();
    static eng::Ref<CPhoneInfo> create();

    void showPhoneInfo();
    void destory();

    // Percent of the battery bar for a level 0..100: the drawn level spans 3 to 29 of 32 parts.
    static float batteryPercent(double level);

    eng::ImageView* _m_data = nullptr;
    eng::ImageView* _wifi = nullptr;
    eng::ProgressTimer* _bg_battery = nullptr;
    eng::ImageView* _battery = nullptr;
    eng::Text* _horologe = nullptr;
    double _get_wifi_time = 60;
    int _get_battery_time = 180;
    bool _schedule = false;

private:
    void updateNetwork();
    void updateBattery();
    void updateClock();
    void tick(float dt);
};
