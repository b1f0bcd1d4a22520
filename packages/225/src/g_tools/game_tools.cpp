#include "g_tools/game_tools.h"

#include <limits>

#include "frame_tools.h"
#include "tools/frame_json.h"

namespace game_tools {

nlohmann::json decode(std::string_view text) { return frame_tools::decode(text); }

std::string encode(const nlohmann::json& value) { return frame_tools::encode(value); }

int switch_to_view_id(int chair) {
    const int hostView = frame_tools::switch_to_view_id(chair);
    return hostView == 0 ? 4 : hostView;
}

int switch_to_chair_id(int view) { return frame_tools::switch_to_chair_id(view == 4 ? 0 : view); }

void send_data(int id, const nlohmann::json& table) { frame_tools::send_data(id, table); }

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
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) continue;
        out.push_back(static_cast<int>(n));
    }
    return out;
}

}  // namespace game_tools
