/*
 * Builds the in-game menu: an open/close button pair, a bar of four buttons that grow and shrink,
 * and a top row with the task and winning-streak buttons. Buttons made with an index share one
 * touch handler, which finds the sender in a pointer table and then switches the menu or calls the
 * host tools and the game layer. The background button has its own handler. The start position set
 * during creation anchors the whole layout, so it has to exist before the widgets are built.
 */
#include "layers/LMenu.h"

#include "eng/action.h"
#include "eng/director.h"
#include "frame_tools.h"
#include "g_tools/action_tools.h"
#include "g_tools/audio_engine.h"
#include "g_tools/control_tools.h"
#include "game_config.h"
#include "game_data.h"
#include "game_layer.h"
#include "tools/frame_json.h"
#include "winning_streak.h"

namespace {

// Bit 16 of the module mask: 0x00030000 passes the test in taskButtonShown, 0x0000FFFF does not.
constexpr long long kTaskMaskBit = 0x00010000;
constexpr int kBlockTag = 0x5151;

// Looked up afresh on each use and may be null, so callers test the result before using it.
game_layer* controller() { return game_data::instance().m_game_layer; }

}  // namespace

LMenu::LMenu() { setName("LMenu"); }
LMenu::~LMenu() = default;

eng::Ref<LMenu> LMenu::create(eng::Size visible_size) {
    auto m = eng::make<LMenu>();
    m->ctor(visible_size);
    return m;
}

// _size and start_pos must be set before init(), which places the bar and buttons from start_pos
// and hands _size to the streak layer.
void LMenu::ctor(eng::Size visible_size) {
    _size = visible_size;
    setContentSize(visible_size);
    setAnchorPoint({0.5f, 0.5f});
    start_pos = {45, visible_size.height - 40 * game_data::instance().AUTO_WIDTH};
    init();
}

// With an index, the button is registered for btnIndexOf and gets the shared listener; without
// one, the caller has to attach its own. The table keeps only a plain pointer, so the caller must
// add the returned button to the tree to keep it alive.
eng::Ref<eng::Button> LMenu::makeBtn(const std::string& frame, const std::string& name,
                                     std::optional<BtnIndex> index) {
    auto b = control_tools::newBtn({.small = true, .normal = frame, .ctype = control_tools::CTYPE_FRAME});
    b->setName(name);
    b->setTouchEnabled(true);
    if (index) {
        _btn_index.emplace_back(b.get(), *index);
        b->addTouchEventListener([this](eng::Widget* s, TouchType t) { btnTouchEvent(s, t); });
    }
    return b;
}

// A linear search by pointer; a widget that was never registered counts as Open.
LMenu::BtnIndex LMenu::btnIndexOf(eng::Widget* btn) const {
    for (const auto& [w, i] : _btn_index)
        if (w == btn) return i;
    return BtnIndex::Open;
}

void LMenu::init() {
    const float AH = game_data::instance().AUTO_HEIGHT;

    auto bar = control_tools::newImg({.path = std::string("menu_show.png"), .ctype = control_tools::CTYPE_FRAME});
    const float natural_w = bar->getTextureSize().width;
    bar->setName("_bg_img");
    bar->setScale9Enabled(true);
    bar->setCapInsets(eng::Rect(60, 20, 180, 56));
    bar->setContentSize({340, 118});
    bar->setPosition({start_pos.x + natural_w / 2 * AH, start_pos.y - 100 * AH});
    bar->setVisible(false);
    addChild(bar);
    _bg_img = bar.get();

    struct Item { const char* frame; const char* name; eng::Button** slot; std::optional<BtnIndex> index; };
    const Item items[] = {{"btn_back.png", "_btn_back", &_btn_back, BtnIndex::Back},
                          {"btn_rule.png", "_btn_rule", &_btn_rule, BtnIndex::Rule},
                          {"set.png", "_btn_setting", &_btn_setting, BtnIndex::Setting},
                          {"btn_open_setbg.png", "_btn_background", &_btn_background, std::nullopt}};
    // Offsets from the middle of the 340-wide bar, 78 apart: the centres fall at x = 53, 131, 209
    // and 287, and at y = 56, 3 under the middle.
    const float xs[] = {-117, -39, 39, 117};
    for (int i = 0; i < 4; ++i) {
        auto b = makeBtn(items[i].frame, items[i].name, items[i].index);
        b->setPosition({170 + xs[i], 59 - 3});
        // Starts at nothing because openBar grows each button to full size.
        b->setScale(0);
        _bg_img->addChild(b);
        *items[i].slot = b.get();
    }
    _btn_background->addTouchEventListener([this](eng::Widget* s, TouchType t) { onBtnEventOpenSetbg(s, t); });

    auto open = makeBtn("menu_open.png", "_btn_open", BtnIndex::Open);
    open->setPosition(start_pos);
    open->setScale(AH);
    addChild(open);
    _btn_open = open.get();
    auto close = makeBtn("menu_close.png", "_btn_close", BtnIndex::Close);
    close->setPosition(start_pos);
    close->setScale(AH);
    close->setVisible(false);
    addChild(close);
    _btn_close = close.get();

    initTop();
}

// Friend rooms never show the task button. Elsewhere the order of the tests matters: is_func must
// confirm get_module_mask before it is called.
bool LMenu::taskButtonShown() {
    const auto room = frame_tools::get_room_data();
    if (frame_json::get_int(room, "room_mode", 0) == GameRoomMode::ROOM_MODE_FRIEND) return false;
    return frame_tools::zqversion() >= 112 && frame_tools::is_func("get_module_mask") &&
           (frame_tools::get_module_mask() & kTaskMaskBit) != 0;
}

void LMenu::initTop() {
    const float AH = game_data::instance().AUTO_HEIGHT;
    // Three slots to the right of the open button; with AH = 1 they are at x = 125, 205 and 285.
    for (int k = 1; k <= 3; ++k) _top_pos_arr[k - 1] = {start_pos.x + k * 80 * AH, start_pos.y};

    auto task = makeBtn("task.png", "_btn_task", BtnIndex::Task);
    task->setPosition(_top_pos_arr[0]);
    task->setScale(AH);
    task->setVisible(taskButtonShown());
    addChild(task);
    _btn_task = task.get();

    auto streak = makeBtn("btn_liansheng.png", "_btn_liansheng", BtnIndex::Liansheng);
    // Only a starting place; show_win_streak moves the button to the first or second slot before
    // showing it.
    streak->setPosition(_top_pos_arr[2] + eng::Vec2{5, 5});
    streak->setScale(AH);
    streak->setVisible(false);
    addChild(streak);
    _btn_liansheng = streak.get();

    auto ws = winning_streak::create(_size);
    addChild(ws);
    layer_winning_streak = ws.get();
    layer_winning_streak->set_btn_position(_btn_liansheng->getPosition());
    layer_winning_streak->setVisible(false);
    layer_winning_streak->set_self_head_position({50, 135});
    // The game layer gets a plain pointer to this child. It must already be set in game_data when
    // the menu is created, otherwise the hand-over is skipped.
    if (auto* gl = controller()) gl->layer_winning_streak = layer_winning_streak;
}

void LMenu::btnTouchEvent(eng::Widget* sender, TouchType type) {
    if (type != TouchType::ENDED || !sender) return;
    audio_engine::playButtonEffect();
    switch (btnIndexOf(sender)) {
        case BtnIndex::Open: openMenu(); break;
        case BtnIndex::Close: closeMenu(); break;
        case BtnIndex::Setting:
            frame_tools::open_config_win(1);
            closeMenu();
            break;
        case BtnIndex::Rule:
            if (auto* gl = controller()) gl->showHelp();
            closeMenu();
            break;
        case BtnIndex::Back: {
            closeMenu();
            // Leaving while cards are being dealt or played asks for confirmation first; any other
            // status, or none yet, goes to the ordinary exit window.
            const auto& st = game_data::instance().m_game_status;
            if (st && (*st == GameStatus::send_card || *st == GameStatus::out_card)) {
                hint_request req;
                req.str_con = "当前正在游戏中，是否返回大厅？";
                req.type = 1;
                req.str_left = "确定";
                req.str_right = "取消";
                req.callback_left = [](eng::Widget*, eng::Widget::TouchEventType) { frame_tools::close_game(); };
                frame_tools::open_hint_win(req);
            } else {
                frame_tools::open_exit_win();
            }
            break;
        }
        case BtnIndex::Task: frame_tools::on_do_task("open:5"); break;
        case BtnIndex::Liansheng: onEventLiansheng(sender, type); break;
    }
}

// Turns the weekday mask into a notice: ws_day = 5 (bits 0 and 2) with ws_start = 19 gives "周一/三
// 19:00 开启挑战". Returns nullopt if none of the seven bits is set.
std::optional<std::string> LMenu::openingText(int ws_day, int ws_start) {
    static const char* const names[] = {"一", "二", "三", "四", "五", "六", "日"};
    std::string days;
    for (int bit = 0; bit < 7; ++bit) {  // Monday (bit 0) to Sunday (bit 6)
        if (!(ws_day & (1 << bit))) continue;
        if (!days.empty()) days += "/";
        days += names[bit];
    }
    if (days.empty()) return std::nullopt;
    return "周" + days + " " + std::to_string(ws_start) + ":00 开启挑战";
}

// The end hour is exclusive: 19 to 21 is open from 19:00 through 20:59. Both hours belong to the
// same day, so ws_start has to be below ws_end.
bool LMenu::challengeOpenNow(int ws_day, int ws_start, int ws_end) {
    const auto cal = eng::Director::instance().clock().localNow();
    const int wday = cal.wday >= 0 && cal.wday < 7 ? cal.wday : 0;
    return (ws_day & table_week_index[wday]) != 0 && ws_start <= cal.hour && cal.hour < ws_end;
}

// The checks run from the broadest to the narrowest: no challenge days does nothing, a closed hour
// announces the opening times, a used-up award count shows a tip, and only then does the window
// open.
void LMenu::onEventLiansheng(eng::Widget*, TouchType type) {
    if (type != TouchType::ENDED) return;
    auto* gl = controller();
    if (!gl || gl->ws_day == 0 || !layer_winning_streak) return;
    if (!challengeOpenNow(gl->ws_day, gl->ws_start, gl->ws_end)) {
        // A mask without any weekday never opens; there is no day to announce.
        if (auto text = openingText(gl->ws_day, gl->ws_start)) layer_winning_streak->show_tips_string(*text);
        return;
    }
    if (gl->ws_award_count >= gl->ws_max_award_count) {
        layer_winning_streak->show_tips(3, gl->ws_max_award_count);
        return;
    }
    layer_winning_streak->show_windows();
}

void LMenu::openMenu() {
    _btn_open->setVisible(false);
    _btn_close->setVisible(true);
    openBar();
}

void LMenu::closeMenu() {
    // The close button's visibility serves as the "menu is open" flag, so handlers can call this
    // without checking, and a second call does nothing.
    if (!_btn_close->isVisible()) return;
    _btn_close->setVisible(false);
    _btn_open->setVisible(true);
    closeBar();
}

void LMenu::openBar() {
    eng::Button* const btns[] = {_btn_back, _btn_rule, _btn_setting, _btn_background};
    const float waits[] = {0.05f, 0.1f, 0.15f, 0.2f};
    _bg_img->stopAllActions();
    for (int i = 0; i < 4; ++i) {
        // Stops a shrink still running from a quick close, which would otherwise compete with the
        // growth. The starts are staggered, so the last button is full size after 0.2 + 0.15 =
        // 0.35 s.
        btns[i]->stopAllActions();
        btns[i]->runAction(action_tools::sequence({action_tools::delay(waits[i]), action_tools::scaleTo(0.15f, 1)}));
    }
    _bg_img->setVisible(true);
}

void LMenu::closeBar() {
    eng::Button* const btns[] = {_btn_back, _btn_rule, _btn_setting, _btn_background};
    const float waits[] = {0, 0.1f, 0.15f, 0.2f};
    _bg_img->stopAllActions();
    for (int i = 0; i < 4; ++i) {
        btns[i]->stopAllActions();
        if (i == 0) btns[i]->runAction(action_tools::scaleTo(0.1f, 0));
        else btns[i]->runAction(action_tools::sequence({action_tools::delay(waits[i]), action_tools::scaleTo(0.1f, 0)}));
    }
    // The bar vanishes at once, without waiting for the shrinking; that brings the buttons back to
    // 0 for the next opening.
    _bg_img->setVisible(false);
}

// This button is not in the index table, so the ENDED test and the click sound of btnTouchEvent
// are repeated here.
void LMenu::onBtnEventOpenSetbg(eng::Widget*, TouchType type) {
    if (type != TouchType::ENDED) return;
    audio_engine::playButtonEffect();
    _bg_img->setVisible(false);
    if (auto* gl = controller()) gl->showSetBackgroundLayer(true);
}

void LMenu::show_win_streak(bool show) {
    if (!show) {
        _btn_liansheng->setVisible(false);
        layer_winning_streak->setVisible(false);
        return;
    }
    // Takes the second slot when the task button is shown, otherwise the first, leaving no hole:
    // with AH = 1, x is 210 or 130. The streak layer must be given the same point as the button.
    const eng::Vec2 pos = _top_pos_arr[_btn_task->isVisible() ? 1 : 0] + eng::Vec2{5, 5};
    _btn_liansheng->setPosition(pos);
    layer_winning_streak->set_btn_position(pos);
    _btn_liansheng->setVisible(true);
    layer_winning_streak->setVisible(true);
}

void LMenu::blockLiansheng(float seconds) {
    _btn_liansheng->setTouchEnabled(false);
    // Drops the timer of an earlier block so the newest call decides: 5 s asked for at 0 s and
    // again at 3 s re-enables touch at 8 s, not at 5 s. The tag leaves the button's other actions
    // running.
    _btn_liansheng->stopActionByTag(kBlockTag);
    auto act = action_tools::sequence(
        {action_tools::delay(seconds), action_tools::call([this] { _btn_liansheng->setTouchEnabled(true); })});
    act->setTag(kBlockTag);
    _btn_liansheng->runAction(act);
}
