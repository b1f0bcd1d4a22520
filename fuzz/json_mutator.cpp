/*
 * Mutates JSON inputs by parsing them, changing one to three nodes and writing the tree back in
 * compact form. Each round lists pointers to the tree's nodes and copies of its keys, picks a node
 * at random and changes it according to its type, drawing new values from edge numbers, empty
 * values or other parts of the same tree. The random choices made here come from a generator
 * seeded by the caller. Byte mutation takes over when the input does not parse, when the result
 * would not fit, and for one in sixteen of the inputs that do parse.
 */
#include "json_mutator.h"

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace fuzz_json {

using nlohmann::json;

namespace {

// Bounds the recursion of collect. A node at depth 48 is still listed and can be changed as a
// whole, but its children are not.
constexpr int kMaxDepth = 48;

// The root is always listed, so nodes is never empty and a modulo by its size is valid. Keys are
// listed once per appearance, so a frequent key is drawn more often. The pointers hold only until
// the tree changes.
void collect(json& v, std::vector<json*>& nodes, std::vector<std::string>& keys, int depth) {
    nodes.push_back(&v);
    if (depth >= kMaxDepth) return;
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            keys.push_back(it.key());
            collect(it.value(), nodes, keys, depth + 1);
        }
    } else if (v.is_array()) {
        for (auto& e : v) collect(e, nodes, keys, depth + 1);
    }
}

json edge_number(std::mt19937& rng) {
    static const json kEdges[] = {0, 1, -1, 2, 3, 4, 13, 14, 27, 47, 100, 255, 256, 65536, INT_MAX, INT_MIN,
                                  2147483648LL, LLONG_MAX, LLONG_MIN, ULLONG_MAX, 0.5, -0.5, 1e300, -1e300};
    return kEdges[rng() % (sizeof(kEdges) / sizeof(kEdges[0]))];
}

json any_value(std::mt19937& rng, const std::vector<json*>& nodes) {
    switch (rng() % 8) {
        case 0: return nullptr;
        case 1: return rng() % 2 == 0;
        case 2: return json::object();
        case 3: return json::array();
        case 4: return "";
        // The copy is complete before the caller assigns it, so the chosen node may be the target
        // itself, its parent or its child.
        case 5: return *nodes[rng() % nodes.size()];  // a copy of another part of the tree
        default: return edge_number(rng);
    }
}

std::string mutate_text(std::string s, std::mt19937& rng) {
    switch (rng() % 6) {
        case 0: return "";
        case 1: return s + s;
        case 2: return std::string(rng() % 4096, 'x');
        case 3: return "中文\xff\xfe";
        case 4: {
            // Gives the byte mutator 16 bytes to grow into: a text of 10 bytes becomes a buffer of
            // 26, of which the first 10 are passed as content. The returned length then cuts off
            // the unused rest.
            s.resize(s.size() + 16);
            size_t n = LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(s.data()), s.size() - 16, s.size());
            s.resize(n);
            return s;
        }
        // Always shorter than before: 5 bytes become 0 to 4, and the cut may fall inside a
        // multi-byte character.
        default: return s.empty() ? s : s.substr(0, rng() % s.size());
    }
}

void mutate_node(json& v, std::mt19937& rng, const std::vector<json*>& nodes, const std::vector<std::string>& keys) {
    if (rng() % 5 == 0) {
        v = any_value(rng, nodes);
        return;
    }
    if (v.is_number()) {
        if (rng() % 2) v = edge_number(rng);
        else if (v.is_number_integer())  // a step of -2 to 2, wrapping at the ends
            v = static_cast<long long>(static_cast<unsigned long long>(v.get<long long>()) +
                                           (static_cast<unsigned long long>(rng() % 5) - 2));
        else v = -v.get<double>();
    } else if (v.is_string()) {
        v = mutate_text(v.get<std::string>(), rng);
    } else if (v.is_boolean()) {
        v = !v.get<bool>();
    } else if (v.is_object()) {
        if (!v.empty() && rng() % 2) {
            auto it = v.begin();
            std::advance(it, rng() % v.size());
            v.erase(it);
        } else if (!keys.empty()) {
            v[keys[rng() % keys.size()]] = any_value(rng, nodes);
        }
    } else if (v.is_array()) {
        switch (rng() % 4) {
            case 0:
                if (!v.empty()) v.erase(v.begin() + static_cast<long>(rng() % v.size()));
                break;
            case 1:
                if (!v.empty()) v.push_back(v[rng() % v.size()]);
                break;
            case 2:
                if (!v.empty()) {  // longer than any hand or table of seats
                    // Copied out first, since growing the list moves its items. A list of 13
                    // becomes one of 33.
                    json e = v[rng() % v.size()];
                    for (int i = 0; i < 20; ++i) v.push_back(e);
                }
                break;
            default: v.push_back(any_value(rng, nodes)); break;
        }
    } else {
        v = any_value(rng, nodes);
    }
}

}  // namespace

size_t mutate(uint8_t* data, size_t size, size_t max_size, unsigned seed) {
    std::mt19937 rng(seed);
    json tree = json::parse(data, data + size, nullptr, false);
    if (tree.is_discarded() || rng() % 16 == 0) return LLVMFuzzerMutate(data, size, max_size);
    std::vector<json*> nodes;
    std::vector<std::string> keys;
    collect(tree, nodes, keys, 0);
    const int rounds = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < rounds; ++i) {
        // The last round may have erased nodes or moved list items, leaving the old pointers
        // dangling, so they are collected anew before each pick.
        nodes.clear();
        keys.clear();
        collect(tree, nodes, keys, 0);
        mutate_node(*nodes[rng() % nodes.size()], rng, nodes, keys);
    }
    // The text mutations can leave invalid UTF-8, on which a strict dump throws; the replace
    // handler writes a replacement character instead.
    std::string out = tree.dump(-1, ' ', false, json::error_handler_t::replace);
    // An output that is too long is dropped, not cut, as a cut text would seldom parse. The buffer
    // still holds the original input at this point.
    if (out.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

}  // namespace fuzz_json
