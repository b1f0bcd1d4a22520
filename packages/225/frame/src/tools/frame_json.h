// Reading fields of JSON values from outside without trusting their shape: a missing field or one of the
// wrong type gives the default.
#pragma once
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace frame_json {

using json = nlohmann::json;

inline const json* field(const json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}
inline bool has(const json& obj, std::string_view key) {
    const json* v = field(obj, key);
    return v && !v->is_null();
}

// A number as a whole number; numeric texts count too (hosts send ids either way). Out-of-range or
// non-finite values give the default. An unsigned number counts as an integer too, so it is read apart.
inline long long as_int(const json& v, long long def = 0) {
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<long long>();
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        return u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()) ? def : static_cast<long long>(u);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d) || d > 9.2e18 || d < -9.2e18) return def;
        return static_cast<long long>(d);
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return def;
        try {
            size_t used = 0;
            long long r = std::stoll(s, &used);
            return used == s.size() ? r : def;
        } catch (...) { return def; }
    }
    return def;
}
// A whole number that fits an int; anything else gives the default, where a cast would wrap it.
inline int as_int32(const json& v, int def = 0) {
    const long long n = as_int(v, def);
    return n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max() ? def : static_cast<int>(n);
}
inline double as_num(const json& v, double def = 0) {
    if (v.is_number()) {
        double d = v.get<double>();
        return std::isfinite(d) ? d : def;
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return def;
        try {
            size_t used = 0;
            double r = std::stod(s, &used);
            return (used == s.size() && std::isfinite(r)) ? r : def;
        } catch (...) { return def; }
    }
    return def;
}
inline std::string as_str(const json& v, const std::string& def = "") {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return def;
}
inline bool as_bool(const json& v, bool def = false) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    return def;
}

inline long long get_int(const json& obj, std::string_view key, long long def = 0) {
    const json* v = field(obj, key);
    return v ? as_int(*v, def) : def;
}
inline int get_int32(const json& obj, std::string_view key, int def = 0) {
    const json* v = field(obj, key);
    return v ? as_int32(*v, def) : def;
}
inline double get_num(const json& obj, std::string_view key, double def = 0) {
    const json* v = field(obj, key);
    return v ? as_num(*v, def) : def;
}
inline std::string get_str(const json& obj, std::string_view key, const std::string& def = "") {
    const json* v = field(obj, key);
    return v ? as_str(*v, def) : def;
}
inline bool get_bool(const json& obj, std::string_view key, bool def = false) {
    const json* v = field(obj, key);
    return v ? as_bool(*v, def) : def;
}
// The field when it is an object (or list), else an empty one.
inline const json& get_obj(const json& obj, std::string_view key) {
    static const json empty = json::object();
    const json* v = field(obj, key);
    return (v && v->is_object()) ? *v : empty;
}
inline const json& get_list(const json& obj, std::string_view key) {
    static const json empty = json::array();
    const json* v = field(obj, key);
    return (v && v->is_array()) ? *v : empty;
}

}  // namespace frame_json
