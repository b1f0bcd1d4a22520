/*
 * Keeps the table's tiles in one list per pile and view and its melds in one list per view, and
 * changes them as events arrive. Catching, discarding, laying flowers and claiming are built from
 * the small add and remove operations further down. Mutable access to a tile pile goes through
 * tiles(), whose null result turns a call with a bad view or pile into a no-op. Callers count
 * positions from 1, so one is subtracted just before a vector is indexed.
 */
#include "cards_3d_logic.h"

#include <algorithm>

#include "host/script.h"

namespace {
constexpr int kWhiteDragon = 47;
// The const getters return references, so a refused lookup needs an empty list that outlives the
// call.
const std::vector<int> kNoTiles;
const std::vector<MeldRecord> kNoMelds;
}  // namespace

// The type says where the claimed tile stands in a chi, and the other two are found by their run
// offset from it. An unknown type leaves the list empty.
std::vector<int> meldTiles(const MeldRecord& m) {
    const int v = m.value;
    std::vector<int> tiles;
    switch (m.type) {
        case HandleType::b_chi_left: tiles = {v, runTile(v, 1), runTile(v, 2)}; break;
        case HandleType::b_chi_mid: tiles = {runTile(v, -1), v, runTile(v, 1)}; break;
        case HandleType::b_chi_right: tiles = {runTile(v, -2), runTile(v, -1), v}; break;
        case HandleType::b_peng: tiles = {v, v, v}; break;
        case HandleType::b_gang:
        case HandleType::d_gang:
        case HandleType::a_gang: tiles = {v, v, v, v}; break;
        default: break;
    }
    // The swap comes after the run is built because the offsets count from the natural value. If
    // the middle tile of a chi equals the wild value, only that place becomes 47.
    if (HandleType::isChi(m.type) && m.cai_value && LayoutConfig::bai_ban_replace_cai_shen) {
        for (int& t : tiles)
            if (t == *m.cai_value) t = kWhiteDragon;
    }
    return tiles;
}

cards_3d_logic& cards_3d_logic::instance() { return script::per_visit<cards_3d_logic>(); }

void cards_3d_logic::reset() {
    for (auto& row : _cards)
        for (auto& pile : row) pile.clear();
    for (auto& h : _heaps) h.clear();
}

// Heap is refused although it is a valid pile number, because melds live in _heaps. The array is
// indexed pile first, then view.
std::vector<int>* cards_3d_logic::tiles(int view, int pile) {
    if (!UserIndex::valid(view) || !LayoutCardsType::valid(pile) || pile == LayoutCardsType::heap) return nullptr;
    return &_cards[pile][view];
}

void cards_3d_logic::catchCard(int view, int value) { addCard(view, LayoutCardsType::hand, value); }

// The hand shrinks by one even when its values are unknown: with three InvalidValue tiles,
// discarding 15 leaves two of them and puts 15 on the out pile.
void cards_3d_logic::outCard(int view, int value) {
    if (!UserIndex::valid(view)) return;
    removeCardByValue(view, LayoutCardsType::hand, value);
    addCard(view, LayoutCardsType::out, value);
}

void cards_3d_logic::buHua(int view, int value) {
    if (!UserIndex::valid(view)) return;
    removeCardByValue(view, LayoutCardsType::hand, value);
    addCard(view, LayoutCardsType::hua, value);
}

void cards_3d_logic::handle(int view, int giver, int type, int value, std::optional<int> wild) {
    if (!UserIndex::valid(view)) return;
    const bool chi = HandleType::isChi(type);
    const bool takesDiscard = chi || type == HandleType::b_peng || type == HandleType::b_gang;
    const bool known = takesDiscard || type == HandleType::d_gang || type == HandleType::a_gang;
    // Leaving here, before the first removal, keeps an unknown type from changing any pile.
    if (!known) return;

    // The claimed tile is taken by place, as the last of the giver's out pile, so the claim must
    // be handled before that giver discards again. An invalid giver skips this step, but the meld
    // is still recorded.
    if (takesDiscard && UserIndex::valid(giver)) removeCard(giver, LayoutCardsType::out);

    // In a chi the white dragon stands in for the wild's natural tile, so 47 leaves the hand
    // instead. This matches the swap in meldTiles, which keeps the tiles removed and the tiles
    // shown the same.
    auto take = [&](int v) {
        if (chi && wild && LayoutConfig::bai_ban_replace_cai_shen && v == *wild) v = kWhiteDragon;
        removeCardByValue(view, LayoutCardsType::hand, v);
    };
    // The hand gives what the discard or an earlier peng doesn't supply: two for a chi or peng,
    // three for b_gang, four for d_gang and one for a_gang. A peng of 23 takes two from the hand,
    // and the discard makes the third.
    switch (type) {
        case HandleType::b_chi_left: take(runTile(value, 1)); take(runTile(value, 2)); break;
        case HandleType::b_chi_mid: take(runTile(value, -1)); take(runTile(value, 1)); break;
        case HandleType::b_chi_right: take(runTile(value, -2)); take(runTile(value, -1)); break;
        case HandleType::b_peng: for (int i = 0; i < 2; ++i) take(value); break;
        case HandleType::b_gang: for (int i = 0; i < 3; ++i) take(value); break;
        case HandleType::d_gang: for (int i = 0; i < 4; ++i) take(value); break;
        case HandleType::a_gang: take(value); break;
    }

    // The peng is changed in place, so the meld keeps its position in the list and the giver it
    // was claimed from.
    if (type == HandleType::a_gang) {
        for (auto& m : _heaps[view]) {
            if (m.type == HandleType::b_peng && m.value == value) {
                m.type = HandleType::a_gang;
                return;
            }
        }
        return;
    }
    addHeap(view, giver, type, value, chi ? wild : std::nullopt);
}

// For heap this counts melds, not tiles, so a gang counts as one.
int cards_3d_logic::getCardsLength(int view, int pile) const {
    if (pile == LayoutCardsType::heap) return static_cast<int>(getHeaps(view).size());
    return static_cast<int>(getCards(view, pile).size());
}

const std::vector<int>& cards_3d_logic::getCards(int view, int pile) const {
    if (!UserIndex::valid(view) || !LayoutCardsType::valid(pile) || pile == LayoutCardsType::heap) return kNoTiles;
    return _cards[pile][view];
}

const std::vector<MeldRecord>& cards_3d_logic::getHeaps(int view) const {
    return UserIndex::valid(view) ? _heaps[view] : kNoMelds;
}

void cards_3d_logic::setSortCardsFunc(SortFn fn) {
    if (fn) _sort_cards_func = std::move(fn);
}

void cards_3d_logic::sortHandCards(int view) {
    auto* hand = tiles(view, LayoutCardsType::hand);
    if (!hand || !_sort_cards_func) return;
    const std::vector<int> given = *hand;  // the callback may reach back into the model
    // A returned list replaces the whole hand, including changes the callback made to it
    // meanwhile.
    auto sorted = _sort_cards_func(given);
    if (sorted) {
        if (auto* h = tiles(view, LayoutCardsType::hand)) *h = std::move(*sorted);
    }
}

void cards_3d_logic::setCards(int view, int pile, std::vector<int> values) {
    if (auto* p = tiles(view, pile)) *p = std::move(values);
}

// A position from 1 to size + 1 inserts there and any other appends. With {11, 12}, adding 15 at 2
// gives {11, 15, 12}, while position 9 gives {11, 12, 15}.
void cards_3d_logic::addCard(int view, int pile, int value, std::optional<int> position) {
    auto* p = tiles(view, pile);
    if (!p) return;
    if (position && *position >= 1 && *position <= static_cast<int>(p->size()) + 1)
        p->insert(p->begin() + (*position - 1), value);
    else
        p->push_back(value);
}

// Without a position the last tile goes. Unlike in addCard, a position out of range changes
// nothing.
void cards_3d_logic::removeCard(int view, int pile, std::optional<int> position) {
    auto* p = tiles(view, pile);
    if (!p || p->empty()) return;
    const int n = static_cast<int>(p->size());
    const int pos = position.value_or(n);
    if (pos < 1 || pos > n) return;
    p->erase(p->begin() + (pos - 1));
}

void cards_3d_logic::removeCardByValue(int view, int pile, int value) {
    auto* p = tiles(view, pile);
    if (!p || p->empty()) return;
    for (auto it = p->rbegin(); it != p->rend(); ++it) {
        if (*it == value) {
            // A reverse iterator's base() points one past its element, so it is advanced once
            // before converting. Removing 21 from {21, 33, 21, 45} leaves {21, 33, 45}.
            p->erase(std::next(it).base());
            return;
        }
    }
    // Only a hand may hold placeholders for unseen tiles, so dropping its last one keeps the count
    // right. Other piles stay unchanged when the value is absent.
    if (pile == LayoutCardsType::hand) p->pop_back();
}

void cards_3d_logic::setHeaps(int view, std::vector<MeldRecord> heaps) {
    if (UserIndex::valid(view)) _heaps[view] = std::move(heaps);
}

void cards_3d_logic::addHeap(int view, int giver, int type, int value, std::optional<int> wild) {
    if (!UserIndex::valid(view)) return;
    _heaps[view].push_back(MeldRecord{.type = type, .value = value, .from = giver, .cai_value = wild});
}

void cards_3d_logic::removeHeap(int view, std::optional<int> position) {
    if (!UserIndex::valid(view)) return;
    auto& h = _heaps[view];
    const int n = static_cast<int>(h.size());
    const int pos = position.value_or(n);
    if (pos < 1 || pos > n) return;
    h.erase(h.begin() + (pos - 1));
}

// `to` may be size + 1, meaning the end. In {11, 12, 13, 14}, moving 1 to 4 gives {12, 13, 11,
// 14}, and moving 4 to 2 gives {11, 14, 12, 13}.
void cards_3d_logic::moveCard(int view, int pile, int from, int to) {
    auto* p = tiles(view, pile);
    if (!p || from == to) return;
    const int n = static_cast<int>(p->size());
    if (from < 1 || from > n || to < 1 || to > n + 1) return;
    const int v = (*p)[static_cast<size_t>(from - 1)];
    p->erase(p->begin() + (from - 1));
    // Moving towards the end, the entry that stood at `to` is now one place earlier.
    const int at = from < to ? to - 1 : to;
    p->insert(p->begin() + (at - 1), v);
}
