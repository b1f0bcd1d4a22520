#include "uilayer/frame_mid_ui.h"

#include "frame_tools.h"

frame_mid_ui::frame_mid_ui() { setName("frame_mid_ui"); }

void frame_mid_ui::init() {}

void frame_mid_ui::_update() {}

void frame_mid_ui::set_btn_qiu_qian_pos(std::optional<float> x, std::optional<float> y,
                                        std::optional<float> scale) {}

void frame_mid_ui::set_btn_qiu_qian_visible(bool show) {}

void frame_mid_ui::reset_btn_new_player(std::optional<std::string> path, std::optional<float> x,
                                        std::optional<float> y, std::optional<float> scale) {}

void frame_mid_ui::set_btn_new_player_visible(bool show) {}

void frame_mid_ui::check_new_player_task_finish() {}

eng::Vec2 frame_mid_ui::get_btn_qiu_qian_pos() const { return {}; }

void frame_mid_ui::play_gold_ani(std::optional<eng::Vec2> start, std::optional<eng::Vec2> end) {}
