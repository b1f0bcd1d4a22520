// The ingot offer of a defeat compensation: the shortfall and the pack that covers it, bought with a tap.
#pragma once
#include <optional>
#include <string>

#include "uilayer/frame_window.h"

class frame_label_ex;

class frame_ingot_hint : public frame_window {
public:
    frame_ingot_hint();
    static eng::Ref<frame_ingot_hint> create() { return eng::make<frame_ingot_hint>(); }

    void init() override;
    void set_item(std::optional<long long> id, long long gold, const std::string& key);
    void set_data(double price, long long ingot, long long cost, const std::string& desc);
    void save_key_value();
    void on_btn_buy(eng::Widget* sender, eng::Widget::TouchEventType type);
    void on_btn_close(eng::Widget* sender, eng::Widget::TouchEventType type);

    long long get_id() const { return m_id.value_or(0); }
    frame_label_ex* get_line(int n) const { return n == 1 ? _label_1 : n == 2 ? _label_2 : nullptr; }

private:
    std::optional<long long> m_id;
    double m_price = 0;
    long long m_ingot = 0;
    long long m_cost = 0;
    long long m_gold = 0;
    std::string m_key;
    eng::ImageView* _bg = nullptr;
    eng::Button* _btn_close = nullptr;
    eng::Button* _btn_buy = nullptr;
    frame_label_ex* _label_1 = nullptr;
    frame_label_ex* _label_2 = nullptr;
};
