// The renderer's images across pictures: kept under a budget, drawn from views of their sheets, seen again
// when their files change, and the picture's surface drawn on again only when its caller let it go.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>

#include "eng/eng.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

class RenderImages : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        Director::instance().setWindowSize({320, 200});
        scene = Scene::create();
        Director::instance().runWithScene(scene.get());
        dir = fs::temp_directory_path() / ("engrenderimg_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        FileUtils::instance().setRoot(dir.string());
        quiet = FileUtils::instance().quietTime();
    }
    void TearDown() override {
        FileUtils::instance().setQuietTime(quiet);
        scene = nullptr;
        Director::reset();
        fs::remove_all(dir);
    }
    // An image file of w x h: the left half one colour, the right half another.
    std::string image(const std::string& name, int w, int h, uint32_t left, uint32_t right) const {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* c = cairo_create(s);
        auto fill = [&](uint32_t rgb, int x0, int x1) {
            cairo_set_source_rgb(c, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
            cairo_rectangle(c, x0, 0, x1 - x0, h);
            cairo_fill(c);
        };
        fill(left, 0, w / 2);
        fill(right, w / 2, w);
        cairo_destroy(c);
        const std::string p = (dir / name).string();
        cairo_surface_write_to_png(s, p.c_str());
        cairo_surface_destroy(s);
        return p;
    }
    // The centre pixel of each sprite in one picture, as 0xRRGGBB.
    std::vector<uint32_t> centres(const std::vector<Sprite*>& shown) {
        for (auto& c : scene->getChildren()) c->setVisible(false);
        for (Sprite* s : shown) s->setVisible(true);
        cairo_surface_t* pic = render::draw(scene.get());
        EXPECT_NE(pic, nullptr);
        std::vector<uint32_t> v;
        for (Sprite* s : shown)
            v.push_back(pic ? pixel(pic, int(s->getPositionX()), 200 - int(s->getPositionY())) & 0xFFFFFF : 0);
        if (pic) cairo_surface_destroy(pic);
        return v;
    }
    Ref<Scene> scene;
    fs::path dir;
    std::chrono::nanoseconds quiet{};
};

// Sheets and images of 8 MB each, more than the renderer holds at once: whatever it dropped, kept as copies
// of frames or read again, every frame shows its own part of its sheet, in a picture of one image or of all.
TEST_F(RenderImages, SheetFramesStayRightAsImagesComeAndGo) {
    image("sheet.png", 2048, 1024, 0x0000FF, 0xFFFF00);
    std::ofstream(dir / "sheet.plist") << R"(<plist><dict><key>frames</key><dict>
        <key>left.png</key><dict><key>frame</key><string>{{0,0},{1024,1024}}</string>
        <key>sourceSize</key><string>{1024,1024}</string></dict>
        <key>right.png</key><dict><key>frame</key><string>{{1024,0},{1024,1024}}</string>
        <key>sourceSize</key><string>{1024,1024}</string></dict>
        <key>off.png</key><dict><key>frame</key><string>{{100.5,100},{512,512}}</string>
        <key>sourceSize</key><string>{512,512}</string></dict>
        <key>dot.png</key><dict><key>frame</key><string>{{10,10},{64,64}}</string>
        <key>sourceSize</key><string>{64,64}</string></dict>
        <key>dotr.png</key><dict><key>frame</key><string>{{1500,10},{64,64}}</string>
        <key>sourceSize</key><string>{64,64}</string></dict></dict>
        <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict></dict></plist>)";
    SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist");
    std::vector<Sprite*> sprites;
    std::vector<Ref<Sprite>> keep;
    auto add = [&](Ref<Sprite> s, float x) {
        s->setScale(0.04f);
        s->setPosition(x, 100);
        scene->addChild(s.get());
        sprites.push_back(s.get());
        keep.push_back(s);
    };
    add(Sprite::createWithSpriteFrameName("left.png"), 40);
    add(Sprite::createWithSpriteFrameName("right.png"), 100);
    // Off the pixel grid, and tinted: these are drawn from copies.
    add(Sprite::createWithSpriteFrameName("off.png"), 20);
    add(Sprite::createWithSpriteFrameName("right.png"), 70);
    sprites.back()->setColor({255, 0, 0});
    const uint32_t solid[] = {0xFF0000, 0x00FF00, 0xFF00FF};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "big" + std::to_string(i) + ".png";
        image(name, 2048, 1024, solid[i], solid[i]);
        add(Sprite::create(name), 160 + 50 * float(i));
    }
    // Small frames of the sheet, whose copies cost less than the sheet.
    add(Sprite::createWithSpriteFrameName("dot.png"), 285);
    sprites.back()->setScale(0.25f);
    add(Sprite::createWithSpriteFrameName("dotr.png"), 305);
    sprites.back()->setScale(0.25f);
    Sprite *left = sprites[0], *right = sprites[1], *off = sprites[2], *tinted = sprites[3];
    Sprite *red = sprites[4], *green = sprites[5], *magenta = sprites[6], *dot = sprites[7], *dotr = sprites[8];
    const struct {
        std::vector<Sprite*> shown;
        std::vector<uint32_t> expected;
    } pictures[] = {
        {{right, off, tinted}, {0xFFFF00, 0x0000FF, 0xFF0000}},
        {{red}, {0xFF0000}},
        {{green}, {0x00FF00}},
        {{magenta}, {0xFF00FF}},
        {{left}, {0x0000FF}},
        {{left, right, red, green, magenta}, {0x0000FF, 0xFFFF00, 0xFF0000, 0x00FF00, 0xFF00FF}},
        {{magenta, green, red}, {0xFF00FF, 0x00FF00, 0xFF0000}},
        {{right, left, tinted, off}, {0xFFFF00, 0x0000FF, 0xFF0000, 0x0000FF}},
        // The sheet's frames on both sides of more images than the renderer holds at once: the sheet is let go
        // mid-picture and its later frames, plain, tinted and off the grid, come from the copies made then.
        {{dot, red, green, magenta, dotr, off}, {0x0000FF, 0xFF0000, 0x00FF00, 0xFF00FF, 0xFFFF00, 0x0000FF}},
        {{off, red, dotr, green, dot, magenta, tinted}, {0x0000FF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x0000FF, 0xFF00FF, 0xFF0000}},
        {{red, green, magenta, right, left, dot}, {0xFF0000, 0x00FF00, 0xFF00FF, 0xFFFF00, 0x0000FF, 0x0000FF}},
    };
    int n = 0;
    for (const auto& p : pictures) EXPECT_EQ(centres(p.shown), p.expected) << "picture " << n++;
}

// A sheet drawn only in small frames is read for those frames alone: each shows its own pixels, exactly; and
// a sheet whose file ends early is no image whichever of its rows the frames lie in.
TEST_F(RenderImages, FramesReadAloneFromTheirSheetShowItsPixels) {
    const int W = 512, H = 512;
    auto colour = [](int x, int y) { return uint32_t((x & 255) << 16 | (y & 255) << 8 | ((x >> 8) * 64 + (y >> 8) * 128)); };
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    for (int y = 0; y < H; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(img) + y * cairo_image_surface_get_stride(img));
        for (int x = 0; x < W; ++x) row[x] = 0xFF000000u | colour(x, y);
    }
    cairo_surface_mark_dirty(img);
    cairo_surface_write_to_png(img, (dir / "grid.png").string().c_str());
    cairo_surface_destroy(img);
    std::ofstream(dir / "grid.plist") << R"(<plist><dict><key>frames</key><dict>
        <key>a.png</key><dict><key>frame</key><string>{{300,400},{20,30}}</string>
        <key>sourceSize</key><string>{20,30}</string></dict>
        <key>b.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string>
        <key>sourceSize</key><string>{16,16}</string></dict></dict>
        <key>metadata</key><dict><key>textureFileName</key><string>grid.png</string></dict></dict></plist>)";
    SpriteFrameCache::instance().addSpriteFramesWithFile("grid.plist");
    auto a = Sprite::createWithSpriteFrameName("a.png");
    auto b = Sprite::createWithSpriteFrameName("b.png");
    a->setPosition(100, 100);  // its box from (90, 85) in picture rows
    b->setPosition(208, 108);  // from (200, 84)
    scene->addChild(a.get());
    scene->addChild(b.get());
    for (int pass = 0; pass < 2; ++pass) {
        cairo_surface_t* pic = render::draw(scene.get());
        ASSERT_NE(pic, nullptr);
        int wrong = 0;
        for (int j = 0; j < 30; ++j)
            for (int i = 0; i < 20; ++i) wrong += (pixel(pic, 90 + i, 85 + j) & 0xFFFFFF) != colour(300 + i, 400 + j);
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i) wrong += (pixel(pic, 200 + i, 84 + j) & 0xFFFFFF) != colour(i, j);
        EXPECT_EQ(wrong, 0) << "pass " << pass;
        cairo_surface_destroy(pic);
    }
    // The same sheet cut short: the rows of the top frame are there, the file's end is not.
    std::ifstream in(dir / "grid.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    FileUtils::instance().setQuietTime(std::chrono::nanoseconds(0));
    std::ofstream(dir / "grid.png", std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() * 3 / 4);
    // Another size of file, so its stamp changes whatever the clock's tick.
    render::Stats stats;
    cairo_surface_t* pic = render::draw(scene.get(), {.labelsOfPlaceholders = false}, &stats);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(stats.placeholders, 2);
    cairo_surface_destroy(pic);
}

// An image larger than the picture, drawn unscaled, is kept as the part of it that shows: every pixel shown is
// the image's own, in the picture that first draws it, in the next one and where it has moved.
TEST_F(RenderImages, AnImagePartlyOutsideThePictureShowsItsOwnPixels) {
    const int W = 700, H = 100;
    auto colour = [](int x, int y) { return uint32_t((x & 255) << 16 | (y & 255) << 8 | (x >> 8) * 64); };
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    for (int y = 0; y < H; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(img) + y * cairo_image_surface_get_stride(img));
        for (int x = 0; x < W; ++x) row[x] = 0xFF000000u | colour(x, y);
    }
    cairo_surface_mark_dirty(img);
    cairo_surface_write_to_png(img, (dir / "wide.png").string().c_str());
    cairo_surface_destroy(img);
    auto s = Sprite::create((dir / "wide.png").string());
    scene->addChild(s.get());
    // The image's left edge in the picture, for each picture.
    for (int left : {-250, -250, -380, 0, -250}) {
        s->setPosition(float(left + W / 2), 100);  // rows 50 to 149
        cairo_surface_t* pic = render::draw(scene.get());
        ASSERT_NE(pic, nullptr);
        int wrong = 0;
        for (int y = 50; y < 150; ++y)
            for (int x = 0; x < 320; ++x)
                if (x - left < W) wrong += (pixel(pic, x, y) & 0xFFFFFF) != colour(x - left, y - 50);
        EXPECT_EQ(wrong, 0) << "left " << left;
        EXPECT_EQ(pixel(pic, 10, 20), 0xFF000000u);
        cairo_surface_destroy(pic);
    }
}

// With a stamp old enough to vouch for the bytes, a file is not read again while its stamp stays; a file
// rewritten changes its stamp and is read again, and a removed one is missing.
TEST_F(RenderImages, AVouchedFileIsSeenAgainWhenItsStampChanges) {
    FileUtils::instance().setQuietTime(std::chrono::nanoseconds(0));
    image("pic.png", 10, 10, 0xFFFFFF, 0xFFFFFF);
    auto s = Sprite::create((dir / "pic.png").string());
    s->setPosition(100, 100);
    scene->addChild(s.get());
    EXPECT_EQ(centres({s.get()}), std::vector<uint32_t>{0xFFFFFF});
    EXPECT_EQ(centres({s.get()}), std::vector<uint32_t>{0xFFFFFF});
    image("pic.png", 12, 12, 0x0000FF, 0x0000FF);  // another size: another stamp whatever the clock's tick
    EXPECT_EQ(centres({s.get()}), std::vector<uint32_t>{0x0000FF});
    fs::remove(dir / "pic.png");
    render::Stats stats;
    cairo_surface_t* pic = render::draw(scene.get(), {.labelsOfPlaceholders = false}, &stats);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(stats.placeholders, 1);
    EXPECT_NE(pixel(pic, 100, 100) & 0xFFFFFF, 0x0000FFu);
    cairo_surface_destroy(pic);
}

// A file that claims a huge image and ends early is no image: a placeholder is drawn, and the room goes on.
TEST_F(RenderImages, ADamagedFileClaimingAHugeImageIsNoImage) {
    auto be32 = [](std::string& s, uint32_t v) {
        for (int i = 3; i >= 0; --i) s += char((v >> (8 * i)) & 0xff);
    };
    auto chunk = [&](std::string& file, const char* type, const std::string& data) {
        be32(file, uint32_t(data.size()));
        std::string body = std::string(type, 4) + data;
        uint32_t crc = 0xffffffffu;
        for (unsigned char c : body) {
            crc ^= c;
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
        }
        file += body;
        be32(file, crc ^ 0xffffffffu);
    };
    std::string header;
    be32(header, 30000);  // width
    be32(header, 20000);  // height
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    // The start of a zlib stream: one stored block of 4096 zero bytes, far short of the image's rows.
    std::string idat = std::string("\x78\x01\x00\x00\x10\xff\xef", 7) + std::string(4096, '\0');
    std::string file = "\x89PNG\r\n\x1a\n";
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", idat);
    std::ofstream(dir / "huge.png", std::ios::binary) << file;

    auto s = Sprite::create((dir / "huge.png").string());
    s->setContentSize({40, 40});
    s->setPosition(100, 100);
    scene->addChild(s.get());
    for (int i = 0; i < 2; ++i) {
        render::Stats stats;
        cairo_surface_t* pic = render::draw(scene.get(), {.labelsOfPlaceholders = false}, &stats);
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(stats.placeholders, 1);
        cairo_surface_destroy(pic);
    }
}

// A picture still held by its caller is never drawn over; one let go is, and every pixel of it afresh.
TEST_F(RenderImages, APictureHeldIsNotDrawnOver) {
    image("red.png", 10, 10, 0xFF0000, 0xFF0000);
    auto s = Sprite::create((dir / "red.png").string());
    s->setPosition(100, 100);
    scene->addChild(s.get());
    cairo_surface_t* first = render::draw(scene.get());
    ASSERT_NE(first, nullptr);
    s->setPosition(200, 100);
    cairo_surface_t* second = render::draw(scene.get());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(pixel(first, 100, 100), 0xFFFF0000u);
    EXPECT_EQ(pixel(first, 200, 100), 0xFF000000u);
    EXPECT_EQ(pixel(second, 200, 100), 0xFFFF0000u);
    cairo_surface_destroy(first);
    cairo_surface_destroy(second);
    s->setPosition(150, 100);
    cairo_surface_t* third = render::draw(scene.get());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(pixel(third, 150, 100), 0xFFFF0000u);
    EXPECT_EQ(pixel(third, 200, 100), 0xFF000000u);
    EXPECT_EQ(pixel(third, 100, 100), 0xFF000000u);
    cairo_surface_destroy(third);
}

}  // namespace
