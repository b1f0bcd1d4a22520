// The PNG renderer, read back with cairo.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "eng/eng.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

struct Png {
    cairo_surface_t* s = nullptr;
    explicit Png(const std::string& path) : s(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Png() { cairo_surface_destroy(s); }
    bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(s); }
    int height() const { return cairo_image_surface_get_height(s); }
    // Pixel at (x, y) in image rows (y down), as 0xAARRGGBB.
    uint32_t at(int x, int y) const {
        cairo_surface_flush(s);
        auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
    int red(int x, int y) const { return (at(x, y) >> 16) & 255; }
    int green(int x, int y) const { return (at(x, y) >> 8) & 255; }
    int blue(int x, int y) const { return at(x, y) & 255; }
};

class Render : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        Director::instance().setWindowSize({320, 200});
        scene = Scene::create();
        Director::instance().runWithScene(scene.get());
        dir = fs::temp_directory_path() / ("engrender_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        scene = nullptr;
        Director::reset();
        fs::remove_all(dir);
    }
    std::string out(const char* name) const { return (dir / name).string(); }
    // A solid image file written with cairo.
    std::string image(const char* name, int w, int h, double r, double g, double b) const {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* c = cairo_create(s);
        cairo_set_source_rgb(c, r, g, b);
        cairo_paint(c);
        cairo_destroy(c);
        std::string p = (dir / name).string();
        cairo_surface_write_to_png(s, p.c_str());
        cairo_surface_destroy(s);
        return p;
    }
    // An image file of two colours, left half and right half.
    struct Rgb { double r, g, b; };
    void halves(const char* name, int w, int h, Rgb left, Rgb right) const {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* c = cairo_create(s);
        cairo_set_source_rgb(c, left.r, left.g, left.b);
        cairo_paint(c);
        cairo_set_source_rgb(c, right.r, right.g, right.b);
        cairo_rectangle(c, w / 2, 0, w - w / 2, h);
        cairo_fill(c);
        cairo_destroy(c);
        cairo_surface_write_to_png(s, (dir / name).c_str());
        cairo_surface_destroy(s);
    }
    Ref<Scene> scene;
    fs::path dir;
};

TEST_F(Render, PlaceholderBoxWhereAMissingSpriteIs) {
    auto s = Sprite::create("art/missing.png");  // 64 x 64 placeholder
    s->setPosition(100, 100);
    scene->addChild(s.get());
    std::string red = image("red.png", 20, 10, 1, 0, 0);
    auto found = Sprite::create(red);
    found->setPosition(250, 150);
    scene->addChild(found.get());
    render::Stats stats{.placeholders = 7};
    ASSERT_TRUE(render::snapshot(out("a.png"), {}, &stats));
    EXPECT_EQ(stats.placeholders, 1);  // the missing one only, counted afresh
    Png png(out("a.png"));
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.width(), 320);
    EXPECT_EQ(png.height(), 200);
    // The box spans x 68..132 and, in image rows, y 68..132. Its outline is bright, outside is black.
    EXPECT_GT(png.blue(68, 90), 150);
    EXPECT_GT(png.blue(131, 90), 150);
    EXPECT_GT(png.blue(90, 68), 150);
    EXPECT_EQ(png.at(20, 20) & 0xFFFFFF, 0u);
    EXPECT_EQ(png.at(160, 100) & 0xFFFFFF, 0u);
    // Faint fill inside.
    EXPECT_GT(png.blue(110, 120), 0);
    EXPECT_LT(png.blue(110, 120), 100);

    s->setVisible(false);
    ASSERT_TRUE(render::snapshot(out("b.png"), {}, &stats));
    Png hidden(out("b.png"));
    EXPECT_EQ(hidden.at(68, 90) & 0xFFFFFF, 0u);
    EXPECT_EQ(stats.placeholders, 0);
}

// An animation that names its pictures shows the current movement's, stretched to its box; one whose
// picture is missing keeps the box.
TEST_F(Render, ArmatureShowsItsMovementsPicture) {
    image("red.png", 10, 10, 1, 0, 0);
    image("green.png", 10, 10, 0, 1, 0);
    std::ofstream(dir / "show.json") << R"({"armature": "show", "size": [40, 40],
        "movements": [{"name": "a"}, {"name": "b"}, {"name": "c"}], "textures": ["red.png", "green.png", "gone.png"]})";
    FileUtils::instance().setRoot(dir.string());
    ArmatureDataManager::instance().clear();
    ArmatureDataManager::instance().addArmatureFileInfo("show.json");
    auto a = Armature::create("show");
    a->setPosition(100, 100);  // box x 80..120, rows 80..120
    scene->addChild(a.get());
    const struct { int movement; uint32_t centre; } cases[] = {{0, 0xFFFF0000u}, {1, 0xFF00FF00u}};
    for (const auto& c : cases) {
        a->getAnimation()->playWithIndex(c.movement);
        ASSERT_TRUE(render::snapshot(out("arm.png")));
        Png png(out("arm.png"));
        EXPECT_EQ(png.at(100, 100), c.centre) << c.movement;
        EXPECT_EQ(png.at(82, 82), c.centre) << c.movement;
        EXPECT_EQ(png.at(125, 100) & 0xFFFFFF, 0u);
    }
    a->getAnimation()->playWithIndex(2);
    ASSERT_TRUE(render::snapshot(out("arm.png")));
    Png boxed(out("arm.png"));
    EXPECT_GT(boxed.blue(80, 100), 100);  // the placeholder's outline
    EXPECT_LT(boxed.red(100, 100), 100);
}

TEST_F(Render, ImagesTransformsTintOpacityAndClipping) {
    // Drawn first: a node shrunk to nothing must not stop what comes after it.
    for (float sx : {0.f, NAN}) {
        auto gone = Sprite::create("gone.png");
        gone->setScale(sx);
        scene->addChild(gone.get());
    }
    std::string red = image("red.png", 20, 10, 1, 0, 0);
    auto s = Sprite::create(red);
    ASSERT_EQ(s->getContentSize(), Size(20, 10));
    s->setAnchorPoint({0, 0});
    s->setPosition(10, 10);
    s->setScale(2);
    scene->addChild(s.get());

    auto white = Sprite::create(image("white.png", 10, 10, 1, 1, 1));
    white->setAnchorPoint({0, 0});
    white->setPosition(200, 20);
    white->setColor({0, 255, 0});
    white->setOpacity(128);
    scene->addChild(white.get());

    // A clipped panel shows only its own box of a large child.
    auto panel = Layout::create();
    panel->setPosition(100, 100);
    panel->setContentSize({20, 20});
    panel->setClippingEnabled(true);
    scene->addChild(panel.get());
    auto big = LayerColor::create({0, 0, 255, 255}, 100, 100);
    big->setPosition(-40, -40);
    panel->addChild(big.get());

    ASSERT_TRUE(render::writePng(scene.get(), out("c.png")));
    Png png(out("c.png"));
    ASSERT_TRUE(png.ok());
    // Scaled sprite covers x 10..50, world y 10..30 -> rows 170..190.
    EXPECT_EQ(png.at(45, 172), 0xFFFF0000u);
    EXPECT_EQ(png.at(55, 172) & 0xFFFFFF, 0u);
    EXPECT_EQ(png.at(45, 165) & 0xFFFFFF, 0u);
    // Tinted green at half opacity over black.
    EXPECT_EQ(png.red(205, 175), 0);
    EXPECT_NEAR(png.green(205, 175), 128, 3);
    // Panel at world 100..120, rows 80..100.
    EXPECT_EQ(png.blue(110, 90), 255);
    EXPECT_EQ(png.blue(95, 90), 0);
    EXPECT_EQ(png.blue(110, 75), 0);
}

// Images are kept from one picture to the next: each picture still shows the file as it is then, with the
// tint the node has then.
TEST_F(Render, EachPictureShowsItsFileAndTintAsTheyAreThen) {
    auto s = Sprite::create(image("pic.png", 10, 10, 1, 1, 1));
    s->setPosition(100, 100);  // box x 95..105, rows 95..105
    scene->addChild(s.get());
    const struct {
        Rgb file;  // written before the picture; r < 0: the file is removed
        Color3B tint;
        uint32_t centre;  // 0: a placeholder box
    } steps[] = {
        {{1, 1, 1}, {255, 255, 255}, 0xFFFFFFFFu},
        {{1, 1, 1}, {255, 0, 0}, 0xFFFF0000u},
        {{0, 0, 1}, {255, 255, 255}, 0xFF0000FFu},
        {{0, 1, 0}, {255, 255, 255}, 0xFF00FF00u},
        {{-1, 0, 0}, {255, 255, 255}, 0u},
    };
    for (const auto& st : steps) {
        if (st.file.r < 0) fs::remove(dir / "pic.png");
        else image("pic.png", 10, 10, st.file.r, st.file.g, st.file.b);
        s->setColor(st.tint);
        render::Stats stats;
        ASSERT_TRUE(render::snapshot(out("k.png"), {.labelsOfPlaceholders = false}, &stats));
        Png png(out("k.png"));
        if (st.centre) EXPECT_EQ(png.at(100, 100), st.centre) << std::hex << st.centre;
        else EXPECT_NE(png.at(100, 100), 0xFF00FF00u);  // not the picture of the removed file
        EXPECT_EQ(stats.placeholders, st.centre ? 0 : 1);
    }
}

TEST_F(Render, LabelsAndSheetFramesDraw) {
    // A sheet whose frame is the right half of its image, stored turned a quarter.
    halves("sheet.png", 40, 20, {0, 0, 1}, {1, 1, 0});
    std::ofstream(dir / "sheet.plist") << R"(<plist><dict><key>frames</key><dict>
        <key>f.png</key><dict><key>frame</key><string>{{20,0},{20,20}}</string>
        <key>rotated</key><true/><key>sourceSize</key><string>{20,20}</string></dict></dict>
        <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict></dict></plist>)";
    FileUtils::instance().setRoot(dir.string());
    SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist");
    auto s = Sprite::createWithSpriteFrameName("f.png");
    s->setPosition(50, 50);
    scene->addChild(s.get());

    auto t = Text::create("胡牌 Win", "", 24);
    t->setTextColor({255, 255, 255, 255});
    t->setPosition(200, 100);
    scene->addChild(t.get());

    ASSERT_TRUE(render::snapshot(out("d.png"), {.width = 320, .height = 200}));
    Png png(out("d.png"));
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.at(50, 150), 0xFFFFFF00u);  // yellow, not the blue left half
    // Some glyph pixels inside the label's box (x 146..254, rows 88..112), none far outside it.
    int lit = 0;
    for (int y = 88; y < 112; ++y)
        for (int x = 146; x < 254; ++x) lit += png.red(x, y) > 128;
    EXPECT_GT(lit, 40);
    for (int x = 146; x < 254; ++x) EXPECT_EQ(png.at(x, 60) & 0xFFFFFF, 0u);
}

TEST_F(Render, FullWidthGlyphsFillTheirCells) {
    // Two 40-point CJK glyphs side by side: each fills most of its 40-pixel cell, so the gap between their
    // ink stays narrow and the word does not read as letter-spaced.
    auto t = Text::create("王王", "", 40);
    t->setTextColor({255, 255, 255, 255});
    t->setAnchorPoint({0, 0});
    t->setPosition(100, 80);
    scene->addChild(t.get());
    ASSERT_TRUE(render::snapshot(out("g.png"), {.width = 320, .height = 200}));
    Png png(out("g.png"));
    ASSERT_TRUE(png.ok());
    std::vector<bool> inked(80);
    for (int x = 0; x < 80; ++x)
        for (int y = 80; y < 120; ++y) inked[x] = inked[x] || png.red(100 + x, y) > 128;
    auto first = [&](int from, int to, int step) {
        for (int x = from; x != to; x += step)
            if (inked[x]) return x;
        return -1;
    };
    const int l0 = first(0, 40, 1), r0 = first(39, -1, -1), l1 = first(40, 80, 1), r1 = first(79, 39, -1);
    ASSERT_GE(l0, 0);
    ASSERT_GE(l1, 0);
    EXPECT_GE(r0 - l0 + 1, 34);  // ink over at least 85 % of the cell
    EXPECT_GE(r1 - l1 + 1, 34);
    EXPECT_LE(l1 - r0 - 1, 6);
    EXPECT_LT(r1, 80);  // still inside the measured width
}

TEST_F(Render, NineSliceKeepsItsCapsAndBarsShowTheirShare) {
    // 30 x 30: a red frame 10 wide around a green middle.
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 30, 30);
    cairo_t* c = cairo_create(img);
    cairo_set_source_rgb(c, 1, 0, 0);
    cairo_paint(c);
    cairo_set_source_rgb(c, 0, 1, 0);
    cairo_rectangle(c, 10, 10, 10, 10);
    cairo_fill(c);
    cairo_destroy(c);
    std::string frame = (dir / "frame.png").string();
    cairo_surface_write_to_png(img, frame.c_str());
    cairo_surface_destroy(img);

    auto iv = ImageView::create(frame);
    iv->setScale9Enabled(true);
    iv->setCapInsets({10, 10, 10, 10});
    iv->setContentSize({150, 30});
    iv->setAnchorPoint({0, 0});
    iv->setPosition(0, 0);
    scene->addChild(iv.get());

    auto bar = ProgressTimer::create(Sprite::create(image("bar.png", 100, 10, 1, 1, 1)).get());
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(25);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 100);
    scene->addChild(bar.get());

    ASSERT_TRUE(render::snapshot(out("e.png")));
    Png png(out("e.png"));
    ASSERT_TRUE(png.ok());
    // Rows 170..200 hold the panel: caps stay 10 wide, the middle stretches.
    struct Probe { int x; uint32_t rgb; };
    for (auto p : {Probe{5, 0xFF0000}, {15, 0x00FF00}, {75, 0x00FF00}, {135, 0x00FF00}, {145, 0xFF0000}})
        EXPECT_EQ(png.at(p.x, 185) & 0xFFFFFF, p.rgb) << p.x;
    EXPECT_EQ(png.at(75, 175) & 0xFFFFFF, 0xFF0000u);
    // The bar (rows 90..100) shows its left quarter.
    EXPECT_EQ(png.at(20, 95) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(png.at(30, 95) & 0xFFFFFF, 0u);
}

}  // namespace

// A bitmap-font label draws each glyph from the font's page; a glyph the font lacks is drawn as text, and a
// font whose page is missing falls back to text altogether.
TEST_F(Render, BitmapFontGlyphsComeFromThePage) {
    // Page: "1" is red (x 0..10), "2" is green (x 10..20); cells 10 wide at line height 20.
    halves("digits.png", 20, 20, {1, 0, 0}, {0, 1, 0});
    std::ofstream(dir / "digits.fnt") << "info face=\"d\" size=20\ncommon lineHeight=20 base=16 scaleW=20 scaleH=20 "
                                         "pages=1\npage id=0 file=\"digits.png\"\nchars count=2\n"
                                         "char id=49 x=0 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=10\n"
                                         "char id=50 x=10 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=10\n";
    std::ofstream(dir / "nopage.fnt") << "common lineHeight=20\npage id=0 file=\"gone.png\"\n"
                                         "char id=49 x=0 y=0 width=10 height=20\n";
    // Damaged glyph lines are dropped: those characters are drawn as text.
    std::ofstream(dir / "odd.fnt") << "common lineHeight=20\npage id=0 file=\"digits.png\"\n"
                                      "char id=49 x=nan y=0 width=10 height=20\nchar id=50 x=0 y=0 width=1e9 "
                                      "height=20\nchar id=-3 x=0 y=0 width=10 height=20\nchar\n";
    FileUtils::instance().setRoot(dir.string());
    auto label = TextBMFont::create("21", "digits.fnt");
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);  // cells x 100..110 ("2") and 110..120 ("1"), rows 80..100
    scene->addChild(label.get());
    auto fallback = TextBMFont::create("1", "nopage.fnt");
    fallback->setAnchorPoint({0, 0});
    fallback->setPosition(200, 100);
    scene->addChild(fallback.get());
    auto odd = TextBMFont::create("12", "odd.fnt");
    odd->setAnchorPoint({0, 0});
    odd->setPosition(250, 100);
    scene->addChild(odd.get());

    ASSERT_TRUE(render::snapshot(out("bm.png"), {.width = 320, .height = 200}));
    Png png(out("bm.png"));
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.at(105, 90), 0xFF00FF00u);
    EXPECT_EQ(png.at(115, 90), 0xFFFF0000u);
    EXPECT_EQ(png.at(125, 90) & 0xFFFFFF, 0u);
    // The fallback draws a white glyph, not a red box.
    int white = 0, red = 0;
    for (int y = 80; y < 100; ++y)
        for (int x = 200; x < 210; ++x) {
            white += png.red(x, y) > 128 && png.green(x, y) > 128;
            red += png.red(x, y) > 128 && png.green(x, y) < 64;
        }
    EXPECT_GT(white, 0);
    EXPECT_EQ(red, 0);
    for (int x = 250; x < 270; ++x) EXPECT_LT(png.green(x, 90) - png.red(x, 90), 100) << x;  // no green "2"
}

// A bitmap glyph is drawn at its own size from the pen, moved by its offsets, and the pen moves on by the
// glyph's advance, not by a cell of fixed width.
TEST_F(Render, BitmapGlyphsStandAtTheirOffsetsAndAdvance) {
    halves("page.png", 20, 20, {1, 0, 0}, {0, 1, 0});  // "1" red at x 0..10, "2" green at x 10..20
    std::ofstream(dir / "adv.fnt") << "common lineHeight=20 base=16 scaleW=20 scaleH=20\npage id=0 file=\"page.png\"\n"
                                      "char id=49 x=0 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=6\n"
                                      "char id=50 x=10 y=0 width=10 height=10 xoffset=2 yoffset=5 xadvance=14\n";
    FileUtils::instance().setRoot(dir.string());
    auto label = TextBMFont::create("212", "adv.fnt");
    EXPECT_EQ(label->getContentSize(), Size(34, 20));
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);  // the line's top is image row 80
    scene->addChild(label.get());
    ASSERT_TRUE(render::snapshot(out("adv.png"), {.width = 320, .height = 200}));
    Png png(out("adv.png"));
    ASSERT_TRUE(png.ok());
    // "2" at x 102..112, rows 85..95; "1" at the pen 14: x 114..124, rows 80..100; "2" at the pen 20: x 122..132.
    struct Probe { int x, y; uint32_t rgb; };
    const Probe probes[] = {{105, 90, 0x00FF00}, {101, 90, 0}, {105, 82, 0}, {105, 97, 0}, {113, 90, 0},
                            {117, 82, 0xFF0000}, {118, 98, 0xFF0000}, {127, 90, 0x00FF00}, {127, 82, 0},
                            {133, 90, 0}};
    for (const Probe& p : probes) EXPECT_EQ(png.at(p.x, p.y) & 0xFFFFFF, p.rgb) << p.x << "," << p.y;
}

// The words of a line are each drawn as one run with the font's own spacing, fitted into the width the metrics
// give them: narrow glyphs are not spread over cells, a run wider than its width is squeezed into it, and
// blanks keep their measured widths, so that a word after blanks starts where it is measured to start.
TEST_F(Render, TextRunsAreFittedIntoTheirMeasuredWidths) {
    // Each label's measured box is x 100..200 (five half-width code points at 40 px); the columns are those
    // of the first and the last ink.
    struct Case { const char* text; TextHAlignment align; int firstFrom, firstTo, lastFrom, lastTo; };
    const Case cases[] = {
        {"i.i.i", TextHAlignment::LEFT, 100, 110, 120, 170},   // spread over 20-px cells it would reach 195
        {"i.i.i", TextHAlignment::RIGHT, 130, 170, 190, 200},  // the run stands at the box's right edge
        {"WWWWW", TextHAlignment::LEFT, 99, 110, 190, 201},    // wider than its box: squeezed into it
        {"i   i", TextHAlignment::LEFT, 100, 110, 180, 200},   // the last word starts after three 20-px blanks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        scene->removeAllChildren();
        auto t = Text::create(c.text, "", 40);
        t->setTextColor({255, 255, 255, 255});
        t->setTextHorizontalAlignment(c.align);
        t->setAnchorPoint({0, 0});
        t->setPosition(100, 80);
        scene->addChild(t.get());
        ASSERT_EQ(t->getContentSize(), Size(100, 40));
        ASSERT_TRUE(render::snapshot(out("run.png"), {.width = 320, .height = 200}));
        Png png(out("run.png"));
        ASSERT_TRUE(png.ok());
        int first = -1, last = -1;
        for (int x = 0; x < 320; ++x)
            for (int y = 60; y < 140; ++y)
                if (png.red(x, y) > 100) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        EXPECT_GE(first, c.firstFrom);
        EXPECT_LE(first, c.firstTo);
        EXPECT_GE(last, c.lastFrom);
        EXPECT_LE(last, c.lastTo);
    }
}

// Nine-slice patches meet on whole pixels: at a fractional place and scale an opaque picture shows no seam.
TEST_F(Render, NineSliceSlicesMeetWithoutASeam) {
    std::string white = image("white.png", 30, 30, 1, 1, 1);
    auto iv = ImageView::create(white);
    iv->setScale9Enabled(true);
    iv->setCapInsets({10, 10, 10, 10});
    iv->setContentSize({101.3f, 41.7f});
    iv->setAnchorPoint({0, 0});
    iv->setPosition(10.37f, 20.61f);
    iv->setScale(1.13f, 1.37f);
    scene->addChild(iv.get());
    ASSERT_TRUE(render::snapshot(out("seam.png"), {.width = 320, .height = 200}));
    Png png(out("seam.png"));
    ASSERT_TRUE(png.ok());
    // The panel covers x 10.37..124.8 and image rows 122.3..179.4; inside it every pixel is white.
    int grey = 0;
    for (int y = 124; y < 178; ++y)
        for (int x = 12; x < 123; ++x) grey += (png.at(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_EQ(grey, 0);
}
