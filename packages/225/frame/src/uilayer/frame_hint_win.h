// The frame's one confirm dialog: a text and one or two buttons with callbacks.
#pragma once
#include "frame_tools.h"
#include "uilayer/frame_window.h"

class frame_hint_win : public frame_window {
public:
    frame_hint_win();
    static eng::Ref<frame_hint_win> create() { return eng::make<frame_hint_win>(); }

    void init() override;
    // Replaces texts, callbacks and button layout.
    void set_data(const hint_request& request);
    void on_btn_close(eng::Widget* sender, eng::Widget::TouchEventType type);
    // The left-hand button.
    void on_btn_cancle(eng::Widget* sender, eng::Widget::TouchEventType type);
    // The right-hand button.
    void on_btn_ok(eng::Widget* sender, eng::Widget::TouchEventType type);

    eng::Text* get_content() const { return _label_content; }
    eng::Button* get_btn_left() const { return _btn_left; }
    eng::Button* get_btn_right() const { return _btn_right; }
    eng::TextBMFont* get_label_left() const { return _label_left; }
    eng::TextBMFont* get_label_right() const { return _label_right; }

private:
    hint_request::Callback callback_left;
    hint_request::Callback callback_right;
    eng::ImageView* _img_bg = nullptr;
    eng::Button* _btn_close = nullptr;
    eng::ImageView* _img_title_bg = nullptr;
    eng::ImageView* _img_title = nullptr;
    eng::Text* _label_content = nullptr;
    eng::Button* _btn_left = nullptr;
    eng::Button* _btn_right = nullptr;
    eng::TextBMFont* _label_left = nullptr;
    eng::TextBMFont* _label_right = nullptr;
};
