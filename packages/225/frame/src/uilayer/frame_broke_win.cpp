/*
 * Builds a hidden window with a three-part full panel and a small relief-only panel, and turns
 * presses into award requests, purchases or the shop. init creates the widgets; set_card_count and
 * set_relief_data then feed counts and texts into them. The card counts and the shop bit settle
 * m_win_type, while the relief figures and the player's gold decide in show_broke_win whether a
 * panel or the simple shop appears. Sending a request changes no figures here: fresh ones arrive
 * through the two setters.
 */
#include "uilayer/frame_broke_win.h"

#include <cmath>

#include "frame_const.h"
#include "frame_logic.h"
#include "frame_tools.h"
#include "tools/frame_json.h"
#include "uilayer/frame_relief_card_win.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;
using frame_json::get_int;

namespace {
constexpr eng::Color3B kBrown{132, 51, 16};
constexpr eng::Color3B kOrange{255, 111, 15};

// "当前剩余" with the count after it, on the tips image.
eng::Text* add_left_line(eng::Node* parent, const std::string& suffix, float x, float y) {
    auto* tips = add_image(parent, "_img_tips" + suffix, "frame_broke_tips.png", PLIST, x, y);
    auto* caption = add_label(tips, "_label_left_title" + suffix, "当前剩余", 18, kBrown, 0, 0);
    // Right edge of the caption and left edge of the count meet at one point, so a longer count
    // grows rightwards without touching the caption.
    caption->setAnchorPoint({1, 0.5f});
    auto* count = add_label(tips, "_label_left" + suffix, "", 18, kOrange, 0, 0);
    count->setAnchorPoint({0, 0.5f});
    return count;
}
}  // namespace

frame_broke_win::frame_broke_win() { setName("frame_broke_win"); }

void frame_broke_win::init(std::optional<double> topup) {
    setVisible(false);
    // The widgets are built once; a repeated call only hides the window and keeps the first
    // product id.
    if (_bg) return;
    long long index = 6;
    // The bound keeps the cast in range, and the fraction is dropped: 12.9 gives index 12, product
    // 1012 and the picture ending in _12. Missing, zero, non-finite or huge amounts keep index 6,
    // product 1006.
    if (topup && std::isfinite(*topup) && *topup != 0 && std::fabs(*topup) < 1e6) index = static_cast<long long>(*topup);
    m_gold_OEM_id = 1000 + index;

    auto click = [](auto fn) {
        return [fn](eng::Widget*, TT t) {
            if (t != TT::ENDED) return;
            frame_tools::playEffect(kClick);
            fn();
        };
    };

    // The full panel.
    _bg = add_image(this, "_bg", "frame/image/frame_broke_win/frame_broke_bg.png", LOCAL, 0, 0);
    _bg->setTouchEnabled(true);
    _bg->setVisible(false);
    const auto bs = _bg->getContentSize();
    add_button(_bg, "_btn_close", "frame_broke_btn_cancle.png", PLIST, bs.width / 2 - 25, bs.height / 2 - 25,
               "frame_broke_win.on_btn_close", click([this] { on_btn_close(); }));
    _buy_bg = add_image(_bg, "_buy_bg", "frame_broke_buy_item_" + std::to_string(index) + ".png", PLIST, -230, -50);
    add_button(_buy_bg, "_btn_buy", "frame_broke_btn_buy_1.png", PLIST, 0, -110, "frame_broke_win.on_btn_buy_gold",
               click([this] { on_btn_buy_gold(); }));
    _card_bg = add_image(_bg, "_card_bg", "frame_broke_item_bg.png", PLIST, 0, -50);
    _card_title = add_image(_card_bg, "_card_title", "frame_broke_card_title_2.png", PLIST, 0, 90);
    add_image(_card_bg, "_img_card", "frame_prop_1033.png", PLIST, 0, 20)->setScale(0.8f);
    auto* count_bg = add_image(_card_bg, "_img_count_bg", "frame_broke_check_count_bg.png", PLIST, 0, -50);
    _card_count = add_label(count_bg, "_card_count", "", 18, kBrown, 0, 0);
    _btn_card_use = add_button(_card_bg, "_btn_card_use", "frame_broke_btn_buy_2.png", PLIST, 0, -110,
                               "frame_broke_win.on_btn_card_use", click([this] { on_btn_card_use(); }));
    _btn_card_buy = add_button(_card_bg, "_btn_card_buy", "frame_broke_btn_buy_1.png", PLIST, 0, -110,
                               "frame_broke_win.on_btn_card_buy", click([this] { on_btn_card_buy(); }));
    _gold_bg = add_image(_bg, "_gold_bg", "frame_broke_item_bg.png", PLIST, 230, -50);
    add_image(_gold_bg, "_img_gold_title", "frame_broke_title_2.png", PLIST, 0, 90);
    add_image(_gold_bg, "_img_gold", "frame_prop_2010.png", PLIST, 0, 20)->setScale(0.8f);
    auto gv = eng::TextBMFont::create("", "frame/image/frame_broke_win/count/1.fnt");
    gv->setName("_gold_value");
    gv->setPosition(centre_of(_gold_bg, 0, -40));
    _gold_bg->addChild(gv);
    // The plain pointer stays usable after the local Ref ends because the panel holds the text as
    // its child.
    _gold_value = gv.get();
    _btn_get = add_button(_gold_bg, "_btn_get", "", PLIST, 0, -110, "frame_broke_win.on_btn_get_relief",
                          click([this] { on_btn_get_relief(); }));
    _btn_get->loadTextures("frame_broke_get_2.png", "frame_broke_get_2.png", "frame_broke_get_over.png", PLIST);
    _left = add_left_line(_gold_bg, "", 0, -70);

    // The small panel.
    _bg_2 = add_image(this, "_bg_2", "frame/image/frame_broke_win/frame_broke_bg_2.png", LOCAL, 0, 0);
    _bg_2->setTouchEnabled(true);
    const auto bs2 = _bg_2->getContentSize();
    add_button(_bg_2, "_btn_close_2", "frame_broke_btn_cancle_2.png", PLIST, bs2.width / 2 - 25, bs2.height / 2 - 25,
               "frame_broke_win.on_btn_close", click([this] { on_btn_close(); }));
    auto gv2 = eng::TextBMFont::create("", "frame/image/frame_broke_win/gold/1.fnt");
    gv2->setName("_gold_value_2");
    gv2->setPosition(centre_of(_bg_2, 0, 20));
    _bg_2->addChild(gv2);
    _gold_value_2 = gv2.get();
    _btn_get_2 = add_button(_bg_2, "_btn_get_2", "", PLIST, 0, -bs2.height / 2 + 50, "frame_broke_win.on_btn_get_relief",
                            click([this] { on_btn_get_relief(); }));
    _btn_get_2->loadTextures("frame_broke_get_2.png", "frame_broke_get_2.png", "frame_broke_get_over.png", PLIST);
    _left_2 = add_left_line(_bg_2, "_2", 0, -30);

    const auto vs = frame_tools::get_visibleSize();
    // A child of the window, not of a panel, so it shows with either one; a visible height of 640
    // puts it 280 below the centre.
    _label_hint = add_label(this, "_label_hint", "", 24, {255, 255, 255}, 0, -vs.height / 2 + 40);
    _label_hint->setVisible(false);

    auto card = frame_relief_card_win::create();
    card->setName("_card_win");
    card->setPosition(centre_of(this));
    addChild(card, 100);
    card->init([this](int type, bool use) { on_card_row(type, use); });
    _card_win = card.get();
}

// True when the shop bit is clear in the module mask. set_card_count then picks the panel by the
// cards held, and on_btn_card_use can spend an ordinary card without asking.
bool frame_broke_win::shop_controlled() const {
    return (frame_tools::get_module_mask() & FRAME_MASK_MODULE::MASK_MODULE_SHOP) == 0;
}

long long frame_broke_win::reliefs_left() const { return sat_sub(m_alms_total, m_alms_count); }

// The threshold itself is excluded: with 1000, a player holding 999 qualifies and one holding 1000
// does not.
bool frame_broke_win::relief_open() const {
    return reliefs_left() > 0 && m_alms_threshold > frame_logic::get_self_all_gold();
}

void frame_broke_win::set_card_count(long long count, long long pro_count) {
    m_relief_card_count = count;
    m_relief_card_pro_count = pro_count;
    if (!_bg) return;
    const bool held = count > 0 || pro_count > 0;
    // Both buttons sit on the same spot, so exactly one of them may be visible.
    _btn_card_use->setVisible(held);
    _btn_card_buy->setVisible(!held);
    _card_title->loadTexture(held ? "frame_broke_card_title_1.png" : "frame_broke_card_title_2.png", PLIST);
    if (shop_controlled()) {
        // Without the gold offer, the two remaining items move to 170 either side of the centre.
        // With no cards either, only the relief money is left to offer, which is the small panel's
        // job.
        if (held) {
            _buy_bg->setVisible(false);
            _card_bg->setPosition(centre_of(_bg, -170, -50));
            _gold_bg->setPosition(centre_of(_bg, 170, -50));
            m_win_type = 1;
        } else {
            m_win_type = 2;
        }
    }
    _card_count->setString("当前拥有" + std::to_string(sat_add(count, pro_count)) + "张");
    if (_card_win) _card_win->set_card_count(count, pro_count);
}

void frame_broke_win::set_relief_data(const nlohmann::json& data) {
    m_alms_total = get_int(data, "total", 0);
    m_alms_count = get_int(data, "times", 0);
    m_alms_threshold = get_int(data, "threshold", 0);
    // An explicit 0 stays 0; a missing, null or unreadable value becomes 2000.
    m_alms_value = frame_json::has(data, "value") ? get_int(data, "value", 2000) : 2000;
    if (!_bg) return;
    const std::string gold = std::to_string(m_alms_value) + "金币";
    _gold_value->setString(gold);
    _gold_value_2->setString(gold);
    const long long left = reliefs_left();
    const bool open = left > 0;
    const std::string count = open ? std::to_string(left) + "次" : "0次";
    _left->setString(count);
    _left_2->setString(count);
    // Both panels are refreshed, as the choice between them is made only when the window is shown.
    // With a total of 3 and 1 used, both buttons work and the texts say 2; with 3 used they are
    // disabled and the hint hides.
    for (auto* b : {_btn_get, _btn_get_2}) {
        b->setBright(open);
        b->setEnabled(open);
    }
    _label_hint->setString("提示：您当前还有" + std::to_string(open ? left : 0) + "次破产救济金尚未领取");
    _label_hint->setVisible(open);
}

void frame_broke_win::show_broke_win(bool isShow) {
    if (!isShow) {
        show_window(false);
        return;
    }
    // A total of 0 also covers the time before any relief data came. Used-up relief rules out only
    // the small panel, since the full one still has cards to offer: total 3, used 3, threshold
    // 1000 and gold 200 opens type 1 but sends type 2 to the shop.
    if (m_alms_total == 0 || m_alms_threshold <= frame_logic::get_self_all_gold() ||
        (reliefs_left() <= 0 && m_win_type == 2)) {
        frame_tools::show_simple_shop("金币不足", "");
        return;
    }
    if (_bg) {
        _bg->setVisible(m_win_type == 1);
        _bg_2->setVisible(m_win_type == 2);
    }
    show_window(true);
}

void frame_broke_win::_update() {
    if (!isVisible() || !get_show_type()) return;
    const long long c = frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::relief_crad).value_or(0);
    const long long p = frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::relief_crad_pro).value_or(0);
    // Polls the held cards, an unknown count being 0, and touches the widgets only when one of the
    // counts differs from the last applied.
    if (c != m_relief_card_count || p != m_relief_card_pro_count) set_card_count(c, p);
}

// Type 1 asks for the relief money, 2 spends an ordinary relief card, 3 a pro card.
void frame_broke_win::obtain(int type) {
    frame_tools::send_data(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD, {{"type", type}});
}

void frame_broke_win::on_btn_close() {
    // Closing while relief is due claims it, with the same request as the claim button.
    if (relief_open()) obtain(1);
    show_window(false);
}

void frame_broke_win::on_btn_buy_gold() {
    if (frame_tools::is_func("on_do_task")) pay_product(m_gold_OEM_id);
    else frame_tools::show_simple_shop("", "");
}

void frame_broke_win::on_btn_card_buy() { frame_tools::open_shop(2); }

void frame_broke_win::on_btn_card_use() {
    if (m_relief_card_count > 0) {
        // With 2 ordinary and 0 pro cards and the shop bit clear, type 2 goes out at once; with a
        // pro card as well, or the bit set, the card window opens for the choice. Pro cards alone
        // go straight to type 3, and no cards do nothing.
        if (shop_controlled() && m_relief_card_pro_count <= 0) {
            obtain(2);
            show_window(false);
        } else if (_card_win) {
            _card_win->setVisible(true);
        }
    } else if (m_relief_card_pro_count > 0) {
        obtain(3);
        show_window(false);
    }
}

void frame_broke_win::on_btn_get_relief() {
    // No check of its own: set_relief_data disables both claim buttons once nothing is left.
    obtain(1);
    show_window(false);
}

void frame_broke_win::on_card_row(int type, bool use) {
    // A row without use leads to the shop and leaves both windows open.
    if (!use) {
        frame_tools::open_shop(2);
        return;
    }
    obtain(type == 3 ? 3 : 2);
    // The card window keeps its own visible flag, so hiding only the parent would bring it back
    // over the panel next time.
    if (_card_win) _card_win->setVisible(false);
    show_window(false);
}
