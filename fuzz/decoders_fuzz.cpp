// The decoders and field readers of both packages, and the game package's record fetchers over a host whose
// every record is the input text.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "frame_tools.h"
#include "g_tools/game_tools.h"
#include "host/script.h"
#include "host/sim_host.h"
#include "tool_classes/game_tools.h"
#include "tools/frame_json.h"
#include "tools/json_reader.h"

namespace {

using nlohmann::json;

// Each key is read as every type, whatever its value really is, so a text asked for as a number
// and a list asked for as an object come up with no special input. The defaults differ from zero
// and empty. The last two readers get the key through c_str(), which ends at the first zero byte:
// a key of "a", a zero byte and "b" is looked up there as "a".
void read_fields(const json& v) {
    if (!v.is_object()) return;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& k = it.key();
        (void)frame_json::get_int(v, k, -1);
        (void)frame_json::get_num(v, k, -1);
        (void)frame_json::get_str(v, k, "d");
        (void)frame_json::get_bool(v, k, true);
        (void)frame_json::get_obj(v, k);
        (void)frame_json::get_list(v, k);
        (void)activity::game_tools::int_field(v, k.c_str(), -1);
        (void)activity::game_tools::str_field(v, k.c_str(), "d");
    }
}

// Equal values of equal types all the way down; doubles to the bit.
bool same(const json& a, const json& b) {
    // The library's own == takes 1 and 1.0 as equal, so the types are compared first. Equal sizes
    // also keep the paired walks below inside both values.
    if (a.type() != b.type() || a.size() != b.size()) return false;
    // Comparing bits tells -0.0 from 0.0, which == would not.
    if (a.is_number_float())
        return std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>());
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        // Objects of this json type are kept sorted by key, so equal key sets line up pair by pair
        // whatever their order in the text.
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
            if (it.key() != jt.key() || !same(*it, *jt)) return false;
        return true;
    }
    return a == b;
}

// What the quick reader reads must be what the full parser reads.
void check_quick_reader(const std::string& text) {
    // An empty result means the quick reader declined the text, which is allowed and checks
    // nothing. Once it does return a value, the full parser must accept the same text and agree on
    // it; otherwise the abort makes the input a finding.
    const auto quick = frame_json::read_plain(text, script::kMaxJsonNesting);
    if (!quick) return;
    const json full = json::parse(text, nullptr, false);
    if (full.is_discarded() || !same(*quick, full)) std::abort();
}

// The host functions capture this object and read its text at the time of the call, so changing
// the text changes every record at once. The object must therefore stay at one address for as long
// as the host is bound.
struct Host {
    host::SimHost sim;
    std::string text;
    Host() {
        sim.set<std::string()>("get_room_data", [this] { return text; });
        sim.set<std::string(int)>("get_user_data", [this](int) { return text; });
        sim.set<std::string(long long)>("get_user_data_by_user_id", [this](long long) { return text; });
        sim.set<std::string()>("get_self_user_data", [this] { return text; });
        sim.set<std::string(int)>("get_prop_data_by_id", [this](int) { return text; });
        sim.set<std::string()>("get_game_data", [this] { return text; });
        script::bind_host(&sim.api());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Host* host = new Host();
    const std::string text(reinterpret_cast<const char*>(data), size);
    host->text = text;
    host->sim.clearRecords();
    check_quick_reader(text);
    // A script error is an accepted answer to bad text; any other exception leaves the harness and
    // ends the run. Each decoder has its own try, so a text refused by the first still reaches the
    // second.
    try {
        json v = frame_tools::decode(text);
        read_fields(v);
        (void)frame_tools::encode(v);
    } catch (const script::ScriptError&) {
    }
    try {
        json v = game_tools::decode(text);
        (void)game_tools::encode(v);
    } catch (const script::ScriptError&) {
    }
    // No try here: an exception from this decoder or its encoders counts as a finding.
    json a = activity::game_tools::decode(text);
    read_fields(a);
    (void)activity::game_tools::encode(a);
    (void)activity::game_tools::TableToStr(a);
    // The plus turns each lambda into a plain function pointer. Without it every lambda has its
    // own type and the braced list could not be deduced.
    for (auto fetch : {+[] { return frame_tools::get_room_data(); }, +[] { return frame_tools::get_user_data(1); },
                       +[] { return frame_tools::get_self_user_data(); }, +[] { return frame_tools::get_game_data(); },
                       +[] { return frame_tools::get_prop_data_by_id(3001); },
                       +[] { return frame_tools::get_user_data_by_user_id(1001); }}) {
        try {
            read_fields(fetch());
        } catch (const script::ScriptError&) {
        }
    }
    script::end_visit();
    return 0;
}
