// A tiny package for tests of the host and the room tool. It builds a few named nodes and answers every entry
// point with host calls that a test can check in the call log.
#include <nlohmann/json.hpp>

#include "eng/director.h"
#include "eng/widgets.h"
#include "host/package.h"
#include "host/script.h"

#ifndef FIXTURE_ABI_VERSION
// Acts as a minimal package: the host obtains a table of entry points, and these answer with calls
// on the host's Api that can be read back afterwards. init builds the nodes and keeps raw pointers
// to some of them in a per-visit State, which the later entry points use to change label texts.
// Bodies run inside guarded(), which turns exceptions into log lines, and destroy ends the visit.
// The version number can be defined by the build, so the same source can yield a library that
// reports a different one.
#define FIXTURE_ABI_VERSION MJ_PACKAGE_ABI_VERSION
#endif

namespace {

using json = nlohmann::json;

struct State {
    // These pointers do not own their nodes; the tree under the root does. They are null until
    // init has run, so the handlers test them before use.
    eng::Layer* layer = nullptr;
    eng::Text* msg = nullptr;
    eng::Text* users[4] = {};
    int errors = 0;
};
// Fetch the state through this call instead of keeping the reference, since init and destroy both
// end the visit.
State& S() { return script::per_visit<State>(); }

host::Api& H() { return script::api(); }

// Runs an entry point; a script error goes to the host's log, as the game package writes it, and the room
// goes on.
template <class F>
void guarded(const char* name, F&& f) {
    try {
        f();
    } catch (const script::ScriptError& e) {
        // ScriptError has its own branch because it also carries where(), which the general branch
        // cannot report.
        ++S().errors;
        script::log(std::string("script error: ") + name + ": " + e.what() + " at " + e.where());
    } catch (const std::exception& e) {
        // JSON parse errors arrive here, for example when a user record is malformed.
        ++S().errors;
        script::log(std::string("script error: ") + name + ": " + e.what());
    }
}

eng::Ref<eng::Button> make_button(const std::string& name, const std::string& title, eng::Vec2 pos) {
    auto b = eng::Button::create("fixture/btn.png");
    b->setName(name);
    b->setTitleText(title);
    // Comes after create, because loading a texture can set the button's size.
    b->setContentSize({200, 80});
    b->setTouchEnabled(true);
    b->setPosition(pos);
    return b;
}

void init(eng::Node* root, const char* text) {
    // Done before S() is used, so an init without a destroy in between does not start from the
    // earlier visit's node pointers.
    script::end_visit();
    guarded("init", [&] {
        auto& s = S();
        auto size = eng::Director::instance().getVisibleSize();
        auto layer = eng::Layer::create();
        layer->setName("fixture_layer");
        root->addChild(layer);
        s.layer = layer.get();

        auto ok = make_button("_btn_ok", "OK", {size.width / 2, size.height / 2});
        // The buttons send different ids, so the call log tells which one was clicked even where
        // two share a name.
        ok->addClickEventListener([](eng::Widget*) { H().send_data(1, "{\"ok\":1}"); });
        layer->addChild(ok);

        auto panel = eng::Node::create();
        panel->setName("panel");
        layer->addChild(panel, -1);
        // A second button of the same name, inside the panel and drawn below the first.
        auto inner = make_button("_btn_ok", "Inner", {size.width / 2, size.height / 4});
        inner->addClickEventListener([](eng::Widget*) { H().send_data(2, "{\"inner\":1}"); });
        panel->addChild(inner);

        auto hidden = make_button("_btn_hidden", "Hidden", {100, 100});
        hidden->setVisible(false);
        hidden->addClickEventListener([](eng::Widget*) { H().send_data(3, "{}"); });
        layer->addChild(hidden);

        auto msg = eng::Text::create(text ? text : "", "", 24);
        msg->setName("_lbl_msg");
        msg->setPosition({size.width / 2, size.height - 40});
        layer->addChild(msg);
        s.msg = msg.get();
        // The index is a view position, not a chair. The labels sit at x = 150, 450, 750 and 1050.
        for (int i = 0; i < 4; ++i) {
            auto u = eng::Text::create("", "", 20);
            u->setName("_lbl_user[" + std::to_string(i) + "]");
            u->setPosition({150.f + 300.f * i, 60});
            layer->addChild(u);
            s.users[i] = u.get();
        }
        script::log("fixture init");
    });
}

void destroy() {
    // The log line comes first, while the visit still exists. Ending the visit stays outside the
    // guard, so it also happens when logging throws a standard exception.
    guarded("destroy", [] { script::log("fixture destroy"); });
    script::end_visit();
}

void on_game_message(int id, const char* data) {
    guarded("on_game_message", [&] {
        // A null payload is treated as empty, since building a std::string from a null pointer is
        // undefined.
        std::string text = data ? data : "";
        // guarded() catches this, so the refusal becomes a counted error and a log line, with no
        // label change and no echo.
        if (id == 500) script::raise("message 500 is refused");
        if (id == 900) { H().pause_message(); return; }
        if (id == 901) { H().restore_message(); return; }
        // Sends after closing, so the log shows close_game followed by message 902. Like 900 and
        // 901, it returns before the label and the echo.
        if (id == 902) { H().close_game(); H().send_data(902, "{}"); return; }
        if (S().msg) S().msg->setString(text);
        H().send_data(id, text);
    });
}

void on_game_scene_message(int status, int look, const char* data) {
    // The status serves as the id of the echo: status 3 with "{}" gives send_data(3, "{}").
    guarded("on_game_scene_message", [&] { H().send_data(status, data ? data : ""); });
}

void show_user(long long userid, int chair) {
    auto text = H().get_user_data(chair);
    // An empty record counts as an empty object, which leaves the nickname empty and so clears the
    // label. Malformed text throws, and the calling entry point's guard catches it.
    json rec = text.empty() ? json::object() : json::parse(text);
    std::string nick;
    if (rec.is_object() && rec.contains("nickname") && rec["nickname"].is_string())
        nick = H().gbk_to_utf8(rec["nickname"].get<std::string>());
    // Labels are stored by view position, so the chair is translated first; a result outside 0 to
    // 3 changes nothing.
    int view = H().switch_to_view_id(chair);
    if (view >= 0 && view < 4 && S().users[view]) S().users[view]->setString(nick);
}

void on_game_user_enter(long long userid, int chair, int look) {
    guarded("on_game_user_enter", [&] { show_user(userid, chair); });
}
void on_game_user_left(long long userid, int chair, int look) {
    guarded("on_game_user_left", [&] {
        int view = H().switch_to_view_id(chair);
        // Clears the label without reading the user record, unlike show_user.
        if (view >= 0 && view < 4 && S().users[view]) S().users[view]->setString("");
    });
}
void on_game_user_status(long long userid, int chair, int look, int offline) {
    guarded("on_game_user_status", [&] {
        auto text = H().get_user_data(chair);
        json rec = text.empty() ? json::object() : json::parse(text);
        // A missing or non-integer status is reported as 0 instead of throwing.
        int status = rec.is_object() && rec.contains("user_status") && rec["user_status"].is_number_integer()
                         ? rec["user_status"].get<int>() : 0;
        // The JSON library sorts object keys, so a test comparing text sees chair, offline,
        // status: {"chair":2,"offline":1,"status":0}.
        H().send_data(7, json{{"chair", chair}, {"status", status}, {"offline", offline}}.dump());
    });
}
void on_game_user_data(long long userid, int chair, int look) {
    guarded("on_game_user_data", [&] { show_user(userid, chair); });
}
void on_game_user_score(long long userid, int chair, int look) {
    guarded("on_game_user_score", [&] { show_user(userid, chair); });
}
void on_system_message(int kind, const char* chat) {
    guarded("on_system_message", [&] { H().show_hinting(H().gbk_to_utf8(chat ? chat : "")); });
}
void on_click_back() {
    guarded("on_click_back", [] { H().close_game(); });
}
void on_click_menu() {
    guarded("on_click_menu", [] { H().show_hinting("menu"); });
}
void on_push_data(int id, const char* data) {
    // The offset tells pushes apart from game message echoes with small ids: push 12 is sent as
    // 10012.
    guarded("on_push_data", [&] { H().send_data(10000 + id, data ? data : ""); });
}
void on_url_rule(int propid, int type, int int3, int int4) {
    guarded("on_url_rule", [&] {
        H().call_back_server_back(1, json{{"propid", propid}, {"type", type}, {"int3", int3}, {"int4", int4}}.dump());
    });
}

const mj_package_entry_table kTable = [] {
    // Value-initialised, so a field not assigned below is zero or null and not garbage.
    mj_package_entry_table t{};
    t.abi_version = FIXTURE_ABI_VERSION;
    t.package_name = "fixture";
    // The binding comes straight from the script layer. The handlers reach the host through
    // script::api(), so the host has to bind before it calls them.
    t.bind_host = &script::bind_host;
    t.init = &init;
    t.destroy = &destroy;
    t.on_game_message = &on_game_message;
    t.on_game_scene_message = &on_game_scene_message;
    t.on_game_user_enter = &on_game_user_enter;
    t.on_game_user_left = &on_game_user_left;
    t.on_game_user_status = &on_game_user_status;
    t.on_game_user_data = &on_game_user_data;
    t.on_game_user_score = &on_game_user_score;
    t.on_system_message = &on_system_message;
    t.on_click_back = &on_click_back;
    t.on_click_menu = &on_click_menu;
    t.on_push_data = &on_push_data;
    t.on_url_rule = &on_url_rule;
    return t;
}();

}  // namespace

// C linkage keeps the symbol name unmangled for lookup by name, and default visibility exports it
// even if the build hides symbols. The table is static, so the pointer is valid while the library
// stays loaded.
extern "C" __attribute__((visibility("default"))) const mj_package_entry_table* mj_package_entry() { return &kTable; }
