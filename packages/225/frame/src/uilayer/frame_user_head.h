// The frame's widget for one player at the table: avatar, head frame, noble mark, name and gold plate.
#pragma once
#include <array>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

class UILabelEx3;

// Holds two sides of one player: the last known values, which the getters return without touching
// a widget, and plain pointers to the widgets that draw them.
class frame_user_head : public eng::ImageView {
public:
    frame_user_head();
    ~frame_user_head() override;
    static eng::Ref<frame_user_head> create();

    virtual void init();
    void _destroy();
    void _set_userid(long long userid);
    void _set_head_scale(float scale = 1.f);
    // Only stores the width in pixels; a name already on screen is not laid out again by this
    // call.
    void _set_name_length(float pixels) { _m_name_length = pixels; }
    void _show_head_corner(int index, bool flag);
    void _set_head_corner(int index, const std::string& image, eng::TextureResType type);
    void _set_head_fg(const std::string& image, eng::TextureResType type);
    void _set_gold_img(const std::string& image, eng::TextureResType type);
    void _set_gold_fnt(const std::string& fnt);
    void _set_user_data(const nlohmann::json& record);
    void _update_user_data(long long userid);
    void _update_vip_call();
    void _update_vip(const nlohmann::json& record);
    void _update_gift_charm(const nlohmann::json& data);
    void _oracle_gold_ani(long long gold);
    void _update_window();
    void _on_btn_head(eng::Widget* sender, eng::Widget::TouchEventType type);
    void _update_head();
    void _show_charm_up(long long charm);
    void _show_gold_up(long long gold);

    // The plate text of an amount: whole below 10000, else in 万, cut, never rounded.
    static std::string gold_text(long long amount);

    long long get_userid() const { return _m_userid; }
    int get_chair_id() const { return _m_chair_id; }
    long long get_gold() const { return _m_gold; }
    // Returns a reference into this widget: copy it if it must outlive the widget or a later
    // change of name.
    const std::string& get_name() const { return _m_name; }
    int get_vip() const { return _m_vip; }
    long long get_vip_time() const { return _m_vip_time; }
    int get_head_frame_id() const { return _m_head_frame_id; }

protected:
    // Starts at -1, so get_userid() gives -1 while no user has been set.
    long long _m_userid = -1;
    int _m_faceid = -1;
    int _m_sex = -1;
    long long _m_gold = 0;
    std::string _m_name;
    int _m_vip = 0;
    long long _m_vip_time = 0;
    int _m_head_frame_id = 3000;
    float _m_head_scale = 1;
    float _m_name_length = 150;
    int _m_chair_id = -1;

    // These pointers own nothing and start null, so each is usable only once set and while its
    // widget lives.
    eng::ImageView* _head_bg = nullptr;
    eng::Widget* _head = nullptr;  // the host's head-image widget (or a plain image without one)
    eng::ImageView* _head_fg = nullptr;
    eng::ImageView* _img_charm_up = nullptr;
    eng::Text* _label_charm_up = nullptr;
    eng::Node* _name_bg = nullptr;
    UILabelEx3* _name_label = nullptr;
    eng::Node* _gold_bg = nullptr;
    eng::ImageView* _gold_img = nullptr;
    eng::TextBMFont* _gold_label = nullptr;
    eng::TextBMFont* _gold_up_label = nullptr;
    // The braces null all five slots; skipping slot 0 lets a corner number index the array
    // directly.
    std::array<eng::ImageView*, 5> _img_corner{};  // 1..4 used

private:
    void float_up(eng::Node* node);
    // All four values are written out because a lone -1 would leave the other three at 0.
    std::array<int, 4> _listeners{-1, -1, -1, -1};
    // Each widget has its own flag; a callback that keeps a copy of the pointer can still read it
    // after the widget is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _inited = false;
};
