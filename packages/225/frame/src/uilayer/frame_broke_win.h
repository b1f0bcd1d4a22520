// The relief-card out-of-gold window: buy gold, use a relief card or claim the daily relief money; a small
// variant offers the relief money alone.
#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_relief_card_win;

// Call init before showing the window. The two setters may run earlier: they store their figures
// and return while the widgets are missing.
class frame_broke_win : public frame_window {
public:
    frame_broke_win();
    static eng::Ref<frame_broke_win> create() { return eng::make<frame_broke_win>(); }

    void init(std::optional<double> topup = std::nullopt);
    void set_card_count(long long count, long long pro_count);
    void set_relief_data(const nlohmann::json& data);
    void show_broke_win(bool isShow);
    void _update() override;

    int get_win_type() const { return m_win_type; }
    long long get_gold_OEM_id() const { return m_gold_OEM_id; }
    frame_relief_card_win* get_card_win() const { return _card_win; }
    eng::ImageView* get_full_panel() const { return _bg; }
    eng::ImageView* get_small_panel() const { return _bg_2; }
    eng::Text* get_hint() const { return _label_hint; }

    // Button actions (the touch handlers call them on release, after the click sound).
    void on_btn_close();
    void on_btn_buy_gold();
    void on_btn_card_buy();
    void on_btn_card_use();
    void on_btn_get_relief();
    // Type 3 stands for the pro card; with use set, any other type is sent as 2.
    void on_card_row(int type, bool use);

private:
    bool shop_controlled() const;
    long long reliefs_left() const;
    bool relief_open() const;
    void obtain(int type);

    // All zero until set_relief_data, and a zero total makes show_broke_win open the shop instead.
    long long m_alms_total = 0, m_alms_count = 0, m_alms_threshold = 0, m_alms_value = 0;
    // 1 is the full panel, 2 the small one; it changes only while the shop bit is clear, otherwise
    // the full panel stays.
    int m_win_type = 1;
    // 1000 plus the top-up index, set by init; on_btn_buy_gold pays with it.
    long long m_gold_OEM_id = 0;
    long long m_relief_card_count = 0, m_relief_card_pro_count = 0;

    // Null until init, and also the mark that the widgets exist. These pointers own nothing: the
    // node tree keeps the widgets alive.
    eng::ImageView* _bg = nullptr;
    eng::ImageView* _bg_2 = nullptr;
    eng::ImageView* _buy_bg = nullptr;
    eng::ImageView* _card_bg = nullptr;
    eng::ImageView* _gold_bg = nullptr;
    eng::ImageView* _card_title = nullptr;
    eng::Text* _card_count = nullptr;
    eng::Button* _btn_card_use = nullptr;
    eng::Button* _btn_card_buy = nullptr;
    eng::TextBMFont* _gold_value = nullptr;
    eng::TextBMFont* _gold_value_2 = nullptr;
    eng::Button* _btn_get = nullptr;
    eng::Button* _btn_get_2 = nullptr;
    eng::Text* _left = nullptr;
    eng::Text* _left_2 = nullptr;
    eng::Text* _label_hint = nullptr;
    frame_relief_card_win* _card_win = nullptr;
};
