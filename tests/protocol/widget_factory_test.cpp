/*
 * Checks the widget builders of control_tools and the shake action of action_tools. The builders
 * take a set of optional settings and return a counted widget, or an empty reference when a path
 * or host class they cannot do without is absent. The host offers some widget classes by name, and
 * removing a name changes what a builder can make, so the tests set the host up before they build.
 */
#include "fixture.h"
#include "g_tools/action_tools.h"
#include "g_tools/control_tools.h"

using namespace control_tools;

class WidgetFactory : public ProtocolTest {};

// The pressed option fills the disabled image, and the pressed-down state shows the normal one:
// a.png and b.png give a, a, b. Without a normal image the other is dropped as well.
TEST_F(WidgetFactory, ButtonImagesFollowTheButtonKind) {
    struct Case {
        bool small, hostOffers;
        std::optional<std::string> normal, pressed;
        const char* kind;
        std::string n, p, d;  // normal, pressed-down, disabled images; an image not set follows the normal one
    };
    const Case cases[] = {
        {false, true, "a.png", "b.png", "Button", "a.png", "a.png", "b.png"},
        {true, true, "a.png", "b.png", "UIButtonExSmall", "a.png", "a.png", "b.png"},
        {true, false, "a.png", "b.png", "Button", "a.png", "a.png", "b.png"},  // no small button: the engine's
        {true, true, "a.png", std::nullopt, "UIButtonExSmall", "a.png", "a.png", "a.png"},
        {false, true, "a.png", std::nullopt, "Button", "a.png", "a.png", "a.png"},
        {false, true, std::nullopt, "b.png", "Button", "", "", ""},  // no normal: no image at all
    };
    for (const auto& c : cases) {
        // A removal lasts into the next case, so each case sets the host one way or the other.
        if (c.hostOffers)
            host.restore("UIButtonExSmall");
        else
            host.remove("UIButtonExSmall");
        auto btn = newBtn({.small = c.small, .normal = c.normal, .pressed = c.pressed, .ctype = CTYPE_FRAME});
        ASSERT_TRUE(btn);
        EXPECT_STREQ(btn->kind(), c.kind);
        EXPECT_EQ(btn->normalTexture().name, c.n);
        EXPECT_EQ(btn->pressedTexture().name, c.p);
        EXPECT_EQ(btn->disabledTexture().name, c.d);
        if (!c.n.empty()) {
            EXPECT_TRUE(btn->normalTexture().fromSheet);
        }
        EXPECT_EQ(btn->getParent(), nullptr);
    }
}

TEST_F(WidgetFactory, OptionsAreAppliedOnlyWhenGiven) {
    auto plain = newImg({});
    // The anchor is compared with a fresh engine widget rather than a number, so the check is that
    // newImg leaves the default alone.
    auto engineDefault = eng::ImageView::create();
    EXPECT_TRUE(plain->texture().name.empty());
    EXPECT_EQ(plain->getAnchorPoint(), engineDefault->getAnchorPoint());
    EXPECT_EQ(plain->getScale(), 1.f);
    EXPECT_EQ(plain->getOpacity(), 255);
    EXPECT_FALSE(plain->isScale9Enabled());

    auto img = newImg({.path = "layout3d/table/1/table1.png", .cap_insert = eng::Rect{1, 2, 3, 4},
                       .size = eng::Size{80, 40}, .opacity = 300, .scale = 0.5f, .anchor = eng::Vec2{0, 1}});
    EXPECT_FALSE(img->texture().fromSheet);
    EXPECT_TRUE(img->isScale9Enabled());
    EXPECT_EQ(img->getContentSize(), eng::Size(80, 40));
    EXPECT_EQ(img->getCapInsets(), eng::Rect(1, 2, 3, 4));
    EXPECT_EQ(img->getOpacity(), 255);  // held to the range
    EXPECT_EQ(img->getScale(), 0.5f);
    EXPECT_EQ(img->getAnchorPoint(), eng::Vec2(0, 1));

    auto label = newLabel({.font = 30, .color = eng::Color3B{1, 2, 3}, .str = "庄家", .halignment = 1, .valignment = 2});
    EXPECT_EQ(label->getString(), "庄家");
    EXPECT_EQ(label->getFontSize(), 30);
    EXPECT_EQ(label->getTextColor(), eng::Color4B(1, 2, 3, 255));
    EXPECT_EQ(label->getTextHorizontalAlignment(), eng::TextHAlignment::CENTER);
    EXPECT_EQ(label->getTextVerticalAlignment(), eng::TextVAlignment::BOTTOM);

    auto bm = newLabelBM({.path = "layout3d/fnt/num_jsq.fnt", .scale = 2});
    EXPECT_EQ(bm->getString(), "");
    EXPECT_EQ(bm->getFntFile(), "layout3d/fnt/num_jsq.fnt");

    auto scroll = newScroll({.size = eng::Size{100, 200}});
    EXPECT_EQ(scroll->getDirection(), eng::ScrollView::Direction::VERTICAL);
    EXPECT_EQ(scroll->getContentSize(), eng::Size(100, 200));
}

TEST_F(WidgetFactory, SpritesNeedAPath) {
    // Unlike newImg, which builds an empty widget, these two builders return nothing without a
    // path.
    EXPECT_FALSE(newSpri({}));
    EXPECT_FALSE(newProgress({.type = eng::ProgressTimer::Type::BAR}));
    auto file = newSpri({.path = "clock_bg.png", .ctype = 2});  // anything but 1 is a file
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->texture().fromSheet);
    auto frame = newSpri({.path = "clock_bg.png", .ctype = CTYPE_FRAME});
    EXPECT_TRUE(frame->texture().fromSheet);
    auto bar = newProgress({.path = "p.png", .type = eng::ProgressTimer::Type::BAR, .changerate = eng::Vec2{1, 0},
                            .midpoint = eng::Vec2{0, 0.5f}, .reverse = true});
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getType(), eng::ProgressTimer::Type::BAR);
    EXPECT_EQ(bar->getBarChangeRate(), eng::Vec2(1, 0));
    EXPECT_TRUE(bar->isReverseDirection());
}

TEST_F(WidgetFactory, HostWidgetsOnlyWhenOffered) {
    auto rich = newRichLabel({.font = 18, .color = eng::Color3B{9, 9, 9}, .max_width = 300});
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich->m_font, "Arial");
    EXPECT_EQ(rich->m_int_max_width, 300);
    // The start text is cut to length: 12345678 with a length of 6 leaves 123456.
    auto edit = newEdit({.hint = "请输入", .size = eng::Size{200, 40}, .font = 22, .length = 6, .str = "12345678"});
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->fontName(), "Arial");
    EXPECT_EQ(edit->getPlaceHolder(), "请输入");
    EXPECT_EQ(edit->getText(), "123456");
    // The names are removed only after the widgets above were built. From here the builders return
    // nothing, where the small button falls back to the engine's own.
    host.remove("UIRichText");
    host.remove("UIEditBox");
    host.remove("UILabelEx");
    EXPECT_FALSE(newRichLabel({}));
    EXPECT_FALSE(newEdit({}));
    EXPECT_FALSE(newLabelEx({}));
}

TEST_F(WidgetFactory, WrappingLabelBreaksOnlyWhenTooWide) {
    auto label = newLabelEx2({.font = 20});
    label->setTextEx("abc", 100);  // 30 px wide: fits
    EXPECT_EQ(label->getString(), "abc");
    // Two characters take 40 of the 50 px and a third would need 60, so the line breaks there.
    label->setTextEx("一二三四五", 50);  // 20 px a character: two and a half per line
    EXPECT_EQ(label->getString(), "一二\n三四\n五");
    // ab is 20 px; adding 一 makes 40, and 一 with c makes 30, both over 25, so the text breaks
    // twice.
    label->setTextEx("ab一c", 25);
    EXPECT_EQ(label->getString(), "ab\n一\nc");
}

TEST_F(WidgetFactory, ChildrenListWithOrWithoutSelf) {
    auto node = newImg({});
    EXPECT_TRUE(getAllChild(node).empty());
    EXPECT_EQ(getAllChild(node, true), std::vector<eng::Node*>{node.get()});
    auto a = newImg({}), b = newImg({});
    // The second argument is the z order, so b with 1 comes before a with 5 although it was added
    // later; the node itself goes last. A null node gives an empty list even when self is asked
    // for.
    node->addChild(a, 5);
    node->addChild(b, 1);
    EXPECT_EQ(getAllChild(node, true), (std::vector<eng::Node*>{b.get(), a.get(), node.get()}));
    EXPECT_TRUE(getAllChild(nullptr, true).empty());
}

TEST_F(WidgetFactory, ShakeRunsItsRounds) {
    // One round: 0.25 s wait and five rotations of 0.125 s.
    struct Case { std::optional<double> loop; bool forever; double rounds; };
    // loop is cut to a whole number, so 2.7 runs 2 rounds. Values below 1, such as 0.5 or -3, and
    // no loop at all run without end.
    const Case cases[] = {{2.7, false, 2}, {1, false, 1}, {0.5, true, 0}, {0, true, 0}, {-3, true, 0}, {std::nullopt, true, 0}};
    for (const auto& c : cases) {
        auto node = newImg({});
        eng::Ref<eng::Scene> scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        scene->addChild(node);
        node->runAction(action_tools::getShakeAct(0.25f, 0.125f, 10, c.loop));
        step(0.25 + 0.0625);  // halfway through the first rotation
        EXPECT_GT(node->getRotation(), 0);
        if (c.forever) {
            step(3);
            EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        } else {
            // A round lasts 0.875 s, and 0.3125 s have run. For 2 rounds this step is 1.375 s,
            // reaching 1.6875 s of 1.75 s; the next 0.125 s passes the end, where the rotation is
            // back at 0.
            step(c.rounds * 0.875 - 0.25 - 0.125);  // just before the last round ends
            EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << *c.loop;
            step(0.125);
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << *c.loop;
            EXPECT_FLOAT_EQ(node->getRotation(), 0);
        }
        eng::Director::reset();
    }
}
