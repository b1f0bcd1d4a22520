// The defeat compensation: buy back gold with ingots after a lost hand, or be offered an ingot pack that
// covers the shortfall.
#pragma once
#include <string>

#include "uilayer/frame_window.h"

class frame_ingot_hint;

class frame_lose_compensate : public frame_window {
public:
    frame_lose_compensate();
    static eng::Ref<frame_lose_compensate> create() { return eng::make<frame_lose_compensate>(); }

    void init() override;
    // A negative gold is accepted and stored without its sign.
    void set_data(long long count, long long gold, long long ingot, long long cost, const std::string& key);
    void update_ingot();
    void _update() override;
    void on_btn_buy(eng::Widget* sender, eng::Widget::TouchEventType type);
    void on_btn_close(eng::Widget* sender, eng::Widget::TouchEventType type);
    void close_win();

    // Null until a buy tap has found a pack to offer.
    frame_ingot_hint* get_ingot_hint() const { return m_ingot_hint; }
    long long get_gold() const { return m_gold; }
    long long get_ingot() const { return m_ingot; }

private:
    long long m_count = 0;
    long long m_gold = 0;
    long long m_cost = 0;
    // Written by set_data and again by update_ingot; the buy tap compares it with m_cost.
    long long m_ingot = 0;
    // Sent with the award request, or handed on to the offer window when the ingots fall short.
    std::string m_key;
    frame_ingot_hint* m_ingot_hint = nullptr;

    // Non-null once init has built the controls. These pointers refer to child nodes, which the
    // node tree keeps alive.
    eng::ImageView* _bg = nullptr;
    eng::Button* _btn_close = nullptr;
    eng::Button* _btn_buy = nullptr;
    eng::Text* _label_count = nullptr;
    eng::Text* _label_gold = nullptr;
    eng::Text* _label_ingot = nullptr;
    eng::TextBMFont* _label_cost = nullptr;
};
