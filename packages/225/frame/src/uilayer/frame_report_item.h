// One player row of the collusion report: tick box, avatar, nickname and the last hand's gold change.
#pragma once
#include <functional>
#include <string>

#include "eng/widgets.h"

class UILabelEx3;

// Call init before the setters: the widget pointers stay null until then, and set_name and
// set_gold do nothing without them.
class frame_report_item : public eng::ImageView {
public:
    using Callback = std::function<void(int select)>;

    frame_report_item();
    static eng::Ref<frame_report_item> create() { return eng::make<frame_report_item>(); }

    void init(Callback callback);
    void set_head(long long user_id, long long face_id, long long sex);
    void set_name(const std::string& name);
    void set_gold(long long change);
    void on_btn_select_box(eng::Widget* sender, eng::Widget::TouchEventType type);
    int get_select() const { return m_select; }
    eng::Text* gold_label() const { return _gold; }

    static constexpr eng::Color4B m_color_win{255, 144, 0, 255};
    static constexpr eng::Color4B m_color_lose{211, 66, 8, 255};

private:
    // 1 when ticked, 0 when not; already updated when the callback runs.
    int m_select = 0;
    Callback callback;
    // These pointers do not own their widgets, which are attached to the row or its head frame in
    // init and go with it.
    eng::Button* _select_box = nullptr;
    eng::ImageView* _select = nullptr;
    eng::ImageView* _head_bg = nullptr;
    eng::Widget* _head = nullptr;
    UILabelEx3* _name = nullptr;
    eng::Text* _gold = nullptr;
};
