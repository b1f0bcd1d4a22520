// JSON texts in and out, and a one-line debug text of a table.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace activity::game_tools {

// An empty table for an empty text or one that is not valid JSON; otherwise the parsed value.
nlohmann::json decode(const std::string& text);
// The JSON text of the value; the empty text gives nothing ("").
std::string encode(const nlohmann::json& value);
// "{...}" with entries separated by ","; list items by value alone, keyed entries as key:value, texts quoted.
// An absent (null) table gives "".
std::string TableToStr(const nlohmann::json& table);

// Field readers that never throw: the default when the key is missing or of the wrong type.
long long int_field(const nlohmann::json& obj, const char* key, long long def = 0);
std::string str_field(const nlohmann::json& obj, const char* key, const std::string& def = "");

}  // namespace activity::game_tools
