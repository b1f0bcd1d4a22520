// The game's widget factory: each operation makes one widget from one option struct, applies the options
// that are set (an unset option keeps the engine's default) and returns the widget without a parent. It adds
// no touch listener, plays no sound and places nothing.
//
//   auto btn = control_tools::newBtn({.normal = "btn_ok.png", .ctype = 1, .anchor = eng::Vec2{0.5f, 0}});
//   auto box = control_tools::newImg({});  // an empty container
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "eng/widgets.h"
#include "host/widgets.h"

namespace control_tools {

// ctype: 0 an image file, 1 a frame of a loaded sprite sheet.
inline constexpr int CTYPE_FILE = 0;
inline constexpr int CTYPE_FRAME = 1;

struct BtnOpts {
    bool small = false;  // the host's small button, when the host offers it
    std::optional<std::string> normal{};
    std::optional<std::string> pressed{};
    int ctype = CTYPE_FILE;
    std::optional<eng::Size> size{};  // nine-slice at that size
    std::optional<int> opacity{};
    std::optional<float> scale{};
    std::optional<eng::Vec2> anchor{};
};
struct ImgOpts {
    std::optional<std::string> path{};  // without it: a plain container
    int ctype = CTYPE_FILE;
    std::optional<eng::Rect> cap_insert{};
    std::optional<eng::Size> size{};
    std::optional<int> opacity{};
    std::optional<float> scale{};
    std::optional<eng::Vec2> anchor{};
};
struct SpriOpts {
    std::optional<std::string> path{};  // required
    int ctype = CTYPE_FILE;           // any value but 1 is a file
    std::optional<int> opacity{};
    std::optional<float> scale{};
    std::optional<eng::Vec2> anchor{};
};
struct ProgressOpts {
    std::optional<std::string> path{};  // required
    int ctype = CTYPE_FILE;
    std::optional<eng::ProgressTimer::Type> type{};
    std::optional<eng::Vec2> changerate{};
    std::optional<eng::Vec2> midpoint{};
    std::optional<bool> reverse{};
};
struct EditOpts {
    std::string hint{};
    eng::Size size{};
    float font = 20;
    std::optional<eng::Color3B> color{};
    std::optional<eng::Color3B> scolor{};
    std::optional<eng::EditBox::InputMode> mode{};
    std::optional<int> length{};
    std::optional<std::string> str{};
    std::optional<int> opacity{};
    std::optional<eng::Vec2> anchor{};
};
// halignment 0 left, 1 centre, 2 right; valignment 0 top, 1 centre, 2 bottom.
struct LabelOpts {
    std::optional<float> font{};
    std::optional<eng::Color3B> color{};
    std::optional<eng::Size> size{};  // text area
    std::optional<std::string> str{};
    std::optional<int> opacity{};
    std::optional<eng::Vec2> anchor{};
    std::optional<int> halignment{};
    std::optional<int> valignment{};
};
struct LabelBMOpts {
    std::optional<std::string> path{};  // .fnt file
    std::optional<int> opacity{};
    std::optional<float> scale{};
    std::optional<eng::Vec2> anchor{};
};
struct LabelExOpts {
    std::optional<float> font{};
    std::optional<eng::Color3B> color{};
    std::optional<int> opacity{};
    std::optional<eng::Vec2> anchor{};
};
struct LabelEx2Opts {
    std::optional<float> font{};
    std::optional<eng::Color3B> color{};
    std::optional<int> opacity{};
    std::optional<eng::Vec2> anchor{};
    std::optional<int> halignment{};
    std::optional<int> valignment{};
};
struct RichLabelOpts {
    float font = 20;
    eng::Color3B color{};
    std::optional<int> max_width{};
    std::optional<eng::Vec2> anchor{};
};
struct ScrollOpts {
    std::optional<eng::ScrollView::Direction> direction{};  // vertical when unset
    std::optional<eng::Size> size{};
    std::optional<eng::Size> csize{};
};

// A text label that breaks its text into lines to stay within a width.
class WrapLabel : public eng::Text {
public:
    static eng::Ref<WrapLabel> create() { return eng::make<WrapLabel>(); }
    // Sets the text; when the label is then wider than `width`, rebuilds it character by character, breaking
    // the line before a character that would make it wider.
    void setTextEx(const std::string& text, float width);
    const char* kind() const override { return "WrapLabel"; }
};

// Every option has a default member initialiser, so designated initialisers may leave any of them out.

// A button: the host's small button when asked and offered, else the engine's. Images: with normal and
// pressed, the engine's button gets normal/normal/pressed (normal, pressed-down, disabled) and the small
// button normal/-/pressed; with normal alone only the normal image.
eng::Ref<eng::Button> newBtn(const BtnOpts& o);
eng::Ref<eng::ImageView> newImg(const ImgOpts& o);
// nullptr without a path.
eng::Ref<eng::Sprite> newSpri(const SpriOpts& o);
// nullptr without a path.
eng::Ref<eng::ProgressTimer> newProgress(const ProgressOpts& o);
// The host's edit box; nullptr when the host does not offer it.
eng::Ref<host::UIEditBox> newEdit(const EditOpts& o);
eng::Ref<eng::Text> newLabel(const LabelOpts& o);
// Starts without text.
eng::Ref<eng::TextBMFont> newLabelBM(const LabelBMOpts& o);
// The host's text label; nullptr when the host does not offer it.
eng::Ref<host::UILabelEx> newLabelEx(const LabelExOpts& o);
eng::Ref<WrapLabel> newLabelEx2(const LabelEx2Opts& o);
// The host's rich label; nullptr when the host does not offer it.
eng::Ref<host::UIRichText> newRichLabel(const RichLabelOpts& o);
eng::Ref<eng::ScrollView> newScroll(const ScrollOpts& o);

// The node's direct children in child order, then the node itself when include_self.
std::vector<eng::Node*> getAllChild(eng::Node* node, bool include_self = false);

}  // namespace control_tools
