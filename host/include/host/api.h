// The host's function table: one member for each global function the host lobby application offers, named as
// the host names it. An empty member is a function this host does not offer; callers test it at every call
// (or call it bare where the host must offer it; calling an empty std::function throws std::bad_function_call,
// which the package's error handler reports as a script error).
//
// Conventions for the C++ types: record and list results are JSON texts; "nothing" results are std::optional;
// ids and amounts are long long; volumes are double. Where the host takes an optional table and chair pair,
// -1 for both means "not given".
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "eng/ref.h"
#include "host/widgets.h"

namespace host {

// The three values of an HTTP reply: result ("1" is success), tag, body (JSON text).
using HttpCallback = std::function<void(const std::string& result, int tag, const std::string& body)>;
// Message-box buttons receive the box's integer and text parameters.
using BoxCallback = std::function<void(int param, const std::string& text)>;
using ShareCallback = std::function<void(int result)>;

struct Api {
    template <class T> using F = std::function<T>;

    // -- messages and seats (required) --
    F<void(int id, const std::string& json)> send_data;
    F<void()> send_ready_data;
    F<void(int table, int chair)> re_sit_down;
    F<void(int table, int chair)> sit_down;
    F<void()> stand_up;
    F<void()> re_enter_game;
    F<void()> leave_game;
    F<void()> close_game;
    F<void()> pause_message;
    F<void()> restore_message;
    F<int(int chair)> switch_to_view_id;
    F<int(int view)> switch_to_chair_id;
    F<int()> get_game_status;
    F<void(int status)> set_game_status;
    F<bool()> is_look_mode;
    F<bool()> is_allow_look;

    // -- records (required) --
    F<std::string(int chair)> get_user_data;
    F<std::string(long long user_id)> get_user_data_by_user_id;
    F<std::string()> get_self_user_data;
    F<std::string()> get_room_data;
    F<std::string(int prop_id)> get_prop_data_by_id;
    F<std::string()> get_game_data;
    F<std::string(long long gold)> get_level_data;

    // -- text (required) --
    F<std::string(const std::string& gbk)> gbk_to_utf8;
    F<std::string(const std::string& utf8)> utf8_to_gbk;
    F<std::string(const std::string& text)> string_md5;
    F<std::string(const std::string& path)> file_md5;

    // -- HTTP (make_url, http_request_get, G_request_user_data required where used) --
    F<std::string(const std::string& url_template)> make_url;
    F<std::string(int url_id)> get_url_data;
    F<void(int tag, const std::string& url, HttpCallback cb)> http_request_get;
    F<void(int tag, const std::string& url, const std::string& body, HttpCallback cb)> http_request_post;
    F<void()> G_request_user_data;

    // -- own account --
    F<int()> get_self_chair_id;
    F<long long()> get_self_user_id;
    F<long long()> get_self_ingot;
    F<long long()> get_self_gold;
    F<long long()> get_self_charm;
    F<void(long long)> set_self_gold;
    F<void(long long)> set_self_ingot;
    F<void(long long)> set_self_charm;
    F<long long(int status_prop_id)> get_status_time_by_id;
    F<void(int prop_id, long long time)> set_status_time_by_id;
    F<bool(int prop_id)> get_prop_status;
    F<long long(int prop_id)> get_prop_count_by_id;
    F<int(int prop_id, long long count)> set_prop_count_by_id;
    F<int()> get_self_table_id;

    // -- shop, lobby orders, notices --
    F<void(const std::string& order)> on_do_task;
    F<void(const std::string& title, const std::string& button)> show_simple_shop;
    F<void(int page)> show_shop;  // 0: no page given
    F<void(const std::string& text)> show_hinting;
    F<void(const std::string& content, const std::string& title, int type, const std::string& ok,
           const std::string& cancel, BoxCallback on_ok, BoxCallback on_cancel, int param,
           const std::string& text_param)> show_sysmessage_box;
    F<void(const std::string& content, const std::string& title, int type, const std::string& ok,
           const std::string& cancel, BoxCallback on_ok, BoxCallback on_cancel, int param,
           const std::string& text_param)> show_message_box;
    F<void(const std::string& json)> show_award;
    F<void(const std::string& json)> show_game_grade;
    F<void(const std::string& json)> set_bugle_custom;
    F<void()> show_bugle_send;
    F<void()> show_setting;
    F<void(bool show)> show_loading;
    F<void()> show_real_name;
    F<void(bool show)> set_activity_btn_show;
    F<void(int game_id, int room_id, int packet_id)> send_redpacket_request;
    F<std::string()> get_products;
    F<std::string()> get_game_list;
    F<std::string()> get_game_list_data;

    // -- sharing --
    F<int(const std::string& title, const std::string& content, const std::string& image,
          const std::string& link, int type)> share_wechat;
    F<int(const std::string& title, const std::string& content, const std::string& url,
          const std::string& image, const std::string& param, int type, ShareCallback cb)> share_wechat_program;
    F<int(const std::string& image, int type, ShareCallback cb)> share_wechat_image;
    F<int(const std::string& title, const std::string& description, const std::string& code)> share_private_wechat;

    // -- device and versions --
    F<int()> get_curr_battery;
    F<int()> get_wifi_status;
    F<int()> get_area_id;
    F<int()> get_kind_id;
    F<int()> get_channel_id;
    F<int()> get_package_id;
    F<int()> get_global_zorder;
    F<int()> get_version;
    F<int()> zqversion;
    F<long long()> get_module_mask;
    F<long long()> get_module_mask2;
    F<long long()> get_pay_mask;
    F<bool()> is_checking_version;
    F<bool()> is_visitor_account;
    F<bool()> is_newest_version;
    F<std::string()> get_udid;
    F<std::string()> get_cache_path;
    F<std::string()> get_document_path;
    F<std::string()> get_device_name;
    F<std::string()> get_phone_number;
    F<int(const std::string& package)> get_install_status;
    F<void(const std::string& url)> open_url;
    F<std::string()> get_current_time;  // JSON text
    F<std::string()> get_keyword;
    F<std::string()> get_update_address;
    F<std::string()> get_assess_address;
    F<std::string()> get_share_address;
    F<std::string()> get_webpay_address;
    F<std::string()> get_manualpay_address;
    F<std::string()> get_feedback_address;

    // -- settings and volumes --
    F<std::string(const std::string& key, const std::string& def)> get_config_value;
    F<void(const std::string& key, const std::string& value)> set_config_value;
    F<double()> get_music_volume;
    F<double()> get_effects_volume;
    F<void(double)> set_music_volume;
    F<void(double)> set_effects_volume;

    // -- text helpers and logs --
    F<std::string(const std::string& text, const std::string& key, const std::string& value)> string_replace_key;
    F<std::string(const std::string& text, const std::string& key, long long value)> string_replace_key_with_integer;
    F<int(const std::string& text)> get_string_count;
    F<void(const std::string& sql)> execute_sql;
    F<void(const std::string& text)> write_online_logs;
    // The engine log ("print"): the host shows it in its console.
    F<void(const std::string& line)> log;

    // -- activity package --
    F<std::string()> get_user_prop_data;  // JSON list of {id, value, starttime, endtime}
    F<std::string()> get_sys_prop_data;
    F<void(int code, const std::string& json)> call_back_server_back;
    F<void(const std::string& title, const std::string& body, const std::string& awards_json,
           const std::string& options_json)> SendMail;

    // -- host widgets (factories); an empty factory is a class the host does not offer --
    F<eng::Ref<::host::UICustomImage>()> UICustomImage;
    F<eng::Ref<::host::UIButtonExSmall>()> UIButtonExSmall;
    F<eng::Ref<::host::UIEditBox>(const std::string& hint, eng::Size size, const std::string& font,
                                  float fontSize)> UIEditBox;
    F<eng::Ref<::host::UILabelEx>()> UILabelEx;
    F<eng::Ref<::host::UIRichText>(const std::string& font, float fontSize, eng::Color3B color)> UIRichText;
};

}  // namespace host
