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

}  // namespace card3d
