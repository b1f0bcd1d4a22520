// The report of one player, for an offending avatar, an offending nickname, or both.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "uilayer/frame_window.h"

class UILabelEx3;
class frame_report_single_item;

class frame_report_win_single : public frame_window {
public:
    using TT = eng::Widget::TouchEventType;

    frame_report_win_single();
    static eng::Ref<frame_report_win_single> create() { return eng::make<frame_report_win_single>(); }

    void init() override;
    void clear();
    void set_name(const std::string& name);
    void set_userid(long long user_id);
    // Row 1 the avatar, 2 the nickname.
    void on_btn_select_box(int index, int select);
    void on_btn_report(eng::Widget* sender, TT type);
    void on_btn_close(eng::Widget* sender, TT type);

    long long get_userid() const { return m_userid; }
    eng::Button* report_button() const { return _btn_report; }
    const std::vector<eng::Text*>& sentence() const { return _sentence; }

private:
    long long m_userid = 0;
    std::map<int, int> m_isSelect;
    std::vector<frame_report_single_item*> _items;
    std::vector<eng::Text*> _sentence;  // the five labels, left to right
    UILabelEx3* _name = nullptr;
    eng::Button* _btn_report = nullptr;
    eng::Button* _btn_close = nullptr;
};
