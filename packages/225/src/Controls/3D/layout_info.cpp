#include "Controls/3D/layout_info.h"

#include "eng/resources.h"
#include "g_tools/control_tools.h"

namespace card3d {

FrameSize frame_size(const std::string& frame) {
    if (frame.empty()) return {};
    auto& frames = eng::SpriteFrameCache::instance();
    if (const eng::SpriteFrame* f = frames.getSpriteFrameByName(frame))
        return {f->originalSize.width, f->originalSize.height};
    if (auto s = eng::FileUtils::instance().manifestSize(frame)) return {s->width, s->height};
    return {eng::kMissingSize.width, eng::kMissingSize.height};
}

eng::Ref<eng::ImageView> frame_image(const std::string& frame) {
    control_tools::ImgOpts o;
    o.path = frame;
    o.ctype = control_tools::CTYPE_FRAME;
    return control_tools::newImg(o);
}

Part read_part(const json& part, float origin_x, float origin_y) {
    static constexpr std::string_view kKeys[] = {"file", "back", "x", "y", "scale"};
    const auto [file, back, x, y, scale] = members(part, kKeys);
    auto text = [](const json* m) { return m && m->is_string() ? m->get<std::string>() : std::string(); };
    auto number = [](const json* m, double def) { return m && m->is_number() ? m->get<double>() : def; };
    return {text(file), text(back),
            {origin_x + static_cast<float>(number(x, 0)), origin_y + static_cast<float>(number(y, 0)),
             static_cast<float>(number(scale, 1))}};
}

void put(eng::Node* node, const Place& place) {
    node->setPosition(place.x, place.y);
    node->setScale(place.scale);
}

eng::ImageView* add_part_image(eng::Node* tile, const char* name, bool visible) {
    auto img = control_tools::newImg({});
    img->setName(name);
    img->setVisible(visible);
    tile->addChild(img, 0);
    return img.get();
}

FrameSize dress_body(eng::ImageView* body, const std::string& ground, const Place& place, int z) {
    body->loadTexture(ground, eng::TextureResType::PLIST);
    const FrameSize fs = frame_size(ground);
    body->setContentSize({fs.width, fs.height});
    put(body, place);
    body->setLocalZOrder(z);
    return fs;
}

void mask_frame(eng::ImageView* mask, const std::string& ground, FrameSize body) {
    mask->loadTexture(ground, eng::TextureResType::PLIST);
    mask->setContentSize({body.width, body.height});
}

void dress_mask(eng::ImageView* mask, const std::string* ground, FrameSize body, int z) {
    if (ground) mask_frame(mask, *ground, body);
    mask->setPosition(body.width / 2, body.height / 2);
    mask->setScale(1);
    mask->setOpacity(kMaskOpacity);
    mask->setColor(kMaskColor);
    mask->setLocalZOrder(z);
    mask->setVisible(false);
}

}  // namespace card3d
