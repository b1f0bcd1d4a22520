// The package's entry points. Each one is a thin forwarder to the one frame shell and runs under the
// package's error handler, so nothing raised inside crosses back into the host.
#include <memory>
#include <string>

#include "eng/director.h"
#include "eng/resources.h"
#include "frame_error.h"
#include "frame_layer.h"
#include "frame_tools.h"
#include "host/package.h"
#include "host/script.h"

namespace {

struct Globals {
    std::unique_ptr<frame_layer> m_frame_layer;
    eng::Ref<eng::Node> g_room_screenshot;
};
Globals& G() { return script::per_visit<Globals>(); }

std::string text_of(const char* s) { return s ? std::string(s) : std::string(); }

template <class F>
void forward(const char* name, F&& fn, std::optional<long long> id = std::nullopt) {
    frame_error::guarded(name, [&] {
        if (auto* shell = G().m_frame_layer.get()) fn(*shell);
    }, id);
}

void pkg_main() {
    frame_error::guarded("main", [] { frame_tools::log("main"); });
}

// The start-up function runs once, as soon as there is a host to log to.
void pkg_bind_host(host::Api* api) {
    script::bind_host(api);
    static bool ran = false;
    if (api && !ran) {
        ran = true;
        pkg_main();
    }
}

void pkg_destroy();

void pkg_init(eng::Node* root_layer, const char*) {
    // A visit still running is ended first: its widgets would otherwise outlive the state they call into.
    if (auto* earlier = G().m_frame_layer.get()) {
        frame_error::guarded("init", [&] {
            earlier->destroy();
            earlier->detach();
        });
        pkg_destroy();
    }
    // A new visit starts from clean state, whatever an earlier visit in this process left.
    script::end_visit();
    // Errors in callbacks the engine runs for the package (touches, actions, schedules) go to the handler.
    eng::setCallbackErrorHandler([](std::exception_ptr e) {
        frame_error::guarded("engine callback", [&] { std::rethrow_exception(e); });
    });
    frame_error::guarded("init", [&] {
        auto size = eng::Director::instance().getVisibleSize();
        G().m_frame_layer = std::make_unique<frame_layer>();
        G().m_frame_layer->init(root_layer, size);
    });
}

void pkg_destroy() {
    frame_error::guarded("destroy", [] {
        if (auto* shell = G().m_frame_layer.get()) shell->destroy();
        eng::FontCache::instance().purgeCachedData();
        eng::TextureCache::instance().removeAllTextures();
    });
    // The handler lives in this package, which the host unloads next.
    eng::setCallbackErrorHandler({});
    script::end_visit();
}

void pkg_on_game_message(int id, const char* data) {
    std::optional<std::string> text;
    if (data) text = data;
    forward("on_game_message", [&](frame_layer& f) { f.on_game_message(id, text); }, id);
}
void pkg_on_game_scene_message(int status, int look, const char* data) {
    forward("on_game_scene_message", [&](frame_layer& f) { f.on_game_scene_message(status, look, text_of(data)); });
}
void pkg_on_game_user_enter(long long userid, int chairid, int look) {
    forward("on_game_user_enter", [&](frame_layer& f) { f.on_game_user_enter(userid, chairid, look); });
}
void pkg_on_game_user_left(long long userid, int chairid, int look) {
    forward("on_game_user_left", [&](frame_layer& f) { f.on_game_user_left(userid, chairid, look); });
}
void pkg_on_game_user_status(long long userid, int chairid, int look, int offline) {
    forward("on_game_user_status", [&](frame_layer& f) { f.on_game_user_status(userid, chairid, look, offline); });
}
void pkg_on_game_user_data(long long userid, int chairid, int look) {
    forward("on_game_user_data", [&](frame_layer& f) { f.on_game_user_data(userid, chairid, look); });
}
void pkg_on_game_user_score(long long userid, int chairid, int look) {
    forward("on_game_user_score", [&](frame_layer& f) { f.on_game_user_score(userid, chairid, look); });
}
// Chats reach the package as frame message 10001.
void pkg_on_game_user_chat(long long, int, const char*) {}
void pkg_on_system_message(int kind, const char* chat) {
    forward("on_system_message", [&](frame_layer& f) { f.on_system_message(kind, text_of(chat)); });
}
void pkg_on_click_back() {
    forward("on_click_back", [](frame_layer& f) { f.on_click_back(); });
}
void pkg_on_click_menu() {
    forward("on_click_menu", [](frame_layer& f) { f.on_click_menu(); });
}
void pkg_on_push_data(int param_id, const char* param_data) {
    frame_error::guarded("on_push_data", [&] { frame_tools::log("param_id:" + std::to_string(param_id)); }, param_id);
    forward("on_push_data", [&](frame_layer& f) { f.on_push_data(param_id, text_of(param_data)); }, param_id);
}
void pkg_on_push_lobby_data(const char* param_id, long long userid, const char* param_data) {
    forward("on_push_lobby_data",
            [&](frame_layer& f) { f.on_push_lobby_data(text_of(param_id), userid, text_of(param_data)); });
}
void pkg_on_tip_data(int param_id, bool show) {
    forward("on_tip_data", [&](frame_layer& f) { f.on_tip_data(param_id, show); }, param_id);
}
void pkg_initScreenshot(eng::Node* layer, const char*) {
    frame_error::guarded("initScreenshot", [&] {
        G().g_room_screenshot = layer;
        if (layer) layer->setVisible(false);
    });
}

const mj_package_entry_table kTable = {
    MJ_PACKAGE_ABI_VERSION,
    "225",
    pkg_bind_host,
    pkg_init,
    pkg_destroy,
    pkg_on_game_message,
    pkg_on_game_scene_message,
    pkg_on_game_user_enter,
    pkg_on_game_user_left,
    pkg_on_game_user_status,
    pkg_on_game_user_data,
    pkg_on_game_user_score,
    pkg_on_game_user_chat,
    pkg_on_system_message,
    pkg_on_click_back,
    pkg_on_click_menu,
    pkg_on_push_data,
    pkg_on_push_lobby_data,
    pkg_on_tip_data,
    pkg_initScreenshot,
    nullptr,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const mj_package_entry_table* mj_package_entry() { return &kTable; }
