// The table controller's game messages: decoding, the dispatch table, the table-wide handlers, the game
// status and settings, the friend-room state and the back key.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "Controls/3D/CSelfHandCard3D.h"
#include "Controls/CLeftCount.h"
#include "Controls/CTableDice.h"
#include "Controls/CUserHead.h"
#include "cards_3d_config.h"
#include "cards_3d_layout.h"
#include "tools/json_reader.h"
#include "frame_tools.h"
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
using frame_json::has;

// Decodes the server's messages, picks a handler by message id, and turns the content into
// game_data values and changes on the table. The game status in game_data steers most of it: it
// decides between the waiting and the playing layout, where gifts fly and what the back key asks.
// The configuration handler stores times, flags and the room code that the game info, dice and
// finish handlers read later. Tile messages go on to the card part, some directly and some after a
// handler has done the table's share. Missing fields keep the old value or take a harmless default
// such as "no seat".
constexpr float kSmallScale = 640.f / 750.f;

// Maps a chair to a view from 1 to 4, or to 0 for no seat. Handlers read a missing chair as -1,
// which ends up as 0 here, so they must test for 0 before using the view as a seat.
int viewOf(int chair) {
    if (chair < 0 || chair >= game_data::GamePlayer) return 0;
    const int v = game_tools::switch_to_view_id(chair);
    return UserIndex::valid(v) ? v : 0;
}

// A setting from the message, or the value it had; also when the number does not fit the setting.
template <class T>
void take(const json& body, const char* key, T& into) {
    const json* v = frame_json::field(body, key);
    if (!v || !v->is_number()) return;
    // The number is read wide and then compared with the target's limits. For a 32-bit int,
    // 3000000000 lies above 2147483647, so the setting keeps its old value and does not wrap.
    const long long n = frame_json::as_int(*v, static_cast<long long>(into));
    if constexpr (std::is_integral_v<T>)
        if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) return;
    into = static_cast<T>(n);
}

const char* const kConfirmText = "当前正在游戏中，是否返回大厅？";

}  // namespace

// From 100000 up the score is written in 万 (10000), with two decimals unless both are zero. 123456
// gives 1234 hundredths, the remainder 56 rounds it to 1235, and the text reads 12.35万. 100000
// gives 10万.
std::string game_layer::baseScoreText(long long base) {
    if (base < 100000) return "底分：" + std::to_string(base);
    const long long hundredths = base / 100 + (base % 100 >= 50 ? 1 : 0);  // of 万, rounded half up, without overflow
    const long long whole = hundredths / 100, frac = hundredths % 100;
    if (frac == 0) return "底分：" + std::to_string(whole) + "万";
    char buf[8];
    // Padding to two digits keeps the zero in values such as 15.05万; without it 150500 would read
    // 15.5万.
    std::snprintf(buf, sizeof buf, "%02lld", frac);
    return "底分：" + std::to_string(whole) + "." + buf + "万";
}

// During a hand, and before the first one, the running hand is curr + 1; between hands curr is
// shown as it is. With a total of 8, curr 3 reads 4/8 in play and 3/8 while free, and curr 0 reads
// 1/8 in both.
std::string game_layer::inningText(int curr, int total, bool is_free) {
    const int shown = (is_free && curr != 0) ? curr : curr + 1;
    return std::to_string(shown) + "/" + std::to_string(total);
}

// -- dispatch -------------------------------------------------------------------------------------------

void game_layer::on_game_message(int id, const std::string& data) {
    json body = game_tools::decode(data);
    // Handlers get a reference to a body that is disposed of right after the dispatch, so whatever
    // must last longer has to be copied.
    dealGameEvent(id, body);
    frame_json::dispose(body);
}

void game_layer::dealGameEvent(int id, const json& body) {
    // Runs once, ahead of the first message, whatever its id is.
    if (_first_message) {
        _first_message = false;
        computeChatPos();
    }
    switch (id) {
        case S2CP::game_start: on_event_game_start(body); break;
        case S2CP::game_config: on_event_game_config(body); break;
        case S2CP::game_info: on_event_game_info(body); break;
        case S2CP::banker_id: on_event_banker_id(body); break;
        case S2CP::cai_shen: on_event_cai_shen(body); break;
        case S2CP::hand_cards: on_event_hand_cards(body); break;
        // These ids share one call and pass their id along, because the card part has a dispatch
        // of its own. Hand cards, caught cards, trust and finish info also reach it, but through
        // handlers here.
        case S2CP::hand_card_count:
        case S2CP::out_card:
        case S2CP::outing_card:
        case S2CP::outed_cards:
        case S2CP::handled_cards:
        case S2CP::handle_hint:
        case S2CP::handle_result:
        case S2CP::hand_power:
        case S2CP::auto_out:
        case S2CP::ting_card_msg: cardsDealGameEvent(id, body); break;
        case S2CP::catch_card: on_event_catch_card(body); break;
        case S2CP::trust: on_event_trust(body); break;
        case S2CP::dismiss: on_event_dismiss(body); break;
        case S2CP::timer_data: on_event_timer_data(body); break;
        case S2CP::left_count:
            // A count that arrives before the counter widget exists is dropped.
            if (_left_count) _left_count->do_left_cards_count(body);
            break;
        case S2CP::dice_result:
            if (_table_dice) _table_dice->setDiceResult(game_tools::intList(game_tools::arrayField(body, "dice_result")));
            break;
        case S2CP::finish_info: on_event_finish_info(body); break;
        case S2CP::gift: on_event_gift(body); break;
        case S2CP::tip_msg: on_event_game_tip(body); break;
        case S2CP::robot_card: on_event_robot_cards(body); break;
        case S2CP::buy_festival_bg: on_event_buy_festival_bg(body); break;
        case S2CP::festival_status: on_event_festival_status(body); break;
        case S2CP::win_streak: on_event_WIN_STREAK(body); break;
        case S2CP::win_streak_count: on_event_WIN_STREAK_COUNT(body); break;
        case S2CP::win_streak_hint: on_event_WIN_STREAK_HINT(body); break;
        default: break;
    }
}

// -- handlers -------------------------------------------------------------------------------------------

void game_layer::on_event_game_config(const json& body) {
    auto& gd = game_data::instance();
    // The status is an optional, so it is read by hand and not through take. It stays unset until
    // a number arrives, and on_game_user_status treats unset as a case of its own.
    if (const json* st = frame_json::field(body, "game_status"); st && st->is_number())
        gd.m_game_status = frame_json::as_int32(*st, 0);
    // A configuration may carry just some of the settings; keys it leaves out do not reset what an
    // earlier one set.
    take(body, "start_time", gd.StartTime);
    take(body, "show_hand_card_time", gd.ShowHandCardTime);
    take(body, "out_card_time", gd.OutCardTime);
    take(body, "handle_card_time", gd.HandleCardTime);
    take(body, "trust_time", gd.TrustTime);
    take(body, "consume_gold", gd.ConsumeGold);
    take(body, "percent_gold", gd.PercentGold);
    take(body, "consume_gold_coefficient", gd.ConsumeGoldCoefficient);
    take(body, "consume_gold_start", gd.ConsumeGoldStart);
    take(body, "is_auto_ready", gd.IsAutoReady);
    take(body, "end_time", gd.EndTime);
    take(body, "open_lock_table", gd.OpenLockTable);
    take(body, "open_end_kick", gd.OpenEndKick);
    take(body, "kick_time", gd.KickTime);
    // Friend rooms skip the streak settings, just as show_win_streak refuses to show the button
    // there.
    if (!isFriendRoom()) {
        // Every configuration sets the days; without them the challenge is off.
        ws_day = get_int32(body, "ws_day", 0);
        take(body, "ws_start", ws_start);
        take(body, "ws_end", ws_end);
        take(body, "ws_max", ws_max_award_count);
    }
    if (has(body, "room_code")) gd.FriendData.code = frame_json::get_str(body, "room_code", "");
    if (has(body, "curr_count")) gd.FriendData.currcount = get_int32(body, "curr_count", 0);
    if (has(body, "total_count")) gd.FriendData.totalcount = get_int32(body, "total_count", 0);

    // The end screen is built on demand and must exist before the next line uses it.
    ensureEndScreen();
    _game_end->clearData();

    const float w = gd.view_size.width, h = gd.view_size.height, AW = gd.AUTO_WIDTH, AH = gd.AUTO_HEIGHT;
    if (has(body, "room_code")) {
        _room_title_text->setString("房间号:" + gd.FriendData.code);
        _btn_change_table->loadTextureNormal("btn_invite.png", eng::TextureResType::PLIST);
        // btnEvent chooses the action by this index, so the picture and the index have to change
        // together.
        setBtnIndex(_btn_change_table, BtnIndex::Invite);
        _room_title->setVisible(true);
    }
    if (isFriendRoom()) {
        // The plate with the hand count is built at the first friend-room configuration; later
        // ones just rewrite its label.
        if (!_btn_grade) {
            auto plate = eng::Button::create();
            plate->loadTextureNormal("grade_bg.png", eng::TextureResType::PLIST);
            plate->setName("_btn_grade");
            plate->setTouchEnabled(false);
            plate->setPosition(tablePoint(76 * AW - w / 2, h / 2 - 135 * AH));
            plate->setScale(kSmallScale);
            _img_table->addChild(plate);
            _btn_grade = plate.get();
            const auto ps = plate->getContentSize();
            auto word = eng::ImageView::create("count.png", eng::TextureResType::PLIST);
            word->setName("_word_inning");
            word->setPosition({ps.width / 2 + 45, ps.height / 2});
            plate->addChild(word);
            _word_inning = word.get();
            auto label = eng::TextBMFont::create("", "pelmoramajiang/font/num_syjs.fnt");
            label->setName("_label_inning");
            label->setPosition({ps.width / 2, ps.height / 2 - 3});
            plate->addChild(label);
            _label_inning = label.get();
        }
        const int curr = get_int32(body, "curr_count", 0);
        const int total = get_int32(body, "total_count", 0);
        // With curr 7 of total 8 the last hand is due, so no further one can follow.
        // restoreTableButtons reads this flag.
        if (curr + 1 == total) gd.CanContinue = false;
        _label_inning->setString(inningText(curr, total, isFree()));
    }
    // Puts the ready button in the middle of the table; on_game_user_left moves it back to the
    // side when someone goes.
    if (isFree() && isFriendRoom() && (!gd.ShowWechatBtn || _user_count == 4))
        _btn_ready->setPosition(tablePoint(0, -105 * AH));
    if (has(body, "base_gold")) {
        gd.BaseGold = get_int(body, "base_gold", gd.BaseGold);
        const std::string text = baseScoreText(gd.BaseGold);
        // In a friend room the title holds the room number, so the base score has a label of its
        // own; elsewhere the title shows the score.
        if (isFriendRoom()) {
            _room_di_fen->setString(text);
            _room_di_fen->setVisible(true);
        } else {
            _room_title_text->setString(text);
            _room_title->setVisible(true);
        }
    }
    // The own seat is left out here: its ring is driven by the count-down in scheduleTimer.
    if (isFree())
        for (int v : {UserIndex::left, UserIndex::right, UserIndex::up}) showOtherPlayersReadyTimer(v, gd.StartTime);
}

void game_layer::on_event_game_info(const json& body) {
    auto& gd = game_data::instance();
    if (const json* st = frame_json::field(body, "game_status"); st && st->is_number())
        gd.m_game_status = frame_json::as_int32(*st, 0);
    take(body, "mul", gd.Multiple);
    // A friend room's table that played under another code now starts a new series.
    const bool new_series = isFriendRoom() && gd.isPlayedGame && gd.FriendData.code != _series_code;
    // Stored after the comparison above; stored before it, the codes would always match and a new
    // series would go unnoticed.
    _series_code = gd.FriendData.code;
    if (!isFree()) {
        headsToPlaying();
    } else {
        // Nothing of the last series' hands stays on the table.
        if (new_series) backToWaitingLayout();
        if (!isFriendRoom()) {
            // setOverReadyTime reads the remaining time from _time_num, so this has to come first.
            _time_num = gd.StartTime;
            setOverReadyTime(gd.StartTime, true);
        }
        for (int v = 1; v <= 4; ++v) _user_heads[v]->showName(true);
        initOtherUserinfoPos(false);
        // The button of a new table asks for ready, whatever the last table or series left on it; the
        // markers below show it readied when the own user already is.
        setReadyBtnLook("btn_ready_1.png", true);
        setBtnIndex(_btn_ready, BtnIndex::Ready);
        showReadyMsg(true);
    }
    updateReadyStatus();
    if (!isFree()) return;
    // Before the first game, auto-ready presses the button through the normal handler, so the gold
    // check, the timer stop and the ready message run as for a real press. The return keeps the
    // button from being shown again below.
    if (gd.IsAutoReady == 1 && !gd.isPlayedGame) {
        btnEvent(_btn_ready, TouchType::ENDED);
        return;
    }
    _btn_ready->setVisible(true);
    // A full friend room has nobody left to invite, so the second button goes away there.
    _btn_change_table->setVisible(!(isFriendRoom() && _user_count == 4));
}

// The badge sits to the left of the head for the right and up seats and to the right for the
// others. A _banker_viewID of 0 matches no seat and hides the badge everywhere.
void game_layer::markBanker() {
    for (int v = 1; v <= 4; ++v) {
        if (v == _banker_viewID)
            _user_heads[v]->showBanker(v == UserIndex::right || v == UserIndex::up ? BankerDirc::left : BankerDirc::right);
        else
            _user_heads[v]->hideBanker();
    }
}

void game_layer::on_event_game_start(const json&) {
    auto& gd = game_data::instance();
    // Read later to lock the table after a game, to skip auto-ready and to recognise a new series.
    gd.isPlayedGame = true;
    cardsShowLayer();
    gd.m_game_status = GameStatus::send_card;
    for (int v = 1; v <= 4; ++v) _user_heads[v]->showName(false);
    headsToPlaying();
    _btn_remain->setVisible(true);
    _btn_ready->setVisible(false);
    _btn_change_table->setVisible(false);
    hideReadyAni();
    // on_event_banker_id draws the badge only in the out_card state, so a banker announced before
    // the start is drawn here.
    markBanker();
    _table_dice->showDice();
    _table_dice->showDiceResult();
    // The callback keeps a bare this, so the controller must outlive the dice's use of it. The
    // direction clock is left to onDiceDone.
    _table_dice->setCallFunc([this] { onDiceDone(); });
}

void game_layer::onDiceDone() {
    // A ready count-down still running would go on to close the game when it runs out, in the
    // middle of the hand.
    stopReadyTimer();
    auto& table = table_3d_layout::instance();
    table.setTime(game_data::instance().ShowHandCardTime, true);
    table.showTime(true);
    table.showDirectionClock(true);
}

void game_layer::on_event_banker_id(const json& body) {
    _banker_viewID = viewOf(game_tools::intField(body, "banker_id", -1));
    const auto& st = game_data::instance().m_game_status;
    // Before the out_card state the view is merely remembered, and the game start draws it.
    if (st && *st == GameStatus::out_card) markBanker();
}

void game_layer::on_event_cai_shen(const json& body) {
    auto& gd = game_data::instance();
    // The tile and its backdrop are built at the first message and reused; backToWaitingLayout
    // just hides them, and the lines below show them again.
    if (!_card_cai_shen) {
        // x counts from the middle of the table: with a view width of 1280 and a screenGap of 0,
        // the tile stands at 590, 50 in from the right edge.
        const eng::Vec2 pos = tablePoint(gd.view_size.width / 2 - 50 - screenGap, 187 * gd.AUTO_HEIGHT);
        auto tile = cards_3d_layout::instance().getNewHandCard(true);
        tile->setName("_card_cai_shen");
        tile->setScale(0.8f);
        tile->setPosition(pos);
        tile->setVisible(false);
        _img_table->addChild(tile, LZOrder::left_count);
        _card_cai_shen = tile.get();
        auto bg = eng::ImageView::create("fakeCard_bg.png", eng::TextureResType::PLIST);
        bg->setName("_cai_shen_bg");
        bg->setPosition(pos);
        bg->setVisible(false);
        _img_table->addChild(bg, LZOrder::phone_info);
        _cai_shen_bg = bg.get();
    }
    const int value = game_tools::intField(body, "caishen_value", 0);
    // The value goes to the card part, the shown tile and the corner marks together; leaving one
    // out would make them disagree about the hand's special tile.
    cardsSetCaiShenValue(value);
    _card_cai_shen->setCardValue(value, 1);
    _card_cai_shen->setVisible(true);
    _cai_shen_bg->setVisible(true);
    cards_3d_layout::instance().setCornerCardValue({{value, 1}});
}

void game_layer::on_event_hand_cards(const json& body) {
    // The card part must take the new hand first, because the deal animation reads the own tiles
    // back from it.
    cardsDealGameEvent(S2CP::hand_cards, body);
    if (game_tools::boolField(body, "bool_ani", false)) {
        cardsShowLayer();
        showDownHandCards();
    } else if (const auto& st = game_data::instance().m_game_status; st && *st == GameStatus::out_card) {
        // A table rebuilt in the middle of a hand has had no game start to show its tiles.
        cardsShowLayer();
    }
}

void game_layer::on_event_catch_card(const json& body) {
    // An absent count stays empty and is passed on like that, so the counter can tell it from zero
    // tiles left.
    std::optional<int> left;
    if (const json* v = frame_json::field(body, "left_count"); v && v->is_number())
        left = frame_json::as_int32(*v, 0);
    if (_left_count) _left_count->updateCount(left);
    cardsDealGameEvent(S2CP::catch_card, body);
}

void game_layer::on_event_trust(const json& body) { cardsDealGameEvent(S2CP::trust, body); }

// No time, or a negative one, hides the clock; zero and above starts it. The old lights go out
// before the new direction is lit, so two seats are not lit together, and view 0 leaves them dark.
void game_layer::setTimerData(std::optional<int> left, int view) {
    auto& table = table_3d_layout::instance();
    if (!left || *left < 0) {
        table.turnOffAll();
        table.turnOffAllLight();
        table.showTime(false);
    } else {
        table.showTime(true);
        table.setTime(*left, true);
    }
    table.turnOffAll();
    table.turnOffAllLight();
    if (UserIndex::valid(view)) {
        table.lightDirection(view);
        table.lightLightDirection(view);
    }
}

// A negative or missing show_id names no seat: the time shows only with bool_ani, and the lights
// go out either way. Id 4 is taken as the own view, and other ids are looked up as chairs. For
// show_id 2, timer_len 10 and no bool_ani, the clock runs from 10 with the lights off.
void game_layer::on_event_timer_data(const json& body) {
    const json* len = frame_json::field(body, "timer_len");
    if (!len || !len->is_number()) return;
    const int timer_len = frame_json::as_int32(*len, 0);
    const int show_id = game_tools::intField(body, "show_id", -1);
    const bool ani = game_tools::boolField(body, "bool_ani", false);
    auto& table = table_3d_layout::instance();
    auto all_off = [&table] {
        table.turnOffAll();
        table.turnOffAllLight();
    };
    if (show_id < 0) {
        if (!ani) table.showTime(false);
        else setTimerData(timer_len, UserIndex::down);
        all_off();
    } else if (show_id == 4) {
        setTimerData(timer_len, UserIndex::down);
        if (!ani) all_off();
    } else {
        setTimerData(timer_len, viewOf(show_id));
        if (!ani) all_off();
    }
}

void game_layer::on_event_finish_info(const json& body) {
    auto& gd = game_data::instance();
    ensureEndScreen();
    _game_end->setCaiShenValue(game_tools::intField(body, "cai_shen_value", 0));
    _game_end->dealGameEvent(S2CP::finish_info, body);
    if (!isFriendRoom()) {
        // The configured time comes from the server; at the top of the range the two seconds more saturate.
        const int t = gd.EndTime > INT_MAX - 2 ? INT_MAX : gd.EndTime + 2;
        // Set before setOverReadyTime, which derives its running count from it. An EndTime of 15
        // gives 17 for the own count-down and for the other seats' rings. The false leaves the
        // table clock alone.
        _time_num = t;
        setOverReadyTime(t, false);
        for (int v : {UserIndex::left, UserIndex::right, UserIndex::up}) showOtherPlayersReadyTimer(v, t);
    }
    cardsDealGameEvent(S2CP::finish_info, body);
    _btn_remain->setVisible(false);
    // A friend room gets the title back in restoreTableButtons.
    if (_room_title) _room_title->setVisible(false);
}

void game_layer::on_event_gift(const json& body) {
    const int from = viewOf(game_tools::intField(body, "from_chair_id", -1));
    const int to = viewOf(game_tools::intField(body, "to_chair_id", -1));
    const int gift = game_tools::intField(body, "gift_id", -1);
    // Gift ids run from 0 to 4; an unknown seat or gift drops the message.
    if (!from || !to || gift < 0 || gift > 4) return;
    // Heads stand in different places while waiting and while playing, so the gift has to start
    // and land at the set in use.
    const auto& points = isFree() ? head_pos_ready : head_pos;
    playTableGift(tablePoint(points[from]), tablePoint(points[to]), gift, game_tools::intField(body, "int_num", 1));
}

void game_layer::on_event_game_tip(const json& body) {
    if (has(body, "message")) frame_tools::show_simple_shop("金币不足", "");
}

void game_layer::on_event_dismiss(const json& body) {
    auto& gd = game_data::instance();
    // Keeps restoreTableButtons from offering the invite button again in this friend room.
    gd.CanContinue = false;
    cards_3d_layout::instance().hideHandleSelect();
    const json* st = frame_json::field(body, "game_status");
    // A dismissal during a hand stops here; the grade buttons appear only when the message says
    // the table is free.
    if (!st || !st->is_number() || frame_json::as_int(*st, -1) != GameStatus::free) return;
    hideReadyAni();
    showFinishGradeBtn();
    const long long count = get_int(body, "game_user_count", 0);
    if (count > 0) {
        const json& names = game_tools::arrayField(body, "game_user_name");
        const json& grades = game_tools::arrayField(body, "game_user_grade");
        // The rows are limited by the announced count, the names and the grades, so no index
        // passes the end of a list: count 4 with 3 grades gives 3 rows. A count above 1 << 20 is
        // cut before the conversion.
        const size_t n = std::min({static_cast<size_t>(std::min<long long>(count, 1 << 20)), names.size(), grades.size()});
        json list = json::array();
        for (size_t i = 0; i < n; ++i)
            list.push_back({{"name", frame_tools::gbk_to_utf8(frame_json::as_str(names[i], ""))},
                            {"grade", frame_json::as_int(grades[i], 0)}});
        // Kept on the controller because the body is gone after the dispatch. The Grade button
        // opens this table when the end screen has none.
        _game_grade_table = {{"room_code", gd.FriendData.code}, {"grade_list", list}};
    } else {
        // Without a player list there are no grades to open, so the button that showFinishGradeBtn
        // has just shown is hidden and the leave button remains.
        _btn_ready->setVisible(false);
    }
}

void game_layer::on_event_robot_cards(const json& body) {
    const int view = viewOf(game_tools::intField(body, "nChairId", -1));
    if (!view || view == UserIndex::down) return;
    std::vector<int> values = game_tools::intList(game_tools::arrayField(body, "cbCardsData"));
    const int want = std::clamp(game_tools::intField(body, "nCardsCount", 0), 0, game_data::MaxHandCardCount);
    // The count only shortens the list: 16 values with a count of 13 show 13, while 10 values stay
    // 10. A missing count reads as 0 and empties the hand.
    if (values.size() > static_cast<size_t>(want)) values.resize(want);
    cards_3d_layout::instance().setHandCards(view, values, static_cast<int>(values.size()));
}

void game_layer::clearData() {
    // Sets the status to free, not to unset, so later user events take the waiting branch.
    game_data::instance().m_game_status = GameStatus::free;
    cardsHideLayer();
    if (_game_end) _game_end->hideLayer();
    if (_left_count) _left_count->hideLeft();
}

// -- back key -------------------------------------------------------------------------------------------

void game_layer::on_click_back() {
    auto& gd = game_data::instance();
    // With the end screen open, the back key returns to the table's buttons and does not ask about
    // leaving.
    if (_game_end && _game_end->isVisible()) {
        restoreTableButtons();
        return;
    }
    const bool hand_on = !isFree();
    // A series that has begun also asks for confirmation between hands, when the table itself is
    // free.
    const bool series_on = gd.FriendData.currcount != 0;
    if (hand_on || series_on) {
        hint_request req;
        req.str_con = kConfirmText;
        req.type = 1;
        req.str_left = "确定";
        req.str_right = "取消";
        req.callback_left = [](eng::Widget*, eng::Widget::TouchEventType t) {
            // The callback receives the other touch phases too; only the release closes the game.
            if (t == eng::Widget::TouchEventType::ENDED) frame_tools::close_game();
        };
        frame_tools::open_hint_win(req);
        return;
    }
    frame_tools::open_exit_win();
}
