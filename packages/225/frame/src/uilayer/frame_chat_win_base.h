// A chat side panel: quick phrases and emotions, sent to the table as frame message 10001. The left and
// right panels differ only in the side their parts lean to.
#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class UILabelEx3;

class frame_chat_win_base : public frame_window {
public:
    using TT = eng::Widget::TouchEventType;

    void init() override;
    // Anything but a list is ignored.
    void set_text_list(const nlohmann::json& list);
    // Noble emotions open at level 2 and above.
    void set_type(long long noble_level);

    void on_btn_text(eng::Widget* sender, TT type);
    void on_btn_emotion(eng::Widget* sender, TT type);
    void on_btn_emotion_common(eng::Widget* sender, TT type);
    void on_btn_emotion_noble(eng::Widget* sender, TT type);
    void on_btn_text_item(int index, TT type);
    void on_btn_emotion_item(int index, TT type);
    void on_btn_emotion_noble_item(int index, TT type);

    eng::ScrollView* text_scroll() const { return _text_scroll; }
    eng::ScrollView* emotion_scroll() const { return _emotion_scroll; }
    eng::ScrollView* emotion_noble_scroll() const { return _emotion_noble_scroll; }
    eng::Node* emotion_layer() const { return _emotion_layer; }
    eng::Button* noble_mask() const { return _btn_noble_mask; }
    const std::vector<UILabelEx3*>& text_labels() const { return _list_text_label; }
    const std::vector<eng::ImageView*>& text_buttons() const { return _list_text_btn; }
    const std::vector<eng::ImageView*>& text_lines() const { return _list_text_line; }
    const std::vector<eng::ImageView*>& emotion_icons() const { return _list_emotion_label; }
    const std::vector<eng::ImageView*>& emotion_lines() const { return _list_emotion_line; }
    const std::vector<eng::ImageView*>& noble_icons() const { return _list_noble_label; }

protected:
    // side 1 left edge, 2 right edge.
    explicit frame_chat_win_base(int side);
    void send_chat(long long id);
    static void select_tab(eng::Button* selected, eng::Button* other);

    int m_side = 1;
    nlohmann::json m_str_text = nlohmann::json::array();
    std::vector<UILabelEx3*> _list_text_label;
    std::vector<eng::ImageView*> _list_text_btn;
    std::vector<eng::ImageView*> _list_text_line;
    std::vector<eng::ImageView*> _list_emotion_label;
    std::vector<eng::ImageView*> _list_emotion_line;
    std::vector<eng::ImageView*> _list_noble_label;
    float m_emotion_scroll_height = 360;
    float m_emotion_noble_height = 360;
    float m_width_scroll = 390;

    eng::ImageView* _bg = nullptr;
    eng::Button* _btn_text = nullptr;
    eng::Button* _btn_emotion = nullptr;
    eng::ScrollView* _text_scroll = nullptr;
    eng::Node* _emotion_layer = nullptr;
    eng::Button* _btn_common = nullptr;
    eng::Button* _btn_noble = nullptr;
    eng::ScrollView* _emotion_scroll = nullptr;
    eng::ScrollView* _emotion_noble_scroll = nullptr;
    eng::Button* _btn_noble_mask = nullptr;
};
