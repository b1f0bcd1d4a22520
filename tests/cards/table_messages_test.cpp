// The server's tile messages laid on the table: hands, draws, discards, piles, melds, claims and the end of
// the hand.
#include "cards_fixture.h"

namespace cards_test {
namespace {

// Thirteen tiles in rising order, so the piles can be compared with it as they stand. The two 41
// serve the peng claims and the single 12 the automatic discard during an insertion.
const std::vector<int> kHand{11, 12, 13, 21, 22, 23, 24, 31, 32, 33, 41, 41, 45};

// A deal writes the values to _down_card_values in either case, but lays the pile only when
// bool_ani is false. After the animated message the two therefore differ: the values are the new
// ones and the pile is still the old hand.
TEST_F(CardsTest, DealSetsTheOwnHandAndCountUnlessAnimated) {
    deal(kHand);
    EXPECT_EQ(pile(DOWN, LayoutCardsType::hand), kHand);
    EXPECT_EQ(cards->handCount(DOWN), 13);
    EXPECT_EQ(cards->_down_card_values, kHand);

    // With the deal animation the controller draws the hand; without card_count the count stays.
    msg(S2CP::hand_cards, {{"hand_cards", {45, 11}}, {"bool_ani", true}});
    // The values are kept in the order received, 45 before 11; nothing sorts them at this point.
    EXPECT_EQ(cards->_down_card_values, (std::vector<int>{45, 11}));
    EXPECT_EQ(pile(DOWN, LayoutCardsType::hand), kHand);
    EXPECT_EQ(cards->handCount(DOWN), 13);
}

TEST_F(CardsTest, DrawsAddTheOwnTileAtSlotFourteenOrAFaceDownTile) {
    deal(kHand);
    msg(S2CP::catch_card, {{"card_value", 27}, {"show_id", CH_DOWN}, {"left_count", 80}});
    EXPECT_EQ(cards->handCount(DOWN), 14);
    ASSERT_EQ(cards->_down_card_values.size(), 14u);
    // Slots count from 1 and the vector from 0, so index 13 is slot 14. The 27 stays last although
    // it is lower than 31, because a drawn tile is not sorted in until a discard is made.
    EXPECT_EQ(cards->_down_card_values[13], 27);
    EXPECT_EQ(pile(DOWN, LayoutCardsType::hand).back(), 27);

    // The other seat needs a count first: its thirteen face-down tiles become fourteen with the
    // draw, whose value 0 tells nothing about the tile.
    msg(S2CP::hand_card_count, {{"show_id", CH_UP}, {"hand_cards_count", 13}});
    msg(S2CP::catch_card, {{"card_value", 0}, {"show_id", CH_UP}});
    EXPECT_EQ(pile(UP, LayoutCardsType::hand), std::vector<int>(14, InvalidValue));
}

// The count cuts the list first and the sort comes after, with the wild tile in front. For the
// right seat a count of 3 keeps 47, 11 and 25 of the four values, drops 33, and the sort gives 25,
// 11, 47.
TEST_F(CardsTest, SeatHandCountsAreBoundedAndSortedWithTheWildTile) {
    cards->setCaiShenValue(25);
    struct Case {
        json body;
        int view;
        std::vector<int> hand;
    };
    const Case cases[] = {
        {{{"show_id", CH_LEFT}, {"hand_cards_count", 4}}, LEFT, {0, 0, 0, 0}},
        {{{"show_id", CH_RIGHT}, {"hand_cards_count", 3}, {"hand_cards", {47, 11, 25, 33}}}, RIGHT, {25, 11, 47}},
        // A count larger than its list takes the list.
        {{{"show_id", CH_UP}, {"hand_cards_count", 20}, {"hand_cards", {13, 12}}}, UP, {12, 13}},
        // No list to bound it: at most a full hand of face-down tiles.
        {{{"show_id", CH_LEFT}, {"hand_cards_count", 1000000}}, LEFT, std::vector<int>(14, 0)},
        {{{"show_id", CH_DOWN}, {"hand_cards_count", 2}, {"hand_cards", {29, 21}}}, DOWN, {21, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.dump());
        msg(S2CP::hand_card_count, c.body);
        EXPECT_EQ(pile(c.view, LayoutCardsType::hand), c.hand);
        // The stored count follows the tiles really laid, so a count of 20 with two values ends as
        // 2, and one of 1000000 without a list ends as 14.
        EXPECT_EQ(cards->handCount(c.view), static_cast<int>(c.hand.size()));
    }
}

// The tile joins the discard pile at once, while the pointer waits for the flight to land. The big
// tile is taken away after three seconds unless can_handle is true, when it waits for a claim; a
// message without the field counts as false.
TEST_F(CardsTest, AnotherSeatsDiscardVoicesFliesAndStaysBigUntilClaimOrThreeSeconds) {
    struct Case {
        json can_handle;  // null: absent
        bool shown_after_3s;
    };
    const Case cases[] = {{nullptr, false}, {false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.can_handle.dump());
        // Hiding and showing the layer clears the table, so the pile of each case holds only its
        // own 21.
        cards->hideLayer();
        cards->showLayer();
        game_data::instance().UserData[RIGHT].sex = Sex::nv;
        eng::AudioEngine::instance().clearCalls();
        // The seat gets fourteen face-down tiles first, so that giving one away can be seen as
        // thirteen.
        msg(S2CP::hand_card_count, {{"show_id", CH_RIGHT}, {"hand_cards_count", 14}});
        json body{{"show_id", CH_RIGHT}, {"card_value", 21}};
        if (!c.can_handle.is_null()) body["can_handle"] = c.can_handle;
        msg(S2CP::out_card, body);
        EXPECT_TRUE(game_data::instance().isPlayedGame);
        EXPECT_TRUE(played("out_card.mp3"));
        EXPECT_TRUE(played("nv/21.mp3"));
        EXPECT_TRUE(outingShown(RIGHT));
        EXPECT_EQ(cards->outingCard(RIGHT)->getCardValue(), 21);
        EXPECT_EQ(pile(RIGHT, LayoutCardsType::out), (std::vector<int>{21}));
        EXPECT_EQ(pile(RIGHT, LayoutCardsType::hand).size(), 13u);
        EXPECT_FALSE(pointerShown());  // until the flight lands
        step(0.25f);
        EXPECT_TRUE(pointerShown());
        auto last = kit().getLastVisibleCardInfo(RIGHT, LayoutCardsType::out);
        ASSERT_TRUE(last);
        EXPECT_TRUE(Near(kit().lastOutCardIndicator()->getPosition(), {last->x, last->y}));
        // Together with the flight this makes 2.75 s, just short of the limit; the next step goes
        // to 3.25 s, just past it.
        step(2.5f);
        EXPECT_TRUE(outingShown(RIGHT));
        step(0.5f);
        EXPECT_EQ(outingShown(RIGHT), c.shown_after_3s);
    }
}

// A discard of the wild tile replaces the voice of its value, so exactly one of the two files may
// be heard.
TEST_F(CardsTest, TheWildTileIsVoicedAsPiao) {
    cards->setCaiShenValue(25);
    game_data::instance().UserData[LEFT].sex = Sex::nan;
    msg(S2CP::out_card, {{"show_id", CH_LEFT}, {"card_value", 25}});
    EXPECT_TRUE(played("nan/piao.mp3"));
    EXPECT_FALSE(played("nan/25.mp3"));
}

// The own discard is drawn and voiced when the player makes it or when the server's automatic
// discard arrives. Handling this message as well would lay the tile a second time.
TEST_F(CardsTest, OwnDiscardMessageDrawsAndVoicesNothing) {
    deal(kHand);
    eng::AudioEngine::instance().clearCalls();
    msg(S2CP::out_card, {{"show_id", CH_DOWN}, {"card_value", 11}, {"can_handle", false}});
    EXPECT_TRUE(pile(DOWN, LayoutCardsType::out).empty());
    EXPECT_EQ(pile(DOWN, LayoutCardsType::hand), kHand);
    EXPECT_TRUE(effects().empty());
    EXPECT_FALSE(outingShown(DOWN));
}

// Every big tile has its own three seconds. The first would be hidden at 3 s and the second, shown
// at 0.5 s, at 3.5 s; the checks at 3.25 s and 3.75 s lie on both sides of the second limit.
TEST_F(CardsTest, ASecondSeatsDiscardReplacesTheFirstBigTile) {
    msg(S2CP::out_card, {{"show_id", CH_RIGHT}, {"card_value", 21}});
    step(0.5f);
    msg(S2CP::out_card, {{"show_id", CH_UP}, {"card_value", 22}});
    EXPECT_FALSE(outingShown(RIGHT));
    EXPECT_TRUE(outingShown(UP));
    // The first seat's pending hide does not touch the second seat.
    step(2.75f);
    EXPECT_TRUE(outingShown(UP));
    step(0.5f);
    EXPECT_FALSE(outingShown(UP));
}

// This message only brings back the big tile. The pile is left alone and the hide after three
// seconds still applies.
TEST_F(CardsTest, TilePlayedOnReconnectShowsBigWithoutVoiceOrFlight) {
    msg(S2CP::outing_card, {{"show_id", CH_LEFT}, {"card_value", 33}});
    EXPECT_TRUE(outingShown(LEFT));
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(pile(LEFT, LayoutCardsType::out).empty());
    step(3.125f);
    EXPECT_FALSE(outingShown(LEFT));
}

// Piles arrive one message per chair, and each may name the chair the pointer belongs to. The
// first message names chair 1 but lays chair 0, so the pointer has to wait until chair 1 has a
// pile to point at.
TEST_F(CardsTest, PilesOnReconnectPutThePointerOnThePointChairsPile) {
    // Rising chair order; the pointer belongs to chair 1's pile.
    msg(S2CP::outed_cards, {{"show_id", 0}, {"outed_cards", {11, 12}}, {"card_count", 2}, {"point_chair", 1}});
    EXPECT_FALSE(pointerShown());
    msg(S2CP::outed_cards, {{"show_id", 1}, {"outed_cards", {21, 22, 23}}, {"card_count", 3}, {"point_chair", 1}});
    EXPECT_TRUE(pointerShown());
    auto last = kit().getLastVisibleCardInfo(RIGHT, LayoutCardsType::out);
    ASSERT_TRUE(last);
    // The index counts from 1, so the last of three discards is 3.
    EXPECT_EQ(last->index, 3);
    EXPECT_TRUE(Near(kit().lastOutCardIndicator()->getPosition(), {last->x, last->y}));
    // card_count 0 keeps the pile; no point_chair keeps the pointer.
    msg(S2CP::outed_cards, {{"show_id", 2}, {"outed_cards", {31}}, {"card_count", 0}});
    // The list held 31, but the count of 0 decides and nothing is laid.
    EXPECT_TRUE(pile(UP, LayoutCardsType::out).empty());
    EXPECT_TRUE(pointerShown());
    EXPECT_EQ(pile(DOWN, LayoutCardsType::out), (std::vector<int>{11, 12}));
}

// The lists run in parallel, one entry per meld. The giver is stored as a view and not as a chair,
// and becomes -1 when the seat gave the tile to itself, as in the d_gang here.
TEST_F(CardsTest, MeldsOnReconnectNameTheGiverUnlessTheSeatsOwn) {
    msg(S2CP::handled_cards, {{"show_id", CH_UP},
                              {"handled_count", 2},
                              {"handle_type", {HandleType::d_gang, HandleType::b_peng}},
                              {"handled_from_id", {CH_UP, CH_LEFT}},
                              {"card_value", {35, 41}}});
    const auto& melds = logic().getHeaps(UP);
    ASSERT_EQ(melds.size(), 2u);
    EXPECT_EQ(melds[0], (MeldRecord{HandleType::d_gang, 35, -1, 0}));
    EXPECT_EQ(melds[1], (MeldRecord{HandleType::b_peng, 41, LEFT, 0}));
}

// A chi whose claimed tile is 47 stands for the wild tile: 23, 24 and a white dragon for wild 25.
TEST_F(CardsTest, ChiOfTheWhiteDragonShowsTheWildRunInEveryMessage) {
    cards->setCaiShenValue(25);
    // The claimed tile is the right end of the run 23, 24, 25. Since 25 is wild, the 47 is shown
    // in its place.
    const std::vector<int> run{23, 24, 47};

    msg(S2CP::handled_cards, {{"show_id", CH_LEFT}, {"handled_count", 1}, {"handle_type", {HandleType::b_chi_right}},
                              {"handled_from_id", {CH_UP}}, {"card_value", {47}}});
    ASSERT_EQ(logic().getHeaps(LEFT).size(), 1u);
    // The meld keeps 25 and not the 47 of the message. The tiles are worked out from the value, so
    // storing 47 would give a run around the wrong tile; the same change is needed in all three
    // messages that bring melds.
    EXPECT_EQ(logic().getHeaps(LEFT)[0].value, 25);
    EXPECT_EQ(meldTiles(logic().getHeaps(LEFT)[0]), run);

    msg(S2CP::handle_result,
        {{"show_id", CH_RIGHT}, {"from_chair_id", CH_DOWN}, {"handle_type", HandleType::b_chi_right}, {"card_value", 47}});
    ASSERT_EQ(logic().getHeaps(RIGHT).size(), 1u);
    EXPECT_EQ(logic().getHeaps(RIGHT)[0].value, 25);
    EXPECT_EQ(meldTiles(logic().getHeaps(RIGHT)[0]), run);

    msg(S2CP::finish_info, {{"hu_id", -1}, {"pao_id", -1}, {"chair_id", {0, 1, 2, 3}},
                            {"handled_type", {json::array(), json::array(), {HandleType::b_chi_right}, json::array()}},
                            {"handled_card", {json::array(), json::array(), {47}, json::array()}},
                            {"from_id", {json::array(), json::array(), {CH_RIGHT}, json::array()}}});
    ASSERT_EQ(logic().getHeaps(UP).size(), 1u);
    // The lists hold one entry per chair in the order of chair_id, so the third belongs to the
    // upper seat. The last field is 25 here, while melds laid without a wild tile set have 0.
    EXPECT_EQ(logic().getHeaps(UP)[0], (MeldRecord{HandleType::b_chi_right, 25, RIGHT, 25}));
    EXPECT_EQ(meldTiles(logic().getHeaps(UP)[0]), run);
}

// The count falls by a number fixed for each kind: two for a chi or peng, whose third tile is the
// discard, three for b_gang, four for d_gang, one for a_gang and none for a pass or a win. A
// b_gang thus leaves 13 - 3 = 10.
TEST_F(CardsTest, OwnClaimLowersTheOwnCountByItsKind) {
    struct Case {
        int type;
        int taken;
    };
    const Case cases[] = {
        {HandleType::b_chi_left, 2}, {HandleType::b_chi_mid, 2}, {HandleType::b_chi_right, 2},
        {HandleType::b_peng, 2},     {HandleType::b_gang, 3},    {HandleType::d_gang, 4},
        {HandleType::a_gang, 1},     {HandleType::pass, 0},      {HandleType::hu, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        cards->hideLayer();
        deal(kHand);
        // An offer is opened before each result, because every kind of result, a pass included,
        // has to close the bar.
        msg(S2CP::handle_hint, {{"handle_count", 1}, {"handle_type", {HandleType::b_peng}}, {"card_value", {41}}});
        ASSERT_TRUE(kit().handleSelect()->isVisible());
        msg(S2CP::handle_result,
            {{"show_id", CH_DOWN}, {"from_chair_id", CH_LEFT}, {"handle_type", c.type}, {"card_value", 22}});
        // The hand holds a single 22, yet a peng of it still takes two off the count: the number
        // comes from the kind and not from the tiles found.
        EXPECT_EQ(cards->handCount(DOWN), 13 - c.taken);
        EXPECT_FALSE(kit().handleSelect()->isVisible());
    }
}

// A pass leaves the discard open to the others, so it must not fade the big tile, move the pointer
// or play a claim. The own seat and another seat are tried, as they could take different paths.
TEST_F(CardsTest, PassByAnySeatChangesNoPileAndKeepsTheBigTiles) {
    deal(kHand);
    msg(S2CP::out_card, {{"show_id", CH_LEFT}, {"card_value", 41}, {"can_handle", true}});
    // The flight has to land first, or the pointer checked below would not be there yet.
    step(0.25f);
    const auto before_left = pile(LEFT, LayoutCardsType::out);
    for (auto [chair, view] : {std::pair{CH_DOWN, DOWN}, std::pair{CH_RIGHT, RIGHT}}) {
        eng::AudioEngine::instance().clearCalls();
        msg(S2CP::handle_result, {{"show_id", chair}, {"from_chair_id", CH_LEFT}, {"handle_type", HandleType::pass},
                                  {"card_value", 0}});
        EXPECT_EQ(pile(LEFT, LayoutCardsType::out), before_left);
        EXPECT_EQ(pile(DOWN, LayoutCardsType::hand), kHand);
        EXPECT_TRUE(logic().getHeaps(DOWN).empty());
        EXPECT_TRUE(outingShown(LEFT));
        EXPECT_EQ(cards->outingHolder(LEFT)->getOpacity(), 255);
        EXPECT_TRUE(pointerShown());
        EXPECT_EQ(kit().handleAni(view), nullptr);
        EXPECT_TRUE(effects().empty());
    }
}

TEST_F(CardsTest, OwnPengFadesTheBigTilesHidesTheDetailsButtonAndPlaysTheClaim) {
    deal(kHand);
    // The button is shown beforehand, so finding it hidden later is the work of the claim.
    controller->showTingDeatilBtn(true);
    game_data::instance().UserData[DOWN].sex = Sex::nan;
    msg(S2CP::out_card, {{"show_id", CH_LEFT}, {"card_value", 41}, {"can_handle", true}});
    step(0.25f);
    eng::AudioEngine::instance().clearCalls();
    msg(S2CP::handle_result,
        {{"show_id", CH_DOWN}, {"from_chair_id", CH_LEFT}, {"handle_type", HandleType::b_peng}, {"card_value", 41}});
    EXPECT_EQ(cards->handCount(DOWN), 11);
    ASSERT_EQ(logic().getHeaps(DOWN).size(), 1u);
    EXPECT_EQ(logic().getHeaps(DOWN)[0].type, HandleType::b_peng);
    EXPECT_EQ(logic().getHeaps(DOWN)[0].value, 41);
    EXPECT_EQ(logic().getHeaps(DOWN)[0].from, LEFT);
    // The claimed tile goes from the giver's pile into the meld, and with the pile empty the
    // pointer has nothing left to mark.
    EXPECT_TRUE(pile(LEFT, LayoutCardsType::out).empty());
    EXPECT_FALSE(pointerShown());
    EXPECT_FALSE(tingButtonShown());
    ASSERT_NE(kit().handleAni(DOWN), nullptr);
    EXPECT_TRUE(kit().handleAni(DOWN)->isVisible());
    EXPECT_TRUE(played("peng.mp3"));
    // The voice is one of three recordings, so any of them passes.
    EXPECT_TRUE(played("nan/peng_1.mp3") || played("nan/peng_2.mp3") || played("nan/peng_3.mp3"));
    step(0.25f);
    // After 0.25 s the fade must be under way and not done, which tells it from hiding at once; at
    // 0.5625 s it has ended.
    const auto mid = cards->outingHolder(LEFT)->getOpacity();
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 255);
    step(0.3125f);
    EXPECT_EQ(cards->outingHolder(LEFT)->getOpacity(), 0);
    EXPECT_EQ(cards->outingCard(LEFT)->getOpacity(), 0);
}

// A claim result naming no seat still ends the discard's claims: the pointer and the big tiles go, while
// nothing is drawn or voiced for a claimer.
TEST_F(CardsTest, ClaimWithoutASeatHidesThePointerAndFadesTheBigTiles) {
    // Seats are 0 to 3. The null stands for a message without show_id, and 4 is the first number
    // past the last seat.
    const json show_ids[] = {nullptr, -1, 4, 7};
    for (const json& show_id : show_ids) {
        SCOPED_TRACE(show_id.dump());
        cards->hideLayer();
        cards->showLayer();
        deal(kHand);
        msg(S2CP::out_card, {{"show_id", CH_LEFT}, {"card_value", 41}, {"can_handle", true}});
        step(0.25f);
        ASSERT_TRUE(pointerShown());
        eng::AudioEngine::instance().clearCalls();
        json body{{"from_chair_id", CH_LEFT}, {"handle_type", HandleType::b_peng}, {"card_value", 41}};
        if (!show_id.is_null()) body["show_id"] = show_id;
        msg(S2CP::handle_result, body);
        EXPECT_FALSE(pointerShown());
        EXPECT_EQ(pile(LEFT, LayoutCardsType::out), (std::vector<int>{41}));  // no claimer took it
        for (int v = 1; v <= 4; ++v) {
            EXPECT_TRUE(logic().getHeaps(v).empty()) << v;
            EXPECT_EQ(kit().handleAni(v), nullptr) << v;
        }
        EXPECT_EQ(cards->handCount(DOWN), 13);
        EXPECT_TRUE(effects().empty());
        step(0.5625f);
        EXPECT_EQ(cards->outingHolder(LEFT)->getOpacity(), 0);
        EXPECT_EQ(cards->outingCard(LEFT)->getOpacity(), 0);
    }
}

// A claim that comes while the drawn tile is still being inserted (the server discarding for the player and
// another seat's discard claimed at once): its meld shows when the insertion ends, with the hand after it.
TEST_F(CardsTest, OwnClaimDuringTheInsertionShowsItsMeldAtItsEnd) {
    // The order matters: the automatic discard of 12 starts moving the drawn 27 into its place and
    // locks the hand, and the claim then arrives inside that lock. It must neither break the
    // insertion off nor be lost.
    deal(kHand);
    msg(S2CP::catch_card, {{"card_value", 27}, {"show_id", CH_DOWN}});
    // The start of the hand without a meld is kept to compare with: the new meld stands before the
    // hand and pushes it to a larger x.
    const float no_meld_x = self().handStartX();
    msg(S2CP::auto_out, {{"out_card", 12}});
    ASSERT_TRUE(self().isLocked());
    msg(S2CP::out_card, {{"show_id", CH_LEFT}, {"card_value", 41}, {"can_handle", true}});
    msg(S2CP::handle_result,
        {{"show_id", CH_DOWN}, {"from_chair_id", CH_LEFT}, {"handle_type", HandleType::b_peng}, {"card_value", 41}});
    ASSERT_TRUE(self().isLocked());
    step(0.5f);
    ASSERT_FALSE(self().isLocked());
    ASSERT_EQ(self().heapCards().size(), 1u);
    EXPECT_FALSE(self().heapCards()[0]->isHidden());
    EXPECT_GT(self().handStartX(), no_meld_x);
    const std::vector<int> hand = pile(DOWN, LayoutCardsType::hand);
    // From the fourteen tiles 12 was discarded and the two 41 went into the meld, which leaves
    // eleven, with 27 now between 24 and 31.
    EXPECT_EQ(hand, (std::vector<int>{11, 13, 21, 22, 23, 24, 27, 31, 32, 33, 45}));
    // All fourteen slots are looked at, because the three past the end of the hand must be hidden
    // and not keep old tiles.
    for (int slot = 1; slot <= 14; ++slot) {
        SCOPED_TRACE(slot);
        CSelfHandCard3D* t = self().getHandCard(slot);
        if (slot > static_cast<int>(hand.size())) {
            EXPECT_FALSE(t->isVisible());
            continue;
        }
        EXPECT_TRUE(t->isVisible());
        EXPECT_EQ(t->getCardValue(), hand[static_cast<size_t>(slot - 1)]);
        EXPECT_TRUE(Near(t->getPosition(), self().getHandCardPosition(slot)));
    }
}

// The win runs in timed steps: the hand is laid at once, the burst appears between 0.25 s and
// 0.3125 s, and the discard is removed later, while the burst is already showing. Two discards are
// made so the removal shows as the last index going from 2 to 1.
TEST_F(CardsTest, WinOnADiscardBurstsOverItAndTakesItAway) {
    deal(kHand);
    msg(S2CP::hand_card_count, {{"show_id", CH_LEFT}, {"hand_cards_count", 14}});
    msg(S2CP::out_card, {{"show_id", CH_LEFT}, {"card_value", 19}, {"can_handle", true}});
    msg(S2CP::out_card, {{"show_id", CH_LEFT}, {"card_value", 29}, {"can_handle", true}});
    step(0.25f);
    // The position is read before the win, since the tile it belongs to will be gone at the end.
    const auto last = kit().getLastVisibleCardInfo(LEFT, LayoutCardsType::out);
    ASSERT_TRUE(last);
    msg(S2CP::finish_info, {{"hu_id", CH_DOWN}, {"pao_id", CH_LEFT}, {"chair_id", {0, 1, 2, 3}}});
    eng::Armature* hu = cards->huAni();
    EXPECT_FALSE(hu->isVisible());
    EXPECT_TRUE(self().isLaid());
    step(0.25f);
    EXPECT_FALSE(hu->isVisible());
    step(0.0625f);
    EXPECT_TRUE(hu->isVisible());
    EXPECT_TRUE(hu->getAnimation()->isPlaying());
    EXPECT_TRUE(Near(hu->getPosition(), {last->x, last->y}));
    EXPECT_FLOAT_EQ(hu->getScale(), 0.8f);
    EXPECT_EQ(kit().getLastVisibleCardInfo(LEFT, LayoutCardsType::out)->index, 2);
    step(0.5f);
    // The winning tile has gone to the winner.
    auto now = kit().getLastVisibleCardInfo(LEFT, LayoutCardsType::out);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->index, 1);
    EXPECT_FALSE(pointerShown());

    // Clearing the table also takes the burst away.
    cards->hideLayer();
    EXPECT_FALSE(hu->isVisible());
    // No action may be left running, or a step still pending could work on the table of the next
    // hand.
    EXPECT_EQ(hu->getNumberOfRunningActions(), 0u);
}

// Only a win on a discard drops the burst's pending steps; a burst for an own draw lets them run.
TEST_F(CardsTest, PendingRemovalOfAWinningDiscardSurvivesAnOwnDrawBurstOnly) {
    // The left seat has two discards and the first win is due to remove one. An own-draw win that
    // follows lets this happen and leaves one; a win on the right seat's discard drops it and
    // leaves two.
    struct Case { const char* what; int hu, pao; int left_discards; };
    const Case cases[] = {
        {"own draw next", CH_UP, -1, 1},
        {"discard win next", CH_DOWN, CH_RIGHT, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cards->hideLayer();
        deal(kHand);
        msg(S2CP::out_card, {{"show_id", CH_LEFT}, {"card_value", 19}, {"can_handle", true}});
        msg(S2CP::out_card, {{"show_id", CH_LEFT}, {"card_value", 29}, {"can_handle", true}});
        msg(S2CP::out_card, {{"show_id", CH_RIGHT}, {"card_value", 21}, {"can_handle", true}});
        msg(S2CP::hand_card_count, {{"show_id", CH_UP}, {"hand_cards_count", 14}});
        step(0.25f);
        msg(S2CP::finish_info, {{"hu_id", CH_DOWN}, {"pao_id", CH_LEFT}});
        // This stops short of the first burst's removal, so the second result arrives while that
        // step is still pending.
        step(0.25f);
        msg(S2CP::finish_info, {{"hu_id", c.hu}, {"pao_id", c.pao}});
        step(0.625f);  // past the first burst's removal
        EXPECT_EQ(kit().getLastVisibleCardInfo(LEFT, LayoutCardsType::out)->index, c.left_discards);
    }
}

// With pao_id -1 there is no discard to burst over, so the burst goes to the winner's last hand
// tile, moved by a shift that depends on the seat. Its scale comes from a table indexed by view,
// and no tile is taken from the hand.
TEST_F(CardsTest, WinOnAnOwnDrawBurstsBesideTheLastHandTile) {
    struct Case {
        int chair, view;
        eng::Vec2 shift;
    };
    const Case cases[] = {{CH_LEFT, LEFT, {-50, 20}}, {CH_RIGHT, RIGHT, {-60, 20}}, {CH_UP, UP, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        cards->hideLayer();
        msg(S2CP::hand_card_count, {{"show_id", c.chair}, {"hand_cards_count", 14}});
        const auto last = kit().getLastVisibleCardInfo(c.view, LayoutCardsType::hand);
        ASSERT_TRUE(last);
        msg(S2CP::finish_info, {{"hu_id", c.chair}, {"pao_id", -1}});
        step(0.375f);
        EXPECT_TRUE(cards->huAni()->isVisible());
        EXPECT_TRUE(Near(cards->huAni()->getPosition(), eng::Vec2{last->x, last->y} + c.shift));
        EXPECT_FLOAT_EQ(cards->huAni()->getScale(), LCards::hu_ani_scale_table[static_cast<size_t>(c.view)]);
        EXPECT_EQ(pile(c.view, LayoutCardsType::hand).size(), 14u);
    }
}

TEST_F(CardsTest, DrawnGameHasNoBurstOnlyMeldsAndOpenHands) {
    deal(kHand);
    msg(S2CP::handle_hint, {{"handle_count", 0}});
    msg(S2CP::finish_info, {{"hu_id", -1}, {"pao_id", -1}, {"chair_id", {0, 1, 2, 3}},
                            {"handled_type", {{HandleType::b_peng}, json::array(), json::array(), json::array()}},
                            {"handled_card", {{33}, json::array(), json::array(), json::array()}},
                            {"from_id", {{CH_UP}, json::array(), json::array(), json::array()}}});
    // One second is well past the delay after which a burst would show, so its absence here is not
    // a matter of waiting too briefly.
    step(1);
    EXPECT_FALSE(cards->huAni()->isVisible());
    EXPECT_TRUE(self().isLaid());
    ASSERT_EQ(logic().getHeaps(DOWN).size(), 1u);
    EXPECT_EQ(logic().getHeaps(DOWN)[0], (MeldRecord{HandleType::b_peng, 33, UP, 0}));
}

// The own hand starts after the melds, so its start has to move whenever their number changes, in
// either direction: 2 to 0 moves it as 0 to 1 does, while 1 to 1 leaves it.
TEST_F(CardsTest, SettlementLaysTheOwnHandFlatAfterItsMelds) {
    struct Case {
        int before, after;  // own melds on the table, and in the settlement
    };
    const Case cases[] = {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
        // The case before left the hand laid flat, so it is stood up again before the new deal.
        kit().laySelfHandCards(false);
        deal(kHand);
        std::vector<HeapElement> melds;
        // These melds are of 14 and 15 and those of the settlement of 37 and 38, so in the 1 to 1
        // case the meld is replaced although the number stays the same.
        for (int i = 0; i < c.before; ++i) melds.push_back({HandleType::b_peng, 14 + i, UP, 0});
        kit().setHeapCards(DOWN, melds);
        tapTile(3);  // raised, and its value greys the piles
        ASSERT_EQ(self().getSelectedIndex(), 3);
        const float start = self().handStartX();
        json types = json::array(), values = json::array();
        for (int i = 0; i < c.after; ++i) types.push_back(HandleType::b_peng), values.push_back(37 + i);
        msg(S2CP::finish_info, {{"hu_id", -1}, {"pao_id", -1}, {"chair_id", {CH_DOWN}}, {"handled_type", {types}},
                                {"handled_card", {values}}});
        EXPECT_EQ(self().handStartX() != start, c.before != c.after);
        EXPECT_EQ(self().getSelectedIndex(), 0);
        const size_t n = pile(DOWN, LayoutCardsType::hand).size();
        // There may be more tile widgets than tiles in the hand, so the loop is bounded by the
        // pile and not by the widgets.
        ASSERT_GE(self().handCards().size(), n);
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i + 1);
            const CSelfHandCard3D& tile = *self().handCards()[i];
            EXPECT_EQ(tile.texture().name, "bottom_extra_bg.png");
            // Slot 3 was raised before the settlement, so this also shows that it came back down
            // to its place.
            EXPECT_TRUE(Near(tile.getPosition(), self().getHandCardPosition(static_cast<int>(i) + 1)));
            EXPECT_FLOAT_EQ(tile.getScale(), self().metrics().hand_scale);
            EXPECT_TRUE(tile.isVisible());
        }
    }
}

// The body holds fields that tile messages use, so only the message number can be the reason that
// nothing happens.
TEST_F(CardsTest, NonTileMessagesDoNothing) {
    deal(kHand);
    host.clearCalls();
    for (int id : {101, 102, 106, 120, 126, 130, 1002, -1})
        msg(id, {{"show_id", 0}, {"card_value", 11}, {"hand_cards", {11}}});
    EXPECT_EQ(pile(DOWN, LayoutCardsType::hand), kHand);
    EXPECT_TRUE(host.calls().empty());
}

}  // namespace
}  // namespace cards_test
