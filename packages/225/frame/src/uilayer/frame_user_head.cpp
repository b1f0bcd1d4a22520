/*
 * Shows a user's portrait with name, gold, corner pictures and short notices that rise from it.
 * The constructor runs init, which builds the widgets and registers four listeners. _set_user_data
 * copies a record into the members, then refreshes the badge through _update_vip and the rest
 * through _update_window. The events for user data and vip look the record up again by the stored
 * id, while those for charm and gold only start a notice. _destroy takes the listeners off the
 * bus; the destructor merely clears the flag they check.
 */
#include "uilayer/frame_user_head.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include "eng/action.h"
#include "eng/director.h"
#include "frame_const.h"
#include "frame_logic.h"
#include "frame_tools.h"
#include "host/script.h"
#include "host/widgets.h"
#include "tools/UILabelEx3.h"
#include "tools/frame_json.h"
#include "uilayer/frame_user_info_tools.h"

namespace {

using json = nlohmann::json;
using frame_json::as_int;
constexpr auto int_of = frame_json::get_int;

// A missing key and a value that is not a string both give an empty string; numbers are not
// converted.
std::string str_of(const json& rec, const char* key) {
    const json* v = frame_json::field(rec, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

}  // namespace

// The qualified call names this class's init outright. A derived class's own init is not reached
// from here, since that part of the object does not exist yet.
frame_user_head::frame_user_head() {
    setName("frame_user_head");
    frame_user_head::init();
}

// A listener still on the bus sees the cleared flag and returns -1 without touching the head.
frame_user_head::~frame_user_head() { *_alive = false; }

eng::Ref<frame_user_head> frame_user_head::create() { return eng::make<frame_user_head>(); }

// Shortens amounts from 10000 up to units of ten thousand, cutting and not rounding: 12345 gives
// 1.23万, 12000 gives 1.2万, 123456 gives 12.3万 and 12345678 gives 1234万. Smaller amounts, all
// negative ones among them, are written in full.
std::string frame_user_head::gold_text(long long amount) {
    if (amount < 10000) return std::to_string(amount);
    const long long whole = amount / 10000;
    // The thousands and hundreds digits serve as the two decimals: 10500 has 0 and 5 and becomes
    // 1.05万, which is why a zero first digit is dropped only when the second is zero too.
    const long long d1 = (amount / 1000) % 10, d2 = (amount / 100) % 10;
    std::string w = std::to_string(whole);
    if (amount < 100000) {
        if (d1 == 0 && d2 == 0) return w + "万";
        if (d2 == 0) return w + "." + std::to_string(d1) + "万";
        return w + "." + std::to_string(d1) + std::to_string(d2) + "万";
    }
    if (amount < 10000000) {
        if (d1 == 0) return w + "万";
        return w + "." + std::to_string(d1) + "万";
    }
    return w + "万";
}

// The constructor has already run this, so a later call returns at once and cannot register the
// listeners twice.
void frame_user_head::init() {
    if (_inited) return;
    _inited = true;

    // Holds portrait, frame and corner pictures, so one scale on it resizes them together. Name
    // and gold hang on the head itself and keep their size.
    auto head_bg = eng::ImageView::create();
    head_bg->setName("_head_bg");
    addChild(head_bg);
    _head_bg = head_bg.get();

    auto head = frame_user_info_tools::make_head();
    head->setName("_head");
    head->setContentSize({95, 95});
    head->setTouchEnabled(true);
    head->addTouchEventListener([this](eng::Widget* s, eng::Widget::TouchEventType t) { _on_btn_head(s, t); });
    _head_bg->addChild(head);
    _head = head.get();

    // Added after the portrait under the same parent, so it is drawn over it.
    auto fg = eng::ImageView::create("frame_userinfo_head_bg.png", eng::TextureResType::PLIST);
    fg->setName("_head_fg");
    _head_bg->addChild(fg);
    _head_fg = fg.get();

    auto charm = eng::ImageView::create("frame_userinfo_gift_charm.png", eng::TextureResType::PLIST);
    charm->setName("_img_charm_up");
    charm->setAnchorPoint({0.5f, 0});
    charm->setVisible(false);
    // A child of the portrait, like the gold notice below, because float_up works out positions in
    // the portrait's own coordinates.
    _head->addChild(charm);
    _img_charm_up = charm.get();
    auto charm_label = eng::Text::create("", "", 20);
    charm_label->setName("_label_charm_up");
    auto cs = charm->getContentSize();
    charm_label->setPosition({cs.width / 2, cs.height / 2});
    charm->addChild(charm_label);
    _label_charm_up = charm_label.get();

    auto name_bg = eng::Node::create();
    name_bg->setName("_name_bg");
    name_bg->setPosition({0, -70});
    addChild(name_bg);
    _name_bg = name_bg.get();
    auto name_label = UILabelEx3::create("", "", 20);
    name_label->setName("_name_label");
    _name_bg->addChild(name_label);
    _name_label = name_label.get();

    auto gold_bg = eng::Node::create();
    gold_bg->setName("_gold_bg");
    gold_bg->setPosition({0, -100});
    addChild(gold_bg);
    _gold_bg = gold_bg.get();
    auto gold_img = eng::ImageView::create("frame_userinfo_gift_gold.png", eng::TextureResType::PLIST);
    gold_img->setName("_gold_img");
    gold_img->setScale(0.6f);
    _gold_bg->addChild(gold_img);
    _gold_img = gold_img.get();
    auto gold_label = eng::TextBMFont::create("", "frame_config/wubrel_jbsz.fnt");
    gold_label->setName("_gold_label");
    gold_label->setAnchorPoint({0, 0.5f});
    _gold_bg->addChild(gold_label);
    _gold_label = gold_label.get();

    auto gold_up = eng::TextBMFont::create("", "frame_config/wubrel_jbsz.fnt");
    gold_up->setName("_gold_up_label");
    gold_up->setAnchorPoint({0.5f, 0});
    gold_up->setScale(1.6f);
    gold_up->setVisible(false);
    _head->addChild(gold_up);
    _gold_up_label = gold_up.get();

    // Entry 0 is a filler that lets the corner numbers 1 to 4 index directly: lower left, upper
    // left, upper right, lower right. The z-order of 100 keeps these pictures above portrait and
    // frame.
    const eng::Vec2 corner_pos[5] = {{0, 0}, {-40, -40}, {-40, 40}, {40, 40}, {40, -40}};
    for (int i = 1; i <= 4; ++i) {
        auto c = eng::ImageView::create();
        c->setName("_img_corner[" + std::to_string(i) + "]");
        c->setPosition(corner_pos[i]);
        c->setVisible(false);
        _head_bg->addChild(c, 100);
        _img_corner[i] = c.get();
    }

    // Listeners hold a liveness flag rather than trusting the head, so a dropped head is never called.
    auto alive = _alive;
    auto live = [alive]() { return *alive; };
    try {
        // A payload that is not a number is read as -1, which _update_user_data takes to mean
        // every user.
        _listeners[0] = frame_tools::add_event_listen("update_user_data", [this, live](const json& d, const json&) {
            if (!live()) return -1;
            _update_user_data(d.is_number() ? as_int(d, -1) : -1);
            return 0;
        });
        _listeners[1] = frame_tools::add_event_listen("update_vip", [this, live](const json&, const json&) {
            if (!live()) return -1;
            _update_vip_call();
            return 0;
        });
        _listeners[2] = frame_tools::add_event_listen("update_gift_charm", [this, live](const json& d, const json&) {
            if (!live()) return -1;
            _update_gift_charm(d);
            return 0;
        });
        _listeners[3] = frame_tools::add_event_listen("oracle_gold_ani", [this, live](const json& d, const json&) {
            if (!live()) return -1;
            _oracle_gold_ani(as_int(d, 0));
            return 0;
        });
    } catch (const std::exception&) {
        // Outside a visit there is no bus: the head still draws, it only does not follow events.
    }
}

// The names have to stand in the order in which init fills _listeners, as each handle is removed
// under the name at the same place. Setting the handle to -1 makes a second call skip it.
void frame_user_head::_destroy() {
    static const char* names[4] = {"update_user_data", "update_vip", "update_gift_charm", "oracle_gold_ani"};
    for (int i = 0; i < 4; ++i) {
        if (_listeners[i] >= 0) frame_tools::delete_event_listen(names[i], _listeners[i]);
        _listeners[i] = -1;
    }
}

// If no record is found, this is logged and the head goes on showing the user it had.
void frame_user_head::_set_userid(long long userid) {
    auto rec = frame_logic::get_user_data_with_userid(userid);
    if (!rec) {
        script::log("frame_log:get user data fail when user head set userid");
        return;
    }
    _set_user_data(*rec);
}

// The value is kept even when there is no _head_bg to apply it to.
void frame_user_head::_set_head_scale(float scale) {
    _m_head_scale = scale;
    if (_head_bg) _head_bg->setScale(scale);
}

// Corners are numbered from 1 to 4; any other number is ignored, here and in _set_head_corner.
void frame_user_head::_show_head_corner(int index, bool flag) {
    if (index < 1 || index > 4) return;
    _img_corner[index]->setVisible(flag);
}

// Loading a picture also makes the corner visible, so no call to _show_head_corner is needed
// afterwards.
void frame_user_head::_set_head_corner(int index, const std::string& image, eng::TextureResType type) {
    if (index < 1 || index > 4) return;
    _img_corner[index]->loadTexture(image, type);
    _img_corner[index]->setVisible(true);
}

void frame_user_head::_set_head_fg(const std::string& image, eng::TextureResType type) {
    _head_fg->loadTexture(image, type);
}

void frame_user_head::_set_gold_img(const std::string& image, eng::TextureResType type) {
    _gold_img->loadTexture(image, type);
}

void frame_user_head::_set_gold_fnt(const std::string& fnt) { _gold_label->setFntFile(fnt); }

// Replaces everything the head knows about its user. Missing ids, chair and sex become -1 and
// missing gold 0, so nothing of the former user remains.
void frame_user_head::_set_user_data(const json& record) {
    _m_userid = int_of(record, "user_id", -1);
    _m_faceid = static_cast<int>(int_of(record, "face_id", -1));
    _m_gold = int_of(record, "gold", 0);
    _m_chair_id = static_cast<int>(int_of(record, "chair_id", -1));
    _m_name = str_of(record, "nickname");
    _m_sex = static_cast<int>(int_of(record, "sex", -1));
    // Frame ids are offset by 3000; one from outside that the offset would carry past an int reads as none.
    const long long frame = int_of(record, "head_frame", 0);
    // A head_frame of 12 becomes 3012, while a missing one reads as 0 and gives 3000. The upper
    // limit is taken 3000 below INT_MAX so that the sum still fits.
    _m_head_frame_id = frame >= INT_MIN && frame <= INT_MAX - 3000 ? static_cast<int>(frame + 3000) : 3000;
    // In this kind of game the number shown comes from another field of the record, and it has to
    // be replaced before _update_window writes the label.
    if (frame_tools::is_score_kind()) {
        _set_gold_img("frame/image/frame_user_head_score.png", eng::TextureResType::LOCAL);
        _m_gold = int_of(record, "socre", 0);
    }
    _update_vip(record);
    _update_window();
}

// Reacts to its own id or to -1 and ignores events about others. The lookup uses the stored id in
// both cases, and without a record the display stays as it is.
void frame_user_head::_update_user_data(long long userid) {
    if (userid != _m_userid && userid != -1) return;
    if (auto rec = frame_logic::get_user_data_with_userid(_m_userid)) _set_user_data(*rec);
}

// Refreshes only the badge; name, gold and portrait are left alone.
void frame_user_head::_update_vip_call() {
    if (auto rec = frame_logic::get_user_data_with_userid(_m_userid)) _update_vip(*rec);
}

// Works out until when the badge counts as active. For the player's own id that time comes from
// the status lookup. For others the record has just a flag bit, so a set bit becomes a time
// 1000000 s ahead and a clear one 0, and the same comparison with now serves both.
void frame_user_head::_update_vip(const json& record) {
    _m_vip = static_cast<int>(int_of(record, "member", 0));
    const long long now = eng::clock().nowSeconds();
    if (int_of(record, "user_id", -1) == frame_tools::get_self_user_id()) {
        _m_vip_time = frame_tools::get_status_time_by_id(FRAME_STATUS_PROP_ID::ID_PROP_STATUS_NOBLE_ACTIVE);
    } else {
        const long long right = int_of(record, "master_right", 0);
        _m_vip_time = (right & MASTER_RIGHT_MASK::UMR_MASK_NOBLE_ACTIVATED) ? now + 1000000 : 0;
    }
    // At level 3 an active badge loads frame_userinfo_vip3.png into corner 4 and one that has run
    // out frame_userinfo_unable_vip3.png. Level 0, or the feature being switched off, hides the
    // corner.
    if (_m_vip > 0 && frame_logic::is_show_noble() > 0) {
        const std::string lv = std::to_string(_m_vip);
        if (_m_vip_time > 0 && _m_vip_time > now)
            _set_head_corner(4, "frame_userinfo_vip" + lv + ".png", eng::TextureResType::PLIST);
        else
            _set_head_corner(4, "frame_userinfo_unable_vip" + lv + ".png", eng::TextureResType::PLIST);
    } else {
        _show_head_corner(4, false);
    }
}

// The user under userid sees the amount without its sign, the one under touserid with it: -5 shows
// as +5 for the first and -5 for the second. If both are the same user, only the first rule
// applies. Missing ids read as -2, which differs from the -1 of a head whose record had no id.
void frame_user_head::_update_gift_charm(const json& data) {
    if (!data.is_object()) return;
    const long long charm = int_of(data, "charm", 0);
    if (charm == 0) return;
    if (int_of(data, "userid", -2) == _m_userid) _show_charm_up(std::llabs(charm));
    else if (int_of(data, "touserid", -2) == _m_userid) _show_charm_up(charm);
}

// Only the head of the player's own user reacts. The animation starts from this head's place on
// the screen; an amount of 0 or less still plays it but raises no number.
void frame_user_head::_oracle_gold_ani(long long gold) {
    if (_m_userid != frame_tools::get_self_user_id()) return;
    frame_tools::play_oracle_gold_ani(convertToWorldSpaceAR({0, 0}));
    _show_gold_up(gold);
}

void frame_user_head::_update_window() {
    _name_label->setTextEx(_m_name, _m_name_length, 0);
    // The portrait is set only if the widget is the host's image type; with another type the cast
    // gives null and this step is skipped.
    if (auto* img = eng::cast<host::UICustomImage>(_head)) img->set_head(95, 95, _m_userid, _m_faceid, _m_sex);
    if (frame_logic::is_show_head_frame() > 0)
        _head_fg->loadTexture("../5000/prop_" + std::to_string(_m_head_frame_id) + ".png", eng::TextureResType::LOCAL);

    // The text goes in first because the layout below needs its width. Picture and number are
    // centred as a pair around x = -3: widths of 30 and 70 give a left edge of -53, the picture's
    // centre at -38 and the number from -23 to 47. Scales are multiplied in, since the content
    // size does not contain them.
    _gold_label->setString(gold_text(_m_gold));
    const float cw = _gold_img->getContentSize().width * _gold_img->getScaleX();
    const float lw = _gold_label->getContentSize().width * _gold_label->getScaleX();
    const float left = -3 - (cw + lw) / 2;
    _gold_img->setPosition({left + cw / 2, 1});
    _gold_label->setPosition({left + cw, 0});
}

// A tap acts as a switch for the info window: whether it is open is asked by chair, while opening
// goes by user id. Without a positive id the window is left out, but the sound and the portrait
// refresh still happen.
void frame_user_head::_on_btn_head(eng::Widget*, eng::Widget::TouchEventType type) {
    if (type != eng::Widget::TouchEventType::ENDED) return;
    frame_tools::playEffect("frame/sound/click.mp3");
    if (_m_userid > 0) {
        if (frame_tools::is_user_info_win_open(_m_chair_id)) frame_tools::close_other_user_info_win(_m_chair_id);
        else frame_tools::open_user_info_win_with_userid(_m_userid);
    }
    _update_head();
}

// Asks the host widget to refresh itself only on versions above 500, and again only if the
// portrait is of that type.
void frame_user_head::_update_head() {
    if (frame_tools::get_version() > 500)
        if (auto* img = eng::cast<host::UICustomImage>(_head)) img->updata_head();
}

// Only a positive number needs its sign added, as to_string writes the minus itself.
void frame_user_head::_show_charm_up(long long charm) {
    _label_charm_up->setString(charm > 0 ? "+" + std::to_string(charm) : std::to_string(charm));
    float_up(_img_charm_up);
}

void frame_user_head::_show_gold_up(long long gold) {
    if (gold <= 0) return;
    _gold_up_label->setString(std::to_string(gold));
    float_up(_gold_up_label);
}

// Shared by the charm and gold notices. A new notice stops the one still running and starts again
// from the middle of the portrait, so repeated events do not pile up.
void frame_user_head::float_up(eng::Node* node) {
    const auto s = _head->getContentSize();
    const eng::Vec2 centre{s.width / 2, s.height / 2};
    node->stopAllActions();
    node->setPosition(centre);
    node->setOpacity(0);
    node->setVisible(true);
    // Both sequences run side by side: after 1.5 s the node fades in within 0.1 s while it rises
    // for 0.5 s, then it rests 2 s, fades out and is hidden, about 4.1 s in all. With a portrait
    // 95 high it climbs from 47.5 to 100, 5 above the upper edge.
    node->runAction(eng::Spawn::create({
        eng::Sequence::create({eng::DelayTime::create(1.5f), eng::FadeIn::create(0.1f)}),
        eng::Sequence::create({eng::DelayTime::create(1.5f),
                               eng::MoveTo::create(0.5f, {centre.x, centre.y + s.height / 2 + 5}),
                               eng::DelayTime::create(2.f), eng::FadeOut::create(0.1f), eng::Hide::create()}),
    }));
}
