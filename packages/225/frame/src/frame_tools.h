// The one door between the package and the host: host wrappers (required ones called bare, optional ones
// tested at every call with a fallback), host records laid over defaults, sending and JSON, the chat rate
// limit, the front of the frame's event bus, and the frame API that games and windows use.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/types.h"
#include "eng/widgets.h"
#include "host/api.h"
#include "tools/frame_event_switch.h"

class frame_layer;
class frame_task_win;
class frame_user_head;

// A confirm-dialog request. Every field may be left out.
struct hint_request {
    using Callback = std::function<void(eng::Widget* sender, eng::Widget::TouchEventType type)>;
    std::string str_con;
    int type = 1;  // 0: one centred button; anything else: two buttons
    std::string str_left = "确定";
    std::string str_right = "取消";
    Callback callback_left;
    Callback callback_right;
};

// A seat's chat bubbles in screen points, and which way their tails point (FRAME_CHAT_DIRECTION).
struct chat_seat {
    eng::Vec2 text, emotion;
    int direction = -1;
};

// Where a chair's small user-info window opens, in screen points; without a scale it keeps its own.
struct user_info_seat {
    int chair = -1;
    eng::Vec2 pos;
    std::optional<float> scale;
};

namespace frame_tools {

using json = nlohmann::json;

// -- start and events --
// Keeps the shell, makes the event bus, keeps the visible size, notes which optional host functions exist
// and zeroes the chat clock.
void init(frame_layer* shell, eng::Size visibleSize);
frame_layer* get_frame_layer();
// True when the host offered the function of that name (one of the twenty noted) when init ran.
bool is_func(std::string_view name);
eng::Size get_visibleSize();
frame_event_switch& get_event_switch();
int add_event_listen(const std::string& name, frame_event_switch::Callback callback, json param = nullptr);
void delete_event_listen(const std::string& name, int id);
void call_event(const std::string& name, const json& data = nullptr);

// -- JSON and sending --
// An absent (null) value gives "" (no JSON text). Null members of objects are left out.
std::string encode(const json& value);
// An absent or empty text gives an empty object; a damaged text raises a script error.
json decode(std::optional<std::string_view> text);
void send_data(int id, const json& value);
void send_user_chat_data(const json& chat);
void init_game_chat(const json& str_list, std::optional<double> wait_time = std::nullopt);
// The chat clock's per-second step.
void _update();
double chat_wait_clock();
double chat_time();

// -- required host functions (no test; a missing one raises a script error) --
void send_ready_data();
void re_sit_down(std::optional<int> table = std::nullopt, std::optional<int> chair = std::nullopt);
void sit_down(std::optional<int> table = std::nullopt, std::optional<int> chair = std::nullopt);
void stand_up();
void re_enter_game();
void leave_game();
void close_game();
void pause_message();
void restore_message();
int switch_to_view_id(int chair);
int switch_to_chair_id(int view);
int get_game_status();
void set_game_status(int status);
bool is_look_mode();
bool is_allow_look();
std::string gbk_to_utf8(const std::string& gbk);
std::string utf8_to_gbk(const std::string& utf8);
std::string string_md5(const std::string& text);
std::string file_md5(const std::string& path);
json get_level_data(long long gold);

// -- host records, laid over the frame's default records (every key present; a fresh copy each call unless said) --
const json& frame_room_data();
const json& frame_user_data();
const json& frame_prop_data();
const json& frame_game_data();
json get_room_data();
// Read in place: a record stands until the next fetch for the same chair (or of the own record); keep a
// copy to hold it longer.
const json& get_user_data(int chair);
json get_user_data_by_user_id(long long user_id);
const json& get_self_user_data();
json get_prop_data_by_id(int prop_id);
json get_game_data();

// -- optional host functions with their fallbacks --
int get_self_chair_id();        // the room model's own chair
long long get_self_user_id();   // the room model's own user id
long long get_self_ingot();     // 0
long long get_status_time_by_id(int id);                // 0
std::optional<bool> get_prop_status(int prop_id);       // nothing
std::optional<long long> get_prop_count_by_id(int prop_id);  // nothing; callers read 0
void show_shop(int page = 0);
void show_hinting(const std::string& text);
void show_sysmessage_box(const std::string& content, std::optional<std::string> title = std::nullopt,
                         std::optional<int> type = std::nullopt, const std::string& ok = "",
                         const std::string& cancel = "", host::BoxCallback on_ok = {},
                         host::BoxCallback on_cancel = {}, int param = 0, const std::string& text_param = "");
void show_message_box(const std::string& content, std::optional<std::string> title = std::nullopt,
                      std::optional<int> type = std::nullopt, const std::string& ok = "",
                      const std::string& cancel = "", host::BoxCallback on_ok = {},
                      host::BoxCallback on_cancel = {}, int param = 0, const std::string& text_param = "");
void show_award(const json& table);
bool show_game_grade(const json& table);
void set_bugle_custom(const json& table);
int share_private_wechat(const std::string& title, const std::string& description, const std::string& code);
bool send_redpacket_request(int game_id, int room_id, int redpacket_id);
int get_curr_battery();                    // 100
std::optional<int> get_wifi_status();      // nothing
int get_area_id();                         // -1
int get_version();                         // 0
int zqversion();                           // 0
long long get_module_mask();               // 0
long long get_module_mask2();              // 0
long long get_pay_mask();                  // 0
double get_music_volume();                 // 0
double get_effects_volume();               // -1
void set_music_volume(double v);
void set_effects_volume(double v);
std::string get_config_value(const std::string& key, const std::string& def);
bool set_config_value(const std::string& key, const std::string& value);
std::string string_replace_key(const std::string& text, const std::string& key, const std::string& value);
std::string string_replace_key_with_integer(const std::string& text, const std::string& key, long long value);
std::optional<json> get_game_list();
std::optional<json> get_game_list_data();
json get_products();                       // an empty list
json get_current_time();

int get_self_table_id();   // -1
int get_kind_id();         // -1
int get_channel_id();      // -1
int get_package_id();      // -1
int get_global_zorder();   // -1
int get_string_count(const std::string& text);  // -1
int share_wechat(const std::string& title, const std::string& content, const std::string& image,
                 const std::string& link, int type);                                  // 0
int share_wechat_program(const std::string& title, const std::string& content, const std::string& url,
                         const std::string& image, const std::string& param, int type,
                         host::ShareCallback cb);                                     // 0
int share_wechat_image(const std::string& image, int type, host::ShareCallback cb);  // 0
int set_status_time_by_id(int prop_id, long long time);                              // always 0
std::string get_url_data_text(int url_id);  // the plain wrapper: ""
std::string get_keyword();
std::string get_update_address();
std::string get_assess_address();
std::string get_share_address();
std::string get_webpay_address();
std::string get_manualpay_address();
std::string get_feedback_address();
bool is_checking_version();   // true
bool is_visitor_account();    // true
bool is_newest_version();     // false
bool set_self_gold(long long v);
bool set_self_ingot(long long v);
bool set_self_charm(long long v);
bool set_activity_btn_show(bool show);
std::optional<std::string> get_udid();
std::optional<std::string> get_cache_path();
std::optional<std::string> get_document_path();
std::optional<std::string> get_device_name();
std::optional<std::string> get_phone_number();
std::optional<int> get_install_status(const std::string& package);
void open_url(const std::string& url);
std::optional<std::string> make_url(const std::string& url_template);
std::optional<long long> get_self_gold();
std::optional<long long> get_self_charm();
std::optional<int> set_prop_count_by_id(int prop_id, long long count);
void execute_sql(const std::string& sql);
void show_setting();
void show_loading(bool show);
void show_real_name();
void show_bugle_send();
void http_request_get(int tag, const std::string& url, host::HttpCallback cb);
void http_request_post(int tag, const std::string& url, const std::string& body, host::HttpCallback cb);
void write_online_logs(const std::string& text);

// -- frame API for games and windows --
void addChild_to_mid_layout(eng::Node* node, std::optional<int> z = std::nullopt);
void addChild_to_top_layout(eng::Node* node, std::optional<int> z = std::nullopt);
void addChild_to_window_layout(eng::Node* node);
int get_screen_gap();
void set_bg_img(const std::string& path);
void add_test_win_text(const std::string& text);
void open_config_win(int win_type);
void open_hint_win(const hint_request& request);
void open_user_info_win_with_userid(long long user_id);
void open_user_info_win_with_chair(int chair);
bool is_user_info_win_open(int chair);
void close_other_user_info_win(std::optional<int> chair = std::nullopt);
void open_other_user_info_detail(long long user_id);
void init_other_user_info_win_data(const json& list);
void init_other_user_info_win_data(const std::vector<user_info_seat>& seats);
void open_chat_win(int side);
int is_chat_win_open();
void close_chat_win();
void init_chat_play(const json& list);
void init_chat_play(const std::vector<chat_seat>& seats);
void init_gift_pos(const json& points);
void init_gift_pos(const std::vector<eng::Vec2>& points);
void show_chat(int index, int id);
void play_gift(int from_id, int to_id, int gift_id, int gift_num, float scale = 1);
void open_exit_win(std::function<void()> exit_callback = {}, const json& win_data = nullptr);
void open_single_report_win(long long userid, const std::string& name);
void open_report_win();
void open_task_win(float scale = 1, std::optional<int> game_id = std::nullopt);
void close_task_win();
void open_broke_win();
void close_broke_win_with_gold_up();
bool get_relief_gold();
bool get_relief_gold_card(int type_id);
void set_redpack_win_size(float width, float height);
void set_redpack_win_pos(float x, float y);
void set_redpack_hint_pos(float x, float y);
void reset_btn_new_player(std::optional<std::string> path, std::optional<float> x, std::optional<float> y,
                          std::optional<float> scale = std::nullopt);
void set_qiu_qian_btn_pos(std::optional<float> x, std::optional<float> y, std::optional<float> scale = std::nullopt);
void set_btn_new_player_visible(bool show);
void set_btn_qiu_qian_visible(bool show);
void play_oracle_gold_ani(eng::Vec2 point);

int get_game_id();
int get_chair_count();
bool is_score_kind();
bool find_game_list(int game_id);
const json& get_all_game_list();

bool is_short_of_gold();
void on_menu_btn_back();
std::optional<json> get_score_level(long long score);
// The same over a given table of {score, name} entries.
std::optional<json> get_score_level(long long score, const json& table);
void show_simple_shop(const json& title, const json& button);
void on_do_task(const std::string& order);
void open_shop(int page);
void pay(int product_id);
void buy(int product_id);
// A new button: the host's small button when the host offers it, else the engine's.
eng::Ref<eng::Button> get_a_btn();
// Buttons made ahead of their use. A screen made over the frames after its construction asks the host for
// its buttons when it is constructed; while a btn_stock_use lives, get_a_btn hands out that stock's buttons,
// oldest first, before it asks the host.
using btn_stock = std::deque<eng::Ref<eng::Button>>;
class btn_stock_use {
public:
    explicit btn_stock_use(btn_stock& stock);
    ~btn_stock_use();
    btn_stock_use(const btn_stock_use&) = delete;
    btn_stock_use& operator=(const btn_stock_use&) = delete;

private:
    btn_stock* _previous;
};
// A new seat head, bound to no user and added nowhere.
eng::Ref<frame_user_head> create_head_item();
eng::Ref<frame_task_win> get_task_win();
int playEffect(const std::string& path, bool loop = false);
void playBackground(const std::string& path);
void endBackground();
void stopAllEffects();
void stopEffect(int id);
void test_add_broke_log(const std::string& handle);

// -- HTTP requests through the host's URL templates --
// The callback receives the task list, or a result code (a number) on failure.
bool request_game_task(int game_id, std::function<void(const json& result)> callback = {});
bool request_task_award(std::optional<long long> task_id, std::function<void(const json& result)> callback,
                        std::optional<int> task_model = std::nullopt);
bool request_use_prop(std::optional<int> prop_id, const std::string& param,
                      std::function<void(const json& result)> callback);
bool requestBuyAward(const std::string& key);

// Log line through the host's console.
void log(const std::string& line);

}  // namespace frame_tools
