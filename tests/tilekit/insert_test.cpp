/*
 * Follows the drawn tile from the end of the hand to its sorted place after another tile is
 * discarded, checking positions at the borders between the phases of the movement. The neighbours
 * close or open a gap while the drawn tile rises, crosses and drops, or goes straight when its
 * place is the last one. The hand is locked from the start until the redraw, and a counter shows
 * that the finish callback runs once at the end. Expected times come from the slot numbers, so a
 * change of speed has to be made here as well.
 */
#include "kit_fixture.h"

namespace {

constexpr float kDt = 1.f / 320;  // every duration of the insertion is a whole number of these frames

class InsertTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        self().init(root.get(), {W, H}, 14);
        self().setOnInsertHandCardFinishFunc([this] { ++finished; });
    }
    // A 14-tile hand whose drawn tile (slot 14) belongs at `k` once slot p is gone.
    void deal14() {
        // The model is filled first, since the refresh draws the tiles from it.
        logic().setCards(UserIndex::down, LayoutCardsType::hand,
                         {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25});
        self().refreshHandCards();
    }
    // Where the tile is at this moment, as opposed to getHandCardPosition, which gives the place
    // of a slot.
    eng::Vec2 at(int slot) { return self().getHandCard(slot)->getPosition(); }
    int finished = 0;
};

TEST_F(InsertTest, TilesMakeRoomAndTheDrawnTileTravels) {
    struct Case {
        // n counts the drawn tile, p is the discarded slot and k the place the drawn tile takes,
        // all counted from 1.
        int n, p, k;
        std::vector<int> shifted;  // slots that move, each to its neighbour's place
        int dir;                   // -1 left, +1 right
        bool straight;             // one move of 0.175 s
    };
    // In the first row slot 3 empties, 4 to 7 move one left and the drawn tile takes 7. In the
    // second, slot 10 empties, 4 to 9 move one right and it takes 4.
    const Case cases[] = {
        {14, 3, 7, {4, 5, 6, 7}, -1, false},
        {14, 10, 4, {4, 5, 6, 7, 8, 9}, +1, false},
        {14, 5, 13, {6, 7, 8, 9, 10, 11, 12, 13}, -1, true},
        {14, 5, 12, {6, 7, 8, 9, 10, 11, 12}, -1, false},  // crosses in no time
        {11, 8, 2, {2, 3, 4, 5, 6, 7}, +1, false},
        {5, 1, 3, {2, 3}, -1, false},
    };
    for (const Case& c : cases) {
        const int n = c.n;
        // Crossing time grows with distance: n 14 and k 7 give 5 * 0.0375 = 0.1875 s, k 12 gives
        // 0. For k 13 it is negative and unused, as that case goes straight.
        const float across = 0.0375f * static_cast<float>(n - 2 - c.k);
        script::end_visit();
        self().init(root.get(), {W, H}, 14);
        self().setOnInsertHandCardFinishFunc([this] { ++finished; });
        finished = 0;
        std::vector<int> values = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24};
        values.resize(static_cast<size_t>(n - 1));
        values.push_back(25);
        logic().setCards(UserIndex::down, LayoutCardsType::hand, values);
        self().refreshHandCards();
        const int k = c.k;
        // k and n are captured by value, so the stored function does not refer to locals of a
        // finished iteration. It receives the hand without the discarded and drawn tiles, hence n
        // - 2.
        self().setFindCardInHandPositionFunc([k, n](const std::vector<int>& others, int drawn) {
            EXPECT_EQ(others.size(), static_cast<size_t>(n - 2));
            EXPECT_EQ(drawn, 25);
            return k;
        });
        // The places are saved before anything moves; index 0 stays unused so that slots keep
        // their own numbers.
        std::vector<eng::Vec2> place(static_cast<size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) place[i] = self().getHandCardPosition(i);
        self().getHandCard(c.p)->hideCard();
        self().insertLastCardInHandCards(c.p);
        ASSERT_TRUE(self().isLocked());
        CSelfHandCard3D* drawn = self().getHandCard(n);
        const eng::Vec2 start = place[static_cast<size_t>(n)];
        const eng::Vec2 target = place[k];
        const std::string what = "n " + std::to_string(n) + " p " + std::to_string(c.p) + " k " + std::to_string(k);
        auto at = [&](int slot) { return self().getHandCard(slot)->getPosition(); };

        step(0.0375f, kDt);  // halfway through making room
        for (int s : c.shifted)
            EXPECT_TRUE(Near(at(s), (place[s] + place[s + c.dir]) / 2, 1.5f)) << what << " slot " << s;
        if (c.straight) {
            // 0.0375 of 0.175 s is 3/14 of the way along the line.
            EXPECT_TRUE(Near(at(n), start + (target - start) * (0.0375f / 0.175f), 1.5f)) << what;
            step(0.175f - 0.0375f, kDt);
        } else {
            EXPECT_TRUE(Near(at(n), {start.x, start.y + (target.y + 100 - start.y) / 2}, 1.5f)) << what;
            step(0.0375f, kDt);
            for (int s : c.shifted) EXPECT_TRUE(Near(at(s), place[s + c.dir], 0.01f)) << what << " slot " << s;
            EXPECT_TRUE(Near(at(n), {start.x, target.y + 100}, 1.5f)) << what;
            // A crossing of no length still gets one frame, with a wider tolerance, because the
            // drop may already have begun.
            step(across > 0 ? across : kDt, kDt);
            EXPECT_TRUE(Near(at(n), {target.x, target.y + 100}, across > 0 ? 1.5f : 5.f)) << what;
            EXPECT_TRUE(self().isLocked());
            EXPECT_EQ(finished, 0);
            // Stops one frame short of the end; when the crossing took no time, the frame spent
            // above is subtracted too.
            step(0.075f - kDt - (across > 0 ? 0 : kDt), kDt);
        }
        EXPECT_EQ(finished, 0) << what;
        step(4 * kDt, kDt);
        EXPECT_EQ(finished, 1) << what;
        EXPECT_FALSE(self().isLocked());
        EXPECT_TRUE(Near(drawn->getPosition(), self().getHandCardPosition(n))) << what;  // redrawn in model order
    }
}

TEST_F(InsertTest, DefaultRuleAndWhatALockedHandIgnores) {
    deal14();
    // Without a rule the drawn tile goes before the first greater one: 20 before 21, the ninth of the others.
    logic().setCards(UserIndex::down, LayoutCardsType::hand,
                     {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 20});
    self().refreshHandCards();
    const eng::Vec2 slot9 = self().getHandCardPosition(9);
    self().getHandCard(2)->hideCard();
    self().insertLastCardInHandCards(2);
    // Taken after the insertion has started but before any step, so only the redraw could change
    // it.
    const eng::Vec2 before = self().getHandCard(5)->getPosition();
    self().setHandCards({31, 32, 33});  // a redraw while locked is dropped
    EXPECT_TRUE(Near(self().getHandCard(5)->getPosition(), before));
    // Place 9 leaves 14 - 2 - 9 = 3 slots to cross, which gives the middle term; the step ends one
    // frame early.
    step(0.075f + 0.0375f * 3 + 0.075f - kDt, kDt);
    EXPECT_TRUE(Near(self().getHandCard(14)->getPosition(), slot9, 5));
    EXPECT_EQ(finished, 0);
    step(1, kDt);
    EXPECT_EQ(finished, 1);
    // With no sort callback the model keeps its order; the redraw shows it.
    EXPECT_EQ(self().getHandCard(14)->getCardValue(), 20);
    EXPECT_TRUE(Near(self().getHandCard(14)->getPosition(), self().getHandCardPosition(14)));
}

TEST_F(InsertTest, DiscardingTheDrawnTileMovesNothing) {
    deal14();
    std::vector<eng::Vec2> before;
    for (int i = 1; i <= 13; ++i) before.push_back(at(i));
    self().getHandCard(14)->hideCard();
    // The discarded slot is the drawn one, so there is no gap to fill. The finish callback does
    // not run either, and callers cannot wait for it in this case.
    self().insertLastCardInHandCards(14);
    EXPECT_FALSE(self().isLocked());
    step(0.5f, kDt);
    for (int i = 1; i <= 13; ++i) EXPECT_TRUE(Near(at(i), before[static_cast<size_t>(i - 1)]));
    EXPECT_EQ(finished, 0);
    self().insertLastCardInHandCards(99);  // a slot outside the hand
    EXPECT_FALSE(self().isLocked());
}

}  // namespace
