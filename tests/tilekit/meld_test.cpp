/*
 * Checks one claimed group on its own, apart from the kit's table: which faces its four positions
 * show, where the giver's arrow points, and which tiles take a mark or the mask. A group is filled
 * in two steps, setHandledData() for what was claimed and showCards() for drawing it with the
 * marks and dark value of the moment; show() does both in one pass. The tests reuse one group over
 * many claims, so each draw must also clear what the last one left.
 */
#include "Controls/3D/CHandledCards3D.h"
#include "kit_fixture.h"

namespace {

class MeldTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The kit must run before the group is made, since the group's layout info is taken from
        // it.
        kit();
        // A group of the top seat, from the layout files.
        group = CHandledCards3D::create(kit().getLayoutInfo(UserIndex::up, "heap", "items", 1));
        ASSERT_TRUE(group);
        group->addToRoot(root.get());
    }
    // What each position shows: its value, or -1 for a back, or nothing when hidden.
    std::vector<int> looks() const {
        // Hidden positions are left out, so the length of the result tells three tiles from four.
        std::vector<int> out;
        for (int i = 1; i <= 4; ++i) {
            CTiledCard3D* t = group->getCard(i);
            if (!t->isVisible()) continue;
            out.push_back(t->isFaceDown() ? -1 : t->getCardValue());
        }
        return out;
    }
    eng::Ref<CHandledCards3D> group;
};

TEST_F(MeldTest, FacesByTypeAndWildValue) {
    struct Case { int type, value; std::optional<int> wild; std::vector<int> shown; };
    // The value is the tile at the place the type names, and the run is built around it: left 21
    // gives 21, 22, 23; middle 23 gives 22, 23, 24; right 25 gives 23, 24, 25. Where the wild
    // value 23 falls inside a run, 47 is shown in its place.
    const Case cases[] = {
        {HandleType::b_chi_mid, 23, 23, {22, 47, 24}},
        {HandleType::b_chi_left, 21, 23, {21, 22, 47}},
        {HandleType::b_chi_right, 25, 23, {47, 24, 25}},
        {HandleType::b_chi_left, 21, std::nullopt, {21, 22, 23}},
        {HandleType::b_peng, 47, 23, {47, 47, 47}},  // pengs and gangs never substitute
        {HandleType::b_gang, 15, 15, {15, 15, 15, 15}},
        {HandleType::a_gang, 15, std::nullopt, {15, 15, 15, 15}},
        {HandleType::d_gang, 15, std::nullopt, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        group->setHandledData(UserIndex::left, c.type, c.value, c.wild);
        group->showCards({}, 0);
        EXPECT_EQ(looks(), c.shown) << "type " << c.type << " value " << c.value;
    }
    // The faces follow the values drawn.
    group->setHandledData(-1, HandleType::b_chi_mid, 23, 23);
    group->showCards({}, 0);
    // The texture has to follow the substitute as well: the claim names 23, but position 2 shows
    // the face of 47.
    EXPECT_EQ(group->getCard(2)->cardImg()->texture().name, "hand_card_47.png");
}

// show() leaves a group as setHandledData then showCards do, from whatever the group showed before.
TEST_F(MeldTest, ShowInOnePassEndsAsSetThenShow) {
    // Built from the same layout info as the group, so any difference in state comes from the way
    // it was filled.
    auto twin = CHandledCards3D::create(kit().getLayoutInfo(UserIndex::up, "heap", "items", 1));
    twin->addToRoot(root.get());
    // Flattens everything a draw can change into strings, one for the arrow and one per position,
    // so that a failure prints which part differs.
    auto state = [](CHandledCards3D& g) {
        std::vector<std::string> out{g.arrow()->texture().name.str() + (g.arrow()->isVisible() ? "+" : "-")};
        for (int i = 1; i <= 4; ++i) {
            const CTiledCard3D* t = g.getCard(i);
            out.push_back(std::to_string(t->isVisible()) + std::to_string(t->getCardValue()) +
                          std::to_string(t->getCardVisualValue()) + std::to_string(t->isFaceDown()) +
                          t->texture().name.str() + t->cardImg()->texture().name.str() +
                          std::to_string(t->cardImg()->isVisible()) + t->cornerImg()->texture().name.str() +
                          std::to_string(t->cornerImg()->isVisible()) + std::to_string(t->cardMask()->isVisible()));
        }
        return out;
    };
    struct Step { int from, type, value; std::optional<int> wild; card3d::CornerMap corners; int dark; };
    // The order is part of the test, because each step starts from the one before: backs turn into
    // faces, four tiles become three and then four again, and marks, masks and the arrow come and
    // go.
    const Step steps[] = {
        {UserIndex::left, HandleType::d_gang, 15, std::nullopt, {}, 0},
        {UserIndex::right, HandleType::b_chi_mid, 23, 23, {{22, 1}}, 24},
        {-1, HandleType::b_gang, 22, std::nullopt, {{22, 2}}, 22},
        {UserIndex::left, HandleType::b_peng, 22, std::nullopt, {{22, 9}}, 0},  // a mark id past the marks
        {UserIndex::up, HandleType::a_gang, 31, std::nullopt, {}, 31},
        {-1, HandleType::b_chi_left, 21, std::nullopt, {}, 0},
    };
    for (const Step& c : steps) {
        SCOPED_TRACE(c.type);
        group->setHandledData(c.from, c.type, c.value, c.wild);
        group->showCards(c.corners, c.dark);
        twin->show(c.from, c.type, c.value, c.wild, c.corners, c.dark);
        EXPECT_EQ(state(*twin), state(*group));
    }
}

TEST_F(MeldTest, ArrowFollowsTheGiver) {
    group->setHandledData(UserIndex::right, HandleType::b_peng, 15, std::nullopt);
    group->showCards({}, 0);
    EXPECT_TRUE(group->arrow()->isVisible());
    const std::string frame = group->arrow()->texture().name;
    // The frame name carries the direction: a claim from the right seat gives one with _3.
    EXPECT_NE(frame.find("_3"), std::string::npos) << frame;

    // The same slot turning into an added gang: four faces, the same arrow.
    group->setHandledData(UserIndex::right, HandleType::a_gang, 15, std::nullopt);
    group->showCards({}, 0);
    EXPECT_EQ(looks(), (std::vector<int>{15, 15, 15, 15}));
    EXPECT_EQ(group->arrow()->texture().name, frame);

    group->setHandledData(-1, HandleType::b_peng, 16, std::nullopt);
    group->showCards({}, 0);
    EXPECT_FALSE(group->arrow()->isVisible());
    // Without a giver the arrow is only hidden; it keeps the frame of the last one.
    EXPECT_EQ(group->arrow()->texture().name, frame);

    group->setHandledData(-1, HandleType::d_gang, 15, std::nullopt);
    group->showCards({}, 0);
    EXPECT_FALSE(group->arrow()->isVisible());

    group->hideCards();
    EXPECT_TRUE(looks().empty());
    EXPECT_FALSE(group->arrow()->isVisible());
}

TEST_F(MeldTest, DarkValueAndCornersReachOnlyMatchingTiles) {
    group->setHandledData(-1, HandleType::b_chi_mid, 23, std::nullopt);
    // A middle run of 23 is 22, 23, 24, so the mark for 22 belongs on position 1 and the dark
    // value 24 on position 3. Position 2 matches neither.
    group->showCards({{22, 1}}, 24);
    EXPECT_FALSE(group->getCard(1)->cardMask()->isVisible());
    EXPECT_FALSE(group->getCard(2)->cardMask()->isVisible());
    EXPECT_TRUE(group->getCard(3)->cardMask()->isVisible());
    EXPECT_TRUE(group->getCard(1)->cornerImg()->isVisible());
    EXPECT_FALSE(group->getCard(2)->cornerImg()->isVisible());

    // A face-down tile never takes the mask, whatever the dark value.
    group->setHandledData(-1, HandleType::d_gang, 15, std::nullopt);
    group->showCards({}, 15);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(group->getCard(i)->cardMask()->isVisible());
}

TEST_F(MeldTest, ConcealedGangCallbackDecidesFacesWhenItGivesFour) {
    // The callback is set on the kit, yet it decides for this group too, although the kit does not
    // hold it.
    kit().setOnConfigDarkGangFunc([](int) {
        return std::vector<DarkGangConfig>{DarkGangConfig::Value, DarkGangConfig::Back, DarkGangConfig::Back,
                                           DarkGangConfig::Value};
    });
    group->setHandledData(-1, HandleType::d_gang, 15, std::nullopt);
    group->showCards({}, 0);
    EXPECT_EQ(looks(), (std::vector<int>{15, -1, -1, 15}));

    // An answer with fewer than four entries is dropped as a whole, so position 1 does not turn up
    // and all four backs are shown.
    kit().setOnConfigDarkGangFunc([](int) { return std::vector<DarkGangConfig>{DarkGangConfig::Value}; });
    group->setHandledData(-1, HandleType::d_gang, 15, std::nullopt);
    group->showCards({}, 0);
    EXPECT_EQ(looks(), (std::vector<int>{-1, -1, -1, -1}));
}

}  // namespace
