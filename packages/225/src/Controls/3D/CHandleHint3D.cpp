/*
 * Collects gang or chi options as tiles and lays them in a row beside a base point for the player
 * to touch. addHintData fills tiles and counts options, showHint then sizes the background and
 * places them, and hideHint with clear resets the count for the next offer. Tiles are kept and
 * reused between offers.
 */
#include "Controls/3D/CHandleHint3D.h"

#include "Controls/3D/CHandleSelect3D.h"
#include "cards_3d_config.h"

namespace {
constexpr int kWhiteDragon = 47;
const eng::Rect kCapInsets{48, 50, 400, 40};
}  // namespace

CHandleHint3D::CHandleHint3D(eng::Size view_size) {
    setName("CHandleHint3D");
    _base_x = view_size.width / 2;
    _base_y = view_size.height / 2;
}

CHandleHint3D::~CHandleHint3D() {
    // A tile kept alive by another reference would otherwise still point at a destroyed chooser.
    for (auto& t : _cards) t->setController(nullptr);
}

eng::Ref<CHandleHint3D> CHandleHint3D::create(eng::Size view_size) {
    auto hint = eng::make<CHandleHint3D>(view_size);
    hint->loadTexture("btn_handle_bg_hint.png", eng::TextureResType::PLIST);
    hint->setScale9Enabled(true);
    hint->setCapInsets(kCapInsets);
    hint->setVisible(false);
    return hint;
}

CSelfHandCard3D* CHandleHint3D::card(int n) const {
    if (n < 1 || n > static_cast<int>(_cards.size())) return nullptr;
    return _cards[static_cast<size_t>(n - 1)].get();
}

CSelfHandCard3D* CHandleHint3D::cardAt(int n) {
    // The pool only grows: asking for tile 6 when three exist makes 4, 5 and 6.
    while (static_cast<int>(_cards.size()) < n) {
        auto tile = CSelfHandCard3D::create();
        tile->setName("_cards[" + std::to_string(_cards.size() + 1) + "]");
        tile->setScale(_scale);
        tile->setController(this);
        addChild(tile.get(), tile->getLocalZOrder());
        _cards.push_back(tile);
    }
    return _cards[static_cast<size_t>(n - 1)].get();
}

void CHandleHint3D::addHintData(int type, int value, std::optional<int> cai_shen_value) {
    // A run tile equal to cai_shen_value is drawn as kWhiteDragon. Only the picture changes, since
    // the message value stays the one offered.
    auto face = [&](int v) {
        return cai_shen_value && *cai_shen_value != InvalidValue && v == *cai_shen_value ? kWhiteDragon : v;
    };
    if (HandleType::isGang(type)) {
        const int k = ++_hint_count;
        CSelfHandCard3D* t = cardAt(k);
        t->setCardValue(value);
        t->setType(type);
        t->setMessageValue(value);
    } else if (HandleType::isChi(type)) {
        const int k = ++_hint_count;
        // Offsets run downwards from s: 2, 1, 0 for b_chi_left and 1, 0, -1 for b_chi_mid. Option
        // k owns tiles 3k-2 to 3k, all with the same type and value, so touching any of them picks
        // that option.
        const int s = type == HandleType::b_chi_left ? 2 : type == HandleType::b_chi_mid ? 1 : 0;
        for (int j = 0; j < 3; ++j) {
            CSelfHandCard3D* t = cardAt(3 * k - 2 + j);
            t->setCardValue(face(runTile(value, s - j)));
            t->setType(type);
            t->setMessageValue(value);
        }
    }
}

void CHandleHint3D::showHint() {
    float w = 80, h = 100;
    if (!_cards.empty()) {
        w = _cards[0]->getContentSize().width;
        h = _cards[0]->getContentSize().height;
    }
    const int n = _hint_count;
    const bool chi = _type == "chi";
    // With gang tiles 80 wide the pitch is (80 + 20) * 0.7 = 70, so three options make the
    // background 250 wide and sit at +70, 0 and -70 from its middle.
    const float pitch = chi ? (3 * w + 20) * _scale : (w + 20) * _scale;
    const eng::Size size{pitch * n + 40, h * _scale + 50};
    setContentSize(size);
    // Opening left puts the left edge 90 before the base point; opening right puts the right edge
    // 90 past it.
    const float cx = _dir == HandleHintDir::left ? _base_x - 90 + size.width / 2 : _base_x + 90 - size.width / 2;
    setPosition(cx, _base_y - 25 + size.height / 2);

    const float mid_x = size.width / 2, row_y = size.height / 2 + 1;
    const int per = chi ? 3 : 1;
    for (int j = 1; j <= n; ++j) {
        const float x = mid_x + ((n + 1) / 2.f - j) * pitch;  // option 1 at the right end
        if (!chi) {
            if (CSelfHandCard3D* t = card(j)) t->setPosition(x, row_y);
            continue;
        }
        const float d = (w - 8) * _scale;
        // tiles 3k-2, 3k-1, 3k hold s, s-1, s-2: highest on the right
        for (int i = 0; i < 3; ++i)
            if (CSelfHandCard3D* t = card(3 * j - 2 + i)) t->setPosition(x + (1 - i) * d, row_y);
    }
    // An earlier, larger offer may have left more tiles than are needed now, so the rest are
    // hidden and made untouchable.
    for (int i = 1; i <= static_cast<int>(_cards.size()); ++i) {
        CSelfHandCard3D* t = card(i);
        const bool shown = i <= n * per;
        t->setVisible(shown);
        t->setCanTouch(shown);
    }
    setVisible(true);
}

void CHandleHint3D::hideHint(bool clear) {
    // Without clear the options and their count stay, so showHint can open the same choice again.
    if (clear) {
        for (auto& t : _cards) {
            t->hideCard();
            t->setCanTouch(false);
        }
        _hint_count = 0;
    }
    setVisible(false);
}

void CHandleHint3D::touchEvent(eng::Widget* sender, eng::Widget::TouchEventType type, CSelfHandCard3D* tile) {
    if (_controller) _controller->touchEvent(sender, type, tile);
}
