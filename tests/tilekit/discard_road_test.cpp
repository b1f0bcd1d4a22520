// The road of one own discard through the kit: select, discard by a second tap or by a drag above the line,
// the flight with the host holding messages, and the game's callbacks.
#include "kit_fixture.h"

namespace {

// The callbacks write to one log, so a test can compare the order of events as a list of strings.
class DiscardRoadTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        auto& k = kit();
        k.setSortCardsFunc([](const std::vector<int>& l) {
            std::vector<int> c;
            // Zeros are dropped before the sort, so the returned list can be shorter than the one
            // given.
            for (int v : l)
                if (v != 0) c.push_back(v);
            std::sort(c.begin(), c.end());
            return c;
        });
        k.setClickCardFunc([this](int v) { log.push_back("click " + std::to_string(v)); });
        // The entry holds the number of pause_message calls at the moment of the callback, so
        // "paused 1" proves that the pause came first.
        k.setClickCardOutFunc([this](int v) {
            log.push_back("tap-out " + std::to_string(v) + " paused " + std::to_string(host.count("pause_message")));
        });
        k.setMoveCardOutFunc([this](int v) { log.push_back("drag-out " + std::to_string(v)); });
        k.setOutCardEndFunc([this](int seat, eng::Vec2) {
            log.push_back("landed " + std::to_string(seat));
            kit().showLastOutCardIndicator(seat);
        });
        // The first discard shares its value with hand slot 5 and the second does not, so greying
        // by value can be told apart from greying the whole row.
        k.setOutCards(UserIndex::left, {15, 21});
        // The last entry, 20, is the drawn tile; its sorted place is between 19 and 21.
        k.setHandCards(UserIndex::down, {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 20});
        k.setHandCardsCanTouch(true);
        k.setHandCardsCanOut(true);
    }
    // Reads the tile's present position, so a raised or moved tile gives another point than its
    // resting place.
    eng::Vec2 centre(int slot) { return self().getHandCard(slot)->getPosition(); }
    std::vector<std::string> log;
};

TEST_F(DiscardRoadTest, SelectThenTapAgain) {
    eng::Director::instance().tap(centre(5));
    EXPECT_EQ(log, (std::vector<std::string>{"click 15"}));
    // Raising a tile greys its value on the table.
    EXPECT_EQ(kit().getDarkCardValue(), 15);
    EXPECT_TRUE(kit().outCardWidget(UserIndex::left, 1)->cardMask()->isVisible());
    EXPECT_FALSE(kit().outCardWidget(UserIndex::left, 2)->cardMask()->isVisible());

    // Read again after the first tap, because the flight is expected to start from where the tile
    // stands now.
    const eng::Vec2 at = centre(5);
    eng::Director::instance().tap(at);
    // The game hears of the discard once the tile flies and the host holds messages.
    EXPECT_EQ(log, (std::vector<std::string>{"click 15", "tap-out 15 paused 1"}));
    EXPECT_EQ(kit().getDarkCardValue(), 0);
    EXPECT_FALSE(kit().outCardWidget(UserIndex::left, 1)->cardMask()->isVisible());
    CTiledCard3D* flying = kit().outCardWidget(UserIndex::down, 1);
    EXPECT_TRUE(Near(flying->getPosition(), at));
    EXPECT_EQ(flying->getLocalZOrder(), 9999);
    EXPECT_EQ(host.count("restore_message"), 0u);

    // The flight takes 0.2 s, so this step carries the tile past its landing.
    step(0.25f);
    EXPECT_EQ(log.back(), "landed 2");
    EXPECT_EQ(host.count("pause_message"), 1u);
    EXPECT_EQ(host.count("restore_message"), 1u);
    EXPECT_TRUE(kit().lastOutCardIndicator()->isVisible());
    // The slide outlasts the flight: 0.075 s up, 3 * 0.0375 s across and 0.075 s down make 0.2625
    // s.
    step(0.5f);
    // The drawn 20 slid into place and the hand was sorted by the game's rule.
    EXPECT_FALSE(self().isLocked());
    EXPECT_EQ(logic().getCards(UserIndex::down, LayoutCardsType::hand),
              (std::vector<int>{11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
    // Without 15, eight tiles are lower than 20 (11 to 14 and 16 to 19), so it comes ninth.
    EXPECT_EQ(self().getHandCard(9)->getCardValue(), 20);
    EXPECT_FALSE(self().getHandCard(14)->isVisible());
}

TEST_F(DiscardRoadTest, DragAboveTheLine) {
    const eng::Vec2 p0 = centre(14);
    eng::Director::instance().injectTouch(eng::TouchPhase::Began, p0);
    eng::Director::instance().injectTouch(eng::TouchPhase::Moved, {p0.x - 30, 150});
    eng::Director::instance().injectTouch(eng::TouchPhase::Moved, {p0.x - 60, 320});
    eng::Director::instance().injectTouch(eng::TouchPhase::Ended, {p0.x - 60, 320});
    // The whole list is compared, so the drag must not report a click as well.
    EXPECT_EQ(log, (std::vector<std::string>{"drag-out 20"}));
    // The drawn tile itself left: nothing slides, nothing locks.
    EXPECT_FALSE(self().isLocked());
    CTiledCard3D* flying = kit().outCardWidget(UserIndex::down, 1);
    // The flight starts at the release point, not at the tile's slot.
    EXPECT_TRUE(Near(flying->getPosition(), {p0.x - 60, 320}));
    step(0.25f);
    EXPECT_EQ(log.back(), "landed 2");
    EXPECT_EQ(host.count("restore_message"), 1u);
    EXPECT_EQ(logic().getCards(UserIndex::down, LayoutCardsType::out), (std::vector<int>{20}));
}

TEST_F(DiscardRoadTest, WithoutTheDiscardFlagNothingLeaves) {
    // Touch stays enabled, so tiles still answer taps; just the way out is closed.
    kit().setHandCardsCanOut(false);
    eng::Director::instance().tap(centre(5));
    eng::Director::instance().tap(centre(5));
    const eng::Vec2 p0 = centre(8);
    eng::Director::instance().injectTouch(eng::TouchPhase::Began, p0);
    eng::Director::instance().injectTouch(eng::TouchPhase::Moved, {p0.x, 400});
    eng::Director::instance().injectTouch(eng::TouchPhase::Ended, {p0.x, 400});
    step(0.5f);
    // The second tap counts as another click instead of a discard, and the drag of slot 8 adds no
    // entry.
    EXPECT_EQ(log, (std::vector<std::string>{"click 15", "click 15"}));
    EXPECT_EQ(host.count("pause_message"), 0u);
    EXPECT_EQ(logic().getCardsLength(UserIndex::down, LayoutCardsType::hand), 14);
    EXPECT_TRUE(Near(self().getHandCard(8)->getPosition(), self().getHandCardPosition(8)));
}

}  // namespace
