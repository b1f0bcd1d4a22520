// The task list.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_task_win : public frame_window {
public:
    frame_task_win();
    static eng::Ref<frame_task_win> create() { return eng::make<frame_task_win>(); }

    using ItemCallback = std::function<void(const nlohmann::json& task)>;
    using ShowCallback = std::function<void(int count, int finished, const nlohmann::json& rewards)>;
    void init(ItemCallback item_callback = {});
    void show_task(std::optional<int> game_id, ShowCallback callback, bool change_order = true);
    void set_win_size(std::optional<float> width, std::optional<float> height);
};
