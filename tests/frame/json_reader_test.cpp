// The quick reader of plain texts against the full parser: whatever it reads must be the full parser's value,
// of the same types, and whatever it leaves must reach the full parser's judgement.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "frame_tools.h"
#include "host/script.h"
#include "tools/json_reader.h"

namespace {

using nlohmann::json;

// Equal values of equal types all the way down (5 and 5u compare equal, but they are not the same value;
// nor are 0.0 and -0.0, or two doubles a bit apart).
bool same(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_number_float())
        return std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>());
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
            if (it.key() != jt.key() || !same(*it, *jt)) return false;
        return true;
    }
    return a == b;
}

std::optional<json> full(const std::string& text) {
    json v = json::parse(text, nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    return v;
}

TEST(JsonReader, ReadsPlainTextsAsTheFullParserDoes) {
    const std::vector<std::string> texts = {
        R"({"msg": 129, "hand_card": [[14, 15, 16], [], [-3, 0]], "ok": true, "no": false, "x": null})",
        R"( [ 0 , -0 , 999999999999999999 , -999999999999999999 ] )",
        "{}", "[]", "\"\"", "7", "-7", "true", "null", " \t\r\n{\"a\" : [ { } ] }\n",
        R"({"a": 1, "a": "second"})",                         // a repeated key keeps its last value
        R"({"k": [1], "k": {"z": 0}, "k": 3, "j": {"q": 1}, "j": {"r": 2}, "b": "x", "b": [], "c": 1})",
        R"({"n": "t", "n": -5, "m": -0, "u": 0, "f": -0.0, "g": 1e2, "h": 7, "h": 2.5, "i": -9, "i": 9})",
        R"({"b": 2, "a": 1, "c": {"z": [1, [2, [3]]]}})",
        "{\"nickname\": \"\xe5\xbc\xa0\xe4\xb8\x89\", \"e\": \"\xf0\x9f\x80\x84\", \"d\": \"a\x7f\"}",
        "{\"\xe5\xbc\xa0\": \"bottom_extra_bg_{NUM}.png ~ \x7f\xe4\xb8\x89 !#$%&'()*+,-./:;<=>?@[]^_`{|}\", \"\": \"\"}",
        // fractions and exponents, as the layout files hold them and at the edges of rounding and range
        R"({"x": 948, "y": 54, "scale": 1.0, "s": 0.7, "t": [0.5, -36, 1e3, 1E3, -2.0, 1.5e-3, 2E+2]})",
        "[0.1, 0.30000000000000000000001, -0.0, 0.0e0, 1e0, 12345678901234567890.5, 9007199254740993.0]",
        "[1.7976931348623157e308, 1.7976931348623158e308, 2.2250738585072011e-308, 2.2250738585072014e-308]",
        "[4.9e-324, 2.4703282292062328e-324, 5e-324, 1.00000000000000011102230246251565404236316680908203125]",
        "[0.1000000000000000055511151231257827021181583404541015625000000000000000000000000000000001]",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const auto quick = frame_json::read_plain(text, script::kMaxJsonNesting);
        const auto expected = full(text);
        ASSERT_TRUE(quick.has_value());
        ASSERT_TRUE(expected.has_value());
        EXPECT_TRUE(same(*quick, *expected)) << quick->dump() << " vs " << expected->dump();
    }
}

TEST(JsonReader, LeavesEverythingElseToTheFullParser) {
    const std::vector<std::string> texts = {
        // the full parser reads these
        R"({"a": "x\"y"})", R"(["\u00e9"])", "[1234567890123456789]", "[18446744073709551616]", "\xef\xbb\xbf{}",
        "[1e-400]", "[-2.4703282292062327e-324]",  // below the smallest double: the full parser's strtod reads 0
        // and refuses these
        "[1e400]", "[-1.8e308]", "[1.]", "[1.e3]", "[1e]", "[1e+]", "[-.5]", "[0x10]", "[1.5f]", "[inf]", "[01.5]",
        "{", "[1,]", "{\"a\":1,}", "[01]", "[-]", "[tru]", "nul", "{} x", "[1 2]", "{\"a\" 1}", "{1: 2}",
        "[\"a\nb\"]", "[\"\xc0\xaf\"]", "[\"\xed\xa0\x80\"]", "[\"\xf4\x90\x80\x80\"]", "[\"\xe5\xbc\"]",
        "[\"abc", "'a'", "[+1]", "[.5]", "[NaN]", "{\"a\":1}{", "{\"a\": 01}", "{\"a\": -}", "{\"a\": 1.}",
        "{\"a\": 1e400}", "{\"a\": 1234567890123456789}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(frame_json::read_plain(text, script::kMaxJsonNesting).has_value());
    }
}

TEST(JsonReader, NestingPastTheLimitGetsTheFullPathsRefusal) {
    const std::string deep = std::string(129, '[') + std::string(129, ']');
    EXPECT_FALSE(frame_json::read_plain(deep, 128).has_value());
    EXPECT_THROW(frame_tools::decode(deep), script::ScriptError);
    const std::string limit = std::string(128, '[') + std::string(128, ']');
    ASSERT_TRUE(frame_json::read_plain(limit, 128).has_value());
    EXPECT_TRUE(same(frame_tools::decode(limit), json::parse(limit)));
}

TEST(JsonReader, DisposingEmptiesAValueFromItsLeavesUp) {
    json v = json::parse(R"({"a": [[1, {"b": ["x", [2]]}], []], "c": {"d": {}}, "e": 3})");
    frame_json::dispose(v);
    EXPECT_EQ(v, json::object());
    json list = json::parse(std::string(128, '[') + std::string(128, ']'));
    frame_json::dispose(list);
    EXPECT_EQ(list, json::array());
    json scalar = 5;
    frame_json::dispose(scalar);
    EXPECT_EQ(scalar, 5);
}

// Damaged copies of real messages: every one the quick reader reads is the full parser's value.
TEST(JsonReader, DamagedMessagesNeverReadOtherwise) {
    const std::vector<std::string> seeds = {
        R"({"hu_id": 0, "pao_id": 3, "chair_id": [3, 0, 2, 1], "hand_card": [[14, 15], [11], [], [28, 29]],)"
        R"( "handled_type": [[6], [6], [6], []], "hu_score": [300, -50, 200, 50], "name": "\u5f20", "fan_shu": 2})",
        "{\"show_id\": 1, \"nickname\": \"\xe6\x9d\x8e\xe5\x9b\x9b\", \"cards\": [1, 2, 3], \"t\": true}",
        R"({"id": 3, "ground": {"file": "left_extra_bg.png", "x": 60, "y": 534.5, "scale": 0.8},)"
        R"( "s": [1.0, -0.25, 2e-3]})",
    };
    const std::string alphabet = "{}[]\",:-0123456789.eE \\tfnrule\x80\xbf\xe5\xff";
    std::mt19937 rng(12345);
    int read = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string text = seeds[static_cast<size_t>(round) % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = rng() % text.size();
            const char c = alphabet[rng() % alphabet.size()];
            switch (rng() % 3) {
                case 0: text[at] = c; break;
                case 1: text.insert(text.begin() + static_cast<long>(at), c); break;
                default: text.erase(at, 1); break;
            }
        }
        const auto quick = frame_json::read_plain(text, script::kMaxJsonNesting);
        if (!quick) continue;
        ++read;
        const auto expected = full(text);
        ASSERT_TRUE(expected.has_value()) << text;
        ASSERT_TRUE(same(*quick, *expected)) << text;
    }
    EXPECT_GT(read, 100);  // the damage left many texts readable, so the comparison had work to do
}

}  // namespace
