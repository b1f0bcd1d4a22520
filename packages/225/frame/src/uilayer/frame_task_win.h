// The task list: the game's open and finished tasks as rows that slide in, finished ones claimed by
// themselves, and one toast with what the claims granted.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_task_item;

class frame_task_win : public frame_window {
public:
    frame_task_win();
    ~frame_task_win() override;
    static eng::Ref<frame_task_win> create() { return eng::make<frame_task_win>(); }

    // Runs when a row is tapped, with that row's task record.
    using ItemCallback = std::function<void(const nlohmann::json& task)>;
    using ShowCallback = std::function<void(int count, int finished, const nlohmann::json& rewards)>;
    void init(ItemCallback item_callback = {});
    void set_win_size(std::optional<float> width, std::optional<float> height);
    void show_task(std::optional<int> game_id, ShowCallback callback, bool is_change_zorder = true);
    void load_task(const nlohmann::json& data);
    void on_btn_task();
    void on_btn_open(eng::Widget* sender, eng::Widget::TouchEventType type);
    void on_get_award(long long taskid, long long model, int index);
    void award_callback(const nlohmann::json& data, int index);

    eng::ScrollView* get_list() const { return _bg; }
    eng::Button* get_open_btn() const { return _btn_open_close; }
    frame_task_item* get_item(int index) const;
    int get_item_count() const { return m_item_count; }
    int get_pending_awards() const { return m_get_award_count; }

private:
    void auto_claim();

    int m_gameid = 0;
    std::vector<frame_task_item*> _task_list;
    int m_item_count = 0;
    int m_get_award_count = 0;
    nlohmann::json m_award_data = nlohmann::json::array();
    ShowCallback m_callback;
    ItemCallback m_item_callback;
    bool m_is_change_zorder = true;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    eng::ScrollView* _bg = nullptr;
    eng::Button* _btn_open_close = nullptr;
};
