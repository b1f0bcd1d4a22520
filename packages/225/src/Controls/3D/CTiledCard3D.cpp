/*
 * Reads a layout item into a plain record and builds a tile from it: the node itself shows the
 * body, and its children show the face, the corner mark and the dimming mask. The tile starts
 * hidden; later calls turn it face up, face down or put it away. Frame changes are tied to the
 * resource generation, which lets shows() tell a caller whether a new show would change anything.
 * The child pointers are set in build() and used unchecked afterwards, so a tile has to come from
 * create() or createWith().
 */
#include "Controls/3D/CTiledCard3D.h"

#include "cards_3d_config.h"
#include "eng/resources.h"

namespace {
// Stored in _look_generation to make shows() answer false until setCardValue or showBack records a
// real generation again.
constexpr unsigned kStale = ~0u;
}

CTiledCard3D::CTiledCard3D() { setName("CTiledCard3D"); }

namespace {
// The order has to match the structured bindings in isUsableItem and readItem, which take the
// members by position.
constexpr std::string_view kItemKeys[] = {"ground", "card", "corner", "zorder"};
}

// Applies the same conditions as readItem without building the record, so the two have to change
// together.
bool CTiledCard3D::isUsableItem(const card3d::json& item) {
    const auto [ground, card, corner, zorder] = card3d::members(item, kItemKeys);
    return card3d::if_object(ground) && card3d::if_object(card) && card3d::if_object(corner) &&
           !card3d::string_or(*ground, "file").empty();
}

eng::Ref<CTiledCard3D> CTiledCard3D::create(const card3d::LayoutInfo& info) {
    const std::optional<Item> item = readItem(info);
    return item ? createWith(*item) : nullptr;
}

std::optional<CTiledCard3D::Item> CTiledCard3D::readItem(const card3d::LayoutInfo& info) {
    const auto [ground, card, corner, zorder] = card3d::members(info.item(), kItemKeys);
    if (!card3d::if_object(ground) || !card3d::if_object(card) || !card3d::if_object(corner)) return std::nullopt;
    card3d::Part body = card3d::read_part(*ground, info.base_x, info.base_y);
    if (body.file.empty()) return std::nullopt;
    // Face and mark are read from origin 0, not from the pile's base: their offsets belong to the
    // tile, and build() adds the body size once it is known.
    card3d::Part face = card3d::read_part(*card, 0, 0);
    card3d::Part mark = card3d::read_part(*corner, 0, 0);
    Item read;
    // With a base of 5 and a "zorder" of 2 the tile gets 7; a missing or non-numeric "zorder" adds
    // 0.
    read.z = info.base_z + (zorder ? card3d::int_of(*zorder, 0) : 0);
    read.back = std::move(body.back);
    read.ground = std::move(body.file);
    read.ground_at = body.at;
    read.card = std::move(face.file);
    read.card_at = face.at;
    read.corner = std::move(mark.file);
    read.corner_at = mark.at;
    return read;
}

eng::Ref<CTiledCard3D> CTiledCard3D::createWith(const Item& item) {
    if (item.ground.empty()) return nullptr;
    auto tile = eng::make<CTiledCard3D>();
    tile->build(item);
    return tile;
}

void CTiledCard3D::build(const Item& item) {
    const int z = item.z;
    _back_down_path = item.back;
    _ground_path = item.ground;
    _back_place = item.ground_at;
    // The body comes first because its unscaled size places the other parts. With a body of 80 by
    // 100, a card offset of (-40, -50) lands at (40, 50), the body's middle.
    const card3d::FrameSize fs = card3d::dress_body(this, _ground_path, _back_place, z);

    _card_path = item.card;
    _card_place = card3d::part_place(item.card_at, fs);
    _card_img = card3d::add_part_image(this, "_card_img");
    card3d::put(_card_img, _card_place);

    _corner_path = item.corner;
    _corner_place = card3d::part_place(item.corner_at, fs);
    _corner_img = card3d::add_part_image(this, "_corner_img");
    card3d::put(_corner_img, _corner_place);

    auto mask = card3d::frame_image(_ground_path);
    mask->setName("_card_mask");
    mask->setContentSize({fs.width, fs.height});
    mask->setPosition(fs.width / 2, fs.height / 2);
    mask->setOpacity(card3d::kMaskOpacity);
    mask->setColor(card3d::kMaskColor);
    mask->setVisible(false);
    _card_mask = mask.get();
    addChild(mask, z);

    setVisible(false);
}

// A valid value stands only after setCardValue with it, which put that face on (and its visual value, which
// only that sets to anything but none); a mark only after showCorner with its id. What else a show sets is
// compared as it stands.
bool CTiledCard3D::shows(int value, int corner_id, bool show_mask, unsigned generation) const {
    if (!isVisible() || _card_value != value || _look_generation != generation) return false;
    if (value == InvalidValue) return !_card_img->isVisible();
    if (_face_down || !_card_img->isVisible() || _card_mask->isVisible() != show_mask) return false;
    if (corner_id == 0) return !_corner_img->isVisible();
    if (corner_id >= 1 && corner_id <= 7) return _corner_img->isVisible() && _corner_id == corner_id;
    // An id such as 9 is ignored by showCorner, so whatever mark stands now would also stand after
    // the show.
    return true;
}

bool CTiledCard3D::isHidden() const {
    return !isVisible() && _card_value == InvalidValue && _visual_value == InvalidValue && !_card_mask->isVisible() &&
           !_corner_img->isVisible();
}

void CTiledCard3D::setCardValue(int value, int corner_id, bool show_mask) {
    // Recorded before showCorner runs below, which would otherwise see an old generation and mark
    // the look as stale.
    _look_generation = eng::resourceGeneration();
    _card_value = value;
    if (value == InvalidValue) {
        // Only the face goes; the visual value, the mark, the mask and the body stay as they were.
        _card_img->setVisible(false);
        return;
    }
    _visual_value = cardFaceValue(value);
    // Values outside the face ranges, such as 48 and 49, ask for no frame.
    if (card3d::has_face(_visual_value))
        card3d::FrameLookups::instance().load(_card_img, _card_path, _visual_value);
    // showBack put the back frame on the node itself, so the ground frame has to return before the
    // face is shown.
    if (_face_down) {
        card3d::FrameLookups::instance().load(this, _ground_path);
        _face_down = false;
    }
    card3d::put(_card_img, _card_place);
    _card_img->setVisible(true);
    if (corner_id != 0)
        showCorner(corner_id);
    else
        hideCorner();
    if (show_mask)
        showMask();
    else
        hideMask();
}

// Without a value the stored one is shown again. After hideCard or showBack that is InvalidValue,
// so the tile appears with no face.
void CTiledCard3D::showCard(std::optional<int> value, int corner_id, bool show_mask) {
    setCardValue(value.value_or(_card_value), corner_id, show_mask);
    setVisible(true);
}

// Resets what isHidden() checks. The face image and the face-down flag stay as they are, and the
// next valid setCardValue brings both up to date.
void CTiledCard3D::hideCard() {
    setVisible(false);
    _card_value = InvalidValue;
    _visual_value = InvalidValue;
    hideMask();
    hideCorner();
}

// Does not make a hidden tile visible. The value is dropped too, so a later showCard needs one to
// turn the tile face up.
void CTiledCard3D::showBack() {
    if (_back_down_path.empty()) return;
    _look_generation = eng::resourceGeneration();
    card3d::FrameLookups::instance().load(this, _back_down_path);
    setScale(_back_place.scale);
    _face_down = true;
    _card_value = InvalidValue;
    _visual_value = InvalidValue;
    _card_img->setVisible(false);
    hideCorner();
    hideMask();
}

void CTiledCard3D::showCorner(int corner_id) {
    if (corner_id < 1 || corner_id > 7) return;
    _corner_id = corner_id;
    // If the face dates from generation 4 and the mark is loaded in 5, neither number fits both,
    // so shows() must fail until the face is set again.
    if (_look_generation != eng::resourceGeneration()) _look_generation = kStale;  // the face was looked up before
    card3d::FrameLookups::instance().load(_corner_img, _corner_path, corner_id);
    card3d::put(_corner_img, _corner_place);
    _corner_img->setVisible(true);
}

// Scales the face's distance from the anchor point. A tile at (200, 100), sized 80 by 100,
// anchored at its middle and scaled by 0.5, with its face at (40, 60), gives (200, 105). Rotation
// is not taken into account.
eng::Vec2 CTiledCard3D::facePoint() const {
    const eng::Size size = getContentSize();
    const eng::Vec2 anchor{size.width * getAnchorPoint().x, size.height * getAnchorPoint().y};
    const eng::Vec2 face = _card_img->getPosition();
    return {getPositionX() + (face.x - anchor.x) * getScaleX(), getPositionY() + (face.y - anchor.y) * getScaleY()};
}

// The id and the frame stay, which is why shows() checks the mark's visibility along with
// _corner_id.
void CTiledCard3D::hideCorner() { _corner_img->setVisible(false); }
void CTiledCard3D::showMask() { _card_mask->setVisible(true); }
void CTiledCard3D::hideMask() { _card_mask->setVisible(false); }
