// One row of the relief-card chooser: the card, how many are held, its hint, and use or buy.
#pragma once
#include <functional>
#include <string>

#include "eng/widgets.h"

class frame_relief_item : public eng::ImageView {
public:
    // (row type 2 basic or 3 advanced, true for use / false for buy)
    using Callback = std::function<void(int type, bool use)>;

    frame_relief_item();
    static eng::Ref<frame_relief_item> create() { return eng::make<frame_relief_item>(); }

    void init(Callback callback);
    void set_type(int type);
    void set_hint(const std::string& hint);
    // A card count: 0 shows the buy button, any other the use button.
    void set_btn_type(long long count);

    int get_type() const { return m_type; }
    eng::Button* get_use_btn() const { return _btn_use; }
    eng::Button* get_buy_btn() const { return _btn_buy; }
    eng::TextBMFont* get_count_label() const { return _label_count; }

private:
    int m_type = 2;
    Callback m_callback;
    eng::ImageView* _img_card = nullptr;
    eng::TextBMFont* _label_count = nullptr;
    eng::Text* _label_name = nullptr;
    eng::Text* _label_hint = nullptr;
    eng::Button* _btn_use = nullptr;
    eng::Button* _btn_buy = nullptr;
};
