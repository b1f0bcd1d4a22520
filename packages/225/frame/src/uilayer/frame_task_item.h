// One row of the task list: name (scrolling when too wide), progress, reward text, picture and the
// finished stamp. The whole row is a frame button (the host's small button when offered) that folds the list;
// the row holds it, since the host makes it.
#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

class frame_task_item : public eng::Node {
public:
    using ClaimFn = std::function<void(long long task_id, long long model)>;
    using TapFn = std::function<void()>;

    frame_task_item();
    static eng::Ref<frame_task_item> create() { return eng::make<frame_task_item>(); }

    void init(ClaimFn callback, TapFn callback2);
    void set_data(const nlohmann::json& task);
    void update_data();
    void on_get_award();
    void show_award_ani();
    void show_text(const std::string& text);
    void on_btn_task(eng::Widget* sender, eng::Widget::TouchEventType type);

    long long get_task_id() const { return m_task_id; }
    long long get_status() const { return m_int_status; }
    const nlohmann::json& get_task() const { return m_task; }
    eng::Text* get_name_label() const { return _label_name; }
    eng::ProgressTimer* get_progress() const { return _progress; }
    eng::ImageView* get_stamp() const { return _img_finish; }
    eng::ImageView* get_logo() const { return _img_logo; }
    eng::Button* get_btn() const { return _btn; }

    static constexpr float m_scroll_width = 200;

private:
    long long m_task_id = 0;
    long long m_model = 1;
    long long m_int_status = 0;
    std::string m_str_task;
    long long m_curr_count = 0;
    long long m_task_count = 0;
    long long m_complate_count = 0;
    std::string m_logo;
    std::string m_str_reward;
    nlohmann::json m_reward = nlohmann::json::array();
    nlohmann::json m_task = nlohmann::json::object();
    ClaimFn m_callback;
    TapFn m_callback2;

    eng::Button* _btn = nullptr;
    eng::Layout* _name_clip = nullptr;
    eng::Text* _label_name = nullptr;
    eng::Sprite* _progress_bg = nullptr;
    eng::ProgressTimer* _progress = nullptr;
    eng::Text* _label_progress = nullptr;
    eng::Text* _label_reward = nullptr;
    eng::ImageView* _img_logo = nullptr;
    eng::ImageView* _img_finish = nullptr;
};
