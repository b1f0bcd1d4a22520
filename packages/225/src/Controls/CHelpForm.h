// The rules help: a panel with two tabs of pictures (rules and scoring) over a dark backdrop that takes no
// touches. The controller makes it once, hidden.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "eng/widgets.h"

class CHelpForm : public eng::ImageView {
public:
    using TouchType = eng::Widget::TouchEventType;
    enum class BtnIndex { Close = 1, rule = 2, grade = 3 };

    CHelpForm();
    ~CHelpForm() override;
    static eng::Ref<CHelpForm> create();

    void ctor();
    void init();
    void btnEvent(eng::Widget* param_sender, TouchType param_touchType);
    void showRule();
    void showGrade();
    void showForm();
    void hideForm();

    eng::ImageView* _bg_form = nullptr;
    eng::ImageView* _img_hint = nullptr;
    eng::Button* _btn_close = nullptr;
    eng::ImageView* _select_bg = nullptr;
    eng::Button* _btn_rule = nullptr;
    eng::Button* _btn_grade = nullptr;
    eng::ScrollView* _scroll_view1 = nullptr;
    float _form_scale = 1;

private:
    void showPage(const std::vector<std::string>& pictures, bool rule);
    std::vector<std::pair<eng::Widget*, BtnIndex>> _btn_index;
};
