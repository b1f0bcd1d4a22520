// The pop-up beside another player's head: the player's record, the five gifts at their current prices,
// the own gift cards, the ten-shot option, and the ways to the detail card and to the report dialog.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_user_info_tools.h"
#include "uilayer/frame_window.h"

class frame_userinfo_gift_item;

class frame_user_info_other : public frame_window, private frame_user_info_tools::PlayerFields {
public:
    using TT = eng::Widget::TouchEventType;

    frame_user_info_other();
    ~frame_user_info_other() override;
    static eng::Ref<frame_user_info_other> create() { return eng::make<frame_user_info_other>(); }

    void init(const std::vector<double>& gift_prices);
    void destroy();
    void update_user_data(long long user_id);
    void set_user_data(const std::optional<nlohmann::json>& record);
    void load_prop_info();
    void refresh_user_prop();
    void refresh_user_data();
    void set_vip(long long level, long long end_time);
    void set_win_scale(std::optional<float> scale);

    void on_btn_info(eng::Widget* sender, TT type);
    void on_btn_select_box(eng::Widget* sender, TT type);
    void on_btn_report(eng::Widget* sender, TT type);
    void on_btn_add_ticket(eng::Widget* sender, TT type);
    void on_btn_gift(eng::Widget* sender, TT type, int gift_id, int position);

    long long get_userid() const { return m_userid; }
    int get_shilian() const { return m_shilian; }
    const std::vector<frame_userinfo_gift_item*>& get_gifts();
    // Showing the pop-up builds it first.
    void setVisible(bool visible) override;
    eng::ScrollView* get_scroll_gift();

private:
    // Everything but the host's widgets, built once, when the pop-up is first shown or filled: most players
    // never open most pop-ups.
    void build();

    bool m_built = false;
    eng::Ref<eng::Widget> m_head;  // the host's widgets until build places them
    eng::Ref<eng::Button> m_report, m_info;
    std::optional<float> m_bg_scale;
    long long m_vip_time = 0;
    std::vector<long long> m_gift_info;
    int m_gift_count = 0;
    std::vector<frame_userinfo_gift_item*> _gifts;
    std::vector<long long> m_prop_count;
    long long m_gift_card = 0;
    int m_shilian = 0;
    float m_width_scroll = 480;
    float m_gift_x[4] = {60, 180, 300, 420};
    frame_user_info_tools::Alive m_alive = frame_user_info_tools::make_alive();

    eng::ImageView* _bg = nullptr;
    eng::Widget* _head = nullptr;
    eng::ImageView* _head_bg = nullptr;
    eng::ImageView* _vip = nullptr;
    eng::Text* _name = nullptr;
    eng::Text* _win_rate = nullptr;
    eng::Text* _record = nullptr;
    eng::Button* _btn_report = nullptr;
    eng::Button* _btn_ti = nullptr;
    eng::ScrollView* _scroll_gift = nullptr;
    eng::ImageView* _ticket_bg = nullptr;
    eng::ImageView* _ticket_img = nullptr;
    eng::Button* _ticket_add = nullptr;
    eng::Text* _ticket = nullptr;
    eng::ImageView* _select_btn = nullptr;
    eng::Button* _select_box = nullptr;
    eng::ImageView* _select = nullptr;
    eng::Text* _select_label = nullptr;
};
