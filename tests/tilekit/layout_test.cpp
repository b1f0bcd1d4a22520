/*
 * Drives the kit's front end seat by seat and compares what lies on the table (slots drawn, layout
 * lists used, faces, marks and masks) with what the model holds. The fixture starts the kit before
 * a test body runs, so a body calls setters, steps the director where time matters, and reads
 * widgets back by slots that count from 1. Most expected places are computed from the layout info
 * the kit itself serves, so new numbers in the layout files need no change here. Steps of one test
 * build on each other: the redraw under check starts from what the step before left behind. The
 * table test at the end needs no scene and feeds hand-built json items to two item readers.
 */
#include <filesystem>
#include <functional>
#include <fstream>

#include "kit_fixture.h"

namespace {

class LayoutTest : public KitTest {
protected:
    // The base set-up has to come first, because kit() hands the root made there to init(). Later
    // kit() calls find a view root and return the running front end without a second init().
    void SetUp() override {
        KitTest::SetUp();
        kit();
    }
    // Zero stands for a tile whose value is not known; such a slot is drawn face down and reports
    // InvalidValue.
    std::vector<int> zeros(int n) { return std::vector<int>(static_cast<size_t>(n), 0); }
    // Where a slot's body should stand: the base of the layout info plus the item's own ground
    // offset. A missing ground or coordinate counts as 0, which leaves the bare base. The caller
    // names kind and list, so a test also pins down which list the kit has to pick.
    eng::Vec2 itemPlace(int seat, const std::string& kind, const std::string& list, int slot) {
        card3d::LayoutInfo info = kit().getLayoutInfo(seat, kind, list, slot);
        return {info.base_x + static_cast<float>(card3d::number_or(info.item().value("ground", card3d::json::object()), "x", 0)),
                info.base_y + static_cast<float>(card3d::number_or(info.item().value("ground", card3d::json::object()), "y", 0))};
    }
    // Counts widgets, not tiles: a claimed group is one, whether it shows three faces or four. A
    // null widget is a slot that was not made, and a hidden one waits for reuse; neither is
    // counted. Any kind other than hand and out is read as heap.
    int visible(int seat, int kind) {
        int n = 0;
        for (int i = 1; i <= 40; ++i) {
            // The three getters return unrelated pointer types, so each is cast to the node base
            // to give the conditional one type.
            eng::Node* w = kind == LayoutCardsType::hand  ? static_cast<eng::Node*>(kit().handCardWidget(seat, i))
                           : kind == LayoutCardsType::out ? static_cast<eng::Node*>(kit().outCardWidget(seat, i))
                                                          : static_cast<eng::Node*>(kit().heapCardWidget(seat, i));
            if (w && w->isVisible()) ++n;
        }
        return n;
    }
};

TEST_F(LayoutTest, OtherSeatHandsTakeTheirListBySize) {
    // The third argument limits how many slots are drawn, while the list still follows the full
    // count: 13 tiles with 3 drawn lie in items_14, not in the list a hand of three would take.
    kit().setHandCards(UserIndex::left, zeros(13), 3);
    EXPECT_EQ(visible(UserIndex::left, LayoutCardsType::hand), 3);
    EXPECT_TRUE(Near(kit().handCardWidget(UserIndex::left, 2)->getPosition(),
                     itemPlace(UserIndex::left, "wall", "items_14", 2)));
    kit().setHandCards(UserIndex::left, zeros(13), 13);
    EXPECT_EQ(visible(UserIndex::left, LayoutCardsType::hand), 13);

    // A peng leaves 11: those come from items_11.
    kit().setHandCards(UserIndex::left, zeros(11));
    // The row shrinks from 13 to 11, so the widgets of slots 12 and 13 must be hidden and not left
    // standing.
    EXPECT_EQ(visible(UserIndex::left, LayoutCardsType::hand), 11);
    EXPECT_TRUE(Near(kit().handCardWidget(UserIndex::left, 5)->getPosition(),
                     itemPlace(UserIndex::left, "wall", "items_11", 5)));

    // Known tiles at the settlement come from the show file, with their corner.
    kit().setCornerCardValue({{23, 1}});
    // The map has to be set before the hand, since marks are put on while tiles are drawn. Three
    // shown tiles then come from items_5: a list's number can be larger than the count it serves.
    kit().setHandCards(UserIndex::left, {11, 12, 23});
    CHandCard3D* t = kit().handCardWidget(UserIndex::left, 3);
    EXPECT_TRUE(Near(t->getPosition(), itemPlace(UserIndex::left, "show", "items_5", 3)));
    EXPECT_EQ(t->getCardValue(), 23);
    EXPECT_TRUE(t->cornerImg()->isVisible());
    EXPECT_FALSE(t->cardMask()->isVisible());

    // Nothing as the list redraws without touching the model.
    kit().setHandCards(UserIndex::left, std::nullopt);
    EXPECT_EQ(logic().getCards(UserIndex::left, LayoutCardsType::hand), (std::vector<int>{11, 12, 23}));

    // More than 17 tiles: kept by the model, not drawn.
    kit().setHandCards(UserIndex::up, zeros(18));
    EXPECT_EQ(logic().getCardsLength(UserIndex::up, LayoutCardsType::hand), 18);
    EXPECT_EQ(visible(UserIndex::up, LayoutCardsType::hand), 0);
}

TEST_F(LayoutTest, ShownHandsReadAheadLookAsTheyWouldWithout) {
    // What is read and looked up ahead while frames pass must give way to a moved layout and changed sheets.
    auto laidAsNew = [&](int slot, int value) {
        // The yardstick is a free tile built at the moment of the check from the current layout
        // info, so it carries nothing prepared before the change.
        auto ref = CHandCard3D::create();
        // The list is fixed at items_14 because both hands used below, of 13 and of 12 shown
        // tiles, are laid from it.
        ref->init(kit().getLayoutInfo(UserIndex::left, "show", "items_14", slot));
        ref->showCard(value);
        // Frames as a look-up by name finds them now.
        auto looksUp = [](const eng::ImageView* img) {
            // Creating an image by name looks the frame up now. Path and rect are compared because
            // a tile holding an outdated frame would still have the right name.
            auto now = eng::ImageView::create(img->texture().name, eng::TextureResType::PLIST);
            return img->texture().fullPath == now->texture().fullPath && img->texture().rect == now->texture().rect;
        };
        // The size is expected from the frame's name, not from the loaded texture, so it must also
        // hold once a sheet has been dropped.
        const card3d::FrameSize body = card3d::frame_size(ref->texture().name);
        const CHandCard3D* t = kit().handCardWidget(UserIndex::left, slot);
        return Near(t->getPosition(), ref->getPosition()) && t->getScale() == ref->getScale() &&
               t->texture().name == ref->texture().name && looksUp(t) &&
               t->getContentSize() == eng::Size(body.width, body.height) &&
               t->cardImg()->texture().name == ref->cardImg()->texture().name && looksUp(t->cardImg()) &&
               Near(t->cardImg()->getPosition(), ref->cardImg()->getPosition());
    };
    const std::vector<int> hand{11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24};
    const std::vector<int> won{11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23};  // 11 standing and the discard
    struct Case {
        std::function<void()> change;
        int standing;
        // A reference, so the lists it names must outlive the table; hand and won are locals
        // declared before it.
        const std::vector<int>& shown;
    };
    // The cases share one kit and the test undoes nothing between them: the layout moved in the
    // third is not moved back for the fourth. The yardstick is rebuilt at each check, so it
    // follows along.
    const Case cases[] = {
        {[] {}, 13, hand},
        {[] {}, 11, won},
        {[&] { kit().configLayoutOffset({W + 200, H}); }, 13, hand},
        {[&] { eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(std::string(Layout3DpListPath) + "cards.plist"); }, 11, won},
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        // A standing face-down row comes first, as in play, so that the frames that follow have a
        // hand to prepare for.
        kit().setHandCards(UserIndex::left, zeros(cases[c].standing));
        // At 1/64 s a frame this is 960 turns of the main loop, ample time for work done ahead to
        // be finished before the change makes it stale.
        step(15);
        cases[c].change();
        kit().setHandCards(UserIndex::left, cases[c].shown);
        const int last = static_cast<int>(cases[c].shown.size());
        // First, an inner and the last slot stand for the row. Slots count from 1 and the list
        // from 0: slot 4 is checked against shown[3], which is 14 in both hands.
        for (int slot : {1, 4, last})
            EXPECT_TRUE(laidAsNew(slot, cases[c].shown[static_cast<size_t>(slot - 1)])) << c << " " << slot;
    }
}

// Another seat's face-down row is laid again only in the slots a draw or a discard changed; whatever else moved
// the layout, the frames or a tile since must still reach every slot.
TEST_F(LayoutTest, ConcealedRowsLookAsNewAfterWhatChangedThem) {
    const int seat = UserIndex::left;
    auto laidAsNew = [&](int slot, int count) {
        // Dereferenced at once, so a case may only use a count that has a list; the table stays
        // within 11 to 14.
        const std::string list = *layout3d::handListName(count);
        auto ref = CHandCard3D::create();
        ref->init(kit().getLayoutInfo(seat, "wall", list, slot));
        ref->showCard(InvalidValue);
        auto looksUp = [](const eng::ImageView* img) {
            auto now = eng::ImageView::create(img->texture().name, eng::TextureResType::PLIST);
            return img->texture().fullPath == now->texture().fullPath && img->texture().rect == now->texture().rect;
        };
        CHandCard3D* t = kit().handCardWidget(seat, slot);
        // Every property a redraw could leave stale is compared, z-order included. Face, mark and
        // mask must all be hidden, because a tile reused from a shown hand could otherwise give
        // its value away.
        return t && t->isVisible() && Near(t->getPosition(), ref->getPosition()) && t->getScale() == ref->getScale() &&
               t->getLocalZOrder() == ref->getLocalZOrder() && t->texture().name == ref->texture().name &&
               looksUp(t) && t->getContentSize() == ref->getContentSize() && !t->cardImg()->isVisible() &&
               !t->cornerImg()->isVisible() && !t->cardMask()->isVisible() && t->getCardValue() == InvalidValue;
    };
    namespace fs = std::filesystem;
    // The altered layout goes to a copy in the build folder, so the shipped file stays as it is
    // for other tests.
    const fs::path moved = fs::path(MJ_BINARY_DIR) / "tilekit_wall_left_moved.json";
    {
        const std::string shipped = eng::FileUtils::instance().fullPathForFilename(
            kit().layoutFolder() + layout3d::fileName(LayoutIndex::wall_left));
        card3d::json f = card3d::json::parse(std::ifstream(shipped));
        // Each slot moves by 7 in x. The redraw after this file is read has 13 tiles and takes
        // items_14, so a slot left unlaid would stand visibly off the yardstick.
        for (auto& item : f["items_14"]) item["ground"]["x"] = item["ground"]["x"].get<double>() + 7;
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before the case that reads it.
        std::ofstream(moved, std::ios::trunc) << f.dump();
    }
    struct Case {
        const char* what;
        std::function<void()> change;
        int count;  // the hand's count at the redraw after the change
    };
    // Order matters, as each case starts from the row the one before left. From "the file read
    // again" on, the count is 13 before and after, so a redraw that only compared counts would
    // miss the change.
    const Case cases[] = {
        {"a draw", [] {}, 14},
        {"a discard", [] {}, 13},
        {"a claim", [] {}, 11},
        {"a draw after the claim", [] {}, 12},
        {"the layout moved", [&] { kit().configLayoutOffset({W + 200, H}); }, 13},
        {"the file read again", [&] { kit().readLayoutFromFile(moved.string(), LayoutIndex::wall_left); }, 13},
        {"the sheets read again",
         [] {
             // The same sheet is dropped and loaded again, so the frame names stay equal and only
             // a fresh look-up can show whether a tile holds the current frame.
             const std::string sheet = std::string(Layout3DpListPath) + "backs.plist";
             eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
             eng::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
         },
         13},
        {"a tile hidden", [&] { kit().handCardWidget(seat, 4)->hideCard(); }, 13},
        {"a tile removed", [&] { kit().removeHandCard(seat, 6); }, 13},
        {"a tile shown", [&] { kit().addHandCard(seat, 25, 2); }, 13},
        {"the kit reset", [&] { kit().reset(); }, 13},
    };
    kit().setHandCards(seat, zeros(13));
    for (const Case& c : cases) {
        c.change();
        kit().setHandCards(seat, zeros(c.count));
        for (int slot = 1; slot <= c.count; ++slot) EXPECT_TRUE(laidAsNew(slot, c.count)) << c.what << " slot " << slot;
        // 17 is the largest hand that is drawn. A slot past the count may be missing or hidden;
        // after the step from 14 tiles to 13, for example, slot 14 exists and must not be seen.
        for (int slot = c.count + 1; slot <= 17; ++slot) {
            if (CHandCard3D* t = kit().handCardWidget(seat, slot)) {
                EXPECT_FALSE(t->isVisible()) << c.what << slot;
            }
        }
        // 16 frames of 1/64 s, so the next change meets a kit that has had time to prepare.
        step(0.25f);  // what is read ahead between messages
    }
    fs::remove(moved);
}

TEST_F(LayoutTest, DarkValueReachesTablePilesOnly) {
    // A 25 is placed in two hands, all four discard piles and two groups before the dark value is
    // set, so each kind of place is tested with tiles already drawn.
    kit().setHandCards(UserIndex::left, {25, 25, 11});
    kit().setHandCards(UserIndex::down, {11, 25, 26});
    for (int seat = 1; seat <= 4; ++seat) kit().setOutCards(seat, {25, 11});
    kit().setHeapCards(UserIndex::up, {{HandleType::b_peng, 25, UserIndex::left, std::nullopt}});
    kit().setHeapCards(UserIndex::down, {{HandleType::b_peng, 25, UserIndex::up, std::nullopt}});

    // Takes effect at once on drawn tiles, with no redraw in between, unlike the corner map.
    kit().setDarkCardValue(25);
    for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_TRUE(kit().outCardWidget(seat, 1)->cardMask()->isVisible()) << seat;
        EXPECT_FALSE(kit().outCardWidget(seat, 2)->cardMask()->isVisible()) << seat;
    }
    EXPECT_TRUE(kit().heapCardWidget(UserIndex::up, 1)->getCard(2)->cardMask()->isVisible());
    EXPECT_TRUE(kit().heapCardWidget(UserIndex::down, 1)->getCard(2)->cardMask()->isVisible());
    EXPECT_FALSE(kit().handCardWidget(UserIndex::left, 1)->cardMask()->isVisible());
    // The own hand is read through self(). Slot 2 holds its 25 and must stay without the mask, as
    // the left seat's slot 1 does.
    EXPECT_FALSE(self().getHandCard(2)->cardMask()->isVisible());

    // Without an argument the dark value is cleared, and that too reaches drawn tiles at once.
    kit().setDarkCardValue();
    for (int seat = 1; seat <= 4; ++seat) EXPECT_FALSE(kit().outCardWidget(seat, 1)->cardMask()->isVisible());
    EXPECT_FALSE(kit().heapCardWidget(UserIndex::down, 1)->getCard(2)->cardMask()->isVisible());
}

TEST_F(LayoutTest, CornerMapTakesEffectAtTheNextDraw) {
    kit().setOutCards(UserIndex::left, {23});
    kit().setCornerCardValue({{23, 1}});
    // Setting the map leaves drawn tiles alone, so the 23 already on the table has no mark yet.
    EXPECT_FALSE(kit().outCardWidget(UserIndex::left, 1)->cornerImg()->isVisible());
    kit().setOutCards(UserIndex::left, {23, 23});
    // Slot 1 held a 23 before and holds one now. A redraw that skipped slots with unchanged values
    // would leave it without its mark.
    EXPECT_TRUE(kit().outCardWidget(UserIndex::left, 1)->cornerImg()->isVisible());
    EXPECT_TRUE(kit().outCardWidget(UserIndex::left, 2)->cornerImg()->isVisible());
}

TEST_F(LayoutTest, ClaimsChangeTheModelThenRedraw) {
    // Keeps the argument of each sort call, so both the number of calls and the order of the hand
    // at that moment can be checked.
    std::vector<std::vector<int>> sorted;
    kit().setSortCardsFunc([&](const std::vector<int>& l) {
        sorted.push_back(l);
        auto c = l;
        std::sort(c.begin(), c.end());
        return c;
    });
    // The own concealed gang sorts the hand (drawn tile last until then) before the four leave.
    kit().setHandCards(UserIndex::down, {11, 15, 15, 15, 21, 22, 23, 15});
    // A giver of -1 means that no seat gave the tile.
    kit().handle(UserIndex::down, -1, HandleType::d_gang, 15);
    // One call in all: dealing the hand did not sort it, only the gang did. The check has to stop
    // the test on failure because sorted[0] is read next.
    ASSERT_EQ(sorted.size(), 1u);
    EXPECT_EQ(sorted[0], (std::vector<int>{11, 15, 15, 15, 21, 22, 23, 15}));
    // Eight tiles less the four 15s leave 11, 21, 22 and 23, in sorted order.
    EXPECT_EQ(logic().getCards(UserIndex::down, LayoutCardsType::hand), (std::vector<int>{11, 21, 22, 23}));
    EXPECT_EQ(self().getHeapCard(1)->getCard(4)->getCardValue(), 15);

    // A peng from the right takes the right seat's last discard off the table.
    kit().setOutCards(UserIndex::right, {31, 32});
    kit().setHandCards(UserIndex::up, zeros(13));
    kit().handle(UserIndex::up, UserIndex::right, HandleType::b_peng, 32);
    EXPECT_EQ(visible(UserIndex::right, LayoutCardsType::out), 1);
    // 13 less two is 11. This hand holds only unknown tiles, so the two leave by number; there is
    // no 32 in it to look for.
    EXPECT_EQ(visible(UserIndex::up, LayoutCardsType::hand), 11);
    EXPECT_EQ(visible(UserIndex::up, LayoutCardsType::heap), 1);

    // Without a giver no discard pile changes.
    kit().setOutCards(UserIndex::left, {41});
    kit().handle(UserIndex::up, -1, HandleType::d_gang, 0);
    EXPECT_EQ(visible(UserIndex::left, LayoutCardsType::out), 1);
}

TEST_F(LayoutTest, RemoveWithoutSlotHidesTheLastVisibleTileOnly) {
    kit().setOutCards(UserIndex::up, {11, 12, 13});
    kit().removeOutCard(UserIndex::up);
    EXPECT_EQ(visible(UserIndex::up, LayoutCardsType::out), 2);
    // Only the widget is hidden; the model still counts three discards.
    EXPECT_EQ(logic().getCardsLength(UserIndex::up, LayoutCardsType::out), 3);
    // The search goes by visibility: slot 3 is already hidden, so this call takes slot 2.
    kit().removeOutCard(UserIndex::up);
    EXPECT_EQ(visible(UserIndex::up, LayoutCardsType::out), 1);
    // Redrawing from the unchanged model brings both hidden tiles back, so a removal without a
    // slot lasts only until the next redraw.
    kit().refreshLayout(UserIndex::up, LayoutCardsType::out);
    EXPECT_EQ(visible(UserIndex::up, LayoutCardsType::out), 3);
    kit().removeOutCard(UserIndex::left);  // nothing there: nothing happens
}

TEST_F(LayoutTest, ResetClearsTheTableAndKeepsTheWidgets) {
    kit().setCornerCardValue({{23, 1}});
    kit().setOutCards(UserIndex::left, {23});
    kit().setHandCards(UserIndex::down, {11, 12, 23});
    kit().showLastOutCardIndicator(UserIndex::left);
    // The pointer is kept to show, by identity, that the slot is filled again with the same widget
    // after the reset.
    CTiledCard3D* discard = kit().outCardWidget(UserIndex::left, 1);
    kit().reset();
    EXPECT_FALSE(kit().lastOutCardIndicator()->isVisible());
    EXPECT_TRUE(kit().getCornerCardValue().empty());
    EXPECT_EQ(visible(UserIndex::left, LayoutCardsType::out), 0);
    EXPECT_FALSE(self().getHandCard(1)->isVisible());
    kit().setOutCards(UserIndex::left, {23});
    EXPECT_EQ(kit().outCardWidget(UserIndex::left, 1), discard);
    // This widget carried a mark before the reset. The map is empty now, so reuse must also take
    // the old mark off.
    EXPECT_FALSE(discard->cornerImg()->isVisible());
}

TEST_F(LayoutTest, SettersIgnoreEmptyFunctions) {
    std::vector<int> clicked;
    kit().setClickCardFunc([&](int v) { clicked.push_back(v); });
    // Neither a null nor an empty function replaces the callback set before, so the kit keeps
    // something it can call.
    kit().setClickCardFunc(nullptr);
    kit().setClickCardFunc(cards_3d_layout::ValueFunc{});
    kit().setHandCards(UserIndex::down, {11, 12, 13});
    kit().setHandCardsCanTouch(true);
    // The tile's position can serve as a screen point because the root stands at the corner of the
    // visible area. Slot 2 holds 12, and the single entry checked next shows that the first
    // callback ran, once.
    eng::Director::instance().tap(self().getHandCard(2)->getPosition());
    EXPECT_EQ(clicked, (std::vector<int>{12}));
}

TEST_F(LayoutTest, PointerStandsOnTheLastVisibleDiscard) {
    kit().setOutCards(UserIndex::right, {11, 12});
    kit().showLastOutCardIndicator(UserIndex::right);
    CCardPoint3D* p = kit().lastOutCardIndicator();
    ASSERT_TRUE(p);
    // Far above the 1016 the own hand's tiles use, so the pointer is not covered by them.
    EXPECT_EQ(p->getLocalZOrder(), 1900);
    CTiledCard3D* last = kit().outCardWidget(UserIndex::right, 2);
    EXPECT_TRUE(p->isVisible());
    // On the face itself, not off by half the tile.
    const eng::Vec2 faceCentre = last->cardImg()->convertToWorldSpaceAR({0, 0});
    // Pointer and face have different parents, so both places are turned into world coordinates
    // before they are compared.
    EXPECT_TRUE(Near(p->getParent()->convertToWorldSpace(p->getPosition()), faceCentre));
    // A seat whose discards are all hidden leaves the pointer where it was.
    kit().setOutCards(UserIndex::up, {21});
    kit().removeOutCard(UserIndex::up);
    kit().showLastOutCardIndicator(UserIndex::up);
    EXPECT_TRUE(Near(p->getParent()->convertToWorldSpace(p->getPosition()), faceCentre));
    // Seat 0 names no player and hides the pointer, while a seat with no visible discard leaves it
    // shown in its old place.
    kit().showLastOutCardIndicator(0);
    EXPECT_FALSE(p->isVisible());
}

}  // namespace

namespace {

TEST_F(LayoutTest, AfterLeavingTheKitTouchesNothing) {
    // The reference is kept because kit() would call init() again once destroy() has cleared the
    // view root, and the calls below would then reach a running front end.
    auto& k = kit();
    k.setHandCards(UserIndex::down, {11, 12, 13, 14});
    k.setHandCards(UserIndex::left, std::vector<int>(13, 0));
    // Started just before leaving, so that destroy() has an animation under way to deal with.
    k.playHandleAnimation(UserIndex::left, HandleType::b_peng, 12);
    k.destroy();
    EXPECT_EQ(k.viewRoot(), nullptr);
    // Counted after destroy(), so the calls below are measured against what leaving left on the
    // root.
    const size_t children = root->getChildrenCount();
    k.setHandCards(UserIndex::down, {11, 12, 13});
    k.outCard(UserIndex::left, 25);
    k.showLastOutCardIndicator(UserIndex::left);
    k.playHandleAnimation(UserIndex::left, HandleType::b_peng, 12);
    // 64 frames, which gives anything still scheduled a chance to run and add nodes.
    step(1);
    EXPECT_EQ(root->getChildrenCount(), children);
    // Counted over the whole test, so the animation begun before destroy() must not have led to
    // this call either.
    EXPECT_EQ(host.count("pause_message"), 0u);
}

}  // namespace

namespace {

TEST_F(LayoutTest, TableWidgetsAreReusedAcrossRedraws) {
    auto& k = kit();
    k.setHandCards(UserIndex::right, std::vector<int>(13, 0));
    k.setOutCards(UserIndex::right, {11, 12, 13});
    k.setHeapCards(UserIndex::right, {{HandleType::b_peng, 15, UserIndex::up, std::nullopt}});
    CHandCard3D* hand1 = k.handCardWidget(UserIndex::right, 1);
    CTiledCard3D* out1 = k.outCardWidget(UserIndex::right, 1);
    CHandledCards3D* heap1 = k.heapCardWidget(UserIndex::right, 1);
    const size_t children = root->getChildrenCount();
    // Each round shrinks and refills every place, switches the hand from face down to shown, and
    // puts a gang of four where a peng of three lay. The child count must not grow, so the fourth
    // tile has to come with the group from the start.
    for (int round = 0; round < 3; ++round) {
        k.setHandCards(UserIndex::right, std::vector<int>(10, 0));
        k.setHandCards(UserIndex::right, {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24});
        k.setOutCards(UserIndex::right, {});
        k.setOutCards(UserIndex::right, {11, 12, 13});
        k.setHeapCards(UserIndex::right, {});
        k.setHeapCards(UserIndex::right, {{HandleType::b_gang, 15, UserIndex::up, std::nullopt}});
        k.reset();
    }
    k.setHandCards(UserIndex::right, std::vector<int>(13, 0));
    EXPECT_EQ(root->getChildrenCount(), children);
    EXPECT_EQ(k.handCardWidget(UserIndex::right, 1), hand1);
    EXPECT_EQ(k.outCardWidget(UserIndex::right, 1), out1);
    EXPECT_EQ(k.heapCardWidget(UserIndex::right, 1), heap1);
    // Hidden widgets count as well; no round drew more than 13 tiles, so 13 is also the most that
    // were made.
    EXPECT_EQ(k.widgetCount(UserIndex::right, LayoutCardsType::hand), 13u);
}

}  // namespace

// Items come from files: a member of the wrong type reads as its default, a missing body as no item.
TEST(TileItemTest, ItemsReadTheirPartsAndDefaultWhatIsDamaged) {
    using card3d::json;
    // The intact item. The others are copies with one kind of damage each, so a difference in the
    // results can be traced to it.
    const json full = {{"zorder", 4},
                       {"ground", {{"file", "g.png"}, {"back", "b.png"}, {"x", 10}, {"y", 20}, {"scale", 0.5}}},
                       {"card", {{"file", "c_{NUM}.png"}, {"x", -3}, {"y", -4}, {"scale", 0.7}}},
                       {"corner", {{"file", "k_{NUM}.png"}, {"x", 1}, {"y", 2}}}};
    json damaged = full;
    // Text where a number belongs reads as 0, so z stays at the base of 300 and x, damaged in the
    // same way, at 100. The numeric file name reads as empty, and the missing scale as 1.
    damaged["zorder"] = "4";
    damaged["ground"]["x"] = "10";
    damaged["ground"]["file"] = 7;
    damaged["card"].erase("scale");
    json no_card = full;
    no_card.erase("card");
    json no_body = full;
    // An array in place of the ground object counts as no body, and neither reader then gives an
    // item.
    no_body["ground"] = json::array();

    struct Case {
        const char* name;
        const json* item;
        // The two readers differ in what they demand: the own-hand one accepts a damaged body or a
        // missing face, while the other gives no item for either.
        bool self_item, tiled_item;
        std::string ground;
        card3d::Place ground_at, card_at;
        int z;
    };
    const Case cases[] = {
        {"full", &full, true, true, "g.png", {110, 220, 0.5f}, {-3, -4, 0.7f}, 304},
        {"damaged", &damaged, true, false, "", {100, 220, 0.5f}, {-3, -4, 1}, 300},
        {"no face", &no_card, true, false, "g.png", {110, 220, 0.5f}, {}, 304},
        {"no body", &no_body, false, false, "", {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The base is added to body and z only: x is 100 + 10 = 110, y is 200 + 20 = 220, z is 300
        // + 4 = 304. The face keeps its bare offset of -3, -4, as it is placed relative to the
        // body.
        const card3d::LayoutInfo info{{}, c.item, 100, 200, 300};
        const auto self = CSelfHandCard3D::readItem(info);
        ASSERT_EQ(self.has_value(), c.self_item);
        if (self) {
            EXPECT_EQ(self->ground, c.ground);
            EXPECT_EQ(self->ground_at, c.ground_at);
            EXPECT_EQ(self->z, c.z);
            EXPECT_EQ(self->has_card, c.item->contains("card"));
            if (self->has_card) {
                EXPECT_EQ(self->card_at, c.card_at);
            }
            EXPECT_EQ(self->corner, "k_{NUM}.png");
            // The item gives no scale for the corner, so it reads as 1. No case damages the
            // corner, which is why one expected value does for all that yield an item.
            EXPECT_EQ(self->corner_at, (card3d::Place{1, 2, 1}));
        }
        const auto tiled = CTiledCard3D::readItem(info);
        ASSERT_EQ(tiled.has_value(), c.tiled_item);
        if (tiled) {
            EXPECT_EQ(tiled->ground, c.ground);
            EXPECT_EQ(tiled->back, "b.png");
            EXPECT_EQ(tiled->ground_at, c.ground_at);
            EXPECT_EQ(tiled->card, "c_{NUM}.png");
            EXPECT_EQ(tiled->card_at, c.card_at);
            EXPECT_EQ(tiled->z, c.z);
        }
    }
}

