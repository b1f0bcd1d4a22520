// What single pictures show, drawn through the renderer or read from the drawn sheets: the host's avatars in
// its head widget, the two looks of the ready button, and the discard pointer's clear foot.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "art_fixture.h"
#include "eng/director.h"
#include "eng/render.h"
#include "eng/resources.h"
#include "host/widgets.h"

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // ARGB, premultiplied
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

Picture read(cairo_surface_t* s) {
    Picture p;
    p.w = cairo_image_surface_get_width(s);
    p.h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) p.px.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
    return p;
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        eng::Director::instance().setWindowSize({kSide, kSide});
        auto& fu = eng::FileUtils::instance();
        fu.reset();
        fu.setRoot(MJ_SOURCE_DIR "/packages/225");
        fu.setSearchPaths({(art_test::art_dir() / "225").string()});
        eng::ResourceLog::instance().clear();
    }
    void TearDown() override { eng::Director::reset(); }

    // The head widget as the host makes it for a user, drawn alone on black.
    static Picture head(long long user, int sex, eng::render::Stats& stats) {
        auto root = eng::Node::create();
        auto img = host::UICustomImage::create();
        img->set_head(kSide, kSide, user, 0, sex);
        img->setPosition({kSide / 2, kSide / 2});
        root->addChild(img.get());
        cairo_surface_t* s = eng::render::draw(root.get(), {.width = kSide, .height = kSide}, &stats);
        Picture p = read(s);
        cairo_surface_destroy(s);
        return p;
    }
    static constexpr int kSide = 64;
};

TEST_F(Pictures, HeadWidgetDrawsAFaceChosenBySexAndId) {
    const struct {
        long long user;
        int sex;
    } cases[] = {{1001, 1}, {1002, 1}, {1001, 0}, {1002, 0}, {-7, 2}};
    std::vector<Picture> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.user) + " sex " + std::to_string(c.sex));
        eng::render::Stats stats;
        Picture p = head(c.user, c.sex, stats);
        EXPECT_EQ(stats.placeholders, 0);
        // The whole square is painted: no corner of black background shows through the middle.
        int lit = 0;
        for (uint32_t v : p.px) lit += (v & 0xffffff) != 0;
        EXPECT_GT(lit, kSide * kSide * 9 / 10);
        seen.push_back(std::move(p));
    }
    EXPECT_TRUE(eng::ResourceLog::instance().missingFiles().empty());
    // Ids and sexes pick different faces; the size stays the one the package asked for.
    EXPECT_NE(seen[0].px, seen[1].px);
    EXPECT_NE(seen[0].px, seen[2].px);
    EXPECT_NE(seen[2].px, seen[3].px);
    auto img = host::UICustomImage::create();
    img->set_head(95, 95, 1001, 0, 1);
    EXPECT_EQ(img->getContentSize().width, 95);
    EXPECT_EQ(img->getContentSize().height, 95);
}

// A sheet frame drawn alone, at its own size.
Picture frame_picture(const std::string& name) {
    auto& d = eng::Director::instance();
    auto sprite = eng::Sprite::createWithSpriteFrameName(name);
    const auto size = sprite->getContentSize();
    d.setWindowSize(size);
    auto root = eng::Node::create();
    sprite->setPosition({size.width / 2, size.height / 2});
    root->addChild(sprite.get());
    eng::render::Stats stats;
    cairo_surface_t* s = eng::render::draw(root.get(), {}, &stats);
    EXPECT_EQ(stats.placeholders, 0) << name;
    Picture p = read(s);
    cairo_surface_destroy(s);
    return p;
}

TEST_F(Pictures, ReadyButtonWaitingLooksApartFromTheCallToGetReady) {
    auto& frames = eng::SpriteFrameCache::instance();
    frames.removeSpriteFrames();
    frames.addSpriteFramesWithFile("pelmoramajiang/image/common.plist");
    Picture ready = frame_picture("btn_ready_1.png"), waiting = frame_picture("btn_ready_2.png");
    ASSERT_EQ(ready.w, waiting.w);
    ASSERT_EQ(ready.h, waiting.h);
    // Not a darker copy: the words differ, so many pixels differ in hue, not only in brightness.
    int apart = 0;
    for (size_t i = 0; i < ready.px.size(); ++i) {
        auto ch = [](uint32_t v, int k) { return int((v >> (8 * k)) & 255); };
        const uint32_t a = ready.px[i], b = waiting.px[i];
        // Green leads in the call to get ready; the waiting look is not green-led.
        if ((ch(a, 1) > ch(a, 0) + 20) != (ch(b, 1) > ch(b, 0) + 20)) ++apart;
    }
    EXPECT_GT(apart, int(ready.px.size()) / 4);
    frames.removeSpriteFrames();
}

TEST_F(Pictures, DiscardPointerLeavesTheTilesUpperHalfClear) {
    auto& frames = eng::SpriteFrameCache::instance();
    frames.removeSpriteFrames();
    frames.addSpriteFramesWithFile("layout3d/plist/cards.plist");
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "card_point_" + std::to_string(i) + ".png";
        SCOPED_TRACE(name);
        Picture p = frame_picture(name);
        ASSERT_GT(p.h, 0);
        // The foot stands on the tile's centre; a tile on the table is at least 44 px high, so the lowest
        // 22 rows must stay empty, and the arrow must show above them.
        int above = 0, below = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.at(x, y) & 0xffffff) ++(y >= p.h - 22 ? below : above);
        EXPECT_EQ(below, 0);
        EXPECT_GT(above, 100);
    }
    frames.removeSpriteFrames();
}

}  // namespace
