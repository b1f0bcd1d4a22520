/*
 * Gives a window its backdrop, its stacking order and its pop animations. show_window takes a new
 * order when the shown flag changes to true, then either animates or switches visibility at once.
 * Both animations stop running actions first, so that show and hide do not fight over the scale.
 */
#include "uilayer/frame_window.h"

#include "eng/action.h"
#include "frame_tools.h"
#include "host/script.h"

namespace {
struct ZOrder { int value = 100; };
}  // namespace

int& frame_window::Frame_Window_Show_ZOrder() { return script::per_visit<ZOrder>().value; }

frame_window::frame_window() {
    setName("frame_window");
    frame_window::init();
}

// _back stays null here, hence the checks before it is used.
frame_window::frame_window(no_backdrop_t) { setName("frame_window"); }

void frame_window::init() {
    if (_back) return;
    auto back = eng::ImageView::create("frame/image/bg_black.png");
    back->setName("_back");
    back->setScale9Enabled(true);
    back->setContentSize(frame_tools::get_visibleSize());
    back->setTouchEnabled(true);
    back->setSwallowTouches(true);
    back->setPosition(from_centre(0, 0));
    addChild(back, -1);
    _back = back.get();
}

eng::Vec2 frame_window::from_centre(float x, float y) const {
    auto s = getContentSize();
    return {s.width / 2 + x, s.height / 2 + y};
}

void frame_window::show_window(bool isShow, bool isAni) {
    if (isShow != _is_show) {
        // Showing a window already marked as shown keeps its order; the first two of a visit take
        // 100 and 101.
        if (isShow) setLocalZOrder(Frame_Window_Show_ZOrder()++);
        _is_show = isShow;
    }
    if (isAni) {
        if (isShow) _show_layer();
        else _hide_layer();
        return;
    }
    if (isShow) {
        // An animated hide may still be running or have left the window at scale 0.
        stopAllActions();
        setScale(1);
    }
    setVisible(isShow);
}

void frame_window::_show_layer() {
    if (_back) {
        _back->setVisible(true);
        // Offsets the window's own 0.1: 10 * 0.1 = 1, so the backdrop has its full size from the
        // first frame.
        _back->setScale(10);
        _back->stopAllActions();
    }
    setScale(0.1f);
    setVisible(true);
    setTouchEnabled(true);
    stopAllActions();
    runAction(eng::ScaleTo::create(0.1f, 1));
    if (_back) _back->runAction(eng::ScaleTo::create(0.1f, 1));
}

void frame_window::_hide_layer() {
    if (_back) _back->setVisible(false);
    stopAllActions();
    runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 0), eng::Hide::create()}));
}
