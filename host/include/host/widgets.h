// The host's native widgets, as engine nodes. A host that offers them makes them through the factories of
// host::Api. Every operation is reported to `recorder` (the simulated host logs it).
#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

namespace host {

using Recorder = std::function<void(std::string fn, nlohmann::json args)>;

// A call's arguments as a list, made in one piece.
template <class... T>
nlohmann::json args_of(const T&... v) {
    nlohmann::json args(nlohmann::json::value_t::array);
    auto& list = args.get_ref<nlohmann::json::array_t&>();
    list.reserve(sizeof...(T));
    (list.emplace_back(v), ...);
    return args;
}

// Head image: draws a player's avatar at a given size.
class UICustomImage : public eng::ImageView {
public:
    static eng::Ref<UICustomImage> create() { return eng::make<UICustomImage>(); }
    void set_head(float width, float height, long long user_id, int face_id, int sex) {
        _w = width; _h = height; _user = user_id; _face = face_id; _sex = sex;
        loadTexture(avatar_for(user_id, sex));
        setContentSize({width, height});
        if (recorder) recorder("UICustomImage.set_head", args_of(width, height, user_id, face_id, sex));
    }
    // Fetches the avatar picture again.
    void updata_head() { ++_refreshes; if (recorder) recorder("UICustomImage.updata_head", nlohmann::json::array()); }
    long long user_id() const { return _user; }
    int face_id() const { return _face; }
    int sex() const { return _sex; }
    int refreshes() const { return _refreshes; }
    const char* kind() const override { return "UICustomImage"; }
    // The host's own picture of a user, from the host's art beside the package folder: four faces for
    // each sex (1 male, any other value female), picked by the user id.
    static std::string avatar_for(long long user_id, int sex) {
        const long long n = ((user_id % kAvatarsPerSex) + kAvatarsPerSex) % kAvatarsPerSex;
        return std::string("../host/head/") + (sex == 1 ? "m_" : "f_") + std::to_string(n) + ".png";
    }
    static constexpr int kAvatarsPerSex = 4;
    Recorder recorder;
private:
    float _w = 0, _h = 0;
    long long _user = 0;
    int _face = 0, _sex = 0, _refreshes = 0;
};

// The host's small button: an engine button with the host's look.
class UIButtonExSmall : public eng::Button {
public:
    static eng::Ref<UIButtonExSmall> create() { return eng::make<UIButtonExSmall>(); }
    const char* kind() const override { return "UIButtonExSmall"; }
};

class UIEditBox : public eng::EditBox {
public:
    static eng::Ref<UIEditBox> create(const std::string& hint, eng::Size size, const std::string& font,
                                      float fontSize) {
        auto e = eng::make<UIEditBox>();
        e->setContentSize(size);
        e->setPlaceHolder(hint);
        e->setFontSize(fontSize);
        e->_font = font;
        return e;
    }
    const std::string& fontName() const { return _font; }
    const char* kind() const override { return "UIEditBox"; }
private:
    std::string _font;
};

class UILabelEx : public eng::Text {
public:
    static eng::Ref<UILabelEx> create() { return eng::make<UILabelEx>(); }
    const char* kind() const override { return "UILabelEx"; }
};

class UIRichText : public eng::RichText {
public:
    static eng::Ref<UIRichText> create(const std::string& font, float fontSize, eng::Color3B color) {
        auto r = eng::make<UIRichText>();
        r->m_font = font; r->m_font_size = fontSize; r->m_color = color;
        return r;
    }
    std::string m_font;
    float m_font_size = 20;
    eng::Color3B m_color;
    int m_int_max_width = 0;  // maximum line width; 0 means no limit
    const char* kind() const override { return "UIRichText"; }
};

}  // namespace host
