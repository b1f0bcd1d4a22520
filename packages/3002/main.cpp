// Entry points of the activity package and its error handler.
#include <iostream>
#include <string>

#include "activity/activity_config/activity_config.h"
#include "activity_classes/activity_layer.h"
#include "eng/resources.h"
#include "host/package.h"
#include "host/script.h"
#include "server_ctx.h"

namespace activity {

namespace {

void console(const std::string& line) {
    if (script::host_bound() && script::api().log) script::api().log(line);
    else std::cerr << line << "\n";
}

}  // namespace

// Writes a script error to the console; nothing goes to the host.
void error_handler(const std::string& message, const std::string& traceback) {
    try {
        const std::string rule(40, '-');
        console(rule);
        console(message);
        console(traceback);
        console(rule);
    } catch (...) {
        std::cerr << "activity: " << message << "\n" << traceback << "\n";
    }
}

namespace {

// Runs an entry point; no error crosses into the host.
template <class F>
void guarded(const std::string& entry, F&& body) {
    try {
        body();
    } catch (const script::ScriptError& e) {
        error_handler(e.what(), "stack traceback:\n\t" + entry + "\n\t" + e.where());
    } catch (const std::exception& e) {
        error_handler(e.what(), "stack traceback:\n\t" + entry);
    } catch (...) {
        error_handler("unknown error", "stack traceback:\n\t" + entry);
    }
}

// The layer's destroy does nothing: the store, the context and the layer stay while the package is loaded, so
// a rule run later still answers from the store. The next init starts a fresh visit.
void destroy_visit() {
    if (activity_layer* layer = globals().g_activity_layer) layer->destroy();
}

void entry_bind_host(host::Api* api) { script::bind_host(api); }

void entry_init(eng::Node* root, const char* /*text*/) {
    guarded("init", [&] {
        script::end_visit();  // a new visit starts clean
        eng::FileUtils::instance().addSearchPath("activity");
        for (const char* module : {"activity_config", "src.tool_classes.control_tools",
                                   "src.tool_classes.game_tools", "src.server_ctx", "src.server_data"})
            G_1Require(module);
        if (!root) script::raise("init without a root layer");
        globals().g_root_layer = root;
        auto layer = activity_layer::create();
        root->addChild(layer);
        globals().g_activity_layer = layer;
    });
}

void entry_destroy() { guarded("destroy", [] { destroy_visit(); }); }

void entry_on_click_back() {
    guarded("on_click_back", [] {
        destroy_visit();
        script::api().close_game();
    });
}

void entry_on_click_menu() {}

void entry_on_url_rule(int propid, int type, int int3, int int4) {
    guarded("on_url_rule " + std::to_string(propid), [&] {
        activity_layer* layer = globals().g_activity_layer;
        if (!layer) script::raise("the activity layer is not ready");
        layer->runRule(propid, type, int3, int4);
    });
}

const mj_package_entry_table kEntryTable = [] {
    mj_package_entry_table t{};
    t.abi_version = MJ_PACKAGE_ABI_VERSION;
    t.package_name = "3002";
    t.bind_host = &entry_bind_host;
    t.init = &entry_init;
    t.destroy = &entry_destroy;
    t.on_click_back = &entry_on_click_back;
    t.on_click_menu = &entry_on_click_menu;
    t.on_url_rule = &entry_on_url_rule;
    return t;
}();

}  // namespace
}  // namespace activity

extern "C" __attribute__((visibility("default"))) const mj_package_entry_table* mj_package_entry() {
    return &activity::kEntryTable;
}
