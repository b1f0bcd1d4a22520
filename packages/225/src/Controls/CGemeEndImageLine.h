// One seat's line on the settlement screen: avatar with frame and banker mark, nickname, sign, hu text and
// the amount won or lost.
#pragma once
#include <string>

#include "eng/widgets.h"

class UILabelEx2;
namespace host {
class UICustomImage;
}

class CGemeEndImageLine : public eng::ImageView {
public:
    // Everything but the avatar's face; its frame and banker mark are made but wait for addFace().
    CGemeEndImageLine();
    // A whole line.
    static eng::Ref<CGemeEndImageLine> create();
    // The host's face widget, then the frame and the banker mark over it; once.
    void addFace();

    void getUserName(const std::string& userName);
    // The fields of the player's record.
    void setUserHead(long long user_id, int face_id, int sex);
    void showBankerSign(bool bool_show);
    void getGrade(long long ARGrade, bool winner);
    void setHuSign(int hu_type);
    void setDetailText(const std::string& text);
    void clearData();

    // "1.23万" above 10000 (to the nearest hundredth, "00" dropped), the whole number below.
    static std::string amountText(long long amount);

    UILabelEx2* _AR_player_name_label = nullptr;
    eng::TextBMFont* _AR_grade = nullptr;
    eng::ImageView* _AR_hu_sign = nullptr;
    eng::Text* _AR_win_type = nullptr;
    eng::ImageView* _head_image = nullptr;
    eng::Widget* _user_face = nullptr;
    eng::ImageView* _bounder = nullptr;
    eng::ImageView* _banker = nullptr;

private:
    eng::Ref<eng::ImageView> _made_bounder, _made_banker;  // until addFace
    host::UICustomImage* _host_face = nullptr;             // _user_face when the host made it
};
