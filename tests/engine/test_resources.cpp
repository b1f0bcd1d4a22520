// File lookup, size manifests, textures, sprite sheets and bitmap fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "eng/eng.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() /
               ("engres_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    void write(const std::string& rel, const std::string& text) const {
        fs::create_directories((path / rel).parent_path());
        std::ofstream(path / rel, std::ios::binary) << text;
    }
    std::string str() const { return path.string(); }
};

// A minimal PNG: signature and an IHDR chunk are all the size reader needs.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t v : {w, h})
        for (int k = 3; k >= 0; --k) s.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    s += std::string("\x08\x06\0\0\0", 5);
    return s;
}

class Resources : public ::testing::Test {
protected:
    void SetUp() override { Director::reset(); }
    void TearDown() override { Director::reset(); }
    TempDir dir;
};

TEST_F(Resources, SearchPathsAreTriedInOrderRelativeToTheRoot) {
    dir.write("a/x.txt", "from a");
    dir.write("b/x.txt", "from b");
    dir.write("b/y.txt", "only b");
    auto& fu = FileUtils::instance();
    fu.setRoot(dir.str());
    fu.addSearchPath("a");
    fu.addSearchPath("b");
    EXPECT_EQ(fu.getStringFromFile("x.txt"), "from a");
    EXPECT_EQ(fu.getStringFromFile("y.txt"), "only b");
    EXPECT_EQ(fu.fullPathForFilename("y.txt"), (dir.path / "b/y.txt").string());
    fu.addSearchPath("b", true);
    EXPECT_EQ(fu.getStringFromFile("x.txt"), "from b");
    // A path climbing out of a search path reaches the sibling folder, as the host resolves it.
    EXPECT_EQ(fu.getStringFromFile("../b/y.txt"), "only b");

    EXPECT_EQ(fu.getStringFromFile("nope.txt"), "");
    EXPECT_TRUE(ResourceLog::instance().wasMissing("nope.txt"));
    EXPECT_FALSE(fu.isFileExist("nope2.txt"));
}

// However a search path or a name is spelt, the file is found at its normal path; a file that turns up after
// a miss is found at the next look-up.
TEST_F(Resources, FullPathsAreNormalWhateverTheSpelling) {
    dir.write("b/y.txt", "y");
    dir.write("b/sub/z.txt", "z");
    dir.write("top.txt", "t");
    struct Case { const char* searchPath; const char* name; const char* found; };
    const Case cases[] = {
        {"b", "y.txt", "b/y.txt"},
        {"b/", "sub/z.txt", "b/sub/z.txt"},
        {"./b/.", "y.txt", "b/y.txt"},
        {"a/../b", "./sub//z.txt", "b/sub/z.txt"},
        {"b/sub", "../y.txt", "b/y.txt"},
        {"b", "top.txt", "top.txt"},  // the root is tried after the search paths
        {".", "b/./y.txt", "b/y.txt"},
        {"b", "nope.txt", nullptr},
    };
    auto& fu = FileUtils::instance();
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.searchPath) + " " + c.name);
        fu.setRoot(dir.str());
        fu.setSearchPaths({c.searchPath});
        EXPECT_EQ(fu.fullPathForFilename(c.name), c.found ? (dir.path / c.found).string() : "");
        // The same answer with the search path given as an absolute folder.
        fu.setSearchPaths({dir.str() + "/" + c.searchPath});
        EXPECT_EQ(fu.fullPathForFilename(c.name), c.found ? (dir.path / c.found).string() : "");
    }
    EXPECT_FALSE(fu.isFileExist("late.txt"));
    dir.write("b/late.txt", "late");
    EXPECT_EQ(fu.getStringFromFile("late.txt"), "late");
    EXPECT_TRUE(ResourceLog::instance().wasMissing("nope.txt"));
}

// Manifest answers follow every change of the search paths and the root.
TEST_F(Resources, ManifestAnswersFollowThePathsAndTheRoot) {
    dir.write("a/sizes.json", R"({"x.png": [1, 2]})");
    dir.write("b/sizes.json", R"({"x.png": [3, 4], "y.png": [5, 6]})");
    auto& fu = FileUtils::instance();
    fu.setRoot(dir.str());
    fu.addSearchPath("a");
    EXPECT_EQ(fu.manifestSize("x.png"), Size(1, 2));
    EXPECT_FALSE(fu.manifestSize("y.png"));
    EXPECT_FALSE(fu.manifestSize("../b/y.png"));
    fu.addSearchPath("b");
    EXPECT_EQ(fu.manifestSize("y.png"), Size(5, 6));
    EXPECT_EQ(fu.manifestSize("../b/y.png"), Size(5, 6));
    EXPECT_EQ(fu.manifestSize("x.png"), Size(1, 2));
    fu.setSearchPaths({"b", "a"});
    EXPECT_EQ(fu.manifestSize("x.png"), Size(3, 4));
    EXPECT_EQ(fu.manifestSize("./x.png"), Size(3, 4));
    EXPECT_EQ(fu.manifestSize("../a/x.png"), Size(1, 2));
    // Locations are worked out from the root of the moment; names as listed still answer.
    fu.setRoot(dir.str() + "/elsewhere");
    EXPECT_FALSE(fu.manifestSize("../a/x.png"));
    EXPECT_EQ(fu.manifestSize("x.png"), Size(3, 4));
}

TEST_F(Resources, TextureSizeComesFromThePngThenTheManifestThenTheDefault) {
    dir.write("pkg/img/real.png", pngHeader(37, 21));
    dir.write("pkg/img/broken.png", "not a png");
    dir.write("pkg/sizes.json", R"({"img/listed.png": [120, 44], "img/broken.png": [9, 8], "bad": "x",
                                    "neg": [-1, 3]})");
    dir.write("pkg/sizes-more.json", R"({"img/other.png": [5, 6], "img/listed.png": [1, 1]})");
    dir.write("pkg/sizes-damaged.json", R"({"img/z.png": [1, )");
    auto& fu = FileUtils::instance();
    fu.setRoot(dir.str());
    fu.addSearchPath("pkg");

    struct Case { const char* name; Size size; bool missing; };
    const Case cases[] = {
        {"img/real.png", {37, 21}, false},
        {"img/listed.png", {120, 44}, false},  // sizes.json is read before sizes-*.json
        {"img/other.png", {5, 6}, false},
        {"img/broken.png", {9, 8}, false},     // a damaged image falls back to the manifest
        {"img/none.png", kMissingSize, true},
        {"neg", kMissingSize, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture& t = TextureCache::instance().addImage(c.name);
        EXPECT_EQ(t.size, c.size);
        EXPECT_EQ(t.missing, c.missing);
        EXPECT_EQ(ResourceLog::instance().wasMissing(c.name), c.missing);
    }
    // A sibling folder's manifest answers a path that climbs over to it.
    dir.write("lobby/sizes.json", R"({"prop_1.png": [70, 71]})");
    fu.addSearchPath("lobby");
    EXPECT_EQ(TextureCache::instance().addImage("../lobby/prop_1.png").size, Size(70, 71));

    auto sprite = Sprite::create("img/none.png");
    EXPECT_EQ(sprite->getContentSize(), kMissingSize);
    EXPECT_TRUE(sprite->texture().missing);
    EXPECT_EQ(Sprite::create("img/real.png")->getContentSize(), Size(37, 21));
}

const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>tile_1.png</key>
    <dict>
      <key>frame</key><string>{{2,4},{30,40}}</string>
      <key>offset</key><string>{1,-2}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{0,0},{30,40}}</string>
      <key>sourceSize</key><string>{32,44}</string>
    </dict>
    <key>tile_2.png</key>
    <dict>
      <key>textureRect</key><string>{{40,4},{20,10}}</string>
      <key>spriteOffset</key><string>{0,0}</string>
      <key>textureRotated</key><true/>
      <key>spriteSourceSize</key><string>{22,12}</string>
    </dict>
    <key>old.png</key>
    <dict>
      <key>x</key><integer>5</integer><key>y</key><integer>6</integer>
      <key>width</key><integer>7</integer><key>height</key><integer>8</integer>
      <key>offsetX</key><real>0.5</real><key>offsetY</key><real>0</real>
      <key>originalWidth</key><integer>-9</integer><key>originalHeight</key><integer>10</integer>
    </dict>
    <key>junk.png</key><string>not a dict</string>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>tiles.png</string>
  </dict>
</dict>
</plist>)";

TEST_F(Resources, SheetFramesAreReadFromThePropertyList) {
    dir.write("pkg/sheets/tiles.plist", kSheet);
    dir.write("pkg/sheets/tiles.png", pngHeader(64, 64));
    auto& fu = FileUtils::instance();
    fu.setRoot(dir.str());
    fu.addSearchPath("pkg");
    auto& sfc = SpriteFrameCache::instance();
    sfc.addSpriteFramesWithFile("sheets/tiles.plist");
    EXPECT_TRUE(sfc.isSpriteFramesWithFileLoaded("sheets/tiles.plist"));
    EXPECT_EQ(sfc.frameCount(), 3u);

    const SpriteFrame* f1 = sfc.getSpriteFrameByName("tile_1.png");
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->rect, Rect(2, 4, 30, 40));
    EXPECT_EQ(f1->offset, Vec2(1, -2));
    EXPECT_FALSE(f1->rotated);
    EXPECT_EQ(f1->originalSize, Size(32, 44));
    EXPECT_EQ(f1->textureFile, (dir.path / "pkg/sheets/tiles.png").string());
    EXPECT_EQ(f1->sheet, "sheets/tiles.plist");

    const SpriteFrame* f2 = sfc.getSpriteFrameByName("tile_2.png");
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f2->rect, Rect(40, 4, 20, 10));
    EXPECT_TRUE(f2->rotated);
    EXPECT_EQ(f2->originalSize, Size(22, 12));

    const SpriteFrame* f3 = sfc.getSpriteFrameByName("old.png");
    ASSERT_NE(f3, nullptr);
    EXPECT_EQ(f3->rect, Rect(5, 6, 7, 8));
    EXPECT_EQ(f3->originalSize, Size(9, 10));

    auto s = Sprite::createWithSpriteFrameName("tile_1.png");
    EXPECT_EQ(s->getContentSize(), Size(32, 44));
    EXPECT_TRUE(s->texture().fromSheet);
    EXPECT_FALSE(s->texture().missing);
    EXPECT_TRUE(s->setSpriteFrame("tile_2.png"));
    EXPECT_EQ(s->getContentSize(), Size(22, 12));

    EXPECT_EQ(sfc.getSpriteFrameByName("unknown.png"), nullptr);
    EXPECT_TRUE(ResourceLog::instance().missingFrames().count("unknown.png"));

    sfc.removeSpriteFramesFromFile("sheets/tiles.plist");
    EXPECT_FALSE(sfc.hasFrame("tile_1.png"));
    EXPECT_EQ(sfc.getSpriteFrameByName("tile_1.png"), nullptr);  // just asked for, and gone all the same
    EXPECT_FALSE(sfc.isSpriteFramesWithFileLoaded("sheets/tiles.plist"));
}

// How a sheet's dictionaries read: a value belongs to the key just before it, the first of a repeated key is
// the one read, and a member read as a number, a flag or a text takes only the types it can read.
TEST_F(Resources, SheetDictionariesKeepTheirRules) {
    dir.write("rules.plist", R"(<plist><dict>
      <key>metadata</key><string>not a dict</string>
      <key>metadata</key><dict><key>textureFileName</key><string>second.png</string></dict>
      <key>frames</key><dict>
        <key>first.png</key><dict>
          <key>frame</key><string>{{1,2},{3,4}}</string><key>frame</key><string>{{9,9},{9,9}}</string>
          <key>rotated</key><integer>2</integer><key>ignored</key><key>offset</key><string>{5,6}</string>
          <dict/><key>sourceSize</key><integer>7</integer>
        </dict>
        <key>plain.png</key><dict>
          <key>x</key><string>{11}</string><key>y</key><true/><key>width</key><real>-12.5</real>
          <key>height</key><integer>13</integer><key>originalWidth</key><array/>
          <key>textureRotated</key><false/>
        </dict>
        <key></key><dict><key>frame</key><string>{{1,1},{1,1}}</string></dict>
        <key>no_place.png</key><dict><key>offset</key><string>{1,1}</string></dict>
        <key>first.png</key><dict><key>frame</key><string>{{20,20},{2,2}}</string></dict>
      </dict>
    </dict></plist>)");
    FileUtils::instance().setRoot(dir.str());
    auto& sfc = SpriteFrameCache::instance();
    sfc.addSpriteFramesWithFile("rules.plist");
    EXPECT_EQ(sfc.frameCount(), 2u);
    const SpriteFrame* first = sfc.getSpriteFrameByName("first.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rect, Rect(20, 20, 2, 2));  // the later frame of the same name replaces the earlier
    const SpriteFrame* plain = sfc.getSpriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->rect, Rect(11, 0, 12.5f, 13));
    EXPECT_EQ(plain->originalSize, Size(12.5f, 13));
    EXPECT_FALSE(plain->rotated);
    EXPECT_EQ(plain->textureFile, "rules.png");  // metadata that is no dict names nothing (and no image is there)
    sfc.removeSpriteFramesFromFile("rules.plist");

    dir.write("one.plist", R"(<plist><dict><key>frames</key><dict>
        <key>a.png</key><dict>
          <key>frame</key><string>{{1,2},{3,4}}</string><key>frame</key><string>{{9,9},{9,9}}</string>
          <key>rotated</key><integer>2</integer><key>ignored</key><key>offset</key><string>{5,6}</string>
          <dict/><key>sourceSize</key><integer>7</integer>
        </dict></dict>
      <key>metadata</key><dict><key>realTextureFileName</key><string></string>
        <key>textureFileName</key><string>pic.png</string></dict>
    </dict></plist>)");
    sfc.addSpriteFramesWithFile("one.plist");
    const SpriteFrame* a = sfc.getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, Rect(1, 2, 3, 4));  // the first of a repeated key
    EXPECT_TRUE(a->rotated);               // a number not 0
    EXPECT_EQ(a->offset, Vec2(5, 6));      // a key with no value gives way to the next key
    EXPECT_EQ(a->originalSize, Size(3, 4));  // a size that is no text: the frame's own
    EXPECT_EQ(a->textureFile, "pic.png");  // an empty name passed over
}

// A file is read whole, whether it holds what its status says or more: files the kernel makes claim no size.
TEST_F(Resources, FilesAreReadWholeWhateverSizeTheyClaim) {
    auto bytesOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (size_t n : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(4097), size_t(100000)}) {
        std::string text(n, '\0');
        for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>('a' + i % 23);
        const std::string name = "f" + std::to_string(n) + ".txt";
        dir.write(name, text);
        EXPECT_EQ(readRegularFile((dir.path / name).string()), text) << n;
    }
    for (const char* claimsNoSize : {"/proc/self/auxv", "/proc/self/environ", "/proc/self/cmdline"}) {
        const std::string read = readRegularFile(claimsNoSize);
        EXPECT_FALSE(read.empty()) << claimsNoSize;
        EXPECT_EQ(read, bytesOf(claimsNoSize)) << claimsNoSize;
    }
}

// Numbers in sheets and fonts read as strtof reads them, however they are spelt: a sign, a leading or trailing
// point, an exponent, the last digits of a fraction, values beyond the range of floats, hexadecimal in fonts.
TEST_F(Resources, SheetAndFontNumbersReadAsStrtofReadsThem) {
    auto f = [](const char* s) { return std::strtof(s, nullptr); };
    dir.write("n.plist", R"(<plist><dict><key>frames</key><dict>
        <key>a.png</key><dict><key>frame</key><string>{{+3,-0},{1e1,.5}}</string>
          <key>offset</key><string>{-.25,1.00000006}</string><key>sourceSize</key><string>{1e40,2.5e-3}</string></dict>
        <key>b.png</key><dict><key>frame</key><string>{{1-2,0.1e+1},{2e,3.}}</string>
          <key>offset</key><string>{16777217,-1e-50}</string></dict>
        <key>c.png</key><dict><key>frame</key><string>{{007,-0},{1234567,12345678}}</string>
          <key>offset</key><string>{5-3,-25e-1}</string></dict>
      </dict></dict></plist>)");
    FileUtils::instance().setRoot(dir.str());
    auto& sfc = SpriteFrameCache::instance();
    sfc.addSpriteFramesWithFile("n.plist");
    const SpriteFrame* a = sfc.getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, Rect(3, 0, 10, 0.5f));
    EXPECT_EQ(a->offset, Vec2(-0.25f, f("1.00000006")));
    EXPECT_EQ(a->originalSize, Size(0, f("2.5e-3")));  // beyond the range: 0
    const SpriteFrame* b = sfc.getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, Rect(1, 1, 2, 3));  // each number up to where it stops
    EXPECT_EQ(b->offset, Vec2(f("16777217"), 0));
    const SpriteFrame* c = sfc.getSpriteFrameByName("c.png");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->rect, Rect(7, 0, 1234567, 12345678));
    EXPECT_EQ(c->offset, Vec2(5, -2.5f));

    dir.write("n.fnt", "common lineHeight=30\n"
                       "char id=65 x=0x10 y=+2 width=3.5 height=1e1 xoffset=-.5 yoffset=1.00000006 xadvance=7e0\n"
                       "char id=66 x=1 y=1 width=2 height=2 xoffset=1e39 yoffset=0x1 xadvance=.25\n");
    const BitmapFont& font = FontCache::instance().font("n.fnt");
    ASSERT_EQ(font.glyphs.size(), 2u);
    const BitmapGlyph& g = font.glyphs.at(U'A');
    EXPECT_EQ(g.rect, Rect(16, 2, 3.5f, 10));
    EXPECT_EQ(g.xoffset, -0.5f);
    EXPECT_EQ(g.yoffset, f("1.00000006"));
    EXPECT_EQ(g.xadvance, 7);
    const BitmapGlyph& h = font.glyphs.at(U'B');
    EXPECT_EQ(h.xoffset, 0);  // beyond the glyph's reach: the default
    EXPECT_EQ(h.yoffset, 1);
    EXPECT_EQ(h.xadvance, 0.25f);
}

TEST_F(Resources, MissingSheetTakesFrameSizesFromTheManifestWhileLoaded) {
    dir.write("pkg/sizes.json", R"({"hu_btn.png": [90, 30]})");
    auto& fu = FileUtils::instance();
    fu.setRoot(dir.str());
    fu.addSearchPath("pkg");
    auto& sfc = SpriteFrameCache::instance();

    // No sheet with a missing file loaded yet: the manifest alone does not make a frame.
    EXPECT_EQ(sfc.getSpriteFrameByName("hu_btn.png"), nullptr);
    sfc.addSpriteFramesWithFile("sheets/absent.plist");
    EXPECT_TRUE(ResourceLog::instance().missingFiles().count("sheets/absent.plist"));
    const SpriteFrame* f = sfc.getSpriteFrameByName("hu_btn.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->originalSize, Size(90, 30));

    auto b = Button::create("hu_btn.png", "", "", TextureResType::PLIST);
    EXPECT_EQ(b->getContentSize(), Size(90, 30));
    EXPECT_TRUE(b->normalTexture().missing);  // drawn as a placeholder
    auto unknown = ImageView::create("nothing.png", TextureResType::PLIST);
    EXPECT_EQ(unknown->getContentSize(), kMissingSize);
    EXPECT_TRUE(ResourceLog::instance().missingFrames().count("nothing.png"));

    sfc.removeSpriteFramesFromFile("sheets/absent.plist");
    EXPECT_EQ(sfc.getSpriteFrameByName("hu_btn.png"), nullptr);
}

TEST_F(Resources, DamagedSheetsAndFontsNeverCrash) {
    const std::string texts[] = {"", "<plist><dict><key>frames</key>", "garbage \x01\x02",
                                 "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key>"
                                 "<string>{{1,2}}</string></dict></dict></dict></plist>",
                                 "<plist><array/></plist>"};
    auto& fu = FileUtils::instance();
    fu.setRoot(dir.str());
    for (size_t i = 0; i < std::size(texts); ++i) {
        std::string name = "bad" + std::to_string(i) + ".plist";
        dir.write(name, texts[i]);
        SpriteFrameCache::instance().addSpriteFramesWithFile(name);
        EXPECT_TRUE(SpriteFrameCache::instance().isSpriteFramesWithFileLoaded(name));
    }
    EXPECT_EQ(SpriteFrameCache::instance().frameCount(), 0u);

    dir.write("good.fnt", "info face=\"x\" size=32\ncommon lineHeight=38 base=30\n");
    dir.write("bad.fnt", "common lineHeight=abc\n");
    EXPECT_EQ(FontCache::instance().lineHeight("good.fnt"), 38);
    EXPECT_EQ(FontCache::instance().lineHeight("bad.fnt"), 24);
    EXPECT_EQ(FontCache::instance().lineHeight("none.fnt"), 24);
    EXPECT_TRUE(ResourceLog::instance().wasMissing("none.fnt"));
}

// Sheets and fonts are parsed once a process, yet every room entry sees the files as they are then: a file
// rewritten in between is read again, and where the sheet's image lies is looked for again.
TEST_F(Resources, SheetsAndFontsAreReadAsTheyAreAtEveryEntry) {
    auto sheet = [](int w, int h) {
        return "<plist><dict><key>frames</key><dict><key>f.png</key><dict><key>frame</key><string>{{0,0},{" +
               std::to_string(w) + "," + std::to_string(h) + "}}</string></dict></dict></dict></plist>";
    };
    auto enter = [&] {
        resetResources();
        FileUtils::instance().setRoot(dir.str());
        SpriteFrameCache::instance().addSpriteFramesWithFile("s.plist");
        return SpriteFrameCache::instance().getSpriteFrameByName("f.png");
    };
    dir.write("s.plist", sheet(30, 20));
    dir.write("f.fnt", "common lineHeight=38\n");
    const SpriteFrame* f = enter();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->originalSize, Size(30, 20));
    EXPECT_EQ(f->textureFile, "s.png");  // not on disk: the name as asked
    EXPECT_EQ(FontCache::instance().lineHeight("f.fnt"), 38);

    f = enter();  // the same files again
    ASSERT_TRUE(f);
    EXPECT_EQ(f->originalSize, Size(30, 20));
    EXPECT_EQ(FontCache::instance().lineHeight("f.fnt"), 38);

    dir.write("s.plist", sheet(40, 10));
    dir.write("f.fnt", "common lineHeight=50\n");
    dir.write("s.png", pngHeader(64, 64));
    f = enter();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->originalSize, Size(40, 10));
    EXPECT_EQ(f->textureFile, (dir.path / "s.png").string());
    EXPECT_EQ(FontCache::instance().lineHeight("f.fnt"), 50);
    EXPECT_EQ(TextureCache::instance().addImage("s.png").size, Size(64, 64));

    dir.write("s.plist", "damaged");
    dir.write("s.png", pngHeader(32, 16));  // the same length
    EXPECT_EQ(enter(), nullptr);
    EXPECT_EQ(TextureCache::instance().addImage("s.png").size, Size(32, 16));
}

// Once a file has been left alone long enough (here at once), its stamp vouches for it at the next entry and
// it is not read again; every change that alters the stamp is seen all the same.
TEST_F(Resources, FilesChangedBetweenEntriesAreReadAgainWhenTheirStampVouches) {
    auto sheet = [](int w, int h) {
        return "<plist><dict><key>frames</key><dict><key>f.png</key><dict><key>frame</key><string>{{0,0},{" +
               std::to_string(w) + "," + std::to_string(h) + "}}</string></dict></dict></dict></plist>";
    };
    struct Look {
        float lineHeight;
        std::optional<Size> frame;
        Size image;
    };
    auto enter = [&] {
        resetResources();
        auto& fu = FileUtils::instance();
        fu.setQuietTime(std::chrono::nanoseconds(0));
        fu.setRoot(dir.str());
        fu.setSearchPaths({"a", "b"});
        SpriteFrameCache::instance().addSpriteFramesWithFile("s.plist");
        const SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName("f.png");
        return Look{FontCache::instance().lineHeight("f.fnt"), f ? std::optional(f->originalSize) : std::nullopt,
                    TextureCache::instance().addImage("s.png").size};
    };
    auto writeAll = [&](const std::string& folder, int v) {
        dir.write(folder + "/f.fnt", "common lineHeight=" + std::to_string(v) + "\n");
        dir.write(folder + "/s.plist", sheet(v, 20));
        dir.write(folder + "/s.png", pngHeader(v, 16));
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
        Look expected;
    };
    const Case cases[] = {
        {"rewritten at another length",
         [&] {
             writeAll("b", 100);
             dir.write("b/s.png", pngHeader(100, 16) + "x");
         },
         {100, Size(100, 20), Size(100, 16)}},
        {"replaced by another file of the same length",
         [&] {
             writeAll("tmp", 50);
             for (auto n : {"f.fnt", "s.plist", "s.png"}) fs::rename(dir.path / "tmp" / n, dir.path / "b" / n);
         },
         {50, Size(50, 20), Size(50, 16)}},
        {"removed",
         [&] {
             for (auto n : {"f.fnt", "s.plist", "s.png"}) fs::remove(dir.path / "b" / n);
         },
         {24, std::nullopt, kMissingSize}},
        {"shadowed on an earlier search path", [&] { writeAll("a", 70); }, {70, Size(70, 20), Size(70, 16)}},
        {"written again with the same bytes",
         [&] {
             for (auto n : {"f.fnt", "s.plist", "s.png"}) fs::remove(dir.path / "b" / n);
             writeAll("b", 40);
         },
         {40, Size(40, 20), Size(40, 16)}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.change);
        fs::remove_all(dir.path / "a");
        writeAll("b", 40);
        enter();
        Look before = enter();  // the second entry takes the files on their stamps
        EXPECT_EQ(before.lineHeight, 40);
        EXPECT_EQ(before.frame, Size(40, 20));
        EXPECT_EQ(before.image, Size(40, 16));
        c.apply();
        Look after = enter();
        EXPECT_EQ(after.lineHeight, c.expected.lineHeight);
        EXPECT_EQ(after.frame, c.expected.frame);
        EXPECT_EQ(after.image, c.expected.image);
    }
}

// A font found under a root given relative to the working folder is read where it was found.
TEST_F(Resources, FontsAreReadWhereTheyWereFound) {
    dir.write("pkg/f.fnt", "common lineHeight=38\npage id=0 file=\"f.png\"\n");
    auto& fu = FileUtils::instance();
    fu.setRoot(fs::relative(dir.path).string());
    fu.addSearchPath("pkg");
    const BitmapFont& f = FontCache::instance().font("f.fnt");
    EXPECT_EQ(f.lineHeight, 38);
    EXPECT_EQ(fs::path(f.page), fs::relative(dir.path / "pkg/f.png"));
    EXPECT_TRUE(ResourceLog::instance().missingFiles().empty());
}

TEST_F(Resources, ResetDropsCachesRecordsAndSearchPaths) {
    dir.write("pkg/sizes.json", R"({"a.png": [3, 4]})");
    auto& fu = FileUtils::instance();
    fu.setRoot(dir.str());
    fu.addSearchPath("pkg");
    TextureCache::instance().addImage("a.png");
    TextureCache::instance().addImage("b.png");
    SpriteFrameCache::instance().addSpriteFramesWithFile("x.plist");
    AnimationCache::instance().addAnimation(Animation::create().get(), "anim");
    resetResources();
    EXPECT_TRUE(fu.getSearchPaths().empty());
    EXPECT_EQ(fu.root(), ".");
    EXPECT_FALSE(fu.manifestSize("a.png"));
    EXPECT_EQ(TextureCache::instance().count(), 0u);
    EXPECT_TRUE(SpriteFrameCache::instance().loadedSheets().empty());
    EXPECT_TRUE(ResourceLog::instance().missingFiles().empty());
    EXPECT_EQ(AnimationCache::instance().getAnimation("anim"), nullptr);
}

}  // namespace

namespace {

// An image view asked for the same frame again sees what changed in between: a sheet loaded or dropped, the
// record of misses cleared, a texture dropped from the cache and found on a new search path.
TEST_F(Resources, ImageViewsLookAgainAfterTheCachesChange) {
    dir.write("s.plist", R"(<plist><dict><key>frames</key><dict>
        <key>f.png</key><dict><key>frame</key><string>{{0,0},{30,20}}</string>
        <key>sourceSize</key><string>{30,20}</string></dict></dict>
        <key>metadata</key><dict><key>textureFileName</key><string>s.png</string></dict></dict></plist>)");
    FileUtils::instance().setRoot(dir.str());
    auto iv = ImageView::create("f.png", TextureResType::PLIST);
    EXPECT_TRUE(iv->texture().missing);
    EXPECT_EQ(iv->getContentSize(), kMissingSize);

    SpriteFrameCache::instance().addSpriteFramesWithFile("s.plist");
    iv->loadTexture("f.png", TextureResType::PLIST);
    EXPECT_EQ(iv->getContentSize(), Size(30, 20));
    EXPECT_TRUE(iv->texture().fullPath.empty());  // the sheet's image is not there

    // Two more sheets of one image: the image goes away while a frame of the first is looked up, and the
    // second, loaded once it is back, finds it.
    auto sheetOf = [](const std::string& frame) {
        return "<plist><dict><key>frames</key><dict><key>" + frame +
               "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict></dict><key>metadata</key>"
               "<dict><key>textureFileName</key><string>i.png</string></dict></dict></plist>";
    };
    dir.write("t.plist", sheetOf("g.png"));
    dir.write("u.plist", sheetOf("h.png"));
    dir.write("i.png", pngHeader(64, 64));
    SpriteFrameCache::instance().addSpriteFramesWithFile("t.plist");
    fs::remove(dir.path / "i.png");
    EXPECT_TRUE(ImageView::create("g.png", TextureResType::PLIST)->texture().fullPath.empty());
    dir.write("i.png", pngHeader(64, 64));
    SpriteFrameCache::instance().addSpriteFramesWithFile("u.plist");
    EXPECT_EQ(ImageView::create("h.png", TextureResType::PLIST)->texture().fullPath, (dir.path / "i.png").string());

    ResourceLog::instance().clear();
    SpriteFrameCache::instance().removeSpriteFramesFromFile("s.plist");
    iv->loadTexture("f.png", TextureResType::PLIST);
    EXPECT_EQ(iv->getContentSize(), kMissingSize);
    EXPECT_TRUE(ResourceLog::instance().wasMissing("f.png"));

    dir.write("img/a.png", pngHeader(12, 8));
    iv->loadTexture("a.png");
    EXPECT_TRUE(iv->texture().missing);
    FileUtils::instance().addSearchPath("img");
    TextureCache::instance().removeTextureForKey("a.png");  // the cache keeps a miss until then
    iv->loadTexture("a.png");
    EXPECT_FALSE(iv->texture().missing);
    EXPECT_EQ(iv->getContentSize(), Size(12, 8));
}

TEST_F(Resources, KeptLookUpsActAsTheLookUpUntilTheCachesChange) {
    dir.write("s.plist", R"(<plist><dict><key>frames</key><dict>
        <key>f.png</key><dict><key>frame</key><string>{{4,2},{30,20}}</string>
        <key>sourceSize</key><string>{32,24}</string></dict></dict>
        <key>metadata</key><dict><key>textureFileName</key><string>s.png</string></dict></dict></plist>)");
    dir.write("s.png", pngHeader(64, 64));
    FileUtils::instance().setRoot(dir.str());
    SpriteFrameCache::instance().addSpriteFramesWithFile("s.plist");

    // Ahead: only a frame the cache holds, and no trace for another name.
    EXPECT_FALSE(lookUpKnownFrame("g.png"));
    EXPECT_FALSE(lookUpKnownFrame(""));
    EXPECT_FALSE(ResourceLog::instance().wasMissing("g.png"));
    const std::optional<TextureLookup> kept = lookUpKnownFrame("f.png");
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->found);

    // Put on a widget, it leaves what a look-up by name leaves.
    auto same = [](const ImageView& a, const ImageView& b) {
        const TextureInfo &x = a.texture(), &y = b.texture();
        return x.name == y.name && x.fullPath == y.fullPath && x.rect == y.rect && x.rotated == y.rotated &&
               x.missing == y.missing && x.fromSheet == y.fromSheet && a.getContentSize() == b.getContentSize();
    };
    auto byName = ImageView::create("f.png", TextureResType::PLIST);
    auto byLookUp = ImageView::create("other.png", TextureResType::PLIST);
    byLookUp->loadTexture(*kept);
    EXPECT_TRUE(same(*byLookUp, *byName));
    EXPECT_EQ(byLookUp->getContentSize(), Size(32, 24));

    // One made now leaves the traces of a look-up.
    const TextureLookup missing = lookUpTexture("g.png", TextureResType::PLIST);
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(ResourceLog::instance().wasMissing("g.png"));

    // Once the sheet goes, the kept look-up is looked up again.
    SpriteFrameCache::instance().removeSpriteFramesFromFile("s.plist");
    byName->loadTexture("f.png", TextureResType::PLIST);
    byLookUp->loadTexture(*kept);
    EXPECT_TRUE(same(*byLookUp, *byName));
    EXPECT_EQ(byLookUp->getContentSize(), kMissingSize);
}

}  // namespace
