/*
 * Draws the hands, melds, discards and flowers of four seats under one root node and plays the
 * discard flights and claim animations. Moves such as catchCard, handle and outCard change the
 * cards_3d_logic model first, then call refreshLayout to bring the tiles into line with it. The
 * local seat's hand and melds are passed to CSelfCardsController; the other piles live here in
 * slot lists whose tiles are made once, hidden when not needed and used again. Pile records,
 * spares and looks read ahead save repeated work, and must be dropped when the layout or the
 * resources they came from change.
 */
#include "cards_3d_layout.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "Controls/3D/CSelfCardsController.h"
#include "cards_3d_logic.h"
#include "eng/action.h"
#include "eng/resources.h"
#include "frame_tools.h"
#include "host/script.h"
#include "table_3d_layout.h"

namespace {
const char* const kSheets[] = {"cards", "backs", "corners"};
const char* const kHandleAniName = "dh_cpght";
// The order is the order of the faces: face i of a claim goes on bone i, so a run or a peng fills
// the first three and an exposed gang all four.
const char* const kHandleAniBones[] = {"Layer12", "Layer13", "Layer14", "Layer4"};
constexpr const char* kFadeKey = "cards_3d_layout.fade";
constexpr const char* kSpareKey = "cards_3d_layout.spares";
constexpr size_t kSpareHandCards = 12;  // the most one step of the deal adds
constexpr int kSpareHeapSlots = 4;      // the melds a seat can make
constexpr float kFlightTime = 0.2f;
constexpr float kFadeTime = 0.8f;
// Eight ticks of 0.1 s cover the 0.8 s fade, each taking about an eighth of the opacity.
constexpr float kFadeTick = 0.1f;
constexpr const char* kReadAheadKey = "cards_3d_layout.read_ahead";
constexpr int kWhiteDragon = 47;

std::string sheetPath(const char* name) { return std::string(Layout3DpListPath) + name + ".plist"; }
std::string handleAniFile() { return std::string(Layout3DAnimationPath) + kHandleAniName + ".ExportJson"; }

// The base point is copied even when there is no item, so a caller has to test ref or has_item()
// before taking the record as a real place.
card3d::LayoutInfo toInfo(const layout3d::LayoutInfo& l) {
    card3d::LayoutInfo info;
    if (l.item && l.item->is_object()) info.ref = l.item;
    info.base_x = l.x;
    info.base_y = l.y;
    info.base_z = l.zorder;
    return info;
}

// Slots count from 1. A slot outside the list and a place still empty both give nullptr, so
// callers need one test for the two. The list keeps the tile; the pointer is borrowed.
template <class T>
T* slotOf(const std::vector<eng::Ref<T>>& list, int slot) {
    if (slot < 1 || slot > static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(slot - 1)].get();
}

// Growing the list may leave empty places below the new slot, which is why walks over these lists
// test each entry. The slot must be at least 1, as callers check, since slot 0 would index before
// the start.
template <class T>
void putSlot(std::vector<eng::Ref<T>>& list, int slot, eng::Ref<T> w) {
    if (static_cast<int>(list.size()) < slot) list.resize(static_cast<size_t>(slot));
    list[static_cast<size_t>(slot - 1)] = std::move(w);
}

// Corner 0 means no mark, the answer for a value that isn't in the map.
int cornerIn(const card3d::CornerMap& corners, int value) {
    auto it = corners.find(value);
    return it == corners.end() ? 0 : it->second;
}

// A lying tile shown or hidden only when that changes it; returns whether it did.
bool showTile(CTiledCard3D* w, int value, int corner, bool dark) {
    if (w->shows(value, corner, dark)) return false;
    w->showCard(value, corner, dark);
    return true;
}
// Takes nullptr so that the result of slotOf can be passed straight in. The return value says
// whether anything changed, which refreshLayout uses to count relays.
bool hideTile(CTiledCard3D* w) {
    if (!w || w->isHidden()) return false;
    w->hideCard();
    return true;
}

// "list[seat][slot]", built in one allocation: every new tile of a pile is named.
std::string slotName(const char* list, int seat, int slot) {
    // Two ints of up to 11 characters and four brackets need 26 of the 32 places.
    // slotName("_out_cards", 3, 12) gives "_out_cards[3][12]".
    char tail[32];
    char* p = tail;
    for (int n : {seat, slot}) {
        *p++ = '[';
        // The limit stops one short of the end, leaving room for the closing bracket.
        p = std::to_chars(p, tail + sizeof tail - 1, n).ptr;
        *p++ = ']';
    }
    std::string name;
    name.reserve(std::strlen(list) + static_cast<size_t>(p - tail));
    name.append(list).append(tail, p);
    return name;
}
}  // namespace

cards_3d_layout& cards_3d_layout::instance() { return script::per_visit<cards_3d_layout>(); }

cards_3d_layout::cards_3d_layout() = default;

// The scheduled callbacks and the flights' end callbacks capture this object, so they are stopped
// before its members go.
cards_3d_layout::~cards_3d_layout() {
    stopMotion();
    if (_view_root) _view_root->unschedule(kSpareKey);
    stopReadAhead();
}

bool cards_3d_layout::isSelfIndex(int seat) { return seat == UserIndex::down; }

cards_3d_logic& cards_3d_layout::getLogic() { return cards_3d_logic::instance(); }

// -- lifecycle -------------------------------------------------------------------------------------------

void cards_3d_layout::init(eng::Node* root, eng::Size view_size, int user_count, int max_hand) {
    // The same change from 3 to 4 that folderFor makes, done here so that the stored count agrees
    // with the folder in use.
    _user_count = user_count == 3 ? 4 : user_count;
    _max_hand = max_hand;

    auto& frames = eng::SpriteFrameCache::instance();
    for (const char* sheet : kSheets) frames.addSpriteFramesWithFile(sheetPath(sheet));
    auto& bones = eng::ArmatureDataManager::instance();
    bones.removeArmatureFileInfo(handleAniFile());
    bones.addArmatureFileInfo(handleAniFile());

    // Stops what an earlier init started while _view_root still names the old root. Once the new
    // root is stored, the timers on the old one can't be reached from here.
    stopMotion();
    if (_view_root) _view_root->unschedule(kSpareKey);
    _spare_hand_cards.clear();
    stopReadAhead();
    _view_root = root;
    _view_size = view_size;
    // One map is shared with the own-hand controller below, so both sides read the same corners.
    _corner_config = std::make_shared<card3d::CornerMap>();
    _dark_card_value = InvalidValue;
    touchPiles();
    // The lists are indexed by the seat number itself, so they have five entries and entry 0
    // belongs to no seat.
    for (int v = 0; v <= 4; ++v) {
        _hand_cards[static_cast<size_t>(v)].clear();
        _heap_cards[static_cast<size_t>(v)].clear();
        _out_cards[static_cast<size_t>(v)].clear();
        _hua_cards[static_cast<size_t>(v)].clear();
        _handle_ani[static_cast<size_t>(v)] = nullptr;
        _spare_ani[static_cast<size_t>(v)] = nullptr;
    }
    _card_imgs.clear();

    _layout_folder = layout3d::folderFor(_user_count, _max_hand);
    initLayout(_layout_folder, view_size);

    CSelfCardsController::instance().init(root, view_size, _max_hand, {}, {});
    CSelfCardsController::instance().setCornerCardValue(_corner_config);
    cards_3d_logic::instance().init();
    registerOwnCallbacks();
    // Scheduled under its own key, which init, destroy and the destructor use to take it off
    // again.
    if (_view_root) _view_root->schedule([this](float dt) { makeSpare(dt); }, kSpareKey);
}

// Spreads the making of tiles over many ticks by doing one piece of work per call. Hand tiles come
// first, then the records needed for the deal, meld groups, claim animations and the remaining
// records; frame lookups run once nothing else is left.
void cards_3d_layout::makeSpare(float) {
    size_t missing = 0;  // tiles the other seats' hands may still need
    for (int seat = 1; seat <= 4; ++seat) {
        const size_t made = _hand_cards[static_cast<size_t>(seat)].size();
        const size_t full = static_cast<size_t>(_max_hand);
        // Tested before the subtraction, which is unsigned and would wrap for a list longer than
        // _max_hand.
        if (!isSelfIndex(seat) && made < full) missing += full - made;
    }
    // With _max_hand 14 and three empty hands 42 tiles are missing, so the cap of 12 decides. With
    // 5 missing no more than 5 spares are asked for.
    if (_spare_hand_cards.size() < std::min(missing, kSpareHandCards)) {
        _spare_hand_cards.push_back(CHandCard3D::create());
        return;
    }
    // The chain stops at the first step that did something, so its order is the order of priority.
    if (readItemAhead(true) || makeSpareHeap() || makeSpareAni() || readItemAhead(false)) return;
    card3d::FrameLookups::instance().lookUpAhead();
}

// _item_ahead is one running number for count, seat and slot, with 4 * 17 = 68 steps per count.
// Step 75 is 75 / 68 = 1, count 14; 7 / 17 + 1 = seat 1; 75 % 17 + 1 = slot 8. Returns true after
// reading one new item and false when the range is used up.
bool cards_3d_layout::readItemAhead(bool deal_only) {
    static constexpr int kCounts[] = {13, 14, 11, 10, 8, 7};  // the deal's count first
    constexpr int kSlots = 17;                                 // past the longest list
    constexpr int kPerCount = 4 * kSlots;
    const int end = deal_only ? kPerCount : static_cast<int>(std::size(kCounts)) * kPerCount;
    while (_item_ahead < end) {
        // Moved on before the tests, so a skipped slot isn't met again until forgetHandItems sets
        // the number back to 0. The later call for all counts continues where the deal's part
        // ended.
        const int at = _item_ahead++;
        const int seat = at % kPerCount / kSlots + 1, slot = at % kSlots + 1;
        const auto list = layout3d::handList(kCounts[at / kPerCount]);
        if (isSelfIndex(seat) || !list) continue;
        const card3d::LayoutInfo info = getLayoutInfo(seat, layout3d::LayoutKind::wall, *list, slot);
        // Counts 13 and 14 both use list 14, so the second pass over it finds its items already
        // read and runs through without ending the tick.
        if (!info.ref || _hand_items.contains(info.ref)) continue;
        handItem(info);
        return true;
    }
    return false;
}

// Spare groups are made from a layout record and the resources of one generation, so they go when
// either changes. Clearing the tried marks lets makeSpareHeap make them anew.
void cards_3d_layout::dropSpareHeaps() {
    for (auto& seat : _spare_heaps)
        for (auto& g : seat) g = nullptr;
    _spare_heap_tried = {};
    _spare_generation = eng::resourceGeneration();
}

bool cards_3d_layout::makeSpareHeap() {
    if (_spare_generation != eng::resourceGeneration()) dropSpareHeaps();
    for (int seat = 1; seat <= 4; ++seat) {
        if (isSelfIndex(seat)) continue;
        const size_t s = static_cast<size_t>(seat);
        // Starts behind the groups the seat already has, since those slots won't ask newHeapCard
        // again.
        for (int slot = static_cast<int>(_heap_cards[s].size()) + 1; slot <= kSpareHeapSlots; ++slot) {
            const size_t i = static_cast<size_t>(slot);
            if (_spare_heap_tried[s][i]) continue;
            // Marked before the attempt: a slot whose group can't be made is then tried once, not
            // at every tick. A spare that has been used isn't made again either.
            _spare_heap_tried[s][i] = true;
            _spare_heaps[s][i] =
                CHandledCards3D::create(getLayoutInfo(seat, layout3d::LayoutKind::heap, layout3d::kItems, slot));
            return true;
        }
    }
    return false;
}

bool cards_3d_layout::makeSpareAni() {
    // Without its data a claim logs the missing animation: that one stays at the claim.
    const eng::ArmatureData* data = eng::ArmatureDataManager::instance().getArmatureData(kHandleAniName);
    if (!data) return false;
    // A spare belongs to the animation data it was made from. When that data or the resource
    // generation changes, the spares of all seats are dropped before new ones are made.
    if (data != _spare_ani_data || _spare_ani_generation != eng::resourceGeneration()) {
        for (auto& a : _spare_ani) a = nullptr;
        _spare_ani_data = data;
        _spare_ani_generation = eng::resourceGeneration();
    }
    for (int seat = 1; seat <= 4; ++seat) {
        const size_t s = static_cast<size_t>(seat);
        // A seat needs one animation, which it keeps after its first claim, so a seat that has one
        // or has a spare is passed over.
        if (_handle_ani[s] || _spare_ani[s]) continue;
        _spare_ani[s] = eng::Armature::create(kHandleAniName);
        return true;
    }
    return false;
}

// The spare is taken from its place whether or not it fits. One made from other data or another
// generation is let go on return, and a fresh animation is made instead.
eng::Ref<eng::Armature> cards_3d_layout::newHandleAni(int seat) {
    const size_t s = static_cast<size_t>(seat);
    eng::Ref<eng::Armature> ani = std::move(_spare_ani[s]);
    const eng::ArmatureData* data = eng::ArmatureDataManager::instance().getArmatureData(kHandleAniName);
    if (ani && data == _spare_ani_data && _spare_ani_generation == eng::resourceGeneration()) return ani;
    return eng::Armature::create(kHandleAniName);
}

eng::Ref<CHandledCards3D> cards_3d_layout::newHeapCard(int seat, int slot) {
    // Checked here as well as in makeSpareHeap, because the resources may have changed since the
    // last tick.
    if (_spare_generation != eng::resourceGeneration()) dropSpareHeaps();
    if (slot >= 1 && slot <= kSpareHeapSlots) {
        const size_t s = static_cast<size_t>(seat), i = static_cast<size_t>(slot);
        if (auto group = std::move(_spare_heaps[s][i])) return group;
    }
    return CHandledCards3D::create(getLayoutInfo(seat, layout3d::LayoutKind::heap, layout3d::kItems, slot));
}

// Any spare will do for any seat and slot, because layHandCard gives the tile its look afterwards.
// Meld groups differ: they are made for one seat and slot.
eng::Ref<CHandCard3D> cards_3d_layout::newHandCard() {
    if (_spare_hand_cards.empty()) return CHandCard3D::create();
    eng::Ref<CHandCard3D> tile = std::move(_spare_hand_cards.back());
    _spare_hand_cards.pop_back();
    return tile;
}

void cards_3d_layout::initLayout(const std::string& folder, eng::Size view_size) {
    auto& table = table_3d_layout::instance();
    const float left = table._left_table_bg ? table._left_table_bg->getPositionX() : 0.f;
    const float right = table._right_table_bg ? table._right_table_bg->getPositionX() : 0.f;
    // Both caches go before the files are read again. _hand_items is keyed by the addresses of
    // JSON items, and an address may be used for a different item once the old file is released.
    forgetHandItems();
    dropSpareHeaps();
    _layout.initLayout(folder, view_size, left, right);
    const float w = view_size.width, h = view_size.height;
    _handle_ani_pos[UserIndex::left] = {240, h / 2 + 150};
    // For a 1280 by 720 view this is 125 * 2080 / 720, about 361, above the middle of the bottom
    // edge. The height test avoids a division by zero.
    _handle_ani_pos[UserIndex::down] = {w / 2, h > 0 ? 125 * (w + 800) / h : 0};
    _handle_ani_pos[UserIndex::right] = {w - 240, h / 2 + 150};
    _handle_ani_pos[UserIndex::up] = {w / 2, h - 100};
}

void cards_3d_layout::readLayoutFromFile(const std::string& path, int index) {
    forgetHandItems();
    dropSpareHeaps();
    _layout.readLayoutFromFile(path, index);
}

// The JSON stays the same here, but cached looks and spare groups were made from records that
// carry the base point, so they are dropped too.
void cards_3d_layout::configLayoutOffset(eng::Size view_size) {
    auto& table = table_3d_layout::instance();
    const float left = table._left_table_bg ? table._left_table_bg->getPositionX() : 0.f;
    const float right = table._right_table_bg ? table._right_table_bg->getPositionX() : 0.f;
    forgetHandItems();
    dropSpareHeaps();
    _layout.configLayoutOffset(view_size, left, right);
}

card3d::LayoutInfo cards_3d_layout::getLayoutInfo(int seat, const std::string& kind, const std::string& list,
                                               int slot) const {
    return toInfo(_layout.getLayoutInfo(seat, kind, list, slot));
}

card3d::LayoutInfo cards_3d_layout::getLayoutInfo(int seat, int kind, int list, int slot) const {
    return toInfo(_layout.getLayoutInfo(seat, kind, list, slot));
}

// Connects the own-hand controller, the model and the operation bar to this object. The lambdas
// read the stored functions when they are called, so a function set or replaced after init takes
// effect without registering again.
void cards_3d_layout::registerOwnCallbacks() {
    auto& self = CSelfCardsController::instance();
    self.setOnAnyTouchEventFunc([this](eng::Widget* w, TouchType t) {
        if (_on_any_touch_event_func) _on_any_touch_event_func(w, t);
    });
    self.setSelectedIndexFunc([this](int slot) {
        const auto& hand = cards_3d_logic::instance().getCards(UserIndex::down, LayoutCardsType::hand);
        // The slot counts from 1 and 0 means nothing selected, which clears the grey value. Slot 3
        // greys the value hand[2] on the table; a slot past the hand is ignored.
        if (slot < 0 || slot > static_cast<int>(hand.size())) return;
        setDarkCardValue(slot == 0 ? InvalidValue : hand[static_cast<size_t>(slot - 1)]);
    });
    self.setOnMoveCardOutFunc([this](CSelfHandCard3D* tile) { ownDiscard(tile, true); });
    self.setOnClickCardOutFunc([this](CSelfHandCard3D* tile) { ownDiscard(tile, false); });
    self.setOnClickCardFunc([this](CSelfHandCard3D* tile) {
        if (_click_card_func) _click_card_func(tile->getCardValue());
    });
    self.setOnInsertHandCardFinishFunc([] {});
    cards_3d_logic::instance().setSortCardsFunc(
        [this](const std::vector<int>& list) -> std::optional<std::vector<int>> {
            // Without a sorting function the list goes back in the order it came.
            if (!_sort_cards_func) return list;
            return _sort_cards_func(list);
        });

    _handle_select = CHandleSelect3D::create(_view_size);
    _handle_select->setName("_handle_select");
    _handle_select->setPosition(0, 0);
    if (_view_root) _view_root->addChild(_handle_select.get(), LayoutZOrder::HandleSelect);
    _handle_select->setOnResultFunc([this](const HandleResult& r) {
        if (_handle_clicked_func) _handle_clicked_func(r);
    });
}

void cards_3d_layout::setFindCardInHandPositionFunc(FindPositionFunc fn) {
    // An empty function is ignored, so the one set before stays in use.
    if (!fn) return;
    _find_card_in_hand_position_func = std::move(fn);
    CSelfCardsController::instance().setFindCardInHandPositionFunc(
        [this](const std::vector<int>& others, int drawn) {
            // The fallback places the drawn tile behind the others: with 13 others it gets slot
            // 14.
            return _find_card_in_hand_position_func ? _find_card_in_hand_position_func(others, drawn)
                                                    : static_cast<int>(others.size()) + 1;
        });
}

// Common end of a drag and a click. The move goes through outCard first, so the game's callback
// runs when the model has already been changed.
void cards_3d_layout::ownDiscard(CSelfHandCard3D* tile, bool by_drag) {
    if (!tile) return;
    // Read before the discard: discarding clears the tile's value.
    const int value = tile->getCardValue();
    const int slot = CSelfCardsController::instance().FindCardIndex(tile);
    std::optional<eng::Vec2> start;
    // The touch point is converted into the root's space, because outCard uses it as a position of
    // a child of the root. Without a touch point, outCard looks for a start itself.
    if (auto p = tile->getTouchPos()) start = _view_root ? _view_root->convertToNodeSpace(*p) : *p;
    outCard(UserIndex::down, value, start, slot > 0 ? std::optional<int>(slot) : std::nullopt);
    const ValueFunc& fn = by_drag ? _move_card_out_func : _click_card_out_func;
    if (fn) fn(value);
}

void cards_3d_layout::hideAll() {
    // The tiles are hidden without a change to the model. A pile record left standing would let
    // refreshLayout take the hidden pile for laid and skip it.
    touchPiles();
    for (int seat = 1; seat <= 4; ++seat) {
        for (auto& w : _hand_cards[static_cast<size_t>(seat)])
            if (w) w->hideCard();
        for (auto& w : _heap_cards[static_cast<size_t>(seat)])
            if (w) w->hideCards();
        for (auto& w : _out_cards[static_cast<size_t>(seat)])
            if (w) w->hideCard();
        for (auto& w : _hua_cards[static_cast<size_t>(seat)])
            if (w) w->hideCard();
    }
    auto& self = CSelfCardsController::instance();
    for (auto& t : self.handCards()) t->hideCard();
    for (auto& g : self.heapCards()) g->hideCards();
}

void cards_3d_layout::reset() {
    logStep("reset", [] { return card3d::json::object(); });
    // Hides the tiles but keeps them in their lists, so the next round uses them again instead of
    // making new ones.
    hideAll();
    cards_3d_logic::instance().reset();
    CSelfCardsController::instance().reset();
    _corner_config = std::make_shared<card3d::CornerMap>();
    touchPiles();
    // The controller must be given the new map, or it would go on reading the one shared before.
    CSelfCardsController::instance().setCornerCardValue(_corner_config);
    if (_last_out_card_indicator) _last_out_card_indicator->hidePoint();
}

// Cancels the flights, the delayed hiding of claim animations and the fade timer; their callbacks
// all use this object.
void cards_3d_layout::stopMotion() {
    for (auto& tile : _flying)
        if (tile) tile->stopAllActions();
    _flying.clear();
    for (auto& ani : _handle_ani)
        if (ani) ani->stopAllActions();
    stopFadeTick();
}

void cards_3d_layout::destroy() {
    // Runs before the tiles are destroyed and while _view_root is still set, since the timers are
    // taken off through it. That is also why the root is let go last.
    stopMotion();
    stopReadAhead();
    touchPiles();
    for (int seat = 0; seat <= 4; ++seat) {
        for (auto& w : _hand_cards[static_cast<size_t>(seat)])
            if (w) w->destroy();
        for (auto& w : _heap_cards[static_cast<size_t>(seat)])
            if (w) w->destroy();
        for (auto& w : _out_cards[static_cast<size_t>(seat)])
            if (w) w->destroy();
        for (auto& w : _hua_cards[static_cast<size_t>(seat)])
            if (w) w->destroy();
        _hand_cards[static_cast<size_t>(seat)].clear();
        _heap_cards[static_cast<size_t>(seat)].clear();
        _out_cards[static_cast<size_t>(seat)].clear();
        _hua_cards[static_cast<size_t>(seat)].clear();
    }
    if (_view_root) _view_root->unschedule(kSpareKey);
    _spare_hand_cards.clear();
    dropSpareHeaps();
    CSelfCardsController::instance().release();
    cards_3d_logic::instance().reset();
    auto& frames = eng::SpriteFrameCache::instance();
    for (const char* sheet : kSheets) frames.removeSpriteFramesFromFile(sheetPath(sheet));
    eng::ArmatureDataManager::instance().removeArmatureFileInfo(handleAniFile());
    _card_imgs.clear();
    // The widgets stay children of the root, which goes with the game layer; let go of it here.
    for (auto& ani : _handle_ani) ani = nullptr;
    for (auto& ani : _spare_ani) ani = nullptr;
    _last_out_card_indicator = nullptr;
    _handle_select = nullptr;
    _view_root = nullptr;
}

// -- diagnostics -----------------------------------------------------------------------------------------

std::string cards_3d_layout::dumpTab(const card3d::json& value, int indent) {
    // Nested values are written one step deeper under their key, and array elements are numbered
    // from 1. {"a":[5]} becomes "a:" and, on the next line, two spaces and "1: 5".
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    std::string out;
    if (value.is_object() || value.is_array()) {
        size_t i = 0;
        for (auto it = value.begin(); it != value.end(); ++it, ++i) {
            const std::string key = value.is_object() ? it.key() : std::to_string(i + 1);
            if (it->is_object() || it->is_array())
                out += pad + key + ":\n" + dumpTab(*it, indent + 1);
            else
                out += pad + key + ": " + it->dump() + "\n";
        }
        return out;
    }
    return pad + value.dump() + "\n";
}

void cards_3d_layout::insertLog(const std::string& name, const card3d::json& args) {
    // With both switches of LayoutConfig off this returns before the text is built. Printing logs
    // each line at once, while log_enable collects the lines for printLog.
    if (!LayoutConfig::log_enable && !LayoutConfig::print_enable) return;
    const std::string line = "cards_3d_layout:" + name + ":\t" + dumpTab(args) + "\n";
    if (LayoutConfig::print_enable) script::log(line);
    if (LayoutConfig::log_enable) _log += line;
}

void cards_3d_layout::printLog() {
    if (LayoutConfig::log_enable && !_log.empty()) script::log(_log);
}

// -- piles -----------------------------------------------------------------------------------------------

void cards_3d_layout::setHandCards(int seat, const std::optional<std::vector<int>>& values,
                                   std::optional<int> show_count) {
    logStep("setHandCards",
            [&] { return card3d::json{{"seat", seat}, {"values", values ? card3d::json(*values) : card3d::json()}}; });
    if (!validSeat(seat)) return;
    // Without values the model stays as it is and only the drawing changes, so the same hand can
    // be shown with another show_count.
    if (values) cards_3d_logic::instance().setCards(seat, LayoutCardsType::hand, *values);
    refreshLayout(seat, LayoutCardsType::hand, show_count);
}

void cards_3d_layout::setOutCards(int seat, const std::vector<int>& values) {
    logStep("setOutCards", [&] { return card3d::json{{"seat", seat}, {"values", values}}; });
    if (!validSeat(seat)) return;
    cards_3d_logic::instance().setCards(seat, LayoutCardsType::out, values);
    refreshLayout(seat, LayoutCardsType::out);
}

void cards_3d_layout::setHeapCards(int seat, const std::vector<HeapElement>& melds) {
    logStep("setHeapCards", [&] { return card3d::json{{"seat", seat}, {"count", melds.size()}}; });
    if (!validSeat(seat)) return;
    // The elements are turned into the model's own records, in the field order type, value, from,
    // wild value.
    std::vector<MeldRecord> records;
    records.reserve(melds.size());
    for (const HeapElement& e : melds) records.push_back({e._type, e._value, e._from, e.cai_value});
    cards_3d_logic::instance().setHeaps(seat, std::move(records));
    refreshLayout(seat, LayoutCardsType::heap);
}

void cards_3d_layout::setHuaCards(int seat, const std::vector<int>& values) {
    logStep("setHuaCards", [&] { return card3d::json{{"seat", seat}, {"values", values}}; });
    if (!validSeat(seat)) return;
    cards_3d_logic::instance().setCards(seat, LayoutCardsType::hua, values);
    refreshLayout(seat, LayoutCardsType::hua);
}

CardPosInfo cards_3d_layout::getLastHandCardInfo(int seat) {
    const CardPosInfo none{1234567, 1234567, 0};
    if (!validSeat(seat)) return none;
    const int n = cards_3d_logic::instance().getCardsLength(seat, LayoutCardsType::hand);
    if (n == 0) return none;
    auto& list = _out_cards[static_cast<size_t>(seat)];
    CTiledCard3D* w = slotOf(list, n);
    if (!w) {
        touchPile(seat, LayoutCardsType::out);
        auto tile = CTiledCard3D::create(getLayoutInfo(seat, layout3d::LayoutKind::out, layout3d::kItems, n));
        if (!tile) return none;
        tile->setName(slotName("_out_cards", seat, n));
        if (_view_root) _view_root->addChild(tile.get(), tile->getLocalZOrder());
        putSlot(list, n, tile);
        w = tile.get();
    }
    return {w->getPositionX(), w->getPositionY(), n};
}

eng::Button* cards_3d_layout::getHandleSelectButton(int index) {
    if (!_handle_select || !_handle_select->hasButtons()) return nullptr;
    return _handle_select->button(index);
}

// Only the hand and the melds of the local seat live in the controller; its discards and flowers
// are laid by refreshLayout like those of other seats.
void cards_3d_layout::refreshSelfCards(int kind, std::optional<int> show_count) {
    auto& self = CSelfCardsController::instance();
    auto& logic = cards_3d_logic::instance();
    if (kind == LayoutCardsType::hand)
        self.setHandCards(logic.getCards(UserIndex::down, LayoutCardsType::hand), show_count);
    else if (kind == LayoutCardsType::heap)
        self.setHeapCards(logic.getHeaps(UserIndex::down));
}

// Brings one pile into line with the model: it lays slots 1 to n, hides the tiles left above n and
// notes what was laid. Discards, melds and flowers whose record still matches are skipped whole;
// the hand has no such record and is laid each time.
void cards_3d_layout::refreshLayout(int seat, int kind, std::optional<int> show_count) {
    if (!validSeat(seat) || !LayoutCardsType::valid(kind)) return;
    auto& logic = cards_3d_logic::instance();
    // Returns before the relay counter at the end, so relayCount asks the controller for these two
    // piles.
    if (isSelfIndex(seat) && (kind == LayoutCardsType::hand || kind == LayoutCardsType::heap)) {
        refreshSelfCards(kind, show_count);
        return;
    }
    const size_t s = static_cast<size_t>(seat);
    bool changed = false;
    // A lying tile already showing what its slot's step would show is passed over here, as that step would
    // leave it; the resources cannot change while a pile is laid.
    const unsigned generation = eng::resourceGeneration();
    const int dark = _dark_card_value;
    // Answers without calling addOutCard or addHuaCard for a tile that needs no change. The grey
    // test has to stay the same as in those two methods, or a tile would be skipped in the wrong
    // look.
    auto showing = [&](const std::vector<eng::Ref<CTiledCard3D>>& list, int slot, int value, int corner) {
        const CTiledCard3D* w = slotOf(list, slot);
        return w && w->shows(value, corner, dark != InvalidValue && value == dark, generation);
    };
    switch (kind) {
        case LayoutCardsType::hand: {
            const std::vector<int>& hand = logic.getCards(seat, LayoutCardsType::hand);  // laying keeps the model
            const int n = static_cast<int>(hand.size());
            int shown = n;
            // A missing, zero or negative show_count shows the whole hand. With 13 tiles and a
            // count of 4, slots 1 to 4 are laid and the rest hidden.
            if (show_count && *show_count > 0) shown = std::min(*show_count, n);
            // Passes the full count n, not shown, so a partly shown hand already stands in the
            // places of the full hand.
            for (int i = 1; i <= shown; ++i) layHandCard(seat, hand[static_cast<size_t>(i - 1)], i, n);
            for (int i = static_cast<int>(_hand_cards[s].size()); i > shown; --i) removeHandCard(seat, i);
            changed = true;
            // Prepares the face-up places for this count and the next one, so that a later showing
            // of the hand finds them read.
            readAhead(seat, n);
            break;
        }
        case LayoutCardsType::out: {
            const std::vector<int>& out = logic.getCards(seat, LayoutCardsType::out);  // showing a tile keeps the model
            if (pileKept(seat, kind, out)) break;
            const int n = static_cast<int>(out.size());
            const card3d::CornerMap& corners = *_corner_config;
            for (int i = 1; i <= n; ++i) {
                const int v = out[static_cast<size_t>(i - 1)];
                if (!showing(_out_cards[s], i, v, cornerIn(corners, v))) changed |= addOutCard(seat, v, i);
            }
            // Tiles above the new count are hidden from the top down and stay in the list. With 20
            // tiles made and 18 discards, slots 20 and 19 are hidden.
            for (int i = static_cast<int>(_out_cards[s].size()); i > n; --i) changed |= removeOutCard(seat, i);
            // Must come after the loops: addOutCard and removeOutCard drop the pile's record
            // whenever they are called.
            keepPile(seat, kind, out);
            break;
        }
        case LayoutCardsType::heap: {
            if (pileKept(seat, logic.getHeaps(seat))) break;
            // Each record is read before its group is laid: laying one asks the game how a concealed gang shows.
            const int n = static_cast<int>(logic.getHeaps(seat).size());
            for (int i = 1; i <= n; ++i) {
                const std::vector<MeldRecord>& heaps = logic.getHeaps(seat);
                // The game's answer may have changed the model, so the list is fetched and its
                // length tested again at each step.
                if (i > static_cast<int>(heaps.size())) break;
                // A copy, because a reference could dangle if the list changed while the group is
                // being laid.
                const MeldRecord m = heaps[static_cast<size_t>(i - 1)];
                changed |= addHeapCard(seat, m.from, m.type, m.value, m.cai_value, i);
            }
            for (int i = static_cast<int>(_heap_cards[s].size()); i > n; --i) changed |= removeHeapCard(seat, i);
            keepPile(seat, logic.getHeaps(seat));
            break;
        }
        case LayoutCardsType::hua: {
            const std::vector<int>& hua = logic.getCards(seat, LayoutCardsType::hua);
            if (pileKept(seat, kind, hua)) break;
            if (LayoutConfig::tile_hua_card) {
                // Flowers 41, 42, 41 become the stacks (41, 2) and (42, 1). Equal flowers then
                // share one tile, with the count shown by its corner.
                std::vector<std::pair<int, int>> stacks;  // value, count in order of first appearance
                for (int v : hua) {
                    auto it = std::find_if(stacks.begin(), stacks.end(), [v](auto& p) { return p.first == v; });
                    if (it == stacks.end())
                        stacks.emplace_back(v, 1);
                    else
                        ++it->second;
                }
                const int n = static_cast<int>(stacks.size());
                for (int i = 1; i <= n; ++i) {
                    const int v = stacks[static_cast<size_t>(i - 1)].first;
                    const int count = std::clamp(stacks[static_cast<size_t>(i - 1)].second, 1, 4);
                    // A single flower has no mark, and counts 2 to 4 give corners 4 to 6. The
                    // clamp above keeps larger counts at corner 6.
                    const int corner = count > 1 ? count + 2 : 0;
                    if (!showing(_hua_cards[s], i, v, corner)) changed |= addHuaCard(seat, v, corner, i);
                }
                for (int i = static_cast<int>(_hua_cards[s].size()); i > n; --i) changed |= removeHuaCard(seat, i);
            } else {
                const int n = static_cast<int>(hua.size());
                for (int i = 1; i <= n; ++i) {
                    const int v = hua[static_cast<size_t>(i - 1)];
                    const int corner = cornerIn(*_corner_config, v);
                    if (!showing(_hua_cards[s], i, v, corner)) changed |= addHuaCard(seat, v, corner, i);
                }
                for (int i = static_cast<int>(_hua_cards[s].size()); i > n; --i) changed |= removeHuaCard(seat, i);
            }
            keepPile(seat, kind, hua);
            break;
        }
    }
    // Counts only refreshes that altered something on the table; one that found each tile already
    // right leaves the number alone.
    if (changed) ++_relays[s][static_cast<size_t>(kind)];
}

// Clearing kept is enough, since keepPile writes the other fields anew. Needed wherever tiles or
// corners change other than through a refresh.
void cards_3d_layout::touchPiles() const {
    for (auto& seat : _laid)
        for (PileLaid& pile : seat) pile.kept = false;
}

// True when laying the pile again would change nothing: the record stands, the resources are of
// the same generation and the values are equal in the same order.
bool cards_3d_layout::pileKept(int seat, int kind, const std::vector<int>& values) {
    PileLaid& p = _laid[static_cast<size_t>(seat)][static_cast<size_t>(kind)];
    if (!p.kept || p.generation != eng::resourceGeneration() || p.values != values) return false;
    if (p.dark != _dark_card_value) {
        // A moved grey value changes only the tiles of the old or the new value.
        for (int v : values)
            if ((v == p.dark || v == _dark_card_value) && v != InvalidValue) return false;
        // Noted although nothing is laid, so the next change is measured from the present grey
        // value.
        p.dark = _dark_card_value;
    }
    return true;
}

// Stricter than the test for plain piles: any change of the grey value counts, because a run also
// shows tiles other than the value in its record.
bool cards_3d_layout::pileKept(int seat, const std::vector<MeldRecord>& melds) {
    const PileLaid& p = _laid[static_cast<size_t>(seat)][LayoutCardsType::heap];
    return p.kept && p.dark == _dark_card_value && p.generation == eng::resourceGeneration() && p.melds == melds;
}

void cards_3d_layout::keepPile(int seat, int kind, const std::vector<int>& values) {
    PileLaid& p = _laid[static_cast<size_t>(seat)][static_cast<size_t>(kind)];
    p.kept = true;
    p.dark = _dark_card_value;
    p.generation = eng::resourceGeneration();
    p.values = values;
}

void cards_3d_layout::keepPile(int seat, const std::vector<MeldRecord>& melds) {
    PileLaid& p = _laid[static_cast<size_t>(seat)][LayoutCardsType::heap];
    // A concealed gang asks the game how to show at every lay.
    p.kept = std::none_of(melds.begin(), melds.end(), [](const MeldRecord& m) { return m.type == HandleType::d_gang; });
    p.dark = _dark_card_value;
    p.generation = eng::resourceGeneration();
    // The records are stored even when kept is false. pileKept looks at kept first, so they have
    // no effect then.
    p.melds = melds;
}

// Walks down from the model's count to the first tile that is made and visible. It therefore
// passes over hidden tiles and over slots that have no place in the layout, and gives nullopt when
// none is visible.
std::optional<CardPosInfo> cards_3d_layout::getLastVisibleCardInfo(int seat, int kind) {
    if (!validSeat(seat) || !LayoutCardsType::valid(kind)) return std::nullopt;
    auto& logic = cards_3d_logic::instance();
    const size_t s = static_cast<size_t>(seat);
    const int n = kind == LayoutCardsType::heap ? static_cast<int>(logic.getHeaps(seat).size())
                                                : logic.getCardsLength(seat, kind);
    for (int i = n; i >= 1; --i) {
        eng::Node* w = nullptr;
        eng::Vec2 face;
        switch (kind) {
            case LayoutCardsType::hand:
                if (isSelfIndex(seat)) {
                    const auto& own = CSelfCardsController::instance().handCards();
                    w = slotOf(own, i);
                } else {
                    w = slotOf(_hand_cards[s], i);
                }
                break;
            case LayoutCardsType::heap:
                w = isSelfIndex(seat) ? slotOf(CSelfCardsController::instance().heapCards(), i)
                                      : slotOf(_heap_cards[s], i);
                break;
            case LayoutCardsType::out:
                if (CTiledCard3D* t = slotOf(_out_cards[s], i)) {
                    w = t;
                    // The offset from the tile's position to its face, so that the sum returned
                    // below is the face point. The other kinds return the plain position.
                    face = t->facePoint() - t->getPosition();
                }
                break;
            case LayoutCardsType::hua: w = slotOf(_hua_cards[s], i); break;
        }
        if (w && w->isVisible()) return CardPosInfo{w->getPositionX() + face.x, w->getPositionY() + face.y, i};
    }
    return std::nullopt;
}

// -- slots -----------------------------------------------------------------------------------------------

void cards_3d_layout::addHandCard(int seat, int value, std::optional<int> slot) {
    // The local hand is refused because its tiles belong to the controller. For the others, a
    // missing slot means the place behind the end of the list.
    if (!validSeat(seat) || isSelfIndex(seat)) return;
    const int i = slot.value_or(static_cast<int>(_hand_cards[static_cast<size_t>(seat)].size()) + 1);
    if (i < 1) return;
    layHandCard(seat, value, i, cards_3d_logic::instance().getCardsLength(seat, LayoutCardsType::hand));
}

// Makes the slot's tile if needed, then tries the quickest source of its look first: the table for
// face-down tiles or the looks read ahead for shown ones, then the item cache, and last a full
// init from the record. n is the size of the whole hand and selects the list of places.
void cards_3d_layout::layHandCard(int seat, int value, int i, int n) {
    auto& list = _hand_cards[static_cast<size_t>(seat)];
    CHandCard3D* w = slotOf(list, i);
    if (!w) {
        auto tile = newHandCard();
        tile->setName(slotName("_hand_cards", seat, i));
        if (_view_root) _view_root->addChild(tile.get(), tile->getLocalZOrder());
        putSlot(list, i, tile);
        w = tile.get();
    }
    // Empty for more than 17 tiles. There is then no record to use, and the tile ends up hidden
    // below.
    const auto hand = layout3d::handList(n);
    if (value == InvalidValue && hand) {
        if (const CHandCard3D::Look* look = wallLook(seat, *hand, i)) {
            w->lay(*look, value, 0);
            return;
        }
    }
    const int corner = value != InvalidValue ? cornerIn(*_corner_config, value) : 0;
    if (value != InvalidValue) {
        // Finds a look only if this hand count was read ahead and the reading has reached this
        // slot; otherwise the slower steps below do the work.
        if (const CHandCard3D::Look* look = shownLook(seat, n, i)) {
            w->lay(*look, value, corner);
            return;
        }
    }
    const int kind = value == InvalidValue ? layout3d::LayoutKind::wall : layout3d::LayoutKind::show;
    const card3d::LayoutInfo info = hand ? getLayoutInfo(seat, kind, *hand, i) : card3d::LayoutInfo{};
    if (!info.has_item()) {
        w->hideCard();  // no place for it: the model keeps the tile
        return;
    }
    // A null look means the item could not be read into one, and the tile is then set up directly
    // from the record.
    if (const CHandCard3D::Look look = handItem(info)) {
        w->lay(look, value, corner);
        return;
    }
    w->init(info);
    w->showCard(value, corner);
}

// Reads each layout item once and keeps the result under the item's address. A failed read is kept
// as a null look too, so it isn't repeated. The addresses hold only while the layout files stay
// loaded, which is why forgetHandItems goes before any change of them.
CHandCard3D::Look cards_3d_layout::handItem(const card3d::LayoutInfo& info) {
    if (!info.ref) return nullptr;
    auto it = _hand_items.find(info.ref);
    if (it == _hand_items.end()) {
        std::optional<CHandCard3D::Item> item = CHandCard3D::readItem(info);
        CHandCard3D::Look look = item ? CHandCard3D::Look::make(std::move(*item)) : nullptr;
        if (look) {  // its frames are looked up ahead too
            auto& frames = card3d::FrameLookups::instance();
            frames.want(look->ground);
            if (look->has_card) frames.want(look->card);
            if (look->has_corner) frames.want(look->corner);
        }
        it = _hand_items.emplace(info.ref, std::move(look)).first;
    }
    return it->second;
}

// A table by seat, list and slot in front of handItem, so a face-down tile needs no search. The
// pointer is good until the list of looks grows or is cleared; layHandCard uses it at once.
const CHandCard3D::Look* cards_3d_layout::wallLook(int seat, int list, int slot) {
    if (list < 0 || list > layout3d::kMostList || slot < 1) return nullptr;
    auto& looks = _wall_looks[static_cast<size_t>(seat)][static_cast<size_t>(list)];
    const size_t at = static_cast<size_t>(slot - 1);
    if (at < looks.size() && looks[at]) return &looks[at];
    const card3d::LayoutInfo info = getLayoutInfo(seat, layout3d::LayoutKind::wall, list, slot);
    if (!info.has_item()) return nullptr;
    CHandCard3D::Look look = handItem(info);
    if (!look) return nullptr;
    // Slots may be asked for out of order, so growing can leave empty looks below this one. The
    // test at the top treats those as not read yet.
    if (looks.size() <= at) looks.resize(at + 1);
    looks[at] = std::move(look);
    return &looks[at];
}

void cards_3d_layout::forgetHandItems() {
    _hand_items.clear();
    for (auto& seat : _wall_looks)
        for (auto& looks : seat) looks.clear();
    // Lets the reading ahead of face-down places start again from the first seat and slot.
    _item_ahead = 0;
    bool any = false;
    for (auto& seat : _read_ahead)
        for (ReadAhead& r : seat)
            if (r.list >= 0) {
                // The wanted list numbers stay valid, only their looks are stale. Going back to
                // slot 1 has them read again from the new layout.
                r.next = 1;
                r.looks.clear();
                any = true;
            }
    if (any) startReadAhead();
}

// Keeps two records per seat, one for the present count and one for a tile more. For 13 tiles both
// use list 14; for 14 tiles they use lists 14 and 17.
void cards_3d_layout::readAhead(int seat, int count) {
    for (int more = 0; more < 2; ++more) {
        ReadAhead& r = _read_ahead[static_cast<size_t>(seat)][static_cast<size_t>(more)];
        const auto list = layout3d::handList(count + more);
        // One more than 17 has no list, so only the record for the present count is updated then.
        if (!list) continue;
        r.count = count + more;  // counts that share a list share its looks
        // Looks belong to the list, not to the count. Going from 13 to 14 tiles keeps what the
        // first record has read.
        if (*list == r.list) continue;
        r.list = *list;
        r.next = 1;
        r.looks.clear();
        startReadAhead();
    }
}

const CHandCard3D::Look* cards_3d_layout::shownLook(int seat, int count, int slot) const {
    for (const ReadAhead& r : _read_ahead[static_cast<size_t>(seat)]) {
        if (r.count != count) continue;
        // The looks grow as the timer reads on. A slot not reached yet gives nullptr, and
        // layHandCard finds the place by itself.
        if (slot < 1 || slot > static_cast<int>(r.looks.size())) return nullptr;
        const CHandCard3D::Look& look = r.looks[static_cast<size_t>(slot - 1)];
        return look ? &look : nullptr;
    }
    return nullptr;
}

void cards_3d_layout::startReadAhead() {
    // The flag prevents a second timer under the same key. Without a root there is nothing to
    // schedule on, and the flag stays false.
    if (_reading_ahead || !_view_root) return;
    _view_root->schedule([this](float dt) { readAheadTick(dt); }, kReadAheadKey);
    _reading_ahead = true;
}

void cards_3d_layout::readAheadTick(float) {
    for (size_t more = 0; more < 2; ++more) {  // every seat's count now first
        for (int seat = 1; seat <= 4; ++seat) {
            ReadAhead& r = _read_ahead[static_cast<size_t>(seat)][more];
            // next is the slot to read, and 0 marks a finished record. Items already in the cache
            // are taken over without a pause; the first new one ends the tick.
            while (r.next > 0) {
                const card3d::LayoutInfo info = getLayoutInfo(seat, layout3d::LayoutKind::show, r.list, r.next);
                if (!info.ref) {  // past the list's end
                    r.next = 0;
                    break;
                }
                const bool fresh = !_hand_items.contains(info.ref);
                // Makes room for exactly slot next, so back() is the entry at next - 1.
                r.looks.resize(static_cast<size_t>(r.next));
                r.looks.back() = handItem(info);
                ++r.next;
                if (fresh) return;
            }
        }
    }
    // Reached only when no record has slots left to read. readAhead or forgetHandItems starts the
    // timer again.
    stopReadAhead();
}

void cards_3d_layout::stopReadAhead() {
    if (_reading_ahead && _view_root) _view_root->unschedule(kReadAheadKey);
    _reading_ahead = false;
}

// Only hides the tile; the model isn't touched. Without a slot the last visible tile is taken.
void cards_3d_layout::removeHandCard(int seat, std::optional<int> slot) {
    if (!validSeat(seat)) return;
    if (isSelfIndex(seat)) {
        auto& self = CSelfCardsController::instance();
        if (slot) {
            if (CSelfHandCard3D* t = slotOf(self.handCards(), *slot)) t->hideCard();
        } else if (auto last = getLastVisibleCardInfo(seat, LayoutCardsType::hand)) {
            slotOf(self.handCards(), last->index)->hideCard();
        }
        return;
    }
    auto& list = _hand_cards[static_cast<size_t>(seat)];
    if (slot) {
        if (CHandCard3D* w = slotOf(list, *slot)) w->hideCard();
    } else if (auto last = getLastVisibleCardInfo(seat, LayoutCardsType::hand)) {
        // Needs no null test: the index was just found on a visible tile of this same list.
        slotOf(list, last->index)->hideCard();
    }
}

bool cards_3d_layout::addOutCard(int seat, int value, std::optional<int> slot) {
    if (!validSeat(seat)) return false;
    // Dropped before anything is done, because a direct call can make the pile differ from what
    // was last laid. refreshLayout writes the record again after its loops.
    touchPile(seat, LayoutCardsType::out);
    auto& list = _out_cards[static_cast<size_t>(seat)];
    int i = 1;
    if (slot) {
        i = *slot;
    } else {
        // Without a slot the tile goes behind the last visible one. With slots 1 to 7 visible and
        // 8 hidden, slot 8 is used again; with none visible, it is slot 1.
        for (int k = static_cast<int>(list.size()); k >= 1; --k)
            if (CTiledCard3D* w = slotOf(list, k); w && w->isVisible()) { i = k + 1; break; }
    }
    if (i < 1) return false;
    CTiledCard3D* w = slotOf(list, i);
    if (!w) {
        auto tile = CTiledCard3D::create(getLayoutInfo(seat, layout3d::LayoutKind::out, layout3d::kItems, i));
        if (!tile) return false;  // no usable item for this slot: not drawn
        tile->setName(slotName("_out_cards", seat, i));
        if (_view_root) _view_root->addChild(tile.get(), tile->getLocalZOrder());
        putSlot(list, i, tile);
        w = tile.get();
    }
    return showTile(w, value, cornerIn(*_corner_config, value), _dark_card_value != InvalidValue && value == _dark_card_value);
}

bool cards_3d_layout::removeOutCard(int seat, std::optional<int> slot) {
    if (!validSeat(seat)) return false;
    touchPile(seat, LayoutCardsType::out);
    auto& list = _out_cards[static_cast<size_t>(seat)];
    if (slot) return hideTile(slotOf(list, *slot));
    if (auto last = getLastVisibleCardInfo(seat, LayoutCardsType::out)) return hideTile(slotOf(list, last->index));
    return false;
}

bool cards_3d_layout::addHeapCard(int seat, int from, int type, int value, std::optional<int> wild_value,
                                  std::optional<int> slot) {
    // The local seat's melds belong to the controller, which gets them through refreshSelfCards.
    if (!validSeat(seat) || isSelfIndex(seat)) return false;
    touchPile(seat, LayoutCardsType::heap);
    auto& list = _heap_cards[static_cast<size_t>(seat)];
    const int i = slot.value_or(static_cast<int>(list.size()) + 1);
    if (i < 1) return false;
    CHandledCards3D* g = slotOf(list, i);
    if (!g) {
        auto group = newHeapCard(seat, i);
        if (!group) return false;
        group->setName(slotName("_heap_cards", seat, i));
        group->addToRoot(_view_root.get());
        putSlot(list, i, group);
        g = group.get();
    }
    // The comparison includes the corners and the grey value, since a group can look different
    // while its meld is unchanged.
    if (g->shows(from, type, value, wild_value, *_corner_config, _dark_card_value)) return false;
    g->show(from, type, value, wild_value, *_corner_config, _dark_card_value);
    return true;
}

bool cards_3d_layout::removeHeapCard(int seat, std::optional<int> slot) {
    if (!validSeat(seat)) return false;
    // The controller hides its own group and reports whether that changed anything, just as the
    // rest of this method does for other seats.
    if (isSelfIndex(seat)) return CSelfCardsController::instance().removeHeapCard(slot);
    touchPile(seat, LayoutCardsType::heap);
    auto& list = _heap_cards[static_cast<size_t>(seat)];
    if (list.empty()) return false;
    CHandledCards3D* g = slotOf(list, slot.value_or(static_cast<int>(list.size())));
    if (!g || g->isHidden()) return false;
    g->hideCards();
    return true;
}

bool cards_3d_layout::addHuaCard(int seat, int value, int corner_id, std::optional<int> slot) {
    if (!validSeat(seat)) return false;
    touchPile(seat, LayoutCardsType::hua);
    auto& list = _hua_cards[static_cast<size_t>(seat)];
    // Without a slot the tile goes behind the end of the list, hidden tiles included.
    const int i = slot.value_or(static_cast<int>(list.size()) + 1);
    if (i < 1) return false;
    CTiledCard3D* w = slotOf(list, i);
    if (!w) {
        auto tile = CTiledCard3D::create(getLayoutInfo(seat, layout3d::LayoutKind::hua, layout3d::kItems, i));
        if (!tile) return false;
        tile->setName(slotName("_hua_cards", seat, i));
        if (_view_root) _view_root->addChild(tile.get(), tile->getLocalZOrder());
        putSlot(list, i, tile);
        w = tile.get();
    }
    return showTile(w, value, corner_id, _dark_card_value != InvalidValue && value == _dark_card_value);
}

bool cards_3d_layout::removeHuaCard(int seat, std::optional<int> slot) {
    if (!validSeat(seat)) return false;
    touchPile(seat, LayoutCardsType::hua);
    auto& list = _hua_cards[static_cast<size_t>(seat)];
    if (list.empty()) return false;
    return hideTile(slotOf(list, slot.value_or(static_cast<int>(list.size()))));
}

// -- own-hand settings -----------------------------------------------------------------------------------

void cards_3d_layout::setHandCardsCanTouch(bool on, const std::optional<std::vector<int>>& slots) {
    // The settings of the local hand are held by the controller; these methods pass them on and
    // keep nothing here.
    CSelfCardsController::instance().setHandCardsCanTouch(on, slots);
}
void cards_3d_layout::setHandCardsCanTouchByValue(bool on, const std::vector<int>& values) {
    CSelfCardsController::instance().setHandCardsCanTouchByValue(on, values);
}
void cards_3d_layout::setHandCardsCanOut(bool on, const std::optional<std::vector<int>>& slots) {
    CSelfCardsController::instance().setHandCardsCanOut(on, slots);
}
void cards_3d_layout::setHandCardsCanOutByValue(bool on, const std::vector<int>& values) {
    CSelfCardsController::instance().setHandCardsCanOutByValue(on, values);
}
void cards_3d_layout::setHandCardsDark(bool on, const std::optional<std::vector<int>>& slots) {
    CSelfCardsController::instance().setHandCardsDark(on, slots);
}
void cards_3d_layout::setHandCardsDarkByValue(bool on, const std::vector<int>& values) {
    CSelfCardsController::instance().setHandCardsDarkByValue(on, values);
}
void cards_3d_layout::setHandCardsTing(const std::vector<int>& slots) {
    CSelfCardsController::instance().setHandCardsTing(slots);
}
void cards_3d_layout::setHandCardsTingByValue(const std::vector<int>& values) {
    CSelfCardsController::instance().setHandCardsTingByValue(values);
}

void cards_3d_layout::unselectAllHandCards() {
    auto& self = CSelfCardsController::instance();
    // Index 0 means no selection, the same meaning it has in the callback set by
    // registerOwnCallbacks.
    self.setSelectedIndex(0);
    self.refreshHandCards();
}

void cards_3d_layout::laySelfHandCards(bool lay) { CSelfCardsController::instance().layHandCards(lay); }

void cards_3d_layout::laySelfHandCardsPlain(bool lay) {
    auto& self = CSelfCardsController::instance();
    {
        // The hand is laid in full below: the melds' redraw for the dropped selection need not lay it first
        // in its old look, where that would only re-dress its tiles.
        CSelfCardsController::HandHold hold(self.handLaysAlike());
        self.setSelectedIndex(0);
    }
    // Stands outside the block above, so the hold has ended when the hand is laid.
    self.layHandCards(lay, true);
}

eng::Ref<CSelfHandCard3D> cards_3d_layout::getNewHandCard(bool lay) {
    // Made straight in the hand's look: its first record would be replaced at once.
    auto tile = CSelfHandCard3D::createWith(CSelfCardsController::instance().handCardItem(1, lay));
    tile->setPosition(0, 0);
    return tile;
}

// -- play ------------------------------------------------------------------------------------------------

void cards_3d_layout::catchCard(int seat, int value) {
    logStep("catchCard", [&] { return card3d::json{{"seat", seat}, {"value", value}}; });
    if (!validSeat(seat)) return;
    cards_3d_logic::instance().catchCard(seat, value);
    refreshLayout(seat, LayoutCardsType::hand);
}

void cards_3d_layout::buHua(int seat, int value) {
    logStep("buHua", [&] { return card3d::json{{"seat", seat}, {"value", value}}; });
    if (!validSeat(seat)) return;
    auto& logic = cards_3d_logic::instance();
    logic.buHua(seat, value);
    // Sorted before either pile is laid, so the hand is drawn once, already in its new order.
    logic.sortHandCards(seat);
    refreshLayout(seat, LayoutCardsType::hand);
    refreshLayout(seat, LayoutCardsType::hua);
}

// Carries out a claim: the model takes the meld, then the claimer's hand and melds are laid, and
// last the discards of the seat the tile came from.
void cards_3d_layout::handle(int seat, int from, int type, int value, std::optional<int> wild_value) {
    logStep("handle", [&] { return card3d::json{{"seat", seat}, {"from", from}, {"type", type}, {"value", value}}; });
    if (!validSeat(seat)) return;
    auto& logic = cards_3d_logic::instance();
    if (isSelfIndex(seat) && (type == HandleType::d_gang || type == HandleType::a_gang))
        logic.sortHandCards(UserIndex::down);  // the drawn tile takes its place before tiles leave
    logic.handle(seat, from, type, value, wild_value);
    auto& self = CSelfCardsController::instance();
    if (isSelfIndex(seat) && self.handLaysAlike()) {
        // The melds' redraw lays the hand after them: laid before them as well, it would be laid twice. The
        // groups still come first, as the hand's redraw would make them.
        self.refreshHandCardStartPosition();
    } else {
        refreshLayout(seat, LayoutCardsType::hand);
    }
    refreshLayout(seat, LayoutCardsType::heap);
    // A from of -1 names no giving seat, so no discard pile is laid for it.
    if (from != -1 && validSeat(from)) refreshLayout(from, LayoutCardsType::out);
}

void cards_3d_layout::setDarkCardValue(int value) {
    logStep("setDarkCardValue", [&] { return card3d::json{{"value", value}}; });
    // Stored before the refreshes, because pileKept compares it with the grey value noted at the
    // last lay. Discard and flower piles that hold neither the old nor the new value are skipped
    // that way.
    _dark_card_value = value;
    CSelfCardsController::instance().setDarkCardValue(value);
    static constexpr int kOrder[] = {UserIndex::down, UserIndex::up, UserIndex::left, UserIndex::right};
    for (int seat : kOrder) refreshLayout(seat, LayoutCardsType::out);
    for (int seat : kOrder) refreshLayout(seat, LayoutCardsType::heap);
    for (int seat : kOrder) refreshLayout(seat, LayoutCardsType::hua);
}

void cards_3d_layout::setCornerCardValue(const card3d::CornerMap& corners) {
    logStep("setCornerCardValue", [&] { return card3d::json{{"count", corners.size()}}; });
    _corner_config = std::make_shared<card3d::CornerMap>(corners);
    // A pile record doesn't hold the corners, so without this a pile with unchanged values would
    // keep its old marks. No tile is redrawn here; the new corners show at the next refresh.
    touchPiles();
    CSelfCardsController::instance().setCornerCardValue(_corner_config);
}

// Discards a tile: finds where it leaves from, changes the model, lays the piles, then flies the
// new discard from the start to its slot. _outcard_end_func is called on landing, or at once when
// there is no start.
void cards_3d_layout::outCard(int seat, int value, std::optional<eng::Vec2> start, std::optional<int> slot) {
    logStep("outCard", [&] { return card3d::json{{"seat", seat}, {"value", value}}; });
    if (!validSeat(seat)) return;
    auto& logic = cards_3d_logic::instance();
    auto& self = CSelfCardsController::instance();

    // Looked up before the model and the hand change, since afterwards the last visible tile may
    // be a different one.
    if (!start) {
        if (auto last = getLastVisibleCardInfo(seat, LayoutCardsType::hand)) start = eng::Vec2{last->x, last->y};
    }
    bool own_inserting = false;
    // For the local seat the discarded tile is hidden and the last tile moves into its place. The
    // controller is asked while the model still holds the discard.
    if (isSelfIndex(seat) && LayoutConfig::play_insert_card && slot) {
        if (CSelfHandCard3D* t = slotOf(self.handCards(), *slot)) {
            t->hideCard();
            self.insertLastCardInHandCards(*slot);
            own_inserting = true;
        }
    }
    logic.outCard(seat, value);
    // Laying the hand now would interfere with the insertion just started, so it is left out in
    // that case.
    if (!own_inserting) refreshLayout(seat, LayoutCardsType::hand);
    refreshLayout(seat, LayoutCardsType::out);

    // The new discard must stand in its own slot; without a place it is neither drawn nor flown.
    const int n = logic.getCardsLength(seat, LayoutCardsType::out);
    CTiledCard3D* tile = slotOf(_out_cards[static_cast<size_t>(seat)], n);
    if (!tile || !tile->isVisible()) return;
    // The flight ends at the tile's position, while the callback is told the point of its face.
    const eng::Vec2 landing = tile->getPosition();
    const eng::Vec2 end = tile->facePoint();

    if (!start) {
        if (_outcard_end_func) _outcard_end_func(seat, end);
        return;
    }
    eng::BezierConfig path;
    const bool vertical = seat == UserIndex::up || seat == UserIndex::down;
    // Both control points are the same corner, which bends the path once. For the bottom seat, a
    // start at (640, 100) and a landing at (700, 400) give the corner (640, 400): the tile goes up
    // first, then sideways.
    path.controlPoint_1 = vertical ? eng::Vec2{start->x, landing.y} : eng::Vec2{landing.x, start->y};
    path.controlPoint_2 = path.controlPoint_1;
    path.endPosition = landing;

    // Messages are held back while the tile is in the air. The landing callback resumes them last,
    // after _outcard_end_func has run.
    frame_tools::pause_message();
    // Read before the tile is raised to the top for its flight, so the landing can put back the
    // order of its slot.
    const int z = tile->getLocalZOrder();
    tile->stopAllActions();
    tile->setPosition(*start);
    tile->setLocalZOrder(LayoutZOrder::Topest);
    eng::Ref<CTiledCard3D> keep(tile);
    // Lets stopMotion find the tile and stop it in mid-flight. The landing takes it off the list
    // again.
    _flying.push_back(keep);
    tile->runAction(eng::Sequence::create(
        {eng::BezierTo::create(kFlightTime, path), eng::CallFunc::create([this, keep, z, seat, end] {
             keep->setLocalZOrder(z);
             _flying.erase(std::remove(_flying.begin(), _flying.end(), keep), _flying.end());
             if (_outcard_end_func) _outcard_end_func(seat, end);
             frame_tools::restore_message();
         })}));
}

void cards_3d_layout::showLastOutCardIndicator(int seat) {
    if (!_last_out_card_indicator) {
        _last_out_card_indicator = CCardPoint3D::create();
        _last_out_card_indicator->setName("_last_out_card_indicator");
        if (_view_root)
            _view_root->addChild(_last_out_card_indicator.get(), LayoutZOrder::LastOutCardIndicator);
    }
    // An invalid seat is the way to hide the mark. A valid seat without a visible discard leaves
    // the mark as it stands.
    if (!validSeat(seat)) {
        _last_out_card_indicator->hidePoint();
        return;
    }
    if (auto last = getLastVisibleCardInfo(seat, LayoutCardsType::out)) {
        _last_out_card_indicator->setPosition(last->x, last->y);
        _last_out_card_indicator->showPoint();
    }
}

void cards_3d_layout::showHandleSelect(const std::vector<HandleOption>& list, std::optional<int> wild_value) {
    if (!_handle_select) return;
    _handle_select->setHandleData(list, wild_value);
    // An offer with nothing the bar can show leaves it hidden rather than showing an empty background.
    if (_handle_select->hasButtons()) _handle_select->show();
}

void cards_3d_layout::hideHandleSelect() {
    if (_handle_select) _handle_select->hide();
}

// -- claim animations ------------------------------------------------------------------------------------

eng::Armature* cards_3d_layout::handleAni(int seat) const {
    return validSeat(seat) ? _handle_ani[static_cast<size_t>(seat)].get() : nullptr;
}

eng::Vec2 cards_3d_layout::handleAniPos(int seat) const {
    return validSeat(seat) ? _handle_ani_pos[static_cast<size_t>(seat)] : eng::Vec2{};
}

// Puts a lying tile from the controller on the bone as its first display. It returns the face
// image rather than the tile, so the fade in scheduleTimer works on the face.
eng::Node* cards_3d_layout::replayBoneCard(eng::Bone* bone, int value, float scale) {
    if (!bone) return nullptr;
    auto tile = CSelfCardsController::instance().takeHandCard(true);
    tile->setPosition(0, 0);
    tile->setScale(scale);
    tile->showCard(value);
    bone->addDisplay(tile.get(), 0);
    bone->changeDisplayWithIndex(0, true);
    return tile->cardImg();
}

void cards_3d_layout::playHandleAnimation(int seat, int type, int value, std::optional<int> wild_value) {
    logStep("playHandleAnimation", [&] { return card3d::json{{"seat", seat}, {"type", type}, {"value", value}}; });
    if (!validSeat(seat) || !_view_root) return;

    std::vector<int> faces;
    const char* movement = nullptr;
    float hide_after = 0.8f;
    const int v = value;
    // In a run the wild tile is drawn with face 47. With wild value 25, a run from 24 shows 24,
    // 47, 26. Pengs and gangs show their value as it is.
    auto wild = [&](int x) { return wild_value && *wild_value != InvalidValue && x == *wild_value ? kWhiteDragon : x; };
    switch (type) {
        case HandleType::b_peng: faces = {v, v, v}; movement = "dh_peng"; break;
        case HandleType::b_chi_left: faces = {wild(v), wild(runTile(v, 1)), wild(runTile(v, 2))}; movement = "dh_chi"; break;
        // The claimed value v stands in the middle: 15 gives 14, 15, 16. For b_chi_right it is the
        // highest, and 15 gives 13, 14, 15.
        case HandleType::b_chi_mid: faces = {wild(runTile(v, -1)), wild(v), wild(runTile(v, 1))}; movement = "dh_chi"; break;
        case HandleType::b_chi_right: faces = {wild(runTile(v, -2)), wild(runTile(v, -1)), wild(v)}; movement = "dh_chi"; break;
        case HandleType::b_gang: faces = {v, v, v, v}; movement = "dh_gang"; break;
        case HandleType::d_gang:
        // Concealed and added gangs put no faces on the bones and play only the movement.
        case HandleType::a_gang: movement = "dh_gang_an"; break;
        case HandleType::hu: movement = "dh_hu"; hide_after = 2; break;
        case HandleType::ting: movement = "dh_ting"; hide_after = 2; break;
        // Leaves before the seat's animation, the face list or the fade timer is touched, so a
        // claim still being shown goes on.
        default: return;  // nothing to show
    }

    auto& ani = _handle_ani[static_cast<size_t>(seat)];
    // Made at the seat's first claim and kept for later ones, which is why the displays and timers
    // of the claim before are cleared below.
    if (!ani) {
        ani = newHandleAni(seat);
        ani->setName("_handle_ani[" + std::to_string(seat) + "]");
        ani->setPosition(_handle_ani_pos[static_cast<size_t>(seat)]);
        _view_root->addChild(ani.get(), LayoutZOrder::HandleAni);
    }
    ani->setVisible(true);
    // The list is shared by all seats, so from here on the fade works only on the faces of the
    // newest claim.
    _card_imgs.clear();
    // Every claim starts from empty places: the tiles of the seat's claim before would still show their bodies.
    for (const char* name : kHandleAniBones)
        if (eng::Bone* bone = ani->getBone(name)) bone->changeDisplayWithIndex(-1, true);
    for (size_t i = 0; i < faces.size() && i < 4; ++i)
        if (eng::Node* face = replayBoneCard(ani->getBone(kHandleAniBones[i]), cardFaceValue(faces[i]), 1))
            _card_imgs.emplace_back(face);
    ani->getAnimation()->play(movement);

    // Drops the delay of an earlier claim on this seat. If a second claim came 0.5 s after a first
    // of 0.8 s, the old delay would hide it after 0.3 s.
    ani->stopAllActions();
    ani->runAction(eng::Sequence::create(
        {eng::DelayTime::create(hide_after), eng::CallFunc::create([this, seat] { commonHandleAniFinished(seat); })}));

    // The timer and its remaining time start over together, so the new faces get the full fade.
    stopFadeTick();
    _card_fade_out_time = kFadeTime;
    startFadeTick();
}

void cards_3d_layout::commonHandleAniFinished(int seat) {
    if (eng::Armature* ani = handleAni(seat)) ani->setVisible(false);
}

void cards_3d_layout::startFadeTick() {
    if (!_view_root) return;
    _view_root->schedule([this](float dt) { scheduleTimer(dt); }, kFadeTick, kFadeKey);
    _time_schedule = true;
}

void cards_3d_layout::stopFadeTick() {
    if (_time_schedule && _view_root) _view_root->unschedule(kFadeKey);
    _time_schedule = false;
}

// Lowers the opacity with the time left: at 0.4 s of 0.8 s it is half of 255, cut to 127. The
// clamp keeps the product within what a uint8_t holds.
void cards_3d_layout::scheduleTimer(float dt) {
    _card_fade_out_time -= dt;
    if (_card_fade_out_time >= 0) {
        const auto opacity = static_cast<uint8_t>(std::clamp(_card_fade_out_time / kFadeTime, 0.f, 1.f) * 255);
        for (auto& face : _card_imgs) face->setOpacity(opacity);
        return;
    }
    // Once the time is used up the faces are hidden altogether, and the timer ends until the next
    // claim starts it.
    stopFadeTick();
    for (auto& face : _card_imgs) face->setVisible(false);
}

// -- queries for the meld groups -------------------------------------------------------------------------

std::optional<std::array<DarkGangConfig, 4>> cards_3d_layout::darkGangDisplay(int value) const {
    // The answer counts only with exactly four entries, one per tile of the gang. No function or
    // another length gives nullopt.
    if (!_on_config_dark_gang_func) return std::nullopt;
    const std::vector<DarkGangConfig> list = _on_config_dark_gang_func(value);
    if (list.size() != 4) return std::nullopt;
    return std::array<DarkGangConfig, 4>{list[0], list[1], list[2], list[3]};
}

// -- inspection ------------------------------------------------------------------------------------------

CHandCard3D* cards_3d_layout::handCardWidget(int seat, int slot) const {
    return validSeat(seat) ? slotOf(_hand_cards[static_cast<size_t>(seat)], slot) : nullptr;
}
// A tile handed out may be changed by its taker: its pile's record goes.
CTiledCard3D* cards_3d_layout::outCardWidget(int seat, int slot) const {
    if (!validSeat(seat)) return nullptr;
    touchPile(seat, LayoutCardsType::out);
    return slotOf(_out_cards[static_cast<size_t>(seat)], slot);
}
CTiledCard3D* cards_3d_layout::huaCardWidget(int seat, int slot) const {
    if (!validSeat(seat)) return nullptr;
    touchPile(seat, LayoutCardsType::hua);
    return slotOf(_hua_cards[static_cast<size_t>(seat)], slot);
}
CHandledCards3D* cards_3d_layout::heapCardWidget(int seat, int slot) const {
    if (!validSeat(seat)) return nullptr;
    // The controller's group is returned without dropping a record, since the local melds have
    // none here.
    if (isSelfIndex(seat)) return slotOf(CSelfCardsController::instance().heapCards(), slot);
    touchPile(seat, LayoutCardsType::heap);
    return slotOf(_heap_cards[static_cast<size_t>(seat)], slot);
}
int cards_3d_layout::relayCount(int seat, int kind) const {
    if (!validSeat(seat) || !LayoutCardsType::valid(kind)) return 0;
    // The local hand and melds are laid by the controller, so their counts are kept there.
    if (isSelfIndex(seat) && kind == LayoutCardsType::hand) return CSelfCardsController::instance().handRelays();
    if (isSelfIndex(seat) && kind == LayoutCardsType::heap) return CSelfCardsController::instance().heapRelays();
    return _relays[static_cast<size_t>(seat)][static_cast<size_t>(kind)];
}

size_t cards_3d_layout::widgetCount(int seat, int kind) const {
    if (!validSeat(seat)) return 0;
    const size_t s = static_cast<size_t>(seat);
    // Counts filled places only, because putSlot can leave empty ones in a list. Hidden tiles are
    // included.
    auto count = [](const auto& list) {
        return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const auto& w) { return bool(w); }));
    };
    switch (kind) {
        case LayoutCardsType::hand:
            return isSelfIndex(seat) ? CSelfCardsController::instance().handCards().size() : count(_hand_cards[s]);
        case LayoutCardsType::heap:
            return isSelfIndex(seat) ? CSelfCardsController::instance().heapCards().size() : count(_heap_cards[s]);
        case LayoutCardsType::out: return count(_out_cards[s]);
        case LayoutCardsType::hua: return count(_hua_cards[s]);
        default: return 0;
    }
}
