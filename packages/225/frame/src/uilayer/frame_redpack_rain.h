// The red-packet rain: two seconds of falling packets, then a tap anywhere grabs one.
#pragma once
#include "eng/widgets.h"

namespace eng { class Armature; }

class frame_redpack_rain : public eng::ImageView {
public:
    frame_redpack_rain();
    static eng::Ref<frame_redpack_rain> create() { return eng::make<frame_redpack_rain>(); }

    void init();
    void set_win_size(float width, float height);
    void play_redpack(long long redpacketid);
    void on_btn_1_click(eng::Widget* sender, eng::Widget::TouchEventType type);
    void on_btn_2_click(eng::Widget* sender, eng::Widget::TouchEventType type);
    // Hiding ends the show: a step still waiting would otherwise run in the hidden node.
    void setVisible(bool visible) override;

    long long get_redpack_id() const { return m_redpack_rain_id; }
    eng::Button* get_tap_area() const { return _btn_2; }
    eng::ScrollView* get_scroll() const { return _scroll; }

private:
    float m_scroll_width = 600, m_scroll_height = 400;
    eng::Size m_scroll_size;
    long long m_redpack_rain_id = 0;
    eng::ScrollView* _scroll = nullptr;
    eng::Armature* _ani_hongbao = nullptr;
    eng::Armature* _ani_hongbao_2 = nullptr;
    eng::Button* _btn_2 = nullptr;
};
