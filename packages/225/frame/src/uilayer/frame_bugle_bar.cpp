/*
 * Runs a line of text across a clipped strip beside an animated horn. init builds the strip, the
 * horn and the clipping window once and leaves the whole hidden. show_text then starts three timed
 * sequences, on the text, the strip and this node, which must stay in step because they share one
 * duration. It does nothing until init has run.
 */
#include "uilayer/frame_bugle_bar.h"

#include "eng/action.h"
#include "eng/resources.h"

namespace {
constexpr float kWindowWidth = 500;
constexpr float kSpeed = 80;  // px a second
}  // namespace

frame_bugle_bar::frame_bugle_bar() { setName("frame_bugle_bar"); }

void frame_bugle_bar::init() {
    auto bar = eng::ImageView::create("frame_bugle_bar.png", eng::TextureResType::PLIST);
    bar->setName("_img_bar");
    addChild(bar);
    _img_bar = bar.get();

    const auto bs = _img_bar->getContentSize();
    auto bugle = eng::Sprite::createWithSpriteFrameName("frame_bugle1.png");
    bugle->setName("_img_bugle");
    // Child positions count from the strip's lower left corner, so half its size is added to place
    // the horn 250 px left of the centre.
    bugle->setPosition({bs.width / 2 - 250, bs.height / 2 - 2});
    _img_bar->addChild(bugle);
    _img_bugle = bugle.get();
    auto anim = eng::Animation::createWithSpriteFrameNames({"frame_bugle1.png", "frame_bugle2.png", "frame_bugle3.png"}, 0.5f);
    _img_bugle->runAction(eng::RepeatForever::create(eng::Animate::create(anim.get())));

    auto window = eng::ScrollView::create();
    window->setName("_text_scroll");
    window->setTouchEnabled(false);
    window->setClippingEnabled(true);
    window->setScrollBarEnabled(false);
    window->setContentSize({kWindowWidth, 40});
    window->setInnerContainerSize({kWindowWidth, 40});
    window->setAnchorPoint({0.5f, 0.5f});
    window->setPosition({25, 8});
    addChild(window);
    _text_scroll = window.get();

    auto text = eng::Text::create("", "", 24);
    text->setName("_text");
    // With the anchor at the lower left, the text's x is its left edge: kWindowWidth puts it just
    // outside on the right, -w just outside on the left.
    text->setAnchorPoint({0, 0});
    _text_scroll->addChild(text);
    _text = text.get();

    setVisible(false);
}

void frame_bugle_bar::show_text(const std::string& s) {
    if (!_img_bar || !_text) return;
    // The sequences of an earlier text are stopped on all three nodes. Left running, its Hide
    // would make the new text vanish halfway.
    stopAllActions();
    _img_bar->stopAllActions();
    _text->stopAllActions();
    _img_bar->setOpacity(0);
    _text->setOpacity(0);
    setVisible(true);

    _text->setString(s);
    _text->setPosition({kWindowWidth, 0});
    const float w = _text->getContentSize().width;
    const float t = w / kSpeed;
    _text->runAction(eng::Sequence::create(
        {eng::FadeIn::create(0.5f), eng::MoveTo::create(t, {-w, 0}), eng::FadeOut::create(0.5f)}));
    _img_bar->runAction(eng::Sequence::create(
        {eng::FadeIn::create(0.5f), eng::DelayTime::create(t), eng::FadeOut::create(0.5f)}));
    // The extra second covers the two half-second fades. A text 400 px wide gives t = 5, so the
    // fades end and the node hides at 6 s.
    runAction(eng::Sequence::create({eng::DelayTime::create(t + 1), eng::Hide::create()}));
}
