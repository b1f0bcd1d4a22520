// The activity package on the simulated host, which records every call the package makes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "eng/director.h"
#include "eng/widgets.h"
#include "host/package.h"
#include "host/script.h"
#include "host/sim_host.h"
#include "server_ctx.h"

extern "C" const mj_package_entry_table* mj_package_entry();

namespace activity_test {

using nlohmann::json;

// 2026-12-31 20:00:00 at UTC+8, a Thursday.
inline constexpr long long kNow = 1798718400;
inline constexpr long long kDayEnd = 1798732799;

class ActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        eng::clock().setTimeZoneOffset(28800);
        eng::clock().set(static_cast<double>(kNow));
        root = eng::Layer::create();
    }
    void TearDown() override {
        pkg->destroy();
        script::end_visit();  // what unloading the package does: destroy keeps the store
        script::bind_host(nullptr);
        root.reset();
        eng::Director::reset();
    }

    // Loads the package with the records set so far.
    void start() {
        sim.setSelf(self);
        sim.applyHostSettings({{"user_props", user_props}, {"sys_props", sys_props}});
        pkg->bind_host(&sim.api());
        pkg->init(root, "");
    }
    void rule(int propid, int type = 0, int int3 = 0, int int4 = 0) { pkg->on_url_rule(propid, type, int3, int4); }
    // Makes a host function answer with a fixed text (still recorded).
    void answer(const std::string& fn, std::string text) {
        ASSERT_TRUE(sim.set<std::string()>(fn, [text] { return text; }));
    }

    std::vector<json> calls_of(const std::string& fn) const {
        std::vector<json> out;
        for (const auto& c : sim.callsOf(fn)) out.push_back(c.args);
        return out;
    }
    const std::string& last_fn() const { return sim.calls().back().fn; }
    // Every reply the host received, parsed.
    std::vector<json> replies() const {
        std::vector<json> out;
        for (const auto& a : calls_of("call_back_server_back")) {
            EXPECT_EQ(a[0], 1);
            out.push_back(json::parse(a[1].get<std::string>()));
        }
        return out;
    }
    json last_reply() const {
        auto r = replies();
        return r.empty() ? json() : r.back();
    }
    static int code_of(const json& reply) { return reply["resdata"]["code"].get<int>(); }
    // The change list as [propid, type, startvalue, endvalue] rows; {} stands for none.
    static json changes_of(const json& reply) {
        const json& c = reply["resdata"]["changes"];
        if (c.is_object()) {
            EXPECT_TRUE(c.empty()) << c;
            return json::array();
        }
        json rows = json::array();
        for (const auto& e : c) rows.push_back({e["propid"], e["type"], e["startvalue"], e["endvalue"]});
        return rows;
    }
    bool logged(const std::string& part) const {
        for (const auto& line : sim.logLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    host::SimHost sim;
    json self = {{"user_id", 77}, {"sex", 1}, {"nickname", "player"}, {"face_id", 3}, {"vipexperience", 0}};
    json user_props = json::array();
    json sys_props = json::array();
    eng::Ref<eng::Layer> root;
    const mj_package_entry_table* pkg = mj_package_entry();
};

}  // namespace activity_test
