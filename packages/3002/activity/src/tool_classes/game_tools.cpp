#include "tool_classes/game_tools.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "host/script.h"

namespace activity::game_tools {

using nlohmann::json;

json decode(const std::string& text) {
    if (text.empty()) return json::object();
    // Like any damaged text, one nested too deeply to handle reads as an empty table.
    if (script::json_nesting(text) > script::kMaxJsonNesting) return json::object();
    json v = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded()) return json::object();
    return v;
}

std::string encode(const json& value) {
    if (value.is_string() && value.get_ref<const std::string&>().empty()) return "";
    // Host texts may carry bytes that are not UTF-8 (nicknames come in GBK); never let them throw here.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string plain(const json& v) {
    switch (v.type()) {
    case json::value_t::string: return quoted(v.get_ref<const std::string&>());
    case json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case json::value_t::number_integer: return std::to_string(v.get<long long>());
    case json::value_t::number_unsigned: return std::to_string(v.get<unsigned long long>());
    case json::value_t::number_float: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.14g", v.get<double>());
        return buf;
    }
    case json::value_t::object:
    case json::value_t::array: return TableToStr(v);
    default: return "nil";
    }
}

}  // namespace

std::string TableToStr(const json& table) {
    if (table.is_null()) return "";
    if (!table.is_object() && !table.is_array()) return plain(table);
    std::string out = "{";
    bool first = true;
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!first) out += ",";
        first = false;
        // A list's keys are its places in the walk, so its items are written alone.
        if (table.is_array()) out += plain(*it);
        else out += quoted(it.key()) + ":" + plain(it.value());
    }
    return out + "}";
}

long long int_field(const json& obj, const char* key, long long def) {
    if (!obj.is_object()) return def;
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<long long>();
    if (it->is_number_unsigned()) {
        auto u = it->get<unsigned long long>();
        return u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()) ? def
                                                                                          : static_cast<long long>(u);
    }
    if (it->is_number_float()) {
        double d = it->get<double>();
        // Only values that fit; the cast of anything else is undefined.
        if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) return def;
        return static_cast<long long>(d);
    }
    return def;
}

std::string str_field(const json& obj, const char* key, const std::string& def) {
    if (!obj.is_object()) return def;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return def;
    return it->get<std::string>();
}

}  // namespace activity::game_tools
