/*
 * Chooses the table controller: a set factory wins over make_game_layer, and a null from either is
 * replaced by a plain layer. The default chat and gift handlers translate chairs to views before
 * calling frame_tools.
 */
#include "game_layer_base.h"

#include "frame_tools.h"

void game_layer_base::on_game_user_chat(long long userid, int chair, int chat_id) {
    frame_tools::show_chat(frame_tools::switch_to_view_id(chair) + 1, chat_id);
}

void game_layer_base::on_game_send_gift(int from_chair, int to_chair, int gift_index, int count) {
    frame_tools::play_gift(frame_tools::switch_to_view_id(from_chair) + 1, frame_tools::switch_to_view_id(to_chair) + 1,
                           gift_index, count);
}

// Used until the game defines its own factory.
__attribute__((weak)) eng::Ref<game_layer_base> make_game_layer() { return game_layer_base::create(); }

namespace {
// The function-local static is built on first use, so a factory can be set even during static
// initialisation.
std::function<eng::Ref<game_layer_base>()>& factory() {
    static std::function<eng::Ref<game_layer_base>()> f;
    return f;
}
}  // namespace

void set_game_layer_factory(std::function<eng::Ref<game_layer_base>()> f) { factory() = std::move(f); }

eng::Ref<game_layer_base> create_game_layer() {
    eng::Ref<game_layer_base> layer = factory() ? factory()() : make_game_layer();
    return layer ? layer : game_layer_base::create();
}
