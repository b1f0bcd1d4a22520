// The middle buttons: the new-player task button with its red dot and the oracle button, both shown by the
// lobby's version, module mask and the player's timed statuses, and the coin flight from the oracle button.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "eng/widgets.h"

class frame_mid_ui : public eng::ImageView {
public:
    // Sizes the coin array and bounds the loops that create and launch the coins.
    static constexpr int gold_count = 10;

    frame_mid_ui();
    ~frame_mid_ui() override;
    static eng::Ref<frame_mid_ui> create() { return eng::make<frame_mid_ui>(); }

    void init();
    // Does its checks on the first call and then on every third one.
    void _update();
    // x and y take effect as a pair; scale works alone.
    void set_btn_qiu_qian_pos(std::optional<float> x, std::optional<float> y, std::optional<float> scale);
    void set_btn_qiu_qian_visible(bool isShow);
    // An empty path or scale changes nothing, while an empty x or y means the default place.
    void reset_btn_new_player(std::optional<std::string> path, std::optional<float> x, std::optional<float> y,
                              std::optional<float> scale);
    void set_btn_new_player_visible(bool isShow);
    void check_btn_new_player_task();
    void check_new_player_task_finish();
    void check_btn_qiu_qian();
    eng::Vec2 get_btn_qiu_qian_pos() const;
    void play_gold_ani(std::optional<eng::Vec2> btn_pos, std::optional<eng::Vec2> head_pos);

    eng::Button* get_btn_new_player() const { return _btn_new_player_task; }
    eng::ImageView* get_red_point() const { return _btn_new_player_task_redpoint; }
    eng::Button* get_btn_qiu_qian() const { return _btn_qiu_qian; }
    // Counts from 0. Null outside the range, and also before init has made the coins.
    eng::Sprite* get_gold(int i) const { return i >= 0 && i < gold_count ? gold[static_cast<size_t>(i)] : nullptr; }

private:
    void on_btn_new_player(eng::Widget* sender, eng::Widget::TouchEventType type);
    void on_btn_qiu_qian(eng::Widget* sender, eng::Widget::TouchEventType type);

    // Calls left until the next check; zero makes the first call run it.
    int m_update_count = 0;
    // The caller's wish, which check_btn_new_player_task applies while the module and account
    // status allow the button.
    bool m_btn_newplayer_status = true;
    bool m_btn_qiuqian_status = true;
    // Stays -1 until init registers the listener.
    int m_update_newplay_task_listen_id = -1;
    // Shared with the task listener so that it outlives the widget; the destructor sets it to
    // false.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Non-null marks init as done.
    eng::Button* _btn_new_player_task = nullptr;
    eng::ImageView* _btn_new_player_task_redpoint = nullptr;
    eng::Button* _btn_qiu_qian = nullptr;
    eng::ImageView* _gold_layer = nullptr;
    std::array<eng::Sprite*, gold_count> gold{};
};
