// The game's small tool box over the frame's bridge: JSON texts, chair/view mapping and sending.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game_tools {

// An empty text gives an empty object; a text that is not JSON raises a script error.
nlohmann::json decode(std::string_view text);
// The JSON text of a value; "" for null.
std::string encode(const nlohmann::json& value);
// Chair 0..3 -> view 1..4: the host's view, host view 0 becoming 4 (up).
int switch_to_view_id(int chair);
// View 1..4 -> chair: view 4 goes to the host as host view 0, the others unchanged.
int switch_to_chair_id(int view);
// Hands the id and the table to the frame's send_data.
void send_data(int id, const nlohmann::json& table);

// Readers of decoded messages that never throw: a field of the wanted type or the default.
int intField(const nlohmann::json& obj, std::string_view key, int def = 0);
long long int64Field(const nlohmann::json& obj, std::string_view key, long long def = 0);
double numberField(const nlohmann::json& obj, std::string_view key, double def = 0);
bool boolField(const nlohmann::json& obj, std::string_view key, bool def = false);
std::string stringField(const nlohmann::json& obj, std::string_view key, const std::string& def = "");
// The array (or object) field, or an empty one.
const nlohmann::json& arrayField(const nlohmann::json& obj, std::string_view key);
const nlohmann::json& objectField(const nlohmann::json& obj, std::string_view key);
// An array of numbers as ints; entries that are not numbers are skipped.
std::vector<int> intList(const nlohmann::json& arr);

// Several fields of an object found in one walk over it: each key's field, or null (also when `obj` is not
// an object). The keys are distinct and in the order the object keeps its keys (byte-wise; see sortedKeys).
void fieldsInto(const nlohmann::json& obj, const std::string_view* keys, size_t n, const nlohmann::json** out);
template <size_t N>
std::array<const nlohmann::json*, N> fields(const nlohmann::json& obj, const std::array<std::string_view, N>& keys) {
    std::array<const nlohmann::json*, N> out{};
    fieldsInto(obj, keys.data(), N, out.data());
    return out;
}
template <size_t N>
constexpr bool sortedKeys(const std::array<std::string_view, N>& keys) {
    for (size_t i = 1; i < N; ++i)
        if (!(keys[i - 1] < keys[i])) return false;
    return true;
}

}  // namespace game_tools
