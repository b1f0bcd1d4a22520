// The game's skeletal animations as drawn: each movement of the dice shows its own number, and the two dice,
// 26 apart as the table places them, stand clear of each other.
#include <gtest/gtest.h>

#include <cairo.h>

#include <vector>

#include "art_fixture.h"
#include "eng/armature.h"
#include "eng/resources.h"

namespace {

const std::string kSrc = MJ_SOURCE_DIR "/packages/225";

// A PNG decoded into rows from the top, w pixels each. If the file can't be read, w and h stay 0
// and px stays empty, so check w before calling at(), which does no bounds check.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // 0xAARRGGBB, premultiplied
    explicit Picture(const std::string& path) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            w = cairo_image_surface_get_width(s);
            h = cairo_image_surface_get_height(s);
            // The stride counts bytes and may exceed w * 4, so it is added to the byte pointer
            // before the cast to pixels.
            const int stride = cairo_image_surface_get_stride(s);
            const unsigned char* d = cairo_image_surface_get_data(s);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) px.push_back(reinterpret_cast<const uint32_t*>(d + y * stride)[x]);
        }
        cairo_surface_destroy(s);
    }
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    bool opaque(int x, int y) const { return (at(x, y) >> 24) > 200; }
    // The mean of the three channels decides, so a pure red pip is dark too: (255 + 0 + 0) / 3 =
    // 85. Opacity is tested first because a clear pixel is all zeros and would otherwise count as
    // dark.
    bool dark(int x, int y) const {
        uint32_t p = at(x, y);
        return opaque(x, y) && (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3 < 170;
    }
};

// Starts inside out, so the first opaque pixel sets all four bounds. Without one, maxX and maxY
// stay -1.
struct Span { int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1; };

Span opaqueSpan(const Picture& p) {
    Span s;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.opaque(x, y)) s = {std::min(s.minX, x), std::max(s.maxX, x), std::min(s.minY, y), std::max(s.maxY, y)};
    return s;
}

// The pips: dark blots inside the die's face, away from its border.
int pips(const Picture& p) {
    const Span s = opaqueSpan(p);
    // An eighth is cut from each side: a die opaque from 0 to 80 is searched from 10 to 70.
    const int ix = (s.maxX - s.minX) / 8, iy = (s.maxY - s.minY) / 8;
    std::vector<char> seen(p.px.size(), 0);
    int blots = 0;
    for (int y = s.minY + iy; y <= s.maxY - iy; ++y)
        for (int x = s.minX + ix; x <= s.maxX - ix; ++x) {
            if (seen[size_t(y) * p.w + x] || !p.dark(x, y)) continue;
            ++blots;
            std::vector<std::pair<int, int>> todo{{x, y}};
            // Pixels are marked when queued, not when taken out, so none is queued twice.
            seen[size_t(y) * p.w + x] = 1;
            while (!todo.empty()) {
                auto [cx, cy] = todo.back();
                todo.pop_back();
                // Only the four straight neighbours join a blot; two blots that touch at a corner
                // count as two.
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int nx = cx + dx, ny = cy + dy;
                    // The fill keeps to the inset area, so it can't run into the dark border or
                    // past the picture's edge.
                    if (nx < s.minX + ix || nx > s.maxX - ix || ny < s.minY + iy || ny > s.maxY - iy) continue;
                    if (seen[size_t(ny) * p.w + nx] || !p.dark(nx, ny)) continue;
                    seen[size_t(ny) * p.w + nx] = 1;
                    todo.push_back({nx, ny});
                }
            }
        }
    return blots;
}

TEST(GameAnimations, EachDieMovementShowsItsNumberAndTheDiceStandApart) {
    auto& fu = eng::FileUtils::instance();
    fu.reset();
    fu.setRoot(kSrc);
    fu.setSearchPaths({kSrc, (art_test::art_dir() / "225").string()});
    auto& arm = eng::ArmatureDataManager::instance();
    arm.clear();
    arm.addArmatureFileInfo("pelmoramajiang/image/animation/dh_shaizi");
    const eng::ArmatureData* d = arm.getArmatureData("dh_shaizi");
    ASSERT_NE(d, nullptr);
    for (int n = 1; n <= 6; ++n) {
        // With the offsets -62 and -36, the left die's last opaque column must be less than 26
        // beyond the right die's first: 30 and 5 pass (-32 < -31), 31 and 5 fail.
        Span sides[2];
        for (int side = 0; side < 2; ++side) {
            const std::string movement = std::to_string(n) + (side == 0 ? "dian_L" : "dian_R");
            SCOPED_TRACE(movement);
            auto it = d->images.find(movement);
            ASSERT_NE(it, d->images.end());
            // Position 0 means that the path starts with the art folder, so the picture was not
            // taken from the package folder.
            ASSERT_EQ(it->second.find(art_test::art_dir().string()), 0u) << it->second;
            Picture p(it->second);
            ASSERT_GT(p.w, 0);
            // The picture fills the armature's box, so the box places it.
            EXPECT_EQ(eng::Size(float(p.w), float(p.h)), d->size);
            EXPECT_EQ(pips(p), n);
            sides[side] = opaqueSpan(p);
        }
        // The dice stand at x -62 and -36 of the table's dice widget.
        EXPECT_LT(sides[0].maxX - 62, sides[1].minX - 36) << n;
    }
    arm.clear();
}

}  // namespace
