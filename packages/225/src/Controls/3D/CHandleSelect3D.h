// The operation bar: one button per kind of offered operation (chi, peng, gang, hu, ting, pass), with a
// chooser when several chi or gang options are offered. Reports the pick to one result callback.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "Controls/3D/CHandleHint3D.h"
#include "eng/widgets.h"

// One offered operation.
struct HandleOption {
    int type = 0;   // HandleType
    int value = 0;  // tile value
};

// What the player picked: `handle_type` and `card_value` (0 for hu, ting and pass).
struct HandleResult {
    int handle_type = 0;
    int card_value = 0;
};

class CHandleSelect3D : public eng::ImageView {
public:
    using ResultFunc = std::function<void(const HandleResult&)>;

    static eng::Ref<CHandleSelect3D> create(eng::Size view_size);

    // An empty function is ignored and the previous callback stays.
    void setOnResultFunc(ResultFunc fn) { if (fn) _on_result_func = std::move(fn); }
    void setHandleData(const std::vector<HandleOption>& list, std::optional<int> cai_shen_value = std::nullopt);
    void show();
    void hide();
    void handleBtnEvent(eng::Widget* button, eng::Widget::TouchEventType type);
    // From a chooser, for every touch on one of its tiles.
    void touchEvent(eng::Widget* sender, eng::Widget::TouchEventType type, CSelfHandCard3D* tile);
    void destroy() {}

    // Slot 1 to 6 (HandleButtonIndex); null otherwise.
    eng::Button* button(int slot) const;
    int buttonType(int slot) const;
    int buttonValue(int slot) const;
    eng::ImageView* background() const { return _btn_handle_bg; }
    CHandleHint3D* gangHint() const { return _gang_handle_hint; }
    CHandleHint3D* chiHint() const { return _chi_handle_hint; }
    // Slots shown now, left to right.
    const std::vector<int>& slotOrder() const { return _slot_order; }
    bool hasButtons() const { return !_slot_order.empty(); }

    explicit CHandleSelect3D(eng::Size view_size = {});
    const char* kind() const override { return "CHandleSelect3D"; }

private:
    void report(int type, int value);

    eng::ImageView* _btn_handle_bg = nullptr;
    std::array<eng::Button*, 7> _btn_handle{};  // slots 1..6
    std::array<int, 7> _btn_type{};
    std::array<int, 7> _btn_value{};
    std::vector<int> _slot_order;
    CHandleHint3D* _gang_handle_hint = nullptr;
    CHandleHint3D* _chi_handle_hint = nullptr;
    ResultFunc _on_result_func;
    eng::Size _view_size;
    float _scale = 1;
};
