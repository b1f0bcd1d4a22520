/*
 * Fills and shows the settlement screen at the end of a hand. dealGameEvent reads the finish
 * message, copies what the lines need into members, and queues small pieces of drawing work with
 * later. A timer then runs one piece per tick through fillStep, while settle runs whatever is left
 * at once; showLayer and the direct setters call it so they never work on a half-filled screen.
 * Until a settlement needs them, another timer makes the form's parts and then a stock of spare
 * lines, meld groups and tiles, one per tick. Seats are views 1 to 4 on screen but chairs in the
 * message, so values are converted on the way in, and a winner view of -1 means a draw.
 */
#include "layers/LGameDetailEnd.h"

#include <algorithm>
#include <limits>
#include <string_view>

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
// The tags let a later call find and stop an action that is still waiting, so two delayed showings
// or two delayed folds of the task list do not overlap.
constexpr int kDrawShowTag = 0x129;
constexpr int kTaskFoldTag = 0x5113;
constexpr int kWhiteDragon = 47;
constexpr size_t kMaxMelds = LGameDetailEnd::kLineMelds;
constexpr size_t kMaxHand = game_data::MaxHandCardCount;
// Enough spares for any settlement: every seat's longest hand, or every seat's four melds.
constexpr int kSpareTiles = 4 * static_cast<int>(kMaxHand);
constexpr int kSpareGroups = 4 * static_cast<int>(kMaxMelds);
// Made once: timers are keyed by text.
const std::string kSpareKey = "LGameDetailEnd.spares";
const std::string kFillKey = "LGameDetailEnd.fill";

game_layer* GL() { return game_data::instance().m_game_layer; }
bool friendRoom() { return game_data::instance().RoomMode == GameRoomMode::ROOM_MODE_FRIEND; }

// The settlement's fields, in the order the message keeps them (see game_tools::fields).
enum Field : size_t {
    // The enumerators index the array that game_tools::fields returns, so they must stay in step
    // with kFieldNames. kFields comes last and so gives the count.
    banker_id, base_gold, chair_id, cheng_bao_id, consume_gold, fan_cheng_bao_id, fan_shu, game_user_count,
    game_user_grade, game_user_name, hand_card, handled_card, handled_type, hu_id, hu_score, hu_type, pao_id,
    kFields
};
constexpr std::array<std::string_view, kFields> kFieldNames = {
    "banker_id", "base_gold", "chair_id", "cheng_bao_id", "consume_gold", "fan_cheng_bao_id", "fan_shu",
    "game_user_count", "game_user_grade", "game_user_name", "hand_card", "handled_card", "handled_type", "hu_id",
    "hu_score", "hu_type", "pao_id"};
// Adding a field in the wrong place stops the build here. Put it at its sorted position in both
// the enum and the name list.
static_assert(game_tools::sortedKeys(kFieldNames));

// As game_tools' readers read a field (null: missing).
bool present(const json* v) { return v && !v->is_null(); }
long long int64At(const json* v, long long def = 0) { return v ? frame_json::as_int(*v, def) : def; }
// A number that does not fit an int gives the default instead of being cut down, so a huge value
// cannot turn into a valid-looking small one.
int intAt(const json* v, int def) {
    const long long n = int64At(v, def);
    return n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max() ? def : static_cast<int>(n);
}
// The empty list is static because a reference is returned; callers can keep it and loop over it
// without a null check.
const json& listOf(const json* v) {
    static const json empty = json::array();
    return v && v->is_array() ? *v : empty;
}

// A chair from the message: a seat number, or -1 for none (anything out of range counts as none).
int chairAt(const json* v) {
    // With four seats, 0 to 3 pass through and 4, -1 or a missing field all give -1.
    const int c = intAt(v, -1);
    return c >= 0 && c < game_data::GamePlayer ? c : -1;
}
int viewOfChair(int chair) { return chair < 0 ? -1 : game_tools::switch_to_view_id(chair); }

// A missing, short or malformed outer list reads as an empty inner one, so a record without melds
// or tiles simply shows none.
const json& listAt(const json& list, size_t i) {
    static const json empty = json::array();
    if (!list.is_array()) return empty;
    const auto& items = list.get_ref<const json::array_t&>();
    return i < items.size() && items[i].is_array() ? items[i] : empty;
}

// A settlement line's meld group and hand tile, each as a line makes them.
eng::Ref<CHandledCards> newGroup() {
    auto g = CHandledCards::create();
    g->setOwner(2);
    return g;
}
eng::Ref<CSelfHandCard3D> newTile() { return cards_3d_layout::instance().getNewHandCard(true); }

// The name of line v (1..4).
const std::string& lineName(int v) {
    static const std::array<std::string, 5> names = {"", "_line_data_img[1]", "_line_data_img[2]",
                                                     "_line_data_img[3]", "_line_data_img[4]"};
    // There is no range check: v must be a valid index. Entry 0 is only a filler that lets views
    // be used directly.
    return names[v];
}

template <class T>
eng::Ref<T> popSpare(std::vector<eng::Ref<T>>& spares) {
    // Returns an empty Ref when the stock has run out; the callers then make a new object, so the
    // spares only save time and are not a limit. Taking from the back avoids shifting the rest.
    if (spares.empty()) return {};
    auto r = std::move(spares.back());
    spares.pop_back();
    return r;
}

// The task list folds itself when its window offers that; otherwise it is put away.
template <class T>
void foldTaskWin(T* win, frame_finish_base* base) {
    // The test is made at compile time on the window's type, which is why this is a template: a
    // branch the type cannot support is never instantiated.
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

// Turns an offset from the middle of the layer into a position in it. It reads the content size,
// so that has to be set before the first call.
eng::Vec2 LGameDetailEnd::at(float x, float y) const {
    const auto s = getContentSize();
    return {s.width / 2 + x, s.height / 2 + y};
}

void LGameDetailEnd::init() {
    // A repeated call does nothing, so the host buttons are not added twice and the spare timer is
    // not started again.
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

    // Indexed by view, with entry 0 unused. The rows lie 107 apart, and the results are offsets
    // from the form's centre: with h = 750 and AH = 1, view 1 sits at 375 - 284 = 91 above it and
    // view 2 at -16.
    const float ys[5] = {0, 284, 391, 498, 605};
    for (int v = 1; v <= 4; ++v) line_pos[v] = {-50, h / 2 - ys[v] * AH};
    _HAND_CARD_SCALE = 0.45f / AH;
    _HAND_CARD_WIDTH = _CARD_RESOURCE_WIDTH * _HAND_CARD_SCALE;
    _card_width_gap = 3 * _HAND_CARD_WIDTH;
    // Centre of meld m, each being three tiles wide. Entry 0 lies half a meld before the start at
    // -294, so showCards can add half a gap to the entry of the last meld and get the hand's start
    // even when there are no melds.
    for (int m = 0; m <= 4; ++m) _handled_posx[m] = -294 + (m - 0.5f) * _card_width_gap;

    setVisible(false);
    schedule([this](float dt) { makeSpare(dt); }, kSpareKey);
}

// Indexes below kParts belong to the base class; the ones after that make this screen's own parts.
// The order of the cases matters, because the last one uses what the middle one made.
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
                // The time background was made by the preceding part, so this part must not be
                // moved ahead of it.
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
    // Each tick makes at most one thing, which spreads the cost over many frames. Spares start
    // only after the parts are finished, because a spare line is added to _bg_form.
    if (make_next_part()) return;
    // The lines first, then groups: a first settlement needs about one a seat.
    const int n = _spares_made++;
    if (n < 4) {
        // Once createLineImage has run, the remaining line turns pass without making anything. If
        // a settlement comes after two spares, it uses those two, makes the other two itself, and
        // turns 2 and 3 do nothing here.
        if (!_line_data_img[1]) {
            // A spare line waits hidden in its place in the form, named for the line it will be: the lines
            // still come into the form in their order.
            auto line = eng::make<CGemeEndImageLine>();
            line->setName(lineName(n + 1));
            line->setVisible(false);
            _bg_form->addChild(line);
            _spare_lines.push_back(std::move(line));
        }
    } else if (n < 4 + kSpareGroups) {
        _spare_groups.push_back(newGroup());
    } else if (n < 4 + kSpareGroups + kSpareTiles) {
        _spare_tiles.push_back(newTile());
    } else {
        // One tick after the last tile the timer removes itself; from then on a used-up stock is
        // not refilled.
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
    // A spare was made earlier, perhaps under another hand scale, so its tiles are given the scale
    // passed in by the caller.
    auto g = popSpare(_spare_groups);
    if (!g) g = newGroup();
    // A group's tiles take the own hand's first-slot scale of the moment they are made; this one is made
    // at the moment its line was asked for.
    for (int i = 1; i <= 4; ++i)
        if (auto* t = g->tile(i)) t->setScale(scale);
    return g;
}

void LGameDetailEnd::later(Piece what, int index) {
    // Both numbers are equal only when nothing is waiting, so the timer is started once for a run
    // of pieces and not again for each one.
    if (_next_piece == _pending.size()) {
        schedule([this](float dt) { fillStep(dt); }, kFillKey);
        // A full settlement queues at most 11 pieces: the reset, the names, four hands, four
        // amounts and the win signs. clear() keeps the storage, so later settlements reuse it.
        if (_pending.capacity() == 0) _pending.reserve(16);  // a settlement's pieces
    }
    _pending.push_back({what, index});
}

// A piece holds only its kind and an index; the data lie in _names, _bankers, _shown, _amounts,
// _grade_wins and _hu_shown. Those must not be overwritten while a piece is waiting, which is why
// the public setters settle first.
void LGameDetailEnd::run(const Pending& piece) {
    const int i = piece.index;
    switch (piece.what) {
        case Piece::reset:
            resetLines();
            break;
        case Piece::names:
            for (int v = 1; v <= 4; ++v) {
                _line_data_img[v]->showBankerSign(_bankers[v]);
                _line_data_img[v]->getUserName(_names[v]);
            }
            break;
        case Piece::cards: {
            const Shown& s = _shown[i];
            // Slots are reused between settlements, so the span is cut to meld_count; melds left
            // over from a longer earlier record stay out of sight.
            showCards(s.view, std::span(s.melds.data(), s.meld_count), s.hand, s.winner, s.group_scale);
            break;
        }
        case Piece::grade:
            _line_data_img[i]->getGrade(_amounts[i], _grade_wins[i]);
            break;
        case Piece::hu: {
            const HuShown& h = _hu_shown;
            showHu(h.hu_id, h.hu_type, h.pao, h.cheng_bao, h.fan_cheng_bao, h.fan);
            break;
        }
    }
}

void LGameDetailEnd::fillStep(float) {
    if (_next_piece < _pending.size()) {
        // The piece is copied and the index moved on before it runs, so the work does not depend
        // on the vector's storage staying where it is.
        const Pending piece = _pending[_next_piece++];
        run(piece);
    }
    if (_next_piece == _pending.size()) {
        // Emptying the list and zeroing the index together restores the "nothing waiting" state
        // that later and settle test for.
        _pending.clear();
        _next_piece = 0;
        unschedule(kFillKey);
    }
}

// Goes through the same steps as the timer, in the same order, so the result is the same either
// way. The last step empties the queue and ends the loop; with nothing waiting it does nothing.
void LGameDetailEnd::settle() {
    while (_next_piece < _pending.size()) fillStep(0);
}

void LGameDetailEnd::setCaiShenValue(int value) {
    // Waiting hands belong to the old value and must be drawn with it, since showCards reads
    // _cai_shen_value at the moment it draws.
    settle();
    _cai_shen_value = value;
}

void LGameDetailEnd::createLineImage() {
    if (_line_data_img[1]) return;
    // The lines are children of the form and placed from its size, so the form must exist even if
    // a settlement arrives before the timer has made it.
    make_all_parts();
    const auto fs = _bg_form->getContentSize();
    for (int v = 1; v <= 4; ++v) {
        const size_t spare = static_cast<size_t>(v - 1);
        // Takes the spares in the order they were made, so spare 0 becomes view 1 and its name
        // already fits. Missing ones are made on the spot.
        auto line = spare < _spare_lines.size() ? _spare_lines[spare] : eng::make<CGemeEndImageLine>();
        line->addFace();  // the host makes the face now, as it would have made it with the line
        if (line->getName() != lineName(v)) line->setName(lineName(v));
        line->setVisible(true);
        line->setPosition({fs.width / 2 + line_pos[v].x, fs.height / 2 + line_pos[v].y});
        _bg_form->addChild(line);  // a spare is there already
        _line_data_img[v] = line.get();
    }
    // From here on _line_data_img holds plain pointers and relies on the form keeping its
    // children.
    _spare_lines.clear();
}

// Groups and tiles are hidden, not removed, so the next settlement reuses them. showCards touches
// only the ones it fills: after a hand of 14, a hand of 11 would still show three old tiles
// without this step.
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
    // 0 is neither a view nor the -1 of a draw, so it stands for no result yet.
    _hu_id = 0;
}

// The first settle lets waiting pieces use the old names before they are overwritten; the second
// shows the new ones at once instead of on the next tick.
void LGameDetailEnd::setNickName(int banker_id) {
    settle();
    fillNames(banker_id);
    settle();
}

// The host is asked for the records and the faces now; the names and banker marks follow later.
void LGameDetailEnd::fillNames(int banker_id) {
    // The lines must have been made already, because the heads are set on them directly in this
    // loop.
    for (int v = 1; v <= 4; ++v) {
        const int chair = game_tools::switch_to_chair_id(v);
        const json& rec = frame_tools::get_user_data(chair);
        _bankers[v] = chair == banker_id;
        static constexpr std::array<std::string_view, 4> kKeys = {"face_id", "nickname", "sex", "user_id"};
        static_assert(game_tools::sortedKeys(kKeys));
        const auto [face, nick, sex, user] = game_tools::fields(rec, kKeys);
        // A name that is not text is converted, and a missing one becomes empty, so the previous
        // player's name does not stay in the slot.
        if (nick && nick->is_string()) _names[v] = nick->get_ref<const std::string&>();
        else _names[v] = nick ? frame_json::as_str(*nick, "") : std::string();
        _line_data_img[v]->setUserHead(int64At(user), static_cast<int>(int64At(face)), static_cast<int>(int64At(sex)));
    }
    later(Piece::names);
}

// Draws at once instead of queueing, with the group scale as it is now. It does not hide tiles of
// a longer hand shown before; that is left to clearData.
void LGameDetailEnd::setCardData(int view, const std::vector<Meld>& melds, const std::vector<int>& hand, bool winner) {
    settle();
    showCards(view, melds, hand, winner, groupTileScale());
}

void LGameDetailEnd::showCards(int view, std::span<const Meld> melds, std::span<const int> hand, bool winner,
                               float group_scale) {
    // An unknown view, or lines that have not been made yet, is ignored.
    if (view < 1 || view > 4 || !_line_data_img[view]) return;
    auto& gd = game_data::instance();
    auto* line = _line_data_img[view];
    const auto ls = line->getContentSize();
    auto place = [&](float x, float y) { return eng::Vec2{ls.width / 2 + x, ls.height / 2 + y}; };
    const float AW = gd.AUTO_WIDTH, AH = gd.AUTO_HEIGHT;
    // The groups are scaled by the line's tile scale divided by this factor, which takes the
    // screen-width part out again: at a width of 1334 it is 1.28 times the configured hand scale.
    const float kit_scale = gd.view_size.width / 1334.f * 1.28f * LayoutConfig::custom_self_handcard_scale;

    const size_t meld_count = std::min(melds.size(), kMaxMelds);
    auto& groups = _handled_cards[view];
    for (size_t k = 1; k <= meld_count; ++k) {
        // Grows by at most one per round, so groups already on the line are reused and new ones
        // are made only for melds beyond the most this line has held.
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
        // A chi that carries the white dragon's value is shown with the current cai shen value in
        // its place; other melds keep theirs.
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
        // The winner's last tile stands 14 further right than the rest, which sets it apart. This
        // relies on dealGameEvent leaving the winner's hand in the order it was sent.
        const float lead = (winner && i == n) ? 32 : 18;
        // The hand begins right after the last meld: with tile width W it starts from -294 with no
        // melds and from -294 + 6W with two. Tiles overlap by 4, and i - 0.5 gives the tile's
        // centre.
        const float x = _handled_posx[meld_count] + _card_width_gap / 2 + lead + (_HAND_CARD_WIDTH - 4) * (i - 0.5f);
        t->setPosition(place(x, -5 * AH));
        const int v = hand[i - 1];
        // The test for 0 keeps a tile of value 0 from being marked while no cai shen value is set.
        if (v == _cai_shen_value && v != 0) t->showCard(v, 1);
        else t->showCard(v);
    }
}

void LGameDetailEnd::setScore(int hu_id, const json& score) {
    settle();
    fillScores(hu_id, score);
    settle();
}

// hu_id is a view here, while the score list is indexed by chair, unlike the hands and melds,
// which go by record. A list that is too short, or no list at all, gives 0 for that seat.
void LGameDetailEnd::fillScores(int hu_id, const json& score) {
    for (int v = 1; v <= 4; ++v) {
        const int chair = game_tools::switch_to_chair_id(v);
        long long& amount = _amounts[v];
        amount = 0;
        if (score.is_array() && chair >= 0 && static_cast<size_t>(chair) < score.size())
            amount = frame_json::as_int(score[chair], 0);
        _grade_wins[v] = v == hu_id;
        later(Piece::grade, v);  // a line a piece: a first loser's amount loads its font
    }
}

std::string LGameDetailEnd::huText(const std::vector<int>& hu_type, long long fan) {
    std::string text;
    for (int code : hu_type) text += HuTypeName(code) + " x" + std::to_string(HuTypeMultiple(code)) + "  ";
    // The total is the number passed in, not a sum of the listed multiples. One type of multiple 2
    // with fan 8 reads as its name, "x2", then "合计 8 倍".
    return text + "  合计 " + std::to_string(fan) + " 倍";
}

void LGameDetailEnd::setHuType(int hu_id, const std::vector<int>& hu_type, int pao_id, int cheng_bao_id,
                               int fan_cheng_bao_id, long long fan) {
    settle();
    showHu(hu_id, hu_type, pao_id, cheng_bao_id, fan_cheng_bao_id, fan);
}

// The ids are views, so -1 marks no line and a draw leaves the lines without signs. One line can
// match several ids, and the calls are then made in the order below.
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
    // The pieces of an earlier settlement must run before the members they read are filled again.
    settle();
    createLineImage();
    // Queued ahead of the rest, because it clears the lines; run later it would wipe what the
    // other pieces had just shown.
    later(Piece::reset);

    const auto f = game_tools::fields(body, kFieldNames);
    const int hu_chair = chairAt(f[hu_id]);
    _hu_id = viewOfChair(hu_chair);
    const int pao = viewOfChair(chairAt(f[pao_id]));
    const int cheng_bao = viewOfChair(chairAt(f[cheng_bao_id]));
    const int fan_cheng_bao = viewOfChair(chairAt(f[fan_cheng_bao_id]));

    fillNames(intAt(f[banker_id], -1));

    // Optionals keep a missing amount apart from a real 0.
    std::optional<long long> base, fee;
    if (present(f[base_gold])) base = int64At(f[base_gold]);
    if (present(f[consume_gold])) fee = int64At(f[consume_gold]);
    set_base_tax(base, fee);

    const json& chairs = listOf(f[chair_id]);
    const json& hands = listOf(f[hand_card]);
    const json& meld_values = listOf(f[handled_card]);
    const json& meld_types = listOf(f[handled_type]);
    const size_t records = std::min<size_t>(game_data::GamePlayer, chairs.size());
    std::optional<float> group_scale;  // asked for once, when a line has melds
    for (size_t i = 0; i < records; ++i) {
        // A record without a usable chair is skipped as a whole, since its hand could not be given
        // to a seat; the others are still shown.
        if (!chairs[i].is_number()) continue;
        const int chair = frame_json::as_int32(chairs[i], -1);
        if (chair < 0 || chair >= game_data::GamePlayer) continue;
        const int view = game_tools::switch_to_view_id(chair);

        // The slot follows the record's position, not the view, and the queued piece carries the
        // same index; the view is stored inside it.
        Shown& shown = _shown[i];
        const json& mv = listAt(meld_values, i);
        const json& mt = listAt(meld_types, i);
        // A meld needs both a type and a value, so the shorter list decides: three types with two
        // values give two melds.
        const size_t melds = std::min(mv.size(), mt.size());
        shown.meld_count = std::min(melds, kMaxMelds);
        for (size_t j = 0; j < shown.meld_count; ++j)
            shown.melds[j] = {frame_json::as_int32(mt[j], 0), frame_json::as_int32(mv[j], 0)};

        // A copy: the message itself stays as the server sent it.
        std::optional<std::vector<int>> hand = game_tools::intList(listAt(hands, i));
        if (hand->size() > kMaxHand) hand->resize(kMaxHand);  // no hand holds more
        const bool winner = chair == hu_chair;
        // The winner's hand stays as sent so that its last tile is still last when showCards sets
        // it apart; the others are sorted for reading.
        if (!winner) game_logic::sortValuesSmall2Big(*hand, _cai_shen_value);
        // The other seats' hands are also passed on to the table layout. This has to come before
        // the move into shown.hand below, which empties the local copy.
        if (view != 2) cards_3d_layout::instance().setHandCards(view, hand);
        if (melds && !group_scale) group_scale = groupTileScale();
        shown.view = view;
        shown.hand = std::move(*hand);
        shown.winner = winner;
        // The fallback of 1 is reached only when neither this record nor an earlier one had melds,
        // so no group is ever drawn with it.
        shown.group_scale = group_scale.value_or(1);
        later(Piece::cards, static_cast<int>(i));
    }

    fillScores(_hu_id, listOf(f[hu_score]));
    _hu_shown = {_hu_id, game_tools::intList(listOf(f[hu_type])), pao, cheng_bao, fan_cheng_bao, int64At(f[fan_shu])};
    later(Piece::hu);

    if (_hu_id == -1) {
        // A second draw message restarts the 1.5 s wait instead of adding another showing to it.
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

    if (present(f[game_user_count]) && present(f[game_user_name])) {
        const json& names = listOf(f[game_user_name]);
        const json& grades = listOf(f[game_user_grade]);
        const long long count = std::max<long long>(0, int64At(f[game_user_count]));
        // The smallest of the three lengths wins, so a count of 5 with four names and four grades
        // gives 4. The count is capped before the cast, and negative ones were already raised to
        // 0.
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

// May be called before the timer has made the titles, hence make_all_parts. Both titles are hidden
// first so that exactly one is left visible.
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
    // Runs the waiting pieces before the screen becomes visible, so it does not appear with empty
    // or old lines.
    settle();
    auto& gd = game_data::instance();
    const float h = gd.view_size.height, AW = gd.AUTO_WIDTH, AH = gd.AUTO_HEIGHT;
    table_3d_layout::instance().showTime(false);
    setVisible(true);
    setTouchEnabled(true);
    if (GL()) GL()->showTingDeatilBtn(false);

    if (!friendRoom() && _task_win) {
        show_task_win(frame_tools::get_game_id());
        // Showing the screen again within the 5 s starts the wait anew, so the fold left from the
        // earlier showing does not close the list too soon.
        _task_win->stopActionByTag(kTaskFoldTag);
        auto fold = eng::Sequence::create(
            {eng::DelayTime::create(5.f), eng::CallFunc::create([this] { foldTaskWin(_task_win, this); })});
        fold->setTag(kTaskFoldTag);
        _task_win->runAction(fold);
    }

    // View 2 is the player's own seat, so a win by views 1, 3 or 4 counts as a loss here.
    if (_hu_id == -1 || _hu_id == 2) setEndType(_hu_id == -1 ? EndType::liuju : EndType::win);
    else setEndType(EndType::lose);

    // With no further round to continue to, the one remaining button moves to the middle. The
    // other branch has to set both position and visibility back, because the same buttons are used
    // each time.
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
    // Kept as a number because shortOfGoldBranch passes the remaining seconds on to the table's
    // clock once this screen is gone.
    _left_time = seconds;
}

void LGameDetailEnd::shortOfGoldBranch(bool change_table) {
    auto* gl = GL();
    // The check comes first, so a player without enough gold neither changes table nor reports
    // ready. The table's buttons come back instead, and the clock goes on with the time that is
    // left, if there is any.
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
    // Changing table ends here: no ready message is sent for the seat being left.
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
    // Reacts only when the touch ends on the button, so one press gives one action.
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
                // True in the last round: with currcount 7 and totalcount 8 the final grade button
                // is offered; before that the player gets the ready button back.
                if (gd.FriendData.currcount + 1 == gd.FriendData.totalcount) {
                    if (gl) gl->showFinishGradeBtn();
                } else if (gl) {
                    gl->setReadyBtnLook("btn_ready_1.png", true);
                    if (gl->_btn_ready) gl->_btn_ready->setVisible(true);
                }
            } else if (gd.m_game_status == GameStatus::free) {
                // The waiting layout is restored first because shortOfGoldBranch then changes the
                // ready button and clock on it; in the other order those changes could be undone.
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
    // The screen closes after each handled press, whichever button it was, including the one that
    // opens the grade list.
    hideLayer();
}
