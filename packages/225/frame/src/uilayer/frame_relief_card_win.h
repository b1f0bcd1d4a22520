// The relief-card chooser over the out-of-gold window: a basic and an advanced card row.
#pragma once
#include <functional>

#include "eng/widgets.h"

class frame_relief_item;

class frame_relief_card_win : public eng::ImageView {
public:
    frame_relief_card_win();
    static eng::Ref<frame_relief_card_win> create() { return eng::make<frame_relief_card_win>(); }

    // (row type, true for use / false for buy)
    void init(std::function<void(int type, bool use)> callback);
    void set_card_count(long long count, long long pro_count);
    frame_relief_item* get_row(int type) const { return type == 3 ? _item_pro : _item; }

private:
    std::function<void(int type, bool use)> m_callback;
    eng::ImageView* _back = nullptr;
    frame_relief_item* _item = nullptr;
    frame_relief_item* _item_pro = nullptr;
};
