// The win-streak challenge's widgets: the badge under the menu's streak button, the tip bubble, the detail
// window, and the reward texts and coins that fly to the own seat head. The menu makes it over the whole
// screen, so its coordinates are the screen's.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "eng/widgets.h"

class winning_streak : public eng::Layout {
public:
    static constexpr int gold_count = 10;

    winning_streak();
    ~winning_streak() override;
    static eng::Ref<winning_streak> create(eng::Size visible_size);

    void init(eng::Size visible_size);
    void set_time(int start_time, int end_time);
    void set_btn_position(eng::Vec2 btn_pos);
    void set_self_head_position(eng::Vec2 head_pos);
    void play_text(long long gold, long long ticket);
    void play_gold_ani();
    void show_tips_string(const std::string& tips);
    // Types 1-5; any other keeps the bubble's last text.
    void show_tips(int tips_type, std::optional<long long> win_count = std::nullopt);
    void show_windows(bool isShow = true);
    void set_win_count(long long win_count);
    void set_aim_count(long long aim_count);
    void set_award_count(long long award_gold, long long award_ticket);

    // The text of a tip type, or nothing for an unknown type.
    static std::optional<std::string> tipText(int tips_type, std::optional<long long> n);
    // Time left today as "H时M分", or nothing outside the challenge hours (local calendar).
    std::optional<std::string> timeLeftText() const;

    void update(float dt) override;

    long long number_win_count = 0;
    long long number_aim_count = 0;
    int show_type = 0;  // 0 nothing, 1 the tip bubble, 2 the detail window
    eng::Vec2 btn_pos;
    eng::Vec2 head_pos;
    int start_time = 0, end_time = 0;

    eng::ImageView* bg = nullptr;
    eng::TextBMFont* label_lian_sheng = nullptr;
    eng::ImageView* tip_lian_sheng_bg = nullptr;
    eng::Text* label_tip_lian_sheng = nullptr;
    eng::ImageView* window_lian_sheng = nullptr;
    eng::TextBMFont* label_lian_sheng_count = nullptr;
    eng::Text* label_lian_sheng_time = nullptr;
    std::array<eng::ImageView*, 2> award_bg{};  // gold, tickets
    std::array<eng::Text*, 2> award_label{};
    eng::ImageView* img_add = nullptr;
    std::array<eng::TextBMFont*, 2> label_head_gift{};  // on the frame's top layer
    std::array<eng::ImageView*, gold_count> gold{};     // on the frame's top layer

private:
    void refreshTexts();
    void fadeAway(eng::Node* n, float t);
    double _acc = 0;
    // The pieces on the frame's top layer, owned here too so that a missing top layer costs nothing.
    std::array<eng::Ref<eng::Node>, 2 + gold_count> _top{};
};
