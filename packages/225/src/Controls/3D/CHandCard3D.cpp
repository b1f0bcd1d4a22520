#include "Controls/3D/CHandCard3D.h"

#include "cards_3d_config.h"
#include "g_tools/control_tools.h"

namespace {
constexpr uint8_t kMaskOpacity = 100;
const eng::Color3B kMaskColor{20, 20, 20};
}  // namespace

CHandCard3D::CHandCard3D() { setName("CHandCard3D"); }

eng::Ref<CHandCard3D> CHandCard3D::create() {
    auto tile = eng::make<CHandCard3D>();
    tile->makeChildren();
    tile->setVisible(false);
    return tile;
}

void CHandCard3D::makeChildren() {
    if (_card_img) return;
    auto face = control_tools::newImg({});
    face->setName("_card_img");
    face->setVisible(false);
    _card_img = face.get();
    addChild(face, 0);
    auto mark = control_tools::newImg({});
    mark->setName("_corner_img");
    mark->setVisible(false);
    _corner_img = mark.get();
    addChild(mark, 0);
    auto mask = control_tools::newImg({});
    mask->setName("_card_mask");
    mask->setVisible(false);
    _card_mask = mask.get();
    addChild(mask, 0);
}

void CHandCard3D::init(const card3d::LayoutInfo& info) {
    makeChildren();
    const card3d::json* ground = card3d::object_member(info.item, "ground");
    if (ground) {
        const int z = info.base_z + card3d::int_or(info.item, "zorder", 0);
        _ground_path = card3d::string_or(*ground, "file");
        back_x = info.base_x + static_cast<float>(card3d::number_or(*ground, "x", 0));
        back_y = info.base_y + static_cast<float>(card3d::number_or(*ground, "y", 0));
        back_scale = static_cast<float>(card3d::number_or(*ground, "scale", 1));
        loadTexture(_ground_path, eng::TextureResType::PLIST);
        const card3d::FrameSize fs = card3d::frame_size(_ground_path);
        setContentSize({fs.width, fs.height});
        setPosition(back_x, back_y);
        setScale(back_scale);
        setLocalZOrder(z);
        if (const card3d::json* card = card3d::object_member(info.item, "card")) {
            _card_path = card3d::string_or(*card, "file");
            card_x = fs.width / 2 + static_cast<float>(card3d::number_or(*card, "x", 0));
            card_y = fs.height / 2 + static_cast<float>(card3d::number_or(*card, "y", 0));
            card_scale = static_cast<float>(card3d::number_or(*card, "scale", 1));
            _card_img->setPosition(card_x, card_y);
            _card_img->setScale(card_scale);
        }
        if (const card3d::json* corner = card3d::object_member(info.item, "corner")) {
            _corner_path = card3d::string_or(*corner, "file");
            corner_x = fs.width / 2 + static_cast<float>(card3d::number_or(*corner, "x", 0));
            corner_y = fs.height / 2 + static_cast<float>(card3d::number_or(*corner, "y", 0));
            corner_scale = static_cast<float>(card3d::number_or(*corner, "scale", 1));
            _corner_img->setPosition(corner_x, corner_y);
            _corner_img->setScale(corner_scale);
        }
        _card_mask->loadTexture(_ground_path, eng::TextureResType::PLIST);
        _card_mask->setContentSize({fs.width, fs.height});
        _card_mask->setPosition(fs.width / 2, fs.height / 2);
        _card_mask->setScale(1);
        _card_mask->setOpacity(kMaskOpacity);
        _card_mask->setColor(kMaskColor);
        _card_mask->setLocalZOrder(z);
        _card_mask->setVisible(false);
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
    _corner_img->setPosition(corner_x, corner_y);
    _corner_img->setScale(corner_scale);
    _corner_img->setVisible(true);
}

void CHandCard3D::hideCorner() { _corner_img->setVisible(false); }
void CHandCard3D::showMask() { _card_mask->setVisible(true); }
void CHandCard3D::hideMask() { _card_mask->setVisible(false); }
