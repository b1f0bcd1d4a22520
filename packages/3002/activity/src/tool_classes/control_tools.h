// Engine widgets made from option tables; each option is applied only when given.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "eng/widgets.h"

namespace activity::control_tools {

struct ImgOptions {
    std::optional<std::string> path{};        // image file
    std::optional<eng::Rect> cap_insert{};    // nine-slice insets
    std::optional<eng::Size> size{};          // turns nine-slice sizing on
    std::optional<uint8_t> opacity{};
    std::optional<float> scale{};
    std::optional<eng::Vec2> anchor{};
};

struct BtnOptions {
    std::optional<std::string> normal{};
    std::optional<std::string> pressed{};     // with `normal`, the disabled image
    std::optional<eng::Size> size{};
    std::optional<uint8_t> opacity{};
    std::optional<float> scale{};
    std::optional<eng::Vec2> anchor{};
    bool small = false;                     // the host's small button, when the host offers one
};

// Applies the options to an image widget that already exists (rule objects derive from the image widget).
void applyImg(eng::ImageView* img, const ImgOptions& o);
eng::Ref<eng::ImageView> newImg(const ImgOptions& o);
eng::Ref<eng::Button> newBtn(const BtnOptions& o);

}  // namespace activity::control_tools
