// A quick reader for the plain JSON texts the server and the host send and the files the package reads: it
// gives the value the full parser would give (a fraction or exponent the same double), or nothing when the
// text holds anything it leaves to the full parser (an escape, an integer of 19 digits or more, a number past
// the range of doubles, nesting past the limit, any fault). The full parser then judges the text, with its own
// errors.
#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace frame_json {

std::optional<nlohmann::json> read_plain(std::string_view text, int max_nesting);

// Empties a decoded value from its leaves up (it stays an empty array or object). The value's own destructor
// walks nested arrays and objects by moving every item onto a heap stack first, which costs several times more.
// For decoded texts only: it recurses once per level of nesting.
void dispose(nlohmann::json& value);

}  // namespace frame_json
