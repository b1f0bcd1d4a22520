// The collusion report: the other players of the last hand, of whom at least two are ticked.
#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_window.h"

class frame_report_item;

class frame_report_win : public frame_window {
public:
    using TT = eng::Widget::TouchEventType;

    frame_report_win();
    static eng::Ref<frame_report_win> create() { return eng::make<frame_report_win>(); }

    void init() override;
    // A list of user records; anything else is ignored.
    void set_user_item(const nlohmann::json& records);
    // The same from records kept elsewhere, read in place.
    void set_user_item(const std::vector<const nlohmann::json*>& records);
    void on_btn_select_box(int index, int select);
    void on_btn_report(eng::Widget* sender, TT type);
    void on_btn_close(eng::Widget* sender, TT type);

    const std::vector<frame_report_item*>& items() const { return _user_item; }
    eng::Button* report_button() const { return _btn_report; }
    eng::ScrollView* list() const { return _list; }

private:
    std::vector<frame_report_item*> _user_item;
    std::vector<int> m_isSelect;
    std::vector<long long> m_userid;
    eng::ScrollView* _list = nullptr;
    eng::Button* _btn_report = nullptr;
    eng::Button* _btn_close = nullptr;
};
