/*
 * Passes JSON, seat mapping and sending on to the frame's tools, and narrows or reshapes what
 * comes back to suit the game. The single-field readers delegate to frame_json one key at a time,
 * while fieldsInto collects several keys in one go. Nothing here keeps state, so the calls need no
 * particular order.
 */
#include "g_tools/game_tools.h"

#include <algorithm>
#include <limits>

#include "frame_tools.h"
#include "tools/frame_json.h"

namespace game_tools {

nlohmann::json decode(std::string_view text) { return frame_tools::decode(text); }

std::string encode(const nlohmann::json& value) { return frame_tools::encode(value); }

// Host view 0 is renamed to 4 because the game's per-view arrays leave element 0 unused.
// switch_to_chair_id undoes it: host view 0 leaves here as 4 and goes back as 0.
int switch_to_view_id(int chair) {
    const int hostView = frame_tools::switch_to_view_id(chair);
    return hostView == 0 ? 4 : hostView;
}

int switch_to_chair_id(int view) { return frame_tools::switch_to_chair_id(view == 4 ? 0 : view); }

void send_data(int id, const nlohmann::json& table) { frame_tools::send_data(id, table); }

// Reads in 64 bits first, so a number too large for an int, such as 3000000000, gives the default
// instead of a wrapped value.
int intField(const nlohmann::json& obj, std::string_view key, int def) {
    const long long v = frame_json::get_int(obj, key, def);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(v);
}
long long int64Field(const nlohmann::json& obj, std::string_view key, long long def) {
    return frame_json::get_int(obj, key, def);
}
double numberField(const nlohmann::json& obj, std::string_view key, double def) {
    return frame_json::get_num(obj, key, def);
}
bool boolField(const nlohmann::json& obj, std::string_view key, bool def) {
    return frame_json::get_bool(obj, key, def);
}
std::string stringField(const nlohmann::json& obj, std::string_view key, const std::string& def) {
    return frame_json::get_str(obj, key, def);
}
const nlohmann::json& arrayField(const nlohmann::json& obj, std::string_view key) {
    return frame_json::get_list(obj, key);
}
const nlohmann::json& objectField(const nlohmann::json& obj, std::string_view key) {
    return frame_json::get_obj(obj, key);
}
std::vector<int> intList(const nlohmann::json& arr) {
    std::vector<int> out;
    if (!arr.is_array()) return out;
    out.reserve(arr.size());
    for (const auto& v : arr) {
        if (!v.is_number()) continue;
        const long long n = frame_json::as_int(v, 0);
        // Entries outside the int range are dropped like non-numbers, so positions can shift: [1,
        // "x", 3000000000, 4] becomes {1, 4}.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) continue;
        out.push_back(static_cast<int>(n));
    }
    return out;
}

void fieldsInto(const nlohmann::json& obj, const std::string_view* keys, size_t n, const nlohmann::json** out) {
    std::fill(out, out + n, nullptr);
    if (!obj.is_object()) return;
    const auto& map = obj.get_ref<const nlohmann::json::object_t&>();
    // With 3 keys the lookups start at 25 entries; 24 or fewer are walked.
    if (map.size() > 8 * n) {  // a long object for so few keys: each key looked up instead
        for (size_t k = 0; k < n; ++k)
            if (auto it = map.find(keys[k]); it != map.end()) out[k] = &it->second;
        return;
    }
    // Both in the same order: one pass over each, most steps decided by the first byte.
    auto it = map.begin();
    // Whichever side holds the smaller key advances. For entries a, c, d and keys b, c: a is
    // passed, b is passed and stays null, then c matches. Bytes are compared unsigned, as
    // std::string orders them, so non-ASCII keys keep their place.
    for (size_t k = 0; it != map.end() && k < n;) {
        const std::string_view have = it->first, want = keys[k];
        // An empty text counts as a first byte of 0, the least: the order stays right either way.
        const unsigned char a = have.empty() ? 0 : have[0], b = want.empty() ? 0 : want[0];
        const int c = a != b ? (a < b ? -1 : 1) : have.compare(want);
        if (c < 0) {
            ++it;
        } else if (c > 0) {
            ++k;
        } else {
            out[k++] = &it->second;
            ++it;
        }
    }
}

}  // namespace game_tools
