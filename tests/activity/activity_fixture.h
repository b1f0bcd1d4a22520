// A test host for the activity package: the few host functions it calls, each call recorded.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "eng/director.h"
#include "eng/widgets.h"
#include "host/api.h"
#include "host/package.h"
#include "host/script.h"
#include "server_ctx.h"

extern "C" const mj_package_entry_table* mj_package_entry();

namespace activity_test {

using nlohmann::json;

// 2026-12-31 20:00:00 at UTC+8, a Thursday.
inline constexpr long long kNow = 1798718400;
inline constexpr long long kDayEnd = 1798732799;

struct Call {
    std::string fn;
    json args;
};

class ActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        eng::clock().setTimeZoneOffset(28800);
        eng::clock().set(static_cast<double>(kNow));
        root = eng::Layer::create();
        auto rec = [this](std::string fn, json args) { calls.push_back({std::move(fn), std::move(args)}); };
        api.get_udid = [=] { rec("get_udid", json::array()); return std::string("udid-1"); };
        api.make_url = [=](const std::string& t) { rec("make_url", {t}); return std::string("77"); };
        api.get_self_user_data = [=, this] { rec("get_self_user_data", json::array()); return self.dump(); };
        api.get_user_prop_data = [=, this] { rec("get_user_prop_data", json::array()); return user_props_text(); };
        api.get_sys_prop_data = [=, this] { rec("get_sys_prop_data", json::array()); return sys_props.dump(); };
        api.call_back_server_back = [=](int code, const std::string& text) { rec("call_back_server_back", {code, text}); };
        api.show_hinting = [=](const std::string& t) { rec("show_hinting", {t}); };
        api.close_game = [=] { rec("close_game", json::array()); };
        api.SendMail = [=](const std::string& title, const std::string& body, const std::string& awards,
                           const std::string& options) { rec("SendMail", {title, body, awards, options}); };
        api.log = [=](const std::string& line) { rec("log", {line}); };
    }
    void TearDown() override {
        pkg->destroy();
        script::bind_host(nullptr);
        root.reset();
        eng::Director::reset();
    }

    std::string user_props_text() const { return user_props_raw.empty() ? user_props.dump() : user_props_raw; }

    void start() {
        pkg->bind_host(&api);
        pkg->init(root, "");
    }
    void rule(int propid, int type = 0, int int3 = 0, int int4 = 0) { pkg->on_url_rule(propid, type, int3, int4); }

    std::vector<json> calls_of(const std::string& fn) const {
        std::vector<json> out;
        for (const auto& c : calls)
            if (c.fn == fn) out.push_back(c.args);
        return out;
    }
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
        for (const auto& a : calls_of("log"))
            if (a[0].get<std::string>().find(part) != std::string::npos) return true;
        return false;
    }

    host::Api api;
    std::vector<Call> calls;
    json self = {{"user_id", 77}, {"sex", 1}, {"nickname", "player"}, {"face_id", 3}, {"vipexperience", 0}};
    json user_props = json::array();
    std::string user_props_raw;  // when set, sent instead of user_props
    json sys_props = json::array();
    eng::Ref<eng::Layer> root;
    const mj_package_entry_table* pkg = mj_package_entry();
};

}  // namespace activity_test
