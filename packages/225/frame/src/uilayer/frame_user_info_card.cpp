/*
 * Lays out the player card and keeps it in step with the player's record. A derived class calls
 * build_face to make the widgets and register_listener to follow updates. A record, given directly
 * or fetched after an update, is first copied into members, then the derived class's
 * load_prop_info adds its part, and only then are the widgets redrawn from the members. destroy
 * ends the subscription.
 */
#include "uilayer/frame_user_info_card.h"

#include "frame_error.h"
#include "frame_tools.h"
#include "tools/UILabelEx3.h"

namespace {
namespace ut = frame_user_info_tools;
using json = nlohmann::json;
using TT = eng::Widget::TouchEventType;
// Goes with bare frame names, which are looked up in a loaded sprite sheet; images given with a
// path are loaded as files and go without it.
constexpr auto PLIST = eng::TextureResType::PLIST;
}  // namespace

// The listener's lambda captures this, so the flag handed over with it is cleared here to mark the
// card as gone.
frame_user_info_card::~frame_user_info_card() { *m_alive = false; }

// Each widget is held by a local handle until addChild gives it to its parent; after that the
// members are plain pointers that rely on the tree. Call this once, since a second call would add
// another set of children.
void frame_user_info_card::build_face() {
    setVisible(false);
    auto bg = eng::ImageView::create("frame/image/frame_user_info_win/frame_userinfo_self_bg.png");
    bg->setName("_bg");
    bg->setTouchEnabled(true);
    bg->setPosition(from_centre(0, 0));
    addChild(bg);
    _bg = bg.get();

    auto close = eng::Button::create("frame_userinfo_close.png", "frame_userinfo_close.png", "frame_userinfo_close.png", PLIST);
    close->setName("_btn_close");
    close->setTouchEnabled(true);
    close->setPosition(from_centre(320, 200));
    // getName() is read at the touch, not here, so a name set after build_face is the one passed
    // to guarded.
    close->addTouchEventListener([this](eng::Widget* s, TT t) {
        frame_error::guarded(getName() + ".on_btn_close", [&] { on_btn_close(s, t); });
    });
    addChild(close);
    _btn_close = close.get();

    auto title_bg = eng::ImageView::create("frame_userinfo_title_bg.png", PLIST);
    title_bg->setName("_title_bg");
    title_bg->setPosition(from_centre(0, 225));
    addChild(title_bg);
    _title_bg = title_bg.get();
    auto title = eng::ImageView::create("frame_userinfo_title.png", PLIST);
    title->setName("_title");
    // A child is placed in its parent's own coordinates, counted from the lower left corner, so
    // half the width and height centre the title on its strip.
    const auto ts = title_bg->getContentSize();
    title->setPosition({ts.width / 2, ts.height / 2});
    title_bg->addChild(title);
    _title = title.get();

    auto vip = eng::ImageView::create("frame_userinfo_vip0.png", PLIST);
    vip->setName("_vip");
    vip->setPosition(from_centre(-250, 185));
    addChild(vip);
    _vip = vip.get();
    const auto vs = vip->getContentSize();
    auto vip_label = eng::TextBMFont::create("", "frame/image/frame_user_info_win/1.fnt");
    vip_label->setName("_vip_label");
    // The level label and the _vip_unable mark share this spot, 70 across on a badge 100 wide;
    // set_vip shows one of them at a time.
    vip_label->setPosition({vs.width * 0.7f, vs.height / 2});
    vip->addChild(vip_label);
    _vip_label = vip_label.get();
    auto unable = eng::ImageView::create("frame_userinfo_unable_vip.png", PLIST);
    unable->setName("_vip_unable");
    unable->setVisible(false);
    unable->setPosition({vs.width * 0.7f, vs.height / 2});
    vip->addChild(unable);
    _vip_unable = unable.get();

    auto head = ut::make_head();
    head->setName("_head");
    head->setTouchEnabled(false);
    head->setPosition(from_centre(-200, 80));
    addChild(head);
    _head = head.get();
    // User, face and sex are all 0 until the first record; refresh_user_data later passes the real
    // ones in the same order.
    ut::set_head(_head, 76, 76, 0, 0, 0);
    auto head_bg = eng::ImageView::create("frame_userinfo_head_bg.png", PLIST);
    head_bg->setName("_head_bg");
    // Gives 0.875. The float literals matter: 105 / 120 in whole numbers would be 0 and the frame
    // would vanish.
    head_bg->setScale(105.f / 120.f);
    head_bg->setPosition(from_centre(-200, 80));
    addChild(head_bg);
    _head_bg = head_bg.get();

    auto sex = eng::ImageView::create("frame_userinfo_woman.png", PLIST);
    sex->setName("_sex");
    sex->setPosition(from_centre(-60, 150));
    addChild(sex);
    _sex = sex.get();
    auto name = UILabelEx3::create("", "", 26);
    name->setName("_name");
    // Anchored at its left middle, so a longer name grows to the right and does not run into the
    // sex icon.
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(from_centre(-30, 150));
    addChild(name);
    _name = name.get();

    auto gold_bg = eng::ImageView::create("frame_userinfo_gold_bg.png", PLIST);
    gold_bg->setName("_gold_bg");
    gold_bg->setPosition(from_centre(60, 90));
    addChild(gold_bg);
    _gold_bg = gold_bg.get();
    const auto gs = gold_bg->getContentSize();
    auto gold_img = eng::ImageView::create("frame_userinfo_gift_gold.png", PLIST);
    gold_img->setName("_gold_img");
    gold_img->setPosition({20, gs.height / 2});
    gold_bg->addChild(gold_img);
    _gold_img = gold_img.get();
    auto gold = ut::left_label("_gold", 26, {45, gs.height / 2});
    gold_bg->addChild(gold);
    _gold = gold.get();

    auto score = ut::left_label("_score", 26, from_centre(-60, 35));
    addChild(score);
    _score = score.get();
    auto win_rate = ut::left_label("_win_rate", 26, from_centre(-60, -20));
    addChild(win_rate);
    _win_rate = win_rate.get();
    auto record = ut::left_label("_record", 26, from_centre(-60, -75));
    addChild(record);
    _record = record.get();

    auto charm_img = eng::ImageView::create("frame_userinfo_charm.png", PLIST);
    charm_img->setName("_charm_img");
    charm_img->setPosition(from_centre(-45, -140));
    addChild(charm_img);
    _charm_img = charm_img.get();
    auto charm = ut::left_label("_charm", 24, from_centre(-20, -140));
    addChild(charm);
    _charm = charm.get();
    auto like_img = eng::ImageView::create("frame_userinfo_like.png", PLIST);
    like_img->setName("_like_img");
    like_img->setPosition(from_centre(135, -140));
    addChild(like_img);
    _like_img = like_img.get();
    auto like = ut::left_label("_like", 24, from_centre(160, -140));
    addChild(like);
    _like = like.get();
}

void frame_user_info_card::register_listener() {
    m_update_user_data_listen_id = ut::listen_user_data(m_alive, [this](long long id) { update_user_data(id); });
}

// The destructor only clears the flag, so the subscription itself ends here.
void frame_user_info_card::destroy() { ut::stop_listen_user_data(m_update_user_data_listen_id); }

// The shown and the updated user both go to fresh_record; when it yields nothing, the card stays
// as it is.
void frame_user_info_card::update_user_data(long long user_id) {
    if (auto rec = ut::fresh_record(m_userid, user_id)) set_user_data(rec);
}

void frame_user_info_card::set_user_data(const std::optional<json>& record) {
    // An empty optional or a JSON value that is not an object changes nothing: the last values
    // stay on display.
    if (!record || !record->is_object()) return;
    const json& r = *record;
    read_player_fields(r);
    m_gold = ut::int_or(r, "gold");
    m_score = ut::int_or(r, "socre");
    m_like = ut::int_or(r, "praise");
    m_charm = ut::int_or(r, "charm");
    if (auto level = frame_tools::get_score_level(m_score)) {
        const std::string name = ut::str_or(*level, "name");
        if (!name.empty()) m_level_name = name;
    }
    // Must come before the redraw: refresh_user_data hands m_vip_time to set_vip, and this class
    // itself only reads that member, so the hook is where a derived class can fill it.
    load_prop_info();
    refresh_user_data();
    refresh_user_prop();
}

// Draws from the members alone and reads no record, so it can be run again after a member changes.
void frame_user_info_card::refresh_user_data() {
    // Only 1 gives the man's icon; every other value, an unset one included, gives the woman's.
    if (_sex) _sex->loadTexture(m_sex == 1 ? "frame_userinfo_man.png" : "frame_userinfo_woman.png", PLIST);
    set_vip(m_vip, m_vip_time);
    ut::set_head(_head, 76, 76, m_userid, m_face_id, m_sex);
    ut::show_head_frame(_head_bg, m_face_frame);
    if (_gold) _gold->setString(std::to_string(m_gold));
    if (_score) {
        // A score of 120 at a level named X reads 积分:120(X); without a level name the brackets are
        // left out.
        std::string s = "积分:" + std::to_string(m_score);
        if (!m_level_name.empty()) s += "(" + m_level_name + ")";
        _score->setString(s);
    }
    if (_name) _name->setTextEx(m_str_name, 230);
    if (_win_rate) _win_rate->setString(ut::win_rate_text(m_win_count, m_lose_count, m_draw_count));
    if (_record) _record->setString(ut::record_text(m_win_count, m_lose_count, m_draw_count));
    if (_charm) _charm->setString(ut::k_text(m_charm));
    if (_like) _like->setString(ut::k_text(m_like));
}

// Level 0 means no noble rank and hides the badge together with its children. Any other level
// shows it, even when the time has run out: the label then gives way to the _vip_unable mark.
void frame_user_info_card::set_vip(long long level, long long end_time) {
    if (!_vip) return;
    if (level == 0) {
        _vip->setVisible(false);
        return;
    }
    _vip->setVisible(true);
    if (_vip_label) _vip_label->setString("贵族" + std::to_string(level));
    // One value drives both children below, so the level and the mark can never show together.
    const bool active = ut::vip_active(end_time);
    _vip->loadTexture(ut::vip_frame(level, end_time), PLIST);
    if (_vip_label) _vip_label->setVisible(active);
    if (_vip_unable) _vip_unable->setVisible(!active);
}

void frame_user_info_card::on_btn_close(eng::Widget*, TT type) {
    // Acts on release only; the press, move and cancel events of the same touch also arrive here
    // and are dropped.
    if (type != TT::ENDED) return;
    ut::click();
    show_window(false);
}
