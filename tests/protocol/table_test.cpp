/*
 * Checks the 3D table and its clock on a running scene: geometry for several screen shapes,
 * picture names by skin and wind, the lit sides, and the count-down. The layout is one shared
 * instance, so build sets up the window, scene and root before it calls init, and the tests then
 * work on the instance it returns. Tests that build more than once tear the layout and the
 * director down between passes. Time is moved on with step, so the fade and count-down checks
 * depend on the steps and calls before them.
 */
#include "cards_3d_config.h"
#include "eng/render.h"
#include "fixture.h"
#include "package_fixture.h"
#include "table_3d_layout.h"

class TableAndClock : public ProtocolTest {
protected:
    // A running scene with the table's root at the centre of a W x H screen.
    table_3d_layout& build(float w, float h, int skin = 0) {
        // The window size comes first, and root sits at the screen centre before init gets it, so
        // expected x positions are symmetric about 0: the left piece at -517 has its twin at 517.
        eng::Director::instance().setWindowSize({w, h});
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        root = eng::Node::create();
        root->setPosition(w / 2, h / 2);
        scene->addChild(root);
        auto& t = table_3d_layout::instance();
        t.init(root, {w, h}, skin);
        return t;
    }
    std::string shown() { return table_3d_layout::instance().label->getString(); }
    eng::Ref<eng::Scene> scene;
    eng::Ref<eng::Node> root;
};

// With k = h / 750, a side piece's centre lies half the width less 150 k from the middle: 667 -
// 150 = 517. A wide screen takes off another 130 k: at 2000 x 900, 1000 - 180 - 156 = 664. The
// middle is the width less 600 k, but at least 640 k: 1000 x 750 would leave 400, so it gets 640
// and the pieces sit at 320 + 150 = 470.
TEST_F(TableAndClock, GeometryOnNarrowAndWideScreens) {
    struct Case { float w, h; bool wide; float left, right, mid; };
    // Pieces are 300 | 734 | 300 wide at k = 1.
    const Case cases[] = {
        {1334, 750, false, -517, 517, 734},
        {1700, 900, false, -670, 670, 980},   // exactly 17:9 counts as narrow (k = 1.2)
        {2000, 900, true, -664, 664, 1280},   // 20:9: pieces 130 k further in
        {1680, 750, true, -560, 560, 1080},
        {1000, 750, false, -470, 470, 640},   // the middle keeps 640 k; the pieces overhang the edges
    };
    for (const auto& c : cases) {
        auto& t = build(c.w, c.h);
        const float k = c.h / 750;
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(t._table->isVisible(), c.wide);
        EXPECT_EQ(t._table_old->isVisible(), !c.wide);
        EXPECT_NEAR(t._left_table_bg->getPositionX(), c.left, 1e-3);
        EXPECT_NEAR(t._right_table_bg->getPositionX(), c.right, 1e-3);
        EXPECT_FLOAT_EQ(t._left_table_bg->getScale(), k);
        EXPECT_NEAR(t._mid_table_bg->getScaleX() * 734, c.mid, 1e-2);
        EXPECT_FLOAT_EQ(t._mid_table_bg->getScaleY(), k);
        EXPECT_FLOAT_EQ(t._bg->getScale(), k);
        EXPECT_FLOAT_EQ(t._table->getScale(), k);
        // Each mask is anchored at its outer edge, so it reaches inward from 850 k whatever the
        // screen width.
        EXPECT_FLOAT_EQ(t._left_table_mask->getPositionX(), -850 * k);
        EXPECT_EQ(t._left_table_mask->getAnchorPoint(), eng::Vec2(0, 0.5f));
        EXPECT_FLOAT_EQ(t._right_table_mask->getPositionX(), 850 * k);
        EXPECT_EQ(t._right_table_mask->getAnchorPoint(), eng::Vec2(1, 0.5f));
        EXPECT_EQ(t._clock->getPosition(), eng::Vec2(0, 30));
        EXPECT_FALSE(t._clock->isVisible());
        EXPECT_EQ(t._bg->texture().name, "layout3d/table/1/room_bg1.jpg");
        EXPECT_EQ(t._bg->getTextureSize(), eng::Size(1800, 750));  // from the size manifest
        // The layout goes before the director is reset, and the package folder is added to the
        // search paths again before the next build looks up its pictures.
        t.destroy();
        script::end_visit();
        eng::Director::reset();
        eng::FileUtils::instance().addSearchPath(MJ_SOURCE_DIR "/packages/225");
    }
}

// Skins count from 0 and their folders from 1, so skin 2 reads from table/3; without a skin the
// pictures come from table/ itself. The mask comes from table/ even with a skin.
TEST_F(TableAndClock, SkinsAndTheSheet) {
    auto& t = build(1334, 750, 2);
    EXPECT_EQ(t._table->texture().name, "layout3d/table/3/table.png");
    EXPECT_EQ(t._left_table_mask->texture().name, "layout3d/table/tablemask1.png");
    EXPECT_TRUE(eng::SpriteFrameCache::instance().isSpriteFramesWithFileLoaded("layout3d/plist/table.plist"));
    const float x = t._left_table_bg->getPositionX();
    t.updateTable(1);
    EXPECT_EQ(t._mid_table_bg->texture().name, "layout3d/table/2/table2.png");
    t.updateTable();
    EXPECT_EQ(t._bg->texture().name, "layout3d/table/room_bg1.jpg");
    EXPECT_EQ(t._right_table_bg->texture().name, "layout3d/table/table3.png");
    EXPECT_EQ(t._left_table_bg->getPositionX(), x);
    EXPECT_TRUE(t._table_old->isVisible());
    t.destroy();
    EXPECT_FALSE(eng::SpriteFrameCache::instance().isSpriteFramesWithFileLoaded("layout3d/plist/table.plist"));
}

// zi, di and light are indexed by view from 1 to 4. The file name carries the wind, the side, then
// 1 for zi or 2 for di: clock_1_21.png is east's zi on the right. The light files have their own
// order, so down is 4 there.
TEST_F(TableAndClock, WindCharactersGlowsAndLights) {
    auto& t = build(1334, 750);
    for (int v = 1; v <= 4; ++v) {
        EXPECT_EQ(t.zi[v], nullptr);  // no wind yet: no characters
        ASSERT_NE(t.di[v], nullptr);
    }
    t.setSelfDirection(TableFeng::east);
    struct Case { int view; const char* zi; const char* di; const char* light; };
    const Case cases[] = {
        {UserIndex::down, "clock_1_11.png", "clock_1_12.png", "clock_guang4.png"},
        {UserIndex::right, "clock_1_21.png", "clock_1_22.png", "clock_guang1.png"},
        {UserIndex::up, "clock_1_31.png", "clock_1_32.png", "clock_guang3.png"},
        {UserIndex::left, "clock_1_41.png", "clock_1_42.png", "clock_guang2.png"},
    };
    const eng::Size cs = t._clock->getContentSize();
    for (const auto& c : cases) {
        ASSERT_NE(t.zi[c.view], nullptr);
        EXPECT_EQ(t.zi[c.view]->texture().name, c.zi);
        EXPECT_EQ(t.di[c.view]->texture().name, c.di);
        EXPECT_EQ(t.light[c.view]->texture().name, c.light);
        EXPECT_EQ(t.di[c.view]->getOpacity(), 0);
        EXPECT_EQ(t.light[c.view]->getPosition(), eng::Vec2(cs.width / 2, cs.height / 2 - 9));
    }
    EXPECT_EQ(t._clock->getChildrenCount(), 2u + 12u);  // inner frame, label and the four sides' parts

    t.showDirectionClock(true);
    t.lightDirection(UserIndex::right);
    step(0.5);
    EXPECT_GT(t.di[UserIndex::right]->getOpacity(), 0);
    EXPECT_EQ(t.di[UserIndex::right]->getNumberOfRunningActions(), 1u);
    // turnOffAll leaves di visible at opacity 0, while turnOffAllLight also hides the light. The
    // further half second shows that the fade was stopped too; a running one would raise the
    // opacity again.
    t.turnOffAll();
    EXPECT_EQ(t.di[UserIndex::right]->getOpacity(), 0);
    EXPECT_TRUE(t.di[UserIndex::right]->isVisible());
    step(0.5);
    EXPECT_EQ(t.di[UserIndex::right]->getOpacity(), 0);

    t.lightLightDirection(UserIndex::up);
    EXPECT_TRUE(t.light[UserIndex::up]->isVisible());
    EXPECT_EQ(t.light[UserIndex::up]->getOpacity(), 255);
    t.turnOffAllLight();
    EXPECT_FALSE(t.light[UserIndex::up]->isVisible());
    EXPECT_EQ(t.light[UserIndex::up]->getOpacity(), 0);

    t.setSelfDirection(TableFeng::north);  // rebuilt dark, for the new wind
    EXPECT_EQ(t.zi[UserIndex::down]->texture().name, "clock_2_11.png");
    EXPECT_EQ(t.di[UserIndex::right]->getNumberOfRunningActions(), 0u);
    t.lightDirection(UserIndex::left);
    EXPECT_EQ(t.di[UserIndex::left]->getNumberOfRunningActions(), 1u);
    t.lightDirection(0);
    t.lightLightDirection(9);
    t.setSelfDirection(12);  // not a wind: none
    EXPECT_EQ(t.zi[UserIndex::down], nullptr);
}

// The value is held to 0 through 99 and padded to two digits: 120 shows 99, -3 shows 00 and 5
// shows 05.
TEST_F(TableAndClock, CountDownShowsTwoDigitsAndClamps) {
    auto& t = build(1334, 750);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(t.label->isVisible());
    struct Case { int n; const char* text; };
    for (const Case& c : {Case{120, "99"}, Case{-3, "00"}, Case{5, "05"}, Case{15, "15"}, Case{0, "00"}}) {
        t.setTime(c.n);
        EXPECT_EQ(shown(), c.text) << c.n;
    }
    step(1);
    EXPECT_EQ(shown(), "00");  // without auto nothing counts
    t.showTime(false);
    EXPECT_FALSE(t.label->isVisible());
}

// Time-up comes after 00 appears, not with it: a count from 3 still shows 01 at 3.046875 s, shows
// 00 at 3.140625 s with no call yet, and has called once by 3.25 s.
TEST_F(TableAndClock, CountDownTicksAndCallsTimeUpOnce) {
    auto& t = build(1334, 750);
    int calls = 0;
    t.setTimeUpFunc([&] { ++calls; });
    t.setTimeUpFunc(nullptr);  // not a function: ignored
    t.setTime(3, true);
    EXPECT_EQ(shown(), "03");
    struct Check { double until; const char* text; int calls; };
    const Check checks[] = {{0.5, "03", 0}, {0.9375, "03", 0}, {1.5, "02", 0}, {2.5, "01", 0},
                            {3.046875, "01", 0}, {3.140625, "00", 0}, {3.25, "00", 1}, {5, "00", 1}};
    // The time already run, so that each step covers just the difference. The check times are
    // binary fractions, which keeps those differences exact.
    double at = 0;
    for (const auto& c : checks) {
        step(c.until - at);
        at = c.until;
        EXPECT_EQ(shown(), c.text) << "at " << c.until;
        EXPECT_EQ(calls, c.calls) << "at " << c.until;
    }
    EXPECT_FALSE(t._time_schedule);

    // A plain setTime does not stop a running count-down: the next tick overwrites it.
    t.setTime(10, true);
    step(0.25);
    t.setTime(50);
    EXPECT_EQ(shown(), "50");
    step(0.125);
    EXPECT_EQ(shown(), "10");
    // Another auto start replaces the running one.
    t.setTime(2, true);
    step(1.5);
    EXPECT_EQ(shown(), "01");
    // Starting at 0 still waits for a later tick: no call at 0.15625 s, the call by 0.28125 s.
    t.setTime(0, true);
    EXPECT_EQ(shown(), "00");
    step(0.15625);
    EXPECT_EQ(calls, 1);
    step(0.125);
    EXPECT_EQ(calls, 2);

    // destroy stops it for good.
    t.setTime(1, true);
    // A count from 1 would be up well within the 3 s that follow, so an unchanged calls proves the
    // stop. The callback refers to the local calls, so it must not run after this test.
    t.destroy();
    step(3);
    EXPECT_EQ(calls, 2);
}

// What a snapshot of the table shows: the table piece for the screen, the clock with the own wind's
// characters, the one lit side and the time; the frame is written beside the build for a look.
TEST_F(TableAndClock, SnapshotsOfTheTableWithItsClock) {
    struct Shot { float w, h; bool wide; const char* file; };
    for (const Shot& s : {Shot{1334, 750, false, "/protocol_table_narrow.png"}, Shot{1667, 750, true, "/protocol_table_wide.png"}}) {
        SCOPED_TRACE(s.file);
        auto& t = build(s.w, s.h);
        t.setSelfDirection(TableFeng::south);
        t.showDirectionClock(true);
        t.lightLightDirection(UserIndex::down);
        t.setTime(12);
        EXPECT_EQ(t._table->isVisible(), s.wide);
        EXPECT_EQ(t._table_old->isVisible(), !s.wide);
        ASSERT_TRUE(t._clock->isVisible());
        const auto clock = t._clock->getWorldBoundingBox();
        // root is at the screen centre and the clock 30 above it, so at a height of 750 its middle
        // is at y = 375 + 30 = 405.
        EXPECT_TRUE(package_test::Near({clock.getMidX(), clock.getMidY()}, {s.w / 2, s.h / 2 + 30 * s.h / 750}, 0.5f));
        for (int v = 1; v <= 4; ++v) {
            ASSERT_NE(t.zi[v], nullptr) << v;
            EXPECT_EQ(t.zi[v]->texture().name, table_3d_layout::windFrame(TableFeng::south, v)) << v;
            EXPECT_TRUE(t.zi[v]->isVisible()) << v;
            // A side counts as lit only when it is both visible and fully opaque, and the down
            // side alone may be so.
            EXPECT_EQ(t.light[v]->isVisible() && t.light[v]->getOpacity() == 255, v == UserIndex::down) << v;
        }
        EXPECT_TRUE(t.label->isVisible());
        EXPECT_EQ(shown(), "12");
        const std::string path = std::string(MJ_BINARY_DIR) + s.file;
        EXPECT_TRUE(eng::render::writePng(scene, path));
        t.destroy();
        script::end_visit();
        eng::Director::reset();
        eng::FileUtils::instance().addSearchPath(MJ_SOURCE_DIR "/packages/225");
    }
}
