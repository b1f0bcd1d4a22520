#include "uilayer/frame_ingot_hint.h"

#include <cmath>
#include <sstream>

#include "frame_tools.h"
#include "uilayer/frame_label_ex.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

namespace {
constexpr eng::Color3B kBrown{127, 54, 22};
constexpr eng::Color3B kOrange{254, 79, 25};

// A price as the lobby lists it: whole yuan without decimals.
std::string price_text(double price) {
    if (std::isfinite(price) && price == std::floor(price) && std::fabs(price) < 1e15)
        return std::to_string(static_cast<long long>(price));
    std::ostringstream out;
    out << price;
    return out.str();
}
}  // namespace

frame_ingot_hint::frame_ingot_hint() { setName("frame_ingot_hint"); }

void frame_ingot_hint::init() {
    setVisible(false);
    if (_bg) return;
    _bg = add_image(this, "_bg", "frame_ingot_hint.png", PLIST, 0, 0);
    _bg->setTouchEnabled(true);
    const auto bs = _bg->getContentSize();
    _btn_close = add_button(this, "_btn_close", "frame_ingot_hint_close.png", PLIST, bs.width / 2 - 20, bs.height / 2 - 20,
                            "frame_ingot_hint.on_btn_close", [this](eng::Widget* s, TT t) { on_btn_close(s, t); });
    _btn_buy = add_button(this, "_btn_buy", "frame_ingot_but.png", PLIST, 0, -bs.height / 2 + 50,
                          "frame_ingot_hint.on_btn_buy", [this](eng::Widget* s, TT t) { on_btn_buy(s, t); });
    auto make_line = [this](const char* name, float y, int segments) {
        auto line = frame_label_ex::create();
        line->setName(name);
        line->setPosition(centre_of(this, 0, y));
        addChild(line);
        line->setColorCount(segments);
        line->setFontSize(30);
        return line.get();
    };
    _label_1 = make_line("_label_1", 15, 3);
    _label_1->setColor({kBrown, kOrange, kBrown});
    _label_2 = make_line("_label_2", -15, 2);
    _label_2->setColor({kBrown, kOrange});
}

void frame_ingot_hint::set_item(std::optional<long long> id, long long gold, const std::string& key) {
    m_id = id;
    m_gold = gold;
    m_key = key;
}

void frame_ingot_hint::set_data(double price, long long ingot, long long cost, const std::string& desc) {
    m_price = price;
    m_ingot = ingot;
    m_cost = cost;
    if (_label_1) _label_1->setText({"还差", std::to_string(ingot) + "元宝", "即可购买超值金币"});
    if (_label_2) _label_2->setText({"是否购买", price_text(price) + "元" + desc});
}

void frame_ingot_hint::save_key_value() {
    frame_tools::set_config_value("zq_fight_fail",
                                  frame_tools::encode({{"id", m_key}, {"cost", m_cost}, {"gold", m_gold}}));
}

void frame_ingot_hint::on_btn_buy(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    save_key_value();
    // An id the order cannot carry orders nothing (and opens the shop where the host takes no orders).
    frame_tools::pay(m_id && *m_id > 1000 && *m_id < 4000 ? static_cast<int>(*m_id) : 0);
    show_window(false);
}

void frame_ingot_hint::on_btn_close(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    show_window(false);
}
