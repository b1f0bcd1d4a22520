// Pieces the three player cards share: statistics lines, charm and like amounts, the avatar with its head
// frame, the noble badge images, and a token that lets late callbacks find out their card is gone.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

namespace host {
class UICustomImage;
}

namespace frame_user_info_tools {

using json = nlohmann::json;
using TT = eng::Widget::TouchEventType;

inline constexpr const char* kClick = "frame/sound/click.mp3";
inline constexpr const char* kUserInfoSheet = "frame/image/frame_user_info_win/frame_user_info.plist";

// Whole part of 100 * wins / games; 0 without games.
long long win_rate(long long wins, long long losses, long long draws);
std::string win_rate_text(long long wins, long long losses, long long draws);
std::string record_text(long long wins, long long losses, long long draws);
// Charm and likes: 10,000 or more to one decimal in K, 1,000 or more to two decimals in K (both to the
// nearest, ties up), smaller values whole. Integer arithmetic only.
std::string k_text(long long value);

// A record field read as an integer: whole numbers, integral floats and numeric texts; anything else none.
std::optional<long long> int_field(const json& record, const char* key);
long long int_or(const json& record, const char* key, long long def = 0);
std::string str_or(const json& record, const char* key);

// The file of a head frame: "../5000/prop_" + (id + 3000) + ".png"; none for an id that is not a number.
std::optional<std::string> head_frame_file(const json& record);

// Noble end time of another player: now + 1,000,000 s with the activated bit of master_right, else 0.
long long other_noble_end_time(long long master_right);
// Badge frame by level and end time (inactive image when the end time is earlier than now).
std::string vip_frame(long long level, long long end_time);
bool vip_active(long long end_time);

// The host's head-image widget (a plain image when the host offers none); `host_head`, when given, is set to
// the host's widget or null.
eng::Ref<eng::Widget> make_head(host::UICustomImage** host_head = nullptr);
void set_head(eng::Widget* head, float w, float h, long long user_id, long long face_id, long long sex);

// The head frame over the avatar: the player's own frame where the room shows them (hidden when the
// record has none), else the plain ring.
void show_head_frame(eng::ImageView* head_bg, const std::optional<std::string>& frame);

// An empty text of that size, named, anchored at the middle of its left edge.
eng::Ref<eng::Text> left_label(const char* name, float size, eng::Vec2 at);

// Click sound of frame buttons.
void click();

// Set false when its owner goes away; callbacks that may outlive the owner hold a copy.
using Alive = std::shared_ptr<bool>;
inline Alive make_alive() { return std::make_shared<bool>(true); }

// Listens to "update_user_data" while `alive` holds, handing on the user id it names (0 when damaged).
int listen_user_data(const Alive& alive, std::function<void(long long)> on_update);
// Drops that listener, if any, and clears its id.
void stop_listen_user_data(int& listen_id);
// The fresh record of player `own` when an update about `user_id` (-1: everyone) concerns it; none else.
std::optional<json> fresh_record(long long own, long long user_id);

// The record fields every pop-up card keeps; the cards inherit them so that their members keep one name.
struct PlayerFields {
    long long m_userid = 0;
    long long m_face_id = 0;
    std::optional<std::string> m_face_frame;  // head frame file; none for a damaged id
    long long m_vip = 0;
    std::string m_str_name;
    long long m_win_count = 0, m_lose_count = 0, m_draw_count = 0;
    long long m_sex = 0, m_master_right = 0;
    int m_update_user_data_listen_id = -1;

    // Damaged or missing fields read as 0 or empty.
    void read_player_fields(const json& record);
};

}  // namespace frame_user_info_tools
