/*
 * Lays out, animates and handles touches for the player's own hand and melds, drawing them from
 * the cards_3d_logic model. init derives the metrics from the view width, and a scheduled step
 * then builds spare tiles and groups one at a time. setHeapCards places the melds, which fix where
 * the hand starts, and refreshHandCards lays the hand after them. Slots and positions count from
 * 1, and surplus tiles and groups are hidden and kept for reuse. While the insertion animation
 * holds the lock, redraws are skipped, and its last step catches up.
 */
#include "Controls/3D/CSelfCardsController.h"

#include <algorithm>
#include <cmath>

#include "cards_3d_config.h"
#include "cards_3d_logic.h"
#include "eng/action.h"
#include "eng/resources.h"
#include "host/script.h"

namespace {
// The tile art is 72 by 108; neighbouring tiles overlap by the 8-pixel blank border.
constexpr float kArtWidth = 72, kArtHeight = 108, kArtEdge = 8;
// Added to each z-order below. A standing or lying hand tile gets 1000 + 16 = 1016, and meld tiles
// run from 1000 to 1019.
constexpr int kHandZ = 1000;
constexpr int kTileZ = 16;
// Above each hand tile, meld tile and meld arrow, the highest of which is 1020.
constexpr int kDraggedZ = 2000;
constexpr int kHeapPlaces = 5;
// Compared with the horizontal plus the vertical distance, not with the straight line.
constexpr float kDragThreshold = 20;
// Compared with the tile's y in its parent's coordinates. It does not scale with the view.
constexpr float kDiscardLineY = 200;
constexpr float kInsertBase = 0.5f;  // time base of the insertion animation
constexpr float kInsertLift = 100;   // pixels of the visible area
constexpr const char* kSpareKey = "CSelfCardsController.spares";
constexpr size_t kSpareTiles = 4;    // beyond a full hand, and in the laid look: the tiles of one claim's animation

const char* const kStandingBody = "bottom_hand_1.png";
const char* const kLyingBody = "bottom_extra_bg.png";
const char* const kHeapBack = "bottom_extra_an.png";
const char* const kFace = "hand_card_{NUM}.png";
const char* const kCorner = "corner_{NUM}_7.png";
const char* const kArrow = "direct_bottom_{NUM}.png";

eng::Ref<eng::FiniteTimeAction> moveTo(float seconds, eng::Vec2 to) {
    // A zero duration becomes an immediate placement. The sideways leg of the insertion has one
    // when the tile goes to the slot just before the last.
    if (seconds <= 0) return eng::CallFuncN::create([to](eng::Node* n) { n->setPosition(to); });
    return eng::MoveTo::create(seconds, to);
}
}  // namespace

CSelfCardsController& CSelfCardsController::instance() { return script::per_visit<CSelfCardsController>(); }

CSelfCardsController::CSelfCardsController() = default;

CSelfCardsController::~CSelfCardsController() {
    // The scheduled step captures this controller, so it must not stay on a root that lives
    // longer.
    if (_root) _root->unschedule(kSpareKey);
    // The tiles may outlive this visit's controller (they are reference counted): cut them loose.
    for (auto& tile : _hand_cards) {
        if (!tile) continue;
        tile->stopAllActions();
        tile->setController(nullptr);
    }
}

void CSelfCardsController::release() {
    for (auto& tile : _hand_cards) {
        // Actions stop first: the end of an insertion calls back into this controller.
        tile->stopAllActions();
        tile->setController(nullptr);
        tile->destroy();
    }
    for (auto& group : _heap_cards) group->destroy();
    _hand_cards.clear();
    _heap_cards.clear();
    // Has to come before _root is dropped, since the schedule can only be reached through it.
    if (_root) _root->unschedule(kSpareKey);
    dropSpares();
    _root = nullptr;
    _lock_hand_cards = false;
    _heap_missed = false;
    forgetGesture();
}

// -- geometry --------------------------------------------------------------------------------------------

void CSelfCardsController::init(eng::Node* root, eng::Size view_size, int max_hand, HandList hand_cards,
                                HeapList heap_cards) {
    // Runs on the old tiles, before their lists are replaced below.
    reset();
    // The old root may not be the new one, so the step is taken off here and scheduled again at
    // the end.
    if (_root) _root->unschedule(kSpareKey);
    dropSpares();
    _root = root;
    _view_size = view_size;
    _max_hand = max_hand;
    _hand_cards = std::move(hand_cards);
    _heap_cards = std::move(heap_cards);

    // The fuller the hand, the smaller its tiles. A 14-tile hand in a view 1334 wide, with a
    // custom scale of 1, gives s = 1.28 and tiles 92.16 wide.
    const float k = max_hand == 14 ? 1.28f : max_hand == 17 ? 1.05f : 1.15f;
    const float s = view_size.width / 1334.f * k * LayoutConfig::custom_self_handcard_scale;
    // Melds are drawn at 0.8 of the hand's scale.
    const float m = 0.8f * s;
    Metrics& t = _m;
    t.hand_scale = s;
    t.hand_width = kArtWidth * s;
    t.hand_height = kArtHeight * s;
    // Positions are tile centres, hence the half width added to the margin.
    t.hand_base_x = 90 * s + t.hand_width / 2;
    t.hand_base_y = 46 * s;
    t.hand_edge = kArtEdge * s;
    t.catch_space = 20 * s;
    t.selected_scale = 1.2f * s;
    t.heap_hand_space = 10 * s;
    t.heap_scale = m;
    t.heap_width = kArtWidth * m;
    t.heap_height = kArtHeight * m;
    t.heap_space = 10 * s;
    t.heap_base_x = 100 * m + t.heap_width / 2;
    t.heap_base_y = t.heap_height / 2;
    t.heap_arrow_y = 60 * m;
    t.heap_arrow_scale = 0.7f * m;
    t.heap_edge = kArtEdge * m;
    // Neighbours overlap by one blank border: with s = 1, m is 0.8 and the pitch is 57.6 - 6.4 =
    // 51.2.
    const float pitch = t.heap_width - t.heap_edge;
    // Index 0 is unused, so that tile and group numbers can index these tables directly.
    t.heap_card_pos[1] = {0, 0};
    t.heap_card_pos[2] = {pitch, 0};
    t.heap_card_pos[3] = {2 * pitch, 0};
    t.heap_card_pos[4] = {pitch, 22 * s};  // on the middle tile, raised in the hand scale
    // A group takes three pitches plus a gap. With s = 1 the groups stand 153.6 + 10 = 163.6
    // apart.
    for (int g = 1; g <= kHeapPlaces; ++g)
        t.heap_pos[g] = {t.heap_base_x + (g - 1) * (3 * pitch + t.heap_space), t.heap_base_y};
    _hand_cards_start_x = t.hand_base_x;
    // Spreads the cost of building tiles: each run adds at most one tile or one group.
    if (_root) _root->schedule([this](float dt) { makeSpare(dt); }, kSpareKey);
}

// -- spares ----------------------------------------------------------------------------------------------

void CSelfCardsController::dropSpares() {
    // Spares have not joined the root yet, so letting go of the references is enough.
    _spare_tiles.clear();
    _spare_laid_tiles.clear();
    for (auto& g : _spare_heaps) g = nullptr;
}

// Spares carry frames of the resource generation they were built in. When it changes they are
// dropped and this returns false once; the next call returns true with the stores empty, so
// callers still test for a missing spare.
bool CSelfCardsController::sparesCurrent() {
    if (_spare_generation == eng::resourceGeneration()) return true;
    dropSpares();
    _spare_generation = eng::resourceGeneration();
    return false;
}

void CSelfCardsController::makeSpare(float) {
    sparesCurrent();
    // Standing tiles come first, then groups, then laid tiles. With a 14-tile hand the first store
    // fills to 18 before the first group is built.
    if (_spare_tiles.size() < static_cast<size_t>(_max_hand) + kSpareTiles) {
        _spare_tiles.push_back(CSelfHandCard3D::createWith(*_looks[0]));
        return;
    }
    // Groups already on the table are not built again. A spare group is made for its own position
    // and is not exchanged with another.
    for (int g = static_cast<int>(_heap_cards.size()) + 1; g <= kHeapPlaces; ++g) {
        if (_spare_heaps[static_cast<size_t>(g)]) continue;
        _spare_heaps[static_cast<size_t>(g)] = newHeapCard(g);
        return;
    }
    if (_spare_laid_tiles.size() < kSpareTiles) _spare_laid_tiles.push_back(CSelfHandCard3D::createWith(*_looks[1]));
}

eng::Ref<CSelfHandCard3D> CSelfCardsController::popSpareTile() {
    // Null means the caller must build a tile itself.
    if (!sparesCurrent() || _spare_tiles.empty()) return nullptr;
    eng::Ref<CSelfHandCard3D> tile = std::move(_spare_tiles.back());
    _spare_tiles.pop_back();
    return tile;
}

eng::Ref<CSelfHandCard3D> CSelfCardsController::takeHandCard(bool lay) {
    // The tile returned here is not entered in _hand_cards; it stands at the place of slot 1 until
    // the caller moves it.
    if (lay && sparesCurrent() && !_spare_laid_tiles.empty()) {
        // Dressed in the laid look already: only its place is left.
        eng::Ref<CSelfHandCard3D> tile = std::move(_spare_laid_tiles.back());
        _spare_laid_tiles.pop_back();
        card3d::put(tile.get(), handCardPlace(1));
        return tile;
    }
    // Also reached for a laid tile when no laid spare is left; init then dresses a standing spare
    // in the laid look.
    eng::Ref<CSelfHandCard3D> tile = popSpareTile();
    if (!tile) tile = eng::make<CSelfHandCard3D>();
    tile->init(_looks[lay ? 1 : 0], handCardPlace(1));  // as handCardItem(1, lay), without copying the look
    return tile;
}

void CSelfCardsController::reset() {
    // Written directly, so _onSelectedIndexFunc is not called for a reset.
    _selected_index = 0;
    _lay = false;
    _dark_card_value = InvalidValue;
    _corner_config.reset();
    _ting_list.clear();
    // Must be cleared before the refresh at the end of this method, which does nothing while the
    // lock is set.
    _lock_hand_cards = false;
    _heap_missed = false;
    forgetGesture();
    for (auto& tile : _hand_cards) {
        if (!tile) continue;
        tile->setCanTouch(false);
        tile->setCanOut(false);
        tile->hideMask();
    }
    // Empties the list and lays the hand again, which applies the values reset above.
    setHandCardsTing({});
}

void CSelfCardsController::forgetGesture() {
    // With no gesture tile, later MOVED, ENDED and CANCELED events are ignored until a new BEGAN.
    _touch_start_pos.reset();
    _drag_began = false;
    _gesture_tile = nullptr;
}

void CSelfCardsController::setSelectedIndex(int slot) {
    // The callback runs first, so during it the controller still holds the previous selection.
    if (_onSelectedIndexFunc) _onSelectedIndexFunc(slot);
    _selected_index = slot;
}

eng::Ref<CSelfHandCard3D> CSelfCardsController::newHandCard() { return CSelfHandCard3D::create(); }

void CSelfCardsController::layHandCards(bool lay, bool clear_ting) {
    // Set before the refresh, because layHandCard picks its look by this flag.
    _lay = lay;
    if (clear_ting) _ting_list.clear();
    refreshHandCards();
}

// Only stored. Melds take it up the next time addHeapCard runs, where a different value makes the
// group redraw.
void CSelfCardsController::setDarkCardValue(int value) { _dark_card_value = value; }

void CSelfCardsController::setCornerCardValue(std::shared_ptr<const card3d::CornerMap> corners) {
    // Takes effect when tiles are next laid. A null map means no marks.
    _corner_config = std::move(corners);
}

int CSelfCardsController::cornerOf(int value) const {
    if (!_corner_config || value == InvalidValue) return 0;
    auto it = _corner_config->find(value);
    return it == _corner_config->end() ? 0 : it->second;
}

int CSelfCardsController::modelHandLength() const {
    // The model's count, not the size of _hand_cards, which also counts hidden tiles kept for
    // reuse.
    return cards_3d_logic::instance().getCardsLength(UserIndex::down, LayoutCardsType::hand);
}

std::vector<int> CSelfCardsController::modelHand() const {
    return cards_3d_logic::instance().getCards(UserIndex::down, LayoutCardsType::hand);
}

card3d::Place CSelfCardsController::handCardPlace(int slot) const { return handCardPlace(slot, modelHandLength()); }

card3d::Place CSelfCardsController::handCardPlace(int slot, int n) const {
    const Metrics& t = _m;
    // Slots advance by the width less the shared border: 72 - 8 = 64 at scale 1, so slot 3 starts
    // 128 to the right of slot 1.
    float x = _hand_cards_start_x + (slot - 1) * (t.hand_width - t.hand_edge);
    float y = t.hand_base_y;
    float scale = t.hand_scale;
    if (_selected_index != 0) {
        // The extra size as a fraction, here 0.2. The selected tile moves by half its growth, 7.2
        // right and 10.8 up at scale 1, so its left and lower edges stay put; the tiles to its
        // right move by the full 14.4.
        const float r = (t.selected_scale - t.hand_scale) / t.hand_scale;
        if (slot == _selected_index) {
            scale = t.selected_scale;
            x += t.hand_width * r / 2;
            y += t.hand_height * r / 2;
        } else if (slot > _selected_index) {
            x += t.hand_width * r;
        }
    }
    // Sets the last tile apart when the count leaves 2 over threes, as with 14, 11 or 8 tiles;
    // with 13 there is no gap. n is the model's length, so the slot must be counted against that.
    if (slot == n && n % 3 == 2) x += t.catch_space;
    return {x, y, scale};
}

// The record in the form the seat layout files use.
card3d::LayoutInfo CSelfCardsController::makeHandCardLayoutInfo(int slot, bool lay) const {
    const CSelfHandCard3D::Item item = handCardItem(slot, lay);
    auto part = [](const std::string& file, const card3d::Place& p) {
        return card3d::json{{"file", file}, {"x", p.x}, {"y", p.y}, {"scale", p.scale}};
    };
    card3d::LayoutInfo info;
    info.own = {
        {"id", slot - 1},
        {"ground", part(item.ground, item.ground_at)},
        {"card", part(item.card, item.card_at)},
        {"corner", part(item.corner, item.corner_at)},
        {"zorder", kTileZ},
    };
    info.base_x = 0;
    info.base_y = 0;
    // The record's zorder is relative: base 1000 plus 16 gives the same 1016 that handCardLook
    // stores directly.
    info.base_z = kHandZ;
    return info;
}

// An own-hand tile's place, as read values: what a refresh of the hand gives each tile.
CSelfHandCard3D::Item CSelfCardsController::handCardItem(int slot, bool lay) const {
    // Copies the shared look, so setting the place changes this item only.
    CSelfHandCard3D::Item item = *_looks[lay ? 1 : 0];
    item.ground_at = handCardPlace(slot);
    return item;
}

CSelfHandCard3D::Item CSelfCardsController::handCardLook(bool lay) {
    CSelfHandCard3D::Item item;
    item.ground = lay ? kLyingBody : kStandingBody;
    item.card = kFace;
    // The place of the face and corner on the body. The body's own place is not set here, since it
    // differs from slot to slot.
    item.card_at = {-36, lay ? -38.f : -55.f, 0.7f};
    item.corner = kCorner;
    item.corner_at = {-21, lay ? -16.f : -28.f, 1};
    item.has_card = item.has_corner = true;
    item.z = kHandZ + kTileZ;
    return item;
}

CTiledCard3D::Item CSelfCardsController::heapTileItem(int position, int tile) const {
    // Out-of-range numbers are pulled to the nearest valid one, so the table lookups below stay
    // inside their arrays.
    const int g = std::clamp(position, 1, kHeapPlaces);
    const int t = std::clamp(tile, 1, 4);
    const eng::Vec2 p = _m.heap_pos[g] + _m.heap_card_pos[t];
    CTiledCard3D::Item item;
    item.ground = kLyingBody;
    item.back = kHeapBack;
    item.ground_at = {p.x, p.y, _m.heap_scale};
    item.card = kFace;
    item.card_at = {-36, -37, 0.7f};
    item.corner = kCorner;
    item.corner_at = {-21, -16, 0.7f};
    // Four z-orders per group, rising with the tile: group 2, tile 3 gets 1000 + 4 + 2 = 1006. The
    // fourth tile thus draws over the middle one it lies on.
    item.z = kHandZ + 4 * (g - 1) + (t - 1);
    return item;
}

card3d::json CSelfCardsController::makeSingleHeapCardLayoutInfo(int /*count*/, int position, int tile) const {
    const CTiledCard3D::Item item = heapTileItem(position, tile);
    auto part = [](const std::string& file, const card3d::Place& at) {
        return card3d::json{{"file", file}, {"x", at.x}, {"y", at.y}, {"scale", at.scale}};
    };
    card3d::json ground = part(item.ground, item.ground_at);
    ground["back"] = item.back;
    return {
        {"id", std::clamp(tile, 1, 4) - 1},
        {"ground", ground},
        {"card", part(item.card, item.card_at)},
        {"corner", part(item.corner, item.corner_at)},
        {"zorder", item.z - kHandZ},
    };
}

// Place, scale and z are only starting values; addHeapCard sets them from the anchor tile once the
// meld is known.
CHandledCards3D::Arrow CSelfCardsController::heapArrow() { return {kArrow, {0, 0}, 1, kHandZ + 4}; }

card3d::LayoutInfo CSelfCardsController::makeHeapCardLayoutInfo(int position) const {
    card3d::json items = card3d::json::array();
    // Each item repeats the numbers from heapTileItem, so the record form and the direct form
    // built by newHeapCard agree.
    for (int t = 1; t <= 4; ++t) items.push_back(makeSingleHeapCardLayoutInfo(0, position, t));
    const CHandledCards3D::Arrow arrow = heapArrow();
    card3d::LayoutInfo info;
    info.own = {
        {"id", position - 1},
        {"direct",
         {{"file", arrow.file}, {"x", arrow.at.x}, {"y", arrow.at.y}, {"scale", arrow.scale}, {"zorder", arrow.z - kHandZ}}},
        {"items", items},
    };
    info.base_x = 0;
    info.base_y = 0;
    info.base_z = kHandZ;
    return info;
}

eng::Vec2 CSelfCardsController::getHandCardPosition(int slot) const {
    const card3d::Place p = handCardPlace(slot);
    return {p.x, p.y};
}

void CSelfCardsController::refreshHandCardStartPosition() {
    const int n = static_cast<int>(cards_3d_logic::instance().getHeaps(UserIndex::down).size());
    if (n < 1) {
        _hand_cards_start_x = _m.hand_base_x;
        return;
    }
    // Melds past the last place are not drawn; the hand follows the last drawn group.
    const int g = std::min(n, kHeapPlaces);
    // The computed place serves only when the group or its third tile is missing. Otherwise the
    // tile's actual position counts, and asking for the group builds it if it is not there yet.
    float third_x = _m.heap_pos[g].x + _m.heap_card_pos[3].x;
    if (CHandledCards3D* group = getHeapCard(g))
        if (CTiledCard3D* tile = group->getCard(3)) third_x = tile->getPositionX();
    // From the centre of the third tile to the centre of the first hand tile: half a meld tile,
    // the gap, half a hand tile. At s = 1 that is 28.8 + 10 + 36 = 74.8.
    _hand_cards_start_x = third_x + _m.heap_width / 2 + _m.heap_hand_space + _m.hand_width / 2;
}

bool CSelfCardsController::handLaysAlike() const {
    // Surplus hidden tiles do not matter here, but fewer tiles than the model holds do.
    if (_lock_hand_cards || _hand_cards.size() < static_cast<size_t>(modelHandLength())) return false;
    // The z-order also tells a dragged tile from one in place, since dragging raises it to
    // kDraggedZ.
    const int z = _looks[_lay ? 1 : 0]->z;
    return std::all_of(_hand_cards.begin(), _hand_cards.end(),
                       [z](const auto& tile) { return tile->getLocalZOrder() == z; });
}

// -- drawing ---------------------------------------------------------------------------------------------

CSelfHandCard3D* CSelfCardsController::getHandCard(int slot) {
    // Builds each missing tile up to the slot asked for, so a read of a high slot makes the hand
    // grow. Without a root there is nothing to attach them to.
    if (slot < 1 || !_root) return nullptr;
    while (static_cast<int>(_hand_cards.size()) < slot) adoptHandCard(newHandCard());
    return _hand_cards[static_cast<size_t>(slot - 1)].get();
}

void CSelfCardsController::adoptHandCard(eng::Ref<CSelfHandCard3D> tile) {
    // The name is formed before the tile joins the list, hence the + 1.
    tile->setName("_hand_cards[" + std::to_string(_hand_cards.size() + 1) + "]");
    _root->addChild(tile.get(), tile->getLocalZOrder());
    tile->setController(this);
    tile->setCanTouch(true);
    _hand_cards.push_back(std::move(tile));
}

bool CSelfCardsController::addHandCard(int value, std::optional<int> slot) {
    // The default slot follows the last tile built, hidden ones included, not the last one
    // visible.
    return layHandCard(value, slot.value_or(static_cast<int>(_hand_cards.size()) + 1), modelHandLength());
}

bool CSelfCardsController::layHandCard(int value, int i, int n) {
    // One shared record per look, placed apart: a refresh of the hand copies no frame names.
    const CSelfHandCard3D::Look& look = _looks[_lay ? 1 : 0];
    // Only the slot directly after the last takes this path. A slot further on goes through
    // getHandCard, which fills the ones between.
    if (i == static_cast<int>(_hand_cards.size()) + 1 && _root) {
        // Laid before it joins the table: made new, it would be dressed once in a record replaced at once.
        eng::Ref<CSelfHandCard3D> tile = popSpareTile();
        if (!tile) tile = eng::make<CSelfHandCard3D>();
        tile->lay(look, handCardPlace(i, n), value, cornerOf(value));
        adoptHandCard(std::move(tile));
        return true;
    }
    CSelfHandCard3D* tile = getHandCard(i);
    if (!tile) return false;
    // The result tells layHand whether this tile changed.
    return tile->lay(look, handCardPlace(i, n), value, cornerOf(value));
}

bool CSelfCardsController::removeHandCard(std::optional<int> slot) {
    if (_hand_cards.empty()) return false;
    const int i = slot.value_or(static_cast<int>(_hand_cards.size()));
    if (i < 1 || i > static_cast<int>(_hand_cards.size())) return false;
    CSelfHandCard3D* tile = _hand_cards[static_cast<size_t>(i - 1)].get();
    // Read before hideCard, which would alter the answer. The result is true only if there was
    // something to take away, and the tile stays in the list for reuse.
    const bool shown =
        tile->isVisible() || tile->getCardValue() != InvalidValue || tile->getVisualValue() != InvalidValue;
    tile->hideCard();
    return shown;
}

void CSelfCardsController::layHand(const std::vector<int>& values, int shown) {
    bool changed = false;
    const int n = modelHandLength();
    // shown must not exceed the size of values. The |= runs layHandCard for each slot, even after
    // one has reported a change; || would stop there.
    for (int i = 1; i <= shown; ++i) changed |= layHandCard(values[static_cast<size_t>(i - 1)], i, n);
    for (int i = static_cast<int>(_hand_cards.size()); i > shown; --i) changed |= removeHandCard(i);
    // Counts passes that altered something, at most one for each call however many tiles changed.
    if (changed) ++_hand_relays;
}

void CSelfCardsController::setHandCards(const std::vector<int>& values, std::optional<int> shown_count) {
    if (_lock_hand_cards) return;
    // Must precede the laying, since each place is measured from this start.
    refreshHandCardStartPosition();
    const int size = static_cast<int>(values.size());
    int shown = size;
    // A missing, zero or negative count means the whole list. Of 13 values a count of 4 lays 4,
    // and a count of 20 lays 13.
    if (shown_count && *shown_count > 0) shown = std::min(*shown_count, size);
    layHand(values, shown);
}

void CSelfCardsController::refreshHandCards() {
    // Also leaves _ting_list unapplied; it stays stored and is drawn by the first refresh after
    // the lock ends.
    if (_lock_hand_cards) return;
    // Laying tiles leaves the model as it is.
    const std::vector<int>& hand = cards_3d_logic::instance().getCards(UserIndex::down, LayoutCardsType::hand);
    // Does not work out the start of the hand again: a change of melds needs
    // refreshHandCardStartPosition first.
    layHand(hand, static_cast<int>(hand.size()));
    // Cleared on every tile before the listed ones are marked, so slots dropped from the list lose
    // their mark.
    for (auto& tile : _hand_cards) tile->hideTing();
    for (int slot : _ting_list)
        if (slot >= 1 && slot <= static_cast<int>(_hand_cards.size())) _hand_cards[static_cast<size_t>(slot - 1)]->showTing();
}

CHandledCards3D* CSelfCardsController::getHeapCard(int position) {
    // Melds past the fifth place get null, and addHeapCard then reports no change.
    if (position < 1 || position > kHeapPlaces || !_root) return nullptr;
    // Built strictly in order, so that a group's index is its position less one. Asking for group
    // 3 first also builds 1 and 2.
    while (static_cast<int>(_heap_cards.size()) < position) {
        const int g = static_cast<int>(_heap_cards.size()) + 1;
        eng::Ref<CHandledCards3D> group;
        // Moving the spare out empties its slot, so the same group cannot be handed out twice.
        if (sparesCurrent()) group = std::move(_spare_heaps[static_cast<size_t>(g)]);
        if (!group) group = newHeapCard(g);
        group->setName("_heap_cards[" + std::to_string(g) + "]");
        group->addToRoot(_root.get());
        _heap_cards.push_back(group);
    }
    return _heap_cards[static_cast<size_t>(position - 1)].get();
}

eng::Ref<CHandledCards3D> CSelfCardsController::newHeapCard(int position) const {
    std::array<std::optional<CTiledCard3D::Item>, 4> tiles;
    for (int t = 1; t <= 4; ++t) tiles[static_cast<size_t>(t - 1)] = heapTileItem(position, t);
    return CHandledCards3D::create(tiles, heapArrow());
}

bool CSelfCardsController::addHeapCard(int from, int type, int value, std::optional<int> position,
                                       std::optional<int> wild_value) {
    const int g = position.value_or(static_cast<int>(_heap_cards.size()) + 1);
    CHandledCards3D* group = getHeapCard(g);
    if (!group) return false;  // only five places
    // Static, so the reference below has a map to refer to when no corner config is set.
    static const card3d::CornerMap kNoCorners;
    const card3d::CornerMap& corners = _corner_config ? *_corner_config : kNoCorners;
    // Returning false here keeps an unchanged meld from counting as a relay in setHeapCards. A
    // concealed gang never takes this exit.
    if (group->shows(from, type, value, wild_value, corners, _dark_card_value)) return false;
    if (type == HandleType::d_gang) {
        group->setHandledData(from, type, value, wild_value);
        // Has to stand between the two calls: setHandledData may have put a back on tile 4, and
        // showCards reads the tile's value for its corner and dark mark.
        if (LayoutConfig::show_self_dark_gang_card_value)
            if (CTiledCard3D* t4 = group->getCard(4)) t4->setCardValue(value);
        group->showCards(corners, _dark_card_value);
    } else {
        group->show(from, type, value, wild_value, corners, _dark_card_value);
    }
    // The arrow sits over the raised fourth tile of a gang, otherwise over the middle tile.
    CTiledCard3D* anchor = group->getCard(HandleType::isGang(type) ? 4 : 2);
    if (anchor && group->arrow()) {
        eng::ImageView* arrow = group->arrow();
        // The offset is 60 in meld scale, which is 48 pixels at s = 1. One z-order above the
        // anchor keeps the arrow in front of it.
        arrow->setPosition(anchor->getPositionX(), anchor->getPositionY() + _m.heap_arrow_y);
        arrow->setScale(_m.heap_arrow_scale);
        arrow->setLocalZOrder(anchor->getLocalZOrder() + 1);
    }
    return true;
}

bool CSelfCardsController::removeHeapCard(std::optional<int> position) {
    if (_heap_cards.empty()) return false;
    const int g = position.value_or(static_cast<int>(_heap_cards.size()));
    if (g < 1 || g > static_cast<int>(_heap_cards.size())) return false;
    CHandledCards3D* group = _heap_cards[static_cast<size_t>(g - 1)].get();
    // An already hidden group reports no change. A group hidden here stays in the list, so later
    // positions keep their numbers.
    if (group->isHidden()) return false;
    group->hideCards();
    return true;
}

void CSelfCardsController::setHeapCards(const std::vector<MeldRecord>& melds) {
    // Laying melds now would move the hand's start under a running animation, so only the need is
    // noted. The melds themselves are read again from the model at the end.
    if (_lock_hand_cards) {
        _heap_missed = true;  // the end of the insertion draws them
        return;
    }
    const int n = static_cast<int>(melds.size());
    bool changed = false;
    for (int i = 1; i <= n; ++i) {
        const MeldRecord& m = melds[static_cast<size_t>(i - 1)];
        changed |= addHeapCard(m.from, m.type, m.value, i, m.cai_value);
    }
    // Hides the groups left from a longer list. With two melds now and four before, groups 4 and 3
    // go.
    for (int g = static_cast<int>(_heap_cards.size()); g > n; --g) changed |= removeHeapCard(g);
    if (changed) ++_heap_relays;
    // Kept to see whether the melds moved the hand. With _hold_hand set, the hand is laid again
    // only if they did.
    const float start = _hand_cards_start_x;
    refreshHandCardStartPosition();
    if (_hold_hand && _hand_cards_start_x == start) return;
    refreshHandCards();
}

// -- flags -----------------------------------------------------------------------------------------------

template <class F>
void CSelfCardsController::forSlots(const std::optional<std::vector<int>>& slots, F fn) {
    // No list means every tile, while an empty list means none. Slots outside the hand are
    // skipped.
    if (!slots) {
        for (auto& tile : _hand_cards) fn(tile.get());
        return;
    }
    for (int slot : *slots)
        if (slot >= 1 && slot <= static_cast<int>(_hand_cards.size())) fn(_hand_cards[static_cast<size_t>(slot - 1)].get());
}

void CSelfCardsController::setHandCardsCanTouch(bool on, const std::optional<std::vector<int>>& slots) {
    forSlots(slots, [on](CSelfHandCard3D* t) { t->setCanTouch(on); });
}
void CSelfCardsController::setHandCardsCanOut(bool on, const std::optional<std::vector<int>>& slots) {
    forSlots(slots, [on](CSelfHandCard3D* t) { t->setCanOut(on); });
}
void CSelfCardsController::setHandCardsDark(bool on, const std::optional<std::vector<int>>& slots) {
    forSlots(slots, [on](CSelfHandCard3D* t) { on ? t->showMask() : t->hideMask(); });
}
void CSelfCardsController::setHandCardsCanTouchByValue(bool on, const std::vector<int>& values) {
    // Matching goes by the value each tile currently holds, so the hand has to be laid before this
    // is called.
    auto slots = getHandCardsIndexByValue(values);
    if (!slots.empty()) setHandCardsCanTouch(on, slots);
}
void CSelfCardsController::setHandCardsCanOutByValue(bool on, const std::vector<int>& values) {
    auto slots = getHandCardsIndexByValue(values);
    if (!slots.empty()) setHandCardsCanOut(on, slots);
}
void CSelfCardsController::setHandCardsDarkByValue(bool on, const std::vector<int>& values) {
    auto slots = getHandCardsIndexByValue(values);
    if (!slots.empty()) setHandCardsDark(on, slots);
}

void CSelfCardsController::setHandCardsTing(const std::vector<int>& slots) {
    // Replaces the earlier list. The slots refer to the present order of the hand and are not
    // adjusted when it is sorted.
    _ting_list = slots;
    refreshHandCards();
}

void CSelfCardsController::setHandCardsTingByValue(const std::vector<int>& values) {
    setHandCardsTing(getHandCardsIndexByValue(values));
}

std::vector<int> CSelfCardsController::getHandCardsIndexByValue(const std::vector<int>& values) const {
    std::vector<int> slots;
    // Each matching tile is listed, in slot order: tiles 3, 5, 5 searched for 5 give slots 2 and
    // 3.
    for (size_t i = 0; i < _hand_cards.size(); ++i)
        if (std::find(values.begin(), values.end(), _hand_cards[i]->getCardValue()) != values.end())
            slots.push_back(static_cast<int>(i) + 1);
    return slots;
}

// -- touch -----------------------------------------------------------------------------------------------

int CSelfCardsController::FindCardIndex(const CSelfHandCard3D* tile) const {
    // 0 stands for a tile that is not in the hand, and is also the value for no selection.
    for (size_t i = 0; i < _hand_cards.size(); ++i)
        if (_hand_cards[i].get() == tile) return static_cast<int>(i) + 1;
    return 0;
}

void CSelfCardsController::touchEvent(eng::Widget* sender, TouchType type, CSelfHandCard3D* tile) {
    // Called for each event, before the checks that may ignore it.
    if (_onAnyTouchEventFunc) _onAnyTouchEventFunc(sender, type);
    if (!tile) return;
    // A gesture belongs to the tile that began it.
    if (_gesture_tile && tile != _gesture_tile) return;
    const std::optional<eng::Vec2> point = tile->getTouchPos();
    auto placeAtTouch = [&] {
        if (!point) return;
        // The touch point is converted into the root's coordinates, in which the tiles are placed.
        tile->setPosition(_root ? _root->convertToNodeSpace(*point) : *point);
    };

    switch (type) {
        case TouchType::BEGAN:
            _touch_start_pos = point;
            _drag_began = false;
            _gesture_tile = tile;
            break;
        case TouchType::MOVED:
            // Ignores the rest of a gesture that was forgotten meanwhile, for instance by
            // lockHandCards.
            if (!_gesture_tile) break;
            if (_drag_began) {
                placeAtTouch();
                break;
            }
            // A move of 12 across and 9 up adds up to 21 and starts a drag; 12 and 8 make 20 and
            // still count as a click.
            if (_touch_start_pos && point &&
                std::fabs(point->x - _touch_start_pos->x) + std::fabs(point->y - _touch_start_pos->y) > kDragThreshold) {
                _drag_began = true;
                setSelectedIndex(0);
                // Has to come before the lines below: it lays each tile at its normal place and
                // z-order and shows the ting marks again, which would undo the lift.
                refreshHandCards();
                tile->setLocalZOrder(kDraggedZ);
                tile->hideTing();
                placeAtTouch();
            }
            break;
        case TouchType::ENDED:
            if (!_gesture_tile) break;
            if (_drag_began) {
                // The gesture ends before the callback runs, so a callback that lays the hand anew
                // finds no drag in progress.
                _touch_start_pos.reset();
                _drag_began = false;
                _gesture_tile = nullptr;
                // Both conditions are needed. A tile dropped too low, or one that may not be
                // discarded, goes back to its slot through the refresh.
                if (tile->getPositionY() > kDiscardLineY && tile->canOut()) {
                    if (_onMoveCardOut) _onMoveCardOut(tile);
                } else {
                    refreshHandCards();
                }
            } else {
                // No drag began, so this is a click. The ting mark is hidden after OnCardClicked
                // because the refresh inside it shows the mark again.
                _gesture_tile = nullptr;
                OnCardClicked(tile);
                tile->hideTing();
            }
            break;
        case TouchType::CANCELED:
            if (!_gesture_tile) break;
            forgetGesture();
            refreshHandCards();
            break;
    }
}

void CSelfCardsController::OnCardClicked(CSelfHandCard3D* tile) {
    const int i = FindCardIndex(tile);
    // A second click on the raised tile discards it. The test for 0 matters because an unknown
    // tile and no selection are both 0. If the tile may not go out, the click just selects it
    // again.
    if (i != 0 && i == _selected_index && tile->canOut()) {
        // The selection is dropped and the hand laid flat before the callback is told of the
        // discard.
        setSelectedIndex(0);
        refreshHandCards();
        if (_onClickCardOut) _onClickCardOut(tile);
        return;
    }
    setSelectedIndex(i);
    refreshHandCards();
    if (_onClickCard) _onClickCard(tile);
}

void CSelfCardsController::lockHandCards() {
    // While this is set, setHandCards, refreshHandCards and setHeapCards return without drawing.
    _lock_hand_cards = true;
    // A drag under way is abandoned, so its remaining events cannot move a tile during the
    // animation.
    forgetGesture();
    for (auto& tile : _hand_cards) tile->setTouchPaused(true);
}

void CSelfCardsController::unlockHandCards() {
    _lock_hand_cards = false;
    for (auto& tile : _hand_cards) tile->setTouchPaused(false);
}

void CSelfCardsController::insertLastCardInHandCards(int p) {
    // p is the slot being vacated, and the last tile of the hand moves into the order of the
    // others.
    const std::vector<int> hand = modelHand();
    const int n = static_cast<int>(hand.size());
    // If p is the last slot there is no gap to close. In each of these cases nothing is locked and
    // the finish callback is not called.
    if (n == 0 || p == n || p < 1 || p > n || !_root) return;
    lockHandCards();

    CSelfHandCard3D* moving = getHandCard(n);
    const int v = hand[static_cast<size_t>(n - 1)];
    std::vector<int> others;
    // Leaves out the vacated slot and the moving tile, so n - 2 values remain and the target lies
    // between 1 and n - 1.
    for (int i = 1; i <= n; ++i)
        if (i != p && i != n) others.push_back(hand[static_cast<size_t>(i - 1)]);

    // The end of the remaining tiles, used when no value is greater. Otherwise the tile goes
    // before the first greater one: 5 among 2, 4, 7, 9 gets slot 3.
    int k = n - 1;
    if (_findCardInHandPosition) {
        k = _findCardInHandPosition(others, v);
    } else {
        for (size_t i = 0; i < others.size(); ++i)
            if (others[i] > v) { k = static_cast<int>(i) + 1; break; }
    }
    // n is at least 2 here, since with one tile p would equal n, so the range is not empty.
    k = std::clamp(k, 1, n - 1);  // the rule comes from the game; keep it inside the hand

    // All targets are taken before the first tile moves. Index 0 is unused.
    std::vector<eng::Vec2> place(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) place[static_cast<size_t>(i)] = getHandCardPosition(i);

    const float make_room = 0.15f * kInsertBase;
    auto shift = [&](int slot, int to) {
        CSelfHandCard3D* t = getHandCard(slot);
        // Ends an earlier movement, which would otherwise pull the tile towards another place.
        t->stopAllActions();
        t->runAction(eng::MoveTo::create(make_room, place[static_cast<size_t>(to)]));
    };
    // The tiles between gap and target step one slot towards the gap. With p = 2 and k = 4, slots
    // 3 and 4 move to 2 and 3; with p = 4 and k = 2, slots 2 and 3 move to 3 and 4. If p equals k,
    // none moves.
    if (p < k)
        for (int i = p + 1; i <= k; ++i) shift(i, i - 1);
    else if (p > k)
        for (int i = k; i <= p - 1; ++i) shift(i, i + 1);

    auto finish = eng::CallFunc::create([this] {
        // The order counts: the model is sorted first so the refresh lays the new order, and the
        // lock is lifted before it because a locked refresh does nothing.
        cards_3d_logic::instance().sortHandCards(UserIndex::down);
        unlockHandCards();
        if (_heap_missed) {
            // A claim came while the hand was locked: its meld shows now, and the hand moves after it.
            _heap_missed = false;
            setHeapCards(cards_3d_logic::instance().getHeaps(UserIndex::down));
            // With _hold_hand set, setHeapCards may leave the hand alone, but after the sort it
            // must be laid in any case.
            if (_hold_hand) refreshHandCards();
        } else {
            refreshHandCards();
        }
        if (_onInsertHandCardFinish) _onInsertHandCardFinish();
    });
    const eng::Vec2 target = place[static_cast<size_t>(k)];
    moving->stopAllActions();
    // The last remaining slot lies next to the moving tile, so it slides straight there in 0.175
    // seconds without lifting.
    if (k == n - 1) {
        moving->runAction(eng::Sequence::create({moveTo(0.35f * kInsertBase, target), finish}));
    } else {
        // Otherwise it goes up, across and down, passing over the tiles between. The sideways time
        // grows with the distance: for n = 14 and k = 4 it is 0.075 * 0.5 * 8 = 0.3 seconds, and
        // for k = 12 it is 0.
        const eng::Vec2 up{moving->getPositionX(), target.y + kInsertLift};
        const eng::Vec2 across{target.x, target.y + kInsertLift};
        moving->runAction(eng::Sequence::create({moveTo(0.15f * kInsertBase, up),
                                                 moveTo(0.075f * kInsertBase * static_cast<float>(n - 2 - k), across),
                                                 moveTo(0.15f * kInsertBase, target), finish}));
    }
}
