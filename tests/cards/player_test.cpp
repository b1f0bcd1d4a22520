// The player's side of the cards layer: hand power, own discards by touch and by the server, operation offers
// and picks, and trust.
#include "cards_fixture.h"

namespace cards_test {
namespace {

// Thirteen tiles and a drawn 27: the hand the player discards from.
const std::vector<int> kHand{11, 12, 13, 21, 22, 23, 24, 31, 32, 33, 41, 41, 45};

// SetUp deals thirteen tiles and then lets the server draw 27, so each test starts with fourteen
// tiles in the own hand and 27 as the drawn one. Discarding permission is not part of it; tests
// that need it call power() themselves.
class PlayerTest : public CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        deal(kHand);
        msg(S2CP::catch_card, {{"card_value", 27}, {"show_id", CH_DOWN}});
        // The calls of the setup are dropped, so sent() lists only the messages a test itself
        // brings about.
        host.clearCalls();
    }
};

// Bit 1 of the hand power allows touching and bit 2 allows discarding, independently: 3 gives
// both, 2 allows a discard while the tiles take no touch. The layer's own flags and those on each
// hand tile have to agree, since both are checked for every value.
TEST_F(PlayerTest, HandPowerBitsGateTouchingAndDiscarding) {
    struct Case {
        int bits;
        bool touch, out;
    };
    for (const Case& c : {Case{3, true, true}, Case{1, true, false}, Case{0, false, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.bits);
        power(c.bits);
        EXPECT_EQ(cards->canTouch(), c.touch);
        EXPECT_EQ(cards->canOut(), c.out);
        for (const auto& t : self().handCards()) {
            EXPECT_EQ(t->canOut(), c.out);
            EXPECT_EQ(t->isTouchEnabled(), c.touch);
        }
    }
    // Touching only: a raised tile tapped again stays, nothing is sent.
    power(1);
    // The first tap raises slot 3. The second would discard it if the permission were there, as
    // the tap case of the next but one test does; with bit 1 alone the tile stays raised and the
    // hand keeps its fourteen tiles.
    tapTile(3);
    tapTile(3);
    EXPECT_EQ(self().getSelectedIndex(), 3);
    EXPECT_EQ(pile(DOWN, LayoutCardsType::hand).size(), 14u);
    // Neither: a tap raises nothing.
    kit().unselectAllHandCards();
    // The selection was cleared just before, so an index of 0 after the tap means that this tap
    // raised nothing, not that slot 3 was still up.
    power(0);
    tapTile(4);
    EXPECT_EQ(self().getSelectedIndex(), 0);
    EXPECT_TRUE(sent().empty());
}

// One drag has many effects at once: the message goes out, the count falls from 14 to 13, the
// permission is withdrawn, the open offer closes, the voice plays and the ready-hand marks go. All
// of them are checked before any time passes, so none may wait for the flight or for a server
// answer.
TEST_F(PlayerTest, DraggedDiscardSendsOneMessageAndShowsTheBigTile) {
    game_data::instance().UserData[DOWN].sex = Sex::nv;
    // Here 45 is the discard that carries the mark, and 13 is the tile the details list for it.
    // Both come back below: the mark on the slot of 45 and the value of the first cell.
    msg(S2CP::ting_card_msg, {{"ting", {45}}, {"ting_pai_shu", 1}, {"ting_card_msg", {{13}}}, {"ting_score", {{2}}},
                              {"zhang_shu", {{3}}}, {"ting_card_msg_count", {1}}});
    msg(S2CP::handle_hint, {{"handle_count", 1}, {"handle_type", {HandleType::a_gang}}, {"card_value", {41}}});
    power(3);
    ASSERT_TRUE(tingMarked(slotOf(45)));
    eng::AudioEngine::instance().clearCalls();

    dragOut(slotOf(45));
    EXPECT_EQ(sent(), (std::vector<std::pair<int, json>>{{C2SP::out_card, {{"card_value", 45}}}}));
    EXPECT_EQ(cards->handCount(DOWN), 13);
    EXPECT_FALSE(cards->canOut());
    EXPECT_FALSE(kit().handleSelect()->isVisible());
    EXPECT_TRUE(played("out_card.mp3"));
    // The voice folder follows the sex stored for the seat, here nv, and the file name is the tile
    // value.
    EXPECT_TRUE(played("nv/45.mp3"));
    EXPECT_TRUE(outingShown(DOWN));
    EXPECT_EQ(cards->outingCard(DOWN)->getCardValue(), 45);
    // The candidate's details wait for the details button; the marks and the data are gone.
    EXPECT_TRUE(tingButtonShown());
    EXPECT_FALSE(cards->hasTingData());
    for (size_t s = 1; s <= self().handCards().size(); ++s) EXPECT_FALSE(tingMarked(static_cast<int>(s)));
    EXPECT_FALSE(cards->tingControl()->isVisible());
    // The cells are filled at the moment of the discard although the control stays hidden, because
    // the ready-hand data they come from is cleared in the same step.
    ASSERT_FALSE(cards->tingControl()->cells().empty());
    EXPECT_EQ(cards->tingControl()->cells()[0]->card()->getCardValue(), 13);
    step(0.25f);
    EXPECT_EQ(pile(DOWN, LayoutCardsType::out), (std::vector<int>{45}));
}

// The permission is used up by the discard itself, not by the server's answer. Drag and double tap
// are two ways into the same discard, so both must be stopped until a new hand power arrives.
TEST_F(PlayerTest, SecondDiscardBeforeTheNextHandPowerSendsAndMovesNothing) {
    struct Case {
        const char* how;
        bool drag;
    };
    for (const Case& c : {Case{"drag", true}, Case{"tap", false}}) {
        SCOPED_TRACE(c.how);
        // The first round's discard withdrew the permission, so each round has to grant it again
        // before it can discard.
        power(3);
        host.clearCalls();
        const size_t before = pile(DOWN, LayoutCardsType::hand).size();
        if (c.drag) dragOut(slotOf(11));
        else tapTile(slotOf(11)), tapTile(slotOf(11));
        step(0.25f);
        ASSERT_EQ(sent().size(), 1u);
        EXPECT_EQ(pile(DOWN, LayoutCardsType::hand).size(), before - 1);
        step(1);  // the drawn tile's insertion

        // The server has not answered yet: another try leaves the tile in the hand.
        const auto hand = pile(DOWN, LayoutCardsType::hand);
        const auto discards = pile(DOWN, LayoutCardsType::out);
        const int count = cards->handCount(DOWN);
        const int slot = slotOf(31);
        if (c.drag) dragOut(slot);
        else tapTile(slot), tapTile(slot);
        step(0.5f);
        // The calls were cleared at the start of the round, so 1 is the first discard and the
        // second try added nothing.
        EXPECT_EQ(sent().size(), 1u);
        EXPECT_EQ(pile(DOWN, LayoutCardsType::hand), hand);
        EXPECT_EQ(pile(DOWN, LayoutCardsType::out), discards);
        EXPECT_EQ(cards->handCount(DOWN), count);
        // The tile widget is checked besides the lists, as a refused drag or tap could leave it
        // hidden while the hand still counts it.
        EXPECT_TRUE(self().getHandCard(slot)->isVisible());

        // Next round: the server draws a tile for the player again.
        kit().unselectAllHandCards();
        // The drawn 11 replaces the one just discarded. Without it the hand would be a tile short
        // and the next round would find no 11 to play.
        msg(S2CP::catch_card, {{"card_value", 11}, {"show_id", CH_DOWN}});
    }
}

// The server discards for the player here, so it works with hand power 0 and sends nothing back.
// The hand is not refilled between cases: the four accepted values take it from fourteen tiles to
// ten, and each case compares with what the one before left.
TEST_F(PlayerTest, AutomaticDiscardTakesValuesElevenToFortySevenOnly) {
    struct Case {
        int value;
        bool discards;
    };
    const Case cases[] = {
        {0, false}, {10, false}, {11, true}, {41, true}, {45, true},
        {47, true},  // not in the hand: the server decided, the tile of slot 1 leaves in its place
        {48, false}, {50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto hand = pile(DOWN, LayoutCardsType::hand);
        const int count = cards->handCount(DOWN);
        power(0);
        msg(S2CP::auto_out, {{"out_card", c.value}});
        step(0.25f);
        EXPECT_TRUE(sent().empty());
        if (!c.discards) {
            EXPECT_EQ(pile(DOWN, LayoutCardsType::hand), hand);
            EXPECT_EQ(cards->handCount(DOWN), count);
            continue;
        }
        EXPECT_EQ(pile(DOWN, LayoutCardsType::hand).size(), hand.size() - 1);
        // The pile shows the server's value even when the hand lacks it. For 47 the hand loses its
        // first tile, by then 12 because 11 went earlier, while 47 lies on the pile.
        EXPECT_EQ(pile(DOWN, LayoutCardsType::out).back(), c.value);
        EXPECT_EQ(cards->handCount(DOWN), count - 1);
        EXPECT_FALSE(cards->canOut());
        EXPECT_EQ(cards->outingCard(DOWN)->getCardValue(), c.value);
        // The wait lets the drawn tile's insertion finish, so the next case does not start on a
        // hand that is still moving.
        step(1);
    }
}

TEST_F(PlayerTest, OfferPutsPassLeftmostAndPicksAreSentAsTheBarGivesThem) {
    // The chi case depends on the wild tile: an offer of 47 is answered with 25, the tile it
    // stands for.
    cards->setCaiShenValue(25);
    struct Case {
        json offer;
        std::vector<int> slots;      // the bar's buttons, left to right; empty: no bar
        int pick_slot;
        json answer;                 // the 1003 body
    };
    // Pass is never part of an offer's list, yet the bar adds it at the left whenever it opens.
    // Its answer carries card value 0 and not the value offered, as the hu case shows with 33.
    const Case cases[] = {
        {{{"handle_count", 1}, {"handle_type", {HandleType::b_peng}}, {"card_value", {33}}},
         {HandleButtonIndex::Pass, HandleButtonIndex::Peng}, HandleButtonIndex::Peng,
         {{"handle_type", HandleType::b_peng}, {"card_value", 33}}},
        {{{"handle_count", 1}, {"handle_type", {HandleType::b_chi_right}}, {"card_value", {47}}},
         {HandleButtonIndex::Pass, HandleButtonIndex::Chi}, HandleButtonIndex::Chi,
         {{"handle_type", HandleType::b_chi_right}, {"card_value", 25}}},
        {{{"handle_count", 1}, {"handle_type", {HandleType::hu}}, {"card_value", {33}}},
         {HandleButtonIndex::Pass, HandleButtonIndex::Hu}, HandleButtonIndex::Pass,
         {{"handle_type", HandleType::pass}, {"card_value", 0}}},
        {{{"handle_count", 0}}, {}, 0, nullptr},
        // A count beyond its lists offers what the lists hold.
        {{{"handle_count", 9}, {"handle_type", {HandleType::b_gang}}, {"card_value", {41}}},
         {HandleButtonIndex::Pass, HandleButtonIndex::Gang}, HandleButtonIndex::Gang,
         {{"handle_type", HandleType::b_gang}, {"card_value", 41}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer.dump());
        host.clearCalls();
        kit().hideHandleSelect();
        msg(S2CP::handle_hint, c.offer);
        CHandleSelect3D* bar = kit().handleSelect();
        if (c.slots.empty()) {
            EXPECT_FALSE(bar->isVisible());
            continue;
        }
        ASSERT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->slotOrder(), c.slots);
        eng::Button* btn = kit().getHandleSelectButton(c.pick_slot);
        ASSERT_NE(btn, nullptr);
        auto box = btn->getWorldBoundingBox();
        // The tap goes through the director at the middle of the button, so the bar's real layout
        // and touch handling are used.
        eng::Director::instance().tap({box.getMidX(), box.getMidY()});
        EXPECT_EQ(sent(), (std::vector<std::pair<int, json>>{{C2SP::handle_result, c.answer}}));
        EXPECT_FALSE(bar->isVisible());
    }
}

// A pass changes no tile, so the marks still fit the hand; any other operation may change it and
// has to clear them together with the data. The pick is made by calling the handler directly, with
// no bar open.
TEST_F(PlayerTest, PassKeepsTheReadyHandMarksAnyOtherPickClearsThem) {
    const json ting{{"ting", {45}}, {"ting_pai_shu", 1}, {"ting_card_msg", {{13}}}, {"ting_score", {{2}}},
                    {"zhang_shu", {{3}}}, {"ting_card_msg_count", {1}}};
    msg(S2CP::ting_card_msg, ting);
    cards->handleBtnEvent(HandleType::pass, 0);
    EXPECT_TRUE(tingMarked(slotOf(45)));
    EXPECT_TRUE(cards->hasTingData());
    cards->handleBtnEvent(HandleType::a_gang, 41);
    EXPECT_FALSE(tingMarked(slotOf(45)));
    EXPECT_FALSE(cards->hasTingData());
    EXPECT_EQ(sent(), (std::vector<std::pair<int, json>>{
                          {C2SP::handle_result, {{"handle_type", HandleType::pass}, {"card_value", 0}}},
                          {C2SP::handle_result, {{"handle_type", HandleType::a_gang}, {"card_value", 41}}}}));
}

TEST_F(PlayerTest, TrustCoversTheOwnHandAndItsButtonAsksOnRelease) {
    // Another seat's trust shows nothing.
    msg(S2CP::trust, {{"show_id", CH_LEFT}, {"trust", 1}});
    // The overlay is made only when the own seat is first trusted, so the pointer is still null
    // here and must be checked before use.
    EXPECT_EQ(cards->trustLayer(), nullptr);

    msg(S2CP::trust, {{"show_id", CH_DOWN}, {"trust", 1}});
    ASSERT_NE(cards->trustLayer(), nullptr);
    EXPECT_TRUE(cards->trustLayer()->isVisible());
    EXPECT_TRUE(cards->noTrustButton()->isVisible());
    // The overlay takes the touches meant for the hand.
    power(3);
    // Hand power is granted first, so only the overlay can be what stops this tap. The same tap
    // raises slot 2 once the overlay is gone.
    tapTile(2);
    EXPECT_EQ(self().getSelectedIndex(), 0);

    // A press without release sends nothing; a release sends the cancel with the click.
    eng::Button* btn = cards->noTrustButton();
    auto box = btn->getWorldBoundingBox();
    const eng::Vec2 at{box.getMidX(), box.getMidY()};
    touch(TouchPhase::Began, at);
    // The finger leaves the button by 300 units before it is lifted, which cancels the click.
    touch(TouchPhase::Moved, at + eng::Vec2{0, 300});
    touch(TouchPhase::Ended, at + eng::Vec2{0, 300});
    EXPECT_TRUE(sent().empty());
    eng::AudioEngine::instance().clearCalls();
    eng::Director::instance().tap(at);
    EXPECT_EQ(sent(), (std::vector<std::pair<int, json>>{{C2SP::no_trust, {{"trust", 0}}}}));
    EXPECT_FALSE(effects().empty());
    // The overlay stays until the server answers.
    EXPECT_TRUE(cards->trustLayer()->isVisible());
    msg(S2CP::trust, {{"show_id", CH_DOWN}, {"trust", 0}});
    EXPECT_FALSE(cards->trustLayer()->isVisible());
    EXPECT_FALSE(cards->noTrustButton()->isVisible());
    tapTile(2);
    EXPECT_EQ(self().getSelectedIndex(), 2);

    // Hiding the layer hides the overlay too.
    msg(S2CP::trust, {{"show_id", CH_DOWN}, {"trust", 1}});
    cards->hideLayer();
    EXPECT_FALSE(cards->trustLayer()->isVisible());
}

TEST_F(PlayerTest, ClearingTheTableWithdrawsTheDiscardPermission) {
    power(3);
    cards->setCaiShenValue(25);
    cards->hideLayer();
    EXPECT_FALSE(cards->canOut());
    EXPECT_EQ(cards->caiShenValue(), 0);
    // Clearing puts every seat's count back to 14, not to 0.
    for (int view = 1; view <= 4; ++view) EXPECT_EQ(cards->handCount(view), 14);
    EXPECT_FALSE(cards->isVisible());
    // The discard is called directly, past the touch handling, so it has to refuse by itself once
    // the table is cleared.
    cards->outDownHandCard(11);
    EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace cards_test
