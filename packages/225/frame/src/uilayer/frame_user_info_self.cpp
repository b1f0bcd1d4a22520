/*
 * Shows the player's own card with buttons for two timed props and a score-clear card.
 * load_prop_info fetches counts and status end times, refresh_user_prop turns them into button
 * labels, and _update repeats both while the card is visible. A tap on a timed prop goes through
 * on_prop_button and a confirmation to use_prop; the score-clear button sends its request
 * directly. Both replies end in user_prop_callback, which lowers the local count. Replies and
 * confirmations can arrive late, so they check m_alive before touching the card.
 */
#include "uilayer/frame_user_info_self.h"

#include "eng/director.h"
#include "frame_const.h"
#include "frame_error.h"
#include "frame_tools.h"
#include "tools/frame_json.h"

namespace {
namespace ut = frame_user_info_tools;
using json = nlohmann::json;
using TT = eng::Widget::TouchEventType;
constexpr auto PLIST = eng::TextureResType::PLIST;
}  // namespace

frame_user_info_self::frame_user_info_self() { setName("frame_user_info_self"); }

// Negative input counts as 0. 3720 s gives 62 minutes, hence "1时2分"; leftover seconds are dropped,
// so 59 s reads "0时0分".
std::string frame_user_info_self::time_left_text(long long seconds) {
    if (seconds < 0) seconds = 0;
    const long long minutes = seconds / 60;
    return std::to_string(minutes / 60) + "时" + std::to_string(minutes % 60) + "分";
}

void frame_user_info_self::init(int game_id) {
    // _update skips an invisible card, so it refreshes nothing until something shows the card.
    setVisible(false);
    m_prop_data_amulet = ut::str_or(frame_tools::get_prop_data_by_id(FRAME_USER_PROP_ID::amulet), "caption");
    m_prop_data_double_card = ut::str_or(frame_tools::get_prop_data_by_id(FRAME_USER_PROP_ID::double_card), "caption");
    m_game_id = game_id;
    build_face();

    // Builds one prop button with its icon and text. The label parameter is a reference to the
    // member pointer, so the member is filled before make_prop returns; the card holds the button,
    // and the button holds the label.
    auto make_prop = [this](const char* name, const char* bg, const char* icon, const char* label_name, float y,
                            eng::Text*& label, void (frame_user_info_self::*handler)(eng::Widget*, TT)) {
        auto btn = frame_tools::get_a_btn();
        btn->setName(name);
        btn->loadTextures(bg, bg, bg, PLIST);
        btn->setTouchEnabled(true);
        btn->setPosition(from_centre(-200, y));
        const std::string where = std::string("frame_user_info_self.") + name;
        // handler and where are copied because the listener runs long after make_prop's own
        // variables are gone.
        btn->addTouchEventListener([this, handler, where](eng::Widget* s, TT t) {
            frame_error::guarded(where, [&] { (this->*handler)(s, t); });
        });
        const auto bs = btn->getContentSize();
        auto img = eng::ImageView::create(icon, PLIST);
        img->setName(std::string(name) + "_icon");
        img->setPosition({28, bs.height / 2});
        btn->addChild(img);
        auto l = eng::Text::create("", "", 20);
        l->setName(label_name);
        l->setAnchorPoint({0, 0.5f});
        l->setPosition({55, bs.height / 2});
        btn->addChild(l);
        label = l.get();
        addChild(btn);
        return btn.get();
    };
    _btn_double_card = make_prop("_btn_double_card", "frame_userinfo_btn_get_double.png", "frame_userinfo_double_card.png",
                                 "_label_double_card", -45, _label_double_card, &frame_user_info_self::on_btn_double_card);
    _btn_amulet = make_prop("_btn_amulet", "frame_userinfo_btn_amulet.png", "frame_userinfo_amulet.png", "_label_amulet",
                            -115, _label_amulet, &frame_user_info_self::on_btn_amulet);

    auto clear = frame_tools::get_a_btn();
    clear->setName("_btn_score_clear");
    clear->loadTextures("frame_userinfo_clear_score.png", "frame_userinfo_clear_score.png",
                        "frame_userinfo_clear_score.png", PLIST);
    clear->setTouchEnabled(true);
    clear->setVisible(false);
    clear->addTouchEventListener([this](eng::Widget* s, TT t) {
        frame_error::guarded("frame_user_info_self.on_btn_score_clear", [&] { on_btn_score_clear(s, t); });
    });
    // As a child of _score the button moves with the score line; _score must exist by now.
    _score->addChild(clear);
    _btn_score_clear = clear.get();
    register_listener();
}

void frame_user_info_self::load_prop_info() {
    m_double_card = frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::double_card).value_or(0);
    m_amulet = frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::amulet).value_or(0);
    m_score_clear_card = frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::score_clear_card).value_or(0);
    m_amulet_time = frame_tools::get_status_time_by_id(FRAME_USER_PROP_ID::amulet);
    m_double_card_time = frame_tools::get_status_time_by_id(FRAME_USER_PROP_ID::double_card);
    m_vip_time = frame_tools::get_status_time_by_id(FRAME_STATUS_PROP_ID::ID_PROP_STATUS_NOBLE_ACTIVE);
}

// Three cases in order: a running status shows the time left, a stock shows its count, and with
// neither the button offers to get one, which needs the shop module. With end_time 3720 s ahead
// the label reads "1时2分" whatever the count; at end_time equal to now the status is over.
void frame_user_info_self::refresh_prop_button(eng::Button* btn, eng::Text* label, long long count, long long end_time) {
    if (!btn || !label) return;
    const long long now = eng::clock().nowSeconds();
    if (end_time > now) {
        label->setString(time_left_text(end_time - now));
        btn->setVisible(true);
    } else if (count > 0) {
        label->setString("使用(" + std::to_string(count) + ")");
        btn->setVisible(true);
    } else {
        label->setString("获取");
        btn->setVisible((frame_tools::get_module_mask() & FRAME_MASK_MODULE::MASK_MODULE_SHOP) != 0);
    }
}

void frame_user_info_self::refresh_user_prop() {
    refresh_prop_button(_btn_double_card, _label_double_card, m_double_card, m_double_card_time);
    refresh_prop_button(_btn_amulet, _label_amulet, m_amulet, m_amulet_time);
}

void frame_user_info_self::refresh_user_data() {
    if (_btn_score_clear) {
        const bool shop = (frame_tools::get_module_mask() & FRAME_MASK_MODULE::MASK_MODULE_SHOP) != 0;
        // A tap spends a card or opens the shop, so with neither the button would lead nowhere.
        _btn_score_clear->setVisible(m_score < 0 && (m_score_clear_card > 0 || shop));
    }
    frame_user_info_card::refresh_user_data();
    // The button rides at the right end of the score line.
    if (_btn_score_clear && _score) {
        const auto s = _score->getContentSize();
        _btn_score_clear->setPosition({s.width + _btn_score_clear->getContentSize().width / 2 + 10, s.height / 2});
    }
}

void frame_user_info_self::on_prop_button(int prop_id, long long count, long long end_time, const char* question) {
    // Same test as in refresh_prop_button: while the label counts down, a tap does nothing.
    if (end_time > eng::clock().nowSeconds()) return;
    if (count <= 0) {
        frame_tools::open_shop(2);
        return;
    }
    hint_request req;
    req.str_con = question;
    req.type = 1;
    req.str_left = "确定";
    req.str_right = "取消";
    // Copied so that the flag outlives the card; it must be read before this is used.
    ut::Alive alive = m_alive;
    req.callback_left = [this, alive, prop_id](eng::Widget*, TT) {
        if (*alive) use_prop(prop_id);
    };
    frame_tools::open_hint_win(req);
}

void frame_user_info_self::on_btn_double_card(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    ut::click();
    on_prop_button(FRAME_USER_PROP_ID::double_card, m_double_card, m_double_card_time, "是否立即使用双倍积分卡？");
}

void frame_user_info_self::on_btn_amulet(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    ut::click();
    on_prop_button(FRAME_USER_PROP_ID::amulet, m_amulet, m_amulet_time, "是否立即使用积分护身符？");
}

void frame_user_info_self::on_btn_score_clear(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    ut::click();
    if (m_score > 0) return;
    if (m_score_clear_card <= 0) {
        frame_tools::open_shop(2);
        return;
    }
    ut::Alive alive = m_alive;
    // The game id goes along as text, and no confirmation is asked first.
    frame_tools::request_use_prop(FRAME_USER_PROP_ID::score_clear_card, std::to_string(m_game_id),
                                  [this, alive](const json& result) {
                                      if (*alive) user_prop_callback(frame_json::as_int(result, 0),
                                                                     FRAME_USER_PROP_ID::score_clear_card);
                                  });
}

void frame_user_info_self::use_prop(int prop_id) {
    ut::Alive alive = m_alive;
    frame_tools::request_use_prop(prop_id, "", [this, alive, prop_id](const json& result) {
        // The fallback 0 is not the success code 1, so an unreadable reply changes nothing.
        if (*alive) user_prop_callback(frame_json::as_int(result, 0), prop_id);
    });
}

// The count drops here without touching the labels. The next _update of a visible card replaces it
// with the fetched count and redraws them.
void frame_user_info_self::user_prop_callback(long long code, int prop_id) {
    if (code != 1) return;
    if (prop_id == FRAME_USER_PROP_ID::amulet) {
        m_amulet -= 1;
        if (!m_prop_data_amulet.empty()) frame_tools::show_hinting("护身符使用成功！");
    } else if (prop_id == FRAME_USER_PROP_ID::double_card) {
        m_double_card -= 1;
        if (!m_prop_data_double_card.empty()) frame_tools::show_hinting("双倍积分卡使用成功！");
    } else if (prop_id == FRAME_USER_PROP_ID::score_clear_card) {
        m_score_clear_card -= 1;
    }
}

void frame_user_info_self::_update() {
    if (!isVisible()) return;
    load_prop_info();
    refresh_user_prop();
}
