/*
 * Adds a kick-out button to another player's card. Each update of a visible card reloads the
 * ticket count and noble time, then decides whether the button may stay. A finished tap sends the
 * kick request when a ticket is held; otherwise it opens a purchase hint.
 */
#include "uilayer/frame_user_info_other_detail.h"

#include "frame_const.h"
#include "frame_error.h"
#include "frame_tools.h"

namespace {
namespace ut = frame_user_info_tools;
using TT = eng::Widget::TouchEventType;
}  // namespace

frame_user_info_other_detail::frame_user_info_other_detail() { setName("frame_user_info_other_detail"); }

void frame_user_info_other_detail::init() {
    build_face();
    auto ti = frame_tools::get_a_btn();
    ti->setName("_btn_ti");
    ti->loadTextures("frame_userinfo_btn_ti.png", "frame_userinfo_btn_ti.png", "frame_userinfo_btn_ti.png",
                     eng::TextureResType::PLIST);
    ti->setTouchEnabled(true);
    ti->setPosition(from_centre(-200, -60));
    ti->addTouchEventListener([this](eng::Widget* s, TT t) {
        frame_error::guarded("frame_user_info_other_detail.on_btn_ti", [&] { on_btn_ti(s, t); });
    });
    addChild(ti);
    // The raw pointer stays usable because the card holds the button as its child.
    _btn_ti = ti.get();
    register_listener();
}

void frame_user_info_other_detail::load_prop_info() {
    m_ti_card = frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::kick_ticket).value_or(0);
    m_vip_time = ut::other_noble_end_time(m_master_right);
}

void frame_user_info_other_detail::refresh_user_prop() {
    // With the shop module on, the button stays even at 0 cards, as a tap then leads to the
    // purchase hint.
    if (_btn_ti && (frame_tools::get_module_mask() & FRAME_MASK_MODULE::MASK_MODULE_SHOP) == 0 && m_ti_card <= 0)
        _btn_ti->setVisible(false);
}

void frame_user_info_other_detail::on_btn_ti(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    ut::click();
    if (m_ti_card >= 1) {
        frame_tools::send_data(FRAME_MESSAGE::SUB_GAME_KICKOUT,
                               {{"userid", frame_tools::get_self_user_id()}, {"touserid", m_userid}});
        return;
    }
    hint_request req;
    req.str_con = "您当前没有踢人卡，是否立即购买？";
    req.type = 1;
    req.str_left = "立即购买";
    req.str_right = "稍后再说";
    // Captures nothing from the card, so the hint may outlive it.
    req.callback_left = [](eng::Widget*, TT) { frame_tools::open_shop(2); };
    frame_tools::open_hint_win(req);
}

void frame_user_info_other_detail::_update() {
    if (!isVisible()) return;
    load_prop_info();
    refresh_user_prop();
}
