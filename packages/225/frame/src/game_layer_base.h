// The contract between the room frame and a game: every host event and game-bound message reaches the game
// through these operations. All are empty by default except on_game_user_chat and on_game_send_gift, which
// show the chat or play the gift at host view + 1.
#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/ref.h"
#include "eng/types.h"

namespace eng { class Node; }

class game_layer_base : public eng::RefCounted {
public:
    game_layer_base() = default;
    static eng::Ref<game_layer_base> create() { return eng::make<game_layer_base>(); }

    virtual void init(eng::Node* layout, eng::Size visibleSize) {}
    virtual void destroy() {}

    virtual void on_game_message(int id, const std::string& data) {}
    virtual void on_game_scene_message(int status, int look, const std::string& data) {}
    virtual void on_game_user_enter(long long userid, int chairid, int look) {}
    virtual void on_game_user_left(long long userid, int chairid, int look) {}
    virtual void on_game_user_status(long long userid, int chairid, int look, int offline) {}
    virtual void on_game_user_data(long long userid, int chairid, int look) {}
    virtual void on_game_user_score(long long userid, int chairid, int look) {}
    virtual void on_game_friend_data() {}
    // Shows the chat at the chair's host view + 1.
    virtual void on_game_user_chat(long long userid, int chair, int chat_id);
    // Plays the gift between the chairs' host views + 1, at scale 1.
    virtual void on_game_send_gift(int from_chair, int to_chair, int gift_index, int count);
    virtual void on_system_message(int kind, const std::string& text) {}
    virtual void on_click_back() {}
    virtual void on_click_menu() {}
    virtual void on_push_data(int id, const std::string& data) {}
    virtual void on_tip_data(int id, bool show) {}

    // Contest messages, decoded.
    virtual void on_game_contest_game_begin(const nlohmann::json& msg) {}
    virtual void on_game_contest_top_update(const nlohmann::json& msg) {}
    virtual void on_game_contest_rank_update(const nlohmann::json& msg) {}
    virtual void on_game_contest_game_tally(const nlohmann::json& msg) {}
    virtual void on_game_contest_end(const nlohmann::json& msg) {}
    virtual void on_game_contest_advanced(const nlohmann::json& msg) {}

    // Per-second hook.
    virtual void _update() {}

    // Optional: a game that answers the lobby's share callback overrides both.
    virtual bool has_callback_share() const { return false; }
    virtual void on_callback_share(const std::string& id, long long userid, const std::string& data) {}

protected:
    ~game_layer_base() override = default;
};

// The one factory through which the frame shell makes the game's table controller. The game defines it
// (next to its game_layer); until it does, a weak fallback returns a plain game_layer_base.
eng::Ref<game_layer_base> make_game_layer();

// Tests put a game layer of their own in place of the game's; an empty factory restores the game's.
void set_game_layer_factory(std::function<eng::Ref<game_layer_base>()> factory);
// The game layer the shell makes: the test factory when one is set, else make_game_layer().
eng::Ref<game_layer_base> create_game_layer();
