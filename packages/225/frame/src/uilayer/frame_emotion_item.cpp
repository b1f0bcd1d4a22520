#include "uilayer/frame_emotion_item.h"

#include "eng/action.h"
#include "frame_const.h"
#include "uilayer/frame_chat_bubble.h"

frame_emotion_item::frame_emotion_item() { setName("frame_emotion_item"); }

int frame_emotion_item::noble_movement(int emotion) { return FRAME_NOBLE_EMOTION_ANI(emotion); }

void frame_emotion_item::init() {
    setVisible(false);
    _bg = frame_chat_bubble::add(this, {m_self_width, m_self_height});
}

void frame_emotion_item::set_type(int direction) {
    if (!_bg || direction == m_type) return;
    const auto look = frame_chat_bubble::look(direction);
    if (!look) return;
    _bg->loadTexture(look->image, eng::TextureResType::PLIST);
    _bg->setContentSize({m_self_width, m_self_height});
    _bg->setAnchorPoint(look->anchor());
    m_type = direction;
}

void frame_emotion_item::show_emotion(int e) {
    std::string name;
    int movement = 0;
    float scale = 0.5f;
    if (e >= 1001 && e <= 1009) {
        name = "guizu";
        movement = noble_movement(e);
        scale = 0.35f;
    } else if (e >= 1 && e <= 31) {
        name = (e < 10 ? "biaoqingdhjq0" : "biaoqingdhjq") + std::to_string(e);
    } else {
        return;
    }
    if (_emotion) {
        _emotion->stopAllActions();
        _emotion->setVisible(false);
    }
    stopAllActions();
    setVisible(true);

    if (_emotion) {
        _emotion->removeFromParent();
        _emotion = nullptr;
    }
    auto ani = eng::Armature::create(name);
    ani->setName("_emotion");
    addChild(ani, 1);
    _emotion = ani.get();
    _emotion->setScale(scale);
    eng::Vec2 at{75, -25};
    if (const auto look = frame_chat_bubble::look(m_type)) at = {look->left ? 75.f : -75.f, look->top ? -40.f : -25.f};
    _emotion->setPosition(at);
    _emotion->getAnimation()->playWithIndex(movement);
    eng::Armature* shown = _emotion;
    runAction(eng::Sequence::create({eng::DelayTime::create(3), eng::CallFunc::create([this, shown] {
                                         if (_emotion == shown) _emotion->setVisible(false);
                                     }),
                                     eng::Hide::create()}));
}
