/*
 * Checks the flight of a discarded tile and the claim animations by stepping the clock and looking
 * at positions, depth, visibility and opacity at chosen moments. The flight tests collect landings
 * in a shared list and hold them against the calls the host recorded: messages are paused at the
 * start, the landing is reported, and messages are then restored. The claim tests look at which
 * tiles sit on the armature's bones, and all but one of them run on a small descriptor written to
 * a temporary directory before the kit is first used.
 */
#include <filesystem>
#include <fstream>

#include "kit_fixture.h"

namespace {

// At this frame length 0.1 s is 32 frames, so the midpoint of the 0.2 s flight falls on a frame
// boundary.
constexpr float kDt = 1.f / 320;

// The midpoint of a cubic Bezier curve whose two control points coincide: the weights 1/8, 3/8,
// 3/8 and 1/8 merge into 1/8, 3/4 and 1/8. From (0, 0) by (0, 100) to (100, 100) it gives (12.5,
// 87.5).
eng::Vec2 bezierHalf(eng::Vec2 s, eng::Vec2 c, eng::Vec2 e) { return s * 0.125f + c * 0.75f + e * 0.125f; }

class FlightTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit().setOutCardEndFunc([this](int seat, eng::Vec2 p) { ends.push_back({seat, p}); });
    }
    // The point is in the space of the flying tile's parent and must be converted before it is
    // compared with world coordinates.
    struct End { int seat; eng::Vec2 point; };
    std::vector<End> ends;
};

TEST_F(FlightTest, OtherSeatsFlyFromTheirLastHandTileTowardsTheRow) {
    for (int seat : {UserIndex::left, UserIndex::right, UserIndex::up}) {
        // Landings and host calls are cleared for each seat, so the counts below start from zero.
        ends.clear();
        host.clearCalls();
        kit().setHandCards(seat, std::vector<int>(13, 0));
        // Must be read before outCard, which shortens the hand and hides this tile.
        const eng::Vec2 start = kit().handCardWidget(seat, 13)->getPosition();
        kit().outCard(seat, 25);
        EXPECT_EQ(host.count("pause_message"), 1u) << seat;
        EXPECT_EQ(host.count("restore_message"), 0u);
        // The hand is one shorter when the tile sets off.
        EXPECT_FALSE(kit().handCardWidget(seat, 13)->isVisible());
        CTiledCard3D* tile = kit().outCardWidget(seat, 1);
        const card3d::LayoutInfo info = kit().getLayoutInfo(seat, "out", "items", 1);
        const int z = info.base_z + card3d::int_or(info.item(), "zorder", 0);
        // The landing place is worked out from the layout, not read from the tile: the base point
        // plus the item's "ground" offset, where a missing offset counts as 0.
        const eng::Vec2 landing{info.base_x + static_cast<float>(card3d::number_or(info.item().value("ground", card3d::json::object()), "x", 0)),
                                info.base_y + static_cast<float>(card3d::number_or(info.item().value("ground", card3d::json::object()), "y", 0))};
        EXPECT_EQ(tile->getLocalZOrder(), 9999);
        EXPECT_TRUE(Near(tile->getPosition(), start));
        const bool vertical = seat == UserIndex::up;
        // The curve sets off towards its control point, so the upper seat's tile first moves
        // vertically and a side seat's tile horizontally, before both bend towards the row.
        const eng::Vec2 control = vertical ? eng::Vec2{start.x, landing.y} : eng::Vec2{landing.x, start.y};
        step(0.1f, kDt);
        EXPECT_TRUE(Near(tile->getPosition(), bezierHalf(start, control, landing), 1.5f)) << seat;
        EXPECT_EQ(tile->getLocalZOrder(), 9999);
        EXPECT_TRUE(ends.empty());
        // Two frames beyond the remaining 0.1 s leave room for rounding and for the end callback.
        step(0.1f + 2 * kDt, kDt);
        EXPECT_TRUE(Near(tile->getPosition(), landing));
        // The raised depth of 9999 lasts for the flight alone; on landing the tile takes its depth
        // from the layout.
        EXPECT_EQ(tile->getLocalZOrder(), z);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].seat, seat);
        EXPECT_TRUE(Near(tile->getParent()->convertToWorldSpace(ends[0].point), tile->cardImg()->convertToWorldSpaceAR({0, 0})));
        EXPECT_EQ(host.count("pause_message"), 1u);
        EXPECT_EQ(host.count("restore_message"), 1u);
        // The end callback runs before the held messages are released.
        auto calls = host.calls();
        EXPECT_EQ(calls.back().fn, "restore_message");
    }
}

TEST_F(FlightTest, NoFlightWithoutASlotAndNoWaitWithoutAStart) {
    // 36 discard places: the 37th has none.
    kit().setOutCards(UserIndex::left, std::vector<int>(36, 11));
    kit().setHandCards(UserIndex::left, std::vector<int>(13, 0));
    kit().outCard(UserIndex::left, 12);
    // The model accepts the 37th discard although the table has no place to show it.
    EXPECT_EQ(logic().getCardsLength(UserIndex::left, LayoutCardsType::out), 37);
    // Long enough for a whole flight, so the empty results below are not just a matter of checking
    // too early.
    step(0.5f);
    EXPECT_EQ(host.count("pause_message"), 0u);
    EXPECT_TRUE(ends.empty());

    // No hand tile on the table and no start given: the end comes at once.
    kit().outCard(UserIndex::up, 13);
    EXPECT_EQ(host.count("pause_message"), 0u);
    // No step lies between the call and this check, so the callback has to run inside outCard.
    // Code that calls outCard must be ready for that.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].seat, UserIndex::up);
}

TEST_F(FlightTest, OwnDiscardFliesFromTheGivenPointWhileTheDrawnTileSlidesIn) {
    kit().setHandCards(UserIndex::down, {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 20});
    const eng::Vec2 finger{400, 260};
    // Slot 3 holds the 13 being discarded; the point before it replaces the tile's own position as
    // the start.
    kit().outCard(UserIndex::down, 13, finger, 3);
    EXPECT_FALSE(self().getHandCard(3)->isVisible());
    EXPECT_TRUE(self().isLocked());
    CTiledCard3D* tile = kit().outCardWidget(UserIndex::down, 1);
    EXPECT_TRUE(Near(tile->getPosition(), finger));
    EXPECT_EQ(logic().getCards(UserIndex::down, LayoutCardsType::out), (std::vector<int>{13}));
    // One second covers both the 0.2 s flight and the longer slide of the drawn tile.
    step(1);
    EXPECT_FALSE(self().isLocked());
    EXPECT_EQ(host.count("pause_message"), 1u);
    EXPECT_EQ(host.count("restore_message"), 1u);
    EXPECT_EQ(logic().getCardsLength(UserIndex::down, LayoutCardsType::hand), 13);
}

// With the bundled descriptor the tiles of a claim stand in a row, each clear of the others, on every seat.
TEST_F(FlightTest, BundledClaimTilesStandInARow) {
    for (int seat : {UserIndex::down, UserIndex::right, UserIndex::up, UserIndex::left}) {
        SCOPED_TRACE(seat);
        // An exposed gang is used because it fills all four bones.
        kit().playHandleAnimation(seat, HandleType::b_gang, 31);
        eng::Armature* ani = kit().handleAni(seat);
        ASSERT_TRUE(ani);
        std::vector<eng::Rect> boxes;  // each tile's box in the armature's space
        // The bones are listed from left to right, and the overlap check below depends on that
        // order.
        for (const char* b : {"Layer12", "Layer13", "Layer14", "Layer4"}) {
            eng::Bone* bone = ani->getBone(b);
            ASSERT_TRUE(bone && bone->getDisplay()) << b;
            eng::Rect r = bone->getDisplay()->getBoundingBox();
            // The box is relative to the bone, so the bone's position is added to make the four
            // boxes comparable.
            r.origin = r.origin + bone->getPosition();
            boxes.push_back(r);
        }
        for (size_t i = 1; i < boxes.size(); ++i) {
            EXPECT_FLOAT_EQ(boxes[i].getMidY(), boxes[0].getMidY());
            // Edges may touch, since equality passes.
            EXPECT_GE(boxes[i].getMinX(), boxes[i - 1].getMaxX()) << "tile " << i + 1 << " overlaps the one before";
        }
    }
}

// Claim animations need the armature's bones: a descriptor of our own beside the animation file.
class ClaimTest : public FlightTest {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("tilekit_res_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "layout3d/animation");
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement.
        std::ofstream(dir / "layout3d/animation/dh_cpght.json")
            << R"({"armature": "dh_cpght", "bones": ["Layer12", "Layer13", "Layer14", "Layer4"],
                  "movements": [{"name": "dh_peng", "duration": 0.8}, {"name": "dh_chi", "duration": 0.8},
                                {"name": "dh_gang", "duration": 0.8}, {"name": "dh_gang_an", "duration": 0.8},
                                {"name": "dh_hu", "duration": 2}, {"name": "dh_ting", "duration": 2}]})";
        // Calls the base of FlightTest directly. FlightTest::SetUp would use kit() before the
        // search path below is added, and it would also register the landing callback, which these
        // tests do not need.
        KitTest::SetUp();
        eng::FileUtils::instance().addSearchPath(dir.string(), true);
        kit();
    }
    // The fixture is torn down before the files it was using are deleted.
    void TearDown() override {
        KitTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Bones without a hand tile are skipped, so the list can be shorter than four and an index in
    // it is not a bone number. The seat must already have an animation node, as it is dereferenced
    // unchecked.
    std::vector<int> boneFaces(int seat) {
        std::vector<int> out;
        for (const char* b : {"Layer12", "Layer13", "Layer14", "Layer4"}) {
            eng::Bone* bone = kit().handleAni(seat)->getBone(b);
            auto* tile = bone ? dynamic_cast<CSelfHandCard3D*>(bone->getDisplay()) : nullptr;
            if (tile) out.push_back(tile->getCardValue());
        }
        return out;
    }
    std::filesystem::path dir;
};

TEST_F(ClaimTest, FacesByTypeWithTheWildValue) {
    struct Case { int type, value; std::optional<int> wild; std::vector<int> faces; const char* movement; };
    // With 24 wild, a chi of 23, 24, 25 shows 47 in the wild tile's place, whichever end the claim
    // is named from. A peng of the wild value keeps 24.
    const Case cases[] = {
        {HandleType::b_chi_left, 23, 24, {23, 47, 25}, "dh_chi"},
        {HandleType::b_chi_mid, 24, 24, {23, 47, 25}, "dh_chi"},
        {HandleType::b_chi_right, 25, std::nullopt, {23, 24, 25}, "dh_chi"},
        {HandleType::b_peng, 24, 24, {24, 24, 24}, "dh_peng"},
        {HandleType::b_gang, 31, std::nullopt, {31, 31, 31, 31}, "dh_gang"},
    };
    for (const Case& c : cases) {
        kit().playHandleAnimation(UserIndex::right, c.type, c.value, c.wild);
        eng::Armature* ani = kit().handleAni(UserIndex::right);
        ASSERT_TRUE(ani);
        EXPECT_EQ(ani->getLocalZOrder(), 3000);
        EXPECT_TRUE(Near(ani->getPosition(), {W - 240, H / 2 + 150}));
        EXPECT_EQ(ani->getAnimation()->getCurrentMovementID(), c.movement);
        auto faces = boneFaces(UserIndex::right);
        // A short list is padded with zeros, which no row expects, and a long one is cut; the
        // number of tiles is checked through fadingFaces.
        faces.resize(c.faces.size());
        EXPECT_EQ(faces, c.faces) << "type " << c.type;
        EXPECT_EQ(kit().fadingFaces().size(), c.faces.size());
    }
    // A concealed gang puts no tiles in.
    kit().playHandleAnimation(UserIndex::up, HandleType::d_gang, 15);
    EXPECT_EQ(kit().handleAni(UserIndex::up)->getAnimation()->getCurrentMovementID(), "dh_gang_an");
    EXPECT_TRUE(kit().fadingFaces().empty());
}

// Each claim starts from empty places: a peng after a gang leaves the fourth place empty, a hu shows no tile.
TEST_F(ClaimTest, EachClaimStartsFromEmptyPlaces) {
    kit().playHandleAnimation(UserIndex::left, HandleType::b_gang, 31);
    EXPECT_EQ(boneFaces(UserIndex::left), (std::vector<int>{31, 31, 31, 31}));
    kit().playHandleAnimation(UserIndex::left, HandleType::b_peng, 24);
    EXPECT_EQ(boneFaces(UserIndex::left), (std::vector<int>{24, 24, 24}));
    EXPECT_EQ(kit().handleAni(UserIndex::left)->getBone("Layer4")->getDisplay(), nullptr);
    for (int type : {HandleType::hu, HandleType::ting, HandleType::a_gang}) {
        // A chi fills three places first, so finding them empty afterwards shows that the next
        // claim cleared them.
        kit().playHandleAnimation(UserIndex::left, HandleType::b_chi_left, 11);
        kit().playHandleAnimation(UserIndex::left, type, 11);
        EXPECT_TRUE(boneFaces(UserIndex::left).empty()) << "type " << type;
        // The tiles must also be detached from the bones, not merely dropped as their display.
        for (const char* b : {"Layer12", "Layer13", "Layer14", "Layer4"})
            EXPECT_EQ(kit().handleAni(UserIndex::left)->getBone(b)->getChildrenCount(), 0u) << b;
    }
}

TEST_F(ClaimTest, FacesFadeAndTheNodeHides) {
    kit().playHandleAnimation(UserIndex::left, HandleType::b_peng, 24);
    // The list is copied, so the tiles can still be checked after the fade has ended.
    auto faces = kit().fadingFaces();
    ASSERT_EQ(faces.size(), 3u);
    // Ten frames of 1/32 s. These step lengths are exact in binary, so no rounding builds up.
    step(0.3125f, 1.f / 32);
    // About 159, the opacity with 0.5 s of the 0.8 s movement left.
    EXPECT_NEAR(faces[0]->getOpacity(), 255 * 0.5 / 0.8, 3);
    // Now at 0.8125 s, just past the movement's 0.8 s.
    step(0.5f, 1.f / 32);
    EXPECT_TRUE(kit().handleAni(UserIndex::left)->isVisible() == false);
    step(0.125f, 1.f / 32);
    for (auto& f : faces) EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(kit().isFading());

    kit().playHandleAnimation(UserIndex::left, HandleType::hu, 0);
    // The hu movement lasts 2 s, so the node is checked at 1.875 s and again at 2.125 s.
    step(1.875f, 1.f / 32);
    EXPECT_TRUE(kit().handleAni(UserIndex::left)->isVisible());
    step(0.25f, 1.f / 32);
    EXPECT_FALSE(kit().handleAni(UserIndex::left)->isVisible());
}

}  // namespace
