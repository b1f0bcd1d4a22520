/*
 * Builds one hand tile from a body image with child images for face, corner mark and mask, and
 * skips work when the tile already shows what is asked. init dresses the parts from a look and
 * leaves the tile hidden; showCard or lay then puts a value on it. _laid remembers the inputs of
 * the last lay, and the methods that change what is shown reset it, so a later lay can't take an
 * altered tile for an unchanged one.
 */
#include "Controls/3D/CHandCard3D.h"

#include "cards_3d_config.h"
#include "eng/resources.h"

CHandCard3D::CHandCard3D() { setName("CHandCard3D"); }

eng::Ref<CHandCard3D> CHandCard3D::create() {
    auto tile = eng::make<CHandCard3D>();
    tile->makeChildren();
    tile->setVisible(false);
    return tile;
}

void CHandCard3D::makeChildren() {
    // The children are made once, so each init may call this without adding duplicates.
    if (_card_img) return;
    _card_img = card3d::add_part_image(this, "_card_img");
    _corner_img = card3d::add_part_image(this, "_corner_img");
    _card_mask = card3d::add_part_image(this, "_card_mask");
}

void CHandCard3D::init(const card3d::LayoutInfo& info) {
    if (const std::optional<Item> item = readItem(info)) return init(*item);
    _laid.reset();
    makeChildren();
    setVisible(false);
}

void CHandCard3D::init(const Look& look, const card3d::Place& at) {
    _laid.reset();
    makeChildren();
    const Item& item = *look;
    _look = look;
    const card3d::FrameSize fs = card3d::dress_body(this, item.ground, at, item.z);
    // Face and corner keep records of their own: after look A with a face and look B without one,
    // _look is B while cardPath still reads A.
    if (item.has_card) {
        _card_look = look;
        card3d::put(_card_img, card3d::part_place(item.card_at, fs));
    }
    if (item.has_corner) {
        _corner_look = look;
        _corner_place = card3d::part_place(item.corner_at, fs);
        card3d::put(_corner_img, _corner_place);
    }
    // Hidden until shown: everything of it but the frame now, the frame when it shows.
    card3d::dress_mask(_card_mask, nullptr, fs, item.z);
    // Kept for dressMask, which clears it after use, so the mask's frame is set at most once per
    // init.
    _mask_body = fs;
    setVisible(false);
}

void CHandCard3D::dressMask() {
    if (!_mask_body) return;
    card3d::mask_frame(_card_mask, groundPath(), *_mask_body);
    _mask_body.reset();
}

namespace {
// The path getters return references, so a tile that was never dressed needs a lasting empty
// pattern to refer to.
const card3d::FramePattern kNoFrame;
}

const card3d::FramePattern& CHandCard3D::groundPath() const { return _look ? _look->ground : kNoFrame; }
const card3d::FramePattern& CHandCard3D::cardPath() const { return _card_look ? _card_look->card : kNoFrame; }
const card3d::FramePattern& CHandCard3D::cornerPath() const { return _corner_look ? _corner_look->corner : kNoFrame; }

bool CHandCard3D::lay(const Look& look, int value, int corner_id) {
    // stillLaid is evaluated before layTile runs, so it judges the tile as the previous call left
    // it.
    return CSelfHandCard3D::layTile(*this, _laid, stillLaid(look, value, corner_id), look, look->ground_at, value,
                                    corner_id);
}

// The inputs of the last lay with the same look-ups, and the shown state as a show leaves it. The parts'
// frames and places come from init alone, which forgets the last lay.
bool CHandCard3D::stillLaid(const Look& look, int value, int corner_id) const {
    if (!_laid || _laid->value != value || _laid->corner_id != corner_id ||
        _laid->generation != eng::resourceGeneration() ||
        (_laid->look != look && !CSelfHandCard3D::sameLook(*_laid->look, *look)))
        return false;
    // Visibility and z-order can be changed through the base class without resetting _laid, so the
    // widget itself is asked.
    if (!isVisible() || getLocalZOrder() != look->z || _card_mask->isVisible()) return false;
    if (value == InvalidValue) return !_card_img->isVisible() && !_corner_img->isVisible();
    if (corner_id == 0 && _corner_img->isVisible()) return false;
    // An id such as 9 makes showCorner return without touching the image, so its visibility is
    // checked only for 1 to 7.
    if (corner_id >= 1 && corner_id <= 7 && !cornerPath().empty() && !_corner_img->isVisible()) return false;
    if (!cardPath().empty() && card3d::has_face(_visual_value)) return _card_img->isVisible();
    return true;
}

void CHandCard3D::setCardValue(int value, int corner_id, bool show_mask) {
    _laid.reset();
    _card_value = value;
    if (value == InvalidValue) {
        _visual_value = InvalidValue;
        _card_img->setVisible(false);
        hideCorner();
        hideMask();
        return;
    }
    _visual_value = cardFaceValue(value);
    if (!cardPath().empty() && card3d::has_face(_visual_value)) {
        card3d::FrameLookups::instance().load(_card_img, cardPath(), _visual_value);
        _card_img->setVisible(true);
    }
    if (corner_id != 0)
        showCorner(corner_id);
    else
        hideCorner();
    if (show_mask)
        showMask();
    else
        hideMask();
}

void CHandCard3D::showCard(int value, int corner_id, bool show_mask) {
    setCardValue(value, corner_id, show_mask);
    setVisible(true);
}

void CHandCard3D::hideCard() {
    // Only the tile itself is hidden; its children keep their own visibility until the next
    // setCardValue.
    _laid.reset();
    _card_value = InvalidValue;
    _visual_value = InvalidValue;
    setVisible(false);
}

void CHandCard3D::showCorner(int corner_id) {
    _laid.reset();
    if (corner_id < 1 || corner_id > 7 || cornerPath().empty()) return;
    card3d::FrameLookups::instance().load(_corner_img, cornerPath(), corner_id);
    card3d::put(_corner_img, _corner_place);
    _corner_img->setVisible(true);
}

void CHandCard3D::hideCorner() {
    _laid.reset();
    _corner_img->setVisible(false);
}
void CHandCard3D::showMask() {
    _laid.reset();
    // After an init the mask may still lack its body's frame, so this comes before showing it.
    dressMask();
    _card_mask->setVisible(true);
}
void CHandCard3D::hideMask() {
    _laid.reset();
    _card_mask->setVisible(false);
}
