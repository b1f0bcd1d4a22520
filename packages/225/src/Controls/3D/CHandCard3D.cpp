#include "Controls/3D/CHandCard3D.h"

#include "cards_3d_config.h"

CHandCard3D::CHandCard3D() { setName("CHandCard3D"); }

eng::Ref<CHandCard3D> CHandCard3D::create() {
    auto tile = eng::make<CHandCard3D>();
    tile->makeChildren();
    tile->setVisible(false);
    return tile;
}

void CHandCard3D::makeChildren() {
    if (_card_img) return;
    _card_img = card3d::add_part_image(this, "_card_img");
    _corner_img = card3d::add_part_image(this, "_corner_img");
    _card_mask = card3d::add_part_image(this, "_card_mask");
}

void CHandCard3D::init(const card3d::LayoutInfo& info) {
    makeChildren();
    const card3d::json* ground = card3d::object_member(info.item(), "ground");
    if (ground) {
        const int z = info.base_z + card3d::int_or(info.item(), "zorder", 0);
        _ground_path = card3d::string_or(*ground, "file");
        const card3d::FrameSize fs =
            card3d::dress_body(this, _ground_path, card3d::place_of(*ground, info.base_x, info.base_y), z);
        if (const card3d::json* card = card3d::object_member(info.item(), "card")) {
            _card_path = card3d::string_or(*card, "file");
            card3d::put(_card_img, card3d::part_place(*card, fs));
        }
        if (const card3d::json* corner = card3d::object_member(info.item(), "corner")) {
            _corner_path = card3d::string_or(*corner, "file");
            _corner_place = card3d::part_place(*corner, fs);
            card3d::put(_corner_img, _corner_place);
        }
        card3d::dress_mask(_card_mask, _ground_path, fs, z);
    }
    setVisible(false);
}

void CHandCard3D::setCardValue(int value, int corner_id, bool show_mask) {
    _card_value = value;
    if (value == InvalidValue) {
        _visual_value = InvalidValue;
        _card_img->setVisible(false);
        hideCorner();
        hideMask();
        return;
    }
    _visual_value = cardFaceValue(value);
    if (!_card_path.empty() && card3d::has_face(_visual_value)) {
        _card_img->loadTexture(card3d::fill_num(_card_path, _visual_value), eng::TextureResType::PLIST);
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
    _card_value = InvalidValue;
    _visual_value = InvalidValue;
    setVisible(false);
}

void CHandCard3D::showCorner(int corner_id) {
    if (corner_id < 1 || corner_id > 7 || _corner_path.empty()) return;
    _corner_img->loadTexture(card3d::fill_num(_corner_path, corner_id), eng::TextureResType::PLIST);
    card3d::put(_corner_img, _corner_place);
    _corner_img->setVisible(true);
}

void CHandCard3D::hideCorner() { _corner_img->setVisible(false); }
void CHandCard3D::showMask() { _card_mask->setVisible(true); }
void CHandCard3D::hideMask() { _card_mask->setVisible(false); }
