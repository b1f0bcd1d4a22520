// A fuzz input for the game package's room: a short program of steps over every entry point, played against
// one room that is set up once per process and brought back into a known state before each program.
//
// A step is (kind, a, b, text). Kinds, with what a, b and the text mean:
//   msg    a id, text the body                         scene  a status, b look, text
//   push   a id, text                                  lobby  a picks the id text, b user id, text
//   user   a chair, b the event (enter, status, data, score, left, chat); text is the record the host hands out
//   system a kind, text                                http   answers a pending request: a tag, b the result
//                                                             ("1", "0", "" or the text), text the body
//   tap    a x, b y                                    drag   from (a, b) to the two numbers of the text
//   wait   a milliseconds                              key    a 0 back, else menu
//   tip    a id, b shown                               absent a picks a host function that goes missing
// A missing text stands for a null pointer where the entry point takes one. FUZZ_ROOM_STATE=0, 1 or 2 in the
// environment holds every program of the process to that state instead of its own (fewer hands to deal).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace room_fuzz {

enum class Kind { msg, scene, push, lobby, user, system, http, tap, drag, wait, key, tip, absent };

struct Step {
    Kind kind = Kind::msg;
    long long a = 0, b = 0;
    std::optional<std::string> text;
};

struct Program {
    int state = 0;  // 0 waiting, 1 during a hand, 2 at the settlement screen
    std::vector<Step> steps;
};

// The JSON form: {"state": s, "steps": [[kind, a, b, body], ...]}; a body that is a JSON text is sent as it
// stands, any other body as its JSON. Nothing when the input is not such a program.
std::optional<Program> parse_json_program(const uint8_t* data, size_t size);
// The line form, for byte-level mutation: the first line is the state; every other line is one step, a kind
// letter (m s p l u y h t d w k i a, in the order of Kind), numbers a and b separated by a comma, and after one
// space the text.
Program parse_line_program(const uint8_t* data, size_t size);

// Plays a program against the room; the room is made on the first call.
void run(const Program& program);

}  // namespace room_fuzz
