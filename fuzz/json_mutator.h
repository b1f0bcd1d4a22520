// A structure-aware mutation for inputs that are JSON texts: one node of the parsed tree is changed (a number
// to an edge value, a text cut, grown or given odd bytes, a value to another type, a key dropped or borrowed
// from elsewhere in the tree, a list item repeated or dropped) and the tree written back. Inputs that do not
// parse get the fuzzer's own byte mutation.
#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzz_json {

size_t mutate(uint8_t* data, size_t size, size_t max_size, unsigned seed);

}  // namespace fuzz_json

// Defines libFuzzer's custom mutator hook with the mutation above.
#define FUZZ_JSON_MUTATOR                                                                                     \
    extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned seed) {   \
        return fuzz_json::mutate(data, size, max_size, seed);                                                 \
    }
