// The tile model of the 3D table: for each seat view, the hand, the melds, the discards and the flowers.
// It draws nothing and decides no rule; it records what the server decided. One model per room visit:
//
//   auto& logic = cards_3d_logic::instance();
//   logic.catchCard(UserIndex::left, InvalidValue);
//
// Views are UserIndex 1..4 and piles LayoutCardsType 1..4; anything else is ignored (reads give an empty list).
// Positions in the interface count from 1.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "cards_3d_config.h"

// One meld of a seat.
struct MeldRecord {
    int type = HandleType::null;  // HandleType that made it
    int value = InvalidValue;     // for a chi the claimed tile, else the meld's tile
    int from = -1;                // giver's view, -1 for none
    std::optional<int> cai_value{};  // wild value when the meld was made
    bool operator==(const MeldRecord&) const = default;
};

// The tiles of a meld in display order (three, or four for a gang). In a chi, a position whose value equals
// the wild value holds the white dragon 47.
std::vector<int> meldTiles(const MeldRecord& m);

class cards_3d_logic {
public:
    using SortFn = std::function<std::optional<std::vector<int>>(const std::vector<int>&)>;

    static cards_3d_logic& instance();

    void init() { reset(); }
    // Every pile of every view empty; the sort callback stays.
    void reset();
    void destroy() { reset(); }

    void catchCard(int view, int value);
    void outCard(int view, int value);
    // A claim or gang: chi, peng and exposed gang take the giver's latest discard; the claimer's tiles leave
    // by value; the meld is recorded (an added gang turns the first peng of that value into a_gang).
    void handle(int view, int giver, int type, int value, std::optional<int> wild = std::nullopt);
    void buHua(int view, int value);

    int getCardsLength(int view, int pile) const;
    // The live tile list of a pile (hand, out, hua); an empty list for heap or an invalid view or pile.
    const std::vector<int>& getCards(int view, int pile) const;
    // The live meld list of a view.
    const std::vector<MeldRecord>& getHeaps(int view) const;

    // Stores the callback when it holds a function.
    void setSortCardsFunc(SortFn fn);
    // The hand becomes a copy of what the callback returns; no callback or no list: unchanged.
    void sortHandCards(int view);

    // Building blocks; heap is ignored by the tile operations.
    void setCards(int view, int pile, std::vector<int> values);
    void addCard(int view, int pile, int value, std::optional<int> position = std::nullopt);
    void removeCard(int view, int pile, std::optional<int> position = std::nullopt);
    // Removes the occurrence nearest the end; a hand without the value loses its last tile instead.
    void removeCardByValue(int view, int pile, int value);
    void setHeaps(int view, std::vector<MeldRecord> heaps);
    void addHeap(int view, int giver, int type, int value, std::optional<int> wild = std::nullopt);
    void removeHeap(int view, std::optional<int> position = std::nullopt);
    // Moves the entry at `from` to stand just before the entry that stood at `to`.
    void moveCard(int view, int pile, int from, int to);

private:
    std::vector<int>* tiles(int view, int pile);
    std::vector<int> _cards[5][5];  // [pile][view]; heap row unused
    std::vector<MeldRecord> _heaps[5];
    SortFn _sort_cards_func;
};
