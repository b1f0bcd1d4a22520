#include "layers/LGameDetailEnd.h"

#include <algorithm>

#include "Controls/3D/CSelfCardsController.h"
#include "Controls/3D/CSelfHandCard3D.h"
#include "Controls/CGemeEndImageLine.h"
#include "Controls/CHandledCards.h"
#include "Controls/CUserHead.h"
#include "cards_3d_config.h"
#include "cards_3d_layout.h"
#include "eng/action.h"
#include "frame_tools.h"
#include "g_tools/audio_engine.h"
#include "g_tools/game_tools.h"
#include "game_config.h"
#include "game_data.h"
#include "game_layer.h"
#include "game_logic.h"
#include "table_3d_layout.h"
#include "tools/frame_json.h"
#include "uilayer/frame_task_win.h"

namespace {

using json = nlohmann::json;
constexpr int kDrawShowTag = 0x129;
constexpr int kTaskFoldTag = 0x5113;
constexpr int kWhiteDragon = 47;
constexpr size_t kMaxMelds = 4;
constexpr size_t kMaxHand = game_data::MaxHandCardCount;
// Enough spares for any settlement: every seat's longest hand, or every seat's four melds.
constexpr int kSpareTiles = 4 * static_cast<int>(kMaxHand);
constexpr int kSpareGroups = 4 * static_cast<int>(kMaxMelds);
const char* const kSpareKey = "LGameDetailEnd.spares";
const char* const kFillKey = "LGameDetailEnd.fill";

game_layer* GL() { return game_data::instance().m_game_layer; }
bool friendRoom() { return game_data::instance().RoomMode == GameRoomMode::ROOM_MODE_FRIEND; }

// A chair from the message: a seat number, or -1 for none (anything out of range counts as none).
int chairOf(const json& body, const char* key) {
    const int c = game_tools::intField(body, key, -1);
    return c >= 0 && c < game_data::GamePlayer ? c : -1;
}
int viewOfChair(int chair) { return chair < 0 ? -1 : game_tools::switch_to_view_id(chair); }

const json& listAt(const json& list, size_t i) {
    static const json empty = json::array();
    return list.is_array() && i < list.size() && list[i].is_array() ? list[i] : empty;
}

// A settlement line's meld group and hand tile, each as a line makes them.
eng::Ref<CHandledCards> newGroup() {
    auto g = CHandledCards::create();
    g->setOwner(2);
    return g;
}
eng::Ref<CSelfHandCard3D> newTile() { return cards_3d_layout::instance().getNewHandCard(true); }

template <class T>
eng::Ref<T> popSpare(std::vector<eng::Ref<T>>& spares) {
    if (spares.empty()) return {};
    auto r = std::move(spares.back());
    spares.pop_back();
    return r;
}

// The task list folds itself when its window offers that; otherwise it is put away.
template <class T>
void foldTaskWin(T* win, frame_finish_base* base) {
    if constexpr (requires(T& t) { t.on_btn_task(nullptr, eng::Widget::TouchEventType::ENDED); })
        win->on_btn_task(nullptr, eng::Widget::TouchEventType::ENDED);
    else if constexpr (requires(T& t) { t.on_btn_task(); })
        win->on_btn_task();
    else
        base->close_task_win();
}

}  // namespace

LGameDetailEnd::LGameDetailEnd() : frame_finish_base(by_frames{}) {
    setName("LGameDetailEnd");
    LGameDetailEnd::init();
}

LGameDetailEnd::~LGameDetailEnd() = default;

eng::Ref<LGameDetailEnd> LGameDetailEnd::create() { return eng::make<LGameDetailEnd>(); }

eng::Vec2 LGameDetailEnd::at(float x, float y) const {
    const auto s = getContentSize();
    return {s.width / 2 + x, s.height / 2 + y};
}

void LGameDetailEnd::init() {
    if (_own_inited) return;
    _own_inited = true;
    auto& gd = game_data::instance();
    const float h = gd.view_size.height, AH = gd.AUTO_HEIGHT;

    setScale9Enabled(true);
    setContentSize(gd.view_size);
    _bg_img = _back;
    if (_bg_img) {
        _bg_img->setPosition(at(0, 0));
        _bg_img->setTouchEnabled(true);
    }
    // The continue, change and close buttons.
    for (int i = 0; i < 3; ++i) _host_btns.push_back(frame_tools::get_a_btn());
    _close_gap = GL() ? GL()->screenGap : static_cast<float>(frame_tools::get_screen_gap());

    const float ys[5] = {0, 284, 391, 498, 605};
    for (int v = 1; v <= 4; ++v) line_pos[v] = {-50, h / 2 - ys[v] * AH};
    _HAND_CARD_SCALE = 0.45f / AH;
    _HAND_CARD_WIDTH = _CARD_RESOURCE_WIDTH * _HAND_CARD_SCALE;
    _card_width_gap = 3 * _HAND_CARD_WIDTH;
    for (int m = 0; m <= 4; ++m) _handled_posx[m] = -294 + (m - 0.5f) * _card_width_gap;

    setVisible(false);
    schedule([this](float dt) { makeSpare(dt); }, kSpareKey);
}

void LGameDetailEnd::make_part(int index) {
    if (index < kParts) {
        frame_finish_base::make_part(index);
        return;
    }
    auto& gd = game_data::instance();
    const float w = gd.view_size.width, h = gd.view_size.height, AW = gd.AUTO_WIDTH, AH = gd.AUTO_HEIGHT;
    switch (index - kParts) {
        case 0: {
            auto form = eng::ImageView::create("win_bg.png", eng::TextureResType::PLIST);
            form->setName("_bg_form");
            form->setPosition(at(0, 40 * AH));
            addChild(form);
            _bg_form = form.get();
            const auto fs = form->getContentSize();
            const eng::Vec2 title_pos{fs.width / 2 - fs.width / 13, fs.height / 2 + fs.height / 3};

            auto lose = eng::ImageView::create("lose_title.png", eng::TextureResType::PLIST);
            lose->setName("_lose_title");
            lose->setPosition(title_pos);
            lose->setVisible(false);
            form->addChild(lose);
            _lose_title = lose.get();
            auto win = eng::TextBMFont::create("胜利", "pelmoramajiang/font/majiang-tvmq-lsl2x.fnt");
            win->setName("_win_title");
            win->setPosition(title_pos + eng::Vec2{0, 20});
            win->setVisible(false);
            form->addChild(win);
            _win_title = win.get();
            break;
        }
        case 1: {
            auto time_bg = eng::ImageView::create("time_bg.png", eng::TextureResType::PLIST);
            time_bg->setName("_time_bg");
            time_bg->setPosition(at(0, -h / 2 + 45 * AH));
            addChild(time_bg);
            _time_bg = time_bg.get();
            auto time_label = eng::TextBMFont::create("", "pelmoramajiang/font/wubrel_nzdjs.fnt");
            time_label->setName("_time_text_label");
            time_label->setPosition(at(0, -h / 2 + 40 * AH));
            addChild(time_label);
            _time_text_label = time_label.get();
            break;
        }
        case 2: {
            auto make_btn = [&](const std::string& frame, const std::string& name, int tag, eng::Vec2 pos) {
                auto b = frame_tools::get_a_btn();
                b->loadTextureNormal(frame, eng::TextureResType::PLIST);
                b->setName(name);
                b->setTag(tag);
                b->setPosition(pos);
                b->setTouchEnabled(true);
                b->addTouchEventListener([this](eng::Widget* s, TouchType t) { btnEvent(s, t); });
                addChild(b);
                return b.get();
            };
            _btn_continue = make_btn("btn_again.png", "_btn_continue", Btn_Index::btn_continue, at(160 * AW, -h / 2 + 45 * AH));
            _btn_change = make_btn("btn_change.png", "_btn_change", Btn_Index::btn_change, at(-160 * AW, -h / 2 + 45 * AH));
            _btn_close = make_btn("btn_back.png", "_btn_close", Btn_Index::btn_close, at(_close_gap - w / 2 + 50, h / 2 - 50));
            if (friendRoom()) {
                _btn_change->loadTextureNormal("btn_grade.png", eng::TextureResType::PLIST);
                _btn_change->setScale(0.85f);
                _time_bg->setVisible(false);
            }
            if (_btn_report) _btn_report->setPosition(at(w / 2 - 50, h / 2 - 40));
            set_task_size(330, 225);
            break;
        }
        default:
            break;
    }
}

void LGameDetailEnd::makeSpare(float) {
    if (make_next_part()) return;
    // The lines first, then groups: a first settlement needs about one a seat.
    const int n = _spares_made++;
    if (n < 4) {
        if (!_line_data_img[1]) _spare_lines.push_back(eng::make<CGemeEndImageLine>());
    } else if (n < 4 + kSpareGroups) {
        _spare_groups.push_back(newGroup());
    } else if (n < 4 + kSpareGroups + kSpareTiles) {
        _spare_tiles.push_back(newTile());
    } else {
        unschedule(kSpareKey);
    }
}

eng::Ref<CSelfHandCard3D> LGameDetailEnd::takeTile() {
    if (auto t = popSpare(_spare_tiles)) return t;
    return newTile();
}

float LGameDetailEnd::groupTileScale() {
    return CSelfCardsController::instance().handCardItem(1, true).ground_at.scale;
}

eng::Ref<CHandledCards> LGameDetailEnd::takeGroup(float scale) {
    auto g = popSpare(_spare_groups);
    if (!g) g = newGroup();
    // A group's tiles take the own hand's first-slot scale of the moment they are made; this one is made
    // at the moment its line was asked for.
    for (int i = 1; i <= 4; ++i)
        if (auto* t = g->tile(i)) t->setScale(scale);
    return g;
}

void LGameDetailEnd::later(std::function<void()> piece) {
    if (_pending.empty()) schedule([this](float dt) { fillStep(dt); }, kFillKey);
    _pending.push_back(std::move(piece));
}

void LGameDetailEnd::fillStep(float) {
    if (!_pending.empty()) {
        auto piece = std::move(_pending.front());
        _pending.pop_front();
        piece();
    }
    if (_pending.empty()) unschedule(kFillKey);
}

void LGameDetailEnd::settle() {
    while (!_pending.empty()) fillStep(0);
}

void LGameDetailEnd::setCaiShenValue(int value) {
    settle();
    _cai_shen_value = value;
}

void LGameDetailEnd::createLineImage() {
    if (_line_data_img[1]) return;
    make_all_parts();
    const auto fs = _bg_form->getContentSize();
    for (int v = 1; v <= 4; ++v) {
        auto line = popSpare(_spare_lines);
        if (!line) line = eng::make<CGemeEndImageLine>();
        line->addFace();  // the host makes the face now, as it would have made it with the line
        line->setName("_line_data_img[" + std::to_string(v) + "]");
        line->setPosition({fs.width / 2 + line_pos[v].x, fs.height / 2 + line_pos[v].y});
        _bg_form->addChild(line);
        _line_data_img[v] = line.get();
    }
}

void LGameDetailEnd::resetLines() {
    for (int v = 1; v <= 4; ++v) {
        for (auto* g : _handled_cards[v]) g->hideCards();
        for (auto* t : _hand_cards[v]) t->hideCard();
        if (_line_data_img[v]) _line_data_img[v]->clearData();
    }
}

void LGameDetailEnd::clearData() {
    // A draw's pending showing is left to run: a 102 in those 1.5 s does not cancel the screen.
    settle();
    resetLines();
    _hu_id = 0;
}

void LGameDetailEnd::setNickName(int banker_id) {
    settle();
    fillNames(banker_id);
    settle();
}

// The host is asked for the records and the faces now; the names and banker marks follow later.
void LGameDetailEnd::fillNames(int banker_id) {
    std::array<std::string, 5> names;
    std::array<bool, 5> banker{};
    for (int v = 1; v <= 4; ++v) {
        const int chair = game_tools::switch_to_chair_id(v);
        const json& rec = frame_tools::get_user_data(chair);
        banker[v] = chair == banker_id;
        names[v] = frame_json::get_str(rec, "nickname", "");
        _line_data_img[v]->setUserHead(rec);
    }
    later([this, names = std::move(names), banker] {
        for (int v = 1; v <= 4; ++v) {
            _line_data_img[v]->showBankerSign(banker[v]);
            _line_data_img[v]->getUserName(names[v]);
        }
    });
}

void LGameDetailEnd::setCardData(int view, const std::vector<Meld>& melds, const std::vector<int>& hand, bool winner) {
    settle();
    showCards(view, melds, hand, winner, groupTileScale());
}

void LGameDetailEnd::showCards(int view, const std::vector<Meld>& melds, const std::vector<int>& hand, bool winner,
                               float group_scale) {
    if (view < 1 || view > 4 || !_line_data_img[view]) return;
    auto& gd = game_data::instance();
    auto* line = _line_data_img[view];
    const auto ls = line->getContentSize();
    auto place = [&](float x, float y) { return eng::Vec2{ls.width / 2 + x, ls.height / 2 + y}; };
    const float AW = gd.AUTO_WIDTH, AH = gd.AUTO_HEIGHT;
    const float kit_scale = gd.view_size.width / 1334.f * 1.28f * LayoutConfig::custom_self_handcard_scale;

    const size_t meld_count = std::min(melds.size(), kMaxMelds);
    auto& groups = _handled_cards[view];
    for (size_t k = 1; k <= meld_count; ++k) {
        if (groups.size() < k) {
            auto g = takeGroup(group_scale);
            g->setName("_handled_cards[" + std::to_string(k) + "]");
            line->addChild(g, 10);
            groups.push_back(g.get());
        }
        auto* g = groups[k - 1];
        g->setPosition(place(_handled_posx[k] + 10 * AW, -5 * AH));
        g->setScale(_HAND_CARD_SCALE / kit_scale);
        auto [type, value] = melds[k - 1];
        if (HandleType::isChi(type) && value == kWhiteDragon) value = _cai_shen_value;
        g->setHandledData(type, value, std::nullopt, _cai_shen_value);
        g->showCards();
    }

    const size_t n = std::min(hand.size(), kMaxHand);
    auto& tiles = _hand_cards[view];
    for (size_t i = 1; i <= n; ++i) {
        if (tiles.size() < i) {
            auto t = takeTile();
            t->setName("_hand_cards[" + std::to_string(i) + "]");
            line->addChild(t, 10);
            tiles.push_back(t.get());
        }
        auto* t = tiles[i - 1];
        t->setScale(_HAND_CARD_SCALE);
        const float lead = (winner && i == n) ? 32 : 18;
        const float x = _handled_posx[meld_count] + _card_width_gap / 2 + lead + (_HAND_CARD_WIDTH - 4) * (i - 0.5f);
        t->setPosition(place(x, -5 * AH));
        const int v = hand[i - 1];
        if (v == _cai_shen_value && v != 0) t->showCard(v, 1);
        else t->showCard(v);
    }
}

void LGameDetailEnd::setScore(int hu_id, const json& score) {
    settle();
    fillScores(hu_id, score);
    settle();
}

void LGameDetailEnd::fillScores(int hu_id, const json& score) {
    for (int v = 1; v <= 4; ++v) {
        const int chair = game_tools::switch_to_chair_id(v);
        long long& amount = _amounts[v];  // kept here, so that the piece is small enough to need no allocation
        amount = 0;
        if (score.is_array() && chair >= 0 && static_cast<size_t>(chair) < score.size())
            amount = frame_json::as_int(score[chair], 0);
        // A line a piece: a first loser's amount loads its font.
        later([this, v, winner = v == hu_id] { _line_data_img[v]->getGrade(_amounts[v], winner); });
    }
}

std::string LGameDetailEnd::huText(const std::vector<int>& hu_type, long long fan) {
    std::string text;
    for (int code : hu_type) text += HuTypeName(code) + " x" + std::to_string(HuTypeMultiple(code)) + "  ";
    return text + "  合计 " + std::to_string(fan) + " 倍";
}

void LGameDetailEnd::setHuType(int hu_id, const std::vector<int>& hu_type, int pao_id, int cheng_bao_id,
                               int fan_cheng_bao_id, long long fan) {
    settle();
    showHu(hu_id, hu_type, pao_id, cheng_bao_id, fan_cheng_bao_id, fan);
}

void LGameDetailEnd::showHu(int hu_id, const std::vector<int>& hu_type, int pao_id, int cheng_bao_id,
                            int fan_cheng_bao_id, long long fan) {
    for (int v = 1; v <= 4; ++v) {
        auto* line = _line_data_img[v];
        if (v == hu_id) {
            line->setHuSign(HuSignType::hu_sign_hu);
            line->setDetailText(huText(hu_type, fan));
        }
        if (v == pao_id) line->setHuSign(HuSignType::hu_sign_dian_pao);
        if (v == cheng_bao_id) line->setHuSign(HuSignType::hu_sign_cheng_bao);
        else if (v == fan_cheng_bao_id) line->setHuSign(HuSignType::hu_sign_fan_cheng_bao);
    }
}

void LGameDetailEnd::dealGameEvent(int param_id, const json& body) {
    if (param_id != S2CP::finish_info) return;
    auto& gd = game_data::instance();
    settle();
    createLineImage();
    later([this] { resetLines(); });

    const int hu_chair = chairOf(body, "hu_id");
    _hu_id = viewOfChair(hu_chair);
    const int pao = viewOfChair(chairOf(body, "pao_id"));
    const int cheng_bao = viewOfChair(chairOf(body, "cheng_bao_id"));
    const int fan_cheng_bao = viewOfChair(chairOf(body, "fan_cheng_bao_id"));

    fillNames(game_tools::intField(body, "banker_id", -1));

    std::optional<long long> base, fee;
    if (frame_json::has(body, "base_gold")) base = frame_json::get_int(body, "base_gold", 0);
    if (frame_json::has(body, "consume_gold")) fee = frame_json::get_int(body, "consume_gold", 0);
    set_base_tax(base, fee);

    const json& chairs = game_tools::arrayField(body, "chair_id");
    const json& hands = game_tools::arrayField(body, "hand_card");
    const json& meld_values = game_tools::arrayField(body, "handled_card");
    const json& meld_types = game_tools::arrayField(body, "handled_type");
    const size_t records = std::min<size_t>(game_data::GamePlayer, chairs.size());
    std::optional<float> group_scale;  // asked for once, when a line has melds
    for (size_t i = 0; i < records; ++i) {
        if (!chairs[i].is_number()) continue;
        const int chair = frame_json::as_int(chairs[i], -1);
        if (chair < 0 || chair >= game_data::GamePlayer) continue;
        const int view = game_tools::switch_to_view_id(chair);

        std::vector<Meld> melds;
        const json& mv = listAt(meld_values, i);
        const json& mt = listAt(meld_types, i);
        for (size_t j = 0; j < std::min(mv.size(), mt.size()); ++j)
            melds.emplace_back(static_cast<int>(frame_json::as_int(mt[j], 0)), static_cast<int>(frame_json::as_int(mv[j], 0)));

        // A copy: the message itself stays as the server sent it.
        std::vector<int> hand = game_tools::intList(listAt(hands, i));
        const bool winner = chair == hu_chair;
        if (!winner) game_logic::sortValuesSmall2Big(hand, _cai_shen_value);
        if (view != 2) cards_3d_layout::instance().setHandCards(view, hand);
        if (!melds.empty() && !group_scale) group_scale = groupTileScale();
        later([this, view, melds = std::move(melds), hand = std::move(hand), winner, scale = group_scale.value_or(1)] {
            showCards(view, melds, hand, winner, scale);
        });
    }

    fillScores(_hu_id, game_tools::arrayField(body, "hu_score"));
    later([this, hu_id = _hu_id, hu_type = game_tools::intList(game_tools::arrayField(body, "hu_type")), pao,
           cheng_bao, fan_cheng_bao, fan = frame_json::get_int(body, "fan_shu", 0)] {
        showHu(hu_id, hu_type, pao, cheng_bao, fan_cheng_bao, fan);
    });

    if (_hu_id == -1) {
        stopActionByTag(kDrawShowTag);
        auto seq = eng::Sequence::create({eng::DelayTime::create(1.5f), eng::CallFunc::create([this] {
                                              game_data::instance().m_game_status = GameStatus::free;
                                              showLayer();
                                          })});
        seq->setTag(kDrawShowTag);
        runAction(seq);
        if (GL()) GL()->play_liujiu();
    } else {
        audio_engine::hu_effect(gd.sexOfView(_hu_id), 0);
    }

    if (frame_json::has(body, "game_user_count") && frame_json::has(body, "game_user_name")) {
        const json& names = game_tools::arrayField(body, "game_user_name");
        const json& grades = game_tools::arrayField(body, "game_user_grade");
        const long long count = std::max<long long>(0, frame_json::get_int(body, "game_user_count", 0));
        const size_t n = std::min({static_cast<size_t>(std::min<long long>(count, 1 << 20)), names.size(), grades.size()});
        json list = json::array();
        for (size_t k = 0; k < n; ++k)
            list.push_back({{"name", frame_tools::gbk_to_utf8(frame_json::as_str(names[k], ""))},
                            {"grade", frame_json::as_int(grades[k], 0)}});
        _game_grade_table = {{"room_code", gd.FriendData.code}, {"grade_list", list}};
    }
    gd.m_game_status = GameStatus::free;
    if (isVisible()) settle();  // a screen already showing is filled at once
}

void LGameDetailEnd::setEndType(int param_type) {
    make_all_parts();
    _lose_title->setVisible(false);
    _win_title->setVisible(false);
    if (param_type == EndType::lose) {
        _bg_form->loadTexture("lose_bg.png", eng::TextureResType::PLIST);
        _lose_title->setVisible(true);
    } else {
        _bg_form->loadTexture("win_bg.png", eng::TextureResType::PLIST);
        _win_title->setVisible(true);
    }
}

void LGameDetailEnd::showLayer() {
    make_all_parts();
    settle();
    auto& gd = game_data::instance();
    const float h = gd.view_size.height, AW = gd.AUTO_WIDTH, AH = gd.AUTO_HEIGHT;
    table_3d_layout::instance().showTime(false);
    setVisible(true);
    setTouchEnabled(true);
    if (GL()) GL()->showTingDeatilBtn(false);

    if (!friendRoom() && _task_win) {
        show_task_win(frame_tools::get_game_id());
        _task_win->stopActionByTag(kTaskFoldTag);
        auto fold = eng::Sequence::create(
            {eng::DelayTime::create(5.f), eng::CallFunc::create([this] { foldTaskWin(_task_win, this); })});
        fold->setTag(kTaskFoldTag);
        _task_win->runAction(fold);
    }

    if (_hu_id == -1 || _hu_id == 2) setEndType(_hu_id == -1 ? EndType::liuju : EndType::win);
    else setEndType(EndType::lose);

    if (friendRoom() && !gd.CanContinue) {
        _btn_change->setPosition(at(0, -h / 2 + 45 * AH));
        _btn_continue->setVisible(false);
    } else {
        _btn_change->setPosition(at(-160 * AW, -h / 2 + 45 * AH));
        _btn_continue->setVisible(true);
    }
    gd.m_game_status = GameStatus::free;
}

void LGameDetailEnd::hideLayer() {
    setVisible(false);
    setTouchEnabled(false);
}

void LGameDetailEnd::setLeftTime(int seconds) {
    make_all_parts();
    _time_text_label->setString(std::to_string(seconds));
    _left_time = seconds;
}

void LGameDetailEnd::shortOfGoldBranch(bool change_table) {
    auto* gl = GL();
    if (frame_tools::is_short_of_gold()) {  // opens the out-of-gold window itself
        if (gl) {
            gl->setReadyBtnLook("btn_ready_1.png", true);
            if (gl->_btn_ready) gl->_btn_ready->setVisible(true);
            if (gl->_btn_change_table) gl->_btn_change_table->setVisible(true);
        }
        if (_left_time && *_left_time > 0) {
            table_3d_layout::instance().setTime(*_left_time, true);
            table_3d_layout::instance().showTime(true);
        }
        return;
    }
    if (change_table) {
        frame_tools::re_sit_down();
        return;
    }
    if (gl) {
        gl->stopReadyTimer();
        if (auto* head = gl->_user_heads[2]) head->showReadyTimer(-1);
        gl->setReadyBtnLook("btn_ready_2.png", false);
    }
    frame_tools::send_ready_data();
}

void LGameDetailEnd::btnEvent(eng::Widget* sender, TouchType type) {
    if (type != TouchType::ENDED || !sender) return;
    auto& gd = game_data::instance();
    auto* gl = GL();
    audio_engine::playButtonEffect();
    if (friendRoom() && gl && gl->_room_title && gl->_room_title_text) {
        gl->_room_title_text->setString("房间号:" + gd.FriendData.code);
        gl->_room_title->setVisible(true);
    }
    switch (sender->getTag()) {
        case Btn_Index::btn_continue:
            if (gl) gl->backToWaitingLayout();
            shortOfGoldBranch(false);
            break;
        case Btn_Index::btn_change:
            if (friendRoom()) {
                if (frame_tools::is_func("show_game_grade") && hasGradeTable()) frame_tools::show_game_grade(_game_grade_table);
                if (gd.FriendData.currcount + 1 == gd.FriendData.totalcount) {
                    if (gl) gl->showFinishGradeBtn();
                } else if (gl) {
                    gl->setReadyBtnLook("btn_ready_1.png", true);
                    if (gl->_btn_ready) gl->_btn_ready->setVisible(true);
                }
            } else if (gd.m_game_status == GameStatus::free) {
                if (gl) gl->backToWaitingLayout();
                shortOfGoldBranch(true);
            }
            break;
        case Btn_Index::btn_close:
            if (gl) gl->restoreTableButtons();
            break;
        default:
            break;
    }
    hideLayer();
}
