// A quick reader for the plain JSON texts the server and the host send: it gives the value the full parser
// would give, or nothing when the text holds anything it leaves to the full parser (an escape, a fraction or
// exponent, an integer of 19 digits or more, nesting past the limit, any fault). The full parser then judges
// the text, with its own errors.
#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace frame_json {

std::optional<nlohmann::json> read_plain(std::string_view text, int max_nesting);

}  // namespace frame_json
