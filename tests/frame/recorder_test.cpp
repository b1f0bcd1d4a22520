// The tile recorder's counts.
#include <gtest/gtest.h>

#include "Controls/3D/CSelfHandCard3D.h"
#include "Controls/CardRecorderCtrl.h"
#include "Controls/CardRecorderItem.h"
#include "Controls/CardRecorderView.h"
#include "cards_3d_logic.h"
#include "eng/director.h"
#include "host/script.h"

namespace {

// The recorder reads the table from the shared cards_3d_logic instance, so tiles laid by one test
// would count in the next. It is therefore reset both before and after each test.
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        logic().reset();
        rec = CardRecorderCtrl::create();
    }
    void TearDown() override {
        rec = nullptr;
        logic().reset();
        script::end_visit();
        eng::Director::reset();
    }
    static cards_3d_logic& logic() { return cards_3d_logic::instance(); }
    // Takes a tile value, not an index. Values that are no kind map to -1, so pass only real kinds
    // here.
    int count_of(int value) const { return rec->get_count(CardRecorderCtrl::CardIdToCardIndex(value)); }
    eng::Ref<CardRecorderCtrl> rec;
};

// A value holds the suit in its tens and the rank in its units, and the index is (tens - 1) * 9 +
// units - 1. So 39 gives 2 * 9 + 8 = 26, and 47 gives 3 * 9 + 6 = 33, the last index.
TEST_F(RecorderTest, KindIndexesCoverTheThirtyFourKinds) {
    struct Case { int index; int value; };
    for (const Case c : {Case{0, 11}, Case{8, 19}, Case{9, 21}, Case{26, 39}, Case{27, 41}, Case{33, 47}}) {
        EXPECT_EQ(CardRecorderCtrl::CardIndexToCardId(c.index), c.value);
        EXPECT_EQ(CardRecorderCtrl::CardIdToCardIndex(c.value), c.index);
    }
    for (int v : {0, 10, 20, 48, 50, 58, -1}) EXPECT_EQ(CardRecorderCtrl::CardIdToCardIndex(v), -1) << v;
    EXPECT_EQ(rec->get_item(0)->get_value(), 11);
    EXPECT_EQ(rec->get_item(33)->get_value(), 47);
    EXPECT_EQ(rec->get_view()->GetPosByIndex(0), eng::Vec2(-263.6f, 105.1f));
    // Nine items stand in a row, so index 10 is the second item of the second row: one step of
    // 65.9 to the right and one of 91.4 down.
    auto p = rec->get_view()->GetPosByIndex(10);
    EXPECT_NEAR(p.x, -263.6 + 65.9, 1e-3);
    EXPECT_NEAR(p.y, 105.1 - 91.4, 1e-3);
}

TEST_F(RecorderTest, CountsOwnHandDiscardsAndMelds) {
    // Each kind starts at four and loses one for every copy seen, so four 11s leave none. The 55
    // here and the 0 among the discards belong to no kind and change no count.
    logic().setCards(UserIndex::down, LayoutCardsType::hand, {11, 11, 11, 11, 25, 33, 55});
    logic().setCards(UserIndex::left, LayoutCardsType::out, {33, 0});
    logic().setCards(UserIndex::up, LayoutCardsType::hand, {25, 25});  // face down: unseen
    logic().setHeaps(UserIndex::right, {{HandleType::b_peng, 25, UserIndex::left}});
    logic().setHeaps(UserIndex::up, {{HandleType::a_gang, 15, UserIndex::left}, {HandleType::d_gang, 47, -1}});
    logic().setHeaps(UserIndex::left, {{HandleType::b_peng, 33, UserIndex::up}});
    rec->SetPanelVisible(true);
    EXPECT_EQ(count_of(11), 0);
    // One 25 in the own hand and three in the peng on the right make four.
    EXPECT_EQ(count_of(25), 0);
    EXPECT_EQ(count_of(15), 0);  // the added gang counts four, no separate peng
    EXPECT_EQ(count_of(47), 0);
    EXPECT_EQ(count_of(33), 0);  // one in hand, one discarded, a peng of three: clamped at 0
    EXPECT_EQ(count_of(12), 4);

    auto* first = rec->get_item(0);
    // A kind with no tiles left loses its badge, and its picture is dimmed in both opacity and
    // colour.
    EXPECT_FALSE(first->get_badge()->isVisible());
    EXPECT_EQ(first->get_card()->getOpacity(), 160);
    EXPECT_EQ(first->get_card()->getColor(), eng::Color3B(160, 160, 160));
    auto* twelve = rec->get_item(1);
    EXPECT_TRUE(twelve->get_badge()->isVisible());
    EXPECT_EQ(twelve->get_label()->getString(), "4");

    // The next opening counts afresh.
    logic().reset();
    // Counts start again from four at each opening instead of going down from the last result, and
    // the dimmed item has to get its full look back.
    rec->Show();
    EXPECT_EQ(count_of(11), 4);
    EXPECT_TRUE(first->get_badge()->isVisible());
    EXPECT_EQ(first->get_card()->getOpacity(), 255);
}

TEST_F(RecorderTest, ChiCountsTheThreeTilesShown) {
    // The heap names only its lowest tile: 23 stands for 23, 24 and 25. Each of them loses one,
    // and 22 stays at four.
    logic().setHeaps(UserIndex::left, {{HandleType::b_chi_left, 23, UserIndex::up}});
    rec->Show();
    EXPECT_EQ(count_of(23), 3);
    EXPECT_EQ(count_of(24), 3);
    EXPECT_EQ(count_of(25), 3);
    EXPECT_EQ(count_of(22), 4);
}

TEST_F(RecorderTest, OpensAndClosesByItsBackdrop) {
    auto* view = rec->get_view();
    EXPECT_FALSE(view->isVisible());
    rec->Show();
    EXPECT_TRUE(view->isVisible());
    // The panel grows from a tenth of its size to full size in 0.125 s while the backdrop darkens
    // to 150.
    EXPECT_FLOAT_EQ(view->get_bg()->getScale(), 0.1f);
    auto& d = eng::Director::instance();
    d.mainLoop(0.125f);
    EXPECT_FLOAT_EQ(view->get_bg()->getScale(), 1);
    EXPECT_EQ(view->get_back()->getOpacity(), 150);
    rec->Hide();
    d.mainLoop(0.125f);
    d.mainLoop(0.125f);
    // The view stays in use while the closing animation runs and is hidden only when that ends,
    // within the two frames stepped here.
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->get_back()->getOpacity(), 0);
}

}  // namespace
