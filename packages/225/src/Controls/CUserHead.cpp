/*
 * Extends the frame's avatar group with the table's score plate, status marks and timer ring. The
 * constructor runs init, which builds the lasting parts hidden or empty; the name label and the
 * banker logos are made by the first call that needs them. setUserData stores the player and the
 * score text, and showName later reads the stored nickname, so the data has to be set before the
 * name is shown. The show and hide methods mostly switch the visibility of parts that stay in the
 * node tree.
 */
#include "Controls/CUserHead.h"

#include "UILabelEx2.h"
#include "tools/UILabelEx3.h"
#include "eng/action.h"
#include "frame_tools.h"
#include "game_config.h"
#include "game_data.h"
#include "g_tools/game_tools.h"
#include "tools/frame_json.h"

namespace {
const char* kFontFolder = "pelmoramajiang/image/text_font/";
}

CUserHead::CUserHead() {
    setName("CUserHead");
    // The qualified name runs this class's init; a virtual call from a constructor would not reach
    // a further derived override either.
    CUserHead::init();
}

eng::Ref<CUserHead> CUserHead::create() { return eng::make<CUserHead>(); }

void CUserHead::init() {
    frame_user_head::init();
    // The frame's init runs at each call, but the parts below are built once; a second pass would
    // add duplicates and overwrite the pointers to the first set.
    if (_own_inited) return;
    _own_inited = true;
    const float AH = game_data::instance().AUTO_HEIGHT;

    _set_head_scale(80.f / 90.f);
    _user_face = _head;

    // Reuses the frame's second corner image as the offline mark, so code that changes
    // _img_corner[1] changes this mark too.
    _user_status_type = _img_corner[1];
    _user_status_type->loadTexture("offline.png", eng::TextureResType::PLIST);
    _user_status_type->setName("_user_status_type");
    _user_status_type->setPosition({-28, -38});
    _user_status_type->setVisible(false);

    // The frame's own gold plate and name label give way to the plate built below and the label
    // made in showName.
    _gold_bg->setVisible(false);
    _name_label->setVisible(false);

    auto plate = eng::ImageView::create("gold_bg.png", eng::TextureResType::PLIST);
    plate->setName("_score_bg");
    plate->setPosition({0, -62});
    addChild(plate);
    _score_bg = plate.get();
    auto score = eng::TextBMFont::create("", std::string(kFontFolder) + "num_tx.fnt");
    score->setName("_score_label");
    const auto ps = plate->getContentSize();
    score->setPosition({ps.width / 2, ps.height / 2 - 10});
    plate->addChild(score);
    _score_label = score.get();

    auto ring_sprite = eng::Sprite::createWithSpriteFrameName("G_Head_timer_bg.png");
    auto ring = eng::ProgressTimer::create(ring_sprite.get());
    ring->setName("_timer");
    ring->setType(eng::ProgressTimer::Type::RADIAL);
    ring->setReverseDirection(true);
    ring->setScale(frame_tools::get_area_id() == 2 ? 1.f : 95.f / 80.f);
    const auto fs = _user_face->getContentSize();
    // The ring is a child of the face, so its position counts from the face's lower-left corner
    // and it follows the face's scale and visibility.
    ring->setPosition({fs.width / 2, fs.height / 2 + 1});
    ring->setPercentage(0);
    ring->setVisible(false);
    _user_face->addChild(ring);
    _timer = ring.get();

    auto flower = eng::TextBMFont::create("", std::string(kFontFolder) + "num_xw_hua.fnt");
    flower->setName("_flower_num_label");
    flower->setPosition({0, -115 * AH});
    flower->setVisible(false);
    addChild(flower);
    _flower_num_label = flower.get();
    auto run = eng::TextBMFont::create("", std::string(kFontFolder) + "num_xw_paohua_x.fnt");
    run->setName("_run_score");
    run->setPosition({0, -90 * AH});
    run->setVisible(false);
    addChild(run);
    _run_score = run.get();

    setVisible(false);
}

void CUserHead::setUserData(long long param_user_id, const nlohmann::json& param_data, int view_id) {
    _view_id = view_id;
    const int kind = game_data::instance().RoomType;
    // RoomType is tested as a set of bits, and gold wins when both bits match and its field is
    // present. If neither branch applies, the label keeps its previous text.
    if ((kind & GameRoomType::SCGOLD) && frame_json::has(param_data, "gold")) {
        _score_label->setString(gold_text(frame_json::get_int(param_data, "gold", 0)));
    } else if ((kind & GameRoomType::SCORE) && frame_json::has(param_data, "socre")) {
        // The key is looked up exactly as spelled here, so the sender's data has to use the same
        // spelling.
        _score_label->setString(std::to_string(frame_json::get_int(param_data, "socre", 0)));
    }
    _player_id = param_user_id;
    _set_userid(param_user_id);
    _user_name = frame_json::get_str(param_data, "nickname", "");
}

void CUserHead::showName(bool bool_show) {
    if (!_AR_player_name_label) {
        auto label = UILabelEx2::create();
        label->setName("_AR_player_name_label");
        label->setFontSize(25);
        label->setPosition({0, -105 * game_data::instance().AUTO_HEIGHT});
        addChild(label);
        _AR_player_name_label = label.get();
    }
    // Shown and hidden at every turn of the table; fitted again only for another name.
    std::string name = _user_name.value_or("");
    // An empty optional differs from any string, so the first call sets the text even when the
    // name is empty.
    if (name != _name_label_for) {
        _AR_player_name_label->setTextEx(name, 160);
        _name_label_for = std::move(name);
    }
    _AR_player_name_label->setVisible(bool_show);
}

void CUserHead::showLeft() { _user_status_type->setVisible(true); }
void CUserHead::hideLeft() { _user_status_type->setVisible(false); }

void CUserHead::showReadyTimer(double param_time, double param_all_time) {
    if (param_time <= 0) {
        _timer->setPercentage(0);
        _timer->setVisible(false);
        return;
    }
    // 5 seconds left of 20 gives 25 percent. Without a total, as with the default of 0, the ring
    // is full, which also avoids dividing by zero.
    const double pct = param_all_time > 0 ? param_time / param_all_time * 100 : 100;
    _timer->setPercentage(static_cast<float>(pct));
    _timer->setVisible(true);
}

void CUserHead::showBanker(int dirc) {
    // Both logos are created together, so testing the left one covers the pair.
    if (!_banker_logo_left) {
        auto l = eng::ImageView::create("head_banker.png", eng::TextureResType::PLIST);
        l->setName("_banker_logo_left");
        l->setPosition({-40, 40});
        addChild(l);
        _banker_logo_left = l.get();
        auto r = eng::ImageView::create("head_banker.png", eng::TextureResType::PLIST);
        r->setName("_banker_logo_right");
        r->setPosition({40, 40});
        addChild(r);
        _banker_logo_right = r.get();
    }
    // Any direction other than left lights the right logo, and exactly one is visible afterwards.
    const bool left = dirc == BankerDirc::left;
    _banker_logo_left->setVisible(left);
    _banker_logo_right->setVisible(!left);
}

void CUserHead::hideBanker() {
    // The logos are null until showBanker has run, and clearData can come before that.
    if (_banker_logo_left) _banker_logo_left->setVisible(false);
    if (_banker_logo_right) _banker_logo_right->setVisible(false);
}

void CUserHead::showRunScroeAni(bool bool_ani) {
    for (eng::Node* n : {static_cast<eng::Node*>(_flower_num_label), static_cast<eng::Node*>(_run_score)}) {
        n->setVisible(true);
        // An earlier fade would go on changing the opacity that is set just below.
        n->stopAllActions();
        if (bool_ani) {
            n->setOpacity(0);
            n->runAction(eng::FadeIn::create(1.f));
        } else {
            n->setOpacity(255);
        }
    }
}

// Switches the run score alone, whereas showRunScroeAni brings up the flower number with it.
void CUserHead::showRunScroe(bool bool_show) { _run_score->setVisible(bool_show); }

void CUserHead::showHead() { setVisible(true); }
void CUserHead::hideHead() { setVisible(false); }

void CUserHead::player_head_ani(eng::Vec2 end_pos, float end_scale, float ani_time) {
    // Move and scale run side by side over the same time; end_pos is in the parent's space.
    runAction(eng::Spawn::create({eng::MoveTo::create(ani_time, end_pos), eng::ScaleTo::create(ani_time, end_scale)}));
}

// The score, name, offline mark and ready ring are left as they are.
void CUserHead::clearData() {
    hideBanker();
    _flower_num_label->setVisible(false);
    _run_score->setVisible(false);
}
