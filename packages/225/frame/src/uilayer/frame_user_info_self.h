// The own player card: the detail card's face plus the double-score card, the score amulet and the
// score-clear card, used through the host's prop-use request.
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "uilayer/frame_user_info_card.h"

class frame_user_info_self : public frame_user_info_card {
public:
    frame_user_info_self();
    static eng::Ref<frame_user_info_self> create() { return eng::make<frame_user_info_self>(); }

    void init(int game_id);
    void load_prop_info() override;
    void refresh_user_prop() override;
    void refresh_user_data() override;
    void on_btn_double_card(eng::Widget* sender, TT type);
    void on_btn_amulet(eng::Widget* sender, TT type);
    void on_btn_score_clear(eng::Widget* sender, TT type);
    void user_prop_callback(long long code, int prop_id);
    void use_prop(int prop_id);
    void _update() override;

    // "1时2分": whole hours and remaining whole minutes of the seconds left.
    static std::string time_left_text(long long seconds);

    long long get_double_card() const { return m_double_card; }
    long long get_amulet() const { return m_amulet; }
    long long get_score_clear_card() const { return m_score_clear_card; }

private:
    void refresh_prop_button(eng::Button* btn, eng::Text* label, long long count, long long end_time);
    void on_prop_button(int prop_id, long long count, long long end_time, const char* question);

    int m_game_id = 0;
    long long m_double_card = 0, m_amulet = 0, m_score_clear_card = 0;
    long long m_double_card_time = 0, m_amulet_time = 0;
    std::string m_prop_data_double_card, m_prop_data_amulet;

    eng::Button* _btn_double_card = nullptr;
    eng::Text* _label_double_card = nullptr;
    eng::Button* _btn_amulet = nullptr;
    eng::Text* _label_amulet = nullptr;
    eng::Button* _btn_score_clear = nullptr;
};
