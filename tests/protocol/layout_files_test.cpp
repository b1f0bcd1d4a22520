/*
 * Checks how the 3D table's layout files are named, read and turned into tile positions. A view
 * and a kind give a file index, the index gives a file name, and initLayout reads the files of a
 * folder and works out a base point for each. getLayoutInfo then yields that base point with the
 * item of one slot, or a null item when the slot cannot be used. Some tests read the shipped files
 * and check their frames and geometry; others write small files into the build tree to try damage,
 * rewriting and lookup by number.
 */
#include <filesystem>
#include <fstream>

#include "cards_3d_config.h"
#include "fixture.h"

using nlohmann::json;

namespace {
const std::string kFolder = "layout3d/layout_4_14/";
constexpr float W = 1334, H = 750, LEFT_X = -517, RIGHT_X = 517;  // the table's side pieces at 1334 x 750
// At this size the two side lines lie at 667 - 517 + 40 = 190 and 667 + 517 - 40 = 1144.
constexpr float LA = W / 2 + LEFT_X + 40, RA = W / 2 + RIGHT_X - 40;
}  // namespace

// A first argument of 3 shares the folder of 4, while 2 has its own. File indices start at 1, so 0
// and 21 fall outside the twenty files and give an empty name. A view outside 1 to 4 or an unknown
// kind gives no index at all, so callers must test the result before using it.
TEST(LayoutNames, FolderFileAndIndex) {
    EXPECT_EQ(layout3d::folderFor(), "layout3d/layout_4_14/");
    EXPECT_EQ(layout3d::folderFor(3, 14), "layout3d/layout_4_14/");
    EXPECT_EQ(layout3d::folderFor(2, 17), "layout3d/layout_2_17/");
    EXPECT_EQ(layout3d::fileName(LayoutIndex::heap_bottm), "layout_heap_cards_bottom.json");
    EXPECT_EQ(layout3d::fileName(LayoutIndex::out_right), "layout_out_cards_right.json");
    EXPECT_EQ(layout3d::fileName(LayoutIndex::wall_top), "layout_wall_cards_top.json");
    EXPECT_EQ(layout3d::fileName(0), "");
    EXPECT_EQ(layout3d::fileName(21), "");
    EXPECT_EQ(layout3d::getLayoutIndex(UserIndex::down, "heap"), LayoutIndex::heap_bottm);
    EXPECT_EQ(layout3d::getLayoutIndex(UserIndex::left, "hua"), LayoutIndex::hua_left);
    EXPECT_EQ(layout3d::getLayoutIndex(UserIndex::right, "show"), LayoutIndex::show_right);
    EXPECT_EQ(layout3d::getLayoutIndex(UserIndex::up, "wall"), LayoutIndex::wall_top);
    EXPECT_FALSE(layout3d::getLayoutIndex(UserIndex::up, "hand"));
    EXPECT_FALSE(layout3d::getLayoutIndex(0, "out"));
    EXPECT_FALSE(layout3d::getLayoutIndex(5, "out"));
}

TEST(LayoutNames, HandListBySize) {
    // A hand takes the smallest list that holds it, and the list sizes go up by three from 2 to
    // 17. A hand of 12 or 13 uses items_14, and even an empty hand uses items_2. Beyond 17 there
    // is no list.
    const char* want[] = {"items_2", "items_2", "items_2", "items_5", "items_5", "items_5", "items_8",
                          "items_8", "items_8", "items_11", "items_11", "items_11", "items_14", "items_14",
                          "items_14", "items_17", "items_17", "items_17"};
    for (int n = 0; n <= 17; ++n) EXPECT_EQ(layout3d::handListName(n), want[n]) << n;
    EXPECT_FALSE(layout3d::handListName(18));
    EXPECT_FALSE(layout3d::handListName(-1));
}

TEST(LayoutNames, ListNumbers) {
    struct Case { const char* name; std::optional<int> number; };
    // The number must be spelt exactly as the lists are named: no leading zero, sign or trailing
    // text, and no value above 32. So items_014 has no number, although its digits would read as
    // 14.
    const Case cases[] = {{"items", layout3d::kItems}, {"items_2", 2}, {"items_14", 14}, {"items_32", 32},
                          {"items_33", std::nullopt}, {"items_0", std::nullopt}, {"items_014", std::nullopt},
                          {"items_", std::nullopt}, {"items_-1", std::nullopt}, {"items_1x", std::nullopt},
                          {"items14", std::nullopt}, {"item", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(layout3d::listNumber(c.name), c.number) << c.name;
    // The numeric route and the route by name must pick the same list for each hand size.
    for (int n = 0; n <= 17; ++n) EXPECT_EQ(layout3d::listNumber(*layout3d::handListName(n)), layout3d::handList(n));
    EXPECT_FALSE(layout3d::handList(18));
    EXPECT_EQ(layout3d::getLayoutIndex(UserIndex::left, layout3d::LayoutKind::wall), LayoutIndex::wall_left);
    // LayoutKind::count is one past the last kind and is refused like a negative number.
    EXPECT_FALSE(layout3d::getLayoutIndex(UserIndex::left, layout3d::LayoutKind::count));
    EXPECT_FALSE(layout3d::getLayoutIndex(UserIndex::left, -1));
}

// The fixture has the same name as the class under test, so inside these tests a plain LayoutFiles
// means the fixture; a second reader has to be written layout3d::LayoutFiles. GoogleTest builds a
// new fixture object for each test, so files starts out with nothing read.
class LayoutFiles : public ProtocolTest {
protected:
    layout3d::LayoutFiles files;
};

TEST_F(LayoutFiles, BaseXByKindAndSide) {
    files.initLayout(kFolder, {W, H}, LEFT_X, RIGHT_X);
    // Where fromFile is set, x is only a filler and the file's own "x" is expected instead.
    struct Case { int index; float x; bool fromFile; };
    // Side piles start from the side lines: heap, show and wall stand on them, out lies 50 further
    // in and hua 60. That puts out_left at 190 + 50 = 240 and hua_right at 1144 - 60 = 1084. The
    // top piles and the bottom out and hua are centred on the window; the other bottom piles take
    // x from their file.
    const Case cases[] = {
        {LayoutIndex::heap_bottm, 0, true}, {LayoutIndex::heap_left, LA, false}, {LayoutIndex::heap_right, RA, false},
        {LayoutIndex::heap_top, W / 2, false}, {LayoutIndex::hua_bottm, W / 2, false},
        {LayoutIndex::hua_left, LA + 60, false}, {LayoutIndex::hua_right, RA - 60, false},
        {LayoutIndex::hua_top, W / 2, false}, {LayoutIndex::out_bottm, W / 2, false},
        {LayoutIndex::out_left, LA + 50, false}, {LayoutIndex::out_right, RA - 50, false},
        {LayoutIndex::out_top, W / 2, false}, {LayoutIndex::show_bottm, 0, true},
        {LayoutIndex::show_left, LA, false}, {LayoutIndex::show_right, RA, false},
        {LayoutIndex::show_top, W / 2, false}, {LayoutIndex::wall_bottm, 0, true},
        {LayoutIndex::wall_left, LA, false}, {LayoutIndex::wall_right, RA, false}, {LayoutIndex::wall_top, W / 2, false},
    };
    for (const auto& c : cases) {
        const auto& f = files.file(c.index);
        const auto base = files.basePoint(c.index);
        const float fileX = f.value("x", 0.f);
        EXPECT_FLOAT_EQ(base.x, c.fromFile ? fileX : c.x) << c.index;
        // Unlike x, the height and the z-order come from the file for all twenty piles, with 0 for
        // a missing field.
        EXPECT_FLOAT_EQ(base.y, f.value("y", 0.f)) << c.index;
        EXPECT_EQ(base.zorder, f.value("zorder", 0)) << c.index;
    }
    // On a wide screen the side pieces step in, and the side piles with them.
    layout3d::LayoutFiles wide;
    wide.initLayout(kFolder, {1667, 750}, -553.5f, 553.5f);
    // 833.5 - 553.5 + 40 = 320, which is 130 further in than the 190 of the narrow table.
    EXPECT_FLOAT_EQ(wide.basePoint(LayoutIndex::wall_left).x, 1667.f / 2 - 553.5f + 40);
    EXPECT_FLOAT_EQ(wide.basePoint(LayoutIndex::out_right).x, 1667.f / 2 + 553.5f - 40 - 50);
}

TEST_F(LayoutFiles, ShippedFilesHoldEverySlotAndNameSizedFrames) {
    files.initLayout(kFolder, {W, H}, LEFT_X, RIGHT_X);
    // Returns an empty text when the manifest knows the frame's size, otherwise the frame's name.
    // Comparing with "" thus makes a failure print which frame is missing.
    auto sized = [](const std::string& frame, int num) {
        const std::string name = layout3d::replaceNum(frame, num);
        return eng::FileUtils::instance().manifestSize(name).has_value() ? "" : name;
    };
    // Checks the frames of one tile. Wall tiles pass needFace as false and stop after the body, as
    // they have no face to look up. The ASSERT inside ends only this lambda, so the loops below go
    // on to the next tile.
    auto checkTile = [&](const json& item, bool needFace, const char* where) {
        const auto& g = layout3d::objectOr(item, "ground");
        EXPECT_EQ(sized(layout3d::textOr(g, "file"), 0), "") << where;
        if (g.contains("back")) {
            EXPECT_EQ(sized(layout3d::textOr(g, "back"), 0), "") << where;
        }
        if (!needFace) return;
        EXPECT_EQ(sized(layout3d::textOr(layout3d::objectOr(item, "card"), "file"), 25), "") << where;
        EXPECT_EQ(sized(layout3d::textOr(layout3d::objectOr(item, "card"), "file"), 58), "") << where;
        EXPECT_EQ(sized(layout3d::textOr(layout3d::objectOr(item, "corner"), "file"), 1), "") << where;
        // The face, at half the body plus its offset from the tile's centre, lies on the middle of the body.
        const auto body = eng::FileUtils::instance().manifestSize(layout3d::textOr(g, "file"));
        ASSERT_TRUE(body) << where;
        const auto& card = layout3d::objectOr(item, "card");
        const double fx = body->width + card.value("x", 0.0), fy = body->height + card.value("y", 0.0);
        EXPECT_TRUE(fx > body->width / 4 && fx < body->width * 3 / 4) << where << " face x " << fx;
        EXPECT_TRUE(fy > body->height / 4 && fy < body->height * 3 / 4) << where << " face y " << fy;
    };
    for (int view = 1; view <= 4; ++view) {
        for (const char* kind : {"out", "hua"}) {
            const auto& items = files.file(*layout3d::getLayoutIndex(view, kind))["items"];
            EXPECT_GE(items.size(), std::string(kind) == "out" ? 30u : 8u) << kind << view;
            // Slots are counted from 1, and each one up to the list's length must yield an item.
            for (int slot = 1; slot <= static_cast<int>(items.size()); ++slot) {
                auto info = files.getLayoutInfo(view, kind, "items", slot);
                // Stops the test before a null item is dereferenced in the next line.
                ASSERT_NE(info.item, nullptr) << kind << view << " slot " << slot;
                checkTile(*info.item, true, kind);
            }
        }
        // Each seat has room for four melds of four tiles. Each of these tiles also needs a "back"
        // frame, which checkTile treats as optional.
        const auto& melds = files.file(*layout3d::getLayoutIndex(view, "heap"))["items"];
        ASSERT_EQ(melds.size(), 4u);
        for (int slot = 1; slot <= 4; ++slot) {
            auto info = files.getLayoutInfo(view, "heap", "items", slot);
            ASSERT_NE(info.item, nullptr);
            ASSERT_EQ((*info.item)["items"].size(), 4u);
            for (const auto& tile : (*info.item)["items"]) {
                checkTile(tile, true, "heap");
                EXPECT_TRUE(tile["ground"].contains("back"));
            }
            // The "direct" frame is numbered by the giver's view, so all four numbers must exist.
            for (int giver = 1; giver <= 4; ++giver)
                EXPECT_EQ(sized(layout3d::textOr((*info.item)["direct"], "file"), giver), "");
        }
        for (const char* kind : {"show", "wall"}) {
            for (int size : {2, 5, 8, 11, 14, 17}) {
                const std::string list = "items_" + std::to_string(size);
                for (int slot = 1; slot <= size; ++slot) {
                    auto info = files.getLayoutInfo(view, kind, list, slot);
                    ASSERT_NE(info.item, nullptr) << kind << view << list << slot;
                    checkTile(*info.item, std::string(kind) == "show", kind);
                }
                // One slot past the end yields nothing, so a list named for a size holds no usable
                // item beyond it.
                EXPECT_EQ(files.getLayoutInfo(view, kind, list, size + 1).item, nullptr);
            }
        }
    }
}

TEST_F(LayoutFiles, SlotsOfAHandFollowItsLength) {
    files.initLayout(kFolder, {W, H}, LEFT_X, RIGHT_X);
    // A left seat of 13 face-down tiles draws from the left wall's 14-list; after a peng, from the 11-list.
    const auto list13 = *layout3d::handListName(13);
    EXPECT_EQ(list13, "items_14");
    const auto a = files.getLayoutInfo(UserIndex::left, "wall", list13, 13);
    ASSERT_NE(a.item, nullptr);
    // Ids count from 0 and slots from 1, so slot 13 holds id 12.
    EXPECT_EQ((*a.item)["id"], 12);
    EXPECT_FLOAT_EQ(a.x, LA);
    const auto b = files.getLayoutInfo(UserIndex::left, "wall", *layout3d::handListName(11), 1);
    ASSERT_NE(b.item, nullptr);
    // The 11-list starts one meld further along than the 14-list.
    const auto first14 = files.getLayoutInfo(UserIndex::left, "wall", "items_14", 1);
    EXPECT_LT(b.item->at("ground").at("y").get<float>(), first14.item->at("ground").at("y").get<float>());
    // A size without a list, slot 0 and an unknown kind each give a null item, not an error.
    EXPECT_EQ(files.getLayoutInfo(UserIndex::left, "wall", "items_20", 1).item, nullptr);
    EXPECT_EQ(files.getLayoutInfo(UserIndex::left, "wall", "items_14", 0).item, nullptr);
    EXPECT_EQ(files.getLayoutInfo(UserIndex::left, "flower", "items", 1).item, nullptr);
}

TEST_F(LayoutFiles, BadFilesGiveEmptyRecordsAndBadSlotsNoItem) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(MJ_BINARY_DIR) / "protocol_layout_bad";
    fs::create_directories(dir);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything reads it.
    auto write = [&](int index, const std::string& text) {
        std::ofstream(dir / layout3d::fileName(index), std::ios::trunc) << text;
    };
    // The folder outlives a test run. Files left in it would stand in for the ones this test needs
    // to be absent, such as heap_top.
    for (int i = 1; i <= LayoutIndex::count; ++i) fs::remove(dir / layout3d::fileName(i));
    json out = {{"x", 1}, {"y", 300}, {"zorder", 7}, {"items", json::array()}};
    // Twelve items whose ids follow their position, except that the ninth repeats id 7 where 8
    // belongs.
    for (int n = 0; n < 12; ++n) out["items"].push_back({{"id", n == 8 ? 7 : n}, {"ground", {{"file", "g"}}}});
    out["items"][3] = "not an item";
    write(LayoutIndex::out_left, out.dump());
    write(LayoutIndex::out_top, "{\"x\": 5, \"items\": [");   // cut short
    write(LayoutIndex::out_right, "[1, 2, 3]");                // not an object
    write(LayoutIndex::hua_left, "");
    // Valid JSON with unusable values: a text for y, a z-order far beyond int, and an object where
    // a list belongs.
    write(LayoutIndex::wall_left, R"({"y": "high", "zorder": 1e40, "items_14": {"a": 1}})");

    files.initLayout(dir.string() + "/", {W, H}, LEFT_X, RIGHT_X);
    // Cut short, not an object, empty and absent all end in the same empty record, so readers need
    // no separate error path.
    for (int index : {LayoutIndex::out_top, LayoutIndex::out_right, LayoutIndex::hua_left, LayoutIndex::heap_top})
        EXPECT_EQ(files.file(index), json::object()) << index;
    EXPECT_EQ(files.getLayoutInfo(UserIndex::up, "out", "items", 1).item, nullptr);
    EXPECT_FLOAT_EQ(files.basePoint(LayoutIndex::out_left).y, 300);
    EXPECT_EQ(files.basePoint(LayoutIndex::out_left).zorder, 7);
    // One bad entry costs only its own slot; the slots behind it keep their numbers.
    for (int slot = 1; slot <= 12; ++slot) {
        const bool expected = slot != 9 && slot != 4;  // id 7 at position 9; a text at position 4
        EXPECT_EQ(files.getLayoutInfo(UserIndex::left, "out", "items", slot).item != nullptr, expected) << slot;
    }
    EXPECT_EQ(files.getLayoutInfo(UserIndex::left, "out", "items", 13).item, nullptr);
    // The values of the wrong type or range fall back to 0, and the record itself is still kept.
    EXPECT_FLOAT_EQ(files.basePoint(LayoutIndex::wall_left).y, 0);
    EXPECT_EQ(files.basePoint(LayoutIndex::wall_left).zorder, 0);
    EXPECT_EQ(files.getLayoutInfo(UserIndex::left, "wall", "items_14", 1).item, nullptr);
    EXPECT_EQ(files.file(0), json::object());
    EXPECT_EQ(files.file(99), json::object());
}

// The lists are tabled when a file is read: every slot of every list yields by number what the file holds
// there, by the same rules as by name, and a list not spelt as a number is still found by name.
TEST_F(LayoutFiles, TabledListsYieldWhatTheFileHolds) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(MJ_BINARY_DIR) / "protocol_layout_tabled.json";
    // Each list tries a different rule: items_014 has no valid number, items_8 is an object
    // instead of an array, and extra starts with an entry that is no object.
    json f = {{"x", 3}, {"y", 4}, {"zorder", 5}, {"items", json::array()}, {"items_5", json::array()},
              {"items_014", json::array({{{"id", 0}}})}, {"items_8", {{"id", 0}}},
              {"extra", json::array({1, {{"a", 1}}})}};
    for (int n = 0; n < 6; ++n)  // slot 3 names another id, slot 5 a fraction of its own
        f["items"].push_back({{"id", n == 2 ? 5 : n == 4 ? 4.5 : n}, {"ground", {{"file", "g"}}}});
    f["items"].push_back("not an item");
    // Slots 1, 3 and 5 are objects and must be found, even with id 9 in slot 1 or no id at all:
    // the id is compared with the position only in "items".
    f["items_5"] = json::array({{{"id", 9}}, 7, json::object(), nullptr, {{"ground", {}}}});
    std::ofstream(path, std::ios::trunc) << f.dump();
    // Reads a single file into the record of the given index, so the file's name need not follow
    // the folder's naming.
    files.readLayoutFromFile(path.string(), LayoutIndex::out_left);
    const json& kept = files.file(LayoutIndex::out_left);
    // Works out the answer directly from the kept JSON, as a second opinion on the tables. It
    // returns the address of the item itself.
    auto expect = [&](const char* list, int slot) -> const json* {
        if (!kept.contains(list) || !kept[list].is_array() || slot < 1 || slot > static_cast<int>(kept[list].size()))
            return nullptr;
        const json& item = kept[list][static_cast<size_t>(slot - 1)];
        if (!item.is_object()) return nullptr;
        // The cast drops the fraction, so 4.5 counts as 4 and slot 5 is found, while id 5 in slot
        // 3 is not 2 and gives nothing. A missing id reads as -1 and matches no slot.
        if (std::string(list) == "items" && static_cast<int>(item.value("id", -1.0)) != slot - 1) return nullptr;
        return &item;
    };
    for (const char* list : {"items", "items_5", "items_8", "items_014", "extra", "items_2"}) {
        // The longest list has seven entries, so this range passes both of its ends.
        for (int slot = -1; slot <= 9; ++slot) {
            const auto byName = files.getLayoutInfo(UserIndex::left, "out", list, slot);
            // Pointers are compared, so the item must be the one in the record and not an equal
            // copy.
            EXPECT_EQ(byName.item, expect(list, slot)) << list << " slot " << slot;
            // items_014 and extra have no number and are looked up by name only; items_2 has one,
            // but the file lacks that list.
            if (const auto number = layout3d::listNumber(list)) {
                const auto byNumber = files.getLayoutInfo(UserIndex::left, layout3d::LayoutKind::out, *number, slot);
                EXPECT_EQ(byNumber.item, byName.item) << list << " slot " << slot;
            }
        }
    }
    // List numbers just outside the tabled range must give no item.
    EXPECT_EQ(files.getLayoutInfo(UserIndex::left, layout3d::LayoutKind::out, layout3d::kMostList + 1, 1).item,
              nullptr);
    EXPECT_EQ(files.getLayoutInfo(UserIndex::left, layout3d::LayoutKind::out, -1, 1).item, nullptr);
    // Another seat's file, not read, yields nothing; an unknown kind not even the base point.
    EXPECT_EQ(files.getLayoutInfo(UserIndex::up, layout3d::LayoutKind::out, layout3d::kItems, 1).item, nullptr);
    EXPECT_EQ(files.getLayoutInfo(UserIndex::left, layout3d::LayoutKind::count, layout3d::kItems, 1).item, nullptr);
    // Read again after a rewrite, the tables follow the new file.
    std::ofstream(path, std::ios::trunc) << R"({"items": [{"id": 0, "zorder": 9}]})";
    files.readLayoutFromFile(path.string(), LayoutIndex::out_left);
    const auto again = files.getLayoutInfo(UserIndex::left, layout3d::LayoutKind::out, layout3d::kItems, 1);
    ASSERT_NE(again.item, nullptr);
    EXPECT_EQ((*again.item)["zorder"], 9);
    // Slot 2 and list 5 existed in the old file only; finding either would mean that old table
    // entries outlived the new reading.
    EXPECT_EQ(files.getLayoutInfo(UserIndex::left, layout3d::LayoutKind::out, layout3d::kItems, 2).item, nullptr);
    EXPECT_EQ(files.getLayoutInfo(UserIndex::left, layout3d::LayoutKind::out, 5, 1).item, nullptr);
    fs::remove(path);
}

// The decoded files are kept from one reading to the next; a file rewritten in between is read anew, and a file
// that became damaged gives an empty record again.
TEST_F(LayoutFiles, ARewrittenFileIsReadAnew) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(MJ_BINARY_DIR) / "protocol_layout_again.json";
    std::ofstream(path, std::ios::trunc) << R"({"y": 100})";
    files.readLayoutFromFile(path.string(), LayoutIndex::out_left);
    layout3d::LayoutFiles other;
    other.readLayoutFromFile(path.string(), LayoutIndex::out_left);
    EXPECT_EQ(&files.file(LayoutIndex::out_left), &other.file(LayoutIndex::out_left));  // shared, not decoded twice
    // The new text is as long as the old one, so a check of the file's size alone would not notice
    // the change.
    std::ofstream(path, std::ios::trunc) << R"({"y": 200})";
    other.readLayoutFromFile(path.string(), LayoutIndex::out_left);
    EXPECT_EQ(other.file(LayoutIndex::out_left), json({{"y", 200}}));
    // The first reader has not read again and keeps its 100. A new reading must therefore replace
    // the record of its own reader and not alter the shared one.
    EXPECT_EQ(files.file(LayoutIndex::out_left), json({{"y", 100}}));
    std::ofstream(path, std::ios::trunc) << R"({"y": )";
    other.readLayoutFromFile(path.string(), LayoutIndex::out_left);
    // The earlier good content of 200 must not survive a failed reading.
    EXPECT_EQ(other.file(LayoutIndex::out_left), json::object());
    fs::remove(path);
}

// Every tile of the shipped files lies on the screen, and no pile runs into another seat's piles or into another
// pile of its own seat (a hand and the melds share a line by design: the hand starts where the melds end).
TEST_F(LayoutFiles, ShippedPilesFitNarrowAndWideScreens) {
    struct Screen { float w, h, leftX, rightX; };
    // Side pieces as the table places them: 1334 x 750 narrow, 1667 x 750 wide (130 px further in).
    for (const Screen& s : {Screen{1334, 750, -517, 517}, Screen{1667, 750, -553.5f, 553.5f}}) {
        layout3d::LayoutFiles f;
        f.initLayout(kFolder, {s.w, s.h}, s.leftX, s.rightX);
        // One tile's rectangle on the screen, with the seat's view and the pile it belongs to.
        struct Box { int view; std::string pile; eng::Rect r; };
        std::vector<Box> boxes;
        // Turns an item into a box: the manifest size times the scale, centred on the base point
        // plus the ground's offset. A frame 60 wide at scale 0.5 and centred on x 200 covers 185
        // to 215.
        auto add = [&](int view, const std::string& pile, const json& item, const layout3d::LayoutInfo& at) {
            const auto& g = layout3d::objectOr(item, "ground");
            const auto size = eng::FileUtils::instance().manifestSize(layout3d::textOr(g, "file"));
            ASSERT_TRUE(size);
            const float scale = layout3d::numberOr(g, "scale", 1);
            const float w = size->width * scale, h = size->height * scale;
            const float cx = at.x + layout3d::numberOr(g, "x", 0), cy = at.y + layout3d::numberOr(g, "y", 0);
            boxes.push_back({view, pile, eng::Rect(cx - w / 2, cy - h / 2, w, h)});
        };
        for (int view = 1; view <= 4; ++view) {
            for (const char* kind : {"out", "hua"})
                for (int slot = 1;; ++slot) {
                    auto at = f.getLayoutInfo(view, kind, "items", slot);
                    // The out and hua lists have no fixed length here, so the first slot without
                    // an item ends the walk.
                    if (!at.item) break;
                    add(view, kind, *at.item, at);
                }
            if (view == UserIndex::down) continue;  // the own hand and melds are laid out in code
            for (int slot = 1; slot <= 4; ++slot) {
                auto at = f.getLayoutInfo(view, "heap", "items", slot);
                for (const auto& tile : (*at.item)["items"]) add(view, "heap", tile, at);
            }
            for (const char* kind : {"wall", "show"})
                for (int slot = 1; slot <= 14; ++slot) {
                    auto at = f.getLayoutInfo(view, kind, "items_14", slot);
                    // Wall and show lists both go in as "hand", so the two may cover each other
                    // but must still keep clear of the other piles.
                    add(view, "hand", *at.item, at);
                }
        }
        for (const auto& b : boxes) {
            EXPECT_GE(b.r.getMinX(), 0) << s.w << " view " << b.view << " " << b.pile;
            EXPECT_LE(b.r.getMaxX(), s.w) << s.w << " view " << b.view << " " << b.pile;
            EXPECT_GE(b.r.getMinY(), 0) << s.w << " view " << b.view << " " << b.pile;
            EXPECT_LE(b.r.getMaxY(), s.h) << s.w << " view " << b.view << " " << b.pile;
        }
        // Tells whether two boxes may stand as they are. Tiles of one pile may overlap, and so may
        // the hand and melds of one seat.
        auto apart = [](const Box& a, const Box& b) {
            if (a.view == b.view && a.pile == b.pile) return true;
            if (a.view == b.view && ((a.pile == "hand" && b.pile == "heap") || (a.pile == "heap" && b.pile == "hand")))
                return true;
            // One box is shrunk by a pixel on each side, so edges that merely touch do not count.
            // A box from 100 to 150 is tested as 101 to 149.
            const eng::Rect x(a.r.origin.x + 1, a.r.origin.y + 1, a.r.size.width - 2, a.r.size.height - 2);
            return !x.intersectsRect(b.r);
        };
        // Stops after five clashes per screen, since one misplaced pile could otherwise report a
        // failure for each pair of tiles.
        int clashes = 0;
        for (size_t i = 0; i < boxes.size() && clashes < 5; ++i)
            for (size_t j = i + 1; j < boxes.size() && clashes < 5; ++j)
                if (!apart(boxes[i], boxes[j])) {
                    ++clashes;
                    ADD_FAILURE() << s.w << ": view " << boxes[i].view << " " << boxes[i].pile << " meets view "
                                  << boxes[j].view << " " << boxes[j].pile;
                }
    }
}
