/*
 * Lays out a player row from left to right and keeps its tick state. The owner calls init first
 * and then fills in avatar, name and gold through the setters. A touch on the box runs through
 * on_btn_select_box into the shared toggle, which updates m_select and the tick picture and then
 * passes the new value to the callback.
 */
#include "uilayer/frame_report_item.h"

#include "frame_error.h"
#include "frame_tools.h"
#include "tools/UILabelEx3.h"
#include "uilayer/frame_report_frame.h"
#include "uilayer/frame_user_info_tools.h"

namespace {
using TT = eng::Widget::TouchEventType;
constexpr auto PLIST = eng::TextureResType::PLIST;
}  // namespace

frame_report_item::frame_report_item() { setName("frame_report_item"); }

void frame_report_item::init(Callback cb) {
    callback = std::move(cb);
    loadTexture("frame_report_item_bg2.png", PLIST);
    // Read after the background is loaded, because the row's height gives the middle line on which
    // the children are placed.
    const auto s = getContentSize();
    const float mid = s.height / 2;

    auto box = frame_tools::get_a_btn();
    box->setName("_select_box");
    // One look for all three: a fresh button's pressed and disabled looks follow the normal one already.
    const std::string box_look = "frame_report_select_box.png";
    box->loadTextureNormal(box_look, PLIST);
    if (box->pressedTexture().name != box_look) box->loadTexturePressed(box_look, PLIST);
    if (box->disabledTexture().name != box_look) box->loadTextureDisabled(box_look, PLIST);
    box->setTouchEnabled(true);
    box->setPosition({35, mid});
    // An error thrown while handling the touch is caught and reported under this name instead of
    // leaving the listener.
    box->addTouchEventListener([this](eng::Widget* w, TT t) {
        frame_error::guarded("frame_report_item.on_btn_select_box", [&] { on_btn_select_box(w, t); });
    });
    addChild(box);
    _select_box = box.get();
    auto tick = eng::ImageView::create("frame_report_select.png", PLIST);
    tick->setName("_select");
    tick->setVisible(false);
    tick->setPosition({35, mid});
    addChild(tick);
    _select = tick.get();

    auto head_bg = eng::ImageView::create("frame_userinfo_head_bg.png", PLIST);
    head_bg->setName("_head_bg");
    head_bg->setScale(55.f / 120.f);
    head_bg->setPosition({105, mid});
    addChild(head_bg);
    _head_bg = head_bg.get();
    auto head = frame_user_info_tools::make_head();
    head->setName("_head");
    // The avatar is a child of the scaled head frame, so it shrinks with it by 55/120, and its
    // position uses the frame's unscaled size.
    const auto hs = head_bg->getContentSize();
    head->setPosition({hs.width / 2, hs.height / 2});
    // The negative order draws the avatar beneath its frame.
    _head_bg->addChild(head, -1);
    _head = head.get();

    auto name = UILabelEx3::create("", "", 26);
    name->setName("_name");
    name->setAnchorPoint({0, 0.5f});
    name->setPosition({145, mid});
    addChild(name);
    _name = name.get();
    auto caption = eng::Text::create("本局输赢:", "", 26);
    caption->setName("_win_lose");
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition({320, mid});
    addChild(caption);
    auto gold = eng::Text::create("", "", 26);
    gold->setName("_gold");
    gold->setAnchorPoint({0, 0.5f});
    // The amount follows the measured caption: a caption 120 wide puts it at 320 + 120 + 5 = 445,
    // so another caption text needs no new offset.
    gold->setPosition({320 + caption->getContentSize().width + 5, mid});
    addChild(gold);
    _gold = gold.get();
}

void frame_report_item::set_head(long long user_id, long long face_id, long long sex) {
    frame_user_info_tools::set_head(_head, 105, 105, user_id, face_id, sex);
}

void frame_report_item::set_name(const std::string& name) {
    if (_name) _name->setTextEx(name, 160);
}

// Zero counts as a win: 0 shows "+0" and 50 shows "+50" in the win colour, while -50 brings its
// own minus sign and takes the losing colour.
void frame_report_item::set_gold(long long change) {
    if (!_gold) return;
    if (change < 0) {
        _gold->setTextColor(m_color_lose);
        _gold->setString(std::to_string(change));
    } else {
        _gold->setTextColor(m_color_win);
        _gold->setString("+" + std::to_string(change));
    }
}

void frame_report_item::on_btn_select_box(eng::Widget*, TT type) {
    // Only the end of a touch toggles; reacting to its other phases too would flip the choice more
    // than once per tap.
    if (type != TT::ENDED) return;
    frame_report_frame::toggle_select(m_select, _select, callback);
}
