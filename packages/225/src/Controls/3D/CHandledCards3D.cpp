/*
 * Builds and draws one meld as up to four tile objects, an arrow and the group node itself. Both
 * create overloads leave a hidden group, and addToRoot then makes tiles, group and arrow siblings
 * under one root, so visibility has to be switched on each of them. A meld is put on either by
 * setHandledData, which sets faces, backs and arrow frame, followed by showCards, which reads
 * those faces back from the tiles, or by show, which does both in one pass for melds without
 * backs. The fields they record let shows tell whether a redraw would change nothing.
 */
#include "Controls/3D/CHandledCards3D.h"
#include "cards_3d_config.h"
#include "cards_3d_layout.h"
#include "eng/resources.h"
#include "g_tools/control_tools.h"

namespace {
constexpr int kWhiteDragon = 47;

// The face at position 1 to 4 of a chi, a pung or an open or added gang.
int faceAt(int type, int value, std::optional<int> wild_value, int position) {
    // A pung or gang repeats one value. In a chi the claimed value sits at offset 0: position 1
    // for the left form, 2 for the middle, 3 otherwise. The middle form thus asks runTile for
    // offsets -1, 0 and 1.
    if (!HandleType::isChi(type)) return value;
    const int first = type == HandleType::b_chi_left ? 0 : type == HandleType::b_chi_mid ? -1 : -2;
    const int v = runTile(value, first + position - 1);
    return wild_value && *wild_value != InvalidValue && v == *wild_value ? kWhiteDragon : v;
}

bool facesOnly(int type) {
    // The concealed gang is left out because its tiles may show backs. For the types listed here
    // faceAt alone decides each tile, which is what lets show take the single pass.
    return HandleType::isChi(type) || type == HandleType::b_peng || type == HandleType::b_gang ||
           type == HandleType::a_gang;
}

int cornerOf(const card3d::CornerMap& corners, int v) {
    // 0 means no mark. InvalidValue gives 0 even if the map holds an entry for it.
    auto it = corners.find(v);
    return v != InvalidValue && it != corners.end() ? it->second : 0;
}
}  // namespace

CHandledCards3D::CHandledCards3D() { setName("CHandledCards3D"); }

eng::Ref<CHandledCards3D> CHandledCards3D::create(const card3d::LayoutInfo& info) {
    if (!info.has_item()) return nullptr;
    std::array<std::optional<CTiledCard3D::Item>, 4> tiles;
    const card3d::json* items = card3d::member(info.item(), "items");
    for (int t = 0; t < 4; ++t) {
        // A short or absent list ends the loop, and the positions left over stay empty.
        if (!items || !items->is_array() || static_cast<size_t>(t) >= items->size()) break;
        tiles[static_cast<size_t>(t)] =
            CTiledCard3D::readItem({{}, &(*items)[static_cast<size_t>(t)], info.base_x, info.base_y, info.base_z});
    }
    // Static, so the reference taken below stays valid; with no "direct" record each field gets
    // its default.
    static const card3d::json kNone = card3d::json::object();
    const card3d::json* direct = card3d::object_member(info.item(), "direct");
    const card3d::json& d = direct ? *direct : kNone;
    Arrow arrow;
    arrow.file = card3d::string_or(d, "file");
    arrow.at = {info.base_x + static_cast<float>(card3d::number_or(d, "x", 0)),
                info.base_y + static_cast<float>(card3d::number_or(d, "y", 0))};
    arrow.scale = static_cast<float>(card3d::number_or(d, "scale", 1));
    arrow.z = info.base_z + card3d::int_or(d, "zorder", 0);
    return create(tiles, arrow);
}

eng::Ref<CHandledCards3D> CHandledCards3D::create(const std::array<std::optional<CTiledCard3D::Item>, 4>& tiles,
                                                  const Arrow& arrow) {
    auto group = eng::make<CHandledCards3D>();
    for (size_t t = 0; t < 4; ++t) {
        // An empty position is kept as a null slot, so the remaining tiles keep their position
        // numbers.
        if (!tiles[t]) continue;
        group->_handled_card[t] = CTiledCard3D::createWith(*tiles[t]);
        if (group->_handled_card[t]) group->_handled_card[t]->setName("_handled_card[" + std::to_string(t + 1) + "]");
    }
    // Only the template is kept here. The frame depends on the giver, so loadArrow picks it once
    // _from is known.
    group->_arrow_path = arrow.file;
    group->_arrow = control_tools::newImg({});
    group->_arrow->setName("_arrow");
    group->_arrow->setPosition(arrow.at);
    group->_arrow->setScale(arrow.scale);
    group->_arrow->setLocalZOrder(arrow.z);
    group->_arrow->setVisible(false);
    group->setVisible(false);
    return group;
}

void CHandledCards3D::addToRoot(eng::Node* root) {
    if (!root) return;
    for (auto& tile : _handled_card)
        if (tile) root->addChild(tile.get(), tile->getLocalZOrder());
    root->addChild(this, getLocalZOrder());
    root->addChild(_arrow.get(), _arrow->getLocalZOrder());
}

CTiledCard3D* CHandledCards3D::getCard(int position) const {
    // Positions count from 1 while the array counts from 0. Callers check for null, since a
    // position may be empty.
    if (position < 1 || position > 4) return nullptr;
    return _handled_card[static_cast<size_t>(position - 1)].get();
}

void CHandledCards3D::setHandledData(int from, int type, int value, std::optional<int> wild_value) {
    _type = type;
    _value = value;
    _from = from;
    _wild = wild_value;
    // Noted even when no arrow frame is loaded, because shows compares it for every meld.
    _arrow_generation = eng::resourceGeneration();
    auto set = [this](int position, int v) {
        if (CTiledCard3D* tile = getCard(position)) tile->setCardValue(v);
    };
    auto back = [this](int position) {
        if (CTiledCard3D* tile = getCard(position)) tile->showBack();
    };
    set(4, InvalidValue);

    // The fourth tile was cleared just above, so a chi or pung laid over an earlier gang keeps no
    // old value there.
    if (facesOnly(type)) {
        const int count = HandleType::isGang(type) ? 4 : 3;
        for (int i = 1; i <= count; ++i) set(i, faceAt(type, value, wild_value, i));
    } else if (type == HandleType::d_gang) {
        // The game may choose face or back for each position; without such a choice the one config
        // switch decides for all four.
        auto display = cards_3d_layout::instance().darkGangDisplay(value);
        for (int i = 1; i <= 4; ++i) {
            bool face = display ? (*display)[static_cast<size_t>(i - 1)] == DarkGangConfig::Value
                                : LayoutConfig::show_card_value_on_dark_gang;
            if (face)
                set(i, value);
            else
                back(i);
        }
    }

    loadArrow();
}

void CHandledCards3D::loadArrow() {
    // With a giver outside 1 to 4 the old frame stays on the arrow, which showCards and show then
    // keep invisible.
    if (LayoutConfig::show_heap_arrow && _from >= 1 && _from <= 4 && !_arrow_path.empty())
        card3d::FrameLookups::instance().load(_arrow.get(), _arrow_path, _from);
}

void CHandledCards3D::show(int from, int type, int value, std::optional<int> wild_value,
                           const card3d::CornerMap& corners, int dark_value) {
    if (!facesOnly(type)) {
        setHandledData(from, type, value, wild_value);
        showCards(corners, dark_value);
        return;
    }
    // As setHandledData then showCards leave it, each face put on once.
    _type = type;
    _value = value;
    _from = from;
    _wild = wild_value;
    _arrow_generation = eng::resourceGeneration();
    const int count = HandleType::isGang(type) ? 4 : 3;
    for (int i = 1; i <= 4; ++i) {
        CTiledCard3D* tile = getCard(i);
        if (!tile) continue;
        // Chi and pung use three tiles. The fourth is both cleared and hidden, as the two-step
        // path leaves it.
        if (i > count) {
            tile->setCardValue(InvalidValue);
            tile->hideCard();
            continue;
        }
        const int v = faceAt(type, value, wild_value, i);
        const int corner = cornerOf(corners, v);
        // An id past the marks puts none on: the mark stays off, as setHandledData's put left it.
        if (corner < 0 || corner > 7) tile->setCardValue(v);
        tile->showCard(v, corner, dark_value != InvalidValue && v == dark_value);
    }
    loadArrow();
    if (LayoutConfig::show_heap_arrow) _arrow->setVisible(_from >= 1 && _from <= 4);
    setVisible(true);
}

void CHandledCards3D::showCards(const card3d::CornerMap& corners, int dark_value) {
    auto show = [&](CTiledCard3D* tile) {
        if (!tile) return;
        // Taken from the tile, not from _value: the faces of a chi differ, and a caller may change
        // a face between setHandledData and showCards.
        const int v = tile->getCardValue();
        auto it = corners.find(v);
        const int corner = (v != InvalidValue && it != corners.end()) ? it->second : 0;
        tile->showCard(std::nullopt, corner, dark_value != InvalidValue && v == dark_value);
    };
    for (int i = 1; i <= 3; ++i) show(getCard(i));
    if (HandleType::isGang(_type))
        show(getCard(4));
    else if (CTiledCard3D* t4 = getCard(4))
        t4->hideCard();
    if (LayoutConfig::show_heap_arrow) _arrow->setVisible(_from >= 1 && _from <= 4);
    setVisible(true);
}

bool CHandledCards3D::shows(int from, int type, int value, std::optional<int> wild_value,
                            const card3d::CornerMap& corners, int dark_value) const {
    const unsigned generation = eng::resourceGeneration();
    // Equal type, value and wild value imply equal faces, so the faces need no comparison below. A
    // changed resource generation forces a redraw.
    if (!isVisible() || type == HandleType::d_gang || type != _type || value != _value || from != _from ||
        wild_value != _wild || _arrow_generation != generation)
        return false;
    if (LayoutConfig::show_heap_arrow && _arrow->isVisible() != (_from >= 1 && _from <= 4)) return false;
    const int shown = HandleType::isGang(_type) ? 4 : 3;
    for (int i = 1; i <= 4; ++i) {
        const CTiledCard3D* tile = getCard(i);
        if (!tile) continue;
        // Corner marks and the dark value are not recorded in the group, so each tile is asked
        // whether it already shows the ones passed in.
        const int v = tile->getCardValue();
        if (i > shown ? !tile->isHidden()
                      : !tile->shows(v, cornerOf(corners, v), dark_value != InvalidValue && v == dark_value, generation))
            return false;
    }
    return true;
}

bool CHandledCards3D::isHidden() const {
    // The tiles and the arrow do not follow the visibility of the group node, so each one is
    // checked.
    if (isVisible() || _arrow->isVisible()) return false;
    for (const auto& tile : _handled_card)
        if (tile && !tile->isHidden()) return false;
    return true;
}

void CHandledCards3D::hideCards() {
    // The recorded type and value stay. It is the invisible group node that makes shows return
    // false afterwards.
    for (auto& tile : _handled_card)
        if (tile) tile->hideCard();
    _arrow->setVisible(false);
    setVisible(false);
}

void CHandledCards3D::destroy() {
    for (auto& tile : _handled_card)
        if (tile) tile->destroy();
}
