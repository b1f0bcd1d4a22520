// The debug text window: the last thirty diagnostic texts in a scrolling list, with a button that shows and
// hides the list.
#pragma once
#include <string>
#include <vector>

#include "eng/widgets.h"

class frame_test_win : public eng::ImageView {
public:
    static constexpr size_t kMaxLines = 30;

    frame_test_win();
    static eng::Ref<frame_test_win> create() { return eng::make<frame_test_win>(); }

    void init();
    void add_text(const std::string& str_text);
    void on_btn_open(eng::Widget* sender, eng::Widget::TouchEventType type);
    const std::vector<std::string>& texts() const { return _text_list; }
    eng::ScrollView* get_list() const { return _bg; }

private:
    void show_text();

    std::vector<std::string> _text_list;
    float _width = 330;
    eng::ScrollView* _bg = nullptr;
    eng::Button* _btn_open_close = nullptr;
};
