// The package's error handler: each distinct report passed on once, and never a crash.
#include "frame_config/frame_config.h"
#include "frame_error.h"
#include "frame_fixture.h"
#include "uilayer/frame_test_win.h"

namespace frame_test {
namespace {

class ErrorTest : public FrameTest {
protected:
    // A game layer whose menu key raises the error named by `next`.
    void SetUp() override {
        FrameTest::SetUp();
        set_game_layer_factory([this] {
            struct Raising : RecordingGame {
                std::string* next = nullptr;
                void on_click_menu() override { script::raise(*next); }
            };
            auto g = eng::make<Raising>();
            g->log = &game;
            g->next = &next;
            return eng::Ref<game_layer_base>(g.get());
        });
    }
    void raise(const std::string& what) {
        next = what;
        pkg->on_click_menu();
    }
    std::string next;
};

TEST_F(ErrorTest, OnlyTheLastDigestCounts) {
    Frame_Test_Win = true;
    start();
    Frame_Test_Win = false;
    for (const char* e : {"A", "A", "B", "A"}) raise(e);
    auto logs = calls_of("write_online_logs");
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0][0].get<std::string>().substr(0, 2), "A\n");
    EXPECT_EQ(logs[1][0].get<std::string>().substr(0, 2), "B\n");
    EXPECT_EQ(logs[2][0].get<std::string>().substr(0, 2), "A\n");
    // The report is the message, a line break and a deterministic traceback.
    std::string report = logs[0][0];
    EXPECT_NE(report.find("traceback: on_click_menu"), std::string::npos) << report;
    EXPECT_NE(report.find("tests/frame/error_test.cpp"), std::string::npos) << report;
    EXPECT_EQ(shell()->get_test_win()->texts().size(), 3u);
    // Every error still reaches the log, repeated ones too.
    size_t lines = 0;
    for (const auto& l : host->logLines()) lines += l == "script error: A";
    EXPECT_EQ(lines, 3u);
}

TEST_F(ErrorTest, TheLastDigestOutlivesTheVisit) {
    start();
    raise("again next visit");
    leave();
    root->removeAllChildren();
    start();
    raise("again next visit");  // the package stayed loaded: the repeat is only logged
    EXPECT_EQ(calls_of("write_online_logs").size(), 1u);
    raise("something else");
    EXPECT_EQ(calls_of("write_online_logs").size(), 2u);
}

TEST_F(ErrorTest, WithoutTheHostsDigestEveryErrorIsPassedOn) {
    host->remove("string_md5");
    start();
    raise("A");
    raise("A");
    EXPECT_EQ(calls_of("write_online_logs").size(), 2u);
}

TEST_F(ErrorTest, NoOnlineLogAndNoShellAreSkipped) {
    host->remove("write_online_logs");
    pkg->bind_host(&host->api());
    // Before init: logged only.
    frame_error::report("early", "traceback: test");
    start();
    raise("late");
    EXPECT_TRUE(calls_of("write_online_logs").empty());
    script::bind_host(nullptr);
    frame_error::report("no host", "traceback: test");  // must not throw
    pkg->bind_host(&host->api());
}

TEST_F(ErrorTest, ErrorsInsideTicksAreCaught) {
    set_game_layer_factory([this] {
        struct TickRaise : RecordingGame {
            void _update() override { throw std::runtime_error("tick failed"); }
        };
        auto g = eng::make<TickRaise>();
        g->log = &game;
        return eng::Ref<game_layer_base>(g.get());
    });
    start();
    step(2.0f);
    auto logs = calls_of("write_online_logs");
    ASSERT_EQ(logs.size(), 1u);  // the same report twice is passed on once
    EXPECT_NE(logs[0][0].get<std::string>().find("frame_layer._update"), std::string::npos);
}

}  // namespace
}  // namespace frame_test

namespace frame_test {
namespace {

TEST_F(ErrorTest, ErrorsInEngineCallbacksReachTheHandlerUntilTheVisitEnds) {
    start();
    auto node = eng::Node::create();
    root->addChild(node);
    node->scheduleOnce([](float) { script::raise("from a schedule"); }, 0, "boom");
    step(0.125f);
    auto logs = calls_of("write_online_logs");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0][0].get<std::string>().find("traceback: engine callback"), std::string::npos);
    leave();
    EXPECT_FALSE(eng::callbackErrorHandler());
}

}  // namespace
}  // namespace frame_test
