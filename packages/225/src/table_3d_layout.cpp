/*
 * Builds the room's background, table and wind clock as one node tree and then works on it through
 * raw pointers. init comes first: it clears any earlier build, loads the clock's sprite sheet and
 * places the pieces by the view's proportions. Callers can then swap the skin, turn the clock to a
 * wind, light sides or start the count-down, whose scheduled tick lowers _time and calls the
 * stored time-up function. destroy stops the tick and nulls the pointers, after which the display
 * methods do nothing.
 */
#include "table_3d_layout.h"

#include <algorithm>
#include <cmath>

#include "cards_3d_config.h"
#include "eng/action.h"
#include "eng/resources.h"
#include "g_tools/control_tools.h"
#include "host/script.h"

namespace {

constexpr const char* kTickKey = "table_3d_layout.time";

std::string tableSheet() { return std::string(Layout3DpListPath) + "table.plist"; }

// Side number and light number of a view.
int sideNumber(int view) {
    switch (view) {
        case UserIndex::down: return 1;
        case UserIndex::right: return 2;
        case UserIndex::up: return 3;
        case UserIndex::left: return 4;
        default: return 0;
    }
}
// Lights are numbered apart from sides: right is side 2 but light 1, so the two numbers can't
// stand in for each other.
int lightNumber(int view) {
    switch (view) {
        case UserIndex::down: return 4;
        case UserIndex::right: return 1;
        case UserIndex::up: return 3;
        case UserIndex::left: return 2;
        default: return 0;
    }
}

// Returns a raw pointer: the local reference ends here and the parent keeps the image, so the
// pointer holds only while the image stays in the tree.
eng::ImageView* addImage(eng::Node* parent, const control_tools::ImgOpts& o, const std::string& name, int z = 0) {
    auto img = control_tools::newImg(o);
    img->setName(name);
    parent->addChild(img, z);
    return img.get();
}

}  // namespace

table_3d_layout& table_3d_layout::instance() { return script::per_visit<table_3d_layout>(); }

// The tick's lambda holds this, so it has to be off the view before the object goes.
table_3d_layout::~table_3d_layout() {
    if (_view_keep) _view_keep->unschedule(kTickKey);
    if (_sheet_loaded) eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(tableSheet());
}

std::string table_3d_layout::skinFolder(int skin) {
    return std::string(Layout3DTablePath) + std::to_string(skin + 1) + "/";
}

std::string table_3d_layout::windFrame(int wind, int view) {
    return "clock_" + std::to_string(wind) + "_" + std::to_string(sideNumber(view)) + "1.png";
}
std::string table_3d_layout::glowFrame(int wind, int view) {
    return "clock_" + std::to_string(wind) + "_" + std::to_string(sideNumber(view)) + "2.png";
}
std::string table_3d_layout::lightFrame(int view) { return "clock_guang" + std::to_string(lightNumber(view)) + ".png"; }

void table_3d_layout::init(eng::Node* root, eng::Size viewSize, int skin) {
    if (!root) script::raise("table_3d_layout::init without a root");
    destroy();
    _view_size = viewSize;
    const float W = viewSize.width, H = viewSize.height;
    const float k = H / 750.f;

    _view = addImage(root, {}, "_view");
    _view_keep = _view;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(tableSheet());
    _sheet_loaded = true;

    const std::string folder = skinFolder(skin);
    _bg = addImage(_view, {.path = folder + "room_bg1.jpg", .scale = k}, "_bg");
    _table_old = addImage(_view, {}, "_table_old");
    _left_table_bg = addImage(_table_old, {.path = folder + "table1.png", .scale = k}, "_left_table_bg");
    _mid_table_bg = addImage(_table_old, {.path = folder + "table2.png"}, "_mid_table_bg");
    _right_table_bg = addImage(_table_old, {.path = folder + "table3.png", .scale = k}, "_right_table_bg");
    _table = addImage(_view, {.path = folder + "table.png", .scale = k}, "_table");

    // Wider than 17:9 (compared without division): one-piece table, side pieces stepped in.
    const bool wide = W * 9 > H * 17;
    // On a 1624 by 750 view 14616 exceeds 12750, so each side piece moves in by 130; at 1334 by
    // 750 it is 12006 and the gap is 0.
    const float gap = wide ? 260 * k : 0;
    _table_old->setVisible(!wide);
    _table->setVisible(wide);

    const float lw = _left_table_bg->getTextureSize().width * k;
    const float rw = _right_table_bg->getTextureSize().width * k;
    // The middle fills what the sides leave, but at least 640 * k. With W 1334, k 1 and sides 300
    // wide, m is 734 and the left centre -517, which puts its outer edge at -667, the view's edge.
    // The sides are placed even while _table_old is hidden, since the tile kit reads their x.
    const float m = std::max(W - lw - rw, 640 * k);
    _left_table_bg->setPosition(-m / 2 - lw / 2 + gap / 2, 0);
    _right_table_bg->setPosition(m / 2 + rw / 2 - gap / 2, 0);
    const float midW = _mid_table_bg->getTextureSize().width;
    // The width stretches to m while the height keeps k; a texture without width would divide by
    // zero, hence the 1.
    _mid_table_bg->setScale(midW > 0 ? m / midW : 1, k);
    _mid_table_bg->setPosition(0, 0);

    _left_table_mask = addImage(_view, {.path = std::string(Layout3DTablePath) + "tablemask1.png", .scale = k,
                                        .anchor = eng::Vec2{0, 0.5f}},
                                "_left_table_mask");
    _left_table_mask->setPosition(-850 * k, 0);
    _right_table_mask = addImage(_view, {.path = std::string(Layout3DTablePath) + "tablemask3.png", .scale = k,
                                         .anchor = eng::Vec2{1, 0.5f}},
                                 "_right_table_mask");
    _right_table_mask->setPosition(850 * k, 0);

    _clock = addImage(_view, {.path = "clock_bg.png", .ctype = control_tools::CTYPE_FRAME}, "_clock");
    _clock->setPosition(0, 30);
    const eng::Size cs = _clock->getContentSize();
    auto* inner = addImage(_clock, {.path = "clock_bg2.png", .ctype = control_tools::CTYPE_FRAME}, "_clock_bg2");
    inner->setPosition(cs.width / 2, cs.height / 2);
    // Needs _clock set, or it returns early. The parts it makes take z 1 to 3 and the label 10, so
    // the digits stay on top.
    setSelfDirection(TableFeng::none);
    auto lbl = control_tools::newLabelBM({.path = std::string(Layout3DFontPath) + "num_jsq.fnt"});
    lbl->setName("label");
    lbl->setPosition(cs.width / 2, cs.height / 2 + 5);
    _clock->addChild(lbl, 10);
    label = lbl.get();
    _clock->setVisible(false);
}

// Swaps textures only: positions and the middle's stretch stay as init worked them out from its
// own skin's widths.
void table_3d_layout::updateTable(std::optional<int> skin) {
    if (!_view) return;
    const std::string folder = skin ? skinFolder(*skin) : std::string(Layout3DTablePath);
    _bg->loadTexture(folder + "room_bg1.jpg");
    _table->loadTexture(folder + "table.png");
    _left_table_bg->loadTexture(folder + "table1.png");
    _mid_table_bg->loadTexture(folder + "table2.png");
    _right_table_bg->loadTexture(folder + "table3.png");
}

void table_3d_layout::showDirectionClock(bool show) {
    if (_clock) _clock->setVisible(show);
}

// A wind out of range counts as none. The parts are made anew, which ends a running pulse and puts
// out lit sides, so lighting has to be set again afterwards. With none there are no characters,
// but glows and lights still exist at opacity 0.
void table_3d_layout::setSelfDirection(int wind) {
    if (!_clock) return;
    if (wind < TableFeng::none || wind > TableFeng::south) wind = TableFeng::none;
    _wind = wind;
    for (auto* list : {&zi, &di, &light}) {
        for (auto*& part : *list) {
            if (part) part->removeFromParent();
            part = nullptr;
        }
    }
    const eng::Size cs = _clock->getContentSize();
    const eng::Vec2 centre{cs.width / 2, cs.height / 2};
    for (int view = 1; view <= 4; ++view) {
        const std::string idx = "[" + std::to_string(view) + "]";
        if (wind != TableFeng::none) {
            zi[view] = addImage(_clock, {.path = windFrame(wind, view), .ctype = control_tools::CTYPE_FRAME}, "zi" + idx, 1);
            zi[view]->setPosition(centre);
        }
        di[view] = addImage(_clock, {.path = glowFrame(wind, view), .ctype = control_tools::CTYPE_FRAME, .opacity = 0},
                            "di" + idx, 2);
        di[view]->setPosition(centre);
        light[view] = addImage(_clock, {.path = lightFrame(view), .ctype = control_tools::CTYPE_FRAME, .opacity = 0},
                               "light" + idx, 3);
        light[view]->setPosition(centre.x, centre.y - 9);
    }
}

// Leaves other glows running, so turnOffAll has to come first when just one side should pulse.
// Stopping this glow's own actions keeps repeated calls from stacking pulses.
void table_3d_layout::lightDirection(int view) {
    if (!UserIndex::valid(view) || !di[view]) return;
    auto* glow = di[view];
    glow->setVisible(true);
    glow->stopAllActions();
    glow->runAction(eng::RepeatForever::create(eng::Sequence::create({eng::FadeIn::create(1), eng::FadeOut::create(1)})));
}

void table_3d_layout::turnOffAll() {
    for (auto* glow : di) {
        if (!glow) continue;
        glow->stopAllActions();
        glow->setOpacity(0);
    }
}

void table_3d_layout::lightLightDirection(int view) {
    if (!UserIndex::valid(view) || !light[view]) return;
    light[view]->setVisible(true);
    light[view]->setOpacity(255);
}

void table_3d_layout::turnOffAllLight() {
    for (auto* l : light) {
        if (!l) continue;
        l->setVisible(false);
        l->setOpacity(0);
    }
}

void table_3d_layout::showTime(bool show) {
    if (label) label->setVisible(show);
}

void table_3d_layout::showNumber(int n) {
    if (!label) return;
    n = std::clamp(n, 0, 99);
    label->setString((n < 10 ? "0" : "") + std::to_string(n));
}

// Without autoRun only the digits change, and a count-down already under way goes on. With it, the
// tick is set again under the same key, so one count-down runs at a time.
void table_3d_layout::setTime(int n, bool autoRun) {
    n = std::clamp(n, 0, 99);
    showNumber(n);
    if (!autoRun || !_view) return;
    _time = n;
    _view->unschedule(kTickKey);
    _view->schedule([this](float dt) { tick(dt); }, 0.1f, kTickKey);
    _time_schedule = true;
}

// From 3, the ticks 2.9 to 2.0 show 03, 0.9 to 0.0 show 01, -0.1 shows 00 and -0.2 ends the count.
void table_3d_layout::tick(float dt) {
    // The scheduler hands over its interval in single precision; count in whole microseconds so that ticks of
    // 0.1 s add up to exact tenths and the thresholds below hold at their nominal times.
    constexpr double kEps = 1e-9;
    _time -= std::round(static_cast<double>(dt) * 1e6) / 1e6;
    if (_time < -0.1 - kEps) {
        showNumber(0);
        // Tick and flag are cleared before the callback so that it may call setTime again;
        // unscheduling afterwards would kill the new count-down.
        if (_view) _view->unschedule(kTickKey);
        _time_schedule = false;
        if (_timeup_function) {
            auto fn = _timeup_function;  // the callback may replace it
            fn();
        }
    } else if (_time < -kEps) {
        showNumber(0);
    } else {
        showNumber(static_cast<int>(std::floor(_time + kEps)) + 1);
    }
}

// An empty function is ignored and the former one stays; destroy does not drop it either.
void table_3d_layout::setTimeUpFunc(std::function<void()> fn) {
    if (fn) _timeup_function = std::move(fn);
}

// The tick is taken off while _view_keep still holds the view, and the flag keeps the sheet from
// being removed twice.
void table_3d_layout::destroy() {
    if (_view_keep) _view_keep->unschedule(kTickKey);
    _time_schedule = false;
    if (_sheet_loaded) {
        eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(tableSheet());
        _sheet_loaded = false;
    }
    _view_keep.reset();
    _view = _bg = _table_old = _left_table_bg = _mid_table_bg = _right_table_bg = _table = nullptr;
    _left_table_mask = _right_table_mask = _clock = nullptr;
    zi.fill(nullptr);
    di.fill(nullptr);
    light.fill(nullptr);
    label = nullptr;
}
