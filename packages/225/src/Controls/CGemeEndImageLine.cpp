/*
 * Builds one player's row of the end-of-game display and fills it through setters. The constructor
 * makes the labels, the sign and the head image, placed from the row's middle, and create() then
 * calls addFace() to fill the head. The name, amount, sign and detail text start hidden, appear
 * when their setters run, and are hidden again by clearData() so that the row can be reused. The
 * setters use the widget pointers unchecked, and the banker mark has its pointer only after
 * addFace().
 */
#include "Controls/CGemeEndImageLine.h"

#include "UILabelEx2.h"
#include "game_config.h"
#include "game_data.h"
#include "host/widgets.h"
#include "uilayer/frame_user_info_tools.h"

namespace {
// About 0.853; applied to the amount, the win sign and the banker mark, but not to the text
// labels.
constexpr float kScale = 640.f / 750.f;
const eng::Color4B kText{255, 252, 219, 255};
const char* const kWinFont = "pelmoramajiang/font/number_pelmoramajiang_ying.fnt";
const char* const kLoseFont = "pelmoramajiang/font/number_pelmoramajiang_shu.fnt";
}  // namespace

CGemeEndImageLine::CGemeEndImageLine() {
    setName("CGemeEndImageLine");
    auto& gd = game_data::instance();
    const float w = gd.view_size.width, AW = gd.AUTO_WIDTH;
    setScale9Enabled(true);
    setContentSize({w, 110});
    // Offsets count from the middle of the 110-high row, so (0, 0) is (w / 2, 55). An x of -w / 2
    // + 140 * AW therefore lies 140 * AW from the left edge; AW stretches horizontal distances
    // only.
    auto at = [&](float x, float y) { return eng::Vec2{w / 2 + x, 55 + y}; };

    auto name = UILabelEx2::create();
    name->setName("_AR_player_name_label");
    name->setFontSize(22);
    // Anchored at its top left corner, so a longer name grows to the right from a fixed start.
    name->setTextColor(kText);
    name->setAnchorPoint({0, 1});
    name->setPosition(at(-w / 2 + 140 * AW, 54));
    name->setVisible(false);
    addChild(name, 8);
    _AR_player_name_label = name.get();

    auto grade = eng::TextBMFont::create("", kWinFont);
    grade->setName("_AR_grade");
    grade->setPosition(at(w / 2 - 150 * AW, -2));
    grade->setScale(kScale);
    grade->setVisible(false);
    addChild(grade);
    _AR_grade = grade.get();

    auto sign = eng::ImageView::create("hu_sign.png", eng::TextureResType::PLIST);
    sign->setName("_AR_hu_sign");
    sign->setPosition(at(w / 2 - 240 * AW, -5));
    sign->setScale(kScale);
    sign->setVisible(false);
    addChild(sign);
    _AR_hu_sign = sign.get();

    auto win_type = eng::Text::create("", "", 22);
    win_type->setName("_AR_win_type");
    win_type->setTextColor(kText);
    win_type->setAnchorPoint({0, 0.5f});
    win_type->setPosition(at(-w / 2 + 250 * AW, 40));
    win_type->setVisible(false);
    addChild(win_type, 8);
    _AR_win_type = win_type.get();

    auto head = eng::ImageView::create();
    head->setName("_head_image");
    head->setContentSize({56, 56});
    head->setPosition(at(-w / 2 + 170 * AW, -2));
    addChild(head, 9);
    _head_image = head.get();

    // The avatar's frame and banker mark wait beside the line for the host's face.
    auto bounder = eng::ImageView::create("head_bounce.png", eng::TextureResType::PLIST);
    bounder->setName("_bounder");
    bounder->setScale9Enabled(true);
    bounder->setContentSize({60, 60});
    bounder->setPosition({28, 28});
    // Nothing is its parent yet, so this reference keeps the frame alive until addFace() hands it
    // to the head.
    _made_bounder = bounder;

    auto banker = eng::ImageView::create("head_banker.png", eng::TextureResType::PLIST);
    banker->setName("_banker");
    // This is (8, 48) in the 56 by 56 head, near its upper left corner.
    banker->setPosition({28 - 20, 28 + 20});
    banker->setScale(kScale);
    _made_banker = banker;
}

eng::Ref<CGemeEndImageLine> CGemeEndImageLine::create() {
    auto line = eng::make<CGemeEndImageLine>();
    line->addFace();
    return line;
}

void CGemeEndImageLine::addFace() {
    // A second run would find both references below already given away, so it stops here.
    if (_user_face) return;
    auto* head = _head_image;
    // The address of _host_face is passed for the factory to fill; setUserHead does nothing while
    // that pointer is null.
    auto face = frame_user_info_tools::make_head(&_host_face);
    face->setName("_user_face");
    face->setContentSize({56, 56});
    face->setPosition({28, 28 + 2});
    head->addChild(face);
    _user_face = face.get();

    // Added after the face and before the banker mark. None of the three gets a z-order, so the
    // order of adding is the only one they have.
    head->addChild(_made_bounder.get());
    _bounder = _made_bounder.get();
    // The head holds the frame as a child by now, so dropping the reference leaves _bounder valid.
    _made_bounder = nullptr;
    head->addChild(_made_banker.get());
    _banker = _made_banker.get();
    _made_banker = nullptr;
}

// Below 10000 the number is written out, so 9999 stays "9999", and so does any negative amount.
// From there on it is given in 万 with two decimals: 12345 becomes "1.23万" and 12350 becomes
// "1.24万". Decimals of zero are left out, so 10049 becomes "1万".
std::string CGemeEndImageLine::amountText(long long amount) {
    if (amount < 10000) return std::to_string(amount);
    const long long hundredths = amount / 100 + (amount % 100 >= 50 ? 1 : 0);  // of 万, rounded half up, without overflow
    const long long whole = hundredths / 100, frac = hundredths % 100;
    if (frac == 0) return std::to_string(whole) + "万";
    // The zero pads a single digit: 10500 gives 105 hundredths, hence "1.05万" and not "1.5万". A
    // trailing zero stays, as in "1.20万".
    return std::to_string(whole) + "." + (frac < 10 ? "0" : "") + std::to_string(frac) + "万";
}

void CGemeEndImageLine::getUserName(const std::string& userName) {
    _AR_player_name_label->setTextEx(userName, 102);
    _AR_player_name_label->setVisible(true);
}

void CGemeEndImageLine::setUserHead(long long user_id, int face_id, int sex) {
    if (auto* img = _host_face) img->set_head(56, 56, user_id, face_id, sex);
}

void CGemeEndImageLine::showBankerSign(bool bool_show) { _banker->setVisible(bool_show); }

// The sign comes from winner alone, so the amount is expected without one: 12350 for a loser reads
// "-1.24万", and zero still gets a sign.
void CGemeEndImageLine::getGrade(long long ARGrade, bool winner) {
    const char* fnt = winner ? kWinFont : kLoseFont;
    if (_AR_grade->getFntFile() != fnt) _AR_grade->setFntFile(fnt);
    _AR_grade->setString((winner ? "+" : "-") + amountText(ARGrade));
    _AR_grade->setVisible(true);
}

// A type without a frame hides the sign, so one from an earlier result does not linger.
void CGemeEndImageLine::setHuSign(int hu_type) {
    const char* frame = nullptr;
    switch (hu_type) {
        case HuSignType::hu_sign_hu: frame = "hu_sign.png"; break;
        case HuSignType::hu_sign_dian_pao: frame = "dian_pao.png"; break;
        case HuSignType::hu_sign_cheng_bao: frame = "cheng_bao.png"; break;
        case HuSignType::hu_sign_fan_cheng_bao: frame = "fan_cheng_bao.png"; break;
        default: break;
    }
    if (!frame) {
        _AR_hu_sign->setVisible(false);
        return;
    }
    _AR_hu_sign->loadTexture(frame, eng::TextureResType::PLIST);
    _AR_hu_sign->setVisible(true);
}

// An empty text also makes the label visible, just with nothing in it.
void CGemeEndImageLine::setDetailText(const std::string& text) {
    _AR_win_type->setString(text);
    _AR_win_type->setVisible(true);
}

// The head and the banker mark are left alone, so whoever reuses the row has to call setUserHead
// and showBankerSign again. The amount keeps its old string while hidden, and getGrade overwrites
// it before showing it.
void CGemeEndImageLine::clearData() {
    _AR_player_name_label->setVisible(false);
    _AR_grade->setVisible(false);
    _AR_win_type->setString("");
    _AR_win_type->setVisible(false);
    _AR_hu_sign->setVisible(false);
}
