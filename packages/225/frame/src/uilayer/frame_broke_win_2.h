// The large out-of-gold offer: one lobby product as the whole panel, with a buy button.
#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_broke_win_2 : public frame_window {
public:
    frame_broke_win_2();
    static eng::Ref<frame_broke_win_2> create() { return eng::make<frame_broke_win_2>(); }

    void init() override;
    void set_guide_info(const nlohmann::json& info);
    void on_btn_guide(eng::Widget* sender, eng::Widget::TouchEventType type);
    void on_btn_close(eng::Widget* sender, eng::Widget::TouchEventType type);

    std::optional<long long> get_id() const { return m_id_list; }

private:
    std::optional<long long> m_id_list;
    eng::ImageView* _bg = nullptr;
    eng::ImageView* _title = nullptr;
    eng::Button* _btn = nullptr;
};
