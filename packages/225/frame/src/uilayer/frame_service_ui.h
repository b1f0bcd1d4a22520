// Small builders shared by the room's service windows: named images, labels and buttons placed from their
// parent's centre, with touch handlers that run under the package's error handler.
#pragma once
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"
#include "frame_error.h"
#include "frame_tools.h"
#include "tools/frame_json.h"

namespace service_ui {

using TT = eng::Widget::TouchEventType;
using Handler = std::function<void(eng::Widget*, TT)>;
inline constexpr const char* kClick = "frame/sound/click.mp3";
inline constexpr auto PLIST = eng::TextureResType::PLIST;
inline constexpr auto LOCAL = eng::TextureResType::LOCAL;

// A point given from the centre of the parent's content box.
inline eng::Vec2 centre_of(const eng::Node* parent, float x = 0, float y = 0) {
    const auto s = parent ? parent->getContentSize() : eng::Size{};
    return {s.width / 2 + x, s.height / 2 + y};
}

inline eng::ImageView* add_image(eng::Node* parent, const std::string& name, const std::string& image,
                                 eng::TextureResType type, float x, float y, int z = 0) {
    auto img = image.empty() ? eng::ImageView::create() : eng::ImageView::create(image, type);
    img->setName(name);
    img->setPosition(centre_of(parent, x, y));
    parent->addChild(img, z);
    return img.get();
}

inline eng::Text* add_label(eng::Node* parent, const std::string& name, const std::string& text, float size,
                            eng::Color3B color, float x, float y) {
    auto label = eng::Text::create(text, "", size);
    label->setName(name);
    label->setTextColor(eng::Color4B(color));
    label->setPosition(centre_of(parent, x, y));
    parent->addChild(label);
    return label.get();
}

// Wraps a touch handler so that an error inside ends that one touch and is reported.
inline Handler guard(std::string where, Handler fn) {
    return [where = std::move(where), fn = std::move(fn)](eng::Widget* s, TT t) {
        frame_error::guarded(where, [&] { fn(s, t); });
    };
}

// A frame button (the host's small button when offered) drawn with one image in all three states.
inline eng::Button* add_button(eng::Node* parent, const std::string& name, const std::string& image,
                               eng::TextureResType type, float x, float y, const std::string& where, Handler fn,
                               bool frame_button = true) {
    auto btn = frame_button ? frame_tools::get_a_btn() : eng::Button::create();
    btn->setName(name);
    if (!image.empty()) btn->loadTextures(image, image, image, type);
    btn->setTouchEnabled(true);
    btn->setPosition(centre_of(parent, x, y));
    btn->addTouchEventListener(guard(where, std::move(fn)));
    parent->addChild(btn);
    return btn.get();
}

// Product ids from outside go into file names and lobby orders only as whole numbers.
inline std::optional<long long> product_id_of(const nlohmann::json& v) {
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<long long>();
    if (v.is_number_unsigned() &&
        v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        return static_cast<long long>(v.get<unsigned long long>());
    return std::nullopt;
}

// An id read as a number: a whole number, or a text of one. Anything else is none.
inline std::optional<long long> number_id_of(const nlohmann::json& v) {
    if (v.is_string()) {
        constexpr long long none = std::numeric_limits<long long>::min();
        const long long id = frame_json::as_int(v, none);
        return id == none ? std::nullopt : std::optional<long long>(id);
    }
    return product_id_of(v);
}

// Sums and differences of numbers from outside stop at the ends of the range instead of overflowing.
inline long long sat_add(long long a, long long b) {
    long long r;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    return r;
}
inline long long sat_sub(long long a, long long b) {
    long long r;
    if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    return r;
}

// The lobby's pay order for a product id; ids the order cannot carry are dropped before they are narrowed.
inline void pay_product(std::optional<long long> id) {
    if (id && *id > 1000 && *id < 4000) frame_tools::pay(static_cast<int>(*id));
}

}  // namespace service_ui
