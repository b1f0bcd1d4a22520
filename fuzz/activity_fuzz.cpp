// The activity package: damaged user, prop and system-prop texts from the host, and rule runs at odd clocks.
// Each run may answer the host at most once, and the store keeps what the run committed, or nothing.
//
// Input: {"self": v, "user_props": v, "sys_props": v, "clock": seconds, "zone": seconds,
//         "runs": [[propid, type, int3, int4, seconds later], ...]}; a text value is handed over as it stands,
// any other value as its JSON. Propids 0 to 3 stand for the registered rules.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/director.h"
#include "eng/widgets.h"
#include "host/package.h"
#include "host/script.h"
#include "host/sim_host.h"
#include "json_mutator.h"
#include "server_data.h"

extern "C" const mj_package_entry_table* mj_package_entry();

FUZZ_JSON_MUTATOR

namespace {

using nlohmann::json;

long long number(const json& v, long long def = 0) {
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        return std::isfinite(d) && std::fabs(d) < 9e18 ? static_cast<long long>(d) : def;
    }
    return def;
}

std::string text_of(const json& j, const char* key, const std::string& def) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    return it->is_string() ? it->get<std::string>() : it->dump(-1, ' ', false, json::error_handler_t::replace);
}

json props_of(const std::vector<activity::PropRecord>& list) {
    json out = json::array();
    for (const auto& r : list) out.push_back(r.to_json());
    return out;
}

int code_of(const host::SimHost::Call& reply) {
    const json& args = reply.args;
    if (args.size() < 2 || !args[1].is_string()) return -1;
    json body = json::parse(args[1].get<std::string>(), nullptr, false);
    const json* code = body.is_object() && body.contains("resdata") && body["resdata"].is_object()
                           ? &body["resdata"]["code"] : nullptr;
    return code && code->is_number_integer() ? code->get<int>() : -1;
}

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "activity oracle: %s\n", what);
    std::abort();
}

struct Activity {
    host::SimHost sim;
    eng::Ref<eng::Layer> root = eng::Layer::create();
    const mj_package_entry_table* pkg = mj_package_entry();
    Activity() { pkg->bind_host(&sim.api()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Activity* a = new Activity();  // one host for the process
    json in = json::parse(data, data + size, nullptr, false);
    if (!in.is_object()) return 0;
    auto& sim = a->sim;
    const std::string self = text_of(in, "self", "{\"user_id\":1001,\"vipexperience\":100}");
    const std::string user_props = text_of(in, "user_props", "[]");
    const std::string sys_props = text_of(in, "sys_props", "[]");
    sim.set<std::string()>("get_self_user_data", [self] { return self; });
    sim.set<std::string()>("get_user_prop_data", [user_props] { return user_props; });
    sim.set<std::string()>("get_sys_prop_data", [sys_props] { return sys_props; });
    eng::clock().setTimeZoneOffset(static_cast<int>(number(in.value("zone", json(28800))) % 86400));
    eng::clock().set(static_cast<double>(number(in.value("clock", json(1798718400LL)))));

    a->pkg->init(a->root.get(), "");
    auto runs = in.find("runs");
    if (runs != in.end() && runs->is_array()) {
        static const int kRules[] = {200011, 220002, 220003, 221002};
        int n = 0;
        for (const auto& r : *runs) {
            if (++n > 32 || !r.is_array()) break;
            auto arg = [&](size_t i) { return r.size() > i ? number(r[i]) : 0; };
            long long propid = arg(0);
            if (propid >= 0 && propid < 4) propid = kRules[propid];
            eng::clock().advance(static_cast<double>(arg(4)));
            const json before = props_of(activity::serverData::state().userPropList);
            const size_t replies = sim.serverBacks().size();
            a->pkg->on_url_rule(static_cast<int>(propid), static_cast<int>(arg(1)), static_cast<int>(arg(2)),
                                static_cast<int>(arg(3)));
            sim.afterEntry();
            const auto& s = activity::serverData::state();
            const size_t answered = sim.serverBacks().size() - replies;
            check(answered <= 1, "a run answered more than once");
            // A failed run (no reply, or a reply with code 1) commits nothing; any other reply commits the run.
            const bool failed = answered == 0 || code_of(sim.serverBacks().back()) == 1;
            if (failed) check(props_of(s.userPropList) == before, "a failed run changed the store");
            else check(props_of(s.userPropList) == props_of(s.userPropStartList), "a reply without its commit");
        }
    }
    a->pkg->destroy();
    script::end_visit();  // what unloading the package does: destroy keeps the store
    a->root->removeAllChildren();
    sim.clearRecords();  // what this input made is gone by its end, so the leak check stays quiet
    return 0;
}
