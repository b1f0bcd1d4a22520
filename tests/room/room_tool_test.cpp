// The room tool end to end: it plays scenarios against the fixture package.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* kSetUp =
    R"({"scenario": 1, "package": "fixture", "screen": [1334, 750], "clock": "2026-12-31T20:00:00+08:00", )"
    R"("self_chair": 0, "self": {"user_id": 1001, "nickname": "张三"}})";

struct Played {
    int status = -1;
    std::string output;
    std::vector<json> calls;
    std::vector<std::string> lines;  // calls.jsonl as written
};

class RoomTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("room_tool_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Played play(const std::string& mode, const std::vector<std::string>& steps, const std::string& setup = kSetUp) {
        fs::path scenario = dir / "s.jsonl";
        {
            std::ofstream f(scenario);
            f << setup << "\n";
            for (const auto& s : steps) f << s << "\n";
        }
        std::string cmd = std::string("'") + ROOM_TOOL + "' " + mode + " '" + scenario.string() + "' --out '" +
                          (dir / "out").string() + "' --package '" + FIXTURE_PACKAGE + "' 2>&1";
        Played r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
        int st = pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        std::ifstream calls(dir / "out" / "calls.jsonl");
        for (std::string line; std::getline(calls, line);) {
            r.lines.push_back(line);
            r.calls.push_back(json::parse(line));
        }
        return r;
    }
    static std::vector<json> of(const Played& r, const std::string& fn) {
        std::vector<json> out;
        for (const auto& c : r.calls)
            if (c["fn"] == fn) out.push_back(c);
        return out;
    }
    fs::path dir;
};

TEST_F(RoomTool, TapByNameReachesTheButtonAndTheCallIsLogged) {
    Played r = play("check", {R"({"at": 0.5, "tap": "_btn_ok"})",
                           R"({"expect": {"call": "send_data", "args": [1, {"ok": 1}]}})",
                           R"({"tap": "panel/_btn_ok"})",
                           R"({"expect": {"call": "send_data", "args": [2]}})"});
    EXPECT_EQ(r.status, 0) << r.output;
    auto sends = of(r, "send_data");
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), R"({"t":0.5,"fn":"send_data","args":[1,"{\"ok\":1}"]})"),
              r.lines.end());
    EXPECT_EQ(sends[1]["args"][0], 2);
    EXPECT_TRUE(fs::exists(dir / "out" / "final.png"));
}

TEST_F(RoomTool, FailedChecksFailCheckButNotRun) {
    std::vector<std::string> steps = {R"({"msg": 5, "body": {"a": 1}})",
                                      R"({"expect": {"call": "send_data", "args": [5, {"a": 2}]}})",
                                      R"({"expect": {"node": "_lbl_msg", "text": "{\"a\":1}"}})",
                                      R"({"expect": {"node": "_btn_hidden", "visible": true}})"};
    Played check = play("check", steps);
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.output.find("s.jsonl:3: check failed"), std::string::npos) << check.output;
    EXPECT_EQ(check.output.find("s.jsonl:4:"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("s.jsonl:5: check failed"), std::string::npos) << check.output;
    Played run = play("run", steps);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("2 check(s) failed"), std::string::npos) << run.output;
}

TEST_F(RoomTool, DamagedLinesAreReportedAndSkipped) {
    Played r = play("run", {R"({"msg": 1, "body": {}})", R"({"msg": 2, "bo)", R"(["not", "a", "step"])",
                         R"({"msg": "x"})", R"({"tap": "no_such_node"})", R"({"at": "soon", "msg": 3})"});
    EXPECT_EQ(r.status, 0) << r.output;
    for (const char* line : {"s.jsonl:3:", "s.jsonl:4:", "s.jsonl:5:", "s.jsonl:6:", "s.jsonl:7:"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    auto sends = of(r, "send_data");
    ASSERT_EQ(sends.size(), 2u);  // the steps after the damaged ones still run
    EXPECT_EQ(sends[0]["args"][0], 1);
    EXPECT_EQ(sends[1]["args"][0], 3);
    EXPECT_EQ(play("check", {R"({"msg": 2, "bo)"}).status, 1);
}

TEST_F(RoomTool, StepsRunAtTheirTimeAndNeverBackwards) {
    Played r = play("check", {R"({"at": 2.0, "msg": 1, "body": {}})", R"({"at": 1.0, "msg": 2, "body": {}})",
                           R"({"at": 2.5, "key": "back"})", R"({"expect": {"call": "close_game"}})",
                           R"({"msg": 3, "body": {}})"});
    auto sends = of(r, "send_data");
    ASSERT_EQ(sends.size(), 2u) << r.output;
    EXPECT_DOUBLE_EQ(sends[0]["t"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(sends[1]["t"].get<double>(), 2.0);
    // close_game leaves the room: the package is gone for the last message.
    EXPECT_NE(r.output.find("s.jsonl:6: the package is not loaded"), std::string::npos) << r.output;
}

TEST_F(RoomTool, UserEventsUpdateTheRecordFirstAndRulesReachTheActivityEntry) {
    Played r = play("check", {
        R"({"enter": {"chair": 3, "user": {"user_id": 7, "nickname": "李四"}}})",
        R"({"expect": {"node": "_lbl_user[1]", "text": "李四"}})",
        R"({"status": {"chair": 3, "user_status": 6}})",
        R"({"expect": {"call": "send_data", "args": [7, {"chair": 3, "status": 6, "offline": 1}]}})",
        R"({"system": {"kind": 2, "text": "系统公告"}})",
        R"({"expect": {"call": "show_hinting", "args": ["系统公告"]}})",
        R"({"rule": {"propid": 200011, "type": 1, "int3": 2, "int4": 3}})",
        R"({"expect": {"call": "call_back_server_back", "args": [1, {"propid": 200011, "type": 1, "int3": 2}]}})",
        R"({"snapshot": "../escape"})",
        R"({"snapshot": "table"})"});
    EXPECT_EQ(r.status, 1);  // only the unsafe snapshot name is refused
    EXPECT_NE(r.output.find("s.jsonl:10: a snapshot name must be a plain name"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("check failed"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "out" / "table.png"));
    EXPECT_FALSE(fs::exists(dir / "escape.png"));
}

TEST_F(RoomTool, ADamagedSetUpStopsBeforeLoading) {
    EXPECT_EQ(play("run", {}, R"({"package": "../../etc"})").status, 2);
    EXPECT_EQ(play("run", {}, "not json").status, 2);
}

}  // namespace
