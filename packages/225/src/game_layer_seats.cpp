// The table controller's seats and the flow between hands: user events, chat and gift relays, the table and
// button touches, the ready count-down and rings, ready markers, matching, leaving and the deal animation.
#include <algorithm>
#include <cmath>

#include "Controls/3D/CSelfHandCard3D.h"
#include "Controls/CLeftCount.h"
#include "Controls/CUserHead.h"
#include "cards_3d_config.h"
#include "cards_3d_layout.h"
#include "eng/action.h"
#include "eng/resources.h"
#include "frame_tools.h"
#include "g_tools/audio_engine.h"
#include "g_tools/game_tools.h"
#include "game_config.h"
#include "game_data.h"
#include "game_layer.h"
#include "layers/LGameDetailEnd.h"
#include "table_3d_layout.h"
#include "tools/frame_json.h"

namespace {

using json = nlohmann::json;
using frame_json::get_int;
using frame_json::get_int32;

// Follows the users in and out of the four seats and carries the table between its waiting and
// playing layouts. User events look up the frame's record for the chair, update the head at the
// matching view and refresh the ready markers. The own ready count-down is one keyed timer started
// by setOverReadyTime and ended by stopReadyTimer, while the other seats' rings are actions on
// their heads. Buttons are told apart by an index stored on them, since the same button changes
// its role. The deal holds back incoming messages until its last step has sorted the own hand and
// set the playing state.
const std::string kReadyTimerKey = "game_layer.ready_timer";  // made once: timers are keyed by text
// The ring and the move run on the same head node; separate tags let one be stopped without the
// other.
constexpr int kRingTag = 0x7101;
constexpr int kHeadMoveTag = 0x7102;
constexpr int kDealTag = 0x7103;
const char* const kKickText = "长时间未开始，已自动离开房间";

// Gives 0 for a chair without a seat here; callers must test that before indexing the heads, whose
// seats run from 1 to 4.
int viewOf(int chair) {
    if (chair < 0 || chair >= game_data::GamePlayer) return 0;
    const int v = game_tools::switch_to_view_id(chair);
    return UserIndex::valid(v) ? v : 0;
}

// Another seat's ready ring: a tenth of a second a step, `steps` steps. It keeps the time of a repeat of
// (a tenth's delay, a step) in one action: each step shows when the run position passes its end.
class ReadyRing : public eng::ActionInterval {
public:
    ReadyRing(CUserHead* head, double total, unsigned steps) : _head(head), _total(total), _steps(steps) {
        // The duration follows from the steps: 150 steps make a ring of 15 seconds.
        initWithDuration(0.1f * static_cast<float>(steps));
    }
    void startWithTarget(eng::Node* target) override {
        // Starting again counts from the first step, so a reused ring does not end at once.
        _shown = 0;
        eng::ActionInterval::startWithTarget(target);
    }
    void update(float t) override {
        if (!_target) return;
        eng::Ref<eng::Action> self(this);  // a step may stop the ring and drop its last reference
        // Turns progress into a position in steps: half way through 150 steps is 75. A zero
        // duration jumps from nothing to the last step.
        const float pos = _duration > 0 ? t * static_cast<float>(_steps) : (t >= 1 ? static_cast<float>(_steps) : 0.f);
        // A long frame may pass several steps, and the loop shows each of them. At position 3.4
        // with one step shown, it shows steps 2 and 3 and leaves 4 for later.
        while (_shown < _steps && pos >= static_cast<float>(_shown + 1)) {
            ++_shown;
            // The time left is worked out from the step number, not summed up, so errors do not
            // pile up: step 3 of 15 seconds shows 14.7.
            _head->showReadyTimer(_total - 0.1 * _shown, _total);
            // Showing the time may have stopped this ring, which clears the target; no further
            // step may be drawn then.
            if (!_target) return;
        }
    }
    // Ends by steps shown, not by elapsed time, so the last step cannot be skipped.
    bool isDone() const override { return _shown >= _steps; }
    // The copy starts with no step shown and draws on the same head.
    eng::Ref<eng::Action> clone() const override { return eng::make<ReadyRing>(_head, _total, _steps); }

private:
    CUserHead* _head;
    double _total;
    unsigned _steps, _shown = 0;
};

// Reads the status from the frame's record, not from a copy kept here; a record without one counts
// as status 0.
int userStatusOfView(int view) {
    return get_int32(frame_tools::get_user_data(game_tools::switch_to_chair_id(view)), "user_status", 0);
}

}  // namespace

// -- user events ----------------------------------------------------------------------------------------

void game_layer::on_game_user_enter(long long userid, int chairid, int) {
    auto& gd = game_data::instance();
    const int v = viewOf(chairid);
    if (!v) return;
    const json rec = frame_tools::get_user_data(chairid);
    const json room = frame_tools::get_room_data();
    // The host may lack this function, so it is asked for first. The flag is only ever cleared
    // here, not set.
    if (frame_tools::is_func("get_module_mask") && !(frame_tools::get_module_mask() & MaskModule::ShareWechat))
        gd.ShowWechatBtn = false;
    ++_user_count;
    gd.RoomType = get_int32(room, "room_kind", 0);
    gd.RoomMode = get_int32(room, "room_mode", 0);
    const auto& AH = gd.AUTO_HEIGHT;
    // The fourth user fills a friend room: the invite button has no more use, and the ready button
    // takes the middle.
    if (_user_count == 4 && isFriendRoom()) {
        _btn_ready->setPosition(tablePoint(0, -105 * AH));
        _btn_change_table->setVisible(false);
    }
    auto& ud = gd.UserData[v];
    ud.nickname = frame_json::get_str(rec, "nickname", "");
    ud.id = get_int(rec, "user_id", 0);
    ud.sex = get_int32(rec, "sex", -1);
    CUserHead* head = _user_heads[v];
    // The id given with the event stands in when the record has none.
    head->setUserData(get_int(rec, "user_id", userid), rec, v);
    head->showHead();
    showOtherPlayersReadyTimer(v, gd.StartTime);
    if (isFree()) head->showName(true);
    head->showRunScroe(false);
    // The own seat's chair decides how the table's directions are turned, and the own arrival is
    // also the moment for the festival offer.
    if (v == UserIndex::down) {
        table_3d_layout::instance().setSelfDirection(TableFeng::ofChair(chairid));
        checkFestival();
    }
    // While the own ready button still shows, other seats' markers are held back.
    if (get_int(rec, "user_status", 0) == UserStatus::us_ready && !_btn_ready->isVisible()) showReadyAni(v);
    if (!isFree() && get_int(rec, "offline", 0) == 1) head->showLeft();
    // A record without a table_id reads as -1, which is below the limit, so it does not start a
    // new match.
    if ((get_int(room, "room_kind", 0) & GameRoomType::ROOM_KIND_LINEUP) && get_int(rec, "table_id", -1) >= 150)
        on_btn_changetable();
}

void game_layer::on_game_user_left(long long, int chairid, int) {
    auto& gd = game_data::instance();
    const int v = viewOf(chairid);
    // An unset status counts as free. During a hand the head stays on the table, since its tiles
    // are still in play.
    const bool free_or_unset = !gd.m_game_status || *gd.m_game_status == GameStatus::free;
    if (v && free_or_unset) {
        playerLeftAni(_user_heads[v]->getPosition());
        _user_heads[v]->hideHead();
        hideReadyAni(v);
    }
    --_user_count;
    for (int i = 1; i <= 4; ++i) _user_heads[i]->clearData();
    // Back to the side, to leave room for the second button that a seat now free may bring back.
    _btn_ready->setPosition(tablePoint(150 * gd.AUTO_WIDTH, -105 * gd.AUTO_HEIGHT));
    // The invite button returns only while the ready button has not become the Grade button; at
    // that point the second button means leaving.
    if (isFriendRoom() && _user_count < 4 && gd.ShowWechatBtn && btnIndexOf(_btn_ready) != BtnIndex::Grade) {
        const bool end_hidden = !_game_end || !_game_end->isVisible();
        // It follows the ready button and stays hidden under an open end screen.
        _btn_change_table->setVisible(end_hidden && _btn_ready->isVisible());
    }
}

void game_layer::on_game_user_status(long long, int chairid, int, int) {
    auto& gd = game_data::instance();
    const int v = viewOf(chairid);
    if (!v) return;
    const json rec = frame_tools::get_user_data(chairid);
    const int status = get_int32(rec, "user_status", 0);
    CUserHead* head = _user_heads[v];
    if (status == UserStatus::us_ready) {
        if (!gd.m_game_status) {
            // Ready before the table knows its state: only the own seat shows anything.
            if (v == UserIndex::down) {
                // Sets the status to free, so the next status event no longer takes this branch.
                clearData();
                _btn_ready->setVisible(true);
                _btn_change_table->setVisible(true);
                showReadyMsg(true);
            }
            return;
        }
        // The ring has to stop before the time is cleared, or its next step would draw over it.
        head->stopActionByTag(kRingTag);
        head->showReadyTimer(0);
        showReadyAni(v);
    }
    if (status == UserStatus::us_offline) {
        head->showLeft();
        // Between hands an offline user's head disappears; during a hand it stays and carries the
        // mark only.
        if (isFree()) {
            playerLeftAni(head->getPosition());
            head->hideHead();
        }
    } else {
        head->hideLeft();
    }
    updateReadyStatus();
}

void game_layer::on_game_user_score(long long userid, int chairid, int) {
    const int v = viewOf(chairid);
    if (!v) return;
    const json rec = frame_tools::get_user_data(chairid);
    _user_heads[v]->setUserData(get_int(rec, "user_id", userid), rec, v);
    if (isFree()) _user_heads[v]->showName(true);
}

void game_layer::on_game_user_chat(long long, int chair, int chat_id) {
    frame_tools::show_chat(game_tools::switch_to_view_id(chair), chat_id);
}

void game_layer::on_game_send_gift(int from_chair, int to_chair, int gift_index, int count) {
    const int from = game_tools::switch_to_view_id(from_chair), to = game_tools::switch_to_view_id(to_chair);
    // Seat type 2 addresses the seats as 5 to 8, at full size: view 1 becomes 5. Other types use
    // views 1 to 4 at 0.8.
    if (m_seat_type == 2) frame_tools::play_gift(from + 4, to + 4, gift_index, count, 1.f);
    else frame_tools::play_gift(from, to, gift_index, count, 0.8f);
}

// -- touches --------------------------------------------------------------------------------------------

void game_layer::tableEvent(eng::Widget*, TouchType type) {
    // Any touch phase closes the menu; the rest waits for the release.
    closeMenu();
    if (type != TouchType::ENDED) return;
    frame_tools::close_chat_win();
    frame_tools::close_other_user_info_win();
    const auto& st = game_data::instance().m_game_status;
    // During play, a tap on the empty table puts raised tiles back and closes the ting details.
    if (st && *st == GameStatus::out_card) {
        cardsShowTingTipsDetail(false);
        cards_3d_layout::instance().unselectAllHandCards();
    }
}

// The action depends on the index stored on the button, not on which button it is, so the second
// button can change tables, invite or leave. on_event_game_info also calls this directly for
// auto-ready.
void game_layer::btnEvent(eng::Widget* sender, TouchType type) {
    closeMenu();
    if (type != TouchType::ENDED || !sender) return;
    audio_engine::playButtonEffect();
    auto& gd = game_data::instance();
    switch (btnIndexOf(sender)) {
        case BtnIndex::Ready:
            backToWaitingLayout();
            // The count-down is stopped further down, so a press refused for lack of gold leaves
            // it running.
            if (frame_tools::is_short_of_gold()) return;
            table_3d_layout::instance().showTime(false);
            stopReadyTimer();
            _user_heads[UserIndex::down]->showReadyTimer(-1);
            frame_tools::send_ready_data();
            break;
        case BtnIndex::Chat:
            frame_tools::open_chat_win(2);
            break;
        case BtnIndex::Change:
            // Changing tables is refused during a hand.
            if (!isFree()) return;
            // The next table must not show this one's hands, as the ready press and the settlement's change
            // clear them.
            backToWaitingLayout();
            if (frame_tools::is_short_of_gold()) return;
            frame_tools::re_sit_down();
            break;
        case BtnIndex::Invite:
            if (frame_tools::is_func("share_private_wechat"))
                frame_tools::share_private_wechat("Pelmora麻将-房间号[" + gd.FriendData.code + "]",
                                                  "房间模式:4人局;点击加入游戏！", gd.FriendData.code);
            break;
        case BtnIndex::Grade:
            // The end screen's grades come first, then those kept from a dismissal. With neither,
            // or when the host cannot show them, the button leaves the game.
            if (frame_tools::is_func("show_game_grade") && _game_end && _game_end->hasGradeTable())
                frame_tools::show_game_grade(_game_end->gradeTable());
            else if (frame_tools::is_func("show_game_grade") && !_game_grade_table.is_null())
                frame_tools::show_game_grade(_game_grade_table);
            else
                frame_tools::close_game();
            break;
        case BtnIndex::Back:
            frame_tools::open_exit_win();
            break;
        case BtnIndex::ShowTingTips:
            cardsShowTingTipsDetail(true);
            break;
        case BtnIndex::ShowEnd:
            if (_game_end) _game_end->showLayer();
            break;
        case BtnIndex::card_record:
            SetCardRecorderVisible(true);
            break;
    }
}

// -- matching and leaving -------------------------------------------------------------------------------

void game_layer::on_btn_changetable() {
    // The animation is built at the first match and reused afterwards.
    if (!_match_ani) {
        auto ani = eng::Armature::create("vuk_ppdh");
        ani->setName("_match_ani");
        ani->setVisible(false);
        _img_table->addChild(ani);
        _match_ani = ani.get();
    }
    _match_ani->setPosition(tablePoint(0, 0));
    _match_ani->getAnimation()->play("Animation1");
    _match_ani->setVisible(true);
    auto& table = table_3d_layout::instance();
    table.turnOffAll();
    table.showDirectionClock(false);
    // Both buttons go away before the new seat is asked for, so neither can be pressed while
    // matching.
    _btn_ready->setVisible(false);
    _btn_change_table->setVisible(false);
    frame_tools::re_sit_down();
}

void game_layer::playerLeftAni(eng::Vec2 pos) {
    if (!handle_sprite) {
        auto s = eng::Sprite::create("pelmoramajiang/image/head/1.png");
        s->setName("handle_sprite");
        s->setVisible(false);
        _img_table->addChild(s, LZOrder::user_hand);
        handle_sprite = s.get();
    }
    // One sprite serves all the seats: a second user leaving cuts the first animation short and
    // starts it at the new place.
    handle_sprite->stopAllActions();
    handle_sprite->setPosition(pos);
    handle_sprite->setVisible(true);
    auto anim = eng::Animation::create();
    for (int i = 1; i <= 7; ++i)
        anim->addSpriteFrameWithFile("pelmoramajiang/image/head/" + std::to_string(i) + ".png", eng::Rect{0, 0, 64, 84});
    // Seven pictures at 0.1 seconds run for 0.7 seconds, after which the sprite is hidden, ready
    // for reuse.
    anim->setDelayPerUnit(0.1f);
    anim->setRestoreOriginalFrame(true);
    handle_sprite->runAction(eng::Sequence::create({eng::Animate::create(anim.get()), eng::Hide::create()}));
}

// -- ready count-down and rings -------------------------------------------------------------------------

void game_layer::setOverReadyTime(double timer_len, bool show_table_time) {
    _pass_time = 0;
    _pass_time_us = 0;
    _time_num_us = std::llround(_time_num * 1e6);
    _all_time = timer_len;
    if (show_table_time) {
        // A ready press at the last table hid the time.
        table_3d_layout::instance().setTime(static_cast<int>(timer_len), true);
        table_3d_layout::instance().showTime(true);
    }
    // Drops the old schedule before adding the new one, so two count-downs never run under the
    // key.
    stopReadyTimer();
    // Without an owner nothing is scheduled, and _time_schedule stays false.
    if (!_timer_owner) return;
    _timer_owner->schedule([this](float dt) { scheduleTimer(dt); }, 0.1f, kReadyTimerKey);
    _time_schedule = true;
}

void game_layer::stopReadyTimer() {
    if (_timer_owner) _timer_owner->unschedule(kReadyTimerKey);
    _time_schedule = false;
}

void game_layer::scheduleTimer(float dt) {
    auto& gd = game_data::instance();
    // Whole microseconds, so the float step of the scheduler does not drift the shown seconds.
    const long long us = std::llround(static_cast<double>(dt) * 1e6);
    _time_num_us -= us;
    _pass_time_us += us;
    _time_num = static_cast<double>(_time_num_us) / 1e6;
    _pass_time = static_cast<double>(_pass_time_us) / 1e6;
    // After a game outside friend rooms, with the lock on, the elapsed time against KickTime
    // decides; otherwise the time left does.
    const bool lock_table = !isFriendRoom() && gd.isPlayedGame && gd.OpenLockTable == 1;
    if (lock_table) {
        if (_pass_time >= gd.KickTime) {
            stopReadyTimer();
            // Without OpenEndKick the count-down simply ends and the user stays.
            if (gd.OpenEndKick == 1) {
                frame_tools::close_game();
                frame_tools::show_sysmessage_box(kKickText, std::string("提示"), 0);
            }
            return;
        }
    } else if (_time_num < 0) {
        stopReadyTimer();
        frame_tools::close_game();
        frame_tools::show_sysmessage_box(kKickText, std::string("提示"), 0);
        return;
    }
    // The locked case may run below zero while KickTime is still ahead; the displays then stop at
    // the last positive value.
    if (_time_num > 0) {
        if (!isFriendRoom()) _user_heads[UserIndex::down]->showReadyTimer(_time_num, _all_time);
        // The fraction is cut, so 4.9 seconds left shows as 4.
        if (_game_end) _game_end->setLeftTime(static_cast<int>(_time_num));
    }
}

void game_layer::showOtherPlayersReadyTimer(int view_id, int time_length) {
    // A time of zero or less starts no ring, and a user who is already ready gets none either.
    if (!UserIndex::valid(view_id) || time_length <= 0) return;
    if (userStatusOfView(view_id) == UserStatus::us_ready) return;
    CUserHead* head = _user_heads[view_id];
    // Replaces a ring still running, so two do not draw different times on one head.
    head->stopActionByTag(kRingTag);
    // One action, whatever count the server sends.
    const unsigned steps = static_cast<unsigned>(std::min(time_length, 100000)) * 10u;
    // A length of 15 gives 150 steps. The cap of 100000 seconds gives 1000000, which fits the
    // unsigned count, while the ring still shows the uncut length.
    auto ring = eng::make<ReadyRing>(head, static_cast<double>(time_length), steps);
    ring->setTag(kRingTag);
    head->runAction(ring);
}

// -- ready markers --------------------------------------------------------------------------------------

void game_layer::showReadyAni(int view) {
    if (!UserIndex::valid(view)) return;
    auto& gd = game_data::instance();
    // The places are worked out once from the waiting positions and then kept; entry 0 is a
    // filler, as views start at 1.
    if (!_ready_ani_pos) {
        _ready_ani_pos = std::array<eng::Vec2, 5>{
            eng::Vec2{}, head_pos_ready[1] + eng::Vec2{110, 0}, {0, -100 * gd.AUTO_HEIGHT},
            head_pos_ready[3] + eng::Vec2{-124, 0}, {0, head_pos_ready[4].y - 127}};
    }
    if (!_ready_ani[view]) {
        auto ani = eng::Armature::create("dh_zbz");
        ani->setName("_ready_ani[" + std::to_string(view) + "]");
        ani->setVisible(false);
        _img_table->addChild(ani, LZOrder::user_hand);
        _ready_ani[view] = ani.get();
    }
    auto* ani = _ready_ani[view];
    ani->setPosition(tablePoint((*_ready_ani_pos)[view]));
    ani->getAnimation()->play("Animation1");
    // The own seat shows its readiness on the button itself, with the second picture and touch
    // off, so its animation stays hidden.
    if (view == UserIndex::down) {
        ani->setVisible(false);
        setReadyBtnLook("btn_ready_2.png", false);
        _btn_ready->setVisible(true);
        // In a friend room the second button stays only while a seat is free and sharing is on.
        if (!isFriendRoom() || (gd.ShowWechatBtn && _user_count < 4)) _btn_change_table->setVisible(true);
    } else {
        ani->setVisible(true);
    }
}

void game_layer::showReadyMsg(bool bool_show) {
    // False does nothing; taking markers away is the work of hideReadyAni.
    if (!bool_show) return;
    for (int v = 1; v <= 4; ++v)
        if (userStatusOfView(v) == UserStatus::us_ready) showReadyAni(v);
}

void game_layer::updateReadyStatus() {
    auto& gd = game_data::instance();
    // Markers are refreshed only while the table is free and the own user is ready.
    if (get_int(frame_tools::get_self_user_data(), "user_status", 0) != UserStatus::us_ready || !isFree()) return;
    for (int v = 1; v <= 4; ++v) {
        if (!_user_heads[v]->isVisible()) continue;
        const json rec = frame_tools::get_user_data_by_user_id(gd.UserData[v].id);
        if (get_int(rec, "user_status", 0) == UserStatus::us_ready && !_btn_ready->isVisible()) showReadyAni(v);
    }
}

// Without a view it clears all four seats; with one, just that seat. Seats whose animation was
// never built are passed over.
void game_layer::hideReadyAni(std::optional<int> view) {
    for (int v = 1; v <= 4; ++v) {
        if (view && *view != v) continue;
        if (!_ready_ani[v]) continue;
        _ready_ani[v]->getAnimation()->stop();
        _ready_ani[v]->setVisible(false);
    }
}

// -- between hands --------------------------------------------------------------------------------------

void game_layer::backToWaitingLayout() {
    auto& table = table_3d_layout::instance();
    table.turnOffAll();
    table.turnOffAllLight();
    for (int v = 1; v <= 4; ++v) {
        CUserHead* head = _user_heads[v];
        // A move still running would carry the head on to its playing place after it has been set
        // back here.
        head->stopActionByTag(kHeadMoveTag);
        head->setPosition(tablePoint(head_pos_ready[v]));
        head->showName(true);
        head->hideBanker();
    }
    cardsHideLayer();
    if (_left_count) _left_count->hideLeft();
    initChatMessageAlter();
    initOtherUserinfoPos(false);
    if (_card_cai_shen) _card_cai_shen->setVisible(false);
    if (_cai_shen_bg) _cai_shen_bg->setVisible(false);
}

void game_layer::restoreTableButtons() {
    auto& gd = game_data::instance();
    if (isFriendRoom() && _room_title && _room_title_text) {
        _room_title_text->setString("房间号:" + gd.FriendData.code);
        _room_title->setVisible(true);
    }
    setReadyBtnLook("btn_ready_1.png", true);
    _btn_ready->setVisible(true);
    showResultBtn(true);
    // Moves the time left from the end screen to the table clock, so the count-down the user saw
    // goes on there.
    if (_game_end && _game_end->leftTime() && *_game_end->leftTime() > 0) {
        table_3d_layout::instance().setTime(*_game_end->leftTime(), true);
        table_3d_layout::instance().showTime(true);
    }
    if ((gd.CanContinue && gd.ShowWechatBtn && _user_count < 4) || !isFriendRoom()) _btn_change_table->setVisible(true);
    // Must stay last, because it replaces the look, role and visibility given to both buttons
    // above. With currcount 7 of 8 the series is over.
    if (isFriendRoom() && gd.FriendData.currcount + 1 == gd.FriendData.totalcount) showFinishGradeBtn();
}

// Turns the ready button into the grade button and the second one into the leave button. Pictures
// and indexes change together, as btnEvent goes by the index.
void game_layer::showFinishGradeBtn() {
    auto& gd = game_data::instance();
    setReadyBtnLook("btn_grade.png", true);
    setBtnIndex(_btn_ready, BtnIndex::Grade);
    _btn_ready->setPosition(tablePoint(150 * gd.AUTO_WIDTH, -105 * gd.AUTO_HEIGHT));
    _btn_ready->setVisible(true);
    _btn_change_table->loadTextureNormal("btn_out.png", eng::TextureResType::PLIST);
    setBtnIndex(_btn_change_table, BtnIndex::Back);
    _btn_change_table->setTouchEnabled(true);
    _btn_change_table->setVisible(true);
}

void game_layer::headsToPlaying() {
    for (int v = 1; v <= 4; ++v) {
        CUserHead* head = _user_heads[v];
        // Both the game info and the game start call this; stopping the tagged move first keeps
        // two moves from pulling at one head.
        head->stopActionByTag(kHeadMoveTag);
        auto move = eng::Spawn::create({eng::MoveTo::create(0.5f, tablePoint(head_pos[v])), eng::ScaleTo::create(0.5f, 0.8f)});
        move->setTag(kHeadMoveTag);
        head->runAction(move);
    }
    if (chat_pos) initChatMessageAlter(chat_pos, emoji_pos);
    initOtherUserinfoPos(true);
}

// -- the deal -------------------------------------------------------------------------------------------

void game_layer::showDownHandCards() {
    eng::Node* node = cardsNode();
    // Leaves before the messages are paused, since without a node no last step would release them.
    if (!node) return;
    cardsStopActions();
    // Messages are held until finish runs. Anything that stops the sequence earlier must release
    // them itself and set the status.
    frame_tools::pause_message();
    // The other seats' tiles are unknown, so their hands are dealt with invalid values.
    const std::vector<int> face_down(13, InvalidValue);
    // A copy of the own hand, still unsorted: tiles appear in the order received, and finish sorts
    // them.
    const std::vector<int> own = cardsDownCardValues();
    // n is the number of tiles a seat shows after the step, not the number added.
    auto deal = [this, face_down, own](int n) {
        audio_engine::game_effect("send_card");
        auto& kit = cards_3d_layout::instance();
        kit.setHandCards(UserIndex::left, face_down, n);
        kit.setHandCards(UserIndex::down, own, n);
        kit.setHandCards(UserIndex::right, face_down, n);
        kit.setHandCards(UserIndex::up, face_down, n);
        if (n == 13)
            for (int v = 1; v <= 4; ++v) _user_heads[v]->showRunScroeAni(true);
    };
    auto finish = [this] {
        const std::vector<int> sorted = cardsSortDownHandCards(cardsDownCardValues());
        // The sorted order goes back to the card part before it is drawn, so the stored and the
        // shown hand agree.
        cardsSetDownCardValues(sorted);
        cards_3d_layout::instance().setHandCards(UserIndex::down, sorted);
        // The host may deliver the held messages inside restore_message: the table must already be
        // playing, and the delayed steps those messages start must not be stopped afterwards.
        game_data::instance().m_game_status = GameStatus::out_card;
        cardsStopActions();
        frame_tools::restore_message();
    };
    // The first step at once, the others 0.75 s apart.
    deal(3);
    std::vector<eng::ActionRef> steps;
    // With 3 tiles at once, this gives 6 after 0.75 seconds, 9 after 1.5 and 13 after 2.25; finish
    // follows at 3 seconds.
    for (int n : {6, 9, 13}) {
        steps.push_back(eng::DelayTime::create(0.75f));
        steps.push_back(eng::CallFunc::create([deal, n] { deal(n); }));
    }
    steps.push_back(eng::DelayTime::create(0.75f));
    steps.push_back(eng::CallFunc::create(finish));
    auto seq = eng::Sequence::create(steps);
    seq->setTag(kDealTag);
    node->runAction(seq);
}
