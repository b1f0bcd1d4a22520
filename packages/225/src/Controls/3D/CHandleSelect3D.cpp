/*
 * Turns a list of offered operations into a row of buttons and reports the one the player picks.
 * setHandleData wipes the earlier offer, fills the slots, lays out the buttons and passes several
 * gang or chi options to a chooser; it does not show the bar, which is left to show. A button
 * press then either toggles its chooser or goes to report, and a touched chooser tile goes to
 * report too. The slot arrays are indexed 1 to 6, with entry 0 unused.
 */
#include "Controls/3D/CHandleSelect3D.h"

#include <algorithm>

#include "cards_3d_config.h"
#include "g_tools/control_tools.h"

namespace {
constexpr float kBarHeight = 138;
}

CHandleSelect3D::CHandleSelect3D(eng::Size view_size) : _view_size(view_size) { setName("CHandleSelect3D"); }

eng::Ref<CHandleSelect3D> CHandleSelect3D::create(eng::Size view_size) {
    auto bar = eng::make<CHandleSelect3D>(view_size);
    auto bg = card3d::frame_image("btn_handle_handle_bg.png");
    bg->setName("_btn_handle_bg");
    bar->_btn_handle_bg = bg.get();
    bar->addChild(bg.get());
    // The buttons are descendants of the bar, so their listeners hold a plain pointer; a counted
    // reference would make a cycle that keeps the bar alive.
    CHandleSelect3D* self = bar.get();
    for (int slot = 1; slot <= 6; ++slot) {
        control_tools::BtnOpts o;
        o.small = true;
        o.normal = "btn_handle_btn_" + std::to_string(slot) + ".png";
        o.ctype = control_tools::CTYPE_FRAME;
        auto btn = control_tools::newBtn(o);
        btn->setName("_btn_handle[" + std::to_string(slot) + "]");
        btn->setScale(1);
        btn->setVisible(false);
        btn->setTouchEnabled(false);
        btn->addTouchEventListener([self](eng::Widget* w, eng::Widget::TouchEventType t) { self->handleBtnEvent(w, t); });
        bar->_btn_handle[static_cast<size_t>(slot)] = btn.get();
        bar->_btn_type[static_cast<size_t>(slot)] = HandleType::null;
        bar->_btn_value[static_cast<size_t>(slot)] = InvalidValue;
        bg->addChild(btn.get());
    }
    // Both choosers are children of the background, like the buttons, so a button's position can
    // serve directly as a chooser's base point.
    auto gang = CHandleHint3D::create(view_size);
    gang->setName("_gang_handle_hint");
    gang->setType("gang");
    gang->setController(self);
    bar->_gang_handle_hint = gang.get();
    bg->addChild(gang.get());
    auto chi = CHandleHint3D::create(view_size);
    chi->setName("_chi_handle_hint");
    chi->setType("chi");
    chi->setController(self);
    bar->_chi_handle_hint = chi.get();
    bg->addChild(chi.get());
    bar->setVisible(false);
    return bar;
}

eng::Button* CHandleSelect3D::button(int slot) const {
    return slot >= 1 && slot <= 6 ? _btn_handle[static_cast<size_t>(slot)] : nullptr;
}
int CHandleSelect3D::buttonType(int slot) const {
    return slot >= 1 && slot <= 6 ? _btn_type[static_cast<size_t>(slot)] : HandleType::null;
}
int CHandleSelect3D::buttonValue(int slot) const {
    return slot >= 1 && slot <= 6 ? _btn_value[static_cast<size_t>(slot)] : InvalidValue;
}

void CHandleSelect3D::setHandleData(const std::vector<HandleOption>& list, std::optional<int> cai_shen_value) {
    // Clearing matters here: with an old count left, new options would be added after the old ones
    // and a press would still open the chooser.
    _gang_handle_hint->hideHint(true);
    _chi_handle_hint->hideHint(true);
    for (int slot = 1; slot <= 6; ++slot) {
        eng::Button* b = _btn_handle[static_cast<size_t>(slot)];
        b->setVisible(false);
        b->setTouchEnabled(false);
        _btn_type[static_cast<size_t>(slot)] = HandleType::null;
        _btn_value[static_cast<size_t>(slot)] = InvalidValue;
    }
    _slot_order.clear();

    std::vector<HandleOption> gangs, chis;
    // Slots are shown in the order their kind first appears, each once: chi, chi, peng, pass gives
    // Chi, Peng, Pass.
    auto take = [this](int slot) {
        if (std::find(_slot_order.begin(), _slot_order.end(), slot) == _slot_order.end()) _slot_order.push_back(slot);
    };
    auto assign = [this](int slot, int type, int value) {
        _btn_type[static_cast<size_t>(slot)] = type;
        _btn_value[static_cast<size_t>(slot)] = value;
    };
    for (const HandleOption& o : list) {
        if (o.type == HandleType::b_peng) {
            assign(HandleButtonIndex::Peng, o.type, o.value);
            take(HandleButtonIndex::Peng);
        } else if (HandleType::isChi(o.type)) {
            // Chi and gang options are only gathered here, because their number decides later
            // between a direct button and a chooser.
            chis.push_back(o);
            take(HandleButtonIndex::Chi);
        } else if (HandleType::isGang(o.type)) {
            gangs.push_back(o);
            take(HandleButtonIndex::Gang);
        } else if (o.type == HandleType::hu || o.type == HandleType::pass || o.type == HandleType::ting) {
            const int slot = o.type == HandleType::hu     ? HandleButtonIndex::Hu
                             : o.type == HandleType::pass ? HandleButtonIndex::Pass
                                                          : HandleButtonIndex::Ting;
            // These carry no tile, so InvalidValue is stored whatever value was offered.
            assign(slot, o.type, InvalidValue);
            take(slot);
        }
    }
    if (_slot_order.empty()) {
        hide();
        return;
    }

    const int count = static_cast<int>(_slot_order.size());
    // Three buttons give 144 * 4 - 70 = 506, one gives 218. The position below keeps the right
    // edge 30 short of the view width, so the bar grows to the left.
    const float bg_w = 144.f * (count + 1) - 70;
    _btn_handle_bg->setScale9Enabled(true);
    _btn_handle_bg->setCapInsets(count == 1 ? eng::Rect{30, 0, 480, kBarHeight} : eng::Rect{135, 0, 270, kBarHeight});
    _btn_handle_bg->setContentSize({bg_w, kBarHeight});
    _btn_handle_bg->setPosition(_view_size.width - bg_w / 2 - 30, 1.8f * kBarHeight);

    const float bw = _btn_handle[HandleButtonIndex::Chi]->getContentSize().width;
    for (int i = 0; i < count; ++i) {
        eng::Button* b = _btn_handle[static_cast<size_t>(_slot_order[static_cast<size_t>(i)])];
        // Buttons are centred as a group: four of them sit at -1.5, -0.5, 0.5 and 1.5 button
        // widths from the middle.
        b->setPosition(bg_w / 2 + (i - (count - 1) / 2.f) * bw, kBarHeight / 2 - 7);
        b->setVisible(true);
        b->setTouchEnabled(true);
    }

    // A single option goes straight onto the button and the chooser's count stays 0, so a press
    // reports at once. With two or more, the button's own type stays null and the chooser's tiles
    // carry the values. This must run after the layout above, since it reads the positions of the
    // button and the background.
    auto fillChooser = [&](CHandleHint3D* hint, int slot, std::vector<HandleOption>& options,
                           std::optional<int> wild) {
        if (options.size() == 1) {
            assign(slot, options[0].type, options[0].value);
            return;
        }
        if (options.empty()) return;
        for (const HandleOption& o : options) hint->addHintData(o.type, o.value, wild);
        eng::Button* b = _btn_handle[static_cast<size_t>(slot)];
        const eng::Vec2 base{b->getPositionX(), b->getPositionY() + b->getContentSize().height / 2};
        hint->setBasePosition(base);
        const float screen_x = _btn_handle_bg->convertToWorldSpace(base).x;
        // In the right half of the view the chooser extends to the left, and otherwise to the
        // right, to stay within the view.
        if (screen_x > _view_size.width / 2)
            hint->setDirRight();
        else
            hint->setDirLeft();
    };
    // The chooser puts option 1 at the right end, so sorting downwards makes gang values rise from
    // left to right. Equal values keep their offered order.
    std::stable_sort(gangs.begin(), gangs.end(), [](const HandleOption& a, const HandleOption& b) { return a.value > b.value; });
    fillChooser(_gang_handle_hint, HandleButtonIndex::Gang, gangs, std::nullopt);
    fillChooser(_chi_handle_hint, HandleButtonIndex::Chi, chis, cai_shen_value);
}

void CHandleSelect3D::show() { setVisible(true); }

void CHandleSelect3D::hide() {
    // The choosers lose their options here, so setHandleData has to run again before the bar is
    // next shown.
    _gang_handle_hint->hideHint(true);
    _chi_handle_hint->hideHint(true);
    setVisible(false);
}

// Both ways of picking end here. With no callback set the pick is dropped, but the bar still hides
// if the layout setting says so.
void CHandleSelect3D::report(int type, int value) {
    if (_on_result_func) _on_result_func({type, value});
    if (LayoutConfig::auto_hide_handle_select) hide();
}

void CHandleSelect3D::handleBtnEvent(eng::Widget* button, eng::Widget::TouchEventType type) {
    if (type != eng::Widget::TouchEventType::ENDED) return;
    int slot = 0;
    for (int s = 1; s <= 6; ++s)
        if (_btn_handle[static_cast<size_t>(s)] == button) slot = s;
    if (slot == 0) return;
    // At most one chooser is open at a time. hideHint(false) keeps the options, so pressing the
    // button again reopens the same ones.
    auto toggle = [](CHandleHint3D* mine, CHandleHint3D* other) {
        if (!mine->isVisible()) {
            mine->showHint();
            other->hideHint(false);
        } else {
            mine->hideHint(false);
        }
    };
    // A count above 0 means that several options were offered, because fillChooser adds none for a
    // single one.
    if (slot == HandleButtonIndex::Gang && _gang_handle_hint->getHintCount() > 0) {
        toggle(_gang_handle_hint, _chi_handle_hint);
        return;
    }
    if (slot == HandleButtonIndex::Chi && _chi_handle_hint->getHintCount() > 0) {
        toggle(_chi_handle_hint, _gang_handle_hint);
        return;
    }
    report(_btn_type[static_cast<size_t>(slot)], _btn_value[static_cast<size_t>(slot)]);
}

void CHandleSelect3D::touchEvent(eng::Widget*, eng::Widget::TouchEventType type, CSelfHandCard3D* tile) {
    // Only the end of a touch picks, so pressing or moving on a tile reports nothing. The tile
    // holds the type and value that addHintData gave it.
    if (type != eng::Widget::TouchEventType::ENDED || !tile) return;
    report(tile->getType(), tile->getMessageValue());
}
