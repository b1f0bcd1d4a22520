// What the frame puts on every end-of-hand screen: report button, task list, base and fee, fee bubble and
// the gold check once the task rewards are known.
#pragma once
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "frame_tools.h"
#include "uilayer/frame_window.h"

class frame_task_win;
class frame_report_win;

class frame_finish_base : public frame_window {
public:
    // Made whole at once.
    frame_finish_base();
    ~frame_finish_base() override;
    static eng::Ref<frame_finish_base> create();

    // Makes the parts not made yet; every operation that shows or reads them calls it first.
    void make_all_parts();
    void set_base_tax(std::optional<long long> base, std::optional<long long> fee);
    void set_game_result();
    void on_btn_tax_tips(eng::Widget* sender, eng::Widget::TouchEventType type);
    void on_btn_buy_vip(eng::Widget* sender, eng::Widget::TouchEventType type);
    void on_btn_report(eng::Widget* sender, eng::Widget::TouchEventType type);
    void show_task_win(std::optional<int> game_id = std::nullopt);
    void close_task_win();
    void set_task_size(float width, float height);
    frame_task_win* get_task_win() {
        make_all_parts();
        return _task_win;
    }
    void show_task_callback(int count, int finished, const nlohmann::json& rewards);

    long long get_base() const { return m_base; }
    long long get_tax() const { return m_tax; }
    int get_tax_type() const { return m_tax_type; }

protected:
    // A screen made over the frames after its construction: the constructor asks the host for the
    // buttons (in the order the parts take them) and listens for the result; make_next_part, once a frame,
    // makes the parts in order, the frame's first, then the derived screen's.
    struct by_frames {};
    explicit frame_finish_base(by_frames);
    static constexpr int kParts = 4;
    virtual int part_count() const { return kParts; }
    virtual void make_part(int index);
    // False once every part is made.
    bool make_next_part();
    bool all_parts_made() const { return _parts_made >= part_count(); }
    frame_tools::btn_stock _host_btns;  // taken by the parts as they are made

    eng::Button* _btn_report = nullptr;
    eng::Button* _btn_close = nullptr;  // the hidden test button, never shown
    frame_task_win* _task_win = nullptr;
    frame_report_win* report_win = nullptr;
    eng::Text* _difen_label = nullptr;
    eng::Text* _taifei_label = nullptr;
    eng::ImageView* _delete_line = nullptr;
    eng::ImageView* _tips_taifei = nullptr;
    eng::ImageView* _hint_taifei = nullptr;
    long long m_base = 0;
    long long m_tax = 0;
    int m_tax_type = 0;

private:
    eng::Size _vs;
    float _gap = 0;
    bool _few_chairs = false;
    int _parts_made = 0;
    int _listener = -1;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
