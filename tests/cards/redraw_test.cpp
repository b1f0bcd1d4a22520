// Which piles an own draw, an own discard, a claim and the grey mark of a tapped tile redraw: only those whose
// tiles change, while every tile still ends as a full redraw would leave it.
#include <functional>
#include <map>

#include "cards_fixture.h"

namespace cards_test {
namespace {

using Pile = std::pair<int, int>;  // view, kind

class RedrawTest : public CardsTest {
protected:
    // A table in play: discards on every seat, a meld of the right seat and one of the own seat.
    void SetUp() override {
        CardsTest::SetUp();
        deal({11, 12, 13, 21, 22, 23, 24, 31, 32, 33, 41, 41, 45});
        msg(S2CP::outed_cards, {{"show_id", CH_RIGHT}, {"card_count", 3}, {"outed_cards", {15, 27, 36}}});
        msg(S2CP::outed_cards, {{"show_id", CH_UP}, {"card_count", 2}, {"outed_cards", {16, 42}}});
        msg(S2CP::outed_cards, {{"show_id", CH_LEFT}, {"card_count", 2}, {"outed_cards", {17, 27}}});
        msg(S2CP::outed_cards, {{"show_id", CH_DOWN}, {"card_count", 1}, {"outed_cards", {43}}});
        msg(S2CP::handled_cards, {{"show_id", CH_RIGHT}, {"handled_count", 1}, {"handle_type", {HandleType::b_peng}},
                                  {"card_value", {27}}, {"handled_from_id", {CH_UP}}});
        msg(S2CP::handled_cards, {{"show_id", CH_DOWN}, {"handled_count", 1}, {"handle_type", {HandleType::b_peng}},
                                  {"card_value", {44}}, {"handled_from_id", {CH_LEFT}}});
        msg(S2CP::hand_power, {{"hand_power", HandPower::can_touch | HandPower::can_out}});
    }
    std::map<Pile, int> relays() {
        std::map<Pile, int> out;
        for (int view = 1; view <= 4; ++view)
            for (int kind : {LayoutCardsType::hand, LayoutCardsType::heap, LayoutCardsType::out, LayoutCardsType::hua})
                out[{view, kind}] = kit().relayCount(view, kind);
        return out;
    }
    // The piles redrawn since `before`, with how often.
    std::map<Pile, int> redrawnSince(const std::map<Pile, int>& before) {
        std::map<Pile, int> changed;
        for (const auto& [pile, n] : relays())
            if (n != before.at(pile)) changed[pile] = n - before.at(pile);
        return changed;
    }
    void grey(int value) { kit().setDarkCardValue(value); }
    bool greyed(int view, int slot) { return kit().outCardWidget(view, slot)->cardMask()->isVisible(); }
};

TEST_F(RedrawTest, OwnDrawDiscardAndClaimRedrawOnlyTheirPiles) {
    const Pile own_hand{DOWN, LayoutCardsType::hand}, own_out{DOWN, LayoutCardsType::out},
        own_heap{DOWN, LayoutCardsType::heap}, right_out{RIGHT, LayoutCardsType::out},
        left_out{LEFT, LayoutCardsType::out}, right_heap{RIGHT, LayoutCardsType::heap};
    struct Case {
        const char* what;
        int grey_before;  // the value greyed by a tap before the message, 0 for none
        int id;
        json body;
        float settle;  // seconds stepped after the message
        std::map<Pile, int> redrawn;
    };
    const Case cases[] = {
        {"own draw", 0, S2CP::catch_card, {{"card_value", 29}, {"show_id", CH_DOWN}}, 0, {{own_hand, 1}}},
        // The unselect takes the grey off the two discards and the meld of 27.
        {"own draw after a tap", 27, S2CP::catch_card, {{"card_value", 29}, {"show_id", CH_DOWN}}, 0,
         {{own_hand, 1}, {right_out, 1}, {left_out, 1}, {right_heap, 1}}},
        // The drawn tile flies into its place; the hand is laid again when it lands.
        {"own discard", 0, S2CP::auto_out, {{"out_card", 12}}, 1, {{own_out, 1}, {own_hand, 1}}},
        {"own claim", 0, S2CP::handle_result,
         {{"show_id", CH_DOWN}, {"from_chair_id", CH_RIGHT}, {"handle_type", HandleType::b_peng}, {"card_value", 41}},
         0, {{own_hand, 1}, {own_heap, 1}, {right_out, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.id == S2CP::auto_out) msg(S2CP::catch_card, {{"card_value", 29}, {"show_id", CH_DOWN}});
        if (c.id == S2CP::handle_result)
            msg(S2CP::outed_cards, {{"show_id", CH_RIGHT}, {"card_count", 4}, {"outed_cards", {15, 27, 36, 41}}});
        grey(c.grey_before);
        const auto before = relays();
        msg(c.id, c.body);
        step(c.settle);
        EXPECT_EQ(redrawnSince(before), c.redrawn);
        for (int slot : {1, 2}) EXPECT_FALSE(greyed(LEFT, slot));
        TearDown();
        SetUp();
    }
}

TEST_F(RedrawTest, GreyMarkRedrawsThePilesHoldingTheOldOrNewValue) {
    auto before = relays();
    grey(27);
    EXPECT_EQ(redrawnSince(before), (std::map<Pile, int>{{{RIGHT, LayoutCardsType::out}, 1},
                                                         {{LEFT, LayoutCardsType::out}, 1},
                                                         {{RIGHT, LayoutCardsType::heap}, 1}}));
    EXPECT_TRUE(greyed(RIGHT, 2));
    EXPECT_TRUE(greyed(LEFT, 2));
    EXPECT_FALSE(greyed(LEFT, 1));

    // The same value again changes nothing.
    before = relays();
    grey(27);
    EXPECT_TRUE(redrawnSince(before).empty());

    // A discard hidden under the win burst comes back with the next redraw of its pile, as it always did.
    kit().removeOutCard(UP);
    ASSERT_FALSE(kit().outCardWidget(UP, 2)->isVisible());
    before = relays();
    grey(16);
    EXPECT_EQ(redrawnSince(before), (std::map<Pile, int>{{{RIGHT, LayoutCardsType::out}, 1},
                                                         {{LEFT, LayoutCardsType::out}, 1},
                                                         {{RIGHT, LayoutCardsType::heap}, 1},
                                                         {{UP, LayoutCardsType::out}, 1}}));
    EXPECT_TRUE(kit().outCardWidget(UP, 2)->isVisible());
    EXPECT_TRUE(greyed(UP, 1));
    EXPECT_FALSE(greyed(RIGHT, 2));
}

// A pile laid again from what it was last laid from is passed over; anything that may have changed its tiles
// since has it laid again, to what a full redraw leaves.
TEST_F(RedrawTest, PileLaidFromTheSameAgainIsLeftAloneUntilItMayHaveChanged) {
    auto tile = [&](int slot) { return kit().outCardWidget(UP, slot); };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> laid;  // the pile shows what it holds again
    };
    const Case cases[] = {
        {"a discard hidden under the win burst", [&] { kit().removeOutCard(UP); },
         [&] { return tile(2)->isVisible() && tile(2)->getCardValue() == 42; }},
        {"a tile changed by whoever was handed it", [&] { tile(1)->hideCard(); },
         [&] { return tile(1)->isVisible() && tile(1)->getCardValue() == 16; }},
        {"new marks", [&] { kit().setCornerCardValue({{42, 1}}); }, [&] { return tile(2)->cornerImg()->isVisible(); }},
        {"the model changed without a redraw", [&] { logic().setCards(UP, LayoutCardsType::out, {16, 42, 23}); },
         [&] { return tile(3) && tile(3)->isVisible() && tile(3)->getCardValue() == 23; }},
        {"a meld hidden by whoever was handed it", [&] { kit().heapCardWidget(RIGHT, 1)->hideCards(); },
         [&] { return kit().heapCardWidget(RIGHT, 1)->getCard(1)->isVisible(); }},
        {"changed resources", [] { eng::resourcesChanged(); },
         [&] { return tile(1)->shows(16, 0, false) && tile(2)->shows(42, 0, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grey(0);
        grey(0);  // laid twice from the same: the second lay is passed over
        c.change();
        grey(0);
        EXPECT_TRUE(c.laid());
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace cards_test
