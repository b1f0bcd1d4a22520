/*
 * Builds interface widgets from option structs, where an unset field leaves the widget's own
 * default alone. Each maker creates the widget, applies the options that are set and returns a
 * reference. Some widgets come from functions the host supplies, and their makers return null when
 * the host or that function is absent; newBtn uses a plain engine button instead. Callers must
 * therefore check the results of the host makers, and of the sprite and progress makers, which can
 * also fail.
 */
#include "g_tools/control_tools.h"

#include <algorithm>

#include "host/script.h"
#include "tools/text_cut.h"

namespace control_tools {

namespace {

// CTYPE_FRAME names a frame of a loaded sprite sheet; any other ctype is read as a file path.
eng::TextureResType resType(int ctype) {
    return ctype == CTYPE_FRAME ? eng::TextureResType::PLIST : eng::TextureResType::LOCAL;
}

// The clamp must come before the narrowing cast: 300 becomes 255, where a bare cast would wrap it
// to 44.
uint8_t clampOpacity(int o) { return static_cast<uint8_t>(std::clamp(o, 0, 255)); }

void applyCommon(eng::Node* n, const std::optional<int>& opacity, const std::optional<float>& scale,
                 const std::optional<eng::Vec2>& anchor) {
    if (opacity) n->setOpacity(clampOpacity(*opacity));
    if (scale) n->setScale(*scale);
    if (anchor) n->setAnchorPoint(*anchor);
}

// Values other than 1 and 2 mean left here and top in vAlign.
eng::TextHAlignment hAlign(int a) {
    return a == 1 ? eng::TextHAlignment::CENTER : a == 2 ? eng::TextHAlignment::RIGHT : eng::TextHAlignment::LEFT;
}
eng::TextVAlignment vAlign(int a) {
    return a == 1 ? eng::TextVAlignment::CENTER : a == 2 ? eng::TextVAlignment::BOTTOM : eng::TextVAlignment::TOP;
}

// The binding is tested first, so script::api() is called only with a host bound. Callers must
// still test the single function they want.
host::Api* hostApi() { return script::host_bound() ? &script::api() : nullptr; }

}  // namespace

// Wraps by measurement: the label itself is given each trial text and asked for its width, so the
// font must be set before this call. With characters 10 wide and a width of 25, "abcd" becomes
// "ab", then "abc" measures 30 and turns into "ab\nc", and the result is "ab\ncd".
void WrapLabel::setTextEx(const std::string& text, float width) {
    setString(text);
    if (getContentSize().width <= width) return;
    std::string built;
    for (size_t i = 0; i < text.size();) {
        // Steps by whole characters so that a multi-byte one is never split by a break. The loop
        // ends only if the length returned is at least 1.
        const size_t len = text_cut::char_length(text, i);
        const std::string ch = text.substr(i, len);
        i += len;
        setString(built + ch);
        // The test for empty text keeps a first character wider than the limit from being preceded
        // by a blank line.
        if (!built.empty() && getContentSize().width > width)
            built += "\n" + ch;
        else
            built += ch;
    }
    // The label still holds the last trial text, which may lack the final break, so the finished
    // text is set once more.
    setString(built);
}

eng::Ref<eng::Button> newBtn(const BtnOpts& o) {
    eng::Ref<eng::Button> btn;
    bool small = false;
    if (o.small) {
        if (host::Api* api = hostApi(); api && api->UIButtonExSmall) {
            btn = api->UIButtonExSmall();
            // Stays false when the host function returns null, so the plain button created next
            // also gets the plain way of loading textures.
            small = btn != nullptr;
        }
    }
    if (!btn) btn = eng::Button::create();
    const auto type = resType(o.ctype);
    // A pressed picture has no effect without a normal one, since both are loaded inside this
    // test.
    if (o.normal) {
        if (o.pressed) {
            if (small) {
                btn->loadTextureNormal(*o.normal, type);
                btn->loadTextureDisabled(*o.pressed, type);
            } else {
                // The normal picture fills the first two slots and o.pressed the third, so
                // touching the button doesn't change its picture.
                btn->loadTextures(*o.normal, *o.normal, *o.pressed, type);
            }
        } else {
            btn->loadTextureNormal(*o.normal, type);
        }
    }
    // Setting a size also turns on nine-slice drawing, so the picture stretches to that size while
    // its corners keep their shape.
    if (o.size) {
        btn->setScale9Enabled(true);
        btn->setContentSize(*o.size);
    }
    applyCommon(btn, o.opacity, o.scale, o.anchor);
    return btn;
}

eng::Ref<eng::ImageView> newImg(const ImgOpts& o) {
    auto img = eng::ImageView::create();
    if (o.path) img->loadTexture(*o.path, resType(o.ctype));
    // Cap insets can be given alone, but only a size turns on nine-slice drawing here.
    if (o.cap_insert) img->setCapInsets(*o.cap_insert);
    if (o.size) {
        img->setScale9Enabled(true);
        img->setContentSize(*o.size);
    }
    applyCommon(img, o.opacity, o.scale, o.anchor);
    return img;
}

// Returns null both for an unset path and for a picture the engine can't load, so the options are
// applied only to a real sprite.
eng::Ref<eng::Sprite> newSpri(const SpriOpts& o) {
    if (!o.path) return nullptr;
    auto spr = o.ctype == CTYPE_FRAME ? eng::Sprite::createWithSpriteFrameName(*o.path) : eng::Sprite::create(*o.path);
    if (!spr) return nullptr;
    applyCommon(spr, o.opacity, o.scale, o.anchor);
    return spr;
}

eng::Ref<eng::ProgressTimer> newProgress(const ProgressOpts& o) {
    // Only the path and ctype are passed on, so the sprite inside the bar keeps its default
    // opacity, scale and anchor. A null sprite ends the build before the timer is made.
    auto spr = newSpri({.path = o.path, .ctype = o.ctype});
    if (!spr) return nullptr;
    auto bar = eng::ProgressTimer::create(spr);
    if (o.type) bar->setType(*o.type);
    if (o.changerate) bar->setBarChangeRate(*o.changerate);
    if (o.midpoint) bar->setMidpoint(*o.midpoint);
    if (o.reverse) bar->setReverseDirection(*o.reverse);
    return bar;
}

eng::Ref<host::UIEditBox> newEdit(const EditOpts& o) {
    host::Api* api = hostApi();
    // Null can mean no host, no edit box function or a failed creation; the caller can't tell
    // which.
    if (!api || !api->UIEditBox) return nullptr;
    auto box = api->UIEditBox(o.hint, o.size, "Arial", o.font);
    if (!box) return nullptr;
    if (o.color) box->setFontColor(eng::Color4B(*o.color));
    if (o.scolor) box->setPlaceholderFontColor(eng::Color4B(*o.scolor));
    if (o.mode) box->setInputMode(*o.mode);
    if (o.length) box->setMaxLength(*o.length);
    if (o.str) box->setText(*o.str);
    if (o.opacity) box->setOpacity(clampOpacity(*o.opacity));
    if (o.anchor) box->setAnchorPoint(*o.anchor);
    return box;
}

eng::Ref<eng::Text> newLabel(const LabelOpts& o) {
    auto label = eng::Text::create();
    if (o.font) label->setFontSize(*o.font);
    if (o.color) label->setTextColor(eng::Color4B(*o.color));
    if (o.size) label->setTextAreaSize(*o.size);
    if (o.str) label->setString(*o.str);
    if (o.opacity) label->setOpacity(clampOpacity(*o.opacity));
    if (o.anchor) label->setAnchorPoint(*o.anchor);
    if (o.halignment) label->setTextHorizontalAlignment(hAlign(*o.halignment));
    if (o.valignment) label->setTextVerticalAlignment(vAlign(*o.valignment));
    return label;
}

eng::Ref<eng::TextBMFont> newLabelBM(const LabelBMOpts& o) {
    auto label = eng::TextBMFont::create();
    if (o.path) label->setFntFile(*o.path);
    applyCommon(label, o.opacity, o.scale, o.anchor);
    return label;
}

eng::Ref<host::UILabelEx> newLabelEx(const LabelExOpts& o) {
    host::Api* api = hostApi();
    if (!api || !api->UILabelEx) return nullptr;
    auto label = api->UILabelEx();
    if (!label) return nullptr;
    if (o.font) label->setFontSize(*o.font);
    if (o.color) label->setTextColor(eng::Color4B(*o.color));
    if (o.opacity) label->setOpacity(clampOpacity(*o.opacity));
    if (o.anchor) label->setAnchorPoint(*o.anchor);
    return label;
}

// The label is returned without text. Set the text afterwards through setTextEx, so that wrapping
// measures with the font size applied here.
eng::Ref<WrapLabel> newLabelEx2(const LabelEx2Opts& o) {
    auto label = WrapLabel::create();
    if (o.font) label->setFontSize(*o.font);
    if (o.color) label->setTextColor(eng::Color4B(*o.color));
    if (o.opacity) label->setOpacity(clampOpacity(*o.opacity));
    if (o.anchor) label->setAnchorPoint(*o.anchor);
    if (o.halignment) label->setTextHorizontalAlignment(hAlign(*o.halignment));
    if (o.valignment) label->setTextVerticalAlignment(vAlign(*o.valignment));
    return label;
}

eng::Ref<host::UIRichText> newRichLabel(const RichLabelOpts& o) {
    host::Api* api = hostApi();
    if (!api || !api->UIRichText) return nullptr;
    auto rich = api->UIRichText("Arial", o.font, o.color);
    if (!rich) return nullptr;
    // The width limit is a plain field of the host's widget, set before the caller can add any
    // text.
    if (o.max_width) rich->m_int_max_width = *o.max_width;
    if (o.anchor) rich->setAnchorPoint(*o.anchor);
    return rich;
}

eng::Ref<eng::ScrollView> newScroll(const ScrollOpts& o) {
    auto scroll = eng::ScrollView::create();
    // Scrolling is vertical unless a direction is given. Below, size is the visible window and
    // csize the area that moves inside it.
    scroll->setDirection(o.direction.value_or(eng::ScrollView::Direction::VERTICAL));
    if (o.size) scroll->setContentSize(*o.size);
    if (o.csize) scroll->setInnerContainerSize(*o.csize);
    return scroll;
}

// Lists direct children only, not their descendants, with the node itself last if asked for. A
// null node gives an empty list even with include_self. The list is a copy, so detaching children
// while walking it doesn't disturb the loop, but its raw pointers own nothing and last only as
// long as something else holds the nodes.
std::vector<eng::Node*> getAllChild(eng::Node* node, bool include_self) {
    std::vector<eng::Node*> out;
    if (!node) return out;
    for (const auto& c : node->getChildren()) out.push_back(c.get());
    if (include_self) out.push_back(node);
    return out;
}

}  // namespace control_tools
