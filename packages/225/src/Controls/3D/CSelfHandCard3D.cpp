/*
 * Draws one tile as a body image with four children: the face, a corner mark, a dimming mask and a
 * ready mark. A layout record, read from JSON by readItem or built directly as an Item, goes to
 * init, which dresses the parts and leaves the tile hidden; showCard then sets the value and makes
 * it visible. lay joins both steps and skips them when _laid and the present state of the nodes
 * show that nothing would change. Methods that change the value, the face or the corner mark reset
 * _laid, so the next lay runs in full. Touches travel from the widget to a stored position and on
 * to the owner.
 */
#include "Controls/3D/CSelfHandCard3D.h"

#include <initializer_list>

#include "cards_3d_config.h"
#include "eng/action.h"
#include "eng/resources.h"

CSelfHandCard3D::CSelfHandCard3D() { setName("CSelfHandCard3D"); }

namespace {
// The dimming over a body shows the body's own frame: it takes the body's look-up rather than make it again.
class BodyMask : public eng::ImageView {
public:
    void takeFrame(const eng::TextureInfo& tex, eng::Size size, unsigned generation) {
        _tex = tex;
        _texSize = size;
        _texGeneration = generation;
    }
};

const std::string kTingFrame = "ting_tip.png";
const std::string kBackFrame = "bottom_extra_an.png";

// The ready mark's size: it stands while the engine's resources are unchanged, as a look-up would give
// the same.
card3d::FrameSize tingSize() {
    static unsigned generation = 0;
    static card3d::FrameSize size;
    if (generation != eng::resourceGeneration()) {
        size = card3d::frame_size(kTingFrame);
        generation = eng::resourceGeneration();
    }
    return size;
}
}  // namespace

card3d::LayoutInfo CSelfHandCard3D::makeDummyHandCardLayoutInfo() {
    card3d::LayoutInfo info;
    info.own = {
        {"id", 0},
        {"ground", {{"file", "bottom_extra_bg.png"}, {"x", 0}, {"y", 0}, {"scale", 1.0}}},
        {"card", {{"file", "hand_card_{NUM}.png"}, {"x", -36}, {"y", -38}, {"scale", 0.7}}},
        {"corner", {{"file", "corner_{NUM}_7.png"}, {"x", -21}, {"y", -16}, {"scale", 1}}},
        {"zorder", 16},
    };
    info.base_x = 0;
    info.base_y = 0;
    info.base_z = 300;
    return info;
}

// The dummy record, read.
static CSelfHandCard3D::Item dummyItem() {
    CSelfHandCard3D::Item item;
    item.ground = "bottom_extra_bg.png";
    item.card = "hand_card_{NUM}.png";
    item.card_at = {-36, -38, 0.7f};
    item.corner = "corner_{NUM}_7.png";
    item.corner_at = {-21, -16, 1};
    item.has_card = item.has_corner = true;
    // The sum readItem would form from base_z 300 and zorder 16 of the JSON record above. The two
    // dummy records describe the same tile, so a change to one needs the same change in the other.
    item.z = 300 + 16;
    return item;
}

eng::Ref<CSelfHandCard3D> CSelfHandCard3D::create() {
    static const Item dummy = dummyItem();
    return createWith(dummy);
}

eng::Ref<CSelfHandCard3D> CSelfHandCard3D::createWith(const Item& item) {
    auto tile = eng::make<CSelfHandCard3D>();
    tile->init(item);
    return tile;
}

eng::Ref<CSelfHandCard3D> CSelfHandCard3D::create(const card3d::LayoutInfo& info) {
    auto tile = eng::make<CSelfHandCard3D>();
    tile->init(info);
    return tile;
}

// Makes each child only if it is missing, because init may run any number of times on one tile.
// The members are plain pointers; addChild leaves the tile holding the children.
void CSelfHandCard3D::makeChildren() {
    if (!_card_img) _card_img = card3d::add_part_image(this, "_card_img", true);
    if (!_corner_img) _corner_img = card3d::add_part_image(this, "_corner_img");
    if (!_card_mask) {
        auto mask = eng::make<BodyMask>();
        mask->setName("_card_mask");
        mask->setVisible(false);
        _card_mask = mask.get();
        addChild(mask, 0);
    }
    if (!_ting) {
        auto ting = card3d::frame_image("ting_tip.png");
        ting->setName("_ting");
        ting->setVisible(false);
        _ting = ting.get();
        addChild(ting, 0);
    }
}

void CSelfHandCard3D::init(const card3d::LayoutInfo& info) {
    if (const std::optional<Item> item = readItem(info)) return init(*item);
    // A record without a body keeps the old look and hides the tile. The last lay is forgotten so
    // that the next one dresses the tile again.
    _laid.reset();
    makeChildren();
    _card_mask->setVisible(_is_dark);
    setVisible(false);
}

std::optional<CSelfHandCard3D::Item> CSelfHandCard3D::readItem(const card3d::LayoutInfo& info) {
    static constexpr std::string_view kKeys[] = {"ground", "card", "corner", "zorder"};
    const auto [ground, card, corner, zorder] = card3d::members(info.item(), kKeys);
    if (!card3d::if_object(ground)) return std::nullopt;
    Item item;
    // The item's own z-order is added to the base: base 300 with zorder 16 gives 316, and a
    // missing zorder counts as 0.
    item.z = info.base_z + (zorder ? card3d::int_of(*zorder, 0) : 0);
    card3d::Part part = card3d::read_part(*ground, info.base_x, info.base_y);
    item.ground = std::move(part.file);
    item.ground_at = part.at;
    if (card3d::if_object(card)) {
        // Read with base (0, 0), unlike the body, because this place is relative to the body; init
        // turns it into a child position once the body's frame size is known.
        part = card3d::read_part(*card, 0, 0);
        item.has_card = true;
        item.card_at = part.at;
        item.card = std::move(part.file);
    }
    if (card3d::if_object(corner)) {
        part = card3d::read_part(*corner, 0, 0);
        item.has_corner = true;
        item.corner_at = part.at;
        item.corner = std::move(part.file);
    }
    return item;
}

void CSelfHandCard3D::init(const Item& item, const card3d::Place& at) {
    _laid.reset();
    makeChildren();
    _ground_path = item.ground;
    _shows_back = false;
    const card3d::FrameSize fs = card3d::dress_body(this, _ground_path, at, item.z);
    if (item.has_card) {
        card3d::put(_card_img, card3d::part_place(item.card_at, fs));
        if (_card_path != item.card) {
            _card_path = item.card;
            // A new face template makes the remembered face stale even for the same value, so this
            // forces setCardValue to load the frame again.
            _face_value = InvalidValue;
        }
    }
    if (item.has_corner) {
        _corner_place = card3d::part_place(item.corner_at, fs);
        card3d::put(_corner_img, _corner_place);
        _corner_path = item.corner;
    }
    // The mask in the body's frame, as the body just looked it up.
    static_cast<BodyMask*>(_card_mask)->takeFrame(_tex, _texSize, _texGeneration);
    _card_mask->setContentSize({fs.width, fs.height});
    card3d::dress_mask(_card_mask, nullptr, fs, item.z);
    const card3d::FrameSize ts = tingSize();
    // Puts the mark's position half its own height above the body's upper edge: a body 100 high
    // and a mark 20 high give y = 50 + 50 + 10 = 110.
    _ting->setPosition(fs.width / 2, fs.height / 2 + fs.height / 2 + ts.height / 2);
    _ting->setLocalZOrder(item.z);
    _ting->setVisible(false);
    // Darkness belongs to the tile, not to the record, so it survives a new init.
    _card_mask->setVisible(_is_dark);
    setVisible(false);
}

const std::string& CSelfHandCard3D::bodyFrame() const { return _shows_back ? kBackFrame : _ground_path; }

bool CSelfHandCard3D::sameLook(const Item& a, const Item& b) {
    return a.z == b.z && a.has_card == b.has_card && a.has_corner == b.has_corner && a.card_at == b.card_at &&
           a.corner_at == b.corner_at && a.ground == b.ground && a.card == b.card && a.corner == b.corner;
}

bool CSelfHandCard3D::lay(const Look& look, const card3d::Place& at, int value, int corner_id) {
    // stillLaid has to be answered before layTile touches the tile. layTile stores _laid only
    // after init and showCard, since both of them reset it.
    return layTile(*this, _laid, stillLaid(look, value, corner_id), look, at, value, corner_id);
}

// Whether init(item) and showCard(value, corner_id) would leave everything but the tile's own place as it
// is: the inputs of the last lay, with the same look-ups, and nothing faded, raised or shown since. The
// parts' frames and places come from init alone, which forgets the last lay.
bool CSelfHandCard3D::stillLaid(const Look& look, int value, int corner_id) const {
    if (!_laid || _laid->value != value || _laid->corner_id != corner_id ||
        _laid->generation != eng::resourceGeneration())
        return false;
    // The pointer comparison is the quick path; two separately made records with equal contents
    // count as the same look too.
    if (_laid->look != look && !sameLook(*_laid->look, *look)) return false;
    // These can be changed through the base class, which leaves _laid alone, so the nodes
    // themselves are asked.
    if (!isVisible() || getOpacity() != 255 || getLocalZOrder() != look->z) return false;
    if (_ting->isVisible() || _card_mask->isVisible() != _is_dark ||
        _card_mask->getOpacity() != card3d::kMaskOpacity)
        return false;
    // Laying InvalidValue would hide face and corner and clear the darkness, so it may be skipped
    // only if all three are already so.
    if (value == InvalidValue) return !_is_dark && !_card_img->isVisible() && !_corner_img->isVisible();
    if (_corner_img->getOpacity() != 255) return false;
    if (corner_id == 0 && _corner_img->isVisible()) return false;
    // 0 hides the corner and 1 to 7 show it. For another number, such as 9, showCorner returns
    // early and leaves the corner as it is, so there is nothing to compare.
    if (corner_id >= 1 && corner_id <= 7 && !_corner_img->isVisible()) return false;
    // setCardValue touches the face only under this same condition; otherwise its state does not
    // matter here.
    if (!_card_path.empty() && card3d::has_face(_visual_value))
        return _card_img->isVisible() && _card_img->getOpacity() == 255;
    return true;
}

// InvalidValue hides the face and corner, clears the darkness and returns before the opacity is
// restored. Other values set body, face and corner back to full opacity, which undoes an earlier
// setCardOpacity.
void CSelfHandCard3D::setCardValue(int value, int corner_id, bool show_mask) {
    _laid.reset();
    _card_value = value;
    if (value == InvalidValue) {
        _visual_value = InvalidValue;
        _card_img->setVisible(false);
        _corner_img->setVisible(false);
        hideMask();
        return;
    }
    _visual_value = cardFaceValue(value);
    if (!_card_path.empty() && card3d::has_face(_visual_value)) {
        // Taken before the load, so that if the resources changed during it, the stored number
        // would be the older one and the next call would load again.
        const unsigned generation = eng::resourceGeneration();
        if (_face_value != _visual_value || _face_generation != generation) {
            card3d::FrameLookups::instance().load(_card_img, _card_path, _visual_value);
            _face_value = _visual_value;
            _face_generation = generation;
        }
        _card_img->setVisible(true);
        _card_img->setOpacity(255);
    }
    setOpacity(255);
    _corner_img->setOpacity(255);
    if (corner_id != 0)
        showCorner(corner_id);
    else
        hideCorner();
    // show_mask can only switch darkness on. With false, a tile already dark stays dark; hideMask
    // or InvalidValue clears it.
    if (show_mask)
        showMask();
    else
        _card_mask->setVisible(_is_dark);
}

void CSelfHandCard3D::setCanTouch(bool on) {
    if (on) {
        setTouchEnabled(true);
        // The owner is looked up when a touch arrives, not here, so setController may be called
        // before or after this.
        addTouchEventListener([this](eng::Widget* sender, TouchType type) { touchEvent(sender, type); });
    } else {
        setTouchEnabled(false);
    }
}

void CSelfHandCard3D::showTing(int index) {
    _laid.reset();
    static const char* const kFrames[] = {"", "ting_tip.png", "ting_tip_da.png", "ting_tip_duo.png"};
    // Entry 0 of the table is a filler so that the index is used directly. init hides the mark but
    // keeps its frame: after showTing(2), a new init and showTing(0), the mark still shows
    // "ting_tip_da.png".
    if (index >= 1 && index <= 3) _ting->loadTexture(kFrames[index], eng::TextureResType::PLIST);
    _ting->setVisible(true);
}

void CSelfHandCard3D::hideTing() { _ting->setVisible(false); }

void CSelfHandCard3D::touchEvent(eng::Widget* sender, TouchType type) {
    // While paused, the event is dropped whole: the stored position stays and the owner hears
    // nothing.
    if (_touch_paused) return;
    switch (type) {
        case TouchType::BEGAN: _touch_pos = getTouchBeganPosition(); break;
        case TouchType::MOVED: _touch_pos = getTouchMovePosition(); break;
        case TouchType::ENDED: _touch_pos = getTouchEndPosition(); break;
        // A cancelled touch has no position of its own here, so the last move position stands in
        // for it.
        case TouchType::CANCELED: _touch_pos = getTouchMovePosition(); break;
        default: _touch_pos.reset(); break;
    }
    // Comes after the position is stored, so the owner can read getTouchPos() for this very event.
    if (_controller) _controller->touchEvent(sender, type, this);
}

// _laid is kept: stillLaid compares the mask with _is_dark, and init would preserve the darkness
// anyway, so a dark tile with a valid value can still skip its lay.
void CSelfHandCard3D::showMask() {
    _is_dark = true;
    _card_mask->setOpacity(card3d::kMaskOpacity);
    _card_mask->setVisible(true);
}

void CSelfHandCard3D::hideMask() {
    _is_dark = false;
    _card_mask->setVisible(false);
}

void CSelfHandCard3D::showCorner(int corner_id) {
    _laid.reset();
    // A number outside 1 to 7 leaves the present mark untouched and does not hide it; hiding takes
    // hideCorner.
    if (corner_id < 1 || corner_id > 7) return;
    if (!_corner_path.empty())
        card3d::FrameLookups::instance().load(_corner_img, _corner_path, corner_id);
    card3d::put(_corner_img, _corner_place);
    _corner_img->setVisible(true);
}

void CSelfHandCard3D::hideCorner() {
    _laid.reset();
    _corner_img->setVisible(false);
}

void CSelfHandCard3D::setCardOpacity(uint8_t opacity) {
    _laid.reset();
    setOpacity(opacity);
    _card_img->setOpacity(opacity);
    _corner_img->setOpacity(opacity);
}

namespace {
// The body, its face and its corner mark fade together, each dropping what it was running.
template <class Fade>
void fade_parts(std::initializer_list<eng::Node*> parts, float seconds) {
    for (eng::Node* n : parts) {
        // On the tile itself this also ends a movement in progress, so a move meant to run along
        // with the fade must be started after it.
        n->stopAllActions();
        n->runAction(Fade::create(seconds));
    }
}
}  // namespace

void CSelfHandCard3D::fadeIn(float seconds) {
    _laid.reset();
    fade_parts<eng::FadeIn>({this, _card_img, _corner_img}, seconds);
}

void CSelfHandCard3D::fadeOut(float seconds) {
    _laid.reset();
    fade_parts<eng::FadeOut>({this, _card_img, _corner_img}, seconds);
}

void CSelfHandCard3D::showBack() {
    _laid.reset();
    // The old value is lost here, so a later showCard() without a value shows no face.
    setCardValue(InvalidValue);
    _corner_img->setVisible(false);
    hideMask();
    _ting->setVisible(false);
    // Makes bodyFrame() name the back. Only init clears this and puts the ground frame on again;
    // showCard leaves the body alone.
    _shows_back = true;
    loadTexture(kBackFrame, eng::TextureResType::PLIST);
}

void CSelfHandCard3D::showCard(std::optional<int> value, int corner_id, bool show_mask) {
    // Without a value the current one is shown again, but the corner is not remembered: showCard()
    // passes 0 and hides it. After hideCard the current value is InvalidValue, so a value must be
    // given to see a face.
    setCardValue(value.value_or(_card_value), corner_id, show_mask);
    setVisible(true);
}

void CSelfHandCard3D::hideCard() {
    _laid.reset();
    _card_value = InvalidValue;
    _visual_value = InvalidValue;
    setVisible(false);
}
