/*
 * Builds one card row and turns a tap on its button into a call to the owner with the row's type
 * and a use-or-buy flag. init creates the child widgets, after which set_type, set_hint and
 * set_btn_type refresh what they show. The row carries out neither action itself: its handlers
 * play a sound and pass on m_type as it stands at the tap.
 */
#include "uilayer/frame_relief_item.h"

#include "tools/UILabelEx3.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

frame_relief_item::frame_relief_item() { setName("frame_relief_item"); }

void frame_relief_item::init(Callback callback) {
    m_callback = std::move(callback);
    // A repeated init swaps the callback and keeps the widgets already built.
    if (_img_card) return;
    loadTexture("frame_relief_card_win_item.png", PLIST);
    _img_card = add_image(this, "_img_card", "frame_relief_card.png", PLIST, -180, 0);
    auto* badge = add_image(this, "_img_badge", "frame_relief_card_win_tips.png", PLIST, -140, 30);
    auto count = eng::TextBMFont::create("x0", "frame/image/frame_broke_win/count/1.fnt");
    count->setName("_label_count");
    count->setPosition(centre_of(badge));
    badge->addChild(count);
    _label_count = count.get();
    _label_name = add_label(this, "_label_name", "初级救济金卡", 28, {123, 56, 38}, -20, 25);
    auto hint = UILabelEx3::create("", "", 20);
    hint->setName("_label_hint");
    hint->setTextColor({132, 51, 16, 255});
    hint->setPosition(centre_of(this, -20, -20));
    addChild(hint);
    _label_hint = hint.get();
    auto act = [this](bool use) {
        return [this, use](eng::Widget*, TT t) {
            if (t != TT::ENDED) return;
            frame_tools::playEffect(kClick);
            if (m_callback) {
                // The local copy survives if the owner's code calls init again or frees this row,
                // so nothing of the row may be touched after the call.
                auto cb = m_callback;
                cb(m_type, use);
            }
        };
    };
    _btn_use = add_button(this, "_btn_use", "frame_relief_card_win_btn_use.png", PLIST, 170, 0, "frame_relief_item.on_btn_use", act(true));
    _btn_buy = add_button(this, "_btn_buy", "frame_relief_card_win_btn_buy.png", PLIST, 170, 0, "frame_relief_item.on_btn_buy", act(false));
    // Both buttons sit on the same spot, so one of them has to be hidden.
    _btn_buy->setVisible(false);
}

void frame_relief_item::set_type(int type) {
    m_type = type;
    // Before init just the number is stored, as there is no picture or name to change.
    if (!_img_card) return;
    const bool pro = type == 3;
    _img_card->loadTexture(pro ? "frame_relief_card_pro.png" : "frame_relief_card.png", PLIST);
    _label_name->setString(pro ? "高级救济金卡" : "初级救济金卡");
}

void frame_relief_item::set_hint(const std::string& hint) {
    if (auto* l = dynamic_cast<UILabelEx3*>(_label_hint)) l->setTextEx(hint, 250, 1);
}

void frame_relief_item::set_btn_type(long long count) {
    if (!_btn_use) return;
    _btn_use->setVisible(count != 0);
    _btn_buy->setVisible(count == 0);
    _label_count->setString("x" + std::to_string(count));
}
