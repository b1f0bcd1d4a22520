// Another player's full card, with the kick-out for players who own a kick card.
#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "uilayer/frame_user_info_card.h"

class frame_user_info_other_detail : public frame_user_info_card {
public:
    frame_user_info_other_detail();
    static eng::Ref<frame_user_info_other_detail> create() { return eng::make<frame_user_info_other_detail>(); }

    void init() override;
    void load_prop_info() override;
    void refresh_user_prop() override;
    void on_btn_ti(eng::Widget* sender, TT type);
    void _update() override;

    long long get_ti_card() const { return m_ti_card; }

private:
    long long m_ti_card = 0;
    eng::Button* _btn_ti = nullptr;
};
