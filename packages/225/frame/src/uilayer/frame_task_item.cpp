/*
 * Draws one task record as a row and reports taps and claims through two callbacks. init stores
 * the callbacks and builds the child widgets, set_data copies a record into the fields, and
 * update_data carries the fields over to the widgets. Before init the widget pointers are null, so
 * the drawing methods return early and data set by then stays in the fields until the next
 * update_data. Status 2 is the one that counts here: it changes the background and lets
 * on_get_award report the task.
 */
#include "uilayer/frame_task_item.h"

#include <algorithm>

#include "eng/action.h"
#include "frame_tools.h"
#include "tools/frame_json.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;
using frame_json::get_int;
using frame_json::get_str;

namespace {
// A logo name goes below the host's folder only when it cannot leave it.
bool safe_file_name(const std::string& name) {
    // The test goes by substring, so a name like a..b.png is turned down too. An empty name means
    // there is no picture to load.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}
}  // namespace

frame_task_item::frame_task_item() { setName("frame_task_item"); }

// A second call swaps the callbacks and keeps the widgets. _label_name doubles as the mark that
// the row is already built.
void frame_task_item::init(ClaimFn callback, TapFn callback2) {
    m_callback = std::move(callback);
    m_callback2 = std::move(callback2);
    if (_label_name) return;
    auto btn = frame_tools::get_a_btn();
    btn->setName("_btn");
    btn->loadTextures("frame_task_item_bg1.png", "frame_task_item_bg1.png", "frame_task_item_bg1.png", PLIST);
    btn->setTouchEnabled(true);
    btn->setSwallowTouches(false);  // the list under the rows still scrolls
    btn->addTouchEventListener(guard("frame_task_item.on_btn_task", [this](eng::Widget* s, TT t) { on_btn_task(s, t); }));
    // The row is as large as its button and placed by its centre, as the button would be.
    setContentSize(btn->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    btn->setPosition(centre_of(this));
    addChild(btn);
    _btn = btn.get();

    _img_logo = add_image(this, "_img_logo", "", LOCAL, -110, 0);

    // The name lies in a window of 200 by 50 that cuts off what reaches beyond it, so show_text
    // can slide a long name without covering the rest of the row.
    auto clip = eng::Layout::create();
    clip->setName("_name_clip");
    clip->setClippingEnabled(true);
    clip->setTouchEnabled(false);
    clip->setContentSize({m_scroll_width, 50});
    clip->setAnchorPoint({0.5f, 0.5f});
    clip->setPosition(centre_of(this, 30, 25));
    addChild(clip);
    _name_clip = clip.get();
    auto name = eng::Text::create("", "", 24);
    name->setName("_label_name");
    // Anchored at its left edge, the name shows its beginning at x = 0, and a move to negative x
    // brings out its end.
    name->setAnchorPoint({0, 0.5f});
    name->setPosition({0, 25});
    _name_clip->addChild(name);
    _label_name = name.get();

    auto bar_bg = eng::Sprite::createWithSpriteFrameName("frame_task_progress_bg.png");
    bar_bg->setName("_progress_bg");
    bar_bg->setPosition(centre_of(this, 30, -5));
    addChild(bar_bg);
    _progress_bg = bar_bg.get();
    auto fg = eng::Sprite::createWithSpriteFrameName("frame_task_progress_fg.png");
    auto bar = eng::ProgressTimer::create(fg.get());
    bar->setName("_progress");
    bar->setType(eng::ProgressTimer::Type::BAR);
    // With the midpoint at the left and a change rate in x alone, the bar fills from left to right
    // at full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setContentSize(fg->getContentSize());
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setPosition(centre_of(_progress_bg));
    _progress_bg->addChild(bar);
    _progress = bar.get();
    _label_progress = add_label(_progress_bg, "_label_progress", "", 20, {255, 255, 255}, 0, 0);

    _label_reward = add_label(this, "_label_reward", "", 22, {255, 240, 200}, 30, -35);
    _img_finish = add_image(this, "_img_finish", "frame_task_finish.png", PLIST, 110, 0, 10);
    _img_finish->setVisible(false);
}

// Anything but an object is stored as an empty one, so the numbers fall back to the defaults given
// here (id 0, model 1, status 0) and a reused row keeps nothing of its former task.
void frame_task_item::set_data(const nlohmann::json& task) {
    m_task = task.is_object() ? task : nlohmann::json::object();
    m_task_id = get_int(m_task, "_int_id", 0);
    m_model = get_int(m_task, "_model", 1);
    m_int_status = get_int(m_task, "_int_status", 0);
    m_str_task = get_str(m_task, "_task_name");
    m_curr_count = get_int(m_task, "_cur_count", 0);
    m_task_count = get_int(m_task, "_task_count", 0);
    m_complate_count = get_int(m_task, "_complete_count", 0);
    m_logo = get_str(m_task, "_task_logo_url");
    m_str_reward = get_str(m_task, "_reward_name");
    m_reward = frame_json::get_list(m_task, "_reward");
    update_data();
}

void frame_task_item::update_data() {
    if (!_label_name) return;
    show_text(m_str_task);
    // The text shows the counts as they came, while the bar below is limited: 7 of 5 reads "7/5"
    // beside a full bar, and 3 of 4 fills it to 75.
    _label_progress->setString(std::to_string(m_curr_count) + "/" + std::to_string(m_complate_count));
    // Nothing left to do counts as done: a task without a goal shows a full bar.
    float pct = 100;
    if (m_complate_count > 0)
        pct = std::clamp(static_cast<float>(static_cast<double>(m_curr_count) / static_cast<double>(m_complate_count) * 100.0),
                         0.f, 100.f);
    _progress->setPercentage(pct);
    _label_reward->setString(m_str_reward);
    if (safe_file_name(m_logo)) {
        _img_logo->loadTexture("../5000/" + m_logo, LOCAL);
        _img_logo->setVisible(true);
    } else {
        // Hidden so that a reused row does not go on showing the picture of the task before.
        _img_logo->setVisible(false);
    }
    const char* bg = m_int_status == 2 ? "frame_task_item_bg2.png" : "frame_task_item_bg1.png";
    _btn->loadTextures(bg, bg, bg, PLIST);
    // The stamp belongs to the former task when the row is reused. It comes back only through
    // show_award_ani, not through the status.
    _img_finish->stopAllActions();
    _img_finish->setVisible(false);
}

// Stops the former cycle and returns to x = 0 first, because MoveBy is relative and would start
// from wherever that cycle had got to. A name that fits stays still. One 260 wide is 60 too wide:
// it waits 1 s, moves 60 left in 3 s, waits 1 s and moves back, 8 s a round.
void frame_task_item::show_text(const std::string& text) {
    if (!_label_name) return;
    _label_name->stopAllActions();
    _label_name->setString(text);
    _label_name->setPosition({0, 25});
    const float width = _label_name->getContentSize().width;
    if (width <= m_scroll_width) return;
    const float d = width - m_scroll_width;
    auto cycle = eng::Sequence::create({eng::DelayTime::create(1), eng::MoveBy::create(3, {-d, 0}),
                                        eng::DelayTime::create(1), eng::MoveBy::create(3, {d, 0})});
    _label_name->runAction(eng::RepeatForever::create(cycle));
}

// The callback is copied before the call, so it stays whole even if it leads back to init and
// m_callback is replaced meanwhile. The status is left alone here and changes with the next
// set_data.
void frame_task_item::on_get_award() {
    if (m_int_status != 2 || !m_callback) return;
    auto cb = m_callback;
    cb(m_task_id, m_model);
}

// The stamp starts transparent at twenty times its size and lands at normal size, fully opaque,
// after 0.3 s. Stopping the earlier run first makes a repeated call start over.
void frame_task_item::show_award_ani() {
    if (!_img_finish) return;
    _img_finish->stopAllActions();
    _img_finish->setVisible(true);
    _img_finish->setScale(20);
    _img_finish->setOpacity(0);
    _img_finish->runAction(eng::EaseSineIn(eng::Spawn::create({eng::ScaleTo::create(0.3f, 1), eng::FadeIn::create(0.3f)})));
}

// Acts on the finished tap alone, not on press or move. The callback is copied for the same reason
// as in on_get_award.
void frame_task_item::on_btn_task(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    if (m_callback2) {
        auto cb = m_callback2;
        cb();
    }
}
