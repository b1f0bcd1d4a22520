// Damaged tile messages: missing fields, wrong types and counts larger than their lists take defaults, never
// crash, and leave the layer working.
#include "cards_fixture.h"

namespace cards_test {
namespace {

// Sends broken message bodies through the cards layer's normal entry and then reads the tile
// piles, the operation bar and the messages sent to the host. The first test floods a layer that
// is already in play, lets time run, checks that the piles stayed within bounds and plays a fresh
// hand to its discard. The second uses well-typed messages whose counts and lists disagree and
// pins down exactly how much of each is used.
const std::vector<int> kHand{11, 12, 13, 21, 22, 23, 24, 31, 32, 33, 41, 41, 45};

TEST_F(CardsTest, DamagedMessagesRaiseNothingAndTheTableStaysSane) {
    const int ids[] = {107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 129};
    // Each of these six bodies goes to each of the 14 ids, 84 messages in all. The last one is an
    // object whose show_id is a list where a single chair is expected.
    const json shapes[] = {nullptr, json::array(), "text", 5, json::object(), {{"show_id", {1, 2}}}};
    // Bodies aimed at single fields of one message: wrong types, chairs outside 0..3, negative
    // counts, and numbers such as 1e40 that do not fit an int.
    const std::pair<int, json> fields[] = {
        {107, {{"hand_cards", "x"}, {"card_count", "many"}, {"bool_ani", "yes"}}},
        {107, {{"hand_cards", {nullptr, json::object(), 11.5, 1e300, -7}}, {"card_count", 99}}},
        {108, {{"show_id", "a"}, {"hand_cards_count", 3}}},
        {108, {{"show_id", 9}, {"hand_cards_count", 3}}},
        {108, {{"show_id", 1}, {"hand_cards_count", -4}}},
        {108, {{"show_id", 1}, {"hand_cards_count", 2147483647}, {"hand_cards", json::object()}}},
        {108, {{"show_id", 1}, {"hand_cards_count", 1e40}}},
        {109, {{"card_value", {1}}, {"show_id", -1}}},
        {109, {{"show_id", 12}}},
        {110, {{"show_id", nullptr}, {"card_value", 11}}},
        {110, {{"show_id", 3}, {"card_value", json::object()}, {"can_handle", "no"}}},
        {111, {{"show_id", 7}, {"card_value", 11}}},
        {112, {{"show_id", 1}, {"outed_cards", 5}, {"card_count", 3}, {"point_chair", "x"}}},
        {112, {{"show_id", 1}, {"outed_cards", {11}}, {"card_count", 1}, {"point_chair", 9}}},
        {113, {{"show_id", 1}, {"handled_count", 3}, {"handle_type", json::object()}, {"card_value", nullptr}}},
        {113, {{"show_id", 1}, {"handled_count", 2}, {"handle_type", {"peng", 6}}, {"handled_from_id", "x"},
               {"card_value", {{1}, 33}}}},
        {114, {{"handle_count", "x"}, {"handle_type", "6"}}},
        {114, {{"handle_count", -3}, {"handle_type", {6}}, {"card_value", {33}}}},
        {115, {{"show_id", 0}, {"from_chair_id", 99}, {"handle_type", "peng"}, {"card_value", json::array()}}},
        {115, {{"show_id", 0}, {"from_chair_id", 1}, {"handle_type", 6}, {"card_value", 1e20}}},
        {115, {{"show_id", 2}, {"handle_type", 12}}},
        {116, {{"hand_power", {3}}}},
        {116, {{"hand_power", -1}}},
        {117, {{"out_card", 1e10}}},
        {117, {{"out_card", {23}}}},
        {118, {{"show_id", {0}}, {"trust", 1}}},
        {118, {{"show_id", 0}, {"trust", "1"}}},
        {119, {{"ting", {23, "x", nullptr}}, {"ting_pai_shu", 10}, {"ting_card_msg", {5, {11}}}, {"ting_score", "s"},
               {"zhang_shu", {{1, 2, 3, 4, 5}}}, {"ting_card_msg_count", {100}}}},
        {119, {{"ting", 5}, {"card_value", "23"}}},
        {119, {{"card_value", {23}}}},
        {129, {{"hu_id", "0"}, {"pao_id", {1}}, {"chair_id", {0, "x", 9, 1, 2, 3}},
               {"handled_type", {5, {6, 7}, nullptr}}, {"handled_card", {{11}, {12}}}, {"from_id", "f"}}},
        {129, {{"pao_id", 3}}},
        {129, {{"hu_id", 2}, {"chair_id", json::object()}, {"handled_type", {{6}}}}},
    };
    // A real hand and power come first, so the damaged messages meet a layer with tiles on show
    // rather than an empty one.
    deal(kHand);
    power(3);
    for (int id : ids)
        for (const json& body : shapes) EXPECT_NO_THROW(msg(id, body)) << id << " " << body.dump();
    // All of them go to the same layer without a reset between, so each also meets whatever state
    // the ones before it left.
    for (const auto& [id, body] : fields) EXPECT_NO_THROW(msg(id, body)) << id << " " << body.dump();
    // Runs 192 frames of 1/64 second, so that anything the messages set going gets its turn and a
    // late exception shows up here.
    EXPECT_NO_THROW(step(3));

    for (int view = 1; view <= 4; ++view) {
        // Claimed counts such as 99 or 2147483647 must not grow a pile past 15 tiles, and a count
        // of -4 must not leave a negative hand.
        EXPECT_LE(pile(view, LayoutCardsType::hand).size(), 15u) << view;
        EXPECT_GE(cards->handCount(view), 0) << view;
    }
    // The layer still plays a hand.
    cards->hideLayer();
    cards->showLayer();
    // After hiding and showing the layer, the pile must equal the dealt list exactly, with no tile
    // left over from the flood.
    deal(kHand);
    EXPECT_EQ(pile(DOWN, LayoutCardsType::hand), kHand);
    power(3);
    // Drops the calls recorded so far, so the comparison below sees only what the taps send.
    host.clearCalls();
    // Slot 1 holds 11, the first tile of the hand. The point is looked up again for the second
    // tap, so it follows the tile if the first one moved it. Together the two taps must send
    // exactly one discard.
    tapTile(1);
    tapTile(1);
    EXPECT_EQ(sent(), (std::vector<std::pair<int, json>>{{C2SP::out_card, {{"card_value", 11}}}}));
}

TEST_F(CardsTest, CountsLargerThanTheirListsTakeTheLists) {
    // The count says 5, but there is one type, so one meld is made. The lists of givers and tiles
    // are longer than needed, and the surplus is ignored.
    msg(S2CP::handled_cards, {{"show_id", CH_RIGHT}, {"handled_count", 5}, {"handle_type", {6}},
                              {"handled_from_id", {CH_UP, CH_LEFT, CH_DOWN}}, {"card_value", {11, 12}}});
    ASSERT_EQ(logic().getHeaps(RIGHT).size(), 1u);
    // The meld takes the first giver, chair 2, which is the upper view when the own chair is 0.
    EXPECT_EQ(logic().getHeaps(RIGHT)[0].from, UP);

    // Four offers are claimed, with two types but only one tile. Type 6 pairs with 33 and is
    // offered; type 7 has no tile and gets no button, which leaves Pass and Peng.
    msg(S2CP::handle_hint, {{"handle_count", 4}, {"handle_type", {6, 7}}, {"card_value", {33}}});
    EXPECT_EQ(kit().handleSelect()->slotOrder(), (std::vector<int>{HandleButtonIndex::Pass, HandleButtonIndex::Peng}));

    // Four records at most, and each meld list as long as its shorter list.
    msg(S2CP::finish_info, {{"hu_id", -1}, {"pao_id", -1}, {"chair_id", {0, 1, 2, 3, 1}},
                            {"handled_type", {{6, 7}, json::array(), json::array(), json::array(), {6, 6, 6}}},
                            {"handled_card", {{33}, json::array(), json::array(), json::array(), {11, 12, 13}}}});
    // Two types but one tile in the first record, so the own view shows a single meld.
    ASSERT_EQ(logic().getHeaps(DOWN).size(), 1u);
    EXPECT_EQ(logic().getHeaps(DOWN)[0].from, -1);  // no giver named
    // The fifth record names chair 1 again with three full melds, so a heap here would mean it had
    // been read. The second record, for the same chair, is empty, so the meld made at the start of
    // the test must be gone too.
    EXPECT_TRUE(logic().getHeaps(RIGHT).empty());
}

}  // namespace
}  // namespace cards_test
