/*
 * Assembles the common parts of a report dialog and holds the tick and button logic that its rows
 * and windows share. build hangs the parts on the window; later a row's touch goes through
 * toggle_select to the owner's callback, and the windows answer with set_report_enabled.
 */
#include "uilayer/frame_report_frame.h"

#include "frame_tools.h"

namespace frame_report_frame {

namespace {
constexpr auto PLIST = eng::TextureResType::PLIST;
}

eng::Button* build(frame_window& win, const std::string& backdrop, std::function<void(eng::Widget*, TT)> on_close,
                   eng::Size& backdrop_size) {
    auto bg = eng::ImageView::create(backdrop);
    bg->setName("_bg");
    bg->setTouchEnabled(true);
    bg->setPosition(win.from_centre(0, 0));
    win.addChild(bg);
    const auto bs = bg->getContentSize();
    backdrop_size = bs;

    auto close = eng::Button::create("frame_hint_btn_close.png", "frame_hint_btn_close.png", "frame_hint_btn_close.png", PLIST);
    close->setName("_btn_close");
    close->setTouchEnabled(true);
    // The button is a child of the window, not of the backdrop, so its offset counts from the
    // window's centre: a 600 by 400 backdrop puts it at (270, 170).
    close->setPosition(win.from_centre(bs.width / 2 - 30, bs.height / 2 - 30));
    close->addTouchEventListener(std::move(on_close));
    win.addChild(close);

    auto title_bg = eng::ImageView::create("frame_hint_title_bg.png", PLIST);
    title_bg->setName("_title_bg");
    title_bg->setPosition(win.from_centre(0, bs.height / 2));
    win.addChild(title_bg);
    auto title = eng::ImageView::create("frame_report_title.png", PLIST);
    title->setName("_title");
    const auto ts = title_bg->getContentSize();
    // The title is a child of its plate and is placed in the plate's own coordinates, where half
    // the size is the middle.
    title->setPosition({ts.width / 2, ts.height / 2});
    title_bg->addChild(title);
    return close.get();
}

void set_report_enabled(eng::Button* b, bool on) {
    if (!b) return;
    b->setTouchEnabled(on);
    b->setBright(on);
}

void toggle_select(int& select, eng::Widget* tick, const std::function<void(int)>& on_change) {
    frame_tools::playEffect("frame/sound/click.mp3");
    // Any value but 1 becomes 1. State and tick change before the callback, so the owner sees the
    // new choice.
    select = select == 1 ? 0 : 1;
    if (tick) tick->setVisible(select == 1);
    auto cb = on_change;  // a copy: the call may replace or free the row that holds it
    if (cb) cb(select);
}

}  // namespace frame_report_frame
