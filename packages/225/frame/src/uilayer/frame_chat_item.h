// A text bubble at a seat: one phrase, scrolled when it is wider than the bubble, hidden after a while.
#pragma once
#include <string>

#include "eng/widgets.h"

class frame_chat_item : public eng::ImageView {
public:
    frame_chat_item();
    static eng::Ref<frame_chat_item> create() { return eng::make<frame_chat_item>(); }

    void init();
    // FRAME_CHAT_DIRECTION; other values change nothing.
    void set_type(int direction);
    void show_text(const std::string& text);

    eng::ImageView* bubble() const { return _bg; }
    eng::ScrollView* text_window() const { return _text_scroll; }
    eng::Text* label() const { return _text; }

private:
    float m_self_width = 206, m_self_height = 86;
    float m_scroll_width = 180;
    float m_gap = 206 - 180;
    eng::Color4B m_color{125, 79, 46, 255};
    int m_type = 1;  // matches the first image, tail down on the left
    eng::ImageView* _bg = nullptr;
    eng::ScrollView* _text_scroll = nullptr;
    eng::Text* _text = nullptr;
};
