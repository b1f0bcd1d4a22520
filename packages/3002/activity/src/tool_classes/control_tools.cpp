/*
 * Creates and styles image widgets and buttons from option sets, changing a property only when its
 * option is present. applyImg also serves widgets that already exist, such as the rule objects,
 * while newImg and newBtn hand back new ones.
 */
#include "tool_classes/control_tools.h"

#include "host/script.h"

namespace activity::control_tools {

void applyImg(eng::ImageView* img, const ImgOptions& o) {
    if (o.path) img->loadTexture(*o.path);
    if (o.cap_insert) img->setCapInsets(*o.cap_insert);
    // An explicit size turns scale-9 on first; without one both the mode and the size stay as they
    // are.
    if (o.size) {
        img->setScale9Enabled(true);
        img->setContentSize(*o.size);
    }
    if (o.opacity) img->setOpacity(*o.opacity);
    if (o.scale) img->setScale(*o.scale);
    if (o.anchor) img->setAnchorPoint(*o.anchor);
}

eng::Ref<eng::ImageView> newImg(const ImgOptions& o) {
    auto img = eng::ImageView::create();
    applyImg(img, o);
    return img;
}

eng::Ref<eng::Button> newBtn(const BtnOptions& o) {
    eng::Ref<eng::Button> btn;
    bool hostSmall = false;
    if (o.small && script::host_bound() && script::api().UIButtonExSmall) {
        btn = script::api().UIButtonExSmall();
        hostSmall = btn != nullptr;
    }
    // Covers a plain request as well as a host that offers no small button or returns null for it.
    if (!btn) btn = eng::Button::create();
    if (o.normal && o.pressed) {
        // The engine's button shows `normal` pressed too; the small button has no pressed image.
        btn->loadTextures(*o.normal, hostSmall ? "" : *o.normal, *o.pressed);
    } else if (o.normal) {
        btn->loadTextureNormal(*o.normal);
    }
    if (o.size) {
        btn->setScale9Enabled(true);
        btn->setContentSize(*o.size);
    }
    if (o.opacity) btn->setOpacity(*o.opacity);
    if (o.scale) btn->setScale(*o.scale);
    if (o.anchor) btn->setAnchorPoint(*o.anchor);
    return btn;
}

}  // namespace activity::control_tools
