/*
 * Draws one tappable gift cell with picture, charm badge and price. init builds the children and
 * keeps raw pointers to them; the setters then refill the same cell. set_gift_id must come before
 * set_gold, since a price paid in the gift itself takes its picture from the current id. A
 * finished tap hands that id to the owner's callback.
 */
#include "uilayer/frame_userinfo_gift_item.h"

#include "frame_error.h"
#include "uilayer/frame_user_info_tools.h"

namespace {
using TT = eng::Widget::TouchEventType;
constexpr const char* kBg = "frame_userinfo_gift_bg.png";
// k counts from 0: callers pass the gift id minus 1011.
std::string gift_file(int k) { return "frame/hudongbiaoqing/move_img/" + std::to_string(k) + ".png"; }
}  // namespace

frame_userinfo_gift_item::frame_userinfo_gift_item() { setName("frame_userinfo_gift_item"); }

void frame_userinfo_gift_item::init(Callback cb) {
    callback = std::move(cb);
    loadTextures(kBg, kBg, kBg, eng::TextureResType::PLIST);
    setTouchEnabled(true);
    setSwallowTouches(true);
    // Read after the textures are loaded, as the children below are placed from this size.
    const auto s = getContentSize();

    // Matches the starting m_gift_id of 1011 until set_gift_id loads another picture.
    auto gift = eng::ImageView::create("frame_userinfo_prop_1011.png", eng::TextureResType::PLIST);
    gift->setName("_gift");
    gift->setScale(0.6f);
    gift->setPosition({s.width / 2, s.height / 2 + 10});
    addChild(gift);
    _gift = gift.get();

    auto charm_bg = eng::ImageView::create("frame_userinfo_charm_bg.png", eng::TextureResType::PLIST);
    charm_bg->setName("_charm_bg");
    charm_bg->setPosition({s.width - 25, s.height - 12});
    addChild(charm_bg);
    _charm_bg = charm_bg.get();
    const auto cs = charm_bg->getContentSize();
    auto charm_img = eng::ImageView::create("frame_userinfo_charm.png", eng::TextureResType::PLIST);
    charm_img->setName("_charm_img");
    charm_img->setScale(0.4f);
    charm_img->setPosition({12, cs.height / 2});
    charm_bg->addChild(charm_img);
    _charm_img = charm_img.get();
    auto charm = eng::Text::create("", "", 18);
    charm->setName("_charm");
    charm->setAnchorPoint({0, 0.5f});
    charm->setPosition({22, cs.height / 2});
    charm_bg->addChild(charm);
    _charm = charm.get();

    auto gold_img = eng::ImageView::create("frame_userinfo_gift_gold.png", eng::TextureResType::PLIST);
    gold_img->setName("_gold_img");
    gold_img->setScale(0.6f);
    gold_img->setPosition({s.width / 2 - 25, 14});
    addChild(gold_img);
    _gold_img = gold_img.get();
    auto gold = eng::Text::create("", "", 20);
    gold->setName("_gold");
    gold->setAnchorPoint({0, 0.5f});
    gold->setPosition({s.width / 2 - 10, 14});
    addChild(gold);
    _gold = gold.get();

    addTouchEventListener([this](eng::Widget* w, TT t) {
        frame_error::guarded("frame_userinfo_gift_item.on_btn_gift", [&] { on_btn_gift(w, t); });
    });
}

void frame_userinfo_gift_item::on_btn_gift(eng::Widget* sender, TT type) {
    if (type != TT::ENDED) return;
    // Copy first: the action may hide or refill the pop-up that owns this cell.
    auto cb = callback;
    const int id = m_gift_id;
    if (cb) cb(sender, type, id);
    // Uses no member, so it does not depend on the cell still existing after the callback.
    frame_user_info_tools::click();
}

void frame_userinfo_gift_item::set_gift_id(int id) {
    // A rejected id leaves the former id and picture in place. 1013 loads index 2; the check keeps
    // the index within 0 to 4.
    if (id < 1011 || id > 1015) return;
    m_gift_id = id;
    if (_gift) _gift->loadTexture(gift_file(id - 1011));
}

void frame_userinfo_gift_item::set_gold(long long kind, long long count) {
    if (!_gold || !_gold_img) return;
    const auto s = getContentSize();
    // Checked before kind, so a free gift hides the icon and centres the text whatever the
    // currency.
    if (count == 0) {
        _gold->setString("免费");
        _gold_img->setVisible(false);
        _gold->setAnchorPoint({0.5f, 0.5f});
        _gold->setPosition({s.width / 2, 14});
        return;
    }
    if (kind == 1) {
        _gold_img->loadTexture("frame_userinfo_ticket.png", eng::TextureResType::PLIST);
        _gold_img->setScale(0.6f);
    } else if (kind == 2) {
        _gold_img->loadTexture("frame_userinfo_gift_gold.png", eng::TextureResType::PLIST);
        _gold_img->setScale(0.6f);
    } else {
        _gold_img->loadTexture(gift_file(m_gift_id - 1011));
        // Half the scale of the other icons; each branch sets its own because a refilled cell
        // keeps the last one.
        _gold_img->setScale(0.3f);
    }
    _gold_img->setVisible(true);
    _gold->setString(std::to_string(count));
    // Undoes the centring that a former free price left behind.
    _gold->setAnchorPoint({0, 0.5f});
    _gold->setPosition({s.width / 2 - 10, 14});
}

void frame_userinfo_gift_item::set_charm(long long charm) {
    // to_string brings the minus sign itself; 0 reads "+0".
    if (_charm) _charm->setString(charm >= 0 ? "+" + std::to_string(charm) : std::to_string(charm));
}
