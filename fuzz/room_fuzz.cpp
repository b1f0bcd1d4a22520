// The game package's room, fed programs in their JSON form with the structure-aware mutation.
#include "json_mutator.h"
#include "room_program.h"

FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto program = room_fuzz::parse_json_program(data, size)) room_fuzz::run(*program);
    return 0;
}
