/*
 * Builds the table screen and takes it down again. init stores the view size, loads the pictures,
 * creates the background image and hangs the other widgets on it, then tells the frame where its
 * own widgets belong. Seat points are kept relative to the table's centre and pass through
 * tablePoint or screenPoint when a widget or the frame needs them. The end screen and the corner
 * buttons are made when first asked for, and destroy releases the loaded resources and the layouts
 * once.
 */
#include "game_layer.h"

#include <algorithm>

#include "Controls/3D/CSelfHandCard3D.h"
#include "Controls/CLeftCount.h"
#include "Controls/CPhoneInfo.h"
#include "Controls/CTableDice.h"
#include "Controls/CUserHead.h"
#include "cards_3d_config.h"
#include "cards_3d_layout.h"
#include "eng/action.h"
#include "eng/resources.h"
#include "frame_const.h"
#include "frame_tools.h"
#include "g_tools/audio_engine.h"
#include "g_tools/control_tools.h"
#include "g_tools/game_tools.h"
#include "g_tools/gift_play.h"
#include "game_config.h"
#include "game_data.h"
#include "layers/LGameDetailEnd.h"
#include "table_3d_layout.h"
#include "tools/frame_json.h"

namespace {

using json = nlohmann::json;

// init registers these and destroy removes them, so an entry added here is covered at both ends.
const char* const kArmatures[] = {
    "pelmoramajiang/image/animation/dh_zbz", "pelmoramajiang/image/animation/dh_mj_hupai",
    "pelmoramajiang/image/animation/vuk_ppdh", "pelmoramajiang/image/animation/dh_shaizi"};
// destroy picks these sheets by index, so a change in their order or number has to be carried over
// there.
const char* const kSheets[] = {"pelmoramajiang/image/common.plist", "pelmoramajiang/image/background.plist",
                               "pelmoramajiang/image/festival_bg.plist", "pelmoramajiang/image/finish_layer.plist",
                               "pelmoramajiang/image/help_layer.plist"};
const char* const kNobleSheet = "pelmoramajiang/image/G_noble.plist";

const char* const kPhrases[] = {"打一个来碰下呗！",       "哎，一手的烂牌臭到底", "你的牌打的太好了",
                                "快点出牌啊，脑子转快点嘛！", "和你合作真是太愉快了", "杠你，没商量！",
                                "我要胡牌啦！", "我有一百种办法胡你，而你却无可奈何~", "动动手指送个花呗"};

// About 0.853, the scale of the room title and the two corner buttons.
constexpr float kSmallScale = 640.f / 750.f;

}  // namespace

// The temporary game_layer reference lives until the end of the return expression, so the object
// still exists while the base reference is made from its raw pointer.
eng::Ref<game_layer_base> make_game_layer() { return eng::Ref<game_layer_base>(game_layer::create().get()); }

game_layer::game_layer() = default;
game_layer::~game_layer() = default;

eng::Ref<game_layer> game_layer::create() { return eng::make<game_layer>(); }

// Turns a point measured from the table's centre into one measured from the view's lower left
// corner. In a 1000 x 750 view (0, 30) becomes (500, 405). It reads the shared view_size, so the
// result is right only after init has stored that size.
eng::Vec2 game_layer::tablePoint(float x, float y) const {
    const auto& s = game_data::instance().view_size;
    return {s.width / 2 + x, s.height / 2 + y};
}

eng::Vec2 game_layer::screenPoint(eng::Vec2 p) const { return tablePoint(p.x, p.y); }

bool game_layer::isFriendRoom() const { return game_data::instance().RoomMode == GameRoomMode::ROOM_MODE_FRIEND; }

// An unset status counts as not free, so before the first status arrives this is false.
bool game_layer::isFree() const {
    const auto& st = game_data::instance().m_game_status;
    return st && *st == GameStatus::free;
}

// A button without an entry reads as Chat.
game_layer::BtnIndex game_layer::btnIndexOf(eng::Widget* btn) const {
    for (const auto& [w, i] : _btn_index)
        if (w == btn) return i;
    return BtnIndex::Chat;
}

// Replaces the entry of a known button instead of adding a second one; btnIndexOf stops at the
// first match and would otherwise keep returning the old index.
void game_layer::setBtnIndex(eng::Widget* btn, BtnIndex index) {
    for (auto& [w, i] : _btn_index)
        if (w == btn) {
            i = index;
            return;
        }
    _btn_index.emplace_back(btn, index);
}

// All buttons made here share btnEvent as listener, and the recorded index is what tells them
// apart. The button comes back without a parent, so the caller has to add it to a node before its
// reference goes out of scope; the member pointers to it are plain pointers.
eng::Ref<eng::Button> game_layer::makeBtn(const std::string& frame, const std::string& name, BtnIndex index) {
    auto b = control_tools::newBtn({.small = true, .normal = frame, .ctype = control_tools::CTYPE_FRAME});
    b->setName(name);
    b->setTouchEnabled(true);
    b->addTouchEventListener([this](eng::Widget* s, TouchType t) { btnEvent(s, t); });
    setBtnIndex(b.get(), index);
    return b;
}

// Does nothing until initAboutBtn has made the ready button. The frame name must belong to a
// loaded sheet, since the picture is taken as PLIST.
void game_layer::setReadyBtnLook(const std::string& frame, bool touch) {
    if (!_btn_ready) return;
    _btn_ready->loadTextureNormal(frame, eng::TextureResType::PLIST);
    _btn_ready->setTouchEnabled(touch);
}

// -- init ---------------------------------------------------------------------------------------------------

void game_layer::init(eng::Node* layout, eng::Size visibleSize) {
    auto& gd = game_data::instance();
    gd.m_game_layer = this;
    // Has to come before the init steps below, because tablePoint and most of them read the size
    // from the shared state and not from the parameter.
    gd.view_size = visibleSize;
    _layer = layout;
    _user_heads = {};
    _ready_ani = {};
    _match_ani = nullptr;
    _user_count = 0;
    m_nSelectBackground = 0;

    auto& arm = eng::ArmatureDataManager::instance();
    // Each entry is removed before it is added, so registrations left from an earlier start do not
    // linger beside the new ones. The sheets below are treated the same way, except the noble
    // sheet, which is just added.
    for (const char* f : kArmatures) {
        arm.removeArmatureFileInfo(f);
        arm.addArmatureFileInfo(f);
    }
    auto& frames = eng::SpriteFrameCache::instance();
    for (const char* f : kSheets) {
        frames.removeSpriteFramesFromFile(f);
        frames.addSpriteFramesWithFile(f);
    }
    frames.addSpriteFramesWithFile(kNobleSheet);

    if (_layer) _layer->setContentSize(visibleSize);
    const float w = visibleSize.width, h = visibleSize.height;
    // Integers decide the ratio, so exactly 17:9 never counts as wider.
    screenGap = (h > 0 && static_cast<long long>(w) * 9 > static_cast<long long>(h) * 17) ? 60.f : 0.f;

    // The order of these steps matters. The background index must be known before init3DTabel
    // hands it to the table, initBackGround creates the _img_table that later steps add their
    // widgets to, and initUserHeads fills the seat points that initChatMessageAlter sends to the
    // frame.
    m_nSelectBackground = getBackgroundIndex();
    initBackGround();
    initAboutBtn();
    initAboutMenu();
    initHelpForm();
    initPhoneInfo();
    initUserHeads();
    initDice();
    initHandCards();
    initCardRecorderCtrl();
    initLeftCount();
    initGift();
    initChatMessageAlter();
    initUserBackground();
    initBuyBackgroundLayer(visibleSize);
    audio_engine::playBackground();
    frame_tools::reset_btn_new_player(std::nullopt, 37.f, 295.f);
    // The frame makes its red-packet widgets after this start, so these find none yet.
    frame_tools::set_redpack_hint_pos(w * 0.5f, h - 50);
    frame_tools::set_redpack_win_pos(w / 2, h / 2);
    frame_tools::set_redpack_win_size(w, h);
    frame_tools::set_qiu_qian_btn_pos(37.f, 225.f, 0.8f);
}

void game_layer::initBackGround() {
    const auto& s = game_data::instance().view_size;
    auto table = eng::ImageView::create("bg_black.png", eng::TextureResType::PLIST);
    table->setName("_img_table");
    table->setScale9Enabled(true);
    table->setContentSize(s);
    // The image covers the whole view, so the values tablePoint returns can be used directly as
    // positions of its children.
    table->setPosition({s.width / 2, s.height / 2});
    table->setTouchEnabled(true);
    // The table listens to touches without swallowing them, so they are not used up by this
    // full-size image.
    table->setSwallowTouches(false);
    table->addTouchEventListener([this](eng::Widget* w, TouchType t) { tableEvent(w, t); });
    if (_layer) _layer->addChild(table, 0);
    _img_table = table.get();
    _timer_owner = _img_table;

    // The 3D table goes in first. The logo, the decoration and the label below share its z-order 0
    // and follow it in child order.
    init3DTabel();

    auto logo = eng::ImageView::create("logo_1.png", eng::TextureResType::PLIST);
    logo->setName("game_logo");
    logo->setPosition(tablePoint(0, 30));
    _img_table->addChild(logo, 0);
    game_logo = logo.get();

    // Made without a picture and hidden; it holds a place in the child order until it is given
    // something to show.
    auto decorate = eng::ImageView::create();
    decorate->setName("game_decorate");
    decorate->setPosition(tablePoint(0, 0));
    decorate->setVisible(false);
    _img_table->addChild(decorate, 0);
    game_decorate = decorate.get();

    auto di_fen = control_tools::newLabel({.font = 28.f, .color = eng::Color3B{11, 58, 62}});
    di_fen->setName("_room_di_fen");
    di_fen->setPosition(tablePoint(0, -50 * game_data::instance().AUTO_HEIGHT));
    di_fen->setVisible(false);
    _img_table->addChild(di_fen, 0);
    _room_di_fen = di_fen.get();
}

void game_layer::init3DTabel() {
    auto root = eng::ImageView::create();
    root->setName("_3d_table_layer");
    root->setPosition(tablePoint(0, 0));
    _img_table->addChild(root, 0);
    _3d_table_layer = root.get();
    auto& table = table_3d_layout::instance();
    // The layout builds under the root node made above and takes the chosen background with it, so
    // the root must already exist; the clock is switched on after that.
    table.init(root.get(), game_data::instance().view_size, m_nSelectBackground);
    table.showDirectionClock(true);
}

void game_layer::initAboutBtn() {
    auto& gd = game_data::instance();
    const float w = gd.view_size.width, h = gd.view_size.height, AW = gd.AUTO_WIDTH, AH = gd.AUTO_HEIGHT;
    auto chat = makeBtn("btn_chat.png", "_btn_chat", BtnIndex::Chat);
    // Subtracting h / 2 makes the height count from the lower edge. At 1000 x 750 without a gap
    // the chat button lands at (964, 145) and the card record button at (964, 215).
    chat->setPosition(tablePoint(w / 2 - 36 - screenGap, 145 * AH - h / 2));
    _img_table->addChild(chat, LZOrder::user_hand);
    _btn_chat = chat.get();

    auto remain = makeBtn("btn_remain_card.png", "_btn_remain", BtnIndex::card_record);
    remain->setPosition(tablePoint(w / 2 - 36 - screenGap, 215 * AH - h / 2));
    remain->setVisible(false);
    _img_table->addChild(remain, LZOrder::hand_card);
    _btn_remain = remain.get();

    auto ready = makeBtn("btn_ready_1.png", "_btn_ready", BtnIndex::Ready);
    ready->setScale(0.8f);
    // The ready and change buttons mirror each other around the centre: (650, 270) and (350, 270)
    // at 1000 x 750. Both start hidden.
    ready->setPosition(tablePoint(150 * AW, -105 * AH));
    ready->setVisible(false);
    _img_table->addChild(ready, LZOrder::user_hand);
    _btn_ready = ready.get();

    auto change = makeBtn("btn_change.png", "_btn_change_table", BtnIndex::Change);
    change->setScale(0.8f);
    change->setPosition(tablePoint(-150 * AW, -105 * AH));
    change->setVisible(false);
    _img_table->addChild(change, LZOrder::user_hand);
    _btn_change_table = change.get();
}

// The game's own gift flights (message 130). The layer covers the window with its origin at the table's
// centre, so it takes the seat points as they are. The menu, the rules panel, the skins and the win streak
// live in game_layer_menu.cpp.
void game_layer::initGift() {
    // An existing player is kept, so a repeated call adds no second layer.
    if (!_img_table || _gift_player) return;
    auto gift = gift_play::create(game_data::instance().view_size);
    gift->setName("_gift_player");
    gift->setPosition(tablePoint(0, 0));
    _img_table->addChild(gift, LZOrder::hand_card);
    _gift_player = gift.get();
}

// Expects both points in table coordinates, as screenPoint gives them, and moves them to the gift
// layer's origin: (500, 375) becomes (0, 0) at 1000 x 750. Without a gift player the gift is
// dropped.
void game_layer::playTableGift(eng::Vec2 from, eng::Vec2 to, int gift_id, int count) {
    auto* player = eng::cast<gift_play>(_gift_player);
    if (!player) return;
    const eng::Vec2 centre = tablePoint(0, 0);
    player->play_gift_times(from - centre, to - centre, gift_id, count);
}

int game_layer::getBackgroundIndex() {
    // The setting is stored as text and wrapped in a JSON value for as_int. Anything outside 0..2,
    // such as "7", falls back to background 0.
    const auto v = frame_json::as_int(json(frame_tools::get_config_value("225_background", "0")), 0);
    return v >= 0 && v <= 2 ? static_cast<int>(v) : 0;
}

void game_layer::initPhoneInfo() {
    auto& gd = game_data::instance();
    auto info = CPhoneInfo::create();
    info->setName("_phone_info");
    info->setPosition(tablePoint(gd.view_size.width / 2 - 56, gd.view_size.height / 2 - 45 * gd.AUTO_HEIGHT));
    _img_table->addChild(info, LZOrder::phone_info);
    _phone_info = info.get();
    _phone_info->showPhoneInfo();
}

void game_layer::initUserHeads() {
    auto& gd = game_data::instance();
    const float w = gd.view_size.width, h = gd.view_size.height, AW = gd.AUTO_WIDTH, AH = gd.AUTO_HEIGHT;
    const float g = screenGap;
    // Seat points during play, indexed by view and relative to the centre: 1 left, 2 lower left, 3
    // right, 4 top. Element 0 is a filler so that the view number is the index. The gap is added
    // on the left and subtracted on the right, which moves the heads inwards on both sides.
    head_pos = {eng::Vec2{}, {50 - w / 2 + g, 80 * AH}, {50 - w / 2 + g, -196 * AH}, {w / 2 - 55 - g, 80 * AH},
                {0.34f * w - g, h / 2 - 55 * AH}};
    // Seat points while waiting: views 2 and 4 sit on the vertical centre line and need no gap.
    // The heads start at these points.
    head_pos_ready = {eng::Vec2{}, {172.5f * AW - w / 2 + g, 40 * AH}, {0, 180 * AH - h / 2},
                      {w / 2 - 172.5f * AW - g, 40 * AH}, {0, h / 2 - 100 * AH}};
    // A copy, so later changes to head_pos do not reach emoji_pos by themselves.
    emoji_pos = head_pos;
    for (int v = 1; v <= 4; ++v) {
        auto head = CUserHead::create();
        head->setName("_user_heads[" + std::to_string(v) + "]");
        head->setPosition(tablePoint(head_pos_ready[v]));
        _img_table->addChild(head, LZOrder::user_hand);
        _user_heads[v] = head.get();
    }
}

// Speech points for the seats during play, relative to the centre like head_pos. They depend on
// the view size and on screenGap, so both must be set first. At 1000 x 750 without a gap view 1
// gets (-440, 15) and view 4 gets (330, 235).
void game_layer::computeChatPos() {
    auto& gd = game_data::instance();
    const float w = gd.view_size.width, h = gd.view_size.height, AW = gd.AUTO_WIDTH, AH = gd.AUTO_HEIGHT;
    const float g = screenGap;
    chat_pos = std::array<eng::Vec2, 5>{eng::Vec2{}, {60 - w / 2 + g, 15 * AH}, {60 - w / 2 + g, -115 * AH},
                                        {w / 2 - 65 - g, 15 * AH}, {0.34f * w - 10 * AW - g, h / 2 - 140 * AH}};
}

void game_layer::initDice() {
    auto& gd = game_data::instance();
    auto dice = CTableDice::create();
    dice->setName("_table_dice");
    // AUTO_SCALE follows the window's area: 1280 x 720 gives 1.2288 and a dice scale of about
    // 0.86.
    dice->setScale(0.7f * gd.AUTO_SCALE);
    dice->setPosition(tablePoint(32 * gd.AUTO_WIDTH, 60));
    _img_table->addChild(dice, LZOrder::dice);
    _table_dice = dice.get();
}

void game_layer::initLeftCount() {
    auto& gd = game_data::instance();
    auto left = CLeftCount::create();
    left->setName("_left_count");
    // Scaled by height alone, matching the vertical distance below, which also grows with
    // AUTO_HEIGHT.
    left->setScale(gd.AUTO_HEIGHT);
    left->setPosition(tablePoint(gd.view_size.width / 2 - 54, gd.view_size.height / 2 - 98 * gd.AUTO_HEIGHT));
    _img_table->addChild(left, LZOrder::left_count);
    _left_count = left.get();
}

// -- seat layouts for the frame -------------------------------------------------------------------------

std::vector<chat_seat> game_layer::chatPlayEntries(const std::optional<std::array<eng::Vec2, 5>>& word_pos) const {
    // Given points are used as they are, each with its fixed bubble direction. Without them the
    // points come from the waiting seats, so initUserHeads must have run.
    std::array<eng::Vec2, 5> points{};
    std::array<int, 5> dirs{};
    if (word_pos) {
        points = *word_pos;
        dirs = {0, FRAME_CHAT_DIRECTION::left_top, FRAME_CHAT_DIRECTION::left_down, FRAME_CHAT_DIRECTION::right_top,
                FRAME_CHAT_DIRECTION::right_top};
    } else {
        // View 4 sits at the top edge, so its bubble is moved down while the others move up. At
        // 1000 x 750 without a gap view 1 goes from (-327.5, 40) to (-312.5, 115), which is
        // (187.5, 490) on the screen.
        const eng::Vec2 off[5] = {{}, {15, 75}, {15, 75}, {-15, 75}, {-15, -75}};
        for (int v = 1; v <= 4; ++v) points[v] = head_pos_ready[v] + off[v];
        dirs = {0, FRAME_CHAT_DIRECTION::left_down, FRAME_CHAT_DIRECTION::left_down, FRAME_CHAT_DIRECTION::right_down,
                FRAME_CHAT_DIRECTION::right_top};
    }
    std::vector<chat_seat> seats;
    seats.reserve(4);
    // Element 0 is left out, so view v ends up at index v - 1 of the result.
    for (int v = 1; v <= 4; ++v) {
        const eng::Vec2 p = screenPoint(points[v]);
        seats.push_back({p, p, dirs[v]});
    }
    return seats;
}

std::vector<eng::Vec2> game_layer::giftPosList() const {
    std::vector<eng::Vec2> gifts;
    gifts.reserve(8);
    // Gives eight points: views 1 to 4 during play at indices 0 to 3, then the same views while
    // waiting at 4 to 7. The order is part of what the frame receives.
    for (const auto* list : {&head_pos, &head_pos_ready})
        for (int v = 1; v <= 4; ++v) gifts.push_back(screenPoint((*list)[v]));
    return gifts;
}

void game_layer::initChatMessageAlter(const std::optional<std::array<eng::Vec2, 5>>& word_pos,
                                      const std::optional<std::array<eng::Vec2, 5>>& emj_pos) {
    auto& gd = game_data::instance();
    // Both sets are needed for the playing layout; with just one of them the call falls back to
    // the waiting layout and ignores it.
    const bool playing = word_pos && emj_pos;
    m_seat_type = playing ? 1 : 2;
    // The phrases are handed over once. Later calls, such as a switch between waiting and playing,
    // send the positions again without registering the phrases twice.
    if (!_is_init_chat) {
        json phrases = json::array();
        for (const char* p : kPhrases) phrases.push_back(p);
        frame_tools::init_game_chat(phrases, 5);
        _is_init_chat = true;
    }
    frame_tools::init_chat_play(chatPlayEntries(playing ? word_pos : std::nullopt));
    frame_tools::init_gift_pos(giftPosList());
    if (frame_tools::is_func("set_bugle_custom")) {
        const float w = gd.view_size.width, h = gd.view_size.height, AW = gd.AUTO_WIDTH;
        // The value is rebuilt when it is still null or when the view size or width scale has
        // changed; otherwise the stored one is sent again. At 1000 x 750 it holds width 594, x 204
        // and y 602.
        if (_bugle_custom.is_null() || _bugle_view != gd.view_size || _bugle_aw != AW) {
            _bugle_custom = {{"width", w - 120 - 286 * AW},
                             {"height", 40},
                             {"x", 66.3 + 137.7 * AW},
                             {"y", h - 148},
                             {"bool_touch", true}};
            _bugle_view = gd.view_size;
            _bugle_aw = AW;
        }
        frame_tools::set_bugle_custom(_bugle_custom);
    }
}

std::vector<user_info_seat> game_layer::otherUserInfoList(bool playing) const {
    // Directions from the head to the info window, by view: views 1 and 3 open towards the middle,
    // view 4 downwards and view 2 upwards, so the window stays clear of the edge its head is at.
    const eng::Vec2 play_off[5] = {{}, {1, 0}, {1, 1}, {-1, 0}, {-1, -1}};
    const eng::Vec2 wait_off[5] = {{}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::vector<user_info_seat> list;
    list.reserve(game_data::GamePlayer);
    for (int chair = 0; chair < game_data::GamePlayer; ++chair) {
        const int v = game_tools::switch_to_view_id(chair);
        // A chair without a view in 1..4 is left out, since the view indexes the arrays below. The
        // list may then be shorter than four, which is why each entry carries its chair.
        if (v < 1 || v > 4) continue;
        const eng::Vec2 p = screenPoint(playing ? head_pos[v] : head_pos_ready[v]);
        const eng::Vec2 o = playing ? play_off[v] : wait_off[v];
        // At 1000 x 750 without a gap view 2 has its head at (50, 179) during play and its window
        // at (380, 339); while waiting, (500, 180) gives (500, 420).
        list.push_back({chair, {p.x + 330 * o.x, p.y + (playing ? 160 : 240) * o.y}, 1.f});
    }
    return list;
}

void game_layer::initOtherUserinfoPos(bool playing) {
    frame_tools::init_other_user_info_win_data(otherUserInfoList(playing));
}

// -- widgets made on demand -----------------------------------------------------------------------------

void game_layer::ensureEndScreen() {
    auto& gd = game_data::instance();
    const float w = gd.view_size.width, h = gd.view_size.height, AH = gd.AUTO_HEIGHT;
    // The title and the end screen are checked separately, so repeated calls add just what is not
    // there yet.
    if (!_room_title) {
        auto title = eng::ImageView::create("bg_room_code.png", eng::TextureResType::PLIST);
        title->setName("_room_title");
        title->setScale(kSmallScale);
        title->setPosition(tablePoint(0, h / 2 - 21 * AH));
        title->setVisible(false);
        _img_table->addChild(title, LZOrder::left_count);
        _room_title = title.get();
        auto text = control_tools::newLabel({.font = 26.f, .color = eng::Color3B{255, 252, 219}});
        text->setName("_room_title_text");
        const auto ts = title->getContentSize();
        // Measured in the title's own coordinates, since the text is its child: the middle of the
        // picture, 5 higher.
        text->setPosition({ts.width / 2, ts.height / 2 + 5});
        title->addChild(text, 0);
        _room_title_text = text.get();
    }
    if (!_game_end) {
        auto end = LGameDetailEnd::create();
        end->setName("LGameDetailEnd");
        end->setPosition({w / 2, h / 2});
        end->setTouchEnabled(true);
        end->setLocalZOrder(LZOrder::game_end);
        // The end screen goes into the frame's middle layout and not under _img_table, as does the
        // banner below.
        frame_tools::addChild_to_mid_layout(end.get(), LZOrder::game_end);
        _game_end = end.get();

        // The banner of a hand without a winner takes its picture when it is first shown.
        auto liuju = eng::ImageView::create();
        liuju->setName("_game_liuju");
        liuju->setPosition({w / 2, h / 2});
        liuju->setVisible(false);
        frame_tools::addChild_to_mid_layout(liuju.get(), LZOrder::game_end);
        _game_liuju = liuju.get();
    }
}

// Takes the member pointer by reference so that the button made on the first call is remembered.
// Later calls change nothing but the visibility; frame, name and index count on the first call
// alone. That first call makes the button even when show is false.
void game_layer::showCornerBtn(eng::Button*& btn, const std::string& frame, const std::string& name, BtnIndex index,
                               bool show) {
    if (!_img_table) return;
    if (!btn) {
        auto& gd = game_data::instance();
        auto b = makeBtn(frame, name, index);
        b->setScale(kSmallScale);
        // The spot is fixed here, so the ting button and the result button lie on the same place.
        b->setPosition(tablePoint(gd.view_size.width / 2 - 120 - screenGap, 145 * gd.AUTO_HEIGHT - gd.view_size.height / 2));
        _img_table->addChild(b, 2);
        btn = b.get();
    }
    btn->setVisible(show);
}

void game_layer::showTingDeatilBtn(bool bool_show) {
    showCornerBtn(_ting_tips_btn, "btn_ting.png", "_ting_tips_btn", BtnIndex::ShowTingTips, bool_show);
}

void game_layer::showResultBtn(bool bool_show) {
    showCornerBtn(_show_result_btn, "btn_sgrade.png", "_show_result_btn", BtnIndex::ShowEnd, bool_show);
}

void game_layer::play_liujiu() {
    // The banner is created in ensureEndScreen; before that there is nothing to play.
    if (!_game_liuju) return;
    if (_game_liuju->texture().name.empty()) _game_liuju->loadTexture("end_no_card.png", eng::TextureResType::PLIST);
    _game_liuju->setVisible(true);
    _game_liuju->setScale(1);
    // Stopping the running actions after resetting the scale lets the banner restart cleanly in
    // the middle of an earlier run. A full run takes 0.3 + 0.8 + 0.4 = 1.5 s and ends with the
    // banner hidden, ready for the next one.
    _game_liuju->stopAllActions();
    _game_liuju->runAction(eng::Sequence::create({eng::ScaleTo::create(0.3f, 1.2f), eng::DelayTime::create(0.8f),
                                                  eng::ScaleTo::create(0.4f, 1.f), eng::Hide::create()}));
}

// -- destroy --------------------------------------------------------------------------------------------

void game_layer::destroy() {
    // The flag makes a second call harmless, so resources are not released twice.
    if (_destroyed) return;
    _destroyed = true;
    audio_engine::endBackground();
    auto& arm = eng::ArmatureDataManager::instance();
    for (const char* f : kArmatures) arm.removeArmatureFileInfo(f);
    auto& frames = eng::SpriteFrameCache::instance();
    // Includes the noble sheet, which is kept outside kSheets.
    for (const char* f : {kSheets[1], kSheets[2], kSheets[0], kSheets[3], kSheets[4], kNobleSheet})
        frames.removeSpriteFramesFromFile(f);
    if (_phone_info) _phone_info->destory();
    // The card layout is taken down only when a cards layer exists, and after the layer's own
    // cleanup.
    if (hasCardsLayer()) {
        cardsDestroy();
        cards_3d_layout::instance().destroy();
    }
    if (_game_end) _game_end->destory();
    table_3d_layout::instance().destroy();
    // The ready timer is stopped as the last step, so it does not go on running for a table that
    // has been taken down.
    stopReadyTimer();
}
