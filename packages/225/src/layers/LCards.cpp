/*
 * Turns the server's table messages into what the player sees and hears: hands, discards, melds,
 * claims, ready-hand hints, the win burst and the trust cover. Messages enter through
 * dealGameEvent, whose handlers turn chairs into views, bound the counts and pass the tiles to the
 * shared 3D kit. The player's own actions come back through the callbacks registered with that kit
 * and leave as messages to the server. The wild value colours nearly every path, so it has to be
 * set before hands and melds arrive. The own hand count and the can-out flag link the messages:
 * draws, claims and discards change the count, and a discard closes the flag.
 */
#include "layers/LCards.h"

#include <algorithm>
#include <limits>

#include "Controls/3D/CSelfCardsController.h"
#include "Controls/3D/CSelfHandCard3D.h"
#include "Controls/CTingMessageControl.h"
#include "cards_3d_config.h"
#include "cards_3d_layout.h"
#include "cards_3d_logic.h"
#include "eng/action.h"
#include "eng/director.h"
#include "g_tools/audio_engine.h"
#include "g_tools/control_tools.h"
#include "g_tools/game_tools.h"
#include "game_config.h"
#include "game_data.h"
#include "game_layer.h"
#include "game_logic.h"
#include "layers/LGameDetailEnd.h"
#include "tools/frame_json.h"

namespace {

using json = nlohmann::json;

// Has to equal the constant in game_logic.cpp: the sort and chiValue both let this tile stand for
// the wild tile's value, and would disagree about it otherwise.
constexpr int kWhiteDragon = 47;
constexpr float kOutingHide = 3;     // a discard nobody may claim stops being shown big
constexpr float kClaimFade = 0.5f;
constexpr float kToSettlement = 2;   // from a hu result to the settlement screen
constexpr float kHuShow = 0.3f;
constexpr float kHuRemove = 0.8f;
constexpr float kTipsShow = 3;
constexpr int kTingMaxValue = 50;    // ready-hand data are kept for tile values 1..50
const char* const kHuAniName = "dh_mj_hupai";
const char* const kTrustImage = "pelmoramajiang/image/hand_cards/bg_tingpai_1.png";
constexpr float kTrustImageSize = 186;

// Field readers that never throw: a missing or ill-typed value is its default, a missing or non-list field
// is an empty list.
const json& listOf(const json* v) {
    // Static because a reference is returned; a local array would be gone before the caller could
    // read it.
    static const json empty = json::array();
    return v && v->is_array() ? *v : empty;
}
const json& listOf(const json& obj, const char* key) { return listOf(frame_json::field(obj, key)); }
const json& elem(const json& arr, size_t i) {
    // An index past the end reads as null, so parallel lists of unequal length can be walked
    // together and toInt then supplies the caller's default.
    static const json null;
    return arr.is_array() && i < arr.size() ? arr[i] : null;
}
// A number outside the int range gives the default instead of being cut down: a plain cast would
// typically turn 4294967297 into 1, a value that looks valid.
int toInt(const json& v, int def = 0) {
    const long long n = frame_json::as_int(v, def);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(n);
}
long long toInt64(const json& v, long long def = 0) { return frame_json::as_int(v, def); }
// An ill-typed entry becomes 0 and is not dropped, so positions still match those of the parallel
// lists.
std::vector<int> intsOf(const json& arr, size_t most = std::numeric_limits<size_t>::max()) {
    std::vector<int> out;
    if (!arr.is_array()) return out;
    const size_t n = std::min(arr.size(), most);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(toInt(arr[i]));
    return out;
}
// A hand from the server: no hand holds more than the largest hand, whatever the list says.
std::vector<int> handOf(const json& arr) { return intsOf(arr, static_cast<size_t>(game_data::MaxHandCardCount)); }
std::vector<long long> int64sOf(const json& arr) {
    std::vector<long long> out;
    if (!arr.is_array()) return out;
    out.reserve(arr.size());
    for (const json& v : arr) out.push_back(toInt64(v));
    return out;
}
// A count from a message, bounded by the real length of its list.
int bounded(int count, size_t length) {
    // A count of 5 over a list of 3 gives 3, and -1 gives 0. The inner minimum keeps the length
    // within int before the cast.
    return std::clamp(count, 0, static_cast<int>(std::min<size_t>(length, std::numeric_limits<int>::max())));
}
bool present(const json& obj, const char* key) { return frame_json::has(obj, key); }

// The view of a chair, nothing when the chair gives no seat.
std::optional<int> viewOfChair(int chair) {
    // Chairs run from 0 to 3 while views run from 1 to 4. The range is checked first, so a bad
    // chair does not reach the conversion.
    if (chair < 0 || chair > 3) return std::nullopt;
    const int view = game_tools::switch_to_view_id(chair);
    if (!UserIndex::valid(view)) return std::nullopt;
    return view;
}
// The default of -1 makes an ill-typed field no seat at all; a default of 0 would quietly pick
// chair 0.
std::optional<int> viewField(const json& obj, const char* key) {
    if (!present(obj, key)) return std::nullopt;
    return viewOfChair(toInt(*frame_json::field(obj, key), -1));
}

cards_3d_layout& kit() { return cards_3d_layout::instance(); }
// May be null, so callers test it before use.
game_layer* controller() { return game_data::instance().m_game_layer; }

}  // namespace

eng::Ref<LCards> LCards::create() { return eng::make<LCards>(); }

LCards::LCards() {
    setName("LCards");
    auto& gd = game_data::instance();
    const eng::Size vs = eng::Director::instance().getVisibleSize();
    const float W = vs.width, H = vs.height, AW = gd.AUTO_WIDTH, AH = gd.AUTO_HEIGHT;

    _hand_card_width = gd.HandCardWidth;
    _hand_card_height = gd.HandCardHeight;
    setContentSize({W, 1.3f * _hand_card_height + 38 * (1000.f / 1334.f) * AH});

    _outing_pos[UserIndex::left] = {W / 2 - 223 * AW, H / 2 + 67 * AH};
    _outing_pos[UserIndex::down] = {W / 2, H / 2 - 87 * AH};
    _outing_pos[UserIndex::right] = {W / 2 + 223 * AW, H / 2 + 67 * AH};
    _outing_pos[UserIndex::up] = {W / 2, H / 2 + 175 * AH};
    // The arrays are indexed by the view itself, 1 to 4. The holder carries position and
    // visibility, and the tile hangs inside it at a fixed offset, so hiding or fading one seat's
    // discard works on both.
    for (int view = 1; view <= 4; ++view) {
        const size_t v = static_cast<size_t>(view);
        auto holder = control_tools::newImg({});
        holder->setName("_outing_card_bgi[" + std::to_string(view) + "]");
        holder->setPosition(_outing_pos[v]);
        addChild(holder.get(), CardZOrder::OutingCard);
        _outing_card_bgi[v] = holder.get();

        auto tile = kit().getNewHandCard(true);
        tile->setName("_outing_card[" + std::to_string(view) + "]");
        tile->setPosition(0, -6);
        // Softens the effect of the width factor: a factor of 1 gives scale 1, a factor of 2 gives
        // 0.85.
        tile->setScale(0.3f / AW + 0.7f);
        holder->addChild(tile.get());
        _outing_card[v] = tile.get();
    }
    // Runs before the hint panel and the burst are made below, which is one reason clearTableState
    // tests the burst for null.
    clearTableState();
    setVisible(false);

    auto panel = CTingMessageControl::create();
    // Only a first position, since the member tipsPoint measures is not assigned yet;
    // showTingTipsDetail places the panel again whenever it shows an entry.
    panel->setPosition(tipsPoint());
    addChild(panel.get(), CardZOrder::UpHand);
    _ting_alterControl = panel.get();

    auto hu = eng::Armature::create(kHuAniName);
    hu->setName("_hu_ani");
    hu->setAnchorPoint({0.5f, 0.2f});
    hu->setVisible(false);
    addChild(hu.get(), CardZOrder::HandleAni);
    _hu_ani = hu.get();

    registerKitCallbacks();
}

// Clears the cell that the callbacks' copies of _self point to. The kit may still call them
// afterwards; they then do nothing, or sort and place tiles without a wild tile.
LCards::~LCards() { *_self = nullptr; }

void LCards::registerKitCallbacks() {
    // The kit outlives no visit but may outlive this layer: each callback checks that the layer still exists.
    auto self = _self;
    auto& k = kit();
    // Needs no layer state, so unlike the others it captures nothing and still works after the
    // layer is gone.
    k.setOutCardEndFunc([](int seat, eng::Vec2) {
        if (UserIndex::valid(seat)) kit().showLastOutCardIndicator(seat);
    });
    // Dragging a tile out and clicking it out share one path, so both pass the same _can_out test
    // in outDownHandCard.
    k.setMoveCardOutFunc([self](int value) {
        if (LCards* c = *self) c->outDownHandCard(value);
    });
    k.setClickCardOutFunc([self](int value) {
        if (LCards* c = *self) c->outDownHandCard(value);
    });
    k.setClickCardFunc([self](int value) {
        if (LCards* c = *self) c->showSameOutedCards(value);
    });
    k.setSortCardsFunc([self](const std::vector<int>& values) {
        return *self ? (*self)->sortDownHandCards(values) : game_logic::sortHandValues(values, 0);
    });
    // With wild value 0 the search returns the slot after the last tile: a hand of 10 gives 11.
    k.setFindCardInHandPositionFunc([self](const std::vector<int>& others, int drawn) {
        return game_logic::findCardInHandPosition(others, drawn, *self ? (*self)->_cai_shen_value : 0);
    });
    k.setHandleClickedFunc([self](const HandleResult& r) {
        if (LCards* c = *self) c->handleBtnEvent(r.handle_type, r.card_value);
    });
}

// -- geometry ------------------------------------------------------------------------------------------------

eng::Vec2 LCards::outingPoint(int view) const {
    return UserIndex::valid(view) ? _outing_pos[static_cast<size_t>(view)] : eng::Vec2{};
}

eng::Vec2 LCards::tipsPoint() const {
    auto& gd = game_data::instance();
    const float W = eng::Director::instance().getVisibleSize().width;
    // Off centre, x is half the panel's width plus 100, so a width of 300 gives 250; 90 stands in
    // for the width while there is no panel.
    const float x = _bool_tips_center ? W / 2 : (_ting_alterControl ? _ting_alterControl->baseWidth() : 90) / 2 + 100;
    return {x, 1.5f * _hand_card_height + 145 * gd.AUTO_HEIGHT};
}

CSelfHandCard3D* LCards::outingCard(int view) const {
    return UserIndex::valid(view) ? _outing_card[static_cast<size_t>(view)] : nullptr;
}

eng::ImageView* LCards::outingHolder(int view) const {
    return UserIndex::valid(view) ? _outing_card_bgi[static_cast<size_t>(view)] : nullptr;
}

// -- the table controller's side -------------------------------------------------------------------------------

void LCards::setCaiShenValue(int value) {
    // 0 stands for no wild tile. The value is read when a message is handled, and setting it here
    // neither sorts a hand again nor redraws melds already given to the kit.
    _cai_shen_value = value;
    if (_ting_alterControl) _ting_alterControl->setCaiShenValue(value);
}

void LCards::showLayer() { setVisible(true); }

void LCards::hideLayer() {
    clearTableState();
    setVisible(false);
    hideTrust();
}

// Brings the table back to its state between hands. It runs from the constructor and from
// hideLayer.
void LCards::clearTableState() {
    kit().reset();
    kit().showLastOutCardIndicator(0);
    // Blocks outDownHandCard until a hand power message or an automatic discard opens it again.
    _can_out = false;
    _cai_shen_value = 0;
    if (game_layer* gl = controller()) {
        gl->showTingDeatilBtn(false);
        gl->showResultBtn(false);
    }
    for (int view = 1; view <= 4; ++view) {
        // Counts start at the largest hand, not at 0, and stay there until messages correct them.
        _hand_count[static_cast<size_t>(view)] = game_data::MaxHandCardCount;
        hideOutingCard(view);
    }
    // The burst of the last hand must not show over the next one.
    if (_hu_ani) {
        // Stopping the actions also cancels what playHuAni has queued on this node: the delayed
        // start of the burst and the delayed removal of the winning discard.
        _hu_ani->stopAllActions();
        _hu_ani->getAnimation()->stop();
        _hu_ani->setVisible(false);
    }
    destory();
}

std::vector<int> LCards::sortDownHandCards(const std::vector<int>& values) const {
    // With wild 23, the hand 47, 31, 23, 12 becomes 23, 12, 47, 31: the wild tile leads and 47
    // sorts as 23. Wild 0 is not the same as no wild value: 47 then sorts as 0 and comes before
    // the other tiles. Entries of 0 are dropped.
    return game_logic::sortHandValues(values, _cai_shen_value);
}

// Single entry for server messages. An id without a case is ignored.
void LCards::dealGameEvent(int id, const json& data) {
    switch (id) {
        case S2CP::hand_cards: onHandCards(data); break;
        case S2CP::hand_card_count: onHandCardCount(data); break;
        case S2CP::catch_card: onCatchCard(data); break;
        case S2CP::out_card: onOutCard(data); break;
        case S2CP::outing_card: onOutingCard(data); break;
        case S2CP::outed_cards: onOutedCards(data); break;
        case S2CP::handled_cards: onHandledCards(data); break;
        case S2CP::handle_hint: onHandleHint(data); break;
        case S2CP::handle_result: onHandleResult(data); break;
        case S2CP::hand_power: onHandPower(data); break;
        case S2CP::auto_out: onAutoOut(data); break;
        case S2CP::trust: onTrust(data); break;
        case S2CP::ting_card_msg: onTingCardMsg(data); break;
        case S2CP::finish_info: onFinishInfo(data); break;
        default: break;
    }
}

// -- the just-discarded tile -----------------------------------------------------------------------------------

void LCards::showOutingCard(int view, int value) {
    // At most one seat shows its big discard. The others are hidden before the view is checked, so
    // an invalid view such as 0 clears all four.
    for (int v = 1; v <= 4; ++v) {
        if (v == view) continue;
        hideOutingCard(v);
    }
    if (!UserIndex::valid(view)) return;
    eng::ImageView* holder = _outing_card_bgi[static_cast<size_t>(view)];
    CSelfHandCard3D* tile = _outing_card[static_cast<size_t>(view)];
    // A fade started by fadeOutOutingCards may still be running on the holder, the tile and its
    // parts. Left alone it would go on lowering the opacity that is set again here.
    holder->stopAllActions();
    holder->setOpacity(255);
    holder->setVisible(true);
    for (eng::Node* n : {static_cast<eng::Node*>(tile), static_cast<eng::Node*>(tile->cardImg()),
                         static_cast<eng::Node*>(tile->cornerImg())})
        n->stopAllActions();
    tile->showCard(value, 0);
    tile->setCardOpacity(255);
}

void LCards::hideOutingCard(int view) {
    if (!UserIndex::valid(view)) return;
    if (CSelfHandCard3D* tile = _outing_card[static_cast<size_t>(view)]) tile->hideCard();
    if (eng::ImageView* holder = _outing_card_bgi[static_cast<size_t>(view)]) holder->setVisible(false);
}

void LCards::hideOutingCardLater(int view, float delay) {
    if (!UserIndex::valid(view)) return;
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::CallFunc::create([this, view] { hideOutingCard(view); })}));
}

void LCards::fadeOutOutingCards(float seconds) {
    for (int view = 1; view <= 4; ++view) {
        eng::ImageView* holder = _outing_card_bgi[static_cast<size_t>(view)];
        // A hidden holder shows nothing to fade, and showing it again sets every opacity it shows.
        if (!holder->isVisible()) continue;
        CSelfHandCard3D* tile = _outing_card[static_cast<size_t>(view)];
        // Holder, tile and the tile's children each get their own fade, so the result does not
        // depend on a parent passing its opacity down.
        std::vector<eng::Node*> nodes{holder, tile};
        for (const auto& child : tile->getChildren()) nodes.push_back(child.get());
        for (eng::Node* n : nodes) {
            n->stopAllActions();
            n->runAction(eng::FadeOut::create(seconds));
        }
    }
}

void LCards::voiceDiscard(int view, int value) {
    const int sex = game_data::instance().sexOfView(view);
    // The test for 0 keeps an unset wild value from matching a discard that reads as 0.
    if (_cai_shen_value != 0 && value == _cai_shen_value) audio_engine::out_card_effect(sex, "piao");
    else audio_engine::out_card_effect(sex, value);
}

int LCards::chiValue(int type, int value) const {
    // With wild 23, a 47 in a chi becomes 23, because it plays the wild tile's own number there.
    // In other melds it stays 47, as it does when no wild value is set.
    return HandleType::isChi(type) && value == kWhiteDragon && _cai_shen_value != 0 ? _cai_shen_value : value;
}

// -- tile messages ---------------------------------------------------------------------------------------------

void LCards::onHandCards(const json& d) {
    _down_card_values = handOf(listOf(d, "hand_cards"));
    // Without card_count the earlier count stands. With it, the list sets the limit: 13 announced
    // over 10 tiles gives 10.
    if (present(d, "card_count"))
        _hand_count[UserIndex::down] = bounded(game_tools::intField(d, "card_count"), _down_card_values.size());
    // With bool_ani set, the tiles are stored but not laid here.
    if (!game_tools::boolField(d, "bool_ani")) kit().setHandCards(UserIndex::down, _down_card_values);
}

// Takes two forms of message. A tile list gives a face-up hand; a bare count gives that many
// InvalidValue tiles. An empty list still counts as a list and gives an empty hand.
void LCards::onHandCardCount(const json& d) {
    const auto view = viewField(d, "show_id");
    if (!view) return;
    int count = game_tools::intField(d, "hand_cards_count");
    std::vector<int> hand;
    const json* cards = frame_json::field(d, "hand_cards");
    if (cards && cards->is_array()) {
        hand = handOf(*cards);
        // Sorting comes before the cut, so a count below the list's length keeps the front of the
        // sorted order. Entries of 0 stay in, unlike in sortHandValues.
        game_logic::sortValuesSmall2Big(hand, _cai_shen_value);
        count = bounded(count, hand.size());
        hand.resize(static_cast<size_t>(count));
    } else {
        // No list to bound it: no hand holds more than the largest hand.
        count = std::clamp(count, 0, game_data::MaxHandCardCount);
        hand.assign(static_cast<size_t>(count), InvalidValue);
    }
    _hand_count[static_cast<size_t>(*view)] = count;
    kit().setHandCards(*view, hand);
}

void LCards::onCatchCard(const json& d) {
    const int value = game_tools::intField(d, "card_value");
    // A known value means the player's own draw, and show_id is then not read. A draw by another
    // seat carries no value and leaves its count as it is.
    if (value != InvalidValue) {
        kit().unselectAllHandCards();
        ++_hand_count[UserIndex::down];
        // The drawn tile belongs in the last slot of a full-sized hand, so a shorter list is
        // filled up with InvalidValue first. If the largest hand were 14, ten tiles would get
        // blanks at indexes 10 to 12 and the draw at 13.
        if (_down_card_values.size() < static_cast<size_t>(game_data::MaxHandCardCount))
            _down_card_values.resize(static_cast<size_t>(game_data::MaxHandCardCount), InvalidValue);
        _down_card_values[static_cast<size_t>(game_data::MaxHandCardCount - 1)] = value;
        kit().catchCard(UserIndex::down, value);
        return;
    }
    if (const auto view = viewField(d, "show_id")) kit().catchCard(*view, InvalidValue);
}

void LCards::onOutCard(const json& d) {
    game_data::instance().isPlayedGame = true;
    const auto view = viewField(d, "show_id");
    if (!view) return;
    const int value = game_tools::intField(d, "card_value");
    // The own discard was already voiced and shown by outDownHandCard when it left the hand;
    // repeating it here would play everything twice.
    if (*view != UserIndex::down) {
        voiceDiscard(*view, value);
        showOutingCard(*view, value);
        kit().showLastOutCardIndicator(0);
        kit().outCard(*view, value);
    }
    // When someone can claim the tile it stays big, and onHandleResult fades it once the claim is
    // settled.
    if (!game_tools::boolField(d, "can_handle")) hideOutingCardLater(*view, kOutingHide);
}

void LCards::onOutingCard(const json& d) {
    const auto view = viewField(d, "show_id");
    if (!view) return;
    // Shows the big tile only; the kit is not told of a discard, so no tile leaves a hand here.
    showOutingCard(*view, game_tools::intField(d, "card_value"));
    hideOutingCardLater(*view, kOutingHide);
}

void LCards::onOutedCards(const json& d) {
    const auto view = viewField(d, "show_id");
    if (!view) return;
    // The count only decides whether the row is laid; the list is passed on in full. A count of 0
    // leaves the row as it stands.
    if (game_tools::intField(d, "card_count") > 0) kit().setOutCards(*view, intsOf(listOf(d, "outed_cards")));
    if (!present(d, "point_chair")) return;
    const int point = game_tools::intField(d, "point_chair", -1);
    // Both numbers are chairs, not views. With point_chair 2, messages for chairs 0 and 1 leave
    // the indicator alone, while those for 2 and 3 set it, so with messages in chair order the row
    // it points to has been laid by then.
    if (point == -1 || game_tools::intField(d, "show_id") < point) return;
    if (const auto pview = viewOfChair(point)) kit().showLastOutCardIndicator(*pview);
}

void LCards::onHandledCards(const json& d) {
    const auto view = viewField(d, "show_id");
    if (!view) return;
    const int show_id = game_tools::intField(d, "show_id");
    const json& types = listOf(d, "handle_type");
    const json& from = listOf(d, "handled_from_id");
    const json& values = listOf(d, "card_value");
    // Type and value are both needed for a meld, so the shorter list sets the limit. The giver
    // list may be shorter still.
    const int n = bounded(game_tools::intField(d, "handled_count"), std::min(types.size(), values.size()));
    std::vector<HeapElement> melds;
    for (int i = 0; i < n; ++i) {
        const size_t at = static_cast<size_t>(i);
        const int type = toInt(types[at]);
        const int giver_chair = toInt(elem(from, at), show_id);
        // -1 means no giver to show: the seat's own meld, a missing entry, or a chair that gives
        // no seat.
        int giver = -1;
        if (giver_chair != show_id) giver = viewOfChair(giver_chair).value_or(-1);
        melds.push_back({type, chiValue(type, toInt(values[at])), giver, _cai_shen_value});
    }
    kit().setHeapCards(*view, melds);
}

void LCards::onHandleResult(const json& d) {
    // A claimer that is no seat still ends the discard's claims: only the steps that draw or voice the
    // claimer are left out.
    const auto claimer = viewField(d, "show_id");
    std::optional<int> giver_view = viewField(d, "from_chair_id");
    // A giver equal to the claimer counts as none, which marks a meld made from the own hand.
    const int giver = giver_view && giver_view != claimer ? *giver_view : -1;
    const int type = game_tools::intField(d, "handle_type");
    const int value = chiValue(type, game_tools::intField(d, "card_value"));
    const std::optional<int> wild = _cai_shen_value;

    if (claimer) kit().handle(*claimer, giver, type, value, wild);
    const bool own = claimer == UserIndex::down;
    if (own) {
        kit().hideHandleSelect();
        // Tiles that leave the hand itself. For a chi or peng the third tile is the discard, so 2
        // go; from 13 that leaves 11. Pass and hu take nothing. The count has to stay exact
        // because onTingCardMsg divides it by 3.
        int taken = 0;
        if (HandleType::isChi(type) || type == HandleType::b_peng) taken = 2;
        else if (type == HandleType::b_gang) taken = 3;
        else if (type == HandleType::d_gang) taken = 4;
        else if (type == HandleType::a_gang) taken = 1;
        _hand_count[UserIndex::down] = std::max(_hand_count[UserIndex::down] - taken, 0);
    }
    // A pass leaves the big discard and the indicator untouched. Any other result ends the
    // discard's time on the table, whichever seat claimed it.
    if (type != HandleType::pass) {
        kit().showLastOutCardIndicator(0);
        fadeOutOutingCards(kClaimFade);
        // The own hand has just changed, so the waits behind the details button no longer apply.
        if (type != HandleType::hu && own)
            if (game_layer* gl = controller()) gl->showTingDeatilBtn(false);
        if (claimer) kit().playHandleAnimation(*claimer, type, value, wild);
    }
    if (type == HandleType::hu) {
        // The controller is looked up when the delay ends, not captured now, since it may have
        // changed or gone in those two seconds. A hu skips the voice line below.
        runAction(eng::Sequence::create({eng::DelayTime::create(kToSettlement), eng::CallFunc::create([] {
                                             game_layer* gl = controller();
                                             if (gl && gl->_game_end) gl->_game_end->showLayer();
                                         })}));
    } else if (claimer) {
        audio_engine::user_handle_effect(game_data::instance().sexOfView(*claimer), type);
    }
}

void LCards::onFinishInfo(const json& d) {
    // An empty value with flag false hides the panel and stops its pending timer without refilling
    // it.
    showTingTipsDetail(std::nullopt, false);
    kit().laySelfHandCardsPlain(true);

    static constexpr std::string_view kKeys[] = {"pao_id", "hu_id", "chair_id", "handled_type", "handled_card", "from_id"};
    // The names are bound by position, so their order must stay the same as in kKeys.
    const auto [pao_id, hu_id, chair_id, handled_type, handled_card, from_id] = card3d::members(d, kKeys);
    const int pao = pao_id ? toInt(*pao_id, -1) : -1;
    const int hu = hu_id ? toInt(*hu_id, -1) : -1;
    // A giver takes precedence. With pao_id 2 and hu_id 0 the burst appears at chair 2's last
    // discard; with pao_id -1 it appears at chair 0's hand.
    if (pao >= 0) {
        if (const auto view = viewOfChair(pao)) playHuAni(*view, true);
    } else if (hu >= 0) {
        if (const auto view = viewOfChair(hu)) playHuAni(*view, false);
    }

    // The own hand was laid above and nothing below touches it: a meld redraw that leaves its start in place
    // need not lay it again.
    CSelfCardsController::HandHold hold;
    const json& chairs = listOf(chair_id);
    const json& types = listOf(handled_type);
    const json& cards = listOf(handled_card);
    const json& froms = listOf(from_id);
    const size_t records = std::min<size_t>(chairs.size(), 4);
    std::vector<HeapElement> melds;
    for (size_t i = 0; i < records; ++i) {
        const int chair = toInt(chairs[i], -1);
        const auto view = viewOfChair(chair);
        // Skips only this record. The lists are read by i, so the later chairs keep their own
        // melds.
        if (!view) continue;
        const json& t = elem(types, i);
        const json& c = elem(cards, i);
        const json& f = elem(froms, i);
        const size_t n = t.is_array() && c.is_array() ? std::min(t.size(), c.size()) : 0;
        melds.clear();
        for (size_t j = 0; j < n; ++j) {
            const int type = toInt(t[j]);
            // A missing giver defaults to the chair itself and so becomes -1, as in
            // onHandledCards.
            const int from_chair = toInt(elem(f, j), chair);
            const int giver = from_chair == chair ? -1 : viewOfChair(from_chair).value_or(-1);
            melds.push_back({type, chiValue(type, toInt(c[j])), giver, _cai_shen_value});
        }
        // Called even when the list is empty, so the kit gets the final state of each listed seat
        // that maps to a view.
        kit().setHeapCards(*view, melds);
    }
}

void LCards::playHuAni(int view, bool on_discard) {
    if (!_hu_ani || !UserIndex::valid(view)) return;
    std::optional<CardPosInfo> at;
    if (on_discard) {
        at = kit().getLastVisibleCardInfo(view, LayoutCardsType::out);
    } else {
        at = kit().getLastVisibleCardInfo(view, LayoutCardsType::hand);
        if (at && view == UserIndex::left) at->x -= 50, at->y += 20;
        if (at && view == UserIndex::right) at->x -= 60, at->y += 20;
    }
    // Without a visible tile there is no place for the burst, and the discard is not removed
    // either.
    if (!at) return;
    _hu_ani->setPosition(at->x, at->y);
    _hu_ani->setScale(hu_ani_scale_table[static_cast<size_t>(view)]);
    // A win on a discard drops the burst's earlier steps first (an earlier removal of a discard among them);
    // a win on an own draw leaves them running.
    if (on_discard) _hu_ani->stopAllActions();
    // This sequence and the one below run side by side from the same moment: the burst starts at
    // 0.3 s and the discard goes at 0.8 s, half a second into the burst.
    _hu_ani->runAction(eng::Sequence::create({eng::DelayTime::create(kHuShow), eng::CallFunc::create([this] {
                                                  _hu_ani->getAnimation()->playWithIndex(0);
                                                  _hu_ani->setVisible(true);
                                              })}));
    if (on_discard) {
        _hu_ani->runAction(eng::Sequence::create({eng::DelayTime::create(kHuRemove), eng::CallFunc::create([view] {
                                                      kit().removeOutCard(view);
                                                      kit().showLastOutCardIndicator(0);
                                                  })}));
    }
}

// -- ready-hand hints ------------------------------------------------------------------------------------------

void LCards::setTingDataModel(const json& d) {
    // Cleared first, so a message without candidates also removes the hints of the previous one.
    // The lists run in parallel: index j in each describes the tile that would be discarded.
    _ting_data_model.clear();
    const json& ting = listOf(d, "ting");
    const json& tiles = listOf(d, "ting_card_msg");
    const json& scores = listOf(d, "ting_score");
    const json& counts = listOf(d, "zhang_shu");
    const json& numbers = listOf(d, "ting_card_msg_count");
    const int n = bounded(game_tools::intField(d, "ting_pai_shu"), ting.size());
    std::map<int, int> named;  // how often each value is a candidate
    // Counted in a pass of its own so that the first of two equal values is refused as well: 12,
    // 15, 12 leaves an entry for 15 only.
    for (int j = 0; j < n; ++j) ++named[toInt(ting[static_cast<size_t>(j)])];
    for (int j = 0; j < n; ++j) {
        const size_t at = static_cast<size_t>(j);
        const int v = toInt(ting[at]);
        if (v < 1 || v > kTingMaxValue || named[v] != 1) continue;  // a value named twice has no entry
        // A candidate without one of its four parts has nothing to show.
        if (elem(tiles, at).is_null() || elem(scores, at).is_null() || elem(counts, at).is_null() ||
            elem(numbers, at).is_null())
            continue;
        TingEntry e;
        e.tiles = intsOf(elem(tiles, at));
        e.multiples = int64sOf(elem(scores, at));
        e.counts = int64sOf(elem(counts, at));
        e.count = bounded(toInt(elem(numbers, at)), e.tiles.size());
        _ting_data_model[v] = std::move(e);
    }
}

const LCards::TingEntry* LCards::tingEntry(int value) const {
    // The returned pointer lasts only until the model is cleared, so callers hand the entry to the
    // panel before clearing.
    auto it = _ting_data_model.find(value);
    return it == _ting_data_model.end() ? nullptr : &it->second;
}

void LCards::showAllTingSign(const std::vector<int>& values) { kit().setHandCardsTingByValue(values); }

void LCards::hideTingTipsDetail() {
    if (_ting_alterControl) _ting_alterControl->hideTingMsg();
}

// The two arguments work independently. A value with an entry fills the panel and leaves it open;
// a flag sets the visibility whatever the fill and starts a timer that hides the panel. With
// neither, the panel is hidden.
void LCards::showTingTipsDetail(std::optional<int> value, std::optional<bool> flag) {
    CTingMessageControl* panel = _ting_alterControl;
    if (!panel) return;
    // Only the panel goes: its cells keep what it was last filled with, for the details button.
    panel->setVisible(false);
    if (value) {
        if (const TingEntry* e = tingEntry(*value)) {
            panel->setTingMsg(e->tiles, e->multiples, e->counts, e->count);
            panel->setVisible(true);
            panel->setPosition(tipsPoint());
        }
    }
    // An earlier three-second timer would otherwise close the panel that has just been opened.
    panel->stopAllActions();
    if (flag) {
        panel->setVisible(*flag);
        panel->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kTipsShow), eng::CallFunc::create([panel] { panel->setVisible(false); })}));
    }
}

void LCards::showSameOutedCards(int value) {
    audio_engine::game_effect("switch_up");
    kit().setDarkCardValue(value);
    showTingTipsDetail(value);
}

void LCards::onTingCardMsg(const json& d) {
    // Must come first, as the branch below looks up its entry in the new model.
    setTingDataModel(d);
    _bool_tips_center = true;
    // A count that leaves 1 when divided by 3 is a hand waiting for a tile: 13 gives 1, while 14
    // after a draw or 11 after a peng gives 2, with a discard still to come. The waiting hand's
    // entry goes to the panel, ready for the details button, and the model is then emptied.
    if (present(d, "card_value") && _hand_count[UserIndex::down] % 3 == 1) {
        if (const TingEntry* e = tingEntry(game_tools::intField(d, "card_value")))
            _ting_alterControl->setTingMsg(e->tiles, e->multiples, e->counts, e->count, true);
        _ting_data_model.clear();
        _ting_alterControl->setVisible(false);
        if (game_layer* gl = controller()) gl->showTingDeatilBtn(true);
    } else if (present(d, "ting")) {
        // Marks each listed candidate, including those for which setTingDataModel kept no entry.
        showAllTingSign(intsOf(listOf(d, "ting")));
        if (game_layer* gl = controller()) gl->showTingDeatilBtn(false);
    } else {
        kit().setHandCardsTing({});
        if (game_layer* gl = controller()) gl->showTingDeatilBtn(true);
    }
}

// -- the player's side -----------------------------------------------------------------------------------------

void LCards::onHandPower(const json& d) {
    const int power = game_tools::intField(d, "hand_power");
    // Both flags are replaced by each message, so a bit that is not set takes the permission away.
    _can_touch = (power & HandPower::can_touch) != 0;
    _can_out = (power & HandPower::can_out) != 0;
    kit().setHandCardsCanTouch(_can_touch);
    kit().setHandCardsCanOut(_can_out);
}

void LCards::onAutoOut(const json& d) {
    const int value = game_tools::intField(d, "out_card");
    if (value < 11 || value > 47) return;
    kit().unselectAllHandCards();
    kit().setHandCardsDark(false);
    // outDownHandCard refuses to act without this flag, and closes it again itself.
    _can_out = true;
    outDownHandCard(value, true);
}

// Shared end of manual and automatic discards. The hint entry is read before the model is cleared,
// and the flag closes before the tile is sent, so a second call for the same turn returns at the
// top.
void LCards::outDownHandCard(int value, bool automatic) {
    if (!_can_out) return;
    game_layer* gl = controller();
    // The chosen discard's entry describes the hand that remains, so it is kept in the panel for
    // the details button. Without an entry the button goes away.
    if (const TingEntry* e = tingEntry(value)) {
        _ting_alterControl->setTingMsg(e->tiles, e->multiples, e->counts, e->count, true);
        if (gl) gl->showTingDeatilBtn(true);
    } else if (gl) {
        gl->showTingDeatilBtn(false);
    }
    kit().setHandCardsTing({});
    _ting_data_model.clear();
    _ting_alterControl->setVisible(false);

    _can_out = false;
    // Until the next hand power no own tile may leave, so a second discard neither flies nor is lost.
    kit().setHandCardsCanOut(false);

    if (!automatic) {
        // A manual discard has to be reported to the server. An automatic one came from the
        // server, so it is not sent back, and the kit is told to fly the tile instead.
        game_tools::send_data(C2SP::out_card, {{"card_value", value}});
    } else {
        const auto& hand = cards_3d_logic::instance().getCards(UserIndex::down, LayoutCardsType::hand);
        // Slots count from 1: a tile found at index 4 starts its flight from slot 5, and one that
        // is not found starts from slot 1.
        int slot = 1;
        if (auto it = std::find(hand.begin(), hand.end(), value); it != hand.end())
            slot = static_cast<int>(it - hand.begin()) + 1;
        kit().outCard(UserIndex::down, value, CSelfCardsController::instance().getHandCardPosition(slot), slot);
    }
    _hand_count[UserIndex::down] = std::max(_hand_count[UserIndex::down] - 1, 0);
    kit().hideHandleSelect();
    voiceDiscard(UserIndex::down, value);
    showOutingCard(UserIndex::down, value);
}

void LCards::onHandleHint(const json& d) {
    const json& types = listOf(d, "handle_type");
    const json& values = listOf(d, "card_value");
    const int n = bounded(game_tools::intField(d, "handle_count"), std::min(types.size(), values.size()));
    std::vector<int> t, v;
    for (int i = 0; i < n; ++i) {
        const size_t at = static_cast<size_t>(i);
        t.push_back(toInt(types[at]));
        // Uses the type pushed just above, since the same 47 reads differently in a chi than in
        // other melds.
        v.push_back(chiValue(t.back(), toInt(values[at])));
    }
    showDownHandleHint(n, t, v, false);
}

void LCards::showDownHandleHint(int count, const std::vector<int>& types, const std::vector<int>& values,
                                bool pass_only) {
    // Pass heads the list, so a size above 1 means at least one real choice and a size above 2 at
    // least two. With no choice the bar stays closed, unless pass_only asks for pass by itself.
    std::vector<HandleOption> list{{HandleType::pass, 0}};
    if (!pass_only) {
        const size_t n = std::min({static_cast<size_t>(std::max(count, 0)), types.size(), values.size()});
        for (size_t i = 0; i < n; ++i) list.push_back({types[i], values[i]});
    }
    if (list.size() > 2) _bool_tips_center = false;  // keep the panel off the operation bar
    if (list.size() > 1 || pass_only) kit().showHandleSelect(list, _cai_shen_value);
}

void LCards::handleBtnEvent(int type, int value) {
    // A pass leaves the hand as it was, so its hints stay valid. Any other choice changes the hand
    // or ends it, and the hints go at once without waiting for the server's result.
    if (type != HandleType::pass) {
        kit().setHandCardsTing({});
        _ting_data_model.clear();
        hideTingTipsDetail();
    }
    game_tools::send_data(C2SP::handle_result, {{"handle_type", type}, {"card_value", value}});
    kit().hideHandleSelect();
}

void LCards::onTrust(const json& d) {
    const auto view = viewField(d, "show_id");
    if (!view || *view != UserIndex::down) return;
    // A trust value other than 1, a missing one included, takes the cover away.
    if (game_tools::intField(d, "trust") == 1) showTrust();
    else hideTrust();
}

void LCards::showTrust() {
    // Built on first use, then kept and merely shown or hidden.
    if (!_trust_layer) {
        auto& gd = game_data::instance();
        const float W = eng::Director::instance().getVisibleSize().width;
        const float b = _hand_card_height + 35 * gd.AUTO_HEIGHT;
        auto layer = control_tools::newImg({.path = kTrustImage});
        layer->setName("_trust_layer");
        // Stretches the image over the full width and the height of the hand plus a margin: a
        // width of 744 gives a horizontal scale of 4.
        layer->setScale(W / kTrustImageSize, b / kTrustImageSize);
        layer->setPosition(W / 2, b / 2);
        addChild(layer.get(), CardZOrder::Trust);
        _trust_layer = layer.get();

        auto btn = control_tools::newBtn({.small = true, .normal = "btn_no_trust.png", .ctype = control_tools::CTYPE_FRAME});
        btn->setName("_btn_notrust");
        btn->setPosition(W / 2, (_hand_card_height + 20 * gd.AUTO_HEIGHT) / 2);
        btn->setScale(0.7f);
        btn->setTouchEnabled(true);
        btn->addTouchEventListener([this](eng::Widget* s, TouchType t) { btnEvent(s, t); });
        addChild(btn.get(), CardZOrder::Trust);
        _btn_notrust = btn.get();
    }
    _trust_layer->setVisible(true);
    _trust_layer->setTouchEnabled(true);
    // The cover takes the touches itself, so the tiles beneath it cannot be played while trust is
    // on.
    _trust_layer->setSwallowTouches(true);
    _btn_notrust->setVisible(true);
}

void LCards::hideTrust() {
    if (_trust_layer) {
        _trust_layer->setVisible(false);
        // Touch goes off together with the image, so the hand below can be played again.
        _trust_layer->setTouchEnabled(false);
    }
    if (_btn_notrust) _btn_notrust->setVisible(false);
}

void LCards::btnEvent(eng::Widget* sender, TouchType type) {
    if (type != TouchType::ENDED || sender != _btn_notrust) return;
    audio_engine::playButtonEffect();
    // Only asks the server to end trust. The cover stays until the answer reaches onTrust or the
    // layer is hidden.
    game_tools::send_data(C2SP::no_trust, {{"trust", 0}});
}
