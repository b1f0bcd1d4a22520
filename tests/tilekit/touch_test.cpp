/*
 * Drives the player's own hand with simulated touches and checks which tile is raised, where a
 * dragged tile goes and which callbacks fire. The fixture sets thirteen tiles, lays them out and
 * hooks callbacks that append to one shared log, so a test compares the order of the calls as well
 * as their number. A selected index of 0 means that no tile is raised. Touch points are taken from
 * the positions of the tiles, so the hand must be laid out before a gesture starts.
 */
#include "kit_fixture.h"

namespace {

using eng::TouchPhase;

class TouchTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        self().init(root.get(), {W, H}, 14);
        logic().setCards(UserIndex::down, LayoutCardsType::hand, {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24});
        self().refreshHandCards();
        self().setSelectedIndexFunc([this](int s) { events.push_back("sel:" + std::to_string(s)); });
        self().setOnClickCardFunc([this](CSelfHandCard3D* t) { events.push_back("click:" + std::to_string(self().FindCardIndex(t))); });
        self().setOnClickCardOutFunc([this](CSelfHandCard3D* t) { events.push_back("tapout:" + std::to_string(self().FindCardIndex(t))); });
        self().setOnMoveCardOutFunc([this](CSelfHandCard3D* t) { events.push_back("dragout:" + std::to_string(self().FindCardIndex(t))); });
    }
    // Read afresh on each call, so a tile that has been raised is tapped where it stands now.
    eng::Vec2 centre(int slot) { return self().getHandCard(slot)->getPosition(); }
    void tap(int slot) { eng::Director::instance().tap(centre(slot)); }
    std::vector<std::string> events;
};

TEST_F(TouchTest, TapsRaiseAndTheSecondTapDiscards) {
    self().setHandCardsCanOut(true);
    tap(5);
    EXPECT_EQ(self().getSelectedIndex(), 5);
    EXPECT_NEAR(self().getHandCard(5)->getScale(), self().metrics().selected_scale, 1e-4);
    tap(7);
    EXPECT_EQ(self().getSelectedIndex(), 7);
    EXPECT_NEAR(self().getHandCard(5)->getScale(), self().metrics().hand_scale, 1e-4);
    // The log has sel:0 ahead of tapout:7: the tile is lowered before the discard is reported, and
    // this tap sends no click.
    tap(7);
    EXPECT_EQ(self().getSelectedIndex(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"sel:5", "click:5", "sel:7", "click:7", "sel:0", "tapout:7"}));

    // Without the discard flag a second tap leaves the tile raised and taps again.
    events.clear();
    self().setHandCardsCanOut(false);
    tap(3);
    tap(3);
    EXPECT_EQ(self().getSelectedIndex(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"sel:3", "click:3", "sel:3", "click:3"}));
}

TEST_F(TouchTest, DragStartsPastTwentyAndDiscardsAboveTheLine) {
    struct Case {
        eng::Vec2 move;      // from the tile's centre
        float release_y;     // where the finger leaves, screen y
        bool can_out;
        bool drags;
        bool discarded;
    };
    // The distance that fits these rows is the sum of both offsets: 12 + 8 = 20 stays a press and
    // 12 + 9 = 21 starts a drag. Straight lines would give only about 14.4 and 15.
    const Case cases[] = {
        {{12, 8}, 0, true, false, false},   // distance 20: still a press, and the end is a tap
        {{12, 9}, 201, true, true, true},
        {{12, 9}, 200, true, true, false},  // on the line: back to its slot
        {{12, 9}, 300, false, true, false},  // may not be discarded
    };
    for (const Case& c : cases) {
        events.clear();
        self().setHandCardsCanOut(c.can_out);
        self().setSelectedIndex(2);  // a raised tile that a drag lowers
        self().refreshHandCards();
        // Cleared a second time so that anything logged while tile 2 is being raised stays out of
        // the lists expected from the gesture.
        events.clear();
        const eng::Vec2 home = centre(6);
        const eng::Vec2 p0 = home;
        touch(TouchPhase::Began, p0);
        touch(TouchPhase::Moved, p0 + c.move);
        EXPECT_EQ(self().isDragging(), c.drags);
        if (!c.drags) {
            touch(TouchPhase::Ended, p0 + c.move);
            EXPECT_EQ(events, (std::vector<std::string>{"sel:6", "click:6"}));
            continue;
        }
        CSelfHandCard3D* tile = self().getHandCard(6);
        EXPECT_EQ(self().getSelectedIndex(), 0);
        EXPECT_EQ(tile->getLocalZOrder(), 2000);
        EXPECT_TRUE(Near(tile->getPosition(), p0 + c.move));
        const eng::Vec2 out{p0.x + 40, c.release_y};
        touch(TouchPhase::Moved, out);
        EXPECT_TRUE(Near(tile->getPosition(), out));
        touch(TouchPhase::Ended, out);
        EXPECT_FALSE(self().isDragging());
        if (c.discarded) {
            EXPECT_EQ(events, (std::vector<std::string>{"sel:0", "dragout:6"}));
        } else {
            EXPECT_EQ(events, (std::vector<std::string>{"sel:0"}));
            EXPECT_TRUE(Near(tile->getPosition(), self().getHandCardPosition(6)));
            EXPECT_EQ(tile->getLocalZOrder(), 1016);
            EXPECT_EQ(self().getSelectedIndex(), 0);  // the lowered tile stays lowered
        }
    }
}

TEST_F(TouchTest, CancelSendsTheTileHome) {
    const eng::Vec2 p0 = centre(4);
    touch(TouchPhase::Began, p0);
    // A move of 60 is well past the drag threshold of 20, so the cancel meets a drag in progress
    // and not a mere press.
    touch(TouchPhase::Moved, p0 + eng::Vec2{0, 60});
    ASSERT_TRUE(self().isDragging());
    touch(TouchPhase::Cancelled, p0 + eng::Vec2{0, 60});
    EXPECT_FALSE(self().isDragging());
    EXPECT_TRUE(Near(self().getHandCard(4)->getPosition(), self().getHandCardPosition(4)));
}

TEST_F(TouchTest, AGestureBelongsToTheTileThatBeganIt) {
    const eng::Vec2 a = centre(3), b = centre(9);
    // injectTouch is used directly because the finger number matters here. The second finger makes
    // a full press and release on slot 9 without logging anything, and the first still ends as a
    // tap on slot 3.
    eng::Director::instance().injectTouch(TouchPhase::Began, a, 0);
    eng::Director::instance().injectTouch(TouchPhase::Began, b, 1);  // a second finger on another tile
    eng::Director::instance().injectTouch(TouchPhase::Ended, b, 1);
    EXPECT_TRUE(events.empty());
    eng::Director::instance().injectTouch(TouchPhase::Ended, a, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"sel:3", "click:3"}));
}

TEST_F(TouchTest, LockingForgetsAHalfDoneGesture) {
    const eng::Vec2 p0 = centre(5);
    touch(TouchPhase::Began, p0);
    self().lockHandCards();
    touch(TouchPhase::Moved, p0 + eng::Vec2{0, 5});  // lost while locked
    self().unlockHandCards();
    // 80 is past the drag threshold, so a press remembered across the lock would start a drag
    // here; the 5 moved while locked would not have.
    touch(TouchPhase::Moved, p0 + eng::Vec2{0, 80});
    EXPECT_FALSE(self().isDragging());
    touch(TouchPhase::Ended, p0 + eng::Vec2{0, 80});
    EXPECT_TRUE(events.empty());
    tap(5);  // the next tap is a tap
    EXPECT_EQ(events, (std::vector<std::string>{"sel:5", "click:5"}));
}

}  // namespace
