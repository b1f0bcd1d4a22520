// The shell's start, its layer stack, the routing of host events and server messages, and the end of a visit.
#include <algorithm>

#include "eng/armature.h"
#include "eng/resources.h"
#include "frame_config/frame_config.h"
#include "frame_const.h"
#include "frame_fixture.h"
#include "frame_logic.h"
#include "tools/frame_update_clock.h"
#include "uilayer/frame_bugle_bar.h"
#include "uilayer/frame_exit_win.h"
#include "uilayer/frame_redpack_rain.h"
#include "uilayer/frame_redpack_rain_hint.h"
#include "uilayer/frame_hint_win.h"
#include "uilayer/frame_test_win.h"

namespace frame_test {
namespace {

// The start builds the whole widget tree before any user enters. The lists below pin down names, z
// values and arrival order, as widgets with equal z are drawn in the order they were added.
TEST_F(FrameTest, StartBuildsTheLayerStackInOrder) {
    start();
    struct Want { const char* name; int z; };
    // Draw order: z first, then arrival; the horn strip arrives after the game's layer.
    const Want want[] = {{"bg_layout", 0},  {"frame_bugle_bar", 0}, {"bg_game_middle_layout", 1},
                         {"game_Layout", 2}, {"game_window_middle_layout", 3}, {"window_layout", 4},
                         {"top_layout", 5}};
    const auto& children = root->getChildren();
    // Fatal, because the loop uses the number of children to index want.
    ASSERT_EQ(children.size(), std::size(want));
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->getName(), want[i].name) << i;
        EXPECT_EQ(children[i]->getLocalZOrder(), want[i].z) << want[i].name;
    }
    auto* mid = shell()->get_game_window_middle_layout();
    std::vector<std::string> mids;
    for (const auto& c : mid->getChildren()) mids.push_back(c->getName());
    // Within a layer the order of creation is the draw order, so chat is drawn over gifts and
    // gifts over the middle panel.
    EXPECT_EQ(mids, (std::vector<std::string>{"frame_mid_ui", "frame_gift_play", "frame_chat_player"}));
    std::vector<std::string> tops;
    for (const auto& c : shell()->get_top_layout()->getChildren()) tops.push_back(c->getName());
    EXPECT_EQ(tops, (std::vector<std::string>{"frame_redpack_rain_hint", "frame_redpack_rain"}));
    EXPECT_EQ(shell()->get_game_Layout()->getContentSize(), eng::Size(1334, 750));
    EXPECT_FALSE(shell()->get_bugle_bar()->isVisible());
    // 667 is half the design width of 1334. The red packet rain further down also sits at half the
    // height, 375 of 750.
    EXPECT_EQ(shell()->get_bugle_bar()->getPosition(), eng::Vec2(667, 670));
    EXPECT_EQ(shell()->get_redpack_rain_hint()->getPosition(), eng::Vec2(667, 675));
    EXPECT_EQ(shell()->get_redpack_rain()->getPosition(), eng::Vec2(667, 375));
    EXPECT_EQ(shell()->get_bg_layout()->getChildByName("frame_update_clock") != nullptr, true);
    EXPECT_EQ(shell()->get_test_win(), nullptr);  // switched off for this game
    EXPECT_EQ(shell()->get_task_win(), nullptr);   // made on first opening only
}

TEST_F(FrameTest, ReliefQueryLeavesAfterTheGameStartAndBeforeTheTaskList) {
    start();
    EXPECT_EQ(game.front(), "init");
    // This toast marks the game's own start in the host's log, so that it can be ordered against
    // the requests.
    long game_start = index_of("show_hinting", json::array({"game init"}));
    // Only the message id is given, although the call also carries a text, so the match is on the
    // leading arguments.
    long relief = index_of("send_data", json::array({10012}));
    long tasks = index_of("http_request_get");
    ASSERT_GE(game_start, 0);
    ASSERT_GE(relief, 0);
    ASSERT_GE(tasks, 0);
    EXPECT_LT(game_start, relief);
    EXPECT_LT(relief, tasks);
    // The empty request travels as the JSON text of the empty string.
    EXPECT_EQ(calls_of("send_data")[0][1], "\"\"");
    // The task list asks for every game.
    EXPECT_NE(calls_of("http_request_get")[0][1].get<std::string>().find("game=0"), std::string::npos);
}

TEST_F(FrameTest, SheetsAndAnimationsLoadForTheVisitAndUnloadAfter) {
    start();
    auto& sheets = eng::SpriteFrameCache::instance();
    auto& arm = eng::ArmatureDataManager::instance();
    for (const auto& p : frame_layer::plist_files()) EXPECT_TRUE(sheets.isSpriteFramesWithFileLoaded(p)) << p;
    EXPECT_TRUE(sheets.isSpriteFramesWithFileLoaded("frame/ani_redpackage/hall_hongbao0.plist"));
    // The first entries are numbered from 1, so index 0 is file 01 and index 30 is file 31.
    EXPECT_EQ(frame_layer::armature_files().size(), 35u);
    EXPECT_EQ(frame_layer::armature_files()[0], "frame/emotion/biaoqingdhjq01.ExportJson");
    EXPECT_EQ(frame_layer::armature_files()[30], "frame/emotion/biaoqingdhjq31.ExportJson");
    for (const auto& f : frame_layer::armature_files()) EXPECT_TRUE(arm.isLoaded(f)) << f;
    // One more texture goes in before the visit ends, so that a count of zero afterwards shows the
    // cache being emptied and not merely unused.
    eng::TextureCache::instance().addImage("frame/image/bg_black.png");
    int font_purges = eng::FontCache::instance().purgeCount();
    leave();
    for (const auto& p : frame_layer::plist_files()) EXPECT_FALSE(sheets.isSpriteFramesWithFileLoaded(p)) << p;
    EXPECT_FALSE(arm.isLoaded("frame/ani_redpackage/hall_hongbao.json"));
    EXPECT_EQ(eng::TextureCache::instance().count(), 0u);
    EXPECT_GT(eng::FontCache::instance().purgeCount(), font_purges);
    EXPECT_EQ(game.back(), "destroy");
}

TEST_F(FrameTest, ScreenGapOnlyBeyondSeventeenByNine) {
    struct Case { eng::Size size; int gap; };
    // 1700 x 900 is exactly 17:9 and gets no gap, while one more unit of width gives 60. 1334 x
    // 750 is about 1.78 and stays below the limit of about 1.89; 2436 x 1125 is about 2.17 and
    // goes over it.
    const Case cases[] = {{{1700, 900}, 0}, {{1701, 900}, 60}, {{1334, 750}, 0}, {{2436, 1125}, 60}};
    for (const auto& c : cases) {
        // The size has to be set before the start, and each size gets a visit of its own.
        eng::Director::instance().setWindowSize(c.size);
        start();
        EXPECT_EQ(frame_tools::get_screen_gap(), c.gap) << c.size.width << "x" << c.size.height;
        leave();
        root->removeAllChildren();
    }
}

TEST_F(FrameTest, DebugWindowOnlyWhenSwitchedOn) {
    // A global switch that is read during the start. It is turned off again at once so that later
    // tests are not affected, and the window already made stays.
    Frame_Test_Win = true;
    start();
    Frame_Test_Win = false;
    auto* win = shell()->get_test_win();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->getParent(), root.get());
    // The debug window hangs directly on the root, one above top_layout at 5, so it covers every
    // other layer.
    EXPECT_EQ(win->getLocalZOrder(), 6);
    EXPECT_EQ(win->getPosition(), eng::Vec2(170, 160));
}

TEST_F(FrameTest, ServerMessagesSplitByIdAndFrameIdsAreDecoded) {
    start();
    enter(0, host->self());
    enter(1, {{"user_id", 2002}, {"nickname", "乙"}});
    struct Case { int id; std::string body; std::string reaches; };
    // Each row gives what the game must record, and an empty string means that nothing may reach
    // it. Ids 10000 and 101 pass through as raw text. The chat message 10001 is decoded and its
    // user id is resolved to a chair: 2002 becomes "2002 1". An empty body for a decoded id
    // reaches the game as {}.
    const Case cases[] = {
        {10000, R"({"a":1})", "message 10000 {\"a\":1}"},  // game ids go on undecoded
        {101, "", "message 101 "},
        {10001, R"({"userid":2002,"id":5})", "chat 2002 1 5"},
        {10024, R"({"k":1})", "contest_begin {\"k\":1}"},
        {10025, R"({"k":2})", "contest_top {\"k\":2}"},
        {10026, R"({"k":3})", "contest_rank {\"k\":3}"},
        {10027, R"({"k":4})", "contest_tally {\"k\":4}"},
        {10028, "", "contest_end {}"},
        {10030, R"({"k":6})", "contest_advanced {\"k\":6}"},
        {10008, R"({"k":7})", ""},
        {10020, R"({"k":8})", ""},
        {10021, R"({"k":9})", ""},
        {10031, R"({"k":10})", ""},
        {10001, R"({"userid":9999,"id":5})", ""},  // a speaker without a seat
        {10001, R"({"id":5})", ""},
    };
    for (const auto& c : cases) {
        game.clear();
        pkg->on_game_message(c.id, c.body.c_str());
        if (c.reaches.empty()) EXPECT_TRUE(game.empty()) << c.id << " " << (game.empty() ? "" : game[0]);
        else EXPECT_EQ(game, std::vector<std::string>{c.reaches}) << c.id;
    }
}

TEST_F(FrameTest, DamagedFrameMessageIsReportedAndTheRoomGoesOn) {
    start();
    // Broken JSON under a frame id must end in exactly one report that names the entry point, the
    // message id and the source file. The next message is then handled as usual.
    pkg->on_game_message(10001, "{not json");
    auto logs = calls_of("write_online_logs");
    ASSERT_EQ(logs.size(), 1u);
    std::string report = logs[0][0];
    EXPECT_NE(report.find("on_game_message (10001)"), std::string::npos) << report;
    EXPECT_NE(report.find("frame_tools.cpp"), std::string::npos) << report;
    // A null text from the host is an empty message.
    pkg->on_game_message(10028, nullptr);
    EXPECT_TRUE(game_got("contest_end {}"));
}

TEST_F(FrameTest, HostEventsRefreshTheModelBeforeTheGameHearsOfThem) {
    start();
    enter(0, host->self());
    enter(2, {{"user_id", 3003}, {"nickname", "丙"}, {"gold", 10}});
    EXPECT_TRUE(game_got("enter 3003 2"));
    EXPECT_EQ(frame_logic::get_user_data(2)->value("nickname", ""), "丙");

    // Changes the host's record only. The frame's copy still has the old gold until the score
    // event below makes it read the user again.
    host->updateUser(2, {{"gold", 99}});
    std::vector<json> seen;
    frame_tools::add_event_listen("update_user_data", [&](const json& d, const json&) { seen.push_back(d); return 0; });
    pkg->on_game_user_score(3003, 2, 0);
    EXPECT_EQ(frame_logic::get_user_data(2)->value("gold", 0), 99);
    // By the time the game records the score, the model holds 99 and the listeners have been given
    // the user id.
    EXPECT_EQ(seen, std::vector<json>{3003});
    EXPECT_EQ(game.back(), "score 3003");

    pkg->on_game_user_data(3003, 2, 0);
    EXPECT_EQ(game.back(), "data 3003");

    // Leaving changes nothing in the model.
    host->removeUser(2);
    pkg->on_game_user_left(3003, 2, 0);
    EXPECT_EQ(game.back(), "left 3003 2");
    // The host no longer has the user, yet the chair lookup still answers 2, so code that runs
    // after someone leaves can still resolve the id.
    EXPECT_EQ(frame_logic::get_chair_id_with_userid(3003), 2);

    // The offline flag reaches the game unchanged.
    pkg->on_game_user_status(1001, 0, 0, 1);
    EXPECT_EQ(game.back(), "status 1001 0 1");
}

TEST_F(FrameTest, SystemMessagesToastOnlyForKindsZeroAndTwo) {
    start();
    struct Case { int kind; bool toast; };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, false}}) {
        host->clearCalls();
        // The text goes in as the host encodes it, and the toast must show it in UTF-8 again.
        std::string text = host->systemText("系统消息" + std::to_string(c.kind));
        pkg->on_system_message(c.kind, text.c_str());
        auto toasts = calls_of("show_hinting");
        if (c.toast) {
            ASSERT_EQ(toasts.size(), 1u) << c.kind;
            EXPECT_EQ(toasts[0][0], "系统消息" + std::to_string(c.kind));
        } else {
            EXPECT_TRUE(toasts.empty()) << c.kind;
        }
    }
    EXPECT_FALSE(game_got("system"));
}

TEST_F(FrameTest, PushesReachTheGameAfterTheFrame) {
    start();
    // Result 1 toasts the message, and the game gets the push afterwards all the same.
    pkg->on_push_data(1009, R"({"result":1,"message":"没抢到"})");
    EXPECT_EQ(calls_of("show_hinting").back()[0], "没抢到");
    EXPECT_EQ(game.back(), "push 1009");
    // An id the frame does not handle is passed on without its body being parsed, so plain text is
    // fine here.
    pkg->on_push_data(77, "x");
    EXPECT_EQ(game.back(), "push 77");
    game.clear();
    pkg->on_push_lobby_data("QOV_CALLBACK_SHARE", 1, "{}");  // no share callback in this game
    pkg->on_tip_data(3, true);
    pkg->on_click_menu();
    pkg->on_game_user_chat(1001, 0, "hi");
    // The exact list also shows that the share push and the user chat left nothing behind.
    EXPECT_EQ(game, (std::vector<std::string>{"tip 3", "menu"}));
    // Only the share push reaches a game that offers the callback.
    game.clear();
    // The callback is switched on in the running game. The reference cast throws if the game's
    // layer is of another type, rather than giving null.
    dynamic_cast<RecordingGame&>(*shell()->get_game_layer()).share = true;
    pkg->on_push_lobby_data("5", 1, "{}");
    pkg->on_push_lobby_data(nullptr, 1, nullptr);
    pkg->on_push_lobby_data("QOV_CALLBACK_SHARE", 1001, "{\"ok\":1}");
    EXPECT_EQ(game, (std::vector<std::string>{"share QOV_CALLBACK_SHARE 1001 {\"ok\":1}"}));
}

TEST_F(FrameTest, ScreenshotLayerIsKeptHidden) {
    start();
    auto shot = eng::Layer::create();
    pkg->initScreenshot(shot.get(), "ignored");
    EXPECT_FALSE(shot->isVisible());
}

TEST_F(FrameTest, MissingRequiredHostFunctionIsAScriptErrorNotACrash) {
    // The function has to be gone before the start, which sends the relief query on its way. The
    // checks below fix the order: the game's layer is made before the query, the red packet
    // widgets after it.
    host->remove("send_data");
    start();
    auto logs = calls_of("write_online_logs");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0][0].get<std::string>().find("send_data"), std::string::npos);
    // The start stopped at the relief query: the red-packet widgets were never made.
    EXPECT_EQ(shell()->get_redpack_rain(), nullptr);
    EXPECT_NE(shell()->get_game_layer(), nullptr);
}

TEST_F(FrameTest, EntryPointsBeforeInitDoNothing) {
    // The host is bound but init has not run, so there is no room yet. The events must be ignored
    // quietly, without even a log entry.
    pkg->bind_host(&host->api());
    pkg->on_game_message(10001, "{}");
    pkg->on_click_back();
    pkg->on_game_user_enter(1, 0, 0);
    EXPECT_TRUE(game.empty());
    EXPECT_TRUE(calls_of("write_online_logs").empty());
}

TEST_F(FrameTest, ASecondVisitStartsClean) {
    start();
    enter(0, host->self());
    status(0, FRAME_USER_STATUS::US_PLAY);
    // This call, the playing status and the open dialog give the first visit state that must not
    // survive into the second.
    frame_tools::init_game_chat(json::array({"a"}), 5);
    pkg->on_click_back();
    step(0.25f);
    int first_z = shell()->get_hint_win()->getLocalZOrder();
    EXPECT_EQ(first_z, 100);
    // The id is kept to compare with the second visit. Getting the same id again shows that the
    // listener numbering starts over.
    int id = frame_tools::add_event_listen("x", [](const json&, const json&) { return 0; });
    leave();

    root->removeAllChildren();
    game.clear();
    start();
    EXPECT_EQ(frame_logic::get_self_chair(), -1);
    EXPECT_EQ(frame_logic::get_game_status(), 0);
    EXPECT_EQ(frame_tools::chat_time(), 0);
    EXPECT_EQ(shell()->get_hint_win(), nullptr);
    EXPECT_EQ(frame_tools::add_event_listen("x", [](const json&, const json&) { return 0; }), id);
    enter(0, host->self());
    status(0, FRAME_USER_STATUS::US_PLAY);
    pkg->on_click_back();
    // Again 100, as in the first visit: a z counter carried over would give another value.
    EXPECT_EQ(shell()->get_hint_win()->getLocalZOrder(), 100);
    EXPECT_EQ(game.front(), "init");
}

}  // namespace
}  // namespace frame_test

namespace frame_test {
namespace {

TEST_F(FrameTest, AStartThatStoppedEarlyLeavesARoomThatDoesNotCrash) {
    // The start fails before the window layer is made. Every call further down then runs in a
    // half-built room.
    host->remove("get_room_data");
    start();
    ASSERT_EQ(calls_of("write_online_logs").size(), 1u);
    EXPECT_EQ(shell()->get_window_layout(), nullptr);
    // Put back so that the events below fail, if they do, for lack of layers and not because the
    // room data is missing.
    host->restore("get_room_data");
    enter(0, host->self());
    status(0, FRAME_USER_STATUS::US_PLAY);
    pkg->on_click_back();  // the confirm dialog has no layer to go on: a reported error
    msg(10022, {{"key", "k"}, {"cost", json::array()}, {"reward", json::array()}, {"timesleft", 1}});
    msg(10019, {{"type", 1}, {"list", {1}}});
    msg(10001, {{"userid", 1001}, {"id", 1}});
    pkg->on_game_message(101, "{}");
    step(1.5f);
    EXPECT_TRUE(game.empty());  // the game's layer was never made
    // The failed start wrote the first entry, and at least one of the later calls must add its own
    // report.
    EXPECT_GE(calls_of("write_online_logs").size(), 2u);
}

// A host that starts the package again without leaving first gets a fresh room, not the old room's
// widgets calling into freed state.
TEST_F(FrameTest, InitAgainWithoutDestroyEndsTheEarlierVisit) {
    start();
    // Taken after a complete start. The same number after the second start shows that the old
    // layers were removed and not doubled.
    const size_t layers = root->getChildrenCount();
    enter(0, host->self());
    status(0, FRAME_USER_STATUS::US_PLAY);
    pkg->on_click_back();
    step(1.5f);
    // Started again with no leave() between, while a hand is running and after a press on back.
    start();
    EXPECT_EQ(root->getChildrenCount(), layers);
    EXPECT_EQ(frame_logic::get_self_chair(), -1);
    EXPECT_EQ(shell()->get_hint_win(), nullptr);
    enter(0, host->self());
    // Gives timers left over from the first visit time to fire against the new room.
    step(2.5f);
    pkg->on_click_back();
    step(1.5f);
    // The earlier game was told to go before the new one started.
    auto first_destroy = std::find(game.begin(), game.end(), "destroy");
    ASSERT_NE(first_destroy, game.end());
    // The search begins at the first destroy, so only an init recorded after it counts.
    EXPECT_NE(std::find(first_destroy, game.end(), "init"), game.end());
}

TEST_F(FrameTest, InitWithoutARootLayerIsReported) {
    pkg->bind_host(&host->api());
    pkg->init(nullptr, "");
    // init is called directly here and not through start(), so the test sets this flag itself.
    started = true;
    EXPECT_EQ(calls_of("write_online_logs").size(), 1u);
    // After the reported failure a menu click and a passage of time must both be survived.
    pkg->on_click_menu();
    step(1.5f);
}

}  // namespace
}  // namespace frame_test
