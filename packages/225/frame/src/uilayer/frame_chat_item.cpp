/*
 * Displays a phrase in a speech bubble and hides it again after a time that grows with the text.
 * init builds the bubble and a clipping window with a label inside; set_type turns the tail and
 * moves the window to suit. show_text measures the phrase, then either scrolls it inside the
 * full-size bubble or shrinks the bubble around it. Both need init to have run and otherwise
 * return at once.
 */
#include "uilayer/frame_chat_item.h"

#include "eng/action.h"
#include "uilayer/frame_chat_bubble.h"

namespace {
constexpr float kWindowHeight = 40;
constexpr float kSpeed = 70;  // px a second
}  // namespace

frame_chat_item::frame_chat_item() { setName("frame_chat_item"); }

void frame_chat_item::init() {
    setVisible(false);
    _bg = frame_chat_bubble::add(this, {m_self_width, m_self_height});

    auto window = eng::ScrollView::create();
    window->setName("_text_scroll");
    window->setDirection(eng::ScrollView::Direction::VERTICAL);
    window->setTouchEnabled(false);
    window->setClippingEnabled(true);
    window->setScrollBarEnabled(false);
    window->setContentSize({m_scroll_width, kWindowHeight});
    window->setInnerContainerSize({m_scroll_width, kWindowHeight});
    window->setAnchorPoint({0, 0.5f});
    window->setPosition({13, 15});
    addChild(window);
    _text_scroll = window.get();

    auto text = eng::Text::create("", "", 22);
    text->setName("_text");
    text->setTextColor(m_color);
    text->setAnchorPoint({0, 0});
    text->setPosition({0, 0});
    _text_scroll->addChild(text);
    _text = text.get();
}

void frame_chat_item::set_type(int direction) {
    // Seats are laid out again at every hand; the same tail needs nothing done.
    if (!_bg || !_text_scroll || direction == m_type) return;
    const auto look = frame_chat_bubble::look(direction);
    if (!look) return;
    // The size is saved and put back around the texture change, so a bubble already fitted to a
    // phrase keeps its width.
    const auto size = _bg->getContentSize();
    _bg->loadTexture(look->image, eng::TextureResType::PLIST);
    _bg->setContentSize(size);
    _bg->setAnchorPoint(look->anchor());
    _text_scroll->setAnchorPoint(look->anchor());
    // The inset flips its sign with the anchor: the window then sits 13 px inside whichever edge
    // the bubble grows from.
    _text_scroll->setPosition({look->left ? 13.f : -13.f, look->top ? -2.f : 15.f});
    m_type = direction;
}

void frame_chat_item::show_text(const std::string& text) {
    if (!_text || !_bg || !_text_scroll) return;
    _text->stopAllActions();
    // An earlier phrase's pending Hide would otherwise cut the new one short.
    stopAllActions();
    setVisible(true);

    _text->setString(text);
    _text->setPosition({0, 0});
    const float w = _text->getContentSize().width;
    const float t = w / kSpeed;
    // A phrase 320 px wide waits 1 s, then slides for 320 / 70 = 4.6 s to x = 180 - 320 = -140,
    // where its end meets the window's right edge. The hide at t + 2 leaves it there for one more
    // second.
    if (w > m_scroll_width) {
        _text_scroll->setContentSize({m_scroll_width, kWindowHeight});
        _text_scroll->setInnerContainerSize({m_scroll_width, kWindowHeight});
        _bg->setContentSize({m_self_width, m_self_height});
        _text->runAction(eng::Sequence::create(
            {eng::DelayTime::create(1), eng::MoveTo::create(t, {m_scroll_width - w, 0})}));
    } else {
        // Window and bubble shrink to the text: 100 px gives a bubble of 126, the 26 being m_gap.
        // The other branch sets the full sizes again because this one may have run before.
        _text_scroll->setContentSize({w, kWindowHeight});
        _text_scroll->setInnerContainerSize({w, kWindowHeight});
        _bg->setContentSize({w + m_gap, m_self_height});
    }
    runAction(eng::Sequence::create({eng::DelayTime::create(t + 2), eng::Hide::create()}));
}
