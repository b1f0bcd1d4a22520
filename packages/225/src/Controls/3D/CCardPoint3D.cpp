/*
 * Runs a sprite through a repeating six-frame animation while it is shown, and stops the animation
 * when it is hidden, so that no action keeps running on an invisible sprite.
 */
#include "Controls/3D/CCardPoint3D.h"

#include <string>
#include <vector>

#include "eng/action.h"
#include "eng/resources.h"

namespace {
constexpr int kPointerFrames = 6;
constexpr float kFrameDelay = 0.1f;
}  // namespace

CCardPoint3D::CCardPoint3D() {
    setName("CCardPoint3D");
    setAnchorPoint({0.5f, 0});
}

eng::Ref<CCardPoint3D> CCardPoint3D::create() {
    auto p = eng::make<CCardPoint3D>();
    p->setSpriteFrame("card_point_1.png");
    p->setAnchorPoint({0.5f, 0});
    p->setVisible(false);
    return p;
}

void CCardPoint3D::showPoint() {
    // Without this, a second call would leave two endless loops both setting the frame.
    stopAllActions();
    std::vector<std::string> names;
    for (int i = 1; i <= kPointerFrames; ++i) names.push_back("card_point_" + std::to_string(i) + ".png");
    auto anim = eng::Animation::createWithSpriteFrameNames(names, kFrameDelay);
    runAction(eng::RepeatForever::create(eng::Animate::create(anim.get())));
    setVisible(true);
}

void CCardPoint3D::hidePoint() {
    stopAllActions();
    setVisible(false);
}
