/*
 * Drives the room's user interface between the host and the game. init builds a stack of layers on
 * the host's root node, creates the game layer and starts a clock whose ticks reach the open
 * windows, the frame's own controls and the game. Host events come in through the on_ methods:
 * user records are stored in frame_logic before the game hears of them, ids up to 10000 go to the
 * game untouched, and higher ids are decoded and turned into hints, events or windows. Windows are
 * built on first use and then kept, so later openings only refill and show them. destroy stops the
 * ticks and unloads the art; detach takes the layers off the root.
 */
#include "frame_layer.h"

#include <cstdio>
#include <limits>

#include "eng/action.h"
#include "eng/armature.h"
#include "eng/resources.h"
#include "frame_config/frame_config.h"
#include "frame_const.h"
#include "frame_error.h"
#include "frame_logic.h"
#include "tools/frame_json.h"
#include "tools/json_reader.h"
#include "tools/frame_update_clock.h"
#include "uilayer/frame_broke_win_1.h"
#include "uilayer/frame_broke_win_2.h"
#include "uilayer/frame_bugle_bar.h"
#include "uilayer/frame_chat_left_win.h"
#include "uilayer/frame_chat_player.h"
#include "uilayer/frame_chat_right_win.h"
#include "uilayer/frame_config_win.h"
#include "uilayer/frame_config_win_2.h"
#include "uilayer/frame_exit_win.h"
#include "uilayer/frame_gift_play.h"
#include "uilayer/frame_hint_win.h"
#include "uilayer/frame_lose_compensate.h"
#include "uilayer/frame_mid_ui.h"
#include "uilayer/frame_redpack_rain.h"
#include "uilayer/frame_redpack_rain_hint.h"
#include "uilayer/frame_relief_hint.h"
#include "uilayer/frame_report_win.h"
#include "uilayer/frame_report_win_single.h"
#include "uilayer/frame_task_win.h"
#include "uilayer/frame_test_win.h"
#include "uilayer/frame_user_info_other.h"
#include "uilayer/frame_user_info_other_detail.h"
#include "uilayer/frame_user_info_self.h"
#include "uilayer/frame_window.h"

using frame_json::get_int;
using frame_json::get_int32;
using frame_json::get_str;
using frame_json::has;

namespace {

// A layer of the stack, or a script error when the start stopped before making it.
eng::Layer& need(const eng::Ref<eng::Layer>& layer) {
    // The openers pass their parent layer through here, so a call made before init has built the
    // stack ends in a reported script error and not in a null dereference.
    if (!layer) script::raise("the frame's layers are not built");
    return *layer;
}

eng::Ref<eng::Layer> make_layer(const char* name) {
    auto l = eng::Layer::create();
    l->setName(name);
    return l;
}

}  // namespace

// A plain game layer until the game's own is made, so that events after a failed start reach nobody.
frame_layer::frame_layer() : game_layer(game_layer_base::create()) {}
// Releases the held references only. Unloading the art and taking the layers off the root are the
// work of destroy() and detach(), which have to be called on their own.
frame_layer::~frame_layer() = default;

// loadPlist and unLoadplist both walk this list, so a sheet added here is loaded and released
// without a change elsewhere.
const std::vector<std::string>& frame_layer::plist_files() {
    static const std::vector<std::string> files = {
        "frame/image/frame_config_win/frame_config_win.plist",
        "frame/image/frame_hint_win/frame_hint.plist",
        "frame/image/frame_user_info_win/frame_user_info.plist",
        "frame/image/frame_report_win/frame_report.plist",
        "frame/image/frame_task_win/frame_task.plist",
        "frame/image/frame_chat_win/frame_chat.plist",
        "frame/image/frame_exit_win/frame_exit_win.plist",
        "frame/image/frame_exit_win/frame_exit_guide.plist",
        "frame/image/frame_broke_win/frame_broke.plist",
        "frame/image/frame_chat_win/frame_emotion.plist",
        "frame/image/frame_finish_base/frame_taifei.plist",
        "frame/image/frame_relief_hint/frame_relief_hint.plist",
        "frame/image/frame_chat_win/frame_emotion_noble.plist",
        "frame/image/frame_lose_compensate/frame_lose_compensate.plist",
    };
    return files;
}

// Built once, on the first call, and shared by loading and unloading in the same way as the sheet
// list.
const std::vector<std::string>& frame_layer::armature_files() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> f;
        // The names run from 01 to 31 with two digits: i = 7 gives biaoqingdhjq07.ExportJson. The
        // file names must keep the leading zero.
        for (int i = 1; i <= 31; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "frame/emotion/biaoqingdhjq%02d.ExportJson", i);
            f.push_back(name);
        }
        f.push_back("frame/emotion/guizu.ExportJson");
        f.push_back("frame/hudongbiaoqing/hudong.ExportJson");
        f.push_back("frame/image/frame_lose_compensate/hall_pochan/hall_pochan.ExportJson");
        f.push_back("frame/ani_redpackage/hall_hongbao.json");
        return f;
    }();
    return files;
}

namespace {
// Stands outside plist_files, so loadPlist and unLoadplist each name it themselves; a change to
// one needs the same change in the other.
constexpr const char* kRedpackSheet = "frame/ani_redpackage/hall_hongbao0.plist";
}

// Runs at the head of init, because the layers and windows made later take their pictures from
// these shared caches.
void frame_layer::loadPlist() {
    auto& sheets = eng::SpriteFrameCache::instance();
    for (const auto& p : plist_files()) sheets.addSpriteFramesWithFile(p);
    auto& arm = eng::ArmatureDataManager::instance();
    for (const auto& f : armature_files()) arm.addArmatureFileInfo(f);
    sheets.addSpriteFramesWithFile(kRedpackSheet);
}

// Mirror of loadPlist. The caches are shared by the whole process, so what is added there has to
// be taken out here when the room ends.
void frame_layer::unLoadplist() {
    auto& sheets = eng::SpriteFrameCache::instance();
    for (const auto& p : plist_files()) sheets.removeSpriteFramesFromFile(p);
    auto& arm = eng::ArmatureDataManager::instance();
    for (const auto& f : armature_files()) arm.removeArmatureFileInfo(f);
    sheets.removeSpriteFramesFromFile(kRedpackSheet);
}

// ---------------------------------------------------------------- start and end

void frame_layer::init(eng::Node* layer, eng::Size size) {
    // The order matters: art first, then frame_tools, which needs this object and the screen size,
    // then frame_logic, then the layers, and the game layer only once the layers it may use exist.
    frame_tools::log("m_frame_layer init");
    // Side margin for long screens. 2340 x 1080 has a ratio of about 2.17, above 17/9 (about
    // 1.89), and gets 60; 1920 x 1080 has about 1.78 and gets 0. A height of zero also gives 0,
    // without a division.
    m_screenGap = (size.height > 0 && size.width / size.height > 17.0 / 9.0) ? 60 : 0;
    loadPlist();
    frame_tools::init(this, size);
    m_started = true;
    frame_logic::init();
    main_layer = layer;
    visibleSize = size;
    // The error ends the start here with the layers still null. Later openers then fail in need(),
    // and events go to the plain game layer set by the constructor.
    if (!main_layer) script::raise("init without a root layer");

    // Comes before the layers, so that errors raised in the rest of the start can already be
    // written to the debug window through add_test_win_text.
    if (Frame_Test_Win) start_test_win();

    // The number given to addChild sets the stacking on the root: 0 background, 2 the game, 3
    // chat, gifts and player pop-ups, 4 windows, 5 red packets, 6 the debug window. The order of
    // creation below is a different one and has its own reasons.
    bg_layout = make_layer("bg_layout");
    main_layer->addChild(bg_layout, 0);
    update_clock = frame_update_clock::create();
    update_clock->init();
    bg_layout->addChild(update_clock);
    // The tick is the heartbeat of the whole frame. The flag check ends ticks that still arrive
    // after destroy(), and the guard limits an error to the one tick it happens in.
    update_clock->add_callbcak([this](const nlohmann::json&) {
        if (m_destroyed) return;
        frame_error::guarded("frame_layer._update", [&] { _update(); });
    });

    bg_game_middle_layout = make_layer("bg_game_middle_layout");
    main_layer->addChild(bg_game_middle_layout, 1);

    game_window_middle_layout = make_layer("game_window_middle_layout");
    main_layer->addChild(game_window_middle_layout, 3);
    // Each of these three controls is added to its parent before its init runs; keep that order
    // when adding another.
    ui_and_btn = frame_mid_ui::create();
    game_window_middle_layout->addChild(ui_and_btn);
    ui_and_btn->init();
    gift_play = frame_gift_play::create();
    game_window_middle_layout->addChild(gift_play);
    gift_play->init();
    chat_play = frame_chat_player::create();
    game_window_middle_layout->addChild(chat_play);
    chat_play->init();

    window_layout = make_layer("window_layout");
    main_layer->addChild(window_layout, 4);
    top_layout = make_layer("top_layout");
    main_layer->addChild(top_layout, 5);

    // Stacked at 2 but created after the layers at 3 to 5, so that the game's init can already
    // call openers that need window_layout or game_window_middle_layout.
    game_Layout = make_layer("game_Layout");
    game_Layout->setContentSize(visibleSize);
    main_layer->addChild(game_Layout, 2);

    // Replaces the plain layer from the constructor. The member is set before init runs, so events
    // raised during the game's init already reach the new layer.
    game_layer = create_game_layer();
    game_layer->init(game_Layout.get(), visibleSize);

    bugle_bar = frame_bugle_bar::create();
    main_layer->addChild(bugle_bar);
    bugle_bar->setPosition(visibleSize.width / 2, visibleSize.height - 80);
    bugle_bar->init();

    // Asks for the relief terms, the original data and the head frames. The answer lands in
    // on_frame_game_check_awawd_ret; until then get_relief_gold finds no threshold and refuses.
    frame_tools::send_data(FRAME_MESSAGE::SUB_GAME_CHECK_EXTRA_DATA, "");

    // The red packet hint and rain go on top_layout, above the windows, so an open window does not
    // cover them.
    m_frame_redpack_rain_hint = frame_redpack_rain_hint::create();
    top_layout->addChild(m_frame_redpack_rain_hint);
    m_frame_redpack_rain_hint->setPosition(visibleSize.width / 2, visibleSize.height - 75);
    m_frame_redpack_rain_hint->init();
    m_frame_redpack_rain = frame_redpack_rain::create();
    top_layout->addChild(m_frame_redpack_rain);
    m_frame_redpack_rain->setPosition(screen_centre());
    m_frame_redpack_rain->init();

    frame_tools::request_game_task(frame_logic::get_game_id());
}

// Runs once; the flag is set first, so a second call, or a tick during the teardown, does nothing.
// The game layer and the user window are shut down before the sheets they draw from are removed,
// and the textures go last, after the frames that refer to them. The nodes stay on the root until
// detach().
void frame_layer::destroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    if (game_layer) game_layer->destroy();
    if (user_info_self) user_info_self->destroy();
    unLoadplist();
    if (update_clock) update_clock->destroy();
    eng::TextureCache::instance().removeAllTextures();
}

// Lists just the nodes that sit directly on the root; windows, pop-ups and controls leave together
// with their parent layer. A node added straight to main_layer needs a line here. Null entries, as
// after a start that stopped early, are skipped.
void frame_layer::detach() {
    auto off = [](eng::Node* n) {
        if (n) n->removeFromParent();
    };
    off(bg_layout.get());
    off(bg_game_middle_layout.get());
    off(game_window_middle_layout.get());
    off(window_layout.get());
    off(top_layout.get());
    off(game_Layout.get());
    off(bugle_bar.get());
    off(m_frame_test_win.get());
}

// One tick. Hidden windows are updated too, since visibility is not checked, but only children of
// window_layout that are frame_window: the chat panels and player pop-ups hang on another layer
// and get no tick from here.
void frame_layer::_update() {
    if (window_layout) {
        // A copy: a hook may open or close windows.
        const std::vector<eng::Ref<eng::Node>> children = window_layout->getChildren();
        // The copied references also keep a window alive while its own hook runs, even if that
        // hook removes it from the layer.
        for (const auto& c : children)
            if (auto* w = dynamic_cast<frame_window*>(c.get())) w->_update();
    }
    if (ui_and_btn) ui_and_btn->_update();
    if (game_layer) game_layer->_update();
    if (m_frame_redpack_rain_hint) m_frame_redpack_rain_hint->_update();
    frame_tools::_update();
}

// Repeated calls are harmless: the window is made once, and without a root layer nothing happens.
void frame_layer::start_test_win() {
    if (m_frame_test_win || !main_layer) return;
    m_frame_test_win = frame_test_win::create();
    main_layer->addChild(m_frame_test_win, 6);
    m_frame_test_win->init();
    m_frame_test_win->setPosition(170, 160);
}

// Also the sink for frame_error::report, by way of frame_tools. Without a debug window the text is
// dropped, so callers need not check for one.
void frame_layer::add_test_win_text(const std::string& text) {
    if (m_frame_test_win) m_frame_test_win->add_text(text);
}

// ---------------------------------------------------------------- routing

void frame_layer::refresh_user(int chairid) {
    frame_logic::set_user_data(chairid, frame_tools::get_user_data(chairid));
}

// The record is stored first; the game can look the newcomer up while it handles the event.
void frame_layer::on_game_user_enter(long long userid, int chairid, int look) {
    refresh_user(chairid);
    game_layer->on_game_user_enter(userid, chairid, look);
}

void frame_layer::on_game_user_left(long long userid, int chairid, int look) {
    game_layer->on_game_user_left(userid, chairid, look);
}

// Stores the record, derives the play state from it and then tells the game, which therefore sees
// both already updated.
void frame_layer::on_game_user_status(long long userid, int chairid, int look, int offline) {
    json rec = frame_tools::get_user_data(chairid);
    frame_logic::set_user_data(chairid, rec);
    // The play state follows whichever seat the host reports last.
    int before = frame_logic::get_game_status();
    if (get_int(rec, "user_status") == FRAME_USER_STATUS::US_PLAY) {
        frame_logic::set_game_status(FRAME_USER_STATUS::US_PLAY);
        // A new hand makes the kept out-of-gold offers stale, so the next open_broke_win asks the
        // server again. This happens only on the change to US_PLAY: a repeated US_PLAY report
        // keeps offers that came in since.
        if (before != FRAME_USER_STATUS::US_PLAY) frame_logic::set_broke_guide_info(std::nullopt);
    } else {
        frame_logic::set_game_status(FRAME_USER_STATUS::US_FREE);
    }
    game_layer->on_game_user_status(userid, chairid, look, offline);
}

// The refresh has to come first: the listeners of the event and the gold check after it work from
// the stored records.
void frame_layer::on_game_user_data(long long userid, int chairid, int look) {
    refresh_user(chairid);
    frame_tools::call_event("update_user_data", userid);
    close_broke_win_with_gold_up();
    game_layer->on_game_user_data(userid, chairid, look);
}

// Same path as on_game_user_data. A change of score can also lift the player's gold over the
// room's minimum, hence the check on the out-of-gold windows.
void frame_layer::on_game_user_score(long long userid, int chairid, int look) {
    refresh_user(chairid);
    frame_tools::call_event("update_user_data", userid);
    close_broke_win_with_gold_up();
    game_layer->on_game_user_score(userid, chairid, look);
}

// The host's own chat event is ignored. Chat reaches the game as frame message SUB_GAME_CHAT,
// through on_frame_user_chat.
void frame_layer::on_game_user_chat(long long, int, const std::string&) {}

// Splits the traffic by id. Up to and including 10000 the raw text goes to the game, with an empty
// string in place of missing data; from 10001 on the text is decoded once here and given to one
// handler. The contest messages are decoded here as well, but the game handles them.
void frame_layer::on_game_message(int id, const std::optional<std::string>& data) {
    if (id <= 10000) {
        static const std::string none;
        game_layer->on_game_message(id, data ? *data : none);
        return;
    }
    // A defeat-compensation offer carries a purchase key: its text stays out of the log.
    if (id == FRAME_MESSAGE::SUB_GAME_LOSE_REFUND_RET) frame_tools::log("frame_message:" + std::to_string(id));
    else frame_tools::log("frame_message:" + std::to_string(id) + " " + data.value_or(""));
    // Handlers cannot count on a field being there, so they test with has() or read with a
    // default; a new handler should do the same.
    json msg = frame_tools::decode(data);
    switch (id) {
        case FRAME_MESSAGE::SUB_GAME_CHAT: on_frame_user_chat(msg); break;
        case FRAME_MESSAGE::SUB_GAME_KICKOUT_RET: on_frame_game_kickout_ret(msg); break;
        case FRAME_MESSAGE::SUB_GAME_KICKOUT_NOTICE: on_frame_game_kickout_notice(msg); break;
        case FRAME_MESSAGE::SUB_GAME_PRAISE_RET: on_frame_user_praise_ret(msg); break;
        case FRAME_MESSAGE::SUB_GAME_GIFT_RET: on_frame_game_gift_ret(msg); break;
        case FRAME_MESSAGE::SUB_GAME_GIFT_NOTICE: on_frame_game_gift_notice(msg); break;
        case FRAME_MESSAGE::SUB_GAME_CHECK_EXTRA_DATA_RET: on_frame_game_check_awawd_ret(msg); break;
        case FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD_RET: on_frame_game_award_ret(msg); break;
        case FRAME_MESSAGE::SUB_GAME_RESULT_NOTICE: on_frame_game_result_notice(msg); break;
        case FRAME_MESSAGE::SUB_GAME_USER_COME: on_frame_game_user_come(msg); break;
        case FRAME_MESSAGE::SUB_GAME_BROKEN_GUIDE_RET: on_frame_broke_guide_ret(msg); break;
        case FRAME_MESSAGE::SUB_GAME_LOSE_REFUND_RET: on_frame_lose_refund_ret(msg); break;
        case FRAME_MESSAGE::SUB_GAME_ORACLE_RET: on_frame_oracle_ret(msg); break;
        case FRAME_MESSAGE::SUB_GAME_CONTEST_GAME_BEGIN: game_layer->on_game_contest_game_begin(msg); break;
        case FRAME_MESSAGE::SUB_GAME_CONTEST_TOP_UPDATE: game_layer->on_game_contest_top_update(msg); break;
        case FRAME_MESSAGE::SUB_GAME_CONTEST_RANK_UPDATE: game_layer->on_game_contest_rank_update(msg); break;
        case FRAME_MESSAGE::SUB_GAME_CONTEST_GAME_TALLY: game_layer->on_game_contest_game_tally(msg); break;
        case FRAME_MESSAGE::SUB_GAME_CONTEST_END: game_layer->on_game_contest_end(msg); break;
        case FRAME_MESSAGE::SUB_GAME_CONTEST_ADVANCED: game_layer->on_game_contest_advanced(msg); break;
        // Ids above 10000 without a case are dropped and do not reach the game.
        default: break;
    }
    frame_json::dispose(msg);
}

void frame_layer::on_game_scene_message(int status, int look, const std::string& data) {
    game_layer->on_game_scene_message(status, look, data);
}

// Kinds 0 and 2 are shown as a hint, others are dropped. The host's text is GBK and has to be
// converted, or Chinese characters would come out garbled.
void frame_layer::on_system_message(int kind, const std::string& chat) {
    if (kind != 0 && kind != 2) return;
    frame_tools::show_hinting(frame_tools::gbk_to_utf8(chat));
}

// The game hears of the back key first; the frame's own menu handling follows in either case, as
// the game's call returns nothing that could stop it.
void frame_layer::on_click_back() {
    game_layer->on_click_back();
    frame_tools::on_menu_btn_back();
}

void frame_layer::on_click_menu() { game_layer->on_click_menu(); }

// The frame acts on the two red packet pushes, but every push is also passed to the game, those
// two included.
void frame_layer::on_push_data(int param_id, const std::string& param_data) {
    if (param_id == PUSH_DATA::SUB_PUSH_REDPACK) {
        frame_tools::log("PUSH_DATA.SUB_PUSH_REDPACK:" + param_data);
        on_redpack_rain(param_data);
    } else if (param_id == PUSH_DATA::SUB_PUSH_REDPACK_RESULT) {
        frame_tools::log("PUSH_DATA.SUB_PUSH_REDPACK_RESULT:" + param_data);
        on_redpack_res(param_data);
    }
    game_layer->on_push_data(param_id, param_data);
}

// Only the share callback is passed on, and only to a game that says it handles it; other lobby
// data ends here.
void frame_layer::on_push_lobby_data(const std::string& param_id, long long userid, const std::string& param_data) {
    if (param_id == "QOV_CALLBACK_SHARE" && game_layer->has_callback_share())
        game_layer->on_callback_share(param_id, userid, param_data);
}

void frame_layer::on_tip_data(int param_id, bool bool_show) { game_layer->on_tip_data(param_id, bool_show); }

void frame_layer::on_game_friend_data() { game_layer->on_game_friend_data(); }

// ---------------------------------------------------------------- frame message handlers

void frame_layer::on_frame_user_chat(const json& msg) {
    if (!has(msg, "userid")) return;
    long long userid = get_int(msg, "userid");
    int chair = frame_logic::get_chair_id_with_userid(userid);
    if (chair == -1) return;
    // An id past a 32-bit number would wrap onto a phrase or an emotion.
    long long id = get_int(msg, "id");
    // Checked on the 64-bit value, before the cast below, so that the cast cannot change the id.
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) return;
    game_layer->on_game_user_chat(userid, chair, static_cast<int>(id));
}

// Answer to the player's own kick request. A missing flag reads as -1 and falls into the default
// text, so each reply produces some hint.
void frame_layer::on_frame_game_kickout_ret(const json& msg) {
    frame_tools::log("table_data:" + frame_json::get_str(msg, "flag") + " " + frame_json::get_str(msg, "msg"));
    int flag = has(msg, "flag") ? get_int32(msg, "flag", -1) : -1;
    std::string text;
    switch (flag) {
        case 0: {
            // The kicked player's record may be gone by the time the reply arrives; the text then
            // falls back to one without a name.
            auto rec = frame_logic::get_user_data_with_userid(get_int(msg, "touserid", -1));
            text = rec ? "玩家【" + get_str(*rec, "nickname") + "】已被踢离房间" : "踢人卡使用成功";
            break;
        }
        case 1: text = "正在游戏中，无法踢TA离开"; break;
        case 2: text = "您无法将高等级或同等级的贵族玩家踢出房间"; break;
        case 3: text = "踢人卡道具不足"; break;
        case 4: text = "玩家不存在"; break;
        case 5: text = "对方版本过低"; break;
        default: text = "未知错误"; break;
    }
    frame_tools::show_hinting(text);
}

// The notice names the player who was kicked, and only that player's client leaves the room. After
// close_game no member of this object is used, only frame_tools; keep it that way when adding
// steps.
void frame_layer::on_frame_game_kickout_notice(const json& msg) {
    if (!has(msg, "touserid")) return;
    if (get_int(msg, "touserid") != frame_logic::get_self_user_id()) return;
    frame_tools::close_game();
    frame_tools::show_sysmessage_box("您已被踢人卡踢出房间", "提示", 0);
}

// Only flags 0 (done) and 1 (already praised today) have a text; other values, or no flag, stay
// silent.
void frame_layer::on_frame_user_praise_ret(const json& msg) {
    if (!has(msg, "flag")) return;
    long long flag = get_int(msg, "flag", -1);
    if (flag == 1) frame_tools::show_hinting("您今日已给该用户点过赞了");
    else if (flag == 0) frame_tools::show_hinting("点赞成功");
}

void frame_layer::on_frame_game_gift_ret(const json& msg) {
    // Only a done gift (flag 0) or a reply with no text stays silent.
    if (!has(msg, "msg") || get_int(msg, "flag", -1) == 0) return;
    frame_tools::show_hinting(frame_tools::gbk_to_utf8(get_str(msg, "msg")));
}

// Shows a gift flying between two seats and then reports its charm. Missing fields have defaults:
// no count means 1, and no gift id means 0, which lies below egg and drops the notice.
void frame_layer::on_frame_game_gift_notice(const json& msg) {
    long long from = get_int(msg, "from", -1);
    long long to = get_int(msg, "to", -1);
    long long gift_id = get_int(msg, "gift_id", 0);
    long long count = get_int(msg, "count", 1);
    int from_chair = frame_logic::get_chair_id_with_userid(from);
    int to_chair = frame_logic::get_chair_id_with_userid(to);
    if (from_chair == -1 || to_chair == -1 || gift_id < FRAME_USER_PROP_ID::egg) return;
    // Gift ids start at egg = 101, so kiss = 103 becomes index 2. The same index picks the price
    // below.
    long long index = gift_id - FRAME_USER_PROP_ID::egg;
    if (index > 1000000 || count > 1000000 || count < -1000000) return;  // nothing sane flies that far
    game_layer->on_game_send_gift(from_chair, to_chair, static_cast<int>(index), static_cast<int>(count));
    const auto& prices = frame_logic::get_gift_info();
    // A gift without a known price still flies, as the game was told above, but raises no charm
    // event because there is nothing to multiply.
    if (index >= static_cast<long long>(prices.size())) return;
    // Charm is price times count: a price of 50 and a count of 3 give 150.
    frame_tools::call_event("update_gift_charm", {{"userid", from}, {"touserid", to},
                                                  {"charm", prices[index] * static_cast<double>(count)}});
}

// Answer to the request sent at the end of the start. Each part is optional, and a part that is
// missing leaves the stored data as it was.
void frame_layer::on_frame_game_check_awawd_ret(const json& msg) {
    if (has(msg, "award")) frame_logic::set_alms_data(frame_json::get_obj(msg, "award"));
    if (has(msg, "original")) frame_logic::set_original_data(frame_json::get_obj(msg, "original"));
    const json& hf = frame_json::get_obj(msg, "headframe");
    const json& ids = frame_json::get_list(hf, "userid");
    const json& frames = frame_json::get_list(hf, "id");
    // The two lists are paired by position, and the shorter one sets the length: three user ids
    // with two frame ids set two head frames.
    for (size_t i = 0; i < ids.size() && i < frames.size(); ++i)
        frame_logic::set_user_head_frame_id(frame_json::as_int(ids[i], -1), frame_json::as_int(frames[i], 0));
    // One event for the whole batch, sent after the loop with -1 where the other handlers pass a
    // single user id.
    frame_tools::call_event("update_user_data", -1);
}

// Answer to the claims sent by get_relief_gold and get_relief_gold_card. Only flag 0 counts as
// granted; a missing flag is treated as a refusal, which shows nothing to the player.
void frame_layer::on_frame_game_award_ret(const json& msg) {
    frame_tools::add_test_win_text("on_frame_game_award_ret:" + get_str(msg, "type"));
    if (!has(msg, "flag") || get_int(msg, "flag", -1) != 0) return;
    int type = get_int32(msg, "type", 0);
    // Type 1 is the claim from get_relief_gold, the one limited by a number of times, so only it
    // moves the award count. The card claims, types 2 and 3, do not.
    if (type == 1) frame_logic::award_count_change(1);
    open_relief_hint(type);
}

// The result is stored before the event is raised, so that listeners can read it from frame_logic.
void frame_layer::on_frame_game_result_notice(const json& msg) {
    frame_logic::set_user_win_lose(msg);
    frame_tools::call_event("frame_game_result");
}

// Stores the head frame of the arriving user, then raises the event for that user alone, in this
// order so that listeners find the new frame.
void frame_layer::on_frame_game_user_come(const json& msg) {
    long long userid = get_int(msg, "userid", 0);
    frame_logic::set_user_head_frame_id(userid, get_int(msg, "headframeid", 0));
    frame_tools::call_event("update_user_data", userid);
}

// Answer to the request from open_broke_win.
void frame_layer::on_frame_broke_guide_ret(const json& msg) {
    // A reply without offers has only the quick shop to show, and only where the host has one.
    if (!has(msg, "type") || !has(msg, "list")) {
        if (frame_tools::is_func("show_simple_shop")) frame_tools::show_simple_shop("金币不足", "");
        return;
    }
    frame_tools::log("on_frame_broke_guide_ret");
    // Shown at once and also kept, so that further openings before the next hand need no new
    // request. A reply without offers returned above and is not kept.
    set_broke_guide_data(msg);
    frame_logic::set_broke_guide_info(msg);
}

// Offers gold for ingots after a defeat. It needs the module bit in the host's second mask and all
// four fields; if one is missing, no window opens.
void frame_layer::on_frame_lose_refund_ret(const json& msg) {
    frame_tools::log("on_frame_lose_refund_ret");
    if ((frame_tools::get_module_mask2() & FRAME_MASK_MODULE2::MASK_MODULE2_FAITHTFAIL) <= 0) return;
    if (!has(msg, "cost") || !has(msg, "reward") || !has(msg, "timesleft") || !has(msg, "key")) return;
    long long ingots = frame_tools::get_self_ingot();
    long long price = 0, gold = 0;
    // Picks the ingot price out of a list of mixed costs, and the gold out of the rewards. A cost
    // of {id 2, cnt 60} with a reward of {id 1, cnt 5000} gives price 60 and gold 5000. The last
    // match wins, and with no match the value stays 0.
    for (const auto& c : frame_json::get_list(msg, "cost"))
        if (get_int(c, "id", -1) == FRAME_USER_PROP_ID::ingot) price = get_int(c, "cnt");
    for (const auto& r : frame_json::get_list(msg, "reward"))
        if (get_int(r, "id", -1) == FRAME_USER_PROP_ID::gold) gold = get_int(r, "cnt");
    if (!m_frame_lose_compensate) {
        m_frame_lose_compensate = frame_lose_compensate::create();
        add_window(m_frame_lose_compensate.get());
        m_frame_lose_compensate->init();
    }
    // Set on each offer, not just on the first, because the window is reused and price, key and
    // remaining time belong to one offer.
    m_frame_lose_compensate->set_data(get_int(msg, "timesleft"), gold, ingots, price, get_str(msg, "key"));
    m_frame_lose_compensate->show_window(true);
}

// Gated by its own bit of the second module mask. The amount is not used here; it travels with the
// event to whoever plays the animation.
void frame_layer::on_frame_oracle_ret(const json& msg) {
    if ((frame_tools::get_module_mask2() & FRAME_MASK_MODULE2::MASK_MODULE2_ORACLE) <= 0) return;
    if (!has(msg, "gold")) return;
    frame_tools::call_event("oracle_gold_ani", frame_json::get_num(msg, "gold"));
}

// Follows the status in the push: 0 announces a coming rain with its start time, 1 starts it, and
// anything else, a missing status included, hides it.
void frame_layer::on_redpack_rain(const std::string& text) {
    json msg = frame_tools::decode(text);
    long long status = has(msg, "status") ? get_int(msg, "status", -1) : -1;
    if (status == 0) {
        if (m_frame_redpack_rain_hint)
            m_frame_redpack_rain_hint->setStartTime(get_int(msg, "start_time"), get_str(msg, "message"));
    } else if (status == 1) {
        // Start time 0 with an empty text resets the announcement, which is out of date once the
        // rain itself begins.
        if (m_frame_redpack_rain_hint) m_frame_redpack_rain_hint->setStartTime(0, "");
        if (m_frame_redpack_rain) m_frame_redpack_rain->play_redpack(get_int(msg, "redpacketid"));
    } else if (m_frame_redpack_rain) {
        m_frame_redpack_rain->setVisible(false);
    }
}

// The message field has two meanings. With result 0 it holds a second JSON text, the award, which
// is decoded on its own; otherwise it is plain text and is shown as a hint.
void frame_layer::on_redpack_res(const std::string& text) {
    json msg = frame_tools::decode(text);
    if (!has(msg, "result") || get_int(msg, "result", -1) != 0) {
        if (has(msg, "message")) frame_tools::show_hinting(get_str(msg, "message"));
        return;
    }
    json award = frame_tools::decode(get_str(msg, "message"));
    frame_tools::show_award({{"resdata", award}});
}

// ---------------------------------------------------------------- window openers

void frame_layer::add_window(frame_window* win) {
    need(window_layout).addChild(win);
    win->setPosition(screen_centre());
}

// Anything but an array counts as an empty list. The same phrases are kept twice, as JSON and as
// strings, and both are rebuilt together. A chat panel that does not exist yet gets the list when
// it is first opened.
void frame_layer::set_chat_list(const json& list) {
    m_chat_list = list.is_array() ? list : json::array();
    m_char_str_list.clear();
    for (const auto& s : m_chat_list) m_char_str_list.push_back(frame_json::as_str(s));
    if (chat_play) chat_play->set_chat_list(m_chat_list);
    if (chat_win_left) chat_win_left->set_text_list(m_chat_list);
    if (chat_win_right) chat_win_right->set_text_list(m_chat_list);
}

// The kind of window is settled by the first call: once config_win exists, win_type no longer has
// an effect.
void frame_layer::open_config_win(int win_type) {
    if (config_win) {
        config_win->show_window(true);
        return;
    }
    // The variant with a background switch is used only when there is more than one background to
    // choose from; with one or none, type 2 gets the ordinary window.
    if (win_type == 2 && Frame_Config_Win.bg_count > 1) {
        auto win = frame_config_win_2::create();
        win->init(Frame_Config_Win, [this](int row) { on_btn_select_bg(row); });
        // Rows count from 1, and _bg_index is 0 when no stored choice applied; the first row is
        // then marked.
        win->set_switch_bg(_bg_index > 0 ? _bg_index : 1);
        config_win = win;
    } else {
        auto win = frame_config_win::create();
        win->init();
        config_win = win;
    }
    add_window(config_win.get());
    config_win->show_window(true);
}

// There is one hint window for all requests, so a new request replaces the contents of one that is
// still open.
void frame_layer::open_hint_win(const hint_request& request) {
    if (!hint_win) {
        hint_win = frame_hint_win::create();
        add_window(hint_win.get());
        hint_win->init();
    }
    hint_win->set_data(request);
    hint_win->show_window(true);
}

// The player's own record opens the large centred window, anyone else's the small pop-up at the
// seat.
void frame_layer::open_user_info_win_with_userid(long long user_id) {
    if (user_id == frame_logic::get_self_user_id()) open_self_user_info();
    else open_other_user_info_with_userid(user_id);
}

void frame_layer::open_user_info_win_with_chair(int chair) {
    if (chair == frame_logic::get_self_chair()) open_self_user_info();
    else open_other_user_info_with_chair(chair);
}

void frame_layer::open_self_user_info() {
    if (!user_info_self) {
        user_info_self = frame_user_info_self::create();
        add_window(user_info_self.get());
        user_info_self->init(frame_logic::get_game_id());
    }
    // Filled at each opening, so the window shows the record as it stands now and not as it was
    // when the window was built.
    user_info_self->set_user_data(frame_logic::get_self_user_data());
    user_info_self->show_window(true);
}

namespace {
// Two limits on purpose: the room's chair count rejects seats this room lacks, and kMaxChairs
// bounds how far user_info_other_list can grow, as the list is resized to chair + 1.
bool chair_in_room(int chair) { return chair >= 0 && chair < frame_logic::get_chair_count() && chair < frame_logic::kMaxChairs; }
}  // namespace

// Takes whatever record is stored at the chair; no record, or one whose user_id is 0, opens
// nothing.
void frame_layer::open_other_user_info_with_chair(int chair_id) {
    if (!chair_in_room(chair_id)) return;
    auto rec = frame_logic::get_user_data(chair_id);
    if (!rec || get_int(*rec, "user_id", 0) == 0) return;  // an empty chair
    open_other_user_info(chair_id, *rec);
}

// Expects a chair already checked by chair_in_room. The list is indexed by chair, with null where
// no pop-up was made: opening chair 3 first resizes it to 4 and leaves 0 to 2 null.
void frame_layer::open_other_user_info(int chair_id, const json& rec) {
    if (static_cast<int>(user_info_other_list.size()) <= chair_id) user_info_other_list.resize(chair_id + 1);
    // A reference into the vector, so nothing between here and the end may resize the list.
    auto& win = user_info_other_list[chair_id];
    if (!win) {
        win = frame_user_info_other::create();
        need(game_window_middle_layout).addChild(win);
        win->init(frame_logic::get_gift_info());
    }
    // Hides all pop-ups first, so that at most one opened this way is showing; the wanted one is
    // shown again below.
    close_other_user_info_win(std::nullopt);
    win->set_user_data(rec);
    win->show_window(true, false);
}

void frame_layer::open_other_user_info_with_userid(long long user_id) {
    auto rec = frame_logic::get_user_data_with_userid(user_id);
    if (!rec) {
        frame_tools::log("frame_log:do not find user data when open user info window");
        return;
    }
    // The chair comes from the record itself. Without a chair_id it is -1, which the next check
    // rejects.
    int chair = get_int32(*rec, "chair_id", -1);
    if (!chair_in_room(chair)) return;
    // The record found fills the pop-up, even where the chair's slot holds another one.
    open_other_user_info(chair, *rec);
}

// A chair outside the list, or one whose pop-up was never made, counts as closed.
bool frame_layer::is_user_info_win_open(int chair) const {
    if (chair < 0 || chair >= static_cast<int>(user_info_other_list.size()) || !user_info_other_list[chair]) return false;
    return user_info_other_list[chair]->isVisible();
}

// No value and -1 both mean every chair. A chair without a pop-up is ignored, so callers need not
// check first.
void frame_layer::close_other_user_info_win(std::optional<int> chair) {
    if (!chair || *chair == -1) {
        for (auto& w : user_info_other_list)
            if (w) w->show_window(false, false);
        return;
    }
    if (*chair >= 0 && *chair < static_cast<int>(user_info_other_list.size()) && user_info_other_list[*chair])
        user_info_other_list[*chair]->show_window(false, false);
}

// If the user is not found, an already open window keeps its previous contents; only the log shows
// that the request failed.
void frame_layer::open_other_user_info_detail(long long user_id) {
    if (!user_info_other_detail) {
        user_info_other_detail = frame_user_info_other_detail::create();
        add_window(user_info_other_detail.get());
        user_info_other_detail->init();
    }
    auto rec = frame_logic::get_user_data_with_userid(user_id);
    if (!rec) {
        frame_tools::log("frame_log:do not find user data when open user detail info window");
        return;
    }
    user_info_other_detail->set_user_data(rec);
    user_info_other_detail->show_window(true);
}

void frame_layer::init_other_user_info_win_data(const json& list) {
    // An object is accepted too, as the loop below walks its values just as it walks an array's
    // elements.
    if (!list.is_array() && !list.is_object()) return;
    std::vector<user_info_seat> seats;
    seats.reserve(list.size());
    for (const auto& e : list) {
        user_info_seat& s = seats.emplace_back();
        // An entry without a chair gets -1, which the overload below skips. Without a scale the
        // seat keeps the default of its type.
        s.chair = get_int32(e, "chair", -1);
        s.pos = {static_cast<float>(frame_json::get_num(e, "x")), static_cast<float>(frame_json::get_num(e, "y"))};
        if (has(e, "scale")) s.scale = static_cast<float>(frame_json::get_num(e, "scale", 1));
    }
    init_other_user_info_win_data(seats);
}

// Places the pop-ups ahead of use. One that exists is moved and rescaled, a missing one is made
// now, so the method can run again after a change of layout.
void frame_layer::init_other_user_info_win_data(const std::vector<user_info_seat>& seats) {
    for (const auto& s : seats) {
        // Only kMaxChairs is tested here, not the room's chair count, so a layout table for more
        // seats than the room has is accepted.
        if (s.chair < 0 || s.chair >= frame_logic::kMaxChairs) continue;
        if (static_cast<int>(user_info_other_list.size()) <= s.chair) user_info_other_list.resize(s.chair + 1);
        auto& win = user_info_other_list[s.chair];
        if (!win) {
            win = frame_user_info_other::create();
            need(game_window_middle_layout).addChild(win);
            win->init(frame_logic::get_gift_info());
        }
        win->setPosition(s.pos);
        win->set_win_scale(s.scale);
    }
}

// Side 1 is left and 2 is right; other values open nothing.
void frame_layer::open_chat_win(int side) {
    if (side == 1) open_chat_left_win();
    else if (side == 2) open_chat_right_win();
}

namespace {
template <class Panel>
void slide_in(Panel* panel, eng::Vec2 from, eng::Vec2 to) {
    // A visible panel is left alone, so a repeated open does not restart the slide.
    if (panel->isVisible()) return;
    // Moved off the screen before it is shown; otherwise it would flash for a frame at its last
    // position.
    panel->setPosition(from);
    auto self = frame_logic::get_self_user_data();
    panel->set_type(self ? get_int32(*self, "member") : 0);
    panel->show_window(true, false);
    // Clears any earlier move before the new one starts, because two moves at once would pull the
    // panel to different places.
    panel->stopAllActions();
    panel->runAction(eng::MoveTo::create(0.2f, to));
}
}  // namespace

void frame_layer::open_chat_left_win() {
    if (!chat_win_left) {
        chat_win_left = frame_chat_left_win::create();
        need(game_window_middle_layout).addChild(chat_win_left);
        chat_win_left->init();
        // set_chat_list skips a panel that does not exist yet, so the stored list is handed over
        // when the panel is made.
        chat_win_left->set_text_list(m_chat_list);
    }
    // Starts 240 left of the screen edge and ends 240 inside it, plus the margin: x = 300 with a
    // margin of 60, x = 240 with none.
    slide_in(chat_win_left.get(), {-240, visibleSize.height / 2},
             {static_cast<float>(m_screenGap) + 240, visibleSize.height / 2});
}

void frame_layer::open_chat_right_win() {
    if (!chat_win_right) {
        chat_win_right = frame_chat_right_win::create();
        need(game_window_middle_layout).addChild(chat_win_right);
        chat_win_right->init();
        chat_win_right->set_text_list(m_chat_list);
    }
    // Mirror of the left panel. On a width of 2340 with a margin of 60 it moves from x = 2580 to
    // 2040.
    slide_in(chat_win_right.get(), {visibleSize.width + 240, visibleSize.height / 2},
             {visibleSize.width - static_cast<float>(m_screenGap) - 240, visibleSize.height / 2});
}

// The result is a sum of flags: 0 none, 1 left, 2 right, 3 both.
int frame_layer::is_chat_win_open() const {
    int r = 0;
    if (chat_win_left && chat_win_left->isVisible()) r += 1;
    if (chat_win_right && chat_win_right->isVisible()) r += 2;
    return r;
}

// Slides out every panel that has been made. Stopping the old actions first lets a close overrule
// a slide-in that is still running.
void frame_layer::close_chat_win() {
    auto slide_out = [](frame_window* panel, eng::Vec2 to) {
        panel->stopAllActions();
        eng::Ref<frame_window> keep(panel);
        // The panel is hidden by the last step of the sequence, since hiding it at once would cut
        // the slide short. The captured reference keeps the panel alive until that step has run.
        panel->runAction(eng::Sequence::create(
            {eng::MoveTo::create(0.2f, to), eng::CallFunc::create([keep] { keep->show_window(false, false); })}));
    };
    if (chat_win_left) slide_out(chat_win_left.get(), {-240, visibleSize.height / 2});
    if (chat_win_right) slide_out(chat_win_right.get(), {visibleSize.width + 240, visibleSize.height / 2});
}

// These four pass seat positions on to the chat and gift controls, and do nothing before init has
// made them.
void frame_layer::init_chat_play(const json& list) { if (chat_play) chat_play->init_chat_play(list); }
void frame_layer::init_chat_play(const std::vector<chat_seat>& seats) { if (chat_play) chat_play->init_chat_play(seats); }
void frame_layer::init_gift_pos(const json& points) { if (gift_play) gift_play->init_gift_pos(points); }
void frame_layer::init_gift_pos(const std::vector<eng::Vec2>& points) { if (gift_play) gift_play->init_gift_pos(points); }

// One id range serves both kinds of chat: 5 is phrase 5, while 1007 is emotion 7 after 1000 is
// taken off.
void frame_layer::show_chat(int index, int id) {
    if (!chat_play) return;
    if (id < 1000) chat_play->show_chat_text(index, id);
    else chat_play->show_emotion_ani(index, id - 1000);
}

void frame_layer::play_gift(int from_id, int to_id, int gift_id, int gift_num, float scale) {
    if (gift_play) gift_play->play_gift_times(from_id, to_id, gift_id, gift_num, scale);
}

// The window is reused, so the callback, the changes in the player's data and the tasks are set
// anew on each call, before it opens. The callback replaces the one from the previous opening.
void frame_layer::open_exit_win(std::function<void()> exit_callback, const json& win_data) {
    if (!exit_win) {
        exit_win = frame_exit_win::create();
        add_window(exit_win.get());
        exit_win->init();
    }
    exit_win->set_exit_callback(std::move(exit_callback));
    exit_win->set_change_data(frame_logic::get_self_data_changed());
    exit_win->update_task(frame_logic::get_game_id());
    exit_win->open_window(win_data);
}

void frame_layer::open_single_report_win(long long userid, const std::string& name) {
    if (!single_report_win) {
        single_report_win = frame_report_win_single::create();
        add_window(single_report_win.get());
        single_report_win->init();
    }
    // The window may still hold an earlier report. Clearing comes before the name and id are set,
    // so that it cannot wipe the new ones.
    single_report_win->clear();
    single_report_win->set_name(name);
    single_report_win->set_userid(userid);
    single_report_win->show_window(true);
}

// Offers the other seated players for reporting; the list is rebuilt at each opening as players
// come and go.
void frame_layer::open_report_win() {
    if (!report_win) {
        report_win = frame_report_win::create();
        add_window(report_win.get());
        report_win->init();
    }
    // Holds pointers into frame_logic's records, not copies, so they are good only while those
    // records are neither moved nor replaced.
    std::vector<const json*> list;
    const auto& users = frame_logic::get_all_user_data();
    int self = frame_logic::get_self_chair();
    for (size_t i = 0; i < users.size(); ++i) {
        // The index is the chair. With four chairs, the player on 1 and chair 3 empty, the list
        // holds the records of 0 and 2.
        if (static_cast<int>(i) == self || !users[i].is_object() || users[i].empty()) continue;
        list.push_back(&users[i]);
    }
    report_win->set_user_item(list);
    report_win->show_window(true);
}

// Does not use add_window, because this window sits at the left edge with an anchor of its own and
// is not centred.
void frame_layer::open_task_win(float scale, std::optional<int> game_id) {
    if (!task_win) {
        task_win = frame_task_win::create();
        task_win->init();
        need(window_layout).addChild(task_win);
        task_win->setAnchorPoint({0.5f, 0});
    }
    task_win->setScale(scale);
    // The offset grows with the scale, so the window keeps its place against the edge: a margin of
    // 60 and a scale of 0.8 give x = 196.
    task_win->setPosition(static_cast<float>(m_screenGap) + 170 * scale, visibleSize.height / 2);
    // Without a game id the tasks of the current game are shown.
    task_win->show_task(game_id.value_or(frame_logic::get_game_id()), {});
}

void frame_layer::close_task_win() { if (task_win) task_win->show_window(false, false); }

// This and the two setters below take effect only once the red packet nodes exist, which init
// makes after the game layer's own init.
void frame_layer::set_redpack_win_size(float width, float height) {
    if (m_frame_redpack_rain) m_frame_redpack_rain->set_win_size(width, height);
}
void frame_layer::set_redpack_win_pos(float x, float y) {
    if (m_frame_redpack_rain) m_frame_redpack_rain->setPosition(x, y);
}
void frame_layer::set_redpack_hint_pos(float x, float y) {
    if (m_frame_redpack_rain_hint) m_frame_redpack_rain_hint->setPosition(x, y);
}
void frame_layer::reset_btn_new_player(std::optional<std::string> path, std::optional<float> x, std::optional<float> y,
                                       std::optional<float> scale) {
    if (ui_and_btn) ui_and_btn->reset_btn_new_player(std::move(path), x, y, scale);
}
void frame_layer::set_qiu_qian_btn_pos(std::optional<float> x, std::optional<float> y, std::optional<float> scale) {
    if (ui_and_btn) ui_and_btn->set_btn_qiu_qian_pos(x, y, scale);
}
void frame_layer::set_btn_new_player_visible(bool show) { if (ui_and_btn) ui_and_btn->set_btn_new_player_visible(show); }
void frame_layer::set_btn_qiu_qian_visible(bool show) { if (ui_and_btn) ui_and_btn->set_btn_qiu_qian_visible(show); }
// The gold starts at the button's current position, so the animation follows a button that was
// moved by set_qiu_qian_btn_pos.
void frame_layer::play_oracle_gold_ani(eng::Vec2 point) {
    if (ui_and_btn) ui_and_btn->play_gold_ani(ui_and_btn->get_btn_qiu_qian_pos(), point);
}

// One image node is made on first use and then reloaded for each new picture, so backgrounds do
// not pile up. At -1 it lies below the other children of bg_layout.
void frame_layer::set_bg_img(const std::string& path) {
    if (!bg_img) {
        bg_img = eng::ImageView::create();
        bg_img->setName("bg_img");
        need(bg_layout).addChild(bg_img, -1);
        bg_img->setPosition(screen_centre());
    }
    bg_img->loadTexture(path);
    bg_img->setVisible(true);
}

// Called back from the settings window. Rows count from 1 while the vector counts from 0, so row 2
// takes bg_config[1]; rows outside the list are ignored.
void frame_layer::on_btn_select_bg(int row) {
    if (row < 1 || row > static_cast<int>(Frame_Config_Win.bg_config.size())) return;
    set_bg_img(Frame_Config_Win.bg_config[row - 1].bg);
    _bg_index = row;
    // The key contains the game id, so each game keeps its own choice. init_bg_img reads the same
    // key, and the two must stay in step.
    frame_tools::set_config_value("frame_bg_select_" + std::to_string(Frame_Config_Win.game_id), std::to_string(row));
}

// Restores the saved choice, with row 1 as the default. The setting is stored as text and is read
// through as_int, where 0 serves as the fallback.
void frame_layer::init_bg_img() {
    auto n = frame_json::as_int(json(frame_tools::get_config_value(
                                    "frame_bg_select_" + std::to_string(Frame_Config_Win.game_id), "1")),
                                0);
    // The saved row may not fit the present list: row 5 with three backgrounds, or a row with an
    // empty path, sets no picture and leaves _bg_index at 0.
    if (n >= 1 && n <= static_cast<long long>(Frame_Config_Win.bg_config.size()) &&
        !Frame_Config_Win.bg_config[n - 1].bg.empty())
        set_bg_img(Frame_Config_Win.bg_config[n - 1].bg);
    else
        n = 0;
    _bg_index = static_cast<int>(n);
}

// ---------------------------------------------------------------- out of gold and relief

void frame_layer::open_broke_win() {
    if (frame_logic::is_score_kind()) return;
    if (frame_tools::zqversion() < 112) {
        if (frame_tools::is_func("show_simple_shop")) frame_tools::show_simple_shop("金币不足", "");
        return;
    }
    frame_tools::log("SUB_GAME_BROKEN_GUIDE");
    if (const auto& guide = frame_logic::get_broke_guide_info()) set_broke_guide_data(*guide);
    else frame_tools::send_data(FRAME_MESSAGE::SUB_GAME_BROKEN_GUIDE, "");
}

// Mind the crossed numbers: type 0 uses frame_broke_win_2 and type 1 uses frame_broke_win_1. Any
// other type, or none, falls back to the host's quick shop where there is one.
void frame_layer::set_broke_guide_data(const json& message) {
    long long type = has(message, "type") ? get_int(message, "type", -1) : -1;
    const json& list = frame_json::get_list(message, "list");
    if (type == 0) {
        if (!m_frame_broke_win_2) {
            m_frame_broke_win_2 = frame_broke_win_2::create();
            add_window(m_frame_broke_win_2.get());
            m_frame_broke_win_2->init();
        }
        m_frame_broke_win_2->set_guide_info(list);
        m_frame_broke_win_2->show_window(true);
    } else if (type == 1) {
        if (!m_frame_broke_win_1) {
            m_frame_broke_win_1 = frame_broke_win_1::create();
            add_window(m_frame_broke_win_1.get());
            m_frame_broke_win_1->init();
        }
        m_frame_broke_win_1->set_guide_info(list);
        m_frame_broke_win_1->show_window(true);
    } else if (frame_tools::is_func("show_simple_shop")) {
        frame_tools::show_simple_shop("金币不足", "");
    }
}

// Closes the out-of-gold windows once the player can play again. With the gold_min bit set and
// min_gold 2000, 1500 gold leaves them open and 2500 closes them; without the bit, any amount
// other than 0 closes them.
void frame_layer::close_broke_win_with_gold_up() {
    long long gold = frame_logic::get_self_gold();
    if (gold == 0) return;
    json room = frame_tools::get_room_data();
    if ((get_int(room, "limit_mask") & Frame_Room_Limit::gold_min) <= 0 || gold >= get_int(room, "min_gold"))
        close_broke_win();
}

// Either window may be the open one, depending on the type of the last offers, so both are told to
// hide.
void frame_layer::close_broke_win() {
    if (m_frame_broke_win_1) m_frame_broke_win_1->show_window(false);
    if (m_frame_broke_win_2) m_frame_broke_win_2->show_window(false);
}

// True means that a claim was sent, not that gold was granted; the outcome arrives in
// on_frame_game_award_ret. It is false until the relief terms have come in, and when the player's
// total gold has reached the threshold.
bool frame_layer::get_relief_gold() {
    const json& alms = frame_logic::get_alms_data();
    if (!has(alms, "threshold")) return false;
    if (frame_logic::get_self_all_gold() >= get_int(alms, "threshold")) return false;
    if (!has(alms, "total") || !has(alms, "times")) return false;
    // With a total of 3 and 2 times used, one is left and the claim goes out; at 3 used nothing is
    // sent.
    if (get_int(alms, "total") - get_int(alms, "times") > 0) {
        frame_tools::send_data(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD, {{"type", 1}});
        return true;
    }
    return false;
}

// Claims relief with a card, under the same gold threshold but without the limit on times. The
// card has to be owned, and an unknown count is taken as none.
bool frame_layer::get_relief_gold_card(int type_id) {
    const json& alms = frame_logic::get_alms_data();
    if (!has(alms, "threshold")) return false;
    if (frame_logic::get_self_all_gold() >= get_int(alms, "threshold")) return false;
    if (type_id == 1 && frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::relief_crad).value_or(0) > 0) {
        // The type on the wire is one higher than type_id, because 1 is taken by the claim without
        // a card: the basic card sends 2, the advanced one 3.
        frame_tools::send_data(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD, {{"type", 2}});
        return true;
    }
    if (type_id == 2 && frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::relief_crad_pro).value_or(0) > 0) {
        frame_tools::send_data(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD, {{"type", 3}});
        return true;
    }
    return false;
}

// Shows the outcome of a relief claim; type is the one from the award reply. Score rooms never
// show it.
void frame_layer::open_relief_hint(int type) {
    if (frame_logic::is_score_kind()) return;
    if (!relief_win) {
        relief_win = frame_relief_hint::create();
        relief_win->init();
        add_window(relief_win.get());
    }
    relief_win->show_hint_windows(type, 5);
}
