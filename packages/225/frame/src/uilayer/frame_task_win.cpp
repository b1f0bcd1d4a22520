#include "uilayer/frame_task_win.h"

#include "frame_tools.h"

frame_task_win::frame_task_win() { setName("frame_task_win"); }

void frame_task_win::init(ItemCallback item_callback) {
    if (_back) _back->setVisible(false);
    setVisible(false);
}

void frame_task_win::show_task(std::optional<int> game_id, ShowCallback callback, bool change_order) {}

void frame_task_win::set_win_size(std::optional<float> width, std::optional<float> height) {}
