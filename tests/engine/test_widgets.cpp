// Widget touch handling, sizes and scrolling.
#include <gtest/gtest.h>

#include "eng/eng.h"

using namespace eng;
using TE = Widget::TouchEventType;

namespace {

// Checks widgets in two ways: by injecting touches through the Director into a scene, and by
// calling setters and reading back sizes, textures or positions. For the touch tests, addButton()
// puts a button in the scene whose callbacks record into events and clicks, and press() runs a
// begin, a move and an end. Raw touch events and clicks are kept apart, because a drag can produce
// events without a click. Tests that reuse the button reset these records between rounds.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        scene = Scene::create();
        Director::instance().runWithScene(scene.get());
    }
    void TearDown() override {
        // Released before the reset, as this reference would otherwise keep the scene, and buttons
        // whose callbacks point at this fixture, alive beyond it.
        scene = nullptr;
        Director::reset();
    }
    // A button of the missing-texture size centred at (200, 200).
    Button* addButton() {
        auto b = Button::create("btn.png");
        b->setPosition(200, 200);
        b->addTouchEventListener([this](Widget*, TE e) { events.push_back(e); });
        b->addClickEventListener([this](Widget*) { ++clicks; });
        scene->addChild(b.get());
        // The scene owns the button once the local Ref is gone, so the pointer is good while the
        // button stays in the scene.
        return b.get();
    }
    void press(Vec2 from, Vec2 to) {
        auto& d = Director::instance();
        d.injectTouch(TouchPhase::Began, from);
        d.injectTouch(TouchPhase::Moved, to);
        d.injectTouch(TouchPhase::Ended, to);
    }
    Ref<Scene> scene;
    std::vector<TE> events;
    int clicks = 0;
};

TEST_F(Widgets, ButtonActsOnReleaseInsideOnly) {
    Button* b = addButton();
    // The points below rely on this size: 64 x 64 centred on (200, 200) covers 168 to 232, so
    // (210, 190) is inside and (400, 200) is outside.
    ASSERT_EQ(b->getContentSize(), kMissingSize);
    press({200, 200}, {210, 190});
    EXPECT_EQ(events, (std::vector<TE>{TE::BEGAN, TE::MOVED, TE::ENDED}));
    EXPECT_EQ(clicks, 1);

    events.clear();
    press({200, 200}, {400, 200});  // dragged off the button
    EXPECT_EQ(events, (std::vector<TE>{TE::BEGAN, TE::MOVED, TE::CANCELED}));
    // Still 1 from the first press: a cancelled touch adds no click.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isHighlighted());
}

TEST_F(Widgets, OnlyEnabledTouchableVisibleButtonsTakeTouches) {
    Button* b = addButton();
    // The setters capture nothing, so plain function pointers can hold them.
    struct Case { const char* what; void (*set)(Button*); bool takes; };
    const Case cases[] = {
        {"plain", [](Button*) {}, true},
        {"disabled", [](Button* x) { x->setEnabled(false); }, false},
        {"touch off", [](Button* x) { x->setTouchEnabled(false); }, false},
        {"hidden", [](Button* x) { x->setVisible(false); }, false},
        {"hidden parent", [](Button* x) { x->getParent()->setVisible(false); }, false},
        {"not bright", [](Button* x) { x->setBright(false); }, true},  // looks only
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One button serves all the cases, so whatever a case may have changed is restored first,
        // including the scene's visibility, which "hidden parent" turns off.
        b->setEnabled(true);
        b->setTouchEnabled(true);
        b->setVisible(true);
        b->setBright(true);
        scene->setVisible(true);
        c.set(b);
        events.clear();
        clicks = 0;
        Director::instance().tap({200, 200});
        EXPECT_EQ(clicks, c.takes ? 1 : 0);
        // A refused touch must leave no events at all, not merely no click.
        EXPECT_EQ(events.empty(), !c.takes);
    }
}

TEST_F(Widgets, ButtonTexturesAndLook) {
    auto b = Button::create("n.png", "", "d.png");
    EXPECT_EQ(b->pressedTexture().name, "n.png");  // an empty name falls back to the normal look
    EXPECT_EQ(b->currentTexture().name, "n.png");
    b->setBright(false);
    EXPECT_EQ(b->currentTexture().name, "d.png");
    // Bright again before disabling, so that the disabled look checked next comes from setEnabled
    // alone.
    b->setBright(true);
    b->setEnabled(false);
    EXPECT_EQ(b->currentTexture().name, "d.png");
    b->setEnabled(true);
    b->setHighlighted(true);
    // The highlighted look uses the pressed texture, which fell back to "n.png" above.
    EXPECT_EQ(b->currentTexture().name, "n.png");

    // Nine-slice keeps the size it was given; otherwise the size follows the texture.
    auto s = Button::create();
    s->setScale9Enabled(true);
    // Set before the texture is loaded, since a load without nine-slice would replace this size.
    s->setContentSize({300, 80});
    s->loadTextureNormal("wide.png");
    EXPECT_EQ(s->getContentSize(), Size(300, 80));
    auto iv = ImageView::create("bg.png");
    EXPECT_EQ(iv->getContentSize(), kMissingSize);
    iv->setScale9Enabled(true);
    iv->setCapInsets({10, 10, 4, 4});
    iv->setContentSize({500, 120});
    iv->loadTexture("bg2.png");
    EXPECT_EQ(iv->getContentSize(), Size(500, 120));
    iv->setScale9Enabled(false);
    // With nine-slice off, this load takes the texture's size again and the 500 x 120 is lost.
    iv->loadTexture("bg3.png");
    EXPECT_EQ(iv->getContentSize(), kMissingSize);
}

TEST_F(Widgets, ClippingAncestorsLimitTheHitArea) {
    // A 64 x 64 button centred on the corner (100, 100) of a 100 x 100 clipping ancestor at the origin.
    enum class Clip { None, Panel, Stencil, InvertedStencil };
    struct Case { Clip clip; bool inCorner, outside; };
    const Case cases[] = {
        {Clip::None, true, true},
        {Clip::Panel, true, false},
        {Clip::Stencil, true, false},
        {Clip::InvertedStencil, false, true},
    };
    // The button covers 68 to 132 on both axes, so (90, 90) and (110, 110) are both on it but on
    // opposite sides of the holder's corner. (200, 200) misses the button whatever the clipping.
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.clip));
        Ref<Node> holder;
        if (c.clip == Clip::Stencil || c.clip == Clip::InvertedStencil) {
            auto stencil = LayerColor::create({255, 255, 255, 255}, 100, 100);
            auto cn = ClippingNode::create(stencil.get());
            cn->setInverted(c.clip == Clip::InvertedStencil);
            holder = cn;
        } else {
            auto panel = Layout::create();
            panel->setContentSize({100, 100});
            // The None case uses the same panel with clipping off, so the flag is the sole
            // difference between the two.
            panel->setClippingEnabled(c.clip == Clip::Panel);
            holder = panel;
        }
        scene->addChild(holder.get());
        auto b = Button::create("btn.png");
        b->setPosition(100, 100);
        holder->addChild(b.get());
        EXPECT_EQ(b->hitTest({90, 90}), c.inCorner);
        EXPECT_EQ(b->hitTest({110, 110}), c.outside);
        EXPECT_FALSE(b->hitTest({200, 200}));
        holder->removeFromParent();
    }
}

TEST_F(Widgets, ScrollViewJumpsAndDragsWithinBounds) {
    auto sv = ScrollView::create();
    sv->setContentSize({200, 100});
    sv->setInnerContainerSize({200, 500});
    sv->setPosition(0, 0);
    scene->addChild(sv.get());
    auto item = Node::create();
    sv->addChild(item.get());
    // Children given to the view end up in its inner container, so they move with the scrolling.
    EXPECT_EQ(item->getParent(), sv->getInnerContainer());

    // Top: the inner container's top edge on the view's top edge.
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -400));
    sv->jumpToBottom();
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, 0));
    sv->jumpToTop();
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -400));

    auto& d = Director::instance();
    // From the top at y = -400, a finger moving from y 50 to 80 gives -400 + 30 = -370. The
    // allowed range is -400 (100 - 500) to 0, and the far moves below stop at its two ends.
    d.injectTouch(TouchPhase::Began, {100, 50});
    d.injectTouch(TouchPhase::Moved, {130, 80});  // up 30; sideways ignored when vertical
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -370));
    d.injectTouch(TouchPhase::Moved, {130, 900});  // far past the bottom edge: clamped
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, 0));
    d.injectTouch(TouchPhase::Moved, {130, -2000});
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -400));
    // Ends the drag so that no touch is still held when the direction changes.
    d.injectTouch(TouchPhase::Ended, {130, -2000});

    sv->setDirection(ScrollView::Direction::HORIZONTAL);
    sv->setInnerContainerSize({600, 100});
    sv->jumpToRight();
    // The view's width less the inner width: 200 - 600 = -400.
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(-400, 0));
    sv->jumpToLeft();
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, 0));
    // An inner container smaller than the view grows to the view.
    sv->setInnerContainerSize({10, 10});
    EXPECT_EQ(sv->getInnerContainerSize(), Size(200, 100));
}

TEST_F(Widgets, SmallWidgets) {
    auto e = EditBox::create({200, 40});
    // The limit counts characters, not bytes: the typed text has 4 characters, and the 3 that are
    // kept take 7 bytes in UTF-8.
    e->setMaxLength(3);
    std::string changed;
    int returned = 0;
    e->onTextChanged = [&](EditBox*, const std::string& t) { changed = t; };
    e->onReturn = [&](EditBox*) { ++returned; };
    e->typeText("胡a牌b");
    EXPECT_EQ(e->getText(), "胡a牌");
    // The callback gets the text after the cut, not what was typed.
    EXPECT_EQ(changed, "胡a牌");
    EXPECT_EQ(returned, 1);

    auto pt = ProgressTimer::create(Sprite::create("bar.png").get());
    EXPECT_EQ(pt->getContentSize(), kMissingSize);
    // Values outside 0 to 100 are clamped to the nearer end.
    for (auto [in, out] : {std::pair{-5.f, 0.f}, {50.f, 50.f}, {250.f, 100.f}}) {
        pt->setPercentage(in);
        EXPECT_EQ(pt->getPercentage(), out);
    }

    EXPECT_EQ(Layer::create()->getContentSize(), Director::instance().getVisibleSize());
    auto lc = LayerColor::create({10, 20, 30, 40}, 50, 60);
    EXPECT_EQ(lc->getContentSize(), Size(50, 60));
    EXPECT_EQ(lc->getColor(), Color3B(10, 20, 30));
    // The fourth colour component becomes the opacity and is not part of getColor().
    EXPECT_EQ(lc->getOpacity(), 40);
}

}  // namespace
