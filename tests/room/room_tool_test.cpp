// The room tool end to end: it plays scenarios against the fixture package.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "player.h"
#include "validate.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Other tests edit this text: one replaces "[1334, 750]" and another inserts a key before the last
// character, which must stay the closing brace. It is one line of the scenario, so it must not
// contain a line break.
const char* kSetUp =
    R"({"scenario": 1, "package": "fixture", "screen": [1334, 750], "clock": "2026-12-31T20:00:00+08:00", )"
    R"("self_chair": 0, "self": {"user_id": 1001, "nickname": "张三"}})";

struct Played {
    // Stays -1 when the tool could not be started or was ended by a signal. No test expects -1, so
    // either shows up as a failure.
    int status = -1;
    std::string output;
    std::vector<json> calls;
    std::vector<std::string> lines;  // calls.jsonl as written
};

// Gives each test a folder of its own and plays scenarios by running the tool as a separate
// process, so that exit code, printed text and written files are all checked as a user gets them.
class RoomTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // files.
        dir = fs::temp_directory_path() /
              ("room_tool_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would otherwise bring old results
        // into this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Played play(const std::string& mode, const std::vector<std::string>& steps, const std::string& setup = kSetUp) {
        fs::path scenario = dir / "s.jsonl";
        {
            // The stream has a block of its own so that it is closed, and the text written out,
            // before the tool reads the file.
            std::ofstream f(scenario);
            f << setup << "\n";
            for (const auto& s : steps) f << s << "\n";
        }
        // Quotes keep paths with spaces whole. 2>&1 joins the error output to the normal one, so a
        // test can find a message wherever it was printed.
        std::string cmd = std::string("'") + ROOM_TOOL + "' " + mode + " '" + scenario.string() + "' --out '" +
                          (dir / "out").string() + "' --package '" + FIXTURE_PACKAGE + "' 2>&1";
        Played r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
        // Closed only after reading to the end: a tool still printing into a full pipe would never
        // exit, and waiting for it would not end.
        int st = pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        // If the tool wrote no such file the loop does not run and calls stays empty, which the
        // test of damaged set-ups uses to show that nothing was loaded.
        std::ifstream calls(dir / "out" / "calls.jsonl");
        for (std::string line; std::getline(calls, line);) {
            r.lines.push_back(line);
            // A line that is not JSON throws here and so fails the test, which makes every play a
            // check of the log's form too.
            r.calls.push_back(json::parse(line));
        }
        return r;
    }
    // Keeps the order of the log, so positions in the result tell which call came first.
    static std::vector<json> of(const Played& r, const std::string& fn) {
        std::vector<json> out;
        for (const auto& c : r.calls)
            if (c["fn"] == fn) out.push_back(c);
        return out;
    }
    fs::path dir;
};

TEST_F(RoomTool, TapByNameReachesTheButtonAndTheCallIsLogged) {
    // Two buttons are named _btn_ok. The bare name reaches the one outside the panel, which sends
    // 1, and the path picks the one inside, which sends 2.
    Played r = play("check", {R"({"at": 0.5, "tap": "_btn_ok"})",
                           R"({"expect": {"call": "send_data", "args": [1, {"ok": 1}]}})",
                           R"({"tap": "panel/_btn_ok"})",
                           R"({"expect": {"call": "send_data", "args": [2]}})"});
    EXPECT_EQ(r.status, 0) << r.output;
    auto sends = of(r, "send_data");
    // Fatal, because the second entry is read below.
    ASSERT_EQ(sends.size(), 2u);
    // Compared as written text, not as parsed JSON, to hold the order of the keys, the absence of
    // spaces and the body kept as an escaped text. Parsing would hide a change in any of these.
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), R"({"t":0.5,"fn":"send_data","args":[1,"{\"ok\":1}"]})"),
              r.lines.end());
    EXPECT_EQ(sends[1]["args"][0], 2);
    // No step asks for this picture: it comes at the end of every play.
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
    // The same scenario in the other mode: failures are still counted and printed, and only the
    // exit code differs.
    Played run = play("run", steps);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("s.jsonl: played: 1 checks held, 2 failed,"), std::string::npos) << run.output;
}

// Each node check holds and fails as it says. On a screen of 800 x 600 the fixture's `_btn_ok` stands at the
// middle, the other `_btn_ok` (in the panel) below it, and the last user label (at x 1050) off the screen.
TEST_F(RoomTool, NodeChecksOfExistenceAndPlaceOnScreen) {
    std::string setup = kSetUp;
    // 11 is the length of "[1334, 750]". A change to the screen in kSetUp has to be made here too,
    // or find() gives no position and replace() throws.
    setup.replace(setup.find("[1334, 750]"), 11, "[800, 600]");
    struct Case { const char* expect; const char* fails; };  // fails: "" when the check holds, else its message
    // The boxes pin down the tolerance: against a width of 200, 200.5 passes and 201 fails. With
    // two nodes of one name a check holds if either fits, but a single node must fit all of it:
    // the panel button's box together with the other button's text fails.
    const Case cases[] = {
        {R"({"node": "_no_such", "exists": false})", ""},
        {R"({"node": "_btn_hidden", "exists": false})", "node \"_btn_hidden\" exists"},
        {R"({"node": "_btn_hidden", "exists": true})", ""},
        {R"({"node": "_no_such", "exists": true})", "no node \"_no_such\""},
        {R"({"node": "_no_such", "visible": false})",
         "no node \"_no_such\"; to check that it is not made (yet), use \"exists\": false"},
        {R"({"node": "_btn_ok", "on_screen": true})", ""},
        {R"({"node": "_lbl_user[3]", "on_screen": true})",
         "does not have {\"node\":\"_lbl_user[3]\",\"on_screen\":true} (box [1050.0,60.0,0.0,0.0] on a screen of "
         "[0.0,0.0,800.0,600.0])"},
        {R"({"node": "_lbl_user[3]", "on_screen": false})", ""},
        {R"({"node": "_lbl_user[0]", "on_screen": false})", "does not have"},
        {R"({"node": "fixture_layer/_btn_ok", "box": [300, 260, 200, 80]})", ""},
        {R"({"node": "_btn_ok", "box": [300.4, 259.6, 200.5, 79.5], "visible": true, "text": "OK"})", ""},
        {R"({"node": "_btn_ok", "box": [300, 110, 200, 80], "text": "Inner"})", ""},  // the one in the panel
        {R"({"node": "_btn_ok", "box": [300, 260, 201, 80]})", "(box [300.0,260.0,200.0,80.0])"},  // the topmost one's
        {R"({"node": "_btn_ok", "box": [300, 110, 200, 80], "text": "OK"})", "does not have"},
    };
    std::vector<std::string> steps;
    for (const auto& c : cases) steps.push_back(std::string(R"({"expect": )") + c.expect + "}");
    Played r = play("check", steps, setup);
    EXPECT_EQ(r.status, 1) << r.output;
    size_t failing = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].expect);
        const std::string at = "s.jsonl:" + std::to_string(i + 2) + ": ";
        const size_t line = r.output.find(at);
        // A check that holds prints nothing at its line, so the absence of the line is the proof.
        if (!*cases[i].fails) {
            EXPECT_EQ(line, std::string::npos) << r.output;
            continue;
        }
        ++failing;
        ASSERT_NE(line, std::string::npos) << r.output;
        // Cut to one line, so that a text belonging to the next failure cannot satisfy this case.
        // If no line break follows, substr takes the rest.
        const std::string message = r.output.substr(line, r.output.find('\n', line) - line);
        EXPECT_NE(message.find("check failed: "), std::string::npos) << message;
        EXPECT_NE(message.find(cases[i].fails), std::string::npos) << message;
    }
    // The counts come from the table: 14 cases with 7 that fail give "FAILED: 7 checks held, 7
    // failed". Cases can be added without touching this.
    EXPECT_NE(r.output.find("FAILED: " + std::to_string(std::size(cases) - failing) + " checks held, " +
                            std::to_string(failing) + " failed, 0 damaged lines"),
              std::string::npos)
        << r.output;
}

TEST_F(RoomTool, DamagedLinesAreReportedAndSkipped) {
    Played r = play("run", {R"({"msg": 1, "body": {}})", R"({"msg": 2, "bo)", R"(["not", "a", "step"])",
                         R"({"msg": "x"})", R"({"tap": "no_such_node"})", R"({"at": "soon", "msg": 3})",
                         R"({"msg": 4, "body": {}})"});
    EXPECT_EQ(r.status, 0) << r.output;
    for (const char* line : {"s.jsonl:3:", "s.jsonl:4:", "s.jsonl:5:", "s.jsonl:6:", "s.jsonl:7:"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    auto sends = of(r, "send_data");
    ASSERT_EQ(sends.size(), 2u);  // the steps after the damaged ones still run
    EXPECT_EQ(sends[0]["args"][0], 1);
    // Message 4 follows message 1 directly, so the step with the bad time did not run at some
    // other time: message 3 was never sent.
    EXPECT_EQ(sends[1]["args"][0], 4);
    EXPECT_NE(r.output.find("played: 0 checks held, 0 failed, 5 damaged lines,"), std::string::npos) << r.output;
}

TEST_F(RoomTool, StepsRunAtTheirTimeAndNeverBackwards) {
    // The second step asks for 1.0 when the clock already stands at 2.0, and so runs at once, at
    // 2.0. The steps keep the order of the file, never that of their times.
    Played r = play("check", {R"({"at": 2.0, "msg": 1, "body": {}})", R"({"at": 1.0, "msg": 2, "body": {}})",
                           R"({"at": 2.5, "key": "back"})", R"({"expect": {"call": "close_game"}})",
                           R"({"msg": 3, "body": {}})"});
    auto sends = of(r, "send_data");
    // Three messages are in the scenario, but only two calls may appear, as the last one comes
    // after the room was left.
    ASSERT_EQ(sends.size(), 2u) << r.output;
    EXPECT_DOUBLE_EQ(sends[0]["t"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(sends[1]["t"].get<double>(), 2.0);
    // close_game leaves the room: the package is gone for the last message.
    EXPECT_NE(r.output.find("s.jsonl:6: the package is not loaded"), std::string::npos) << r.output;
}

TEST_F(RoomTool, UserEventsUpdateTheRecordFirstAndRulesReachTheActivityEntry) {
    // The label can show the new name only if the record was stored before the package heard of
    // the user, since the event itself carries ids. For user_status 6 the fixture reports offline
    // 1. The check on the rule names only three of its fields, as those not given are free.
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
    EXPECT_NE(r.output.find("s.jsonl:10: damaged line skipped: snapshot must be a plain name"), std::string::npos)
        << r.output;
    // No check failed, so the exit code 1 above comes from the damaged line alone.
    EXPECT_EQ(r.output.find("check failed"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "out" / "table.png"));
    // Joined to the output folder, "../escape" would land here, one level up. The test looks there
    // to see that nothing was written.
    EXPECT_FALSE(fs::exists(dir / "escape.png"));
}

TEST_F(RoomTool, ADamagedSetUpStopsBeforeLoadingAndSaysWhy) {
    // The second case is a good step in the wrong place: a scenario whose set-up line was
    // forgotten has to be reported, not played with its first step lost.
    struct Case { std::string setup; const char* says; } cases[] = {
        {"not json", "the first line is not a set-up line: it is not a JSON object"},
        // The step it held is not taken for a set-up.
        {R"({"at": 1, "msg": 5, "body": {}})", "the first line is not a set-up line: it has no \"scenario\" key"},
        {R"({"scenario": 1, "package": "../../etc"})", "set-up: package must be a package folder name"},
        {R"({"scenario": 2})", "set-up: unknown scenario version 2"},
    };
    for (const auto& c : cases) {
        Played r = play("check", {R"({"msg": 1, "body": {}})"}, c.setup);
        // Exit code 2 stands for a play that never began, apart from 1 for failures found in
        // playing.
        EXPECT_EQ(r.status, 2) << c.setup;
        EXPECT_NE(r.output.find(std::string("s.jsonl:1: ") + c.says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("s.jsonl: not started"), std::string::npos) << r.output;
        EXPECT_TRUE(r.calls.empty()) << c.setup;
    }
}

// The summary's first word and counts agree with the exit code in every outcome.
TEST_F(RoomTool, TheSummaryAgreesWithTheExitCode) {
    // Inserting at size() - 1 puts the new key just before the closing brace and leaves the text
    // valid JSON.
    const std::string allowing = std::string(kSetUp).insert(std::string(kSetUp).size() - 1, R"(, "script_errors": true)");
    // Between them the cases show what makes check exit with 1: a failed check, a damaged line, or
    // a script error that the set-up does not allow. run exits with 0 in spite of all three. The
    // wording is part of the test: one "damaged line" or "script error" is singular, other counts
    // are plural.
    struct Case {
        const char* mode;
        std::vector<std::string> steps;
        std::string setup;
        int status;
        const char* summary;
    } cases[] = {
        {"check", {R"({"msg": 1, "body": {}})", R"({"expect": {"call": "send_data"}})"}, kSetUp, 0,
         "passed: 1 checks held, 0 failed, 0 damaged lines, 0 script errors"},
        {"check", {R"({"expect": {"call": "close_game"}})"}, kSetUp, 1,
         "FAILED: 0 checks held, 1 failed, 0 damaged lines, 0 script errors"},
        // Damaged lines alone fail a check; they used to pass with "all checks passed".
        {"check", {R"({"tapp": [1, 2]})", R"({"expect": {"call": "send_data"}})"}, kSetUp, 1,
         "FAILED: 0 checks held, 1 failed, 1 damaged line, 0 script errors"},
        {"check", {R"({"msg": 500, "body": {}})", R"({"msg": 500, "raw": "{not json"})"}, kSetUp, 1,
         "FAILED: 0 checks held, 0 failed, 0 damaged lines, 2 script errors"},
        {"check", {R"({"msg": 500, "raw": "{not json"})"}, allowing, 0,
         "passed: 0 checks held, 0 failed, 0 damaged lines, 1 script error (expected)"},
        {"run", {R"({"msg": 500})", R"({"tapp": 1})", R"({"expect": {"call": "close_game"}})"}, kSetUp, 0,
         "played: 0 checks held, 1 failed, 1 damaged line, 1 script error"},
    };
    for (const auto& c : cases) {
        // All cases share one output folder, so each play writes over the files of the one before.
        Played r = play(c.mode, c.steps, c.setup);
        EXPECT_EQ(r.status, c.status) << c.summary << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("s.jsonl: ") + c.summary), std::string::npos) << r.output;
        // No case has a snapshot step, so the two boxes come from the picture taken at the end,
        // which is made even when checks fail.
        EXPECT_NE(r.output.find("(2 placeholder boxes) in " + (dir / "out").string() + "/"), std::string::npos)
            << r.output;
    }
    // A script error is reported at the line of the step that hit it.
    Played r = play("check", {R"({"msg": 1, "body": {}})", R"({"msg": 500})"});
    EXPECT_NE(r.output.find("s.jsonl:3: script error: on_game_message: message 500 is refused"), std::string::npos)
        << r.output;
}

TEST_F(RoomTool, SnapshotsReportTheirPlaceholderBoxesAndDumpsWriteTheNodeTree) {
    Played r = play("check", {R"({"snapshot": "table"})", R"({"dump": "tree"})"});
    EXPECT_EQ(r.status, 0) << r.output;
    // The two shown buttons have no art; the hidden one is not drawn.
    EXPECT_NE(r.output.find("s.jsonl:2: wrote table.png (2 placeholder boxes)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("s.jsonl:3: wrote tree.json"), std::string::npos) << r.output;
    // The requested picture and the final one, with two boxes each.
    EXPECT_NE(r.output.find("2 snapshots (4 placeholder boxes)"), std::string::npos) << r.output;

    std::ifstream f(dir / "out" / "tree.json");
    // With exceptions turned off, a missing or broken file gives a discarded value, which the next
    // line reports as a plain failure.
    json tree = json::parse(f, nullptr, false);
    ASSERT_FALSE(tree.is_discarded());
    std::map<std::string, json> byPath;
    // A std::function, because the lambda calls itself and needs a name with a known type to do
    // so.
    std::function<void(const json&, const std::string&)> walk = [&](const json& n, const std::string& path) {
        // The full path serves as the key, which tells the two _btn_ok apart:
        // "root/fixture_layer/_btn_ok" and "root/fixture_layer/panel/_btn_ok". Siblings of the
        // same name share a key, and the last one stays.
        std::string here = path.empty() ? n["name"].get<std::string>() : path + "/" + n["name"].get<std::string>();
        byPath[here] = n;
        // A node without children may leave the key out; the empty list then ends the walk.
        for (const auto& k : n.value("children", json::array())) walk(k, here);
    };
    walk(tree, "");
    // Fatal, because operator[] would otherwise add an empty entry and the checks below would fail
    // with less telling messages.
    ASSERT_TRUE(byPath.count("root/fixture_layer/_btn_ok")) << tree.dump();
    const json& ok = byPath["root/fixture_layer/_btn_ok"];
    EXPECT_EQ(ok["class"], "Button");
    EXPECT_EQ(ok["text"], "OK");
    EXPECT_EQ(ok["visible"], true);
    // The middle of the 1334 x 750 screen is 667, 375; taking off half of 200 x 80 gives the
    // corner 567, 335.
    EXPECT_EQ(ok["box"], json::parse("[567.0, 335.0, 200.0, 80.0]"));
    EXPECT_EQ(byPath["root/fixture_layer/_btn_hidden"]["visible"], false);
    EXPECT_EQ(byPath["root/fixture_layer/panel/_btn_ok"]["text"], "Inner");
}

// What a new user types wrong on the command line gets a message that names it.
TEST_F(RoomTool, ArgumentAndFileErrorsNameTheirCause) {
    // play() always passes --out and --package, so the command line is put together here by hand.
    // It runs inside the test's folder, which makes relative names and the default output folder
    // land there.
    auto run = [&](const std::string& args) {
        std::string cmd = "cd '" + dir.string() + "' && '" + ROOM_TOOL + "' " + args + " 2>&1";
        Played r;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
        int st = pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return r;
    };
    Played help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* says : {"room run", "room check", "--out DIR", "--package PATH", "docs/scenarios.md",
                             "script_errors"})
        EXPECT_NE(help.output.find(says), std::string::npos) << says << "\n" << help.output;
    // The folder is still empty at this point, so the complaints about arguments have to come
    // without a scenario to read. The last case names the folder itself, which exists but is no
    // file.
    struct Case { const char* args; int status; const char* says; } cases[] = {
        {"", 2, "room: say run or check"},
        {"play s.jsonl", 2, "unknown mode \"play\""},
        {"check s.jsonl --verbose", 2, "unknown option \"--verbose\""},
        {"check a.jsonl b.jsonl", 2, "\"b.jsonl\" is one too many"},
        {"check s.jsonl --out", 2, "--out needs a value"},
        {"check", 2, "check needs a scenario"},
        {"check missing.jsonl", 2, "missing.jsonl: cannot read the scenario: No such file or directory"},
        {"check .", 2, ".: cannot read the scenario: it is a folder"},
    };
    for (const auto& c : cases) {
        Played r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
    // Without --out a scenario goes into out/<its name>/.
    std::ofstream(dir / "lobby.jsonl") << kSetUp << "\n";
    // The scenario is a set-up line with no steps, and still writes its log. The printed path is
    // relative, as it starts from the folder the tool was run in.
    Played r = run(std::string("run lobby.jsonl --package '") + FIXTURE_PACKAGE + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "out" / "lobby" / "calls.jsonl"));
    EXPECT_NE(r.output.find("in out/lobby/"), std::string::npos) << r.output;
}

// A long wait shows its progress: stepped time and steps done, cleared before anything else is printed.
TEST(RoomProgress, ALongWaitReportsSteppedTimeAndSteps) {
    // This test runs the player inside its own process, without the RoomTool class, so it makes
    // and removes its folder itself.
    fs::path dir = fs::temp_directory_path() / ("room_progress_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "s.jsonl") << kSetUp << "\n"
                                   << R"({"at": 3.5, "msg": 1, "body": {}})" << "\n"
                                   << R"({"tapp": 1})" << "\n";
    std::vector<std::string> lines;
    room::Options opt;
    opt.scenario = (dir / "s.jsonl").string();
    opt.out = (dir / "out").string();
    opt.package = FIXTURE_PACKAGE;
    // The callback keeps every line it is given, so the test can look at reports that a terminal
    // would already have overwritten.
    opt.progress = [&](const std::string& l) { lines.push_back(l); };
    room::Player player(opt);
    ASSERT_TRUE(player.play());
    auto has = [&](const std::string& part) {
        // Looks for a part of a line, so the rest of a report may change freely.
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.find(part) != l.npos; });
    };
    // Both reports say step 0 of 2: the first step waits for 3.5, so 1.0 and 3.0 pass with nothing
    // done yet.
    EXPECT_TRUE(has("s.jsonl: 1.0 s stepped, step 0 of 2"));
    EXPECT_TRUE(has("s.jsonl: 3.0 s stepped, step 0 of 2"));
    // The damaged line's message clears the line first, and the play ends with it cleared.
    ASSERT_FALSE(lines.empty());
    // An empty text is the signal to clear the line.
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(player.tally().damagedLines, 1u);
    fs::remove_all(dir);
}

// Both packages' forms of a script error in the log count once each; other lines do not.
TEST(RoomLog, ScriptErrorsAreKnownByEitherPackagesForm) {
    // The previous line decides two cases. A traceback after "script error:" belongs to an error
    // already counted, while "stack traceback:" makes the line before it the error, so that line's
    // text is returned. The last case shows that the words count only at the start of a line.
    struct Case { const char* previous; const char* line; bool error; const char* text; } cases[] = {
        {"----", "script error: decode: parse error", true, "decode: parse error"},
        {"script error: decode: parse error", "traceback: on_game_message (107)", false, ""},
        {"prop value out of range", "stack traceback:\n\ton_url_rule", true, "prop value out of range"},
        {"", "fixture init", false, ""},
        {"", "the script error: is quoted", false, ""},
    };
    for (const auto& c : cases) {
        std::string text;
        EXPECT_EQ(room::script_error_in_log(c.line, c.previous, text), c.error) << c.line;
        // The text is compared only for errors; for other lines nothing is expected of it.
        if (c.error) {
            EXPECT_EQ(text, c.text) << c.line;
        }
    }
}

// The docs' examples are scenarios: each `jsonl` block of docs/*.md plays and passes its checks.
TEST(RoomDocs, EveryExampleScenarioPasses) {
    fs::path dir = fs::temp_directory_path() / ("room_docs_" + std::to_string(getpid()));
    fs::create_directories(dir);
    int played = 0;
    for (const auto& doc : fs::directory_iterator(fs::path(MJ_SOURCE_DIR) / "docs")) {
        // Only files directly in docs are read; the iterator does not go into subfolders.
        if (doc.path().extension() != ".md") continue;
        std::ifstream in(doc.path());
        std::string line, block;
        bool inside = false;
        int n = 0;
        while (std::getline(in, line)) {
            // The opening fence must be exactly this text, with nothing before or after it. Blocks
            // of other kinds are passed over, as inside stays false until such a line comes.
            if (!inside && line == "```jsonl") { inside = true; block.clear(); continue; }
            if (!inside) continue;
            if (line != "```") { block += line + "\n"; continue; }
            inside = false;
            // Numbered from 1 within each document, so a failure names the document and its
            // example, and no two scenarios share a file.
            std::string name = doc.path().stem().string() + "_" + std::to_string(++n);
            std::ofstream(dir / (name + ".jsonl")) << block;
            // No --package is given here, unlike in play(): an example must run as a reader would
            // type it, with the package its own set-up line names.
            std::string cmd = std::string("'") + ROOM_TOOL + "' check '" + (dir / (name + ".jsonl")).string() +
                              "' --out '" + (dir / name).string() + "' 2>&1";
            std::string output;
            FILE* p = popen(cmd.c_str(), "r");
            char buf[512];
            while (size_t k = fread(buf, 1, sizeof buf, p)) output.append(buf, k);
            // The raw status is 0 only for a normal exit with code 0, so a crash fails here as
            // well.
            EXPECT_EQ(pclose(p), 0) << doc.path() << " example " << n << "\n" << output;
            ++played;
        }
    }
    // Guards the test itself: if the fences or the folder changed, the loop would find nothing and
    // pass without having played any example.
    EXPECT_GE(played, 3);
    fs::remove_all(dir);
}

// Every damaged step and set-up line gets a message that says what is wrong.
TEST(RoomLines, DamagedLinesAndTheirMessages) {
    // All of these are well-formed JSON and wrong only in meaning, since they are parsed before
    // check_step() sees them. Misspelt keys get a message of their own, because a key passed over
    // in silence would turn a check into one that always holds.
    struct Case { const char* line; const char* says; } steps[] = {
        {R"({"at": 1, "tapp": [1, 2]})", "unknown step kind \"tapp\""},
        {R"({"tap": [1, 2], "msg": 3})", "a step has one kind, this one has msg and tap"},
        {R"({})", "an empty step"},
        {R"([1, 2])", "a step must be a JSON object"},
        {R"({"at": "soon"})", "at must be a number of seconds from 0 to 1000000, not \"soon\""},
        {R"({"at": -1, "key": "back"})", "at must be a number of seconds from 0 to 1000000, not -1"},
        {R"({"at": 1e9})", "at must be a number of seconds"},
        {R"({"expect": {"call": "send_data", "argz": [99999]}})", "unknown key \"argz\" in an expect of a call"},
        {R"({"expect": {"node": "_bg", "visble": true}})", "unknown key \"visble\" in an expect of a node"},
        {R"({"expect": {"call": "send_data", "node": "_bg"}})", "expect needs exactly one of call, no_call and node"},
        {R"({"expect": {"call": "send_data", "args": {"a": 1}}})", "expect.args must be a list"},
        {R"({"expect": {"node": "_bg", "visible": "yes"}})", "expect.visible must be true or false"},
        {R"({"expect": {"node": "_bg", "text": 5}})", "expect.text must be a text"},
        {R"({"expect": {"node": "_bg", "exists": "no"}})", "expect.exists must be true or false"},
        {R"({"expect": {"node": "_bg", "on_screen": 1}})", "expect.on_screen must be true or false"},
        {R"({"expect": {"node": "_bg", "box": [1, 2, 3]}})", "expect.box must be [x, y, width, height] in points"},
        {R"({"expect": {"node": "_bg", "box": [1, 2, -3, 4]}})", "expect.box must be [x, y, width, height]"},
        {R"({"expect": {"node": "_bg", "box": [1, "2", 3, 4]}})", "expect.box must be [x, y, width, height]"},
        {R"({"expect": {"node": "_bg", "box": {"x": 1}}})", "expect.box must be [x, y, width, height]"},
        {R"({"expect": {"node": "_bg", "exists": false, "visible": false}})", "expect.exists false takes no visible"},
        {R"({"expect": {"node": "_bg", "exists": false, "box": [0, 0, 1, 1]}})", "expect.exists false takes no box"},
        {R"({"expect": {"call": "send_data", "exists": true}})", "unknown key \"exists\" in an expect of a call"},
        {R"({"expect": {"no_call": ""}})", "expect.no_call must be a name"},
        {R"({"enter": {"chair": 9, "user": {}}})", "enter.chair must be a chair of the room, 0 to 3, not 9"},
        {R"({"status": {"chair": -1, "user_status": 2}})", "status.chair must be a chair of the room"},
        {R"({"left": {}})", "left needs a chair"},
        {R"({"data": {"chair": 1, "user": "x"}})", "data.user must be a user record"},
        {R"({"score": {"chair": 1, "usr": {}}})", "unknown key \"usr\" in score"},
        {R"({"status": {"chair": 1, "user_status": "ready"}})", "status.user_status must be a whole number"},
        {R"({"msg": "x"})", "msg must be a message id"},
        {R"({"msg": 1, "body": {}, "raw": "{}"})", "msg has both body and raw"},
        {R"({"msg": 1, "bodyy": {}})", "unknown key \"bodyy\" in a msg step"},
        {R"({"msg": 1, "raw": {}})", "msg.raw must be a text"},
        {R"({"push": 4294967296})", "push must be a message id"},
        {R"({"scene": {"status": 1, "boby": {}}})", "unknown key \"boby\" in scene"},
        {R"({"system": {"kind": 2, "text": 3}})", "system.text must be a text"},
        {R"({"http": {"reply": ["1", 0, {}]}})", "http needs a match text"},
        {R"({"http": {"match": "a", "reply": "ok"}})", "http.reply must be [result, tag, body]"},
        {R"({"tap": [1]})", "tap must be [x, y] or a node name, not [1]"},
        {R"({"tap": [1, 1e300]})", "tap must be [x, y] or a node name"},
        {R"({"drag": {"from": [0, 0]}})", "drag needs from and to"},
        {R"({"drag": {"from": [0, 0], "to": "x", "time": -1}})", "drag.time must be 0 to 100 seconds"},
        {R"({"touch": {"phase": "down", "at": [1, 2]}})", "touch.phase must be began, moved, ended or cancelled"},
        {R"({"touch": {"phase": "began"}})", "touch needs at, the point"},
        {R"({"key": "home"})", "key must be \"back\" or \"menu\""},
        {R"({"host": {"versoin": 1}})", "unknown key \"versoin\" in host"},
        {R"({"host": {"absent": ["no_such_function"]}})", "host.absent names no host function: \"no_such_function\""},
        {R"({"host": {"props": {"x": 1}}})", "host.props keys must be ids, not \"x\""},
        {R"({"host": {"ingot": "many"}})", "host.ingot must be a whole number"},
        {R"({"host": {"props": {"101": "x"}}})", "host.props.101 must be a whole number or null"},
        {R"({"host": {"urls": {"20": 5}}})", "host.urls.20 must be a text or null"},
        {R"({"host": {"config": [null]}})", "host.config must be an object"},
        {R"({"rule": {"propid": 1.5}})", "rule.propid must be a whole number"},
        // Numbers handed on as an int must fit one, never be cut short.
        {R"({"rule": {"int3": 4294967297}})", "rule.int3 must be a whole number that fits an int"},
        {R"({"status": {"chair": 1, "user_status": -2147483649}})", "status.user_status must be a whole number that fits"},
        {R"({"msg": 18446744073709551615})", "msg must be a message id"},
        {R"({"http": {"match": "a", "reply": ["1", 4294967296]}})", "http.reply must be [result, tag, body]"},
        {R"({"host": {"version": 4294967926}})", "host.version must be a whole number that fits an int"},
        {R"({"snapshot": "../x"})", "snapshot must be a plain name"},
        {R"({"dump": ""})", "dump must be a plain name"},
        {R"({"leave": false})", "leave must be true"},
    };
    for (const auto& c : steps) {
        json line = json::parse(c.line);
        // 4 is the number of chairs, which is why the messages about chairs say 0 to 3.
        std::string got = room::check_step(line, 4);
        EXPECT_NE(got.find(c.says), std::string::npos) << c.line << "\n  got: " << got;
    }
    // An empty answer means that nothing is wrong. These lines lie close to the damaged ones: raw
    // text that is not JSON is allowed, the x of a box may be negative, ingot takes the largest
    // 64-bit number where version must fit an int, and null is accepted for the host's settings.
    for (const char* sound : {R"({"at": 2})", R"({"at": 1, "msg": 5, "raw": "{not json"})",
                              R"({"tap": "frame_hint_win/_btn_ok"})", R"({"expect": {"call": "send_data"}})",
                              R"({"drag": {"from": [0, 0], "to": "x", "time": 0.5}})",
                              R"({"enter": {"chair": 3, "user": {"user_id": 7}}})",
                              R"({"expect": {"node": "_bg", "exists": false}})",
                              R"({"host": {"ingot": 9223372036854775807, "module_mask": 4294967296}})",
                              R"({"expect": {"node": "_bg", "exists": true, "on_screen": false, "box": [-5, 0, 10.5, 4]}})",
                              R"({"host": {"props": {"101": null}, "version": null, "config": {"k": null}, "absent": null,)"
                              R"( "game": null, "urls": {"20": null}, "products": null}})"})
        EXPECT_EQ(room::check_step(json::parse(sound), 4), "") << sound;
    // With two chairs the same chair 2 is out of range, so the limit follows the room and is not
    // fixed at four.
    EXPECT_NE(room::check_step(json::parse(R"({"left": {"chair": 2}})"), 2).find("0 to 1"), std::string::npos);

    // A set-up can have several faults, so check_setup() returns a list. The chair is checked
    // against the room's own count: 2 is refused in a room with chair_count 2.
    Case setups[] = {
        {R"({"scenario": 1, "screen": "big"})", "screen must be [width, height], two positive numbers"},
        {R"({"scenario": 1, "screen": [1334, 0]})", "screen must be [width, height]"},
        {R"({"scenario": 1, "clock": "2026-02-30T20:00:00+08:00"})", "clock must be an ISO 8601 time"},
        {R"({"scenario": 1, "clock": "2026-12-31T20:00:00"})", "clock must be an ISO 8601 time"},
        {R"({"scenario": 1, "clock": 1767182400})", "clock must be an ISO 8601 time"},
        {R"({"scenario": 1, "self_chair": 7})", "self_chair must be a chair of the room, 0 to 3, not 7"},
        {R"({"scenario": 1, "self_chair": 2, "room": {"chair_count": 2}})", "self_chair must be a chair of the room, 0 to 1"},
        {R"({"scenario": 1, "room": {"chair_count": 0}})", "room.chair_count must be 1 to 8"},
        {R"({"scenario": "1"})", "unknown scenario version \"1\""},
        {R"({"scenario": 1, "room": []})", "room must be a record"},
        {R"({"scenario": 1, "host": {"wifi": true}})", "host.wifi must be a whole number"},
        {R"({"scenario": 1, "init": 3})", "init must be a text"},
        {R"({"scenario": 1, "script_errors": "yes"})", "script_errors must be true or false"},
        {R"({"scenario": 1, "pakage": "225"})", "unknown key \"pakage\" in the set-up line"},
    };
    for (const auto& c : setups) {
        auto got = room::check_setup(json::parse(c.line));
        // Exactly one message for one fault: a bad value must not bring further complaints after
        // it. Fatal, since the first entry is read next.
        ASSERT_EQ(got.size(), 1u) << c.line;
        EXPECT_NE(got[0].find(c.says), std::string::npos) << c.line << "\n  got: " << got[0];
    }
    // The set-up shared by the tests above must pass without complaint, or their failures would
    // come from it and not from what they test.
    EXPECT_TRUE(room::check_setup(json::parse(kSetUp)).empty());
}

}  // namespace
