// The room model: the room record read at start, the last user record of every chair, the local player,
// head frames, relief record and entry values, the last hand's result, the cached out-of-gold guide, the
// task list, the game list, the gift prices and the frame's play state. One per visit.
#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace frame_logic {

using json = nlohmann::json;

// Chairs at or beyond this are refused: a chair number from outside must not size the model.
inline constexpr int kMaxChairs = 64;

void init();

// -- room --
int get_game_id();
int get_room_id();
int get_chair_count();
int get_user_count();
bool is_score_kind();
double get_topup();
int is_show_noble();
int is_show_head_frame();
const json& get_room_data();

// -- users (slots indexed by chair) --
void set_user_data(int chair, const std::optional<json>& record);
std::optional<json> get_user_data(int chair);
std::optional<json> get_self_user_data();
std::optional<json> get_user_data_with_userid(long long user_id);
// The slot list itself, indexed by chair; an empty slot is an empty record.
const std::vector<json>& get_all_user_data();
int get_chair_id_with_userid(long long user_id);
int get_self_chair();
long long get_self_user_id();
void set_user_head_frame_id(long long user_id, long long frame_id);
long long get_self_gold();
long long get_self_all_gold();
json get_self_data_changed();

// -- frame message data --
void set_alms_data(const std::optional<json>& record);
const json& get_alms_data();
void award_count_change(long long change);
void set_original_data(const std::optional<json>& values);
void set_user_win_lose(const json& record);
long long get_user_win_lose(long long user_id);
const json& get_game_result();
void set_broke_guide_info(const std::optional<json>& guide);
const std::optional<json>& get_broke_guide_info();
const std::vector<double>& get_gift_info();

// -- play state, tasks, games --
void set_game_status(std::optional<int> state);
int get_game_status();
void set_task_data(const json& list);
json get_task_data(std::optional<int> game_id = std::nullopt);
bool has_task_data();
const json& get_game_list();
bool find_game_list(long long game_id);
void set_radpack_rain_id(const json& id);
long long get_redpack_rain_id();

}  // namespace frame_logic
