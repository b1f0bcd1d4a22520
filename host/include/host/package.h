// The C entry table a package exports, and how the host binds its function table to it.
//
// A package exports one C function, `mj_package_entry`, returning a pointer to its table. The host checks
// `abi_version`, calls `bind_host` with its host::Api (which must outlive the package), then `init`. Entry
// points that a package does not have are null. Texts are UTF-8 (nicknames inside records come in GBK as the
// host gives them). Every entry point catches its own errors; none throws across this boundary.
#pragma once
#include <cstdint>

namespace eng { class Layer; class Node; }
namespace host { struct Api; }

extern "C" {

#define MJ_PACKAGE_ABI_VERSION 1u
#define MJ_PACKAGE_ENTRY_SYMBOL "mj_package_entry"

struct mj_package_entry_table {
    uint32_t abi_version;
    const char* package_name;  // "225", "3002"

    void (*bind_host)(host::Api* api);
    void (*init)(eng::Node* root_layer, const char* text);
    void (*destroy)();

    // Game package.
    void (*on_game_message)(int id, const char* data);
    void (*on_game_scene_message)(int status, int look, const char* data);
    void (*on_game_user_enter)(long long userid, int chairid, int look);
    void (*on_game_user_left)(long long userid, int chairid, int look);
    void (*on_game_user_status)(long long userid, int chairid, int look, int offline);
    void (*on_game_user_data)(long long userid, int chairid, int look);
    void (*on_game_user_score)(long long userid, int chairid, int look);
    void (*on_game_user_chat)(long long userid, int chairid, const char* chat);
    void (*on_system_message)(int kind, const char* chat);
    void (*on_click_back)();
    void (*on_click_menu)();
    void (*on_push_data)(int param_id, const char* param_data);
    // The lobby names its pushes by text (e.g. "QOV_CALLBACK_SHARE").
    void (*on_push_lobby_data)(const char* param_id, long long userid, const char* param_data);
    void (*on_tip_data)(int param_id, bool show);
    void (*initScreenshot)(eng::Node* layer, const char* param);

    // Activity package.
    void (*on_url_rule)(int propid, int type, int int3, int int4);
};

typedef const mj_package_entry_table* (*mj_package_entry_fn)();
}
