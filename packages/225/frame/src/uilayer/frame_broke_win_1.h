// The small out-of-gold offers: one to three lobby products side by side, each paid with a tap.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_broke_win_1 : public frame_window {
public:
    static constexpr int kSlots = 3;

    frame_broke_win_1();
    static eng::Ref<frame_broke_win_1> create() { return eng::make<frame_broke_win_1>(); }

    void init() override;
    void set_guide_info(const nlohmann::json& info);
    // slot 1 to 3
    void on_btn_guide(int slot, eng::Widget::TouchEventType type);
    void on_btn_close(eng::Widget* sender, eng::Widget::TouchEventType type);

    // The ids on show in slot order; an entry that was no whole number holds nothing.
    const std::vector<std::optional<long long>>& get_id_list() const { return m_id_list; }
    eng::Button* get_btn(int slot) const { return slot >= 1 && slot <= kSlots ? _btn_list[slot - 1] : nullptr; }

private:
    std::vector<std::optional<long long>> m_id_list;
    std::array<eng::Button*, kSlots> _btn_list{};
    eng::ImageView* _bg = nullptr;
};
