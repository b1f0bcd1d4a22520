// The in-game menu in the table's top-left corner: a toggle that folds out a bar (back, rules, settings,
// table background) and, right of the toggle, the lobby's task button and the win-streak button. It covers
// the window, anchored at its centre and placed at the window's centre, so its coordinates are the screen's.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "eng/widgets.h"

class winning_streak;

class LMenu : public eng::Layout {
public:
    using TouchType = eng::Widget::TouchEventType;
    enum class BtnIndex { Open = 1, Close = 2, Setting = 3, Back = 4, Rule = 5, Task = 6, Liansheng = 8 };
    // The ws_day bit of each weekday, by weekday number with Sunday 0.
    static constexpr std::array<int, 7> table_week_index = {0x40, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20};

    LMenu();
    ~LMenu() override;
    static eng::Ref<LMenu> create(eng::Size visible_size);

    void ctor(eng::Size visible_size);
    void init();
    void initTop();
    void btnTouchEvent(eng::Widget* param_sender, TouchType param_touchType);
    void onEventLiansheng(eng::Widget* sender, TouchType touchType);
    void openMenu();
    void closeMenu();
    void openBar();
    void closeBar();
    void onBtnEventOpenSetbg(eng::Widget* param_sender, TouchType param_touchType);
    void show_win_streak(bool show);
    // The streak button ignores presses for that long (a reached streak is being shown).
    void blockLiansheng(float seconds);

    // "周一/二 9:00 开启挑战" from the week mask; nothing when the mask names no weekday.
    static std::optional<std::string> openingText(int ws_day, int ws_start);
    // Whether the challenge runs now by the local calendar.
    static bool challengeOpenNow(int ws_day, int ws_start, int ws_end);
    // The task button's rule: no friend room, lobby version 112 or more, mask bit 0x00010000.
    static bool taskButtonShown();

    BtnIndex btnIndexOf(eng::Widget* btn) const;

    eng::Size _size;
    eng::Vec2 start_pos;
    eng::Button* _btn_open = nullptr;
    eng::Button* _btn_close = nullptr;
    eng::ImageView* _bg_img = nullptr;
    eng::Button* _btn_back = nullptr;
    eng::Button* _btn_rule = nullptr;
    eng::Button* _btn_setting = nullptr;
    eng::Button* _btn_background = nullptr;
    std::array<eng::Vec2, 3> _top_pos_arr{};
    eng::Button* _btn_task = nullptr;
    eng::Button* _btn_liansheng = nullptr;
    winning_streak* layer_winning_streak = nullptr;

private:
    eng::Ref<eng::Button> makeBtn(const std::string& frame, const std::string& name, std::optional<BtnIndex> index);
    std::vector<std::pair<eng::Widget*, BtnIndex>> _btn_index;
};
