// Vocabulary of the 3D tile kit: resource folders, layout indexes, z-orders, views, operation types, winds,
// pile kinds, bar slots and switches; and the seat layout records with the rules by which a tile finds its
// record (folder, file names, hand lists, base points, slot test).
//
// Like game_config.h, tables are structs of static constexpr values so wire integers compare without casts.
#pragma once
#include <array>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "eng/types.h"

// Tile value -> value whose face is drawn in its place. Empty in this game.
inline const std::map<int, int> CardExchangeTable{};
// The face value drawn for a tile value.
int cardFaceValue(int value);

inline constexpr const char* Layout3DPath = "layout3d/";
inline constexpr const char* Layout3DpListPath = "layout3d/plist/";
inline constexpr const char* Layout3DTablePath = "layout3d/table/";
inline constexpr const char* Layout3DAnimationPath = "layout3d/animation/";
inline constexpr const char* Layout3DFontPath = "layout3d/fnt/";

// Index of each of the twenty seat layout files (the bottom entries are spelt "bottm").
struct LayoutIndex {
    static constexpr int heap_bottm = 1, heap_left = 2, heap_right = 3, heap_top = 4;
    static constexpr int hua_bottm = 5, hua_left = 6, hua_right = 7, hua_top = 8;
    static constexpr int out_bottm = 9, out_left = 10, out_right = 11, out_top = 12;
    static constexpr int show_bottm = 13, show_left = 14, show_right = 15, show_top = 16;
    static constexpr int wall_bottm = 17, wall_left = 18, wall_right = 19, wall_top = 20;
    static constexpr int count = 20;
};

// Z-orders inside the kit's root.
struct LayoutZOrder {
    static constexpr int LastOutCardIndicator = 1900;
    static constexpr int HandleSelect = 2000;
    static constexpr int HandleAni = 3000;
    static constexpr int Topest = 9999;
};

// The game's seat view. down is always the local player.
struct UserIndex {
    static constexpr int left = 1;
    static constexpr int down = 2;
    static constexpr int right = 3;
    static constexpr int up = 4;
    static constexpr bool valid(int v) { return v >= 1 && v <= 4; }
};

// Operation type (handle_type on the wire).
struct HandleType {
    static constexpr int null = 0;
    static constexpr int pass = 1;
    static constexpr int jiang = 2;
    static constexpr int b_chi_left = 3;   // claimed tile lowest of the run
    static constexpr int b_chi_mid = 4;
    static constexpr int b_chi_right = 5;  // claimed tile highest
    static constexpr int b_peng = 6;
    static constexpr int b_gang = 7;       // exposed gang
    static constexpr int d_chi = 8;
    static constexpr int d_peng = 9;
    static constexpr int d_gang = 10;      // concealed gang
    static constexpr int a_gang = 11;      // added gang
    static constexpr int hu = 12;
    static constexpr int ting = 13;
    static constexpr bool isChi(int t) { return t >= b_chi_left && t <= b_chi_right; }
    static constexpr bool isGang(int t) { return t == b_gang || t == d_gang || t == a_gang; }
};

// A face-down tile, or no tile.
inline constexpr int InvalidValue = 0;

// The tile `d` places from `value` in a run. Values come from outside: one at the ends of the range, with no
// neighbour there, stands for itself rather than overflow.
constexpr int runTile(int value, int d) {
    const long long v = static_cast<long long>(value) + d;
    return v >= -2147483647LL - 1 && v <= 2147483647LL ? static_cast<int>(v) : value;
}

// Seat winds of the wind clock.
struct TableFeng {
    static constexpr int none = 0;
    static constexpr int east = 1;
    static constexpr int north = 2;
    static constexpr int west = 3;
    static constexpr int south = 4;
    // Own wind of an own chair: 0 east, 1 south, 2 west, 3 north; none for anything else.
    static constexpr int ofChair(int chair) {
        switch (chair) {
            case 0: return east;
            case 1: return south;
            case 2: return west;
            case 3: return north;
            default: return none;
        }
    }
};

// Kinds of pile.
struct LayoutCardsType {
    static constexpr int hand = 1;
    static constexpr int heap = 2;  // melds
    static constexpr int out = 3;   // discards
    static constexpr int hua = 4;   // flowers
    static constexpr bool valid(int t) { return t >= 1 && t <= 4; }
};

// Slots of the operation bar.
struct HandleButtonIndex {
    static constexpr int Chi = 1;
    static constexpr int Peng = 2;
    static constexpr int Gang = 3;
    static constexpr int Hu = 4;
    static constexpr int Ting = 5;
    static constexpr int Pass = 6;
};

// The kit's switches.
struct LayoutConfig {
    static constexpr bool log_enable = false;
    static constexpr bool print_enable = false;
    static constexpr bool show_card_value_on_dark_gang = false;
    static constexpr bool show_heap_arrow = true;
    static constexpr bool tile_hua_card = false;
    static constexpr bool play_insert_card = true;
    static constexpr float custom_self_handcard_scale = 0.92f;
    static constexpr bool show_self_dark_gang_card_value = true;
    static constexpr bool auto_hide_handle_select = false;
    static constexpr bool bai_ban_replace_cai_shen = true;
};

// True for a real tile face: 11-19, 21-29, 31-39, 41-47.
constexpr bool isKnownTileValue(int v) {
    return (v >= 11 && v <= 19) || (v >= 21 && v <= 29) || (v >= 31 && v <= 39) || (v >= 41 && v <= 47);
}

// ---------------------------------------------------------------------------------------------------------
// Seat layout files.
//
// A folder "layout3d/layout_<users>_<hand>/" holds twenty JSON files "layout_<kind>_cards_<side>.json"
// (kind heap, hua, out, show, wall; side bottom, left, right, top). Positions are pixels of the visible area,
// origin at its lower-left corner.
namespace layout3d {

// Pile kinds of the layout files by number, in the order of LayoutIndex.
struct LayoutKind {
    static constexpr int heap = 0, hua = 1, out = 2, show = 3, wall = 4;
    static constexpr int count = 5;
};
// Lists of a layout file by number: kItems "items", n "items_<n>" (n from 1 to kMostList).
inline constexpr int kItems = 0;
inline constexpr int kMostList = 32;

// Relative folder of a table: users default 4 (3 uses 4), hand default 14.
std::string folderFor(std::optional<int> users = std::nullopt, std::optional<int> hand = std::nullopt);
// "layout_heap_cards_bottom.json" for LayoutIndex::heap_bottm and so on; "" outside 1..20.
std::string fileName(int index);
// Kind name ("heap", "hua", "out", "show", "wall") of an index; "" outside 1..20.
std::string_view kindOf(int index);
// Side of a view: down "bottom", left "left", right "right", up "top"; "" otherwise.
std::string_view sideOf(int view);
// LayoutIndex of a view and kind name (or LayoutKind); nullopt for an unknown kind or view.
std::optional<int> getLayoutIndex(int view, std::string_view kind);
std::optional<int> getLayoutIndex(int view, int kind);
// Hand list of a hand of n tiles: the smallest "items_<3k+2>" holding n; nullopt above 17 or below 0.
std::optional<std::string> handListName(int n);
// The same list by number (3k+2).
std::optional<int> handList(int n);
// Number of a list name ("items" kItems, "items_<n>" n); nullopt for any other name.
std::optional<int> listNumber(std::string_view name);

// Base point of a pile.
struct BasePoint {
    float x = 0, y = 0;
    int zorder = 0;
};

// Where a tile of one slot goes: its item (nullptr when no record) and the pile's base point.
struct LayoutInfo {
    const nlohmann::json* item = nullptr;
    float x = 0, y = 0;
    int zorder = 0;
};

// The decoded layout files of one folder and their base points.
class LayoutFiles {
public:
    // Reads and decodes the twenty files of a folder (resolved through the engine's search paths), then
    // computes the base points. A missing, empty or damaged file leaves an empty record.
    void initLayout(const std::string& folder, eng::Size viewSize, float leftTableX, float rightTableX);
    // Reads one file into the table under an index; a missing or damaged file gives an empty record.
    void readLayoutFromFile(const std::string& path, int index);
    // Base points from the x positions of the table's side pieces (relative to the table's centre).
    void configLayoutOffset(eng::Size viewSize, float leftTableX, float rightTableX);
    // Item of a slot (from 1) of a list ("items" or a hand list name) of a view's pile kind, with the base
    // point. "items" lists only yield an item whose "id" is slot - 1; hand lists yield element `slot`.
    LayoutInfo getLayoutInfo(int view, std::string_view kind, std::string_view list, int slot) const;
    // The same by LayoutKind and list number, read from the tables made when the files were read.
    LayoutInfo getLayoutInfo(int view, int kind, int list, int slot) const;
    // The decoded file of an index (an empty object outside 1..20).
    const nlohmann::json& file(int index) const;
    BasePoint basePoint(int index) const;

private:
    std::array<std::shared_ptr<const nlohmann::json>, LayoutIndex::count + 1> _layout{};  // shared, never changed
    std::array<BasePoint, LayoutIndex::count + 1> _layout_offset{};
    // Per file and list number, the item each slot yields (at slot - 1; nullptr for none): draws and discards
    // find their places without looking names up.
    using ListTable = std::array<std::vector<const nlohmann::json*>, kMostList + 1>;
    std::array<ListTable, LayoutIndex::count + 1> _lists{};
    void tableLists(int index);
    // readLayoutFromFile with the file's text (of a file found at path; no path: no file).
    void readLayoutText(const std::string& path, std::string text, int index);
    LayoutInfo baseInfo(int index) const;
};

// Small readers of layout items that never throw: a number field or its default, an object field or an empty
// object, a text field or "".
float numberOr(const nlohmann::json& obj, std::string_view key, float def);
int intOr(const nlohmann::json& obj, std::string_view key, int def);
const nlohmann::json& objectOr(const nlohmann::json& obj, std::string_view key);
std::string textOr(const nlohmann::json& obj, std::string_view key, const std::string& def = "");
// A frame name template with "{NUM}" replaced by n.
std::string replaceNum(const std::string& tmpl, int n);

}  // namespace layout3d
