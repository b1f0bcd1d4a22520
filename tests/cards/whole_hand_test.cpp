// One whole hand fed to the cards layer as the server sends it, with the player's touches injected: the deal,
// draws, a discard by drag, a refused second discard, a peng, a ready hand with its hints, a discard by tap,
// a hu on another seat's discard and the settlement message. Checks the table and exactly the game messages
// that the touches made.
#include "cards_fixture.h"

namespace cards_test {
namespace {

class WholeHandTest : public CardsTest {
protected:
    void flight() { step(0.25f); }
    void tapButton(int slot) {
        eng::Button* b = kit().getHandleSelectButton(slot);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(kit().handleSelect()->isVisible());
        auto box = b->getWorldBoundingBox();
        eng::Director::instance().tap({box.getMidX(), box.getMidY()});
    }
};

TEST_F(WholeHandTest, DealToSettlement) {
    auto& gd = game_data::instance();
    gd.UserData[DOWN].sex = Sex::nan;
    gd.UserData[RIGHT].sex = Sex::nv;
    gd.UserData[UP].sex = Sex::nan;
    gd.UserData[LEFT].sex = Sex::nv;
    cards->setCaiShenValue(25);  // message 106, through the controller

    // The deal.
    deal({11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 41, 45, 46});
    for (int chair : {CH_RIGHT, CH_UP, CH_LEFT}) msg(S2CP::hand_card_count, {{"show_id", chair}, {"hand_cards_count", 13}});

    // Own draw and a discard by drag.
    msg(S2CP::catch_card, {{"card_value", 27}, {"show_id", CH_DOWN}, {"left_count", 83}});
    power(HandPower::can_touch | HandPower::can_out);
    EXPECT_EQ(cards->handCount(DOWN), 14);
    dragOut(slotOf(45));
    EXPECT_TRUE(outingShown(DOWN));
    // Before the server answers, a second try moves nothing.
    step(1);  // the flight and the drawn tile's insertion
    const auto hand_after_first = pile(DOWN, LayoutCardsType::hand);
    tapTile(slotOf(46));
    tapTile(slotOf(46));
    flight();
    EXPECT_EQ(pile(DOWN, LayoutCardsType::hand), hand_after_first);
    msg(S2CP::out_card, {{"show_id", CH_DOWN}, {"card_value", 45}, {"can_handle", false}});
    power(0);

    // The right seat draws and discards a 41; the player pengs it.
    msg(S2CP::catch_card, {{"show_id", CH_RIGHT}});
    msg(S2CP::out_card, {{"show_id", CH_RIGHT}, {"card_value", 41}, {"can_handle", true}});
    flight();
    EXPECT_TRUE(outingShown(RIGHT));
    EXPECT_FALSE(outingShown(DOWN));  // the own big tile gave way
    msg(S2CP::handle_hint, {{"handle_count", 1}, {"handle_type", {HandleType::b_peng}}, {"card_value", {41}}});
    tapButton(HandleButtonIndex::Peng);
    msg(S2CP::handle_result,
        {{"show_id", CH_DOWN}, {"from_chair_id", CH_RIGHT}, {"handle_type", HandleType::b_peng}, {"card_value", 41}});
    EXPECT_EQ(cards->handCount(DOWN), 11);
    step(0.75f);
    EXPECT_EQ(cards->outingHolder(RIGHT)->getOpacity(), 0);

    // A ready hand: discarding 46 waits on 27.
    msg(S2CP::ting_card_msg, {{"ting", {46}}, {"ting_pai_shu", 1}, {"ting_card_msg", {{27}}}, {"ting_score", {{2}}},
                              {"zhang_shu", {{3}}}, {"ting_card_msg_count", {1}}});
    power(HandPower::can_touch | HandPower::can_out);
    const int slot46 = slotOf(46);
    EXPECT_TRUE(tingMarked(slot46));
    tapTile(slot46);  // raised: the panel shows 27 waiting
    ASSERT_TRUE(cards->tingControl()->isVisible());
    EXPECT_EQ(cards->tingControl()->cells()[0]->card()->getCardValue(), 27);
    EXPECT_EQ(cards->tingControl()->cells()[0]->countLabel()->getString(), "3");
    tapTile(slot46);  // tapped again: discarded
    EXPECT_FALSE(cards->tingControl()->isVisible());
    EXPECT_TRUE(tingButtonShown());
    flight();
    msg(S2CP::out_card, {{"show_id", CH_DOWN}, {"card_value", 46}, {"can_handle", false}});
    msg(S2CP::ting_card_msg, {{"card_value", 46}, {"ting", {46}}, {"ting_pai_shu", 1}, {"ting_card_msg", {{27}}},
                              {"ting_score", {{2}}}, {"zhang_shu", {{2}}}, {"ting_card_msg_count", {1}}});
    power(0);
    step(1);
    EXPECT_EQ(cards->handCount(DOWN), 10);
    EXPECT_TRUE(tingButtonShown());
    cards->showTingTipsDetail(std::nullopt, true);  // the details button
    EXPECT_TRUE(cards->tingControl()->isVisible());
    EXPECT_EQ(cards->tingControl()->cells()[0]->countLabel()->getString(), "2");

    // The up seat discards the 27 and the player wins on it.
    msg(S2CP::catch_card, {{"show_id", CH_UP}});
    msg(S2CP::out_card, {{"show_id", CH_UP}, {"card_value", 27}, {"can_handle", true}});
    flight();
    msg(S2CP::handle_hint, {{"handle_count", 1}, {"handle_type", {HandleType::hu}}, {"card_value", {27}}});
    tapButton(HandleButtonIndex::Hu);
    msg(S2CP::handle_result,
        {{"show_id", CH_DOWN}, {"from_chair_id", CH_UP}, {"handle_type", HandleType::hu}, {"card_value", 27}});
    msg(S2CP::finish_info, {{"hu_id", CH_DOWN}, {"pao_id", CH_UP}, {"chair_id", {0, 1, 2, 3}},
                            {"handled_type", {{HandleType::b_peng}, json::array(), json::array(), json::array()}},
                            {"handled_card", {{41}, json::array(), json::array(), json::array()}},
                            {"from_id", {{CH_RIGHT}, json::array(), json::array(), json::array()}},
                            {"base_gold", 50}});
    step(1);

    // Exactly the messages the touches made, in order.
    EXPECT_EQ(sent(), (std::vector<std::pair<int, json>>{
                          {C2SP::out_card, {{"card_value", 45}}},
                          {C2SP::handle_result, {{"handle_type", HandleType::b_peng}, {"card_value", 41}}},
                          {C2SP::out_card, {{"card_value", 46}}},
                          {C2SP::handle_result, {{"handle_type", HandleType::hu}, {"card_value", 0}}},
                      }));
    // The table at the end.
    EXPECT_EQ(pile(DOWN, LayoutCardsType::hand), (std::vector<int>{11, 12, 13, 21, 22, 23, 27, 31, 32, 33}));
    EXPECT_EQ(pile(DOWN, LayoutCardsType::out), (std::vector<int>{45, 46}));
    ASSERT_EQ(logic().getHeaps(DOWN).size(), 1u);
    EXPECT_EQ(logic().getHeaps(DOWN)[0].type, HandleType::b_peng);
    EXPECT_EQ(logic().getHeaps(DOWN)[0].value, 41);
    EXPECT_EQ(logic().getHeaps(DOWN)[0].from, RIGHT);
    EXPECT_TRUE(pile(RIGHT, LayoutCardsType::out).empty());
    EXPECT_FALSE(kit().getLastVisibleCardInfo(UP, LayoutCardsType::out));  // the winning tile went to the winner
    EXPECT_TRUE(self().isLaid());
    for (size_t s = 1; s <= self().handCards().size(); ++s) EXPECT_FALSE(tingMarked(static_cast<int>(s)));
    EXPECT_TRUE(cards->huAni()->isVisible());
    EXPECT_FLOAT_EQ(cards->huAni()->getScale(), LCards::hu_ani_scale_table[UP]);
    EXPECT_FALSE(kit().handleSelect()->isVisible());
    for (int view : {LEFT, RIGHT, UP}) EXPECT_EQ(cards->handCount(view), 13);
    EXPECT_EQ(cards->handCount(DOWN), 10);
    // Every flight asked the host to hold messages and released them again.
    EXPECT_EQ(host.callsOf("pause_message").size(), host.callsOf("restore_message").size());
    EXPECT_EQ(host.callsOf("pause_message").size(), 4u);
}

}  // namespace
}  // namespace cards_test
