/*
 * Checks the tile lists that cards_3d_logic keeps for four views: hand, melds, discards and hua.
 * The tests fill piles with setCards, run a draw, discard, claim or list operation, and compare
 * whole lists, since the order of the tiles left matters as much as their number. The model is one
 * shared instance, so tests that go through several set-ups call reset between them.
 */
#include "cards_3d_logic.h"
#include "fixture.h"

using V = std::vector<int>;

namespace {
constexpr int L = UserIndex::left, D = UserIndex::down, R = UserIndex::right, U = UserIndex::up;
constexpr int HAND = LayoutCardsType::hand, HEAP = LayoutCardsType::heap, OUT = LayoutCardsType::out,
              HUA = LayoutCardsType::hua;
}  // namespace

class TileModel : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        m = &cards_3d_logic::instance();
    }
    const V& hand(int v) { return m->getCards(v, HAND); }
    const V& out(int v) { return m->getCards(v, OUT); }
    cards_3d_logic* m = nullptr;
};

TEST_F(TileModel, DrawsAndDiscards) {
    m->setCards(D, HAND, {11, 12, 13, 12});
    // When a value occurs twice, the last one leaves: 11, 12, 13, 12 becomes 11, 12, 13, not 11,
    // 13, 12.
    m->outCard(D, 12);
    EXPECT_EQ(hand(D), (V{11, 12, 13}));
    EXPECT_EQ(out(D), (V{12}));

    m->setCards(L, HAND, V(13, 0));
    // A hand of zeros has no 25 to give, so one 0 goes instead, and the discard pile still gets
    // the real value.
    m->outCard(L, 25);
    EXPECT_EQ(hand(L), V(12, 0));
    EXPECT_EQ(out(L), (V{25}));
    m->catchCard(L, 0);
    EXPECT_EQ(m->getCardsLength(L, HAND), 13);

    m->buHua(D, 55);  // not in the hand: the last tile goes
    EXPECT_EQ(hand(D), (V{11, 12}));
    EXPECT_EQ(m->getCards(D, HUA), (V{55}));
    m->removeCardByValue(D, OUT, 99);  // missing from discards: nothing
    EXPECT_EQ(out(D), (V{12}));
}

TEST_F(TileModel, ChisWithTheWildValue) {
    // Wild 23: the white dragon leaves the hand in the wild tile's place.
    m->setCards(D, HAND, {22, 47, 23, 21, 22});
    m->setCards(L, OUT, {19, 21});
    // The run is 21, 22, 23 with 21 taken from the discards. The hand gives its last 22, and for
    // 23 it gives 47, so the real 23 stays in the hand as the wild tile.
    m->handle(D, L, HandleType::b_chi_left, 21, 23);
    EXPECT_EQ(hand(D), (V{22, 23, 21}));
    EXPECT_EQ(out(L), (V{19}));
    m->setCards(L, OUT, {23});
    m->handle(D, L, HandleType::b_chi_right, 23, 23);
    EXPECT_EQ(hand(D), (V{23}));
    EXPECT_TRUE(out(L).empty());
    const auto& melds = m->getHeaps(D);
    ASSERT_EQ(melds.size(), 2u);
    EXPECT_EQ(melds[0], (MeldRecord{HandleType::b_chi_left, 21, L, 23}));
    EXPECT_EQ(melds[1], (MeldRecord{HandleType::b_chi_right, 23, L, 23}));
    // meldTiles puts 47 in the wild value's place wherever it falls in a run; a peng shows its
    // value unchanged.
    EXPECT_EQ(meldTiles(melds[0]), (V{21, 22, 47}));
    EXPECT_EQ(meldTiles(MeldRecord{HandleType::b_chi_mid, 23, L, 23}), (V{22, 47, 24}));
    EXPECT_EQ(meldTiles(MeldRecord{HandleType::b_chi_right, 25, L, 23}), (V{47, 24, 25}));
    EXPECT_EQ(meldTiles(MeldRecord{HandleType::b_peng, 47, L, 23}), (V{47, 47, 47}));
}

// The claimed value is 15. The chi gives 14 and 16, b_peng two 15s and b_gang three, each with the
// giver's last discard; d_gang takes all four from the hand and leaves the discards alone, though
// a giver is passed. The last three types change nothing.
TEST_F(TileModel, ClaimsOfEachType) {
    struct Case { int type; V handBefore; V handAfter; bool takesDiscard; size_t melds; };
    const Case cases[] = {
        {HandleType::b_chi_mid, {14, 16, 31}, {31}, true, 1},
        {HandleType::b_peng, {15, 15, 31}, {31}, true, 1},
        {HandleType::b_gang, {15, 15, 15, 31}, {31}, true, 1},
        {HandleType::d_gang, {15, 15, 31, 15, 15}, {31}, false, 1},
        {HandleType::pass, {15, 31}, {15, 31}, false, 0},
        {HandleType::hu, {15, 31}, {15, 31}, false, 0},
        {HandleType::d_peng, {15, 31}, {15, 31}, false, 0},
    };
    for (const auto& c : cases) {
        m->reset();
        m->setCards(D, HAND, c.handBefore);
        m->setCards(R, OUT, {11, 15});
        m->handle(D, R, c.type, 15);
        EXPECT_EQ(hand(D), c.handAfter) << c.type;
        EXPECT_EQ(out(R), c.takesDiscard ? V{11} : (V{11, 15})) << c.type;
        ASSERT_EQ(m->getHeaps(D).size(), c.melds) << c.type;
        if (c.melds) {
            EXPECT_EQ(m->getHeaps(D)[0].type, c.type);
            EXPECT_EQ(m->getHeaps(D)[0].from, R);
            EXPECT_FALSE(HandleType::isChi(c.type) ? false : m->getHeaps(D)[0].cai_value.has_value());
        }
    }
    // A claim without a giver takes no discard.
    m->reset();
    m->setCards(U, HAND, V(4, 0));
    m->setCards(R, OUT, {15});
    m->handle(U, -1, HandleType::b_peng, 15);
    EXPECT_EQ(out(R), (V{15}));
    EXPECT_EQ(m->getCardsLength(U, HAND), 2);
}

TEST_F(TileModel, AddedGangTurnsThePengAndNothingElse) {
    m->setCards(D, HAND, {15, 15, 15, 31});
    m->setCards(L, OUT, {15});
    m->handle(D, L, HandleType::b_peng, 15);
    // The fourth 15 joins the existing meld: the type changes in place and from stays L, although
    // this call passes -1.
    m->handle(D, -1, HandleType::a_gang, 15);
    EXPECT_EQ(hand(D), (V{31}));
    ASSERT_EQ(m->getHeaps(D).size(), 1u);
    EXPECT_EQ(m->getHeaps(D)[0], (MeldRecord{HandleType::a_gang, 15, L, std::nullopt}));

    // Without a peng of that value: the hand loses the tile, no meld changes.
    m->reset();
    m->setCards(R, HAND, {15, 16});
    // Value and type have to match together: the 15 here is already a gang and the peng is a 16,
    // so neither is turned.
    m->setHeaps(R, {MeldRecord{HandleType::b_gang, 15, U, std::nullopt}, MeldRecord{HandleType::b_peng, 16, U}});
    m->handle(R, -1, HandleType::a_gang, 15);
    EXPECT_EQ(hand(R), (V{16}));
    EXPECT_EQ(m->getHeaps(R)[0].type, HandleType::b_gang);
    EXPECT_EQ(m->getHeaps(R)[1].type, HandleType::b_peng);
}

TEST_F(TileModel, ResetKeepsTheSortCallback) {
    int calls = 0;
    // The callback returns the new order, or nothing to leave the hand as it is. Filling the piles
    // does not call it, so calls is 1 after the single sortHandCards.
    m->setSortCardsFunc([&](const V& v) -> std::optional<V> {
        ++calls;
        V s = v;
        std::sort(s.begin(), s.end());
        return s;
    });
    m->setSortCardsFunc(nullptr);  // not a function: ignored
    for (int v : {L, D, R, U})
        for (int p : {HAND, OUT, HUA}) m->setCards(v, p, {1, 2});
    m->addHeap(D, L, HandleType::b_peng, 12);
    m->reset();
    for (int v : {L, D, R, U})
        for (int p : {HAND, HEAP, OUT, HUA}) EXPECT_EQ(m->getCardsLength(v, p), 0);
    m->setCards(D, HAND, {13, 11, 12});
    m->sortHandCards(D);
    EXPECT_EQ(hand(D), (V{11, 12, 13}));
    EXPECT_EQ(calls, 1);

    m->setSortCardsFunc([](const V&) -> std::optional<V> { return std::nullopt; });
    m->setCards(D, HAND, {13, 11});
    m->sortHandCards(D);
    EXPECT_EQ(hand(D), (V{13, 11}));
}

TEST_F(TileModel, BuildingBlocksAndBounds) {
    m->setCards(D, HAND, {1, 2, 3, 4});
    // Positions count from 1. The tile lands in front of the one that stood at the target: moving
    // 1 to 3 puts it before the 3, giving 2, 1, 3, 4.
    m->moveCard(D, HAND, 1, 3);
    EXPECT_EQ(hand(D), (V{2, 1, 3, 4}));
    m->setCards(D, HAND, {1, 2, 3, 4});
    m->moveCard(D, HAND, 4, 2);
    EXPECT_EQ(hand(D), (V{1, 4, 2, 3}));
    m->moveCard(D, HAND, 2, 2);
    m->moveCard(D, HAND, 9, 1);
    EXPECT_EQ(hand(D), (V{1, 4, 2, 3}));

    m->addCard(D, HAND, 7, 1);
    m->addCard(D, HAND, 8);
    m->addCard(D, HAND, 9, 40);  // beyond the end: appended
    EXPECT_EQ(hand(D), (V{7, 1, 4, 2, 3, 8, 9}));
    // Position 1 removes the 7, no position removes the last tile, 9, and 0 removes nothing.
    m->removeCard(D, HAND, 1);
    m->removeCard(D, HAND);
    m->removeCard(D, HAND, 0);
    EXPECT_EQ(hand(D), (V{1, 4, 2, 3, 8}));

    // Melds change only through the meld operations; bad views and piles are ignored.
    m->setCards(D, HEAP, {1});
    m->addCard(D, HEAP, 1);
    EXPECT_EQ(m->getCardsLength(D, HEAP), 0);
    m->catchCard(0, 11);
    m->catchCard(5, 11);
    m->setCards(D, 9, {1});
    EXPECT_TRUE(m->getCards(7, HAND).empty());
    EXPECT_TRUE(m->getHeaps(-1).empty());
    m->handle(6, L, HandleType::b_peng, 11);
    m->removeHeap(D);
    m->removeCard(L, OUT);
    m->addHeap(D, L, HandleType::b_peng, 11);
    m->addHeap(D, L, HandleType::b_peng, 12);
    // Melds count from 1 too, so the 11 goes and the 12 is left.
    m->removeHeap(D, 1);
    ASSERT_EQ(m->getHeaps(D).size(), 1u);
    EXPECT_EQ(m->getHeaps(D)[0].value, 12);
}
