// The room frame's drawn art against what its code names, also where no bundled scenario goes: every sheet
// frame and file the frame's and the game's sources name, the bitmap fonts with the words shown in them, and
// the animation files with their pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "art_fixture.h"
#include "eng/armature.h"
#include "eng/resources.h"

namespace fs = std::filesystem;

namespace {

const std::string kSrc = MJ_SOURCE_DIR "/packages";

// Every match of the pattern's first group in the sources under the folders.
std::set<std::string> named_in_sources(const std::vector<std::string>& dirs, const std::regex& re) {
    // A set, so a name used in several sources is checked once.
    std::set<std::string> out;
    for (const auto& d : dirs)
        for (const auto& e : fs::recursive_directory_iterator(d)) {
            auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(e.path());
            std::stringstream s;
            s << in.rdbuf();
            std::string text = s.str();
            // The iterator points into text and re, so both must outlive the loop; the pattern
            // must have a first group.
            for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert((*it)[1]);
        }
    return out;
}

std::string numbered(const std::string& head, int n, const std::string& tail) { return head + std::to_string(n) + tail; }

// Each test starts on package 225 with fresh search paths and an empty resource log, because the
// engine's caches are singletons that outlive a test.
class FrameArt : public ::testing::Test {
protected:
    void SetUp() override { use_package("225"); }
    void use_package(const std::string& pkg) {
        auto& fu = eng::FileUtils::instance();
        fu.reset();
        fu.setRoot(kSrc + "/" + pkg);
        // Names are looked up relative to these folders, so a test that turns to another package's
        // names must call use_package first.
        fu.setSearchPaths({kSrc + "/" + pkg, (art_test::art_dir() / pkg).string()});
        eng::ResourceLog::instance().clear();
    }
    // Drawn, not merely sized by a manifest or found in the source folder.
    static bool drawn(const std::string& name) {
        std::string full = eng::FileUtils::instance().fullPathForFilename(name);
        return !full.empty() && full.find(art_test::art_dir().string()) == 0;
    }
};

TEST_F(FrameArt, SheetsHoldEveryFrameTheSourcesName) {
    auto& frames = eng::SpriteFrameCache::instance();
    // Frames left by an earlier test could satisfy a lookup that this test's sheets do not.
    frames.removeSpriteFrames();
    // The sheets the frame loads.
    auto sheets = named_in_sources({kSrc + "/225/frame/src"}, std::regex(R"re("(frame/[^"]+\.plist)")re"));
    // A lower bound, because a pattern or folder that matched nothing would let the loop below
    // pass without checking anything.
    ASSERT_GE(sheets.size(), 15u);
    for (const auto& s : sheets) {
        ASSERT_TRUE(drawn(s)) << s;
        frames.addSpriteFramesWithFile(s);
    }
    // The character class has no percent sign, so format strings are not picked up; the names they
    // stand for are added by number below. The raw string needs its own delimiter because the
    // pattern itself contains a bracket followed by a quote.
    std::set<std::string> names = named_in_sources({kSrc + "/225/frame/src", kSrc + "/225/src"},
                                                   std::regex(R"re("((?:frame|tips)_[A-Za-z0-9_]+\.png)")re"));
    ASSERT_GT(names.size(), 100u);
    // Names the code puts together from numbers.
    for (int n = 1; n <= 31; ++n) names.insert(numbered("frame_emotion_", n, ".png"));
    for (int n = 1; n <= 9; ++n) names.insert(numbered("frame_emotion_noble_", n, ".png"));
    // Both ends count: levels 0 to 10 give 11 names for each of the two looks.
    for (int v = 0; v <= 10; ++v) {
        names.insert(numbered("frame_userinfo_vip", v, ".png"));
        names.insert(numbered("frame_userinfo_unable_vip", v, ".png"));
    }
    for (int id = 201; id <= 209; ++id) names.insert(numbered("frame_exit_guide_", id, ".png"));
    for (int i = 1; i <= 6; ++i) names.insert(numbered("frame_broke_buy_item_", i, ".png"));
    for (int t = 1; t <= 3; ++t) names.insert(numbered("frame_relief_hint_", t, ".png"));
    for (const auto& n : names) {
        const eng::SpriteFrame* f = frames.getSpriteFrameByName(n);
        // Fatal, because the next lines read through the pointer.
        ASSERT_NE(f, nullptr) << n;
        EXPECT_FALSE(f->sheet.empty()) << n << " comes from no sheet";
        EXPECT_GT(f->rect.size.width, 0) << n;
    }
    frames.removeSpriteFrames();
}

TEST_F(FrameArt, FilesTheSourcesNameAreDrawn) {
    // Excluding the percent sign leaves out paths with number formats; the loops below add those
    // paths one by one.
    const std::regex file(R"re("((?:frame|frame_config|gift|\.\./5000|\.\./7000)/[^"%]+\.(?:png|jpg|fnt|ExportJson|plist))")re");
    std::set<std::string> names = named_in_sources({kSrc + "/225/frame/src", kSrc + "/225/src"}, file);
    ASSERT_GT(names.size(), 30u);
    // Numbers below 10 get a leading zero: 1 gives biaoqingdhjq01, 10 gives biaoqingdhjq10.
    for (int n = 1; n <= 31; ++n)
        names.insert("frame/emotion/biaoqingdhjq" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".ExportJson");
    for (int id = 3000; id <= 3002; ++id) names.insert(numbered("../5000/prop_", id, ".png"));
    for (int n = 1; n <= 2; ++n) names.insert(numbered("../5000/task_icon_", n, ".png"));
    for (int id : {3001, 3002, 3003, 3021}) names.insert(numbered("../7000/products/small/small_", id, ".png"));
    names.insert("frame/ani_redpackage/hall_hongbao.json");
    for (int k = 0; k <= 4; ++k) {
        names.insert(numbered("frame/hudongbiaoqing/move_img/", k, ".png"));
        // A gift's frames, as many as its own descriptor says.
        std::ifstream in(kSrc + "/225/gift/" + std::to_string(k) + "/config.json");
        std::stringstream s;
        s << in.rdbuf();
        std::smatch m;
        // The match keeps iterators into the searched text, so the text needs a name and must live
        // as long as m is read.
        std::string text = s.str();
        ASSERT_TRUE(std::regex_search(text, m, std::regex(R"("end_count":\s*(\d+))"))) << k;
        names.insert(numbered("gift/", k, "/duration.png"));
        // The frames count from 1 to end_count inclusive: a count of 3 asks for end1.png, end2.png
        // and end3.png.
        for (int i = 1; i <= std::stoi(m[1]); ++i) names.insert("gift/" + std::to_string(k) + numbered("/end", i, ".png"));
    }
    for (const auto& n : names) {
        if (n == "frame/image/bg_black.png") continue;  // kept in the package folder
        EXPECT_TRUE(drawn(n)) << n;
    }

    // This replaces the search paths, so it must come after the checks of package 225's names.
    use_package("3002");
    for (const auto& n : named_in_sources({kSrc + "/3002"}, std::regex(R"re("(activity/res/[^"]+\.png)")re")))
        EXPECT_TRUE(drawn(n)) << n;
}

// The code points of a UTF-8 text.
std::vector<unsigned> code_points(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        // Unsigned, or bytes from 0x80 up could be negative and pass as one-byte characters.
        unsigned char c = s[i];
        // The lead byte gives the length, and the mask keeps its payload bits. For the bytes E7 A1
        // AE, n is 3 and the mask 0x0F leaves 7; adding six bits from each following byte gives
        // 0x1E1, then 0x786E.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned cp = n == 1 ? c : (c & (0xFF >> (n + 1)));
        // The size check stops a sequence cut off at the end of the text from reading past it.
        for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

int field(const std::string& line, const std::string& key) {
    // The space before and the equals sign after make the key match whole, so "x" does not find
    // "xoffset=". The 2 skips these two characters: in "char id=120 x=5" the match is at 11 and
    // the number at 14. A missing key gives -1.
    auto at = line.find(" " + key + "=");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 2);
}

// Each font's page image exists, and it has a glyph within the page for every character of the words the
// room shows in it.
TEST_F(FrameArt, FontsHoldTheWordsShownInThem) {
    // The words are samples of what each font must show; a character that is not listed here is
    // not checked.
    const struct {
        const char* fnt;
        std::vector<const char*> words;
    } cases[] = {
        {"frame/image/frame_hint_win/left/1.fnt", {"确定", "取消", "立即购买", "稍后再说"}},
        {"frame/image/frame_hint_win/right/1.fnt", {"确定", "取消", "立即购买", "稍后再说"}},
        {"frame/image/frame_redpack_rain/fnt_redpacket.fnt", {"红包雨00:10后开始"}},
        {"frame/image/frame_broke_win/count/1.fnt", {"x0", "2000金币"}},
        {"frame/image/frame_broke_win/gold/1.fnt", {"2000金币"}},
        {"frame/image/frame_relief_hint/gold/1.fnt", {"2000金币"}},
        {"frame/image/frame_lose_compensate/wz2.fnt", {"60元宝"}},
        {"frame/image/frame_user_info_win/1.fnt", {"贵族10"}},
        {"frame_config/wubrel_jbsz.fnt", {"-1200", "12.5万", "3亿"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fnt);
        ASSERT_TRUE(drawn(c.fnt));
        std::ifstream in(eng::FileUtils::instance().fullPathForFilename(c.fnt));
        std::map<unsigned, std::array<int, 4>> glyphs;
        int w = 0, h = 0, lineHeight = 0;
        std::string page;
        for (std::string line; std::getline(in, line);) {
            // rfind with position 0 tests only the start of the line. The space after each tag
            // matters: "char " must not match the "chars count=" line.
            if (line.rfind("common ", 0) == 0) {
                lineHeight = field(line, "lineHeight");
                w = field(line, "scaleW");
                h = field(line, "scaleH");
            } else if (line.rfind("page ", 0) == 0) {
                auto a = line.find("file=\"");
                // The 6 is the length of file=" and the name runs up to the line's last quote.
                page = line.substr(a + 6, line.rfind('"') - a - 6);
            } else if (line.rfind("char ", 0) == 0) {
                glyphs[unsigned(field(line, "id"))] = {field(line, "x"), field(line, "y"), field(line, "width"),
                                                       field(line, "height")};
            }
        }
        EXPECT_GT(lineHeight, 0);
        // The engine's own reading of the font must agree with the line height parsed here.
        EXPECT_EQ(eng::FontCache::instance().lineHeight(c.fnt), float(lineHeight));
        // The page name is relative to the font file, so it is joined to that file's folder.
        EXPECT_TRUE(drawn((fs::path(c.fnt).parent_path() / page).string())) << page;
        for (const char* word : c.words)
            for (unsigned cp : code_points(word)) {
                auto g = glyphs.find(cp);
                ASSERT_NE(g, glyphs.end()) << word << ": no glyph " << cp;
                auto [x, y, gw, gh] = g->second;
                // A glyph may touch the page's edge but not cross it: on a page 256 wide, x 240
                // with width 16 fits and width 17 does not. A field missing from the line is -1
                // and fails as well.
                EXPECT_TRUE(x >= 0 && y >= 0 && gw > 0 && gh > 0 && x + gw <= w && y + gh <= h) << cp;
            }
    }
}

// Every animation the frame loads names its armature and pictures that are drawn, one for each noble
// emotion and red-packet stage.
TEST_F(FrameArt, AnimationFilesNameDrawnPictures) {
    auto& arm = eng::ArmatureDataManager::instance();
    arm.clear();
    // Both names are kept because they can differ: hall_hongbao.json holds the armature
    // hall_hongbao_2.
    std::vector<std::pair<std::string, std::string>> files;  // file, armature
    for (int n = 1; n <= 31; ++n) {
        std::string name = "biaoqingdhjq" + std::string(n < 10 ? "0" : "") + std::to_string(n);
        files.push_back({"frame/emotion/" + name + ".ExportJson", name});
    }
    files.push_back({"frame/emotion/guizu.ExportJson", "guizu"});
    files.push_back({"frame/hudongbiaoqing/hudong.ExportJson", "hudong"});
    files.push_back({"frame/image/frame_lose_compensate/hall_pochan/hall_pochan.ExportJson", "hall_pochan"});
    files.push_back({"frame/ani_redpackage/hall_hongbao.json", "hall_hongbao_2"});
    for (const auto& [file, name] : files) {
        SCOPED_TRACE(file);
        arm.addArmatureFileInfo(file);
        const eng::ArmatureData* d = arm.getArmatureData(name);
        ASSERT_NE(d, nullptr);
        // Every movement shows a drawn picture.
        for (const auto& m : d->movements) {
            // Pictures are keyed by movement name, so a movement without an entry has nothing to
            // show.
            auto it = d->images.find(m.name);
            ASSERT_NE(it, d->images.end()) << m.name;
            EXPECT_EQ(it->second.find(art_test::art_dir().string()), 0u) << it->second;
        }
    }
    ASSERT_EQ(arm.getArmatureData("hall_hongbao_2")->movements.size(), 2u);
    // The two stages must not share one picture; at() throws if either is absent.
    EXPECT_NE(arm.getArmatureData("hall_hongbao_2")->images.at("tap"),
              arm.getArmatureData("hall_hongbao_2")->images.at("rain"));
    // SetUp emptied the log, so an entry here comes from the loads in this test.
    EXPECT_TRUE(eng::ResourceLog::instance().missingFiles().empty());
    arm.clear();
}

}  // namespace
