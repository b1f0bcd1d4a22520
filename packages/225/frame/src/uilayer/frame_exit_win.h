// The leave-room window: the changes since entering, one middle item that keeps the player in the lobby
// (a win-streak goal, the nearest task, recommended games or a hint), continue and exit.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_exit_guide_item;

class frame_exit_win : public frame_window {
public:
    enum MiddleType { TASK = 1, GUIDE = 2, HINT = 3, TEXT = 4 };

    frame_exit_win();
    ~frame_exit_win() override;
    static eng::Ref<frame_exit_win> create() { return eng::make<frame_exit_win>(); }

    void init() override;
    void set_exit_callback(std::function<void()> callback);
    void set_change_data(const nlohmann::json& data);
    void set_change(long long charm, long long gold, long long score);
    void update_task(std::optional<int> game_id);
    void load_task(const nlohmann::json& data);
    void open_window(const nlohmann::json& win_data = nullptr);
    void set_type(int type);
    void set_task_data(const nlohmann::json& task);
    bool init_guide_list();
    void update_self_change(const nlohmann::json& data);
    void on_btn_guide(int game_id);

    // The weighted draw: up to `places` indexes of `weights`, in the order drawn. `draw(lo, hi)` gives a whole
    // number from lo to hi inclusive. A weight of 0 is never drawn; when nothing could be drawn, the first
    // ones in order stand in.
    static std::vector<size_t> draw_guides(std::vector<long long> weights, size_t places,
                                           const std::function<long long(long long, long long)>& draw);

    int get_type() const { return m_type; }
    const std::vector<frame_exit_guide_item*>& get_guide_list() const { return _guide_list; }
    eng::Node* get_middle(int type) const;
    eng::Text* get_value_label(int column) const;  // 0 charm, 1 gold, 2 score
    eng::ImageView* get_trend(int column) const;

private:
    struct Column {
        eng::ImageView* picture = nullptr;
        eng::ImageView* trend = nullptr;
        eng::Text* caption = nullptr;
        eng::Text* value = nullptr;
        float offset = 21;
    };
    struct AddChance { int game_id = 0; long long add = 0; };
    void layout_column(Column& c);
    std::string chance_key(int game_id) const;

    std::function<void()> m_callback;
    std::vector<frame_exit_guide_item*> _guide_list;
    std::vector<AddChance> _guide_add_chance;
    std::optional<nlohmann::json> m_task_data;
    std::optional<int> m_gameid;
    long long m_task_id = 0, m_int_status = 0, m_curr_count = 0, m_task_count = 0, m_complate_count = 0;
    std::string m_str_task, m_logo, m_str_reward;
    int m_type = 0;
    int m_listen_id = -1;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    eng::ImageView* _bg = nullptr;
    Column _columns[3];
    eng::Node* _node_task = nullptr;
    eng::Node* _node_guide = nullptr;
    eng::Node* _node_hint = nullptr;
    eng::Node* _node_text = nullptr;
    eng::ImageView* _img_task = nullptr;
    eng::Text* _label_task = nullptr;
    eng::Text* _label_reward = nullptr;
    eng::Text* _label_text = nullptr;
};
