// The room frame's shell: builds the layer stack on the host's root layer, owns the game layer and every
// frame widget and window, loads the frame's sheets and animations for the visit, ticks once a second, and
// routes every host event and server message.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/ref.h"
#include "eng/widgets.h"
#include "frame_tools.h"
#include "game_layer_base.h"

// The widget classes are named here without their definitions, which is enough for the eng::Ref
// members and for the plain pointers the getters return. Code that calls a method on one of them
// has to include that widget's own header as well.
class frame_update_clock;
class frame_mid_ui;
class frame_gift_play;
class frame_chat_player;
class frame_bugle_bar;
class frame_redpack_rain_hint;
class frame_redpack_rain;
class frame_test_win;
class frame_hint_win;
class frame_config_win;
class frame_config_win_2;
class frame_user_info_self;
class frame_user_info_other;
class frame_user_info_other_detail;
class frame_chat_left_win;
class frame_chat_right_win;
class frame_task_win;
class frame_exit_win;
class frame_report_win_single;
class frame_report_win;
class frame_relief_hint;
class frame_broke_win_1;
class frame_broke_win_2;
class frame_lose_compensate;
class frame_window;

// frame_tools keeps a plain pointer to one of these objects, handed to frame_tools::init, and its
// frame API forwards to the public methods here. The object therefore has to outlive those calls,
// and changing a public signature also means changing the wrapper of the same name there.
class frame_layer {
public:
    using json = nlohmann::json;

    frame_layer();
    ~frame_layer();
    // Copying is off: frame_tools knows one shell by its address, so a copy would be a second
    // holder of layers and windows that the frame API does not reach.
    frame_layer(const frame_layer&) = delete;
    frame_layer& operator=(const frame_layer&) = delete;

    void init(eng::Node* layer, eng::Size visibleSize);
    void loadPlist();
    void unLoadplist();
    void destroy();
    // Takes the frame's layers off the root; for a visit the host ends without removing the root.
    void detach();
    void _update();
    void start_test_win();
    // Through frame_tools this may be asked for before the frame is started: the text is logged
    // there and goes no further when no shell is set, where the window openers raise an error
    // instead.
    void add_test_win_text(const std::string& text);

    // The sheets and animation files the frame loads, in order.
    static const std::vector<std::string>& plist_files();
    // Both lists are static and come back by const reference, so they can be read without a frame
    // object, and a caller that wants a different list has to copy it first.
    static const std::vector<std::string>& armature_files();

    // -- routing of host events and server messages --
    void on_game_user_enter(long long userid, int chairid, int look);
    void on_game_user_left(long long userid, int chairid, int look);
    void on_game_user_status(long long userid, int chairid, int look, int offline);
    void on_game_user_data(long long userid, int chairid, int look);
    void on_game_user_score(long long userid, int chairid, int look);
    void on_game_user_chat(long long userid, int chairid, const std::string& chat);
    // The optional keeps a message without a body apart from one whose body is an empty text.
    // frame_tools::decode turns both into an empty object, so a handler that cares about the
    // difference has to look before decoding.
    void on_game_message(int id, const std::optional<std::string>& data);
    void on_game_scene_message(int status, int look, const std::string& data);
    void on_system_message(int kind, const std::string& chat);
    void on_click_back();
    void on_click_menu();
    void on_push_data(int param_id, const std::string& param_data);
    void on_push_lobby_data(const std::string& param_id, long long userid, const std::string& param_data);
    void on_tip_data(int param_id, bool bool_show);
    void on_game_friend_data();

    // -- window openers and display hooks --
    void set_chat_list(const json& list);
    void open_config_win(int win_type);
    void open_hint_win(const hint_request& request);
    void open_user_info_win_with_userid(long long user_id);
    void open_user_info_win_with_chair(int chair);
    void open_self_user_info();
    void open_other_user_info_with_chair(int chair_id);
    void open_other_user_info_with_userid(long long user_id);
    bool is_user_info_win_open(int chair) const;
    // Chair 0 is a real chair, so a chair that is not given is passed as an absent value and not
    // as 0.
    void close_other_user_info_win(std::optional<int> chair);
    void open_other_user_info_detail(long long user_id);
    // Seats and points can be given as JSON or as typed vectors, here and for init_chat_play and
    // init_gift_pos. frame_tools offers the same pairs, so a change to one form has to be carried
    // over to the other.
    void init_other_user_info_win_data(const json& list);
    void init_other_user_info_win_data(const std::vector<user_info_seat>& seats);
    void open_chat_win(int side);
    // 0, plus 1 when the left panel is visible, plus 2 when the right one is.
    int is_chat_win_open() const;
    void open_chat_left_win();
    void open_chat_right_win();
    void close_chat_win();
    void init_chat_play(const json& list);
    void init_chat_play(const std::vector<chat_seat>& seats);
    void init_gift_pos(const json& points);
    void init_gift_pos(const std::vector<eng::Vec2>& points);
    void show_chat(int index, int id);
    void play_gift(int from_id, int to_id, int gift_id, int gift_num, float scale);
    // The callback is taken by value so that a caller can give it up for good;
    // frame_tools::open_exit_win moves it in.
    void open_exit_win(std::function<void()> exit_callback, const json& win_data);
    void open_single_report_win(long long userid, const std::string& name);
    void open_report_win();
    // frame_logic::get_task_data treats an absent game id and 0 alike and returns the whole task
    // list for both.
    void open_task_win(float scale, std::optional<int> game_id);
    void close_task_win();
    void set_redpack_win_size(float width, float height);
    void set_redpack_win_pos(float x, float y);
    void set_redpack_hint_pos(float x, float y);
    // Each argument is optional on its own, so a call can give just a scale, for instance, and
    // leave the path and the position absent.
    void reset_btn_new_player(std::optional<std::string> path, std::optional<float> x, std::optional<float> y,
                              std::optional<float> scale);
    void set_qiu_qian_btn_pos(std::optional<float> x, std::optional<float> y, std::optional<float> scale);
    void set_btn_new_player_visible(bool show);
    void set_btn_qiu_qian_visible(bool show);
    void play_oracle_gold_ani(eng::Vec2 point);
    void set_bg_img(const std::string& path);
    void on_btn_select_bg(int row);

    // -- out-of-gold and relief --
    void open_broke_win();
    void close_broke_win_with_gold_up();
    void close_broke_win();
    void set_broke_guide_data(const json& message);
    void open_relief_hint(int type);
    bool get_relief_gold();
    bool get_relief_gold_card(int type_id);
    void init_bg_img();

    // -- layers and members, for the frame API and tests --
    eng::Node* get_main_layer() const { return main_layer; }
    // The getters lend plain pointers: the caller owns nothing, and the answer is null while the
    // member is empty. frame_tools checks the middle, window and top layers for null before it
    // adds a node to them.
    eng::Layer* get_bg_layout() const { return bg_layout.get(); }
    eng::Layer* get_bg_game_middle_layout() const { return bg_game_middle_layout.get(); }
    eng::Layer* get_game_Layout() const { return game_Layout.get(); }
    eng::Layer* get_game_window_middle_layout() const { return game_window_middle_layout.get(); }
    eng::Layer* get_window_layout() const { return window_layout.get(); }
    eng::Layer* get_top_layout() const { return top_layout.get(); }
    game_layer_base* get_game_layer() const { return game_layer.get(); }
    frame_update_clock* get_update_clock() const { return update_clock.get(); }
    frame_mid_ui* get_mid_ui() const { return ui_and_btn.get(); }
    frame_hint_win* get_hint_win() const { return hint_win.get(); }
    frame_exit_win* get_exit_win() const { return exit_win.get(); }
    frame_test_win* get_test_win() const { return m_frame_test_win.get(); }
    frame_redpack_rain_hint* get_redpack_rain_hint() const { return m_frame_redpack_rain_hint.get(); }
    frame_redpack_rain* get_redpack_rain() const { return m_frame_redpack_rain.get(); }
    frame_bugle_bar* get_bugle_bar() const { return bugle_bar.get(); }
    frame_task_win* get_task_win() const { return task_win.get(); }
    int get_screen_gap() const { return m_screenGap; }
    eng::Size get_visibleSize() const { return visibleSize; }
    bool is_started() const { return m_started; }

private:
    // Shows the chair's pop-up (made when missing) filled with that record, every other pop-up hidden.
    void open_other_user_info(int chair_id, const json& rec);
    // frame message handlers
    void on_frame_user_chat(const json& msg);
    void on_frame_game_kickout_ret(const json& msg);
    void on_frame_game_kickout_notice(const json& msg);
    void on_frame_user_praise_ret(const json& msg);
    void on_frame_game_gift_ret(const json& msg);
    void on_frame_game_gift_notice(const json& msg);
    void on_frame_game_check_awawd_ret(const json& msg);
    void on_frame_game_award_ret(const json& msg);
    void on_frame_game_result_notice(const json& msg);
    void on_frame_game_user_come(const json& msg);
    void on_frame_broke_guide_ret(const json& msg);
    void on_frame_lose_refund_ret(const json& msg);
    void on_frame_oracle_ret(const json& msg);
    // These two take the message text itself, while the handlers above take a message already
    // decoded to JSON.
    void on_redpack_rain(const std::string& text);
    void on_redpack_res(const std::string& text);
    // Fetches the chair's record from the host and stores it in the room model.
    void refresh_user(int chairid);
    // Puts a window made on first use on the pop-up layer at the centre of the screen.
    void add_window(frame_window* win);
    // Computed from visibleSize at each call, so it is meaningful once that size is set: 1280 by
    // 720 gives the point 640, 360.
    eng::Vec2 screen_centre() const { return {visibleSize.width / 2, visibleSize.height / 2}; }

    std::vector<std::string> m_char_str_list;
    // Starts as an empty array, because a default json would be null and fail an is_array check
    // made before any list is set.
    json m_chat_list = json::array();
    std::vector<eng::Ref<frame_user_info_other>> user_info_other_list;  // by chair

    int m_screenGap = 0;
    // A plain pointer, unlike the eng::Ref members below: holding it does not keep the node alive,
    // so it is good just as long as the host keeps its root layer.
    eng::Node* main_layer = nullptr;
    eng::Size visibleSize;
    // Two flags, so that a frame not yet started can be told from one already destroyed;
    // is_started looks at this one alone.
    bool m_started = false;
    bool m_destroyed = false;

    // Members are released in reverse order of declaration, so windows still held when the object
    // dies are let go before the widgets, and the layers last. Moving a member changes that order.
    eng::Ref<eng::Layer> bg_layout, bg_game_middle_layout, game_Layout, game_window_middle_layout, window_layout,
        top_layout;
    eng::Ref<frame_update_clock> update_clock;
    eng::Ref<frame_mid_ui> ui_and_btn;
    eng::Ref<frame_gift_play> gift_play;
    eng::Ref<frame_chat_player> chat_play;
    eng::Ref<game_layer_base> game_layer;
    eng::Ref<frame_bugle_bar> bugle_bar;
    eng::Ref<frame_redpack_rain_hint> m_frame_redpack_rain_hint;
    eng::Ref<frame_redpack_rain> m_frame_redpack_rain;
    eng::Ref<frame_test_win> m_frame_test_win;

    // windows made on first use
    eng::Ref<frame_window> config_win;
    eng::Ref<frame_hint_win> hint_win;
    eng::Ref<frame_user_info_self> user_info_self;
    eng::Ref<frame_user_info_other_detail> user_info_other_detail;
    eng::Ref<frame_chat_left_win> chat_win_left;
    eng::Ref<frame_chat_right_win> chat_win_right;
    eng::Ref<frame_task_win> task_win;
    eng::Ref<frame_exit_win> exit_win;
    eng::Ref<frame_report_win_single> single_report_win;
    eng::Ref<frame_report_win> report_win;
    eng::Ref<eng::ImageView> bg_img;
    int _bg_index = 0;
    eng::Ref<frame_relief_hint> relief_win;
    eng::Ref<frame_broke_win_1> m_frame_broke_win_1;
    eng::Ref<frame_broke_win_2> m_frame_broke_win_2;
    eng::Ref<frame_lose_compensate> m_frame_lose_compensate;
};
