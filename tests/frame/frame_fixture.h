// A room visit driven through the package's entry table, with the simulated host bound and a game layer
// that records what reaches it.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "eng/director.h"
#include "eng/widgets.h"
#include "frame_layer.h"
#include "frame_tools.h"
#include "game_layer_base.h"
#include "host/package.h"
#include "host/script.h"
#include "host/sim_host.h"
#include "package_fixture.h"

// Declared here with C linkage to match the package's exported symbol; the tests drive the package
// through the table it returns.
extern "C" const mj_package_entry_table* mj_package_entry();

namespace frame_test {

using nlohmann::json;

// Records every contract operation as a line of text.
class RecordingGame : public game_layer_base {
public:
    // Points at a vector owned by the fixture, so the lines can still be read after the game layer
    // is gone. While it is null, notes are dropped.
    std::vector<std::string>* log = nullptr;
    void note(const std::string& s) { if (log) log->push_back(s); }

    void init(eng::Node* layout, eng::Size size) override {
        note("init");
        // Visible in the host's call log, to see where the game's start falls among the frame's calls.
        frame_tools::show_hinting("game init");
    }
    void destroy() override { note("destroy"); }
    bool share = false;  // whether this game offers the lobby's share callback
    bool has_callback_share() const override { return share; }
    void on_callback_share(const std::string& id, long long u, const std::string& data) override {
        note("share " + id + " " + std::to_string(u) + " " + data);
    }
    void on_game_message(int id, const std::string& data) override { note("message " + std::to_string(id) + " " + data); }
    void on_game_user_enter(long long u, int c, int l) override { note("enter " + std::to_string(u) + " " + std::to_string(c)); }
    void on_game_user_left(long long u, int c, int l) override { note("left " + std::to_string(u) + " " + std::to_string(c)); }
    // The third number is off; l is left out of the line. User 42 on chair 1 with off 0 gives
    // "status 42 1 0".
    void on_game_user_status(long long u, int c, int l, int off) override {
        note("status " + std::to_string(u) + " " + std::to_string(c) + " " + std::to_string(off));
    }
    void on_game_user_data(long long u, int c, int l) override { note("data " + std::to_string(u)); }
    void on_game_user_score(long long u, int c, int l) override { note("score " + std::to_string(u)); }
    void on_game_user_chat(long long u, int c, int id) override {
        note("chat " + std::to_string(u) + " " + std::to_string(c) + " " + std::to_string(id));
    }
    void on_game_send_gift(int f, int t, int g, int n) override {
        note("gift " + std::to_string(f) + " " + std::to_string(t) + " " + std::to_string(g) + " " + std::to_string(n));
    }
    // Neither kind nor text is recorded, so a test can see that a system message came but not
    // which. Push and tip lines likewise keep just the id.
    void on_system_message(int kind, const std::string& text) override { note("system"); }
    void on_click_back() override { note("back"); }
    void on_click_menu() override { note("menu"); }
    void on_push_data(int id, const std::string& data) override { note("push " + std::to_string(id)); }
    void on_tip_data(int id, bool show) override { note("tip " + std::to_string(id)); }
    // dump() writes object keys in sorted order, so an expected contest line must list them
    // alphabetically, whatever order the message had.
    void on_game_contest_game_begin(const json& m) override { note("contest_begin " + m.dump()); }
    void on_game_contest_top_update(const json& m) override { note("contest_top " + m.dump()); }
    void on_game_contest_rank_update(const json& m) override { note("contest_rank " + m.dump()); }
    void on_game_contest_game_tally(const json& m) override { note("contest_tally " + m.dump()); }
    void on_game_contest_end(const json& m) override { note("contest_end " + m.dump()); }
    void on_game_contest_advanced(const json& m) override { note("contest_advanced " + m.dump()); }
    void _update() override { note("tick"); }
};

// A test class that needs another room or player overrides setup() instead of changing this.
inline json default_setup() {
    return {
        {"self_chair", 0},
        {"room", {{"room_id", 7}, {"game_id", 225}, {"chair_count", 4}, {"room_kind", 2}}},
        {"self", {{"user_id", 1001}, {"nickname", "自己"}, {"gold", 5000}, {"user_status", 2}}},
    };
}

// SetUp prepares stage, host and game factory but does not begin the visit. Tests call start()
// themselves, so they can first remove host functions or change settings that the package looks at
// when it starts.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = package_test::open_stage({1334, 750});
        root = eng::Layer::create();
        scene->addChild(root);
        // setup() is virtual and is called here rather than in a constructor, so an override in a
        // derived test class takes effect.
        host = std::make_unique<host::SimHost>(setup());
        pkg = mj_package_entry();
        // The factory captures this, so TearDown has to clear it before the fixture dies. A test
        // may install its own in its place before start().
        set_game_layer_factory([this] {
            auto g = eng::make<RecordingGame>();
            g->log = &game;
            return eng::Ref<game_layer_base>(g.get());
        });
    }
    void TearDown() override {
        // leave() clears the flag, so a visit that the test already ended is not destroyed a
        // second time.
        if (started) pkg->destroy();
        script::end_visit();
        set_game_layer_factory({});
        // The binding points into the SimHost, so it is undone before host is released, which
        // comes last.
        script::bind_host(nullptr);
        root.reset();
        scene.reset();
        eng::Director::reset();
        host.reset();
    }
    virtual json setup() const { return default_setup(); }

    void start() {
        // The host is bound before init because the package already calls host functions while it
        // starts.
        pkg->bind_host(&host->api());
        pkg->init(root.get(), "");
        started = true;
    }
    // Ends the visit but keeps host, scene and the game's lines, so start() can follow for a
    // second visit; its lines are appended to those of the first.
    void leave() {
        pkg->destroy();
        started = false;
    }
    frame_layer* shell() const { return frame_tools::get_frame_layer(); }

    // A player's record arrives and the host reports the entry.
    void enter(int chair, json user) {
        // The record goes in before the event, because the package fetches it from the host while
        // handling the entry. A record without user_id is reported as user 0.
        host->setUser(chair, user);
        pkg->on_game_user_enter(user.value("user_id", 0LL), chair, 0);
    }
    void status(int chair, int user_status) {
        // The event's last two arguments are fixed at 0, so the new status reaches the package
        // through the host's record, which must be updated first. An empty chair is reported as
        // user 0.
        host->updateUser(chair, {{"user_status", user_status}});
        const json* u = host->user(chair);
        pkg->on_game_user_status(u ? u->value("user_id", 0LL) : 0, chair, 0, 0);
    }
    // The text is a temporary that lives until the call returns, so the package has to copy
    // whatever it keeps.
    void msg(int id, const json& body) { pkg->on_game_message(id, body.dump().c_str()); }
    void step(float seconds, float dt = 0.125f) {
        // Runs whole frames until the time is covered: step(0.3f) makes three of 0.125 s, 0.375 s
        // in all. A dt that is not exact in binary, such as 0.1, may add a frame through rounding.
        for (float t = 0; t < seconds; t += dt) eng::Director::instance().mainLoop(dt);
    }
    void tap(eng::Node* n) {
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_NE(n, nullptr);
        auto box = n->getWorldBoundingBox();
        eng::Director::instance().tap({box.getMidX(), box.getMidY()});
    }
    // The namespace is spelled out because this member hides the free function of the same name.
    std::vector<json> calls_of(const std::string& fn) const { return package_test::calls_of(*host, fn); }
    // Calls of send_data with that message id, their bodies decoded.
    std::vector<json> sent(int id) const { return package_test::sent(*host, id); }
    std::vector<std::string> toasts() const { return package_test::toasts(*host); }
    static int effects_of(const std::string& path) { return static_cast<int>(package_test::effects_of(path)); }
    static int clicks() { return effects_of("frame/sound/click.mp3"); }
    // A window of the frame's window layer by name.
    template <class T>
    T* window(const std::string& name) const {
        // Gives null also when the child of that name is not a T. The shell must exist, so call it
        // during a visit.
        return dynamic_cast<T*>(shell()->get_window_layout()->getChildByName(name));
    }
    // Positions of the first call of each function in the call log (-1 when absent).
    long index_of(const std::string& fn, const json& args = nullptr) const {
        const auto& calls = host->calls();
        // A null args matches a call with any arguments. As -1 is below every real index, a check
        // that one call precedes another should also check that the first was found.
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].fn == fn && (args.is_null() || host::match_args(args, calls[i].args))) return static_cast<long>(i);
        return -1;
    }
    bool game_got(const std::string& line) const {
        // Compares whole lines, so "enter 5 1" does not match "enter 5 10".
        return std::find(game.begin(), game.end(), line) != game.end();
    }

    eng::Ref<eng::Scene> scene;
    eng::Ref<eng::Layer> root;
    std::unique_ptr<host::SimHost> host;
    const mj_package_entry_table* pkg = nullptr;
    std::vector<std::string> game;
    // True from start() to leave(); it tells TearDown whether the package still has a visit to
    // destroy.
    bool started = false;
};

}  // namespace frame_test
