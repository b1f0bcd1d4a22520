/*
 * Drives two shortcut buttons, a red dot and a burst of coins. init builds everything hidden and
 * registers a task listener; after that _update re-checks both buttons at intervals. What a button
 * shows combines the caller's wish, stored by the visibility setters, with the module mask, the
 * client version and timed statuses. The red dot follows the task list through the listener, and a
 * tap on its button puts it out.
 */
#include "uilayer/frame_mid_ui.h"

#include "eng/action.h"
#include "eng/director.h"
#include "frame_const.h"
#include "frame_logic.h"
#include "frame_tools.h"
#include "tools/frame_json.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

frame_mid_ui::frame_mid_ui() { setName("frame_mid_ui"); }

// The listener holds its own reference to this flag, so it can still read it after the widget is
// gone and learn that it must not touch it.
frame_mid_ui::~frame_mid_ui() { *_alive = false; }

void frame_mid_ui::init() {
    // Besides duplicate children, this prevents a second listener from being registered.
    if (_btn_new_player_task) return;
    const auto vs = frame_tools::get_visibleSize();
    _btn_new_player_task = add_button(this, "_btn_new_player_task", "frame/image/frame_btn_new_player.png", LOCAL,
                                      0, 0, "frame_mid_ui.on_btn_new_player",
                                      [this](eng::Widget* s, TT t) { on_btn_new_player(s, t); });
    _btn_new_player_task->setPosition({vs.width - 60, 250});
    _btn_new_player_task->setVisible(false);
    _btn_new_player_task_redpoint =
        add_image(_btn_new_player_task, "_btn_new_player_task_redpoint", "frame/image/task_tips.png", LOCAL, 18, 18);
    _btn_new_player_task_redpoint->setVisible(false);

    auto oracle = frame_tools::get_a_btn();
    oracle->setName("_btn_qiu_qian");
    oracle->loadTextureNormal("frame/image/other/btn_qiuqian_1.png", LOCAL);
    oracle->setTouchEnabled(true);
    oracle->setPosition({300.f + static_cast<float>(frame_tools::get_screen_gap()), vs.height - 45});
    oracle->setVisible(false);
    oracle->addTouchEventListener(guard("frame_mid_ui.on_btn_qiu_qian", [this](eng::Widget* s, TT t) { on_btn_qiu_qian(s, t); }));
    addChild(oracle);
    _btn_qiu_qian = oracle.get();

    auto layer = eng::ImageView::create();
    layer->setName("_gold_layer");
    addChild(layer);
    _gold_layer = layer.get();
    // Names count from 1 while the array counts from 0. The coins belong to the layer, and the
    // array just points at them.
    for (int i = 0; i < gold_count; ++i) {
        auto coin = eng::Sprite::createWithSpriteFrameName("frame_userinfo_gift_gold.png");
        coin->setName("gold[" + std::to_string(i + 1) + "]");
        coin->setVisible(false);
        _gold_layer->addChild(coin);
        gold[static_cast<size_t>(i)] = coin.get();
    }

    // Gives the oracle button its state at once. The task button stays hidden until _update or a
    // setter shows it.
    check_btn_qiu_qian();
    // The listener holds a liveness flag, so a dropped widget is never called and its listener goes away.
    auto alive = _alive;
    // The flag is copied into the listener and tested before anything is read through this. A dead
    // widget answers -1, a live one 0.
    m_update_newplay_task_listen_id = frame_tools::add_event_listen(
        "new_player_task", [this, alive](const nlohmann::json&, const nlohmann::json&) {
            if (!*alive) return -1;
            check_new_player_task_finish();
            return 0;
        });
}

void frame_mid_ui::_update() {
    // The counter starts at 0, so the first call drops it to -1 and runs the checks. It is then
    // set to 3, the next two calls stop at 2 and 1, and the third reaches 0 and runs them again.
    --m_update_count;
    if (m_update_count > 0) return;
    m_update_count = 3;
    check_btn_new_player_task();
    check_btn_qiu_qian();
}

void frame_mid_ui::check_btn_new_player_task() {
    // On a version below 114 the button keeps whatever visibility it has.
    if (!_btn_new_player_task || frame_tools::zqversion() < 114) return;
    const long long now = eng::clock().nowSeconds();
    // Either a cleared module bit or an expired new-account status hides the button, whatever the
    // caller asked for. A status that ends exactly now still counts as valid.
    if ((frame_tools::get_module_mask2() & FRAME_MASK_MODULE2::MASK_MODULE2_NEWPALYSINGNIN) == 0 ||
        frame_tools::get_status_time_by_id(FRAME_STATUS_PROP_ID::ID_PROP_STATUS_NEW_ACCOUNT) < now) {
        _btn_new_player_task->setVisible(false);
        return;
    }
    _btn_new_player_task->setVisible(m_btn_newplayer_status);
}

void frame_mid_ui::check_btn_qiu_qian() {
    if (!_btn_qiu_qian) return;
    // Here the button is left as it is and not hidden, so it stays invisible after init unless
    // set_btn_qiu_qian_visible shows it.
    if ((frame_tools::get_module_mask2() & FRAME_MASK_MODULE2::MASK_MODULE2_ORACLE) == 0 || frame_tools::get_version() < 622)
        return;
    _btn_qiu_qian->setVisible(m_btn_qiuqian_status);
    const long long now = eng::clock().nowSeconds();
    // A status that ends exactly now counts as over.
    auto running = [now](int id) { return frame_tools::get_status_time_by_id(id) > now; };
    // The first match wins: no running oracle status gives picture 1, and otherwise A goes before
    // B and B before C. If the oracle status runs but none of the three does, pic stays null and
    // the current picture remains.
    const char* pic = nullptr;
    if (!running(FRAME_STATUS_PROP_ID::ID_PROP_STATUS_ORACLE)) pic = "frame/image/other/btn_qiuqian_1.png";
    else if (running(FRAME_STATUS_PROP_ID::ID_PROP_STATUS_ORACLE_A)) pic = "frame/image/other/btn_qiuqian_4.png";
    else if (running(FRAME_STATUS_PROP_ID::ID_PROP_STATUS_ORACLE_B)) pic = "frame/image/other/btn_qiuqian_3.png";
    else if (running(FRAME_STATUS_PROP_ID::ID_PROP_STATUS_ORACLE_C)) pic = "frame/image/other/btn_qiuqian_2.png";
    if (pic) _btn_qiu_qian->loadTextureNormal(pic, LOCAL);
}

void frame_mid_ui::check_new_player_task_finish() {
    if (!_btn_new_player_task_redpoint) return;
    const auto tasks = frame_logic::get_task_data();
    // An empty or malformed list leaves the dot as it was.
    if (!tasks.is_array() || tasks.empty()) return;
    // One new-player task with status 2 is enough to light the dot; a list without one puts it
    // out.
    bool waiting = false;
    for (const auto& t : tasks) {
        const long long type = frame_json::get_int(t, "_int_type", -1);
        if ((type == FRAME_TASK_TYPE::NEWPLAYER || type == FRAME_TASK_TYPE::NEWPLAYER_2 ||
             type == FRAME_TASK_TYPE::NEWPLAYER_3) &&
            frame_json::get_int(t, "_int_status") == 2)
            waiting = true;
    }
    _btn_new_player_task_redpoint->setVisible(waiting);
}

void frame_mid_ui::set_btn_qiu_qian_pos(std::optional<float> x, std::optional<float> y, std::optional<float> scale) {
    if (!_btn_qiu_qian) return;
    if (scale) _btn_qiu_qian->setScale(*scale);
    // The position changes when both coordinates are given; a single one is ignored. The scale is
    // applied independently.
    if (x && y) _btn_qiu_qian->setPosition({*x, *y});
}

void frame_mid_ui::set_btn_qiu_qian_visible(bool isShow) {
    // The wish is stored for later checks as well as applied now, so it survives the next refresh
    // and also holds when set before init.
    m_btn_qiuqian_status = isShow;
    if (_btn_qiu_qian) _btn_qiu_qian->setVisible(isShow);
}

void frame_mid_ui::reset_btn_new_player(std::optional<std::string> path, std::optional<float> x, std::optional<float> y,
                                        std::optional<float> scale) {
    if (!_btn_new_player_task) return;
    // The same picture serves all three button states.
    if (path) _btn_new_player_task->loadTextures(*path, *path, *path, LOCAL);
    if (scale) _btn_new_player_task->setScale(*scale);
    const auto vs = frame_tools::get_visibleSize();
    // Each missing coordinate falls back to its place from init, so a call without arguments moves
    // the button home but keeps its picture and scale.
    _btn_new_player_task->setPosition({x.value_or(vs.width - 60), y.value_or(250)});
}

void frame_mid_ui::set_btn_new_player_visible(bool isShow) {
    // The periodic check may still hide the button later if the module bit or the account status
    // does not allow it.
    m_btn_newplayer_status = isShow;
    if (_btn_new_player_task) _btn_new_player_task->setVisible(isShow);
}

eng::Vec2 frame_mid_ui::get_btn_qiu_qian_pos() const { return _btn_qiu_qian ? _btn_qiu_qian->getPosition() : eng::Vec2{}; }

void frame_mid_ui::play_gold_ani(std::optional<eng::Vec2> btn_pos, std::optional<eng::Vec2> head_pos) {
    // Coins fly when both ends are known and the oracle button is on screen; otherwise nothing
    // moves.
    if (!btn_pos || !head_pos || !_btn_qiu_qian || !_btn_qiu_qian->isVisible()) return;
    auto& rnd = eng::random();
    rnd.seedWithTime(eng::clock());
    const int bx = static_cast<int>(btn_pos->x), by = static_cast<int>(btn_pos->y);
    for (int i = 1; i <= gold_count; ++i) {
        auto* coin = gold[static_cast<size_t>(i - 1)];
        // A replay during a flight cancels the old actions, which would otherwise go on moving and
        // hiding the coin.
        coin->stopAllActions();
        coin->setPosition(static_cast<float>(rnd.nextInt(bx - 50, bx + 50)), static_cast<float>(rnd.nextInt(by - 20, by + 20)));
        coin->setVisible(true);
        // The coin starts within 50 by 20 units of the button and lands within 20 by 20, so the
        // pile draws together as it hops.
        const eng::Vec2 land(static_cast<float>(rnd.nextInt(bx - 20, bx + 20)), static_cast<float>(rnd.nextInt(by - 20, by + 20)));
        const float height = static_cast<float>(rnd.nextInt(10, 60));
        const int jumps = rnd.nextInt(5, 10);
        const float time = static_cast<float>(rnd.nextDouble());
        coin->runAction(eng::JumpTo::create(time, land, height, jumps));
        // Runs alongside the jump. Coin 1 leaves after 1.1 seconds and coin 10 after 2.0, and each
        // flies for half a second, so they reach the head one after another and the last hides at
        // about 2.5 seconds.
        coin->runAction(eng::Sequence::create({eng::DelayTime::create(1.f + 0.1f * static_cast<float>(i)),
                                               eng::MoveTo::create(0.5f, *head_pos), eng::Hide::create()}));
    }
}

void frame_mid_ui::on_btn_new_player(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    frame_tools::on_do_task("open:19|1");
    // Put out without reading the tasks; the next task event can light it again.
    if (_btn_new_player_task_redpoint) _btn_new_player_task_redpoint->setVisible(false);
}

void frame_mid_ui::on_btn_qiu_qian(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    frame_tools::on_do_task("open:26");
}
