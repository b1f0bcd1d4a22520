// The full player card face shared by another player's detail card and the own card: panel, close
// button, title, noble badge with its level, avatar and head frame, sex, nickname, gold, score, win rate,
// record, charm and likes; plus the refresh on "update_user_data".
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "uilayer/frame_user_info_tools.h"
#include "uilayer/frame_window.h"

class UILabelEx3;

class frame_user_info_card : public frame_window, protected frame_user_info_tools::PlayerFields {
public:
    using TT = eng::Widget::TouchEventType;

    ~frame_user_info_card() override;

    void destroy();
    void update_user_data(long long user_id);
    void set_user_data(const std::optional<nlohmann::json>& record);
    virtual void load_prop_info() = 0;
    virtual void refresh_user_prop() = 0;
    virtual void refresh_user_data();
    void set_vip(long long level, long long end_time);
    void on_btn_close(eng::Widget* sender, TT type);

    long long get_userid() const { return m_userid; }
    long long get_score() const { return m_score; }

protected:
    // Builds the face (hidden) and registers the listener.
    void build_face();
    void register_listener();

    long long m_gold = 0, m_score = 0;
    long long m_like = 0, m_charm = 0;
    std::string m_level_name;
    long long m_vip_time = 0;
    frame_user_info_tools::Alive m_alive = frame_user_info_tools::make_alive();

    eng::ImageView* _bg = nullptr;
    eng::Button* _btn_close = nullptr;
    eng::ImageView* _title_bg = nullptr;
    eng::ImageView* _title = nullptr;
    eng::ImageView* _vip = nullptr;
    eng::TextBMFont* _vip_label = nullptr;
    eng::ImageView* _vip_unable = nullptr;
    eng::Widget* _head = nullptr;
    eng::ImageView* _head_bg = nullptr;
    eng::ImageView* _sex = nullptr;
    UILabelEx3* _name = nullptr;
    eng::ImageView* _gold_bg = nullptr;
    eng::ImageView* _gold_img = nullptr;
    eng::Text* _gold = nullptr;
    eng::Text* _score = nullptr;
    eng::Text* _win_rate = nullptr;
    eng::Text* _record = nullptr;
    eng::ImageView* _charm_img = nullptr;
    eng::Text* _charm = nullptr;
    eng::ImageView* _like_img = nullptr;
    eng::Text* _like = nullptr;
};
