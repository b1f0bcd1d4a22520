/*
 * Turns a seat view, a pile kind and a slot into the place of a tile, using the twenty seat layout
 * JSON files. LayoutFiles::initLayout reads the files, tables their lists into slot pointers and
 * computes the base points, in that order; getLayoutInfo then reads what those steps left. The
 * slot pointers reach into the decoded JSON that _layout holds, so a file and its table must be
 * replaced together. Unknown views, kinds, lists and slots, and files that don't decode, end in
 * nullopt, empty text or a default record.
 */
#include "cards_3d_config.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "eng/json_cache.h"
#include "eng/resources.h"
#include "g_tools/game_tools.h"
#include "host/script.h"

// A value without an entry is its own face, so with CardExchangeTable empty the value comes back
// unchanged.
int cardFaceValue(int value) {
    auto it = CardExchangeTable.find(value);
    return it == CardExchangeTable.end() ? value : it->second;
}

namespace layout3d {

namespace {

// The order of both tables is fixed by LayoutIndex: index = kind * 4 + side + 1. Index 7 gives
// kind 6 / 4 = 1 "hua" and side 6 % 4 = 2 "right", which is hua_right.
constexpr std::string_view kKinds[] = {"heap", "hua", "out", "show", "wall"};
constexpr std::string_view kSides[] = {"bottom", "left", "right", "top"};
// Side order inside each group of four indexes, by view: down bottom 0, left 1, right 2, up 3.
constexpr int kSideOfView[] = {-1, 1, 0, 2, 3};

// Static, because file() and objectOr hand it out by reference.
const nlohmann::json& emptyObject() {
    static const nlohmann::json e = nlohmann::json::object();
    return e;
}

std::shared_ptr<const nlohmann::json> emptyFile() {
    static const auto e = std::make_shared<const nlohmann::json>(nlohmann::json::object());
    return e;
}

// The pointer reaches into obj and is good only as long as obj lives unchanged.
const nlohmann::json* member(const nlohmann::json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

}  // namespace

// Only 3 users are remapped: folderFor(3, 13) gives "layout3d/layout_4_13/". The closing slash
// lets initLayout append a file name directly.
std::string folderFor(std::optional<int> users, std::optional<int> hand) {
    int u = users.value_or(4);
    if (u == 3) u = 4;
    const int h = hand.value_or(14);
    return std::string(Layout3DPath) + "layout_" + std::to_string(u) + "_" + std::to_string(h) + "/";
}

std::string_view kindOf(int index) {
    if (index < 1 || index > LayoutIndex::count) return "";
    return kKinds[(index - 1) / 4];
}

std::string fileName(int index) {
    if (index < 1 || index > LayoutIndex::count) return "";
    return "layout_" + std::string(kindOf(index)) + "_cards_" + std::string(kSides[(index - 1) % 4]) + ".json";
}

std::string_view sideOf(int view) {
    if (view < 1 || view > 4) return "";
    // The range test above keeps the -1 at place 0 from being used as an index.
    return kSides[kSideOfView[view]];
}

// View 3 (right) with kind 2 (out) gives 2 * 4 + 2 + 1 = 11, out_right.
std::optional<int> getLayoutIndex(int view, int kind) {
    if (view < 1 || view > 4 || kind < 0 || kind >= LayoutKind::count) return std::nullopt;
    return kind * 4 + kSideOfView[view] + 1;
}

std::optional<int> getLayoutIndex(int view, std::string_view kind) {
    for (int k = 0; k < LayoutKind::count; ++k)
        if (kKinds[k] == kind) return getLayoutIndex(view, k);
    return std::nullopt;
}

// The sizes are 2, 5, 8, 11, 14 and 17, so hands of 12, 13 and 14 tiles share list 14, and an
// empty hand gets list 2.
std::optional<int> handList(int n) {
    if (n < 0 || n > 17) return std::nullopt;
    int size = 2;
    while (size < n) size += 3;
    return size;
}

std::optional<std::string> handListName(int n) {
    const auto size = handList(n);
    if (!size) return std::nullopt;
    return "items_" + std::to_string(*size);
}

std::optional<int> listNumber(std::string_view name) {
    constexpr std::string_view items = "items";
    if (name.substr(0, items.size()) != items) return std::nullopt;
    name.remove_prefix(items.size());
    if (name.empty()) return kItems;
    // "_<n>" spelt as handListName spells it: no sign, no leading zero.
    if (name.size() < 2 || name[0] != '_' || name[1] < '1' || name[1] > '9') return std::nullopt;
    int n = 0;
    // from_chars reports overflow in ec and stops at the first non-digit, so "items_5x" fails the
    // end test and "items_33" fails the kMostList test.
    const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (ec != std::errc() || end != name.data() + name.size() || n > kMostList) return std::nullopt;
    return n;
}

void LayoutFiles::initLayout(const std::string& folder, eng::Size viewSize, float leftTableX, float rightTableX) {
    for (int i = 1; i <= LayoutIndex::count; ++i) {
        // Found once: read where it was found.
        const std::string full = eng::FileUtils::instance().fullPathForFilename(folder + fileName(i));
        // A file that isn't found still goes through with no text, so the record of an earlier
        // folder is replaced by an empty one.
        readLayoutText(full, full.empty() ? std::string() : eng::readRegularFile(full), i);
    }
    // Last, because the base points take x, y and zorder from the files just read.
    configLayoutOffset(viewSize, leftTableX, rightTableX);
}

// Replaces the record and its slot table but not the base point, which stays until
// configLayoutOffset runs.
void LayoutFiles::readLayoutFromFile(const std::string& path, int index) {
    if (index < 1 || index > LayoutIndex::count) return;
    readLayoutText(path, path.empty() ? std::string() : eng::FileUtils::instance().getStringFromFile(path), index);
}

void LayoutFiles::readLayoutText(const std::string& path, std::string text, int index) {
    if (index < 1 || index > LayoutIndex::count) return;
    // Every visit reads the same files: a text is decoded once a process and the value shared.
    std::shared_ptr<const nlohmann::json> decoded;
    if (!path.empty()) {
        auto& kept = eng::JsonFileCache::instance();
        decoded = kept.find(path, text);
        if (!decoded) {
            try {
                nlohmann::json j = game_tools::decode(text);
                // Both moves happen only after the decode has succeeded. JSON that isn't an object
                // is not kept and ends as the empty file.
                if (j.is_object()) decoded = kept.keep(path, std::move(text), std::move(j));
            } catch (const std::exception& e) {
                // A damaged file is drawn as if it were empty; say which one.
                script::log("layout file not readable: " + path + ": " + e.what());
            }
        }
    }
    // Stored before tableLists runs, since that reads the file back through file(index).
    _layout[static_cast<size_t>(index)] = decoded ? std::move(decoded) : emptyFile();
    tableLists(index);
}

void LayoutFiles::tableLists(int index) {
    ListTable& lists = _lists[static_cast<size_t>(index)];
    // Cleared before the early return: the old pointers reach into the JSON that was just
    // replaced.
    for (auto& slots : lists) slots.clear();
    const nlohmann::json& f = file(index);
    if (!f.is_object()) return;
    for (const auto& [name, value] : f.get_ref<const nlohmann::json::object_t&>()) {
        const auto list = listNumber(name);
        if (!list || !value.is_array()) continue;
        auto& slots = lists[static_cast<size_t>(*list)];
        slots.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            const nlohmann::json& item = value[i];
            // A missing or non-numeric id reads as -1, which no position equals. Unusable elements
            // keep their place as nullptr, so later slots don't shift.
            const bool usable = item.is_object() && (*list != kItems || intOr(item, "id", -1) == static_cast<int>(i));
            slots.push_back(usable ? &item : nullptr);
        }
    }
}

// With W 1280 and side pieces at -500 and 500, the anchors are 640 - 500 + 40 = 180 and 640 + 500
// - 40 = 1100. The left flower pile then starts at 240 and the right discards at 1050.
void LayoutFiles::configLayoutOffset(eng::Size viewSize, float leftTableX, float rightTableX) {
    const float W = viewSize.width;
    const float leftAnchor = W / 2 + leftTableX + 40;
    const float rightAnchor = W / 2 + rightTableX - 40;
    for (int i = 1; i <= LayoutIndex::count; ++i) {
        const auto& f = file(i);
        const std::string_view kind = kindOf(i);
        const int side = (i - 1) % 4;  // bottom, left, right, top
        // Side piles step in from the anchor a little more for the flat piles.
        const float inset = kind == "hua" ? 60.f : kind == "out" ? 50.f : 0.f;
        // The file's x survives only for the bottom heap, show and wall piles; the switch replaces
        // it for the others.
        float x = numberOr(f, "x", 0);
        switch (side) {
            case 0:
                if (kind == "hua" || kind == "out") x = W / 2;
                break;
            case 1: x = leftAnchor + inset; break;
            case 2: x = rightAnchor - inset; break;
            case 3: x = W / 2; break;
        }
        _layout_offset[static_cast<size_t>(i)] = {x, numberOr(f, "y", 0), intOr(f, "zorder", 0)};
    }
}

// The index isn't checked here: callers pass one that came from getLayoutIndex.
LayoutInfo LayoutFiles::baseInfo(int index) const {
    const BasePoint base = _layout_offset[static_cast<size_t>(index)];
    LayoutInfo info;
    info.x = base.x;
    info.y = base.y;
    info.zorder = base.zorder;
    return info;
}

// An unknown view or kind gives an all-zero record, while an unknown list or slot still gives the
// pile's base point with a null item.
LayoutInfo LayoutFiles::getLayoutInfo(int view, int kind, int list, int slot) const {
    const auto index = getLayoutIndex(view, kind);
    if (!index) return {};
    LayoutInfo info = baseInfo(*index);
    if (list < 0 || list > kMostList) return info;
    const auto& slots = _lists[static_cast<size_t>(*index)][static_cast<size_t>(list)];
    if (slot >= 1 && static_cast<size_t>(slot) <= slots.size()) info.item = slots[static_cast<size_t>(slot - 1)];
    return info;
}

LayoutInfo LayoutFiles::getLayoutInfo(int view, std::string_view kind, std::string_view list, int slot) const {
    const auto index = getLayoutIndex(view, kind);
    if (!index) return {};
    // Recovers the kind number from the index: 11 gives 10 / 4 = 2, out.
    if (const auto number = listNumber(list)) return getLayoutInfo(view, (*index - 1) / 4, *number, slot);
    // Any other list: looked up by name, each element an item.
    LayoutInfo info = baseInfo(*index);
    const nlohmann::json* arr = member(file(*index), list);
    if (!arr || !arr->is_array() || slot < 1 || static_cast<size_t>(slot) > arr->size()) return info;
    const nlohmann::json& item = (*arr)[static_cast<size_t>(slot - 1)];
    if (!item.is_object()) return info;
    info.item = &item;
    return info;
}

const nlohmann::json& LayoutFiles::file(int index) const {
    if (index < 1 || index > LayoutIndex::count) return emptyObject();
    const auto& f = _layout[static_cast<size_t>(index)];
    return f ? *f : emptyObject();
}

BasePoint LayoutFiles::basePoint(int index) const {
    if (index < 1 || index > LayoutIndex::count) return {};
    return _layout_offset[static_cast<size_t>(index)];
}

float numberOr(const nlohmann::json& obj, std::string_view key, float def) {
    const nlohmann::json* v = member(obj, key);
    if (!v || !v->is_number()) return def;
    const double d = v->get<double>();
    return std::isfinite(d) ? static_cast<float>(d) : def;
}

int intOr(const nlohmann::json& obj, std::string_view key, int def) {
    const nlohmann::json* v = member(obj, key);
    if (!v || !v->is_number()) return def;
    const double d = v->get<double>();
    // Tested before the cast, because converting a double outside the range of int is undefined.
    // Fractions are cut toward zero: 2.9 reads as 2.
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(d);
}

const nlohmann::json& objectOr(const nlohmann::json& obj, std::string_view key) {
    const nlohmann::json* v = member(obj, key);
    return (v && v->is_object()) ? *v : emptyObject();
}

std::string textOr(const nlohmann::json& obj, std::string_view key, const std::string& def) {
    const nlohmann::json* v = member(obj, key);
    return (v && v->is_string()) ? v->get<std::string>() : def;
}

std::string replaceNum(const std::string& tmpl, int n) {
    static const std::string token = "{NUM}";
    std::string out = tmpl;
    const std::string num = std::to_string(n);
    // The search goes on behind the inserted digits, so each token is replaced once:
    // "a_{NUM}_{NUM}" with 5 becomes "a_5_5".
    for (size_t p = out.find(token); p != std::string::npos; p = out.find(token, p + num.size()))
        out.replace(p, token.size(), num);
    return out;
}

}  // namespace layout3d
