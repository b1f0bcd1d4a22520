// Tile items of the 3D tile kit and small readers for them.
//
// A tile item is the JSON object of a seat layout file (or one the own-hand controller builds in the same
// form): "id", "zorder", "ground" {file, x, y, scale, back}, "card" {file, x, y, scale}, "corner" {...}.
// Items come from files, so every read tolerates a missing key or a value of the wrong type.
#pragma once
#include <array>
#include <charconv>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

namespace card3d {

using json = nlohmann::json;

// Tile value -> corner id (1 to 7). Empty means no marks.
using CornerMap = std::map<int, int>;

// An item with the base point and base z-order of the pile it belongs to. A null item means "no item".
// The item is either built here (own) or read in place from the layout files (ref), which outlive any use
// of this record, so a tile's place is never copied out of them.
struct LayoutInfo {
    json own;                  // null when the slot has no usable item
    const json* ref = nullptr;
    float base_x = 0;
    float base_y = 0;
    int base_z = 0;
    const json& item() const { return ref ? *ref : own; }
    bool has_item() const { return item().is_object(); }
};

// The member `key` of an object, or nullptr when j is not an object or has no such member.
inline const json* member(const json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
inline const json* object_member(const json& j, const char* key) {
    const json* m = member(j, key);
    return m && m->is_object() ? m : nullptr;
}
inline double number_or(const json& j, const char* key, double def) {
    const json* m = member(j, key);
    return m && m->is_number() ? m->get<double>() : def;
}
// A number as an int, or def for anything else.
inline int int_of(const json& m, int def) {
    if (!m.is_number()) return def;
    double d = m.get<double>();
    if (!(d > -1e9 && d < 1e9)) return def;  // NaN or absurd values from a damaged file
    return static_cast<int>(d);
}
inline int int_or(const json& j, const char* key, int def) {
    const json* m = member(j, key);
    return m ? int_of(*m, def) : def;
}
inline std::string string_or(const json& j, const char* key, const std::string& def = "") {
    const json* m = member(j, key);
    return m && m->is_string() ? m->get<std::string>() : def;
}

// The template with every "{NUM}" replaced by n, written over `out` (whose storage is reused).
inline const std::string& fill_num(std::string& out, const std::string& pattern, int n) {
    out = pattern;
    constexpr std::string_view tag = "{NUM}";
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    const std::string_view num(digits, static_cast<size_t>(end - digits));
    for (size_t p = out.find(tag); p != std::string::npos; p = out.find(tag, p + num.size()))
        out.replace(p, tag.size(), num);
    return out;
}
inline std::string fill_num(const std::string& pattern, int n) {
    std::string out;
    fill_num(out, pattern, n);
    return out;
}

// A frame name or "{NUM}" template that remembers where the frame look-ups keep its frames, so that the
// tiles laid with it find them without comparing names.
class FramePattern {
public:
    FramePattern() = default;
    FramePattern(std::string text) : _text(std::move(text)) {}
    FramePattern(const char* text) : _text(text) {}
    const std::string& str() const { return _text; }
    operator const std::string&() const { return _text; }
    bool empty() const { return _text.empty(); }
    friend bool operator==(const FramePattern& a, const FramePattern& b) { return a._text == b._text; }
    friend bool operator==(const FramePattern& a, const std::string& b) { return a._text == b; }
    friend bool operator==(const FramePattern& a, const char* b) { return a._text == b; }

private:
    friend class FrameLookups;
    std::string _text;
    mutable void* _kept = nullptr;  // the look-ups' entry for it, while their `_epoch` is `_kept_epoch`
    mutable unsigned _kept_epoch = 0;
};

// The frames tiles show, looked up once per name and kept while the engine's resources stay as they were:
// the tiles of a pile share their templates, and each look-up asks the frame cache by name. One table a visit.
class FrameLookups {
public:
    static FrameLookups& instance();
    // What img->loadTexture(fill_num(pattern, n), PLIST) does (n of 0 to 62); n = kAsIs: the pattern as it
    // stands. Any other n is looked up the ordinary way.
    static constexpr int kAsIs = -1;
    void load(eng::ImageView* img, const std::string& pattern, int n = kAsIs);
    void load(eng::ImageView* img, const FramePattern& pattern, int n = kAsIs);
    // The kept look-up, made now (with the traces an ordinary one leaves) when there is none; nullptr for an
    // n out of range.
    const eng::TextureLookup* lookUp(const std::string& pattern, int n = kAsIs);
    const eng::TextureLookup* lookUp(const FramePattern& pattern, int n = kAsIs);
    // Makes room for a template whose frames are to be looked up ahead.
    void want(const std::string& pattern);
    void want(const FramePattern& pattern);  // and the pattern keeps where its entry is
    // Looks up ahead a few frames of the templates known so far, only those the frame cache already holds
    // (the others leave a trace, and wait for their first use); returns false when none was left.
    bool lookUpAhead();

private:
    static constexpr size_t kSlots = 64;  // numbers 0 to 62, and the pattern as it stands
    static size_t slotOf(int n) { return n == kAsIs ? kSlots - 1 : static_cast<size_t>(n); }
    struct Entry {
        std::string pattern;
        bool numbered = false;  // names numbers
        int ahead = 0;          // how many of its names were looked up ahead in `ahead_generation`
        unsigned ahead_generation = 0;
        std::array<eng::TextureLookup, kSlots> frames;
    };
    Entry& entry(const std::string& pattern);
    Entry& entry(const FramePattern& pattern);
    const eng::TextureLookup* lookUp(Entry& e, int n);
    std::vector<std::unique_ptr<Entry>> _entries;
    unsigned _epoch = nextEpoch();  // changes whenever entries are dropped
    static unsigned nextEpoch();
    // The templates asked for last: a tile asks for its body's and its face's in turn.
    std::array<Entry*, 2> _recent{};
    size_t _next_recent = 0;
    std::string _name;  // names are made here
};

// Faces exist for the suits and honours (10 to 47) and the flowers (50 to 58).
inline bool has_face(int visual_value) {
    return (visual_value >= 10 && visual_value <= 47) || (visual_value >= 50 && visual_value <= 58);
}

// Unscaled size of a sheet frame (the loaded sheet, else the size manifest, else the engine's default).
struct FrameSize { float width = 0, height = 0; };
FrameSize frame_size(const std::string& frame);

// An image widget of a sheet frame, made through the game's widget factory.
eng::Ref<eng::ImageView> frame_image(const std::string& frame);

// The dimming over a tile: its body's frame in this colour at this opacity.
inline constexpr uint8_t kMaskOpacity = 100;
inline const eng::Color3B kMaskColor{20, 20, 20};

// Where a part of an item stands: its "x" and "y" from an origin (missing: 0) and its "scale" (missing: 1).
struct Place {
    float x = 0, y = 0, scale = 1;
    bool operator==(const Place&) const = default;
};
// The members of an object named by keys, found in one pass over it; nullptr for a missing one (or all,
// when j is no object). Items are read on every visit, and one walk costs less than a look-up per key.
template <size_t N>
std::array<const json*, N> members(const json& j, const std::string_view (&keys)[N]) {
    std::array<const json*, N> found{};
    if (!j.is_object()) return found;
    for (const auto& [key, value] : j.get_ref<const json::object_t&>())
        for (size_t i = 0; i < N; ++i)
            if (!found[i] && key == keys[i]) {
                found[i] = &value;
                break;
            }
    return found;
}
inline const json* if_object(const json* j) { return j && j->is_object() ? j : nullptr; }
// A part of an item ("ground", "card", "corner"): its "file" and "back" texts ("" when missing) and its
// place from an origin.
struct Part {
    std::string file, back;
    Place at;
};
Part read_part(const json& part, float origin_x, float origin_y);
// Where a face or corner part stands in a tile whose body frame is `body`: its offset, read from its part,
// is measured from the tile's centre and adds half the body, so it stands at (W0 + x, H0 + y) from the
// body's lower-left corner.
inline Place part_place(Place offset, FrameSize body) {
    return {body.width + offset.x, body.height + offset.y, offset.scale};
}
void put(eng::Node* node, const Place& place);

// An empty image named `name`, added to the tile at z 0.
eng::ImageView* add_part_image(eng::Node* tile, const char* name, bool visible = false);
// A tile's body in its ground frame, at its place and z-order; returns the frame's size.
// (`ground`: a name or a FramePattern.)
FrameSize dress_body(eng::ImageView* body, const eng::TextureLookup& frame, const std::string& ground, const Place& place,
                     int z);
template <class Ground>
FrameSize dress_body(eng::ImageView* body, const Ground& ground, const Place& place, int z) {
    return dress_body(body, *FrameLookups::instance().lookUp(ground), ground, place, z);
}
// The mask over a body of that size: the ground frame, centred, dimmed, hidden. Without a ground it is
// all of that but the frame, which mask_frame gives it later.
void dress_mask(eng::ImageView* mask, const std::string* ground, FrameSize body, int z);
inline void dress_mask(eng::ImageView* mask, const std::string& ground, FrameSize body, int z) {
    dress_mask(mask, &ground, body, z);
}
template <class Ground>
void mask_frame(eng::ImageView* mask, const Ground& ground, FrameSize body) {
    FrameLookups::instance().load(mask, ground);
    mask->setContentSize({body.width, body.height});
}

}  // namespace card3d
