// One cell of the player pop-up's gift grid: the gift, its charm badge and what it costs now.
#pragma once
#include <functional>
#include <string>

#include "eng/widgets.h"

class frame_userinfo_gift_item : public eng::Button {
public:
    using Callback = std::function<void(eng::Widget* sender, eng::Widget::TouchEventType type, int gift_id)>;

    frame_userinfo_gift_item();
    static eng::Ref<frame_userinfo_gift_item> create() { return eng::make<frame_userinfo_gift_item>(); }

    void init(Callback callback);
    void on_btn_gift(eng::Widget* sender, eng::Widget::TouchEventType type);
    // Ids outside 1011 to 1015 are ignored.
    void set_gift_id(int id);
    // kind 1 gift cards, 2 gold, anything else the gift itself; count 0 reads "免费".
    void set_gold(long long kind, long long count);
    void set_charm(long long charm);

    int get_gift_id() const { return m_gift_id; }
    eng::ImageView* gift_image() const { return _gift; }
    eng::ImageView* gold_image() const { return _gold_img; }
    eng::Text* gold_label() const { return _gold; }
    eng::Text* charm_label() const { return _charm; }

private:
    int m_gift_id = 1011;
    Callback callback;
    eng::ImageView* _gift = nullptr;
    eng::ImageView* _charm_bg = nullptr;
    eng::ImageView* _charm_img = nullptr;
    eng::Text* _charm = nullptr;
    eng::ImageView* _gold_img = nullptr;
    eng::Text* _gold = nullptr;
};
