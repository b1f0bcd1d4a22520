// The relief notice: which relief was granted, its gold and what is left, with a count-down that closes it.
#pragma once
#include <string>

#include "uilayer/frame_window.h"

class frame_relief_hint : public frame_window {
public:
    frame_relief_hint();
    static eng::Ref<frame_relief_hint> create() { return eng::make<frame_relief_hint>(); }

    void init() override;
    // True when the notice was filled for that type (1 relief money, 2 basic card, 3 advanced card).
    bool set_data(int relief_type);
    void show_hint_windows(int relief_type, int time = 10);
    void _update() override;
    void on_btn_close(eng::Widget* sender, eng::Widget::TouchEventType type);

    int get_time() const { return m_time; }

private:
    void show_time();

    int m_time = 10;
    eng::ImageView* _bg = nullptr;
    eng::ImageView* _img_title = nullptr;
    eng::TextBMFont* _label_gold = nullptr;
    eng::Button* _btn_close = nullptr;
    eng::Text* _label_caption = nullptr;
    eng::Text* _label_count = nullptr;
    eng::Text* _label_time = nullptr;
};
