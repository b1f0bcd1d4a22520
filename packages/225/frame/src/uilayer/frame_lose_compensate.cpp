/*
 * Runs a popup that trades ingots for gold. init builds the controls once, set_data fills in the
 * amounts and the purchase key, and _update keeps refreshing the ingot balance that the buy tap
 * compares with the cost. A tap with enough ingots requests the award and closes the window. A tap
 * without enough looks through the product list for a pack that covers the gap and passes it to a
 * child offer window, while this window stays open behind it.
 */
#include "uilayer/frame_lose_compensate.h"

#include <limits>
#include <optional>

#include "eng/armature.h"
#include "frame_tools.h"
#include "tools/frame_json.h"
#include "uilayer/frame_ingot_hint.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

frame_lose_compensate::frame_lose_compensate() { setName("frame_lose_compensate"); }

void frame_lose_compensate::init() {
    setVisible(false);
    // A repeated init hides the window and stops here, so the children are not added twice.
    if (_bg) return;
    _bg = add_image(this, "_bg", "frame/image/frame_lose_compensate/frame_lose_compensate_bg.png", LOCAL, 0, 0);
    _bg->setTouchEnabled(true);
    const auto bs = _bg->getContentSize();
    const float w = bs.width / 2, h = bs.height / 2;
    _btn_close = add_button(this, "_btn_close", "frame_lose_compensate_close.png", PLIST, w - 25, h - 25,
                            "frame_lose_compensate.on_btn_close", [this](eng::Widget* s, TT t) { on_btn_close(s, t); });

    auto mascot = eng::Armature::create("hall_pochan");
    mascot->setName("_ani_pochan");
    mascot->setPosition(centre_of(this, -w + 80, -h + 80));
    addChild(mascot);
    mascot->getAnimation()->playWithIndex(0);

    auto* tips = add_image(this, "_img_tips", "frame_lose_compensate_tips.png", PLIST, -90, 40);
    auto* times = add_label(tips, "_label_times", "今日剩余  次", 22, {255, 255, 255}, 0, 0);
    // The count stands over the two blanks after "今日剩余".
    const float left = tips->getContentSize().width / 2 - times->getContentSize().width / 2;
    _label_count = add_label(tips, "_label_count", "", 22, {255, 69, 0}, 0, 0);
    // The count goes 4 * 22 + 11 = 99 units right of the caption's left edge: past four characters
    // of size 22, then to the middle of two blanks of 11 each.
    _label_count->setPosition({left + 4 * 22 + 11, tips->getContentSize().height / 2});

    _label_gold = add_label(this, "_label_gold", "", 32, {255, 236, 160}, 0, -30);
    _label_ingot = add_label(this, "_label_ingot", "", 22, {255, 255, 255}, w - 110, -h + 40);

    _btn_buy = add_button(this, "_btn_buy", "frame_lose_compensate_btn.png", PLIST, 0, -h + 60,
                          "frame_lose_compensate.on_btn_buy", [this](eng::Widget* s, TT t) { on_btn_buy(s, t); });
    auto cost = eng::TextBMFont::create("", "frame/image/frame_lose_compensate/wz2.fnt");
    cost->setName("_label_cost");
    cost->setPosition(centre_of(_btn_buy));
    _btn_buy->addChild(cost);
    _label_cost = cost.get();
}

void frame_lose_compensate::set_data(long long count, long long gold, long long ingot, long long cost,
                                     const std::string& key) {
    m_count = count;
    // The amount is kept as a magnitude, so a loss of -500 is shown as 500. The lowest long long
    // has no positive counterpart and negating it would overflow, so it becomes the highest value
    // instead.
    m_gold = gold >= 0 ? gold : gold == std::numeric_limits<long long>::min() ? std::numeric_limits<long long>::max() : -gold;
    m_ingot = ingot;
    m_cost = cost;
    m_key = key;
    // Before init the labels are null. The values are still stored then, but init does not write
    // them into the labels, so init has to come first for the amounts to appear.
    if (_label_count) _label_count->setString(std::to_string(m_count));
    if (_label_gold) _label_gold->setString(std::to_string(m_gold) + "金币");
    if (_label_ingot) _label_ingot->setString(std::to_string(m_ingot) + "元宝");
    if (_label_cost) _label_cost->setString(std::to_string(m_cost) + "元宝");
}

void frame_lose_compensate::update_ingot() {
    // This replaces the balance given to set_data, so the buy tap works with the latest figure
    // read here.
    m_ingot = frame_tools::get_self_ingot();
    if (_label_ingot) _label_ingot->setString(std::to_string(m_ingot) + "元宝");
}

void frame_lose_compensate::_update() { update_ingot(); }

void frame_lose_compensate::on_btn_buy(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    // A balance equal to the cost is enough.
    if (m_cost <= m_ingot) {
        frame_tools::requestBuyAward(m_key);
        close_win();
        return;
    }
    const auto products = frame_tools::get_products();
    if (!products.is_array() || products.empty()) {
        frame_tools::show_hinting("元宝不足");
        return;
    }
    // Above zero from here on, since the branch above has handled a cost within the balance.
    const long long shortfall = sat_sub(m_cost, m_ingot);
    // Also a ceiling: the comparison is strict, so a pack priced at 99999 or more is not chosen.
    double best = 99999;
    const nlohmann::json* chosen = nullptr;
    // The choice reads a pack's type and price only; its id matters to the order alone.
    for (const auto& p : products) {
        if (frame_json::get_int(p, "type", -1) != 2) continue;
        const double price = frame_json::get_num(p, "price", 0);
        // Picks the cheapest pack whose price times ten exceeds the shortfall. For a shortfall of
        // 95, a price of 9 gives 90 and is passed over, while 10 gives 100 and qualifies. A pack
        // without a price counts as 0 and drops out, and of two equal prices the first one stays.
        if (price * 10 > static_cast<double>(shortfall) && price < best) {
            best = price;
            // Points into products, so it must not be used after this function returns.
            chosen = &p;
        }
    }
    if (!chosen) {
        frame_tools::show_hinting("未找到商品");
        return;
    }
    // Built on the first offer and reused afterwards. The parent holds it as a child, and the
    // member is a plain pointer to it.
    if (!m_ingot_hint) {
        auto hint = frame_ingot_hint::create();
        addChild(hint, 100);
        hint->setPosition(centre_of(this));
        hint->init();
        m_ingot_hint = hint.get();
    }
    const nlohmann::json* id = frame_json::field(*chosen, "id");
    // A pack without an id is still offered; the offer window then receives an empty id.
    m_ingot_hint->set_item(id ? number_id_of(*id) : std::nullopt, m_gold, m_key);
    m_ingot_hint->set_data(best, shortfall, m_cost, frame_json::get_str(*chosen, "name"));
    m_ingot_hint->show_window(true);
}

void frame_lose_compensate::on_btn_close(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    close_win();
}

void frame_lose_compensate::close_win() {
    // Both the purchase and the close tap come through here, so either one empties this entry.
    // Opening the pack offer does not.
    frame_tools::set_config_value("zq_fight_fail", "");
    show_window(false);
}
