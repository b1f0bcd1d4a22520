// The game package's room, fed programs in their line form with the fuzzer's byte mutation: bodies reach the
// entry points as whatever bytes they become.
#include "room_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    room_fuzz::run(room_fuzz::parse_line_program(data, size));
    return 0;
}
