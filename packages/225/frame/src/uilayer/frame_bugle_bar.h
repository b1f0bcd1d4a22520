// The horn strip: one text crosses it once from right to left, then the strip fades out and hides.
// The lobby draws its own broadcasts, so nothing in the room shows this one today.
#pragma once
#include <string>

#include "eng/widgets.h"

class frame_bugle_bar : public eng::ImageView {
public:
    frame_bugle_bar();
    static eng::Ref<frame_bugle_bar> create() { return eng::make<frame_bugle_bar>(); }

    void init();
    // A new text replaces one still crossing.
    void show_text(const std::string& text);

    eng::ImageView* bar() const { return _img_bar; }
    eng::Text* text() const { return _text; }
    eng::Sprite* bugle() const { return _img_bugle; }

private:
    eng::ImageView* _img_bar = nullptr;
    eng::Sprite* _img_bugle = nullptr;
    eng::ScrollView* _text_scroll = nullptr;
    eng::Text* _text = nullptr;
};
