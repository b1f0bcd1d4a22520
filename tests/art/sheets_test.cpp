// The drawn sheets and fonts as the engine reads them: every sheet parses with its frames inside its texture
// and apart from each other, the kit's sheets hold every frame the seat layouts and the own hand name with a
// face for every tile value, the table's sheet holds the clock, and every font's glyphs lie on its page.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "art_fixture.h"
#include "eng/resources.h"

namespace fs = std::filesystem;

namespace {

// Reads the sheets and fonts through the engine's own caches and file lookup, so a name passes
// only if the engine itself can find it. The fixture resets the resources around each test and
// points the lookup at the package and the drawn art. The frame tests collect names from layouts,
// lists or number ranges, load chosen sheets and ask the frame cache for each name. The last two
// tests walk the list of written art files instead and check geometry, one sheet or font at a
// time.
const fs::path kPackage = fs::path(MJ_SOURCE_DIR) / "packages/225";

class Sheets : public ::testing::Test {
protected:
    // The caches and the file lookup are process-wide singletons, so the reset comes first: frames
    // or search paths left by an earlier test could otherwise answer a lookup here.
    void SetUp() override {
        eng::resetResources();
        auto& fu = eng::FileUtils::instance();
        fu.setRoot(kPackage.string());
        // Two places are searched: the package, which holds the layouts, and the drawn art for it,
        // which holds the sheets.
        fu.setSearchPaths({kPackage.string(), (art_test::art_dir() / "225").string()});
    }
    void TearDown() override { eng::resetResources(); }
    // Loads just these sheets.
    static void load(std::initializer_list<const char*> sheets) {
        auto& frames = eng::SpriteFrameCache::instance();
        // Emptying the cache first makes a later lookup prove that the frame is in one of the
        // named sheets, not in one loaded before.
        frames.removeSpriteFrames();
        for (const char* s : sheets) frames.addSpriteFramesWithFile(s);
    }
    // Returns an assertion result instead of a bool so that a failure inside a long loop names the
    // absent frame.
    static ::testing::AssertionResult holds(const std::string& frame) {
        if (eng::SpriteFrameCache::instance().hasFrame(frame)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no frame " << frame;
    }
};

// Builds 43 values: 11..19, 21..29 and 31..39 from the two loops, then 41..47 and 50..58.
// Multiples of ten up to 40, and 48 and 49, are not in the list, so no frame is demanded for them.
std::vector<int> faceValues() {
    std::vector<int> v;
    for (int s : {10, 20, 30})
        for (int r = 1; r <= 9; ++r) v.push_back(s + r);
    for (int x = 41; x <= 47; ++x) v.push_back(x);
    for (int x = 50; x <= 58; ++x) v.push_back(x);
    return v;
}

// A frame template with "{NUM}" expanded as its users expand it: corner ids 1..7, givers' views 1..4, tile
// values otherwise.
std::vector<std::string> expand(const std::string& t) {
    // A name without the placeholder comes back alone, so callers can pass fixed names and
    // templates alike.
    auto at = t.find("{NUM}");
    if (at == std::string::npos) return {t};
    std::vector<int> nums = faceValues();
    // The prefix picks the number range. "corner_{NUM}_7.png" gives corner_1_7.png to
    // corner_7_7.png, while "hand_card_{NUM}.png" keeps the full list of 43 tile values.
    if (t.rfind("corner_", 0) == 0) nums = {1, 2, 3, 4, 5, 6, 7};
    if (t.rfind("direct_", 0) == 0) nums = {1, 2, 3, 4};
    std::vector<std::string> out;
    // The 5 is the length of "{NUM}". Only its first occurrence is replaced.
    for (int n : nums) out.push_back(t.substr(0, at) + std::to_string(n) + t.substr(at + 5));
    return out;
}

// Walks the whole JSON tree and gathers the strings held under "file" or "back" at any depth; the
// set drops repeats. A "file" or "back" that is not a string is searched like any other value, and
// plain numbers or strings under other keys add nothing.
void framesNamedIn(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            if ((k == "file" || k == "back") && v.is_string())
                for (auto& n : expand(v.get<std::string>())) out.insert(n);
            else framesNamedIn(v, out);
        }
    } else if (j.is_array()) {
        for (auto& v : j) framesNamedIn(v, out);
    }
}

// Gathers the names first and checks them at the end, so a frame named by several layouts is
// looked up once.
TEST_F(Sheets, KitSheetsHoldEveryFrameTheLayoutsAndTheOwnHandName) {
    load({"layout3d/plist/cards.plist", "layout3d/plist/backs.plist", "layout3d/plist/corners.plist"});
    std::set<std::string> named;
    for (const auto& f : fs::directory_iterator(kPackage / "layout3d/layout_4_14")) {
        std::ifstream in(f.path());
        // Parsing does not throw here: a layout that fails to parse becomes a discarded value,
        // which is neither object nor array and so adds no names.
        framesNamedIn(nlohmann::json::parse(in, nullptr, false), named);
    }
    // Guards against an empty pass: if the layouts yielded few names, the loop at the end would
    // have little to check and still succeed.
    ASSERT_GT(named.size(), 100u);
    // The own hand's records, the marks, the pointer, the operation bar and the ready-hand panel.
    for (const char* t : {"bottom_hand_1.png", "bottom_extra_bg.png", "bottom_extra_an.png", "hand_card_{NUM}.png",
                          "corner_{NUM}_7.png", "direct_bottom_{NUM}.png", "ting_tip.png", "ting_tip_da.png",
                          "ting_tip_duo.png", "btn_handle_handle_bg.png", "btn_handle_bg_hint.png", "ting_hint.png",
                          "ting_hu.png", "ting_split_big.png", "btn_no_trust.png"})
        for (auto& n : expand(t)) named.insert(n);
    for (int i = 1; i <= 6; ++i) {
        named.insert("card_point_" + std::to_string(i) + ".png");
        named.insert("btn_handle_btn_" + std::to_string(i) + ".png");
    }
    for (const auto& n : named) EXPECT_TRUE(holds(n));
}

// Three sides times 43 values make 129 names, such as hand_card_11.png. Only the face sheet is
// loaded, so a face placed in another sheet fails.
TEST_F(Sheets, EveryTileFaceIsInTheFaceSheetForEverySide) {
    load({"layout3d/plist/cards.plist"});
    for (const char* side : {"hand", "left", "right"})
        for (int v : faceValues()) EXPECT_TRUE(holds(std::string(side) + "_card_" + std::to_string(v) + ".png"));
}

TEST_F(Sheets, TableSheetHoldsTheWholeClock) {
    load({"layout3d/plist/table.plist"});
    EXPECT_TRUE(holds("clock_bg.png"));
    EXPECT_TRUE(holds("clock_bg2.png"));
    // The side and part digits are joined without an underscore, as in clock_0_11.png. Five winds,
    // four sides and two parts give 40 frames.
    for (int wind = 0; wind <= 4; ++wind)
        for (int side = 1; side <= 4; ++side)
            for (int part = 1; part <= 2; ++part)
                EXPECT_TRUE(holds("clock_" + std::to_string(wind) + "_" + std::to_string(side) + std::to_string(part) +
                                  ".png"));
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(holds("clock_guang" + std::to_string(n) + ".png"));
}

// Every sheet's frames lie inside its texture, none over another.
TEST_F(Sheets, EverySheetParsesWithItsFramesApart) {
    size_t sheets = 0;
    for (const auto& f : art_test::written_files()) {
        fs::path p(f);
        if (p.extension() != ".plist") continue;
        SCOPED_TRACE(f);
        ++sheets;
        auto& frames = eng::SpriteFrameCache::instance();
        frames.removeSpriteFrames();
        // The first path component is the package folder. For "225/a/b.plist" the search path
        // becomes the art folder's "225" and the sheet is loaded as "a/b.plist". The search paths
        // are replaced, not extended, so another package's file of the same name is not found
        // through them.
        eng::FileUtils::instance().setSearchPaths({(art_test::art_dir() / *p.begin()).string()});
        std::string rel = p.lexically_relative(*p.begin()).string();
        frames.addSpriteFramesWithFile(rel);
        std::vector<eng::Rect> rects;
        std::string texture;
        std::ifstream in(art_test::art_dir() / f);
        for (std::string line; std::getline(in, line);) {
            // Names are read from the plist text line by line, and only keys that start at the
            // first column count. Keys of the plist's own structure are unknown to the frame cache
            // and are skipped below.
            if (line.rfind("<key>", 0) != 0) continue;
            std::string name = line.substr(5, line.find("</key>") - 5);
            const eng::SpriteFrame* fr = frames.hasFrame(name) ? frames.getSpriteFrameByName(name) : nullptr;
            if (!fr) continue;
            EXPECT_FALSE(fr->rotated) << name;
            // The frame must be as wide in the sheet as its original picture, so no columns were
            // trimmed away.
            EXPECT_EQ(fr->rect.size.width, fr->originalSize.width) << name;
            rects.push_back(fr->rect);
            texture = fr->textureFile;
        }
        // Without this, a sheet whose frames were not recognised would pass with nothing compared,
        // and no texture name would be known for the next step.
        ASSERT_FALSE(rects.empty());
        const eng::Texture& tex = eng::TextureCache::instance().addImage(texture);
        ASSERT_FALSE(tex.missing) << texture;
        for (size_t i = 0; i < rects.size(); ++i) {
            const eng::Rect& a = rects[i];
            EXPECT_TRUE(a.origin.x >= 0 && a.origin.y >= 0 && a.getMaxX() <= tex.size.width &&
                        a.getMaxY() <= tex.size.height);
            // Starting at i + 1 compares each pair once and never a frame with itself.
            for (size_t k = i + 1; k < rects.size(); ++k) EXPECT_FALSE(a.intersectsRect(rects[k])) << i << " " << k;
        }
    }
    // Fails if the list of written files has shrunk or holds no sheets, when the loop would have
    // had nothing to test.
    EXPECT_GE(sheets, 8u);
}

// Every font names its page and each glyph lies on the page; the game's number fonts hold the digits (the
// frame's fonts hold the words they show, checked with the frame's art).
TEST_F(Sheets, EveryFontsGlyphsLieOnItsPage) {
    size_t fonts = 0;
    for (const auto& f : art_test::written_files()) {
        fs::path p = art_test::art_dir() / f;
        if (p.extension() != ".fnt") continue;
        SCOPED_TRACE(f);
        ++fonts;
        std::ifstream in(p);
        std::set<int> ids;
        double pageW = 0, pageH = 0;
        auto num = [](const std::string& line, const std::string& key) {
            // The leading space and the equals sign make the key match whole: asking for "x" does
            // not hit "xoffset=". In "char id=48 x=2" the value of "id" starts at its size plus 2
            // past the match, and stod stops at the next space. An absent key gives -1.
            auto at = line.find(" " + key + "=");
            return at == std::string::npos ? -1.0 : std::stod(line.substr(at + key.size() + 2));
        };
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("common", 0) == 0) {
                // The page size must be read before the glyph lines; while it is still 0, any
                // glyph with a positive extent fails the bounds checks.
                pageW = num(line, "scaleW");
                pageH = num(line, "scaleH");
                EXPECT_GT(num(line, "lineHeight"), 0);
            } else if (line.rfind("page", 0) == 0) {
                auto a = line.find("file=\"") + 6;
                // The page's file name is taken from between the quotes and looked up in the
                // font's own folder.
                EXPECT_TRUE(fs::exists(p.parent_path() / line.substr(a, line.find('"', a) - a)));
            } else if (line.rfind("char ", 0) == 0) {
                // The space after "char" in the test above keeps the "chars count=" line from
                // being read as a glyph.
                ids.insert(int(num(line, "id")));
                EXPECT_LE(num(line, "x") + num(line, "width"), pageW);
                EXPECT_LE(num(line, "y") + num(line, "height"), pageH);
            }
        }
        if (f.rfind("225/frame/", 0) != 0) {
            // Glyph ids are character codes, so the digits are ids 48 to 57.
            for (int d = '0'; d <= '9'; ++d) EXPECT_TRUE(ids.count(d)) << char(d);
        }
    }
    EXPECT_GE(fonts, 10u);
}

}  // namespace
