// One reason row of the single report: tapping anywhere on it ticks or unticks it.
#pragma once
#include <functional>
#include <string>

#include "eng/widgets.h"

class frame_report_single_item : public eng::ImageView {
public:
    using Callback = std::function<void(int select)>;

    frame_report_single_item();
    static eng::Ref<frame_report_single_item> create() { return eng::make<frame_report_single_item>(); }

    void init(const std::string& text, Callback callback);
    void on_btn_select_box(eng::Widget* sender, eng::Widget::TouchEventType type);
    void clear();
    int get_select() const { return m_select; }

private:
    int m_select = 0;
    Callback callback;
    eng::Text* _text = nullptr;
    eng::Button* _select_box = nullptr;
    eng::ImageView* _select = nullptr;
};
