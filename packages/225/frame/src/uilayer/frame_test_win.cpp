/*
 * Keeps the latest texts in a vector and draws them as labels in a scrolling list, the newest at
 * the top. add_text stores a text, drops the oldest ones over the limit and has show_text rebuild
 * the labels. Texts added before init are kept and appear with the first add_text after it.
 */
#include "uilayer/frame_test_win.h"

#include "frame_tools.h"
#include "tools/UILabelEx3.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

frame_test_win::frame_test_win() { setName("frame_test_win"); }

void frame_test_win::init() {
    if (_bg) return;
    auto list = eng::ScrollView::create();
    list->setName("_bg");
    list->setDirection(eng::ScrollView::Direction::VERTICAL);
    list->setContentSize({_width, 300});
    list->setInnerContainerSize({_width, 300});
    list->setClippingEnabled(true);
    list->setTouchEnabled(true);
    list->setAnchorPoint({0.5f, 0.5f});
    list->setPosition(centre_of(this));
    addChild(list);
    _bg = list.get();

    _btn_open_close = add_button(this, "_btn_open_close", "frame/image/frame_task_win/frame_task_open_btn.png", LOCAL,
                                 -165, 0, "frame_test_win.on_btn_open",
                                 [this](eng::Widget* s, TT t) { on_btn_open(s, t); });
}

void frame_test_win::add_text(const std::string& str_text) {
    _text_list.push_back(str_text);
    while (_text_list.size() > kMaxLines) _text_list.erase(_text_list.begin());
    show_text();
}

// Rebuilds every label, stacking upwards from the oldest: heights 20 and 40 put the centres at 10
// and 40. Without texts or without the list it does nothing.
void frame_test_win::show_text() {
    if (_text_list.empty() || !_bg) return;
    _bg->removeAllChildren();
    float below = 0, last = 0;
    for (size_t i = 0; i < _text_list.size(); ++i) {
        auto label = UILabelEx3::create("", "", 20);
        label->setName("_text[" + std::to_string(i) + "]");
        label->setTextEx(_text_list[i], 310, 1);
        const float h = label->getContentSize().height;
        label->setPosition({_width / 2, below + h / 2});
        _bg->addChild(label);
        below += h;
        last = h;
    }
    // Leaves half the last label's height free above it: labels totalling 600 with a last one of
    // 40 make 620. The container is at least as high as the view, and the jump to the top shows
    // the newest text.
    const float height = std::max(300.f, below + last / 2);
    _bg->setInnerContainerSize({_width, height});
    _bg->jumpToTop();
}

void frame_test_win::on_btn_open(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    if (_bg) _bg->setVisible(!_bg->isVisible());
}
