/*
 * Builds the help panel and switches its scroll view between two sets of stacked pictures. The
 * three buttons share one listener, btnEvent(), which finds the sender in _btn_index and closes
 * the form or picks a tab. Both tabs go through showPage(), which sets the button states and
 * refills the scroll view. showForm() and hideForm() animate the scale of the inner panel, while
 * the backdrop is switched by visibility.
 */
#include "Controls/CHelpForm.h"

#include <algorithm>

#include "eng/action.h"
#include "g_tools/action_tools.h"
#include "g_tools/audio_engine.h"
#include "g_tools/control_tools.h"
#include "game_data.h"

namespace {

constexpr float kPageX = 408;
constexpr float kPageBottom = -4;

}  // namespace

CHelpForm::CHelpForm() { setName("CHelpForm"); }
CHelpForm::~CHelpForm() = default;

// The children are built after construction, through ctor() and init(). init() adds a full set of
// children whenever it runs, so it should run once per form.
eng::Ref<CHelpForm> CHelpForm::create() {
    auto f = eng::make<CHelpForm>();
    f->ctor();
    return f;
}

void CHelpForm::ctor() { init(); }

void CHelpForm::init() {
    const auto& size = game_data::instance().view_size;
    loadTexture("bg_black.png", eng::TextureResType::PLIST);
    setScale9Enabled(true);
    setContentSize(size);
    setTouchEnabled(false);
    // The smaller ratio lets the panel fit both ways: a 1280 x 640 view gives min(1.33, 1) = 1. It
    // takes effect in showForm(), as the end value of the opening animation.
    _form_scale = std::min(size.width / 960, size.height / 640);

    auto form = eng::ImageView::create("help_bg.png", eng::TextureResType::PLIST);
    form->setName("_bg_form");
    form->setPosition({size.width / 2, size.height / 2});
    addChild(form);
    _bg_form = form.get();
    const auto fs = form->getContentSize();
    const eng::Vec2 c{fs.width / 2, fs.height / 2};

    auto hint = eng::ImageView::create("help_title.png", eng::TextureResType::PLIST);
    hint->setName("_img_hint");
    hint->setPosition(c + eng::Vec2{0, 238});
    form->addChild(hint);
    _img_hint = hint.get();

    auto close = control_tools::newBtn({.small = true, .normal = std::string("hlep_close.png"),
                                        .ctype = control_tools::CTYPE_FRAME});
    close->setName("_btn_close");
    close->setPosition(c + eng::Vec2{365, 235});
    form->addChild(close, 2);
    _btn_close = close.get();

    auto bar = eng::ImageView::create("btn_bg.png", eng::TextureResType::PLIST);
    bar->setName("_select_bg");
    bar->setPosition(c + eng::Vec2{0, 175});
    form->addChild(bar, 1);
    _select_bg = bar.get();
    const auto bs = bar->getContentSize();
    const eng::Vec2 bc{bs.width / 2, bs.height / 2};

    // Tabs show their selected look while disabled.
    auto rule = eng::Button::create("help_1.png", "help_1.png", "help_1_select.png", eng::TextureResType::PLIST);
    rule->setName("_btn_rule");
    rule->setPosition(bc + eng::Vec2{-193.5f, -4});
    bar->addChild(rule);
    _btn_rule = rule.get();
    auto grade = eng::Button::create("help_2.png", "help_2.png", "help_2_select.png", eng::TextureResType::PLIST);
    grade->setName("_btn_grade");
    grade->setPosition(bc + eng::Vec2{193.5f, -4});
    bar->addChild(grade);
    _btn_grade = grade.get();

    // The table has to be filled after the three buttons exist; btnEvent() ignores widgets that
    // are not in it.
    _btn_index = {{_btn_close, BtnIndex::Close}, {_btn_rule, BtnIndex::rule}, {_btn_grade, BtnIndex::grade}};
    for (auto& [w, i] : _btn_index) {
        w->setTouchEnabled(true);
        w->addTouchEventListener([this](eng::Widget* s, TouchType t) { btnEvent(s, t); });
    }

    auto scroll = control_tools::newScroll({.size = eng::Size{800, 374}});
    scroll->setName("_scroll_view1");
    scroll->setAnchorPoint({0, 0});
    scroll->setPosition({0, c.y - 230});
    form->addChild(scroll, 1);
    _scroll_view1 = scroll.get();

    // Comes last because showPage() uses both tab buttons and the scroll view.
    showRule();
}

void CHelpForm::btnEvent(eng::Widget* sender, TouchType type) {
    if (type != TouchType::ENDED || !sender) return;
    audio_engine::playButtonEffect();
    for (const auto& [w, i] : _btn_index) {
        if (w != sender) continue;
        switch (i) {
            case BtnIndex::Close: hideForm(); break;
            case BtnIndex::rule: showRule(); break;
            case BtnIndex::grade: showGrade(); break;
        }
        return;
    }
}

// The chosen tab is disabled, so it can't be pressed again while its page is open, and the other
// one is enabled. The old pictures are removed before the new ones go in.
void CHelpForm::showPage(const std::vector<std::string>& pictures, bool rule) {
    eng::Button* chosen = rule ? _btn_rule : _btn_grade;
    eng::Button* other = rule ? _btn_grade : _btn_rule;
    chosen->setEnabled(false);
    chosen->setBright(false);
    other->setEnabled(true);
    other->setBright(true);

    _scroll_view1->removeAllChildren();
    std::vector<eng::Ref<eng::ImageView>> imgs;
    float total = 0;
    for (const auto& p : pictures) {
        auto img = eng::ImageView::create(p, eng::TextureResType::PLIST);
        img->setName(p);
        // Anchored at the bottom centre, so the y set below is the picture's lower edge.
        img->setAnchorPoint({0.5f, 0});
        total += img->getContentSize().height;
        imgs.push_back(img);
    }
    // Top to bottom: each picture's bottom lies on the heights of the pictures below it.
    float below = 0;
    // Walks from the last picture to the first, adding up heights. With heights 100, 200 and 300
    // from top to bottom, the last sits at -4, the middle at 296 and the first at 496, and total
    // is 600.
    for (auto it = imgs.rbegin(); it != imgs.rend(); ++it) {
        (*it)->setPosition({kPageX, kPageBottom + below});
        below += (*it)->getContentSize().height;
        _scroll_view1->addChild(*it);
    }
    // The first picture sets the inner width; an empty list gives 0 instead of reading front().
    const float width = imgs.empty() ? 0 : imgs.front()->getContentSize().width;
    _scroll_view1->setInnerContainerSize({width, total});
    _scroll_view1->jumpToTop();
}

void CHelpForm::showRule() { showPage({"rule_1.png", "rule_2.png", "rule_3.png"}, true); }
void CHelpForm::showGrade() { showPage({"grade_1.png", "grade_2.png"}, false); }

// Stopping the panel's actions also cancels a closing sequence still running, whose final step
// would otherwise hide the form just opened. The tab chosen last stays selected, since no page is
// loaded here.
void CHelpForm::showForm() {
    _bg_form->stopAllActions();
    _bg_form->setScale(0);
    setVisible(true);
    _bg_form->runAction(action_tools::scaleTo(0.1f, _form_scale));
}

// The form turns invisible only after the 0.1 second shrink, because the call is the second step
// of the sequence. Stopping earlier actions keeps an unfinished opening from working against the
// shrink.
void CHelpForm::hideForm() {
    _bg_form->stopAllActions();
    _bg_form->runAction(action_tools::sequence({action_tools::scaleTo(0.1f, 0), action_tools::call([this] {
                                                    setVisible(false);
                                                })}));
}
