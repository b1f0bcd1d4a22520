/*
 * Builds a row with a reason text and a tick, where the row itself takes the touch. A finished
 * touch flips m_select through the shared toggle, which then tells the owner; clear resets the row
 * without telling it.
 */
#include "uilayer/frame_report_single_item.h"

#include "frame_error.h"
#include "frame_tools.h"
#include "uilayer/frame_report_frame.h"

namespace {
using TT = eng::Widget::TouchEventType;
constexpr auto PLIST = eng::TextureResType::PLIST;
}  // namespace

frame_report_single_item::frame_report_single_item() { setName("frame_report_single_item"); }

void frame_report_single_item::init(const std::string& text, Callback cb) {
    callback = std::move(cb);
    loadTexture("frame_report_item_bg1.png", PLIST);
    setTouchEnabled(true);
    const auto s = getContentSize();
    auto label = eng::Text::create(text, "", 30);
    label->setName("_text");
    label->setTextColor({125, 79, 46, 255});
    label->setAnchorPoint({0, 0.5f});
    label->setPosition({30, s.height / 2});
    addChild(label);
    _text = label.get();
    auto box = frame_tools::get_a_btn();
    box->setName("_select_box");
    box->loadTextures("frame_report_select_box.png", "frame_report_select_box.png", "frame_report_select_box.png", PLIST);
    // The box is just a picture here: with its own touch off, a tap on it is left to the row's
    // listener.
    box->setTouchEnabled(false);
    box->setPosition({s.width - 40, s.height / 2});
    addChild(box);
    _select_box = box.get();
    auto tick = eng::ImageView::create("frame_report_select.png", PLIST);
    tick->setName("_select");
    tick->setVisible(false);
    // The tick lies on the box's position and is added after it, so it shows on top.
    tick->setPosition({s.width - 40, s.height / 2});
    addChild(tick);
    _select = tick.get();
    addTouchEventListener([this](eng::Widget* w, TT t) {
        frame_error::guarded("frame_report_single_item.on_btn_select_box", [&] { on_btn_select_box(w, t); });
    });
}

void frame_report_single_item::on_btn_select_box(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_report_frame::toggle_select(m_select, _select, callback);
}

// The callback is not called, so an owner that keeps its own record of the choices must reset that
// as well.
void frame_report_single_item::clear() {
    m_select = 0;
    if (_select) _select->setVisible(false);
}
