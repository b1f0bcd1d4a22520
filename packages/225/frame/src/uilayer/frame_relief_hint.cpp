/*
 * Announces a granted relief and closes itself after a count-down. show_hint_windows is the way
 * in: set_data fills the title, the remaining count and the gold for one of three relief types,
 * and the window opens if that succeeds. Each _update then takes one off the time, and the close
 * button can end it sooner. Type 1 reads the alms record, while types 2 and 3 read the card
 * counts.
 */
#include "uilayer/frame_relief_hint.h"

#include "frame_const.h"
#include "frame_logic.h"
#include "frame_tools.h"
#include "tools/frame_json.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

frame_relief_hint::frame_relief_hint() { setName("frame_relief_hint"); }

void frame_relief_hint::init() {
    setVisible(false);
    // A second init hides the window and keeps the existing controls.
    if (_bg) return;
    _bg = add_image(this, "_bg", "frame_relief_hint_bg.png", PLIST, 0, 0);
    _bg->setTouchEnabled(true);
    _img_title = add_image(this, "_img_title", "frame_relief_hint_1.png", PLIST, 0, 100);

    auto gold = eng::TextBMFont::create("", "frame/image/frame_relief_hint/gold/1.fnt");
    gold->setName("_label_gold");
    gold->setPosition(centre_of(this));
    addChild(gold);
    _label_gold = gold.get();

    auto btn = frame_tools::get_a_btn();
    btn->setName("_btn_close");
    btn->loadTextureNormal("frame_relief_hint_btn.png", PLIST);
    btn->setTouchEnabled(true);
    btn->setPosition(centre_of(this, 0, -120));
    btn->addTouchEventListener(guard("frame_relief_hint.on_btn_close", [this](eng::Widget* s, TT t) { on_btn_close(s, t); }));
    addChild(btn);
    _btn_close = btn.get();

    auto* tips = add_image(_btn_close, "_img_tips", "frame_relief_hint_tips.png", PLIST, 0, 60);
    // Caption and count meet at the tips' centre: the caption ends there, the count starts there.
    _label_caption = add_label(tips, "_label_caption", "", 18, {132, 51, 16}, 0, 0);
    _label_caption->setAnchorPoint({1, 0.5f});
    _label_count = add_label(tips, "_label_count", "", 18, {255, 111, 15}, 0, 0);
    _label_count->setAnchorPoint({0, 0.5f});

    auto* line = add_label(this, "_label_close_tips", "界面将在    后自动关闭", 22, {255, 255, 255}, 0, -200);
    // The seconds stand over the four blanks after "界面将在" (four full-width characters of size 22).
    const float left = -line->getContentSize().width / 2;
    // The centre lies 4 * 22 + 2 * 11 = 110 units from the line's left edge: 88 for the four
    // characters, then half of the four blanks at 11 each.
    _label_time = add_label(this, "_label_time", "", 22, {249, 203, 104}, left + 4 * 22 + 2 * 11, -200);
}

// Returns false for a type outside 1 to 3 or an incomplete alms record, and the caller must then
// not open the window. In the second case the title picture has already changed, but the labels
// keep their old text.
bool frame_relief_hint::set_data(int relief_type) {
    if (relief_type < 1 || relief_type > 3) return false;
    if (_img_title) _img_title->loadTexture("frame_relief_hint_" + std::to_string(relief_type) + ".png", PLIST);
    std::string caption, count;
    long long gold = 0;
    if (relief_type == 1) {
        const auto& alms = frame_logic::get_alms_data();
        // Without both counts (or before the record arrived) nothing tells how many reliefs are left.
        if (!frame_json::has(alms, "total") || !frame_json::has(alms, "times")) return false;
        caption = "今日剩余";
        // What is left is the total minus the times used: 3 and 1 give 2次.
        count = std::to_string(sat_sub(frame_json::get_int(alms, "total"), frame_json::get_int(alms, "times"))) + "次";
        // A record without a value field shows 2000.
        gold = frame_json::has(alms, "value") ? frame_json::get_int(alms, "value", 2000) : 2000;
    } else {
        // Both kinds of card are added together whichever type was used, so 2 basic and 1 pro read
        // as 3张 for type 2 and type 3 alike. An unknown count adds 0.
        const long long cards = sat_add(frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::relief_crad).value_or(0),
                                        frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::relief_crad_pro).value_or(0));
        caption = "当前还剩";
        count = std::to_string(cards) + "张";
        gold = relief_type == 2 ? FRAME_RELIEF_CARD_GODL : FRAME_RELIEF_CARD_PRO_GODL;
    }
    if (_label_caption) _label_caption->setString(caption);
    if (_label_count) _label_count->setString(count);
    if (_label_gold) _label_gold->setString(std::to_string(gold) + "金币");
    return true;
}

void frame_relief_hint::show_hint_windows(int relief_type, int time) {
    // A time of zero means no announcement, and nothing is changed.
    if (time == 0) return;
    // Tested before m_time is set, so a refused call leaves a count-down that is already running
    // untouched.
    if (!set_data(relief_type)) return;
    m_time = time;
    // Written before the window opens, so it does not appear with the seconds of an earlier run.
    show_time();
    show_window(true);
}

void frame_relief_hint::show_time() {
    if (_label_time) _label_time->setString(std::to_string(m_time) + "秒");
}

void frame_relief_hint::_update() {
    // While the window is hidden or get_show_type() is false, the count stands still.
    if (!isVisible() || !get_show_type()) return;
    // A time of 3 is shown first as 3, then the updates show 2, 1 and 0, and the fourth update
    // closes the window. Zero is therefore visible for one whole interval.
    if (m_time > 0) {
        --m_time;
        show_time();
    } else {
        show_window(false);
    }
}

void frame_relief_hint::on_btn_close(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    // m_time keeps its remainder here; the next show_hint_windows overwrites it.
    show_window(false);
}
