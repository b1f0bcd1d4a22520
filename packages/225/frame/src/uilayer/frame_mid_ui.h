// The middle buttons: new-player tasks and the oracle.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

class frame_mid_ui : public eng::ImageView {
public:
    frame_mid_ui();
    static eng::Ref<frame_mid_ui> create() { return eng::make<frame_mid_ui>(); }

    void init();
    void _update();
    void set_btn_qiu_qian_pos(std::optional<float> x, std::optional<float> y, std::optional<float> scale);
    void set_btn_qiu_qian_visible(bool show);
    void reset_btn_new_player(std::optional<std::string> path, std::optional<float> x, std::optional<float> y,
                                  std::optional<float> scale);
    void set_btn_new_player_visible(bool show);
    void check_new_player_task_finish();
    eng::Vec2 get_btn_qiu_qian_pos() const;
    void play_gold_ani(std::optional<eng::Vec2> start, std::optional<eng::Vec2> end);
};
