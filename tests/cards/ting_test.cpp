// Ready-hand hints: the data of message 119, the marks in the own hand, the panel and its cells.
#include "cards_fixture.h"

namespace cards_test {
namespace {

constexpr float kTitle = 56;  // the title image's width (size manifest)

// Message 119 for candidates, each with its winning tiles; multiples 2, 4, ... and counts 1, 2, ... per tile.
json tingMsg(const std::vector<std::pair<int, std::vector<int>>>& candidates) {
    // The lists run in parallel: index i in each one belongs to the same candidate. The entry {23,
    // {14, 17}} puts 23 in ting, {14, 17} in ting_card_msg, {2, 4} in ting_score, {1, 2} in
    // zhang_shu and 2 in ting_card_msg_count.
    json ting = json::array(), tiles = json::array(), scores = json::array(), counts = json::array(),
         numbers = json::array();
    for (const auto& [v, wins] : candidates) {
        ting.push_back(v);
        tiles.push_back(wins);
        json s = json::array(), c = json::array();
        for (size_t i = 0; i < wins.size(); ++i) {
            s.push_back(2 * (i + 1));
            c.push_back(i + 1);
        }
        scores.push_back(s);
        counts.push_back(c);
        numbers.push_back(wins.size());
    }
    // ting_pai_shu always matches the list length here, so tests that need a mismatch overwrite it
    // in the returned object.
    return {{"ting", ting}, {"ting_pai_shu", candidates.size()}, {"ting_card_msg", tiles}, {"ting_score", scores},
            {"zhang_shu", counts}, {"ting_card_msg_count", numbers}};
}

class TingTest : public CardsTest {
protected:
    // 14 tiles: the player holds a drawn tile.
    const std::vector<int> hand{11, 12, 13, 14, 15, 16, 17, 23, 23, 26, 31, 32, 33, 41};
    // The hand is dealt before any message 119, because the tests look for the marks on tiles
    // already in the hand.
    void SetUp() override {
        CardsTest::SetUp();
        deal(hand);
        power(3);
    }
    CTingMessageControl* panel() { return cards->tingControl(); }
    // A cell's point measured from the background's centre.
    eng::Vec2 cellAt(int i) {
        // Cell positions count from the background's corner, so half its size is taken off. That
        // keeps the expected values independent of how large the panel has grown. The index i
        // starts at 1, while cells() starts at 0.
        const eng::Size s = panel()->background()->getContentSize();
        return panel()->cells()[static_cast<size_t>(i - 1)]->getPosition() - eng::Vec2{s.width / 2, s.height / 2};
    }
};

TEST_F(TingTest, PanelLaysOutFourCellsARow) {
    struct Case {
        int n, columns, rows;
    };
    // Columns are min(n, 4) and rows are n / 4 rounded up, so 5 tiles need 4 columns and 2 rows.
    // The small case comes after the one with 9 to prove that the panel shrinks and hides cells
    // used before.
    const Case cases[] = {{1, 1, 1}, {4, 4, 1}, {5, 4, 2}, {8, 4, 2}, {9, 4, 3}, {2, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<int> tiles;
        for (int i = 0; i < c.n; ++i) tiles.push_back(11 + i);
        panel()->setTingMsg(tiles, std::vector<long long>(tiles.size(), 2), std::vector<long long>(tiles.size(), 3),
                            c.n);
        EXPECT_TRUE(panel()->isVisible());
        // For 5 tiles, w = 30 + 56 + 640 + 30 = 756 and h = 50 + 180 + 30 = 260.
        const float w = 30 + kTitle + 160.f * c.columns + 30, h = 50 + 90.f * c.rows + 30;
        EXPECT_FLOAT_EQ(panel()->background()->getContentSize().width, w);
        EXPECT_FLOAT_EQ(panel()->background()->getContentSize().height, h);
        const eng::Size s = panel()->background()->getContentSize();
        // The title keeps the height of the first row: with h = 260 both sit 60 above the centre.
        EXPECT_TRUE(Near(panel()->title()->getPosition() - eng::Vec2{s.width / 2, s.height / 2},
                         {-w / 2 + 30 + kTitle / 2, (h - 140) / 2}));
        for (int i = 1; i <= c.n; ++i) {
            EXPECT_TRUE(panel()->cells()[static_cast<size_t>(i - 1)]->isVisible());
            // Cells fill from left to right, then downwards. The integer division (i - 1) / 4
            // gives the row, so with n = 5 cell 5 falls in column 0, row 1, at x = -378 + 30 + 56
            // + 50 = -242 and y = 60 - 90 = -30.
            EXPECT_TRUE(Near(cellAt(i), {-w / 2 + 30 + kTitle + 50 + 160.f * ((i - 1) % 4), (h - 140) / 2 - 90.f * ((i - 1) / 4)}))
                << "cell " << i;
        }
        for (size_t i = static_cast<size_t>(c.n); i < panel()->cells().size(); ++i)
            EXPECT_FALSE(panel()->cells()[i]->isVisible()) << "cell " << i + 1;
        int shown = 0;
        for (size_t k = 0; k < panel()->dividers().size(); ++k) {
            eng::ImageView* line = panel()->dividers()[k];
            // Dividers may outnumber those in use, so only the visible ones are measured and
            // counted.
            if (!line->isVisible()) continue;
            ++shown;
            // Divider k stands on the right edge of column k + 1. Its y is 15 for any number of
            // rows because that is the middle of the rows: two rows lie at 60 and -30, three at
            // 105, 15 and -75.
            EXPECT_TRUE(Near(line->getPosition() - eng::Vec2{s.width / 2, s.height / 2},
                             {-w / 2 + 30 + kTitle + 160.f * static_cast<float>(k + 1), 15}));
            EXPECT_FLOAT_EQ(line->getContentSize().width, 2);
            EXPECT_FLOAT_EQ(line->getContentSize().height, 90.f * c.rows);
        }
        // No line follows the last column, so a single column shows none.
        EXPECT_EQ(shown, c.columns - 1);
    }
}

TEST_F(TingTest, CellsShowTileCountAndMultipleWithTheWildAndFortyRules) {
    cards->setCaiShenValue(25);
    // The second list holds the multiples and the third the counts. With the last argument true
    // the cells are filled but the panel stays hidden.
    panel()->setTingMsg({25, 40, 19}, {4, 8, 16}, {1, 2, 0}, 3, true);
    EXPECT_FALSE(panel()->isVisible());
    struct Want {
        int face;
        bool corner;
        const char* count;
        const char* mul;
    };
    // The tile equal to the value set above gets the corner image, and 40 is drawn with face 50. A
    // count of 0 is still shown as "0", and its tile keeps full opacity.
    const Want want[] = {{25, true, "1", "4"}, {50, false, "2", "8"}, {19, false, "0", "16"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CTingMessageView* cell = panel()->cells()[i];
        ASSERT_NE(cell->card(), nullptr);
        EXPECT_EQ(cell->card()->getCardValue(), want[i].face);
        EXPECT_EQ(cell->card()->cornerImg()->isVisible(), want[i].corner);
        EXPECT_EQ(cell->countLabel()->getString(), want[i].count);
        EXPECT_EQ(cell->mulLabel()->getString(), want[i].mul);
        EXPECT_EQ(cell->card()->getOpacity(), 255);
    }
    // A count beyond the lists shows what the tiles' list holds; missing numbers show 0.
    panel()->setTingMsg({11, 12}, {3}, {}, 9);
    EXPECT_TRUE(panel()->cells()[1]->isVisible());
    // Indexing the third cell is valid because the previous call filled three; this call has to
    // hide it again.
    EXPECT_FALSE(panel()->cells()[2]->isVisible());
    EXPECT_EQ(panel()->cells()[1]->mulLabel()->getString(), "0");
    EXPECT_EQ(panel()->cells()[1]->countLabel()->getString(), "0");
}

TEST_F(TingTest, CandidatesAreMarkedAndARaisedCandidateShowsItsCells) {
    // The button is switched on first, so that finding it hidden afterwards proves the message did
    // it.
    controller->showTingDeatilBtn(true);
    msg(S2CP::ting_card_msg, tingMsg({{23, {14, 17}}, {26, {41, 44, 45, 46, 47}}}));
    EXPECT_FALSE(tingButtonShown());
    for (int slot = 1; slot <= 14; ++slot) {
        // The pile is in slot order, with slots counted from 1. Both copies of 23 in the hand must
        // carry the mark, not just the first.
        const int v = pile(DOWN, LayoutCardsType::hand)[static_cast<size_t>(slot - 1)];
        EXPECT_EQ(tingMarked(slot), v == 23 || v == 26) << "slot " << slot;
    }
    // Earlier sounds are dropped so that the one checked can only come from this tap.
    eng::AudioEngine::instance().clearCalls();
    tapTile(slotOf(26));
    EXPECT_TRUE(played("switch_up.mp3"));
    EXPECT_EQ(kit().getDarkCardValue(), 26);
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_TRUE(Near(panel()->getPosition(), {W / 2, 1.5f * 86 + 145}));
    EXPECT_EQ(panel()->cells().size(), 5u);
    EXPECT_EQ(panel()->cells()[4]->card()->getCardValue(), 47);
    // 47 is the fifth winning tile, so tingMsg gave it count 5 and multiple 2 * 5 = 10.
    EXPECT_EQ(panel()->cells()[4]->countLabel()->getString(), "5");
    EXPECT_EQ(panel()->cells()[4]->mulLabel()->getString(), "10");
    // Stays while the tile is raised.
    step(4);
    EXPECT_TRUE(panel()->isVisible());
    // 11 is not a candidate, so raising it in place of 26 closes the panel.
    tapTile(slotOf(11));
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(TingTest, AValueNamedTwiceHasNoEntry) {
    // The two entries for 23 disagree on the winning tiles, and neither is preferred: the lookup
    // gives null, while 26 is unaffected.
    json m = tingMsg({{23, {14}}, {26, {17}}, {23, {11}}});
    msg(S2CP::ting_card_msg, m);
    EXPECT_EQ(cards->tingEntry(23), nullptr);
    ASSERT_NE(cards->tingEntry(26), nullptr);
    tapTile(slotOf(23));
    EXPECT_FALSE(panel()->isVisible());
    // Only the first ting_pai_shu candidates count, bounded by the list.
    m["ting_pai_shu"] = 2;
    msg(S2CP::ting_card_msg, m);
    ASSERT_NE(cards->tingEntry(23), nullptr);
    EXPECT_EQ(cards->tingEntry(23)->tiles, (std::vector<int>{14}));
    m["ting_pai_shu"] = 100;
    msg(S2CP::ting_card_msg, m);
    EXPECT_EQ(cards->tingEntry(23), nullptr);
    EXPECT_NE(cards->tingEntry(26), nullptr);
}

// A candidate lacking any of its four parts (its list too short, or null there) has no entry and raising it
// shows no panel; the other candidates keep theirs.
TEST_F(TingTest, ACandidateLackingAPartHasNoEntry) {
    for (const char* part : {"ting_card_msg", "ting_score", "zhang_shu", "ting_card_msg_count"}) {
        for (bool as_null : {false, true}) {
            SCOPED_TRACE(std::string(part) + (as_null ? " null" : " short"));
            // 23 comes last so that erasing index 1 shortens the list without shifting the parts
            // of 26.
            json m = tingMsg({{26, {17}}, {23, {14, 17}}});
            if (as_null) m[part][1] = nullptr;
            else m[part].erase(1);
            msg(S2CP::ting_card_msg, m);
            EXPECT_EQ(cards->tingEntry(23), nullptr);
            ASSERT_NE(cards->tingEntry(26), nullptr);
            EXPECT_TRUE(tingMarked(slotOf(23)));  // still a candidate: the server names it
            tapTile(slotOf(23));
            EXPECT_FALSE(panel()->isVisible());
            tapTile(slotOf(26));
            EXPECT_TRUE(panel()->isVisible());
            // Raising 11 closes the panel, so the next round cannot see the one left open by 26.
            tapTile(slotOf(11));
        }
    }
}

TEST_F(TingTest, MessageAfterTheOwnDiscardFillsThePanelForTheDetailsButton) {
    struct Case {
        const char* what;
        json extra;               // merged into a message with candidates 23 and 26
        int own_count;
        bool button, marks, data;
    };
    // card_value only takes effect once the own hand is down to 13 tiles. At 14 the message is
    // handled as if the field were absent: candidates are marked, their data is kept and the
    // button is hidden.
    const Case cases[] = {
        {"card_value, 13 tiles", {{"card_value", 23}}, 13, true, false, false},
        {"card_value, 14 tiles", {{"card_value", 23}}, 14, false, true, true},
        {"no card_value", json::object(), 14, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit().setHandCardsTing({});
        // The button starts in the opposite state, so each case proves that the message changed
        // it. The marks of the previous case are cleared just above for the same reason.
        controller->showTingDeatilBtn(!c.button);
        msg(S2CP::hand_cards, {{"card_count", c.own_count}, {"hand_cards", hand}, {"bool_ani", true}});
        ASSERT_EQ(cards->handCount(DOWN), c.own_count);
        json m = tingMsg({{23, {14, 17}}, {26, {41}}});
        m.update(c.extra);
        msg(S2CP::ting_card_msg, m);
        EXPECT_EQ(tingButtonShown(), c.button);
        EXPECT_EQ(tingMarked(slotOf(23)), c.marks);
        EXPECT_EQ(cards->hasTingData(), c.data);
        EXPECT_FALSE(panel()->isVisible());
    }
    // The details button (no value, true): the panel with 23's entry for 3 s.
    msg(S2CP::hand_cards, {{"card_count", 13}, {"hand_cards", hand}, {"bool_ani", true}});
    msg(S2CP::ting_card_msg, [] {
        json m = tingMsg({{23, {14, 17}}, {26, {41}}});
        // card_value picks the entry for the panel: 23 gives the two cells 14 and 17, where 26
        // would give only 41.
        m["card_value"] = 23;
        return m;
    }());
    cards->showTingTipsDetail(std::nullopt, true);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_TRUE(panel()->cells()[1]->isVisible());
    EXPECT_EQ(panel()->cells()[1]->card()->getCardValue(), 17);
    EXPECT_EQ(panel()->cells().size(), 2u);
    // The two steps straddle the limit: 2.875 s is still inside the 3 s, and 3.125 s is past it.
    step(2.875f);
    EXPECT_TRUE(panel()->isVisible());
    step(0.25f);
    EXPECT_FALSE(panel()->isVisible());
    // The table tap (no value, false) hides it at once.
    cards->showTingTipsDetail(std::nullopt, true);
    cards->showTingTipsDetail(std::nullopt, false);
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(TingTest, MessageWithoutCandidatesClearsTheMarksAndShowsTheButton) {
    msg(S2CP::ting_card_msg, tingMsg({{23, {14}}}));
    ASSERT_TRUE(tingMarked(slotOf(23)));
    // This message carries none of the lists, so a count of 0 must be handled without reading
    // them.
    msg(S2CP::ting_card_msg, {{"ting_pai_shu", 0}});
    EXPECT_FALSE(tingMarked(slotOf(23)));
    EXPECT_TRUE(tingButtonShown());
}

TEST_F(TingTest, TwoOffersMoveThePanelAsideUntilTheNextMessage) {
    msg(S2CP::ting_card_msg, tingMsg({{23, {14}}}));
    // A single offer leaves the panel in the centre; only the second hint, with two offers, moves
    // it.
    msg(S2CP::handle_hint, {{"handle_count", 1}, {"handle_type", {HandleType::b_peng}}, {"card_value", {33}}});
    EXPECT_TRUE(cards->tipsAtCentre());
    msg(S2CP::handle_hint, {{"handle_count", 2}, {"handle_type", {HandleType::b_peng, HandleType::hu}},
                            {"card_value", {33, 33}}});
    EXPECT_FALSE(cards->tipsAtCentre());
    tapTile(slotOf(23));
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_FLOAT_EQ(panel()->getPositionX(), 145);
    msg(S2CP::ting_card_msg, tingMsg({{23, {14}}}));
    // 23 is still raised, and another tap on a raised tile would discard it. Raising 11 first lets
    // the next tap raise 23 afresh and show the panel at its new place.
    tapTile(slotOf(11));
    tapTile(slotOf(23));
    EXPECT_FLOAT_EQ(panel()->getPositionX(), W / 2);
}

TEST_F(TingTest, EndOfTheHandHidesThePanelAndTheMarks) {
    msg(S2CP::ting_card_msg, tingMsg({{23, {14}}}));
    tapTile(slotOf(23));
    ASSERT_TRUE(panel()->isVisible());
    msg(S2CP::finish_info, {{"hu_id", -1}, {"pao_id", -1}});
    EXPECT_FALSE(panel()->isVisible());
    // Slots count from 1, so index 0 means that no tile is raised any more.
    EXPECT_EQ(self().getSelectedIndex(), 0);
    for (int slot = 1; slot <= 14; ++slot) EXPECT_FALSE(tingMarked(slot));
}

}  // namespace
}  // namespace cards_test
