#include "uilayer/frame_exit_win.h"

#include "frame_tools.h"

frame_exit_win::frame_exit_win() { setName("frame_exit_win"); }

void frame_exit_win::init() { setVisible(false); }

void frame_exit_win::set_exit_callback(std::function<void()> callback) {}

void frame_exit_win::set_change_data(const nlohmann::json& change) {}

void frame_exit_win::update_task(int game_id) {}

void frame_exit_win::open_window(const nlohmann::json& win_data) { show_window(true); }
