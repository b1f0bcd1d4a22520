/*
 * Shows a number over a tile picture and keeps the count behind it. do_left_cards_count() takes a
 * message, passes its count to updateCount() and, unless the message asks for an animation, makes
 * the counter visible at once. The counter starts hidden.
 */
#include "Controls/CLeftCount.h"

#include "eng/action.h"
#include "g_tools/game_tools.h"

CLeftCount::CLeftCount() {
    setName("CLeftCount");
    loadTexture("left_card_bg.png", eng::TextureResType::PLIST);
    const auto s = getContentSize();
    auto img = eng::ImageView::create("left_card.png", eng::TextureResType::PLIST);
    img->setName("_left_card");
    img->setPosition({s.width / 2, s.height / 2});
    addChild(img);
    _left_card = img.get();
    auto label = eng::TextBMFont::create("", "pelmoramajiang/font/dorq_syzs.fnt");
    label->setName("_count_label");
    label->setPosition({s.width / 2, s.height / 2});
    addChild(label);
    _count_label = label.get();
    setVisible(false);
}

eng::Ref<CLeftCount> CLeftCount::create() { return eng::make<CLeftCount>(); }

void CLeftCount::updateCount(std::optional<int> param_count) {
    if (param_count) _count = *param_count;
    else _count = _count > 0 ? _count - 1 : 0;
    _count_label->setString(std::to_string(_count));
}

// A missing or non-numeric left_count leaves the optional empty, so the count drops by one: 84
// becomes 83. With show_ani true the number changes but visibility is left to a separate
// showLeft() call.
void CLeftCount::do_left_cards_count(const nlohmann::json& data) {
    std::optional<int> count;
    if (data.is_object() && data.contains("left_count") && data["left_count"].is_number())
        count = game_tools::intField(data, "left_count");
    updateCount(count);
    if (!game_tools::boolField(data, "show_ani", false)) showLeft(false);
}

void CLeftCount::showLeft(bool bool_ani) {
    // A fade still running would keep changing the opacity set below, so both nodes are stopped
    // first. The label is handled separately from the background throughout.
    stopAllActions();
    _count_label->stopAllActions();
    setVisible(true);
    _count_label->setVisible(true);
    if (bool_ani) {
        setOpacity(0);
        _count_label->setOpacity(0);
        runAction(eng::FadeIn::create(1.f));
        _count_label->runAction(eng::FadeIn::create(1.f));
    } else {
        setOpacity(255);
        _count_label->setOpacity(255);
    }
}

void CLeftCount::hideLeft() { setVisible(false); }
