// Checks of scenario lines before they play: every key known, every value of the right type and range. A
// problem is one short sentence saying what is wrong, for a message with the line number in front.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace room {

// Epoch seconds and the offset east of UTC of an ISO 8601 time with an offset
// ("2026-12-31T20:00:00+08:00", "...Z"); false when the text is not one.
bool parse_iso8601(const std::string& text, double& epoch, int& offset);

// Names that become file names: letters, digits, '_', '-' and '.', never a path.
bool safe_name(const std::string& s);

// The chairs of the room a set-up line describes: its room record's chair_count, else 4.
int chairs_of(const nlohmann::json& setup);

// Every problem of a set-up line; empty when it can be played.
std::vector<std::string> check_setup(const nlohmann::json& setup);

// The first problem of a step line, against a room of that many chairs; empty when it can be played.
std::string check_step(const nlohmann::json& step, int chairs);

}  // namespace room
