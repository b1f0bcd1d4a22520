/*
 * Lets the player page through table backgrounds, unlock them and choose one, and runs the
 * festival popup that sells them. The dialog previews m_nCurrentIndex, while the choice in use
 * lives in the game layer as m_nSelectBackground; updateBackground redraws the dialog from both.
 * Ownership sits in one shared list, written by setData and onUserBuy and read through isLocked. A
 * purchase starts in requestBuy, which only sends the request, and the skin is unlocked and
 * applied when onUserBuy is called. Skins count from 0 in code, but from 1 in picture names and
 * button tags.
 */
#include "background_layer.h"

#include "eng/director.h"
#include "frame_tools.h"
#include "g_tools/audio_engine.h"
#include "g_tools/control_tools.h"
#include "g_tools/game_tools.h"
#include "game_config.h"
#include "game_data.h"
#include "game_layer.h"
#include "host/script.h"

namespace {

const char* const kLockedText = "您还未拥有该物品，请解锁后更换";

game_layer* controller() { return game_data::instance().m_game_layer; }
// Without a game layer the first skin counts as chosen.
int chosenSkin() { return controller() ? controller()->m_nSelectBackground : 0; }

eng::Ref<eng::Button> frameBtn(const std::string& frame, const std::string& name) {
    auto b = control_tools::newBtn({.small = true, .normal = frame, .ctype = control_tools::CTYPE_FRAME});
    b->setName(name);
    b->setTouchEnabled(true);
    return b;
}

// Shared by the dialog and the festival popup, both of which must block the table beneath them.
eng::Ref<eng::ImageView> blackBackdrop(eng::Size size) {
    auto back = eng::ImageView::create("bg_black.png", eng::TextureResType::PLIST);
    back->setScale9Enabled(true);
    back->setCapInsets(eng::Rect(5, 5, 10, 10));
    back->setContentSize(size);
    back->setTouchEnabled(true);  // nothing beneath can be touched
    back->setSwallowTouches(true);
    return back;
}

eng::Vec2 centreOf(const eng::Node* n) {
    const auto s = n->getContentSize();
    return {s.width / 2, s.height / 2};
}

}  // namespace

// The order is the skin index, which also picks the preview picture and the status bit, so entries
// cannot be reordered alone.
const std::array<const char*, background_skins::count> background_skins::_BACK_NAMES = {"默认", "冬日圣诞",
                                                                                         "跨年迎新2022"};

// Returns a reference, so writing through it changes ownership for every caller.
std::array<bool, background_skins::count>& background_skins::_LOCK_STATUS() {
    // Not per visit: what 141 and 142 said stays true while the package is loaded.
    static std::array<bool, count> owned = {true, false, false};
    return owned;
}

bool background_skins::isLocked(int index) {
    // An index outside the list counts as locked, which also keeps the array reads below in range.
    if (index < 0 || index >= count) return true;
    return _NEED_UNLOCK[index] && !_LOCK_STATUS()[index];
}

background_layer::background_layer() { setName("background_layer"); }
background_layer::~background_layer() = default;

eng::Ref<background_layer> background_layer::create(eng::Size visibleSize) {
    auto l = eng::make<background_layer>();
    l->init(visibleSize);
    return l;
}

void background_layer::init(eng::Size size) {
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    // The preview starts at skin 0, whichever skin is in use.
    m_nCurrentIndex = 0;

    auto back = blackBackdrop(size);
    back->setName("_back");
    back->setPosition({size.width / 2, size.height / 2});
    addChild(back);

    auto dlg = eng::ImageView::create("dlg_background.png", eng::TextureResType::PLIST);
    dlg->setName("dlg_background");
    dlg->setPosition({size.width / 2, size.height / 2});
    addChild(dlg);
    const auto ds = dlg->getContentSize();
    const eng::Vec2 dc = centreOf(dlg.get());

    auto close = frameBtn("btn_close_dlg.png", "_btn_close");
    close->setPosition({ds.width - 30, ds.height - 29});
    close->addTouchEventListener([this](eng::Widget*, eng::Widget::TouchEventType t) {
        if (t != eng::Widget::TouchEventType::ENDED) return;
        audio_engine::playButtonEffect();
        // The dialog is hidden, not removed, so the previewed page is kept for the next opening.
        showUI(false);
    });
    dlg->addChild(close, 5);

    // Common centre for the preview stack: cover, picture and mask lie at depths 1 to 3, with the
    // arrows and select area above them at 4.
    const eng::Vec2 pc = dc + eng::Vec2{0, -10};
    auto cover = eng::ImageView::create("back_cover.png", eng::TextureResType::PLIST);
    cover->setPosition(pc);
    dlg->addChild(cover, 1);
    auto preview = eng::ImageView::create("back_mini_1.png", eng::TextureResType::PLIST);
    preview->setName("m_pImageBackground");
    preview->setPosition(pc);
    dlg->addChild(preview, 2);
    m_pImageBackground = preview.get();
    auto mask = eng::ImageView::create("back_mask.png", eng::TextureResType::PLIST);
    mask->setName("m_pImageMask");
    mask->setPosition(pc);
    dlg->addChild(mask, 3);
    m_pImageMask = mask.get();
    // The lock, the unlock button and the hint are children of the mask, so hiding the mask hides
    // them all.
    const eng::Vec2 mc = centreOf(mask.get());
    auto lock = eng::ImageView::create("festival_unlock.png", eng::TextureResType::PLIST);
    lock->setPosition(mc + eng::Vec2{0, 35});
    mask->addChild(lock);
    auto unlock = frameBtn("festival_ingot.png", "_btn_lock");
    unlock->setPosition(mc + eng::Vec2{0, -30});
    unlock->addTouchEventListener([this](eng::Widget*, eng::Widget::TouchEventType t) {
        if (t != eng::Widget::TouchEventType::ENDED) return;
        audio_engine::playButtonEffect();
        // _btn_lock_index counts from 1 and is read at the press, so the request is for the skin
        // then on view.
        festival_offer::requestBuy(_btn_lock_index - 1);
    });
    mask->addChild(unlock);
    _btn_lock = unlock.get();
    auto hint = control_tools::newLabel({.font = 22.f, .color = eng::Color3B{234, 252, 253}, .str = std::string(kLockedText)});
    hint->setPosition(mc + eng::Vec2{0, -75});
    mask->addChild(hint);

    for (bool forward : {false, true}) {
        auto page = frameBtn("btn_nextbg.png", forward ? "_btn_next" : "_btn_prev");
        page->setPosition(pc + eng::Vec2{forward ? 265.f : -265.f, 0});
        if (!forward) page->setScaleX(-1);  // the left one points the other way
        // forward is captured by value, because the loop variable is gone by the time of a press.
        page->addTouchEventListener([this, forward](eng::Widget*, eng::Widget::TouchEventType t) {
            if (t != eng::Widget::TouchEventType::ENDED) return;
            audio_engine::playButtonEffect();
            onSwitchBackground(forward);
        });
        dlg->addChild(page, 4);
    }

    auto area = eng::Layout::create();
    area->setName("_select_area");
    area->setContentSize({180, 60});
    area->setAnchorPoint({0.5f, 0.5f});
    area->setPosition(pc + eng::Vec2{0, -125});
    area->setTouchEnabled(true);
    area->addTouchEventListener([this](eng::Widget* s, eng::Widget::TouchEventType t) { onSelectBackground(s, t); });
    dlg->addChild(area, 4);
    _select_area = area.get();
    // The middle of the 180 by 60 area; the box ends there and the name begins there, so the two
    // meet without overlapping.
    const eng::Vec2 ac{90, 30};
    auto box = eng::ImageView::create("select_bg_1.png", eng::TextureResType::PLIST);
    box->setName("m_pImageSelect_1");
    box->setAnchorPoint({1, 0.5f});
    box->setPosition(ac);
    area->addChild(box);
    m_pImageSelect_1 = box.get();
    auto tick = eng::ImageView::create("select_bg_2.png", eng::TextureResType::PLIST);
    tick->setName("m_pImageSelect_2");
    tick->setAnchorPoint({1, 0.5f});
    tick->setPosition(ac);
    tick->setVisible(false);
    area->addChild(tick, 1);
    m_pImageSelect_2 = tick.get();
    auto name = control_tools::newLabel({.font = 26.f, .color = eng::Color3B{81, 98, 113}, .anchor = eng::Vec2{0, 0.5f}});
    name->setName("m_pLabelSelect");
    name->setPosition(ac);
    area->addChild(name);
    m_pLabelSelect = name.get();

    // Comes last because it uses the picture, mask, button, name and tick pointers set above.
    updateBackground();
    if (auto* gl = controller()) gl->updateBackground();
}

void background_layer::onSwitchBackground(bool bForeward) {
    const int n = background_skins::count;
    // Going back adds n - 1, since -1 % n would be negative: with n at 3, 0 goes back to 2 and 2
    // goes forward to 0.
    m_nCurrentIndex = (m_nCurrentIndex + (bForeward ? 1 : n - 1)) % n;
    updateBackground();
}

void background_layer::updateBackground() {
    const int i = m_nCurrentIndex;
    m_pImageMask->setVisible(background_skins::isLocked(i));
    // Picture numbers start at 1, so index 2 loads back_mini_3.png.
    m_pImageBackground->loadTexture("back_mini_" + std::to_string(i + 1) + ".png", eng::TextureResType::PLIST);
    _btn_lock->loadTextureNormal("festival_ingot.png", eng::TextureResType::PLIST);
    _btn_lock_index = i + 1;
    m_pLabelSelect->setString(background_skins::_BACK_NAMES[i]);
    // The tick marks the skin in use, not the one merely previewed.
    m_pImageSelect_2->setVisible(i == chosenSkin());
}

void background_layer::onSelectBackground(eng::Widget*, TouchType type) {
    if (type != TouchType::ENDED) return;
    // A locked skin ends in a hint and leaves the saved choice alone.
    if (background_skins::isLocked(m_nCurrentIndex)) {
        frame_tools::show_hinting(kLockedText);
        return;
    }
    auto* gl = controller();
    // Picking the skin already in use does nothing, so there is no sound and no save.
    if (!gl || m_nCurrentIndex == gl->m_nSelectBackground) return;
    audio_engine::playButtonEffect();
    // Set before the refresh, because updateBackground reads the choice back through chosenSkin to
    // place the tick.
    gl->m_nSelectBackground = m_nCurrentIndex;
    gl->saveBackgroundIndex();
    updateBackground();
    gl->updateBackground();
}

void background_layer::showUI(bool bShow) {
    setVisible(bShow);
    // Ownership or the choice may have changed while the dialog was hidden.
    if (bShow) updateBackground();
}

void background_layer::setData(const nlohmann::json& data) {
    if (!data.is_object() || data.empty()) return;
    // Bit k stands for skin k, so a status of 6 marks skins 1 and 2 as owned. A missing field
    // reads as 0, which leaves each skin that needs unlocking unowned.
    const long long bits = game_tools::int64Field(data, "status", 0);
    auto& owned = background_skins::_LOCK_STATUS();
    // Skins that need no unlocking keep their entry, whatever their bit says.
    for (int k = 0; k < background_skins::count; ++k)
        if (background_skins::_NEED_UNLOCK[k]) owned[k] = (bits & (1LL << k)) != 0;
    if (!background_skins::isLocked(m_nCurrentIndex)) m_pImageMask->setVisible(false);
}

// Applies a skin without looking at ownership; onUserBuy records it as owned before calling. The
// previewed page does not move, only the tick follows the choice.
void background_layer::showThisBack(std::optional<long long> index) {
    if (!index || *index < 0 || *index >= background_skins::count) return;
    auto* gl = controller();
    if (!gl) return;
    gl->m_nSelectBackground = static_cast<int>(*index);
    gl->saveBackgroundIndex();
    updateBackground();
    gl->updateBackground();
}

void background_layer::onUserBuy(std::optional<long long> index) {
    if (!index || *index < 0 || *index >= background_skins::count) return;
    background_skins::_LOCK_STATUS()[*index] = true;
    // The bought skin may differ from the previewed one, for instance when bought from the popup;
    // the mask then still belongs to the other skin.
    if (*index == m_nCurrentIndex) m_pImageMask->setVisible(false);
    showThisBack(index);
}

// -- the festival offer ---------------------------------------------------------------------------------

namespace festival_offer {

int today() {
    const auto cal = eng::Director::instance().clock().localNow();
    // Packs the date so that plain integer comparison follows the calendar: 5 January 2022 becomes
    // 20220105.
    return cal.year * 10000 + cal.month * 100 + cal.day;
}

bool isFestivalOpen() {
    const int d = today();
    // Both the first and the last day count as open.
    return d >= START_FESTIVAL && d <= END_FESTIVAL;
}

// User, local date and n are all part of the key, so a flag set today is simply not found tomorrow
// and needs no reset.
std::string dailyKey(int n) {
    const auto& clock = eng::Director::instance().clock();
    return std::to_string(frame_tools::get_self_user_id()) + "_225_firstBackground" +
           clock.localDateKey(clock.nowSeconds()) + std::to_string(n);
}

int getFirstBackground(int n) {
    const std::string v = frame_tools::get_config_value(dailyKey(n), "0");
    try {
        size_t used = 0;
        const int x = std::stoi(v, &used);
        // stoi stops at the first character that is not a digit, so "1x" would read as 1;
        // comparing the length used rejects it. Text without a number, or one too large, throws
        // and also gives 0.
        return used == v.size() ? x : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void setFirstBackground(int n) { frame_tools::set_config_value(dailyKey(n), "1"); }

// Takes an index from 0. With too little ingot nothing is sent, and the player is led to the task
// or shop page instead.
void requestBuy(int skin_index) {
    if (frame_tools::get_self_ingot() < background_skins::price) {
        frame_tools::show_hinting("元宝不足");
        if (frame_tools::is_func("on_do_task")) frame_tools::on_do_task("open:3");
        else frame_tools::show_shop();
        return;
    }
    // Ownership does not change here; it waits for onUserBuy or setData.
    frame_tools::send_data(C2SP::req_buy_festival, {{"index", skin_index}});
}

void initBuyBackgroundLayer(game_layer& gl, eng::Size size) {
    // Built once per game layer, and only when there is a layer to hold it, so repeated calls are
    // harmless.
    if (gl.m_pBuyBackground || !gl._layer) return;
    auto back = blackBackdrop(size);
    back->setName("m_pBuyBackground");
    back->setPosition({size.width / 2, size.height / 2});
    // Stays hidden until show_festival picks the offer.
    back->setVisible(false);
    gl._layer->addChild(back, LZOrder::set_back + 1);
    gl.m_pBuyBackground = back.get();

    auto offer = eng::ImageView::create("festival_bg_2.png", eng::TextureResType::PLIST);
    offer->setName("festival_bg");
    offer->setPosition({size.width / 2, size.height / 2});
    back->addChild(offer);
    const eng::Vec2 oc = centreOf(offer.get());

    auto buy = frameBtn("festival_buy.png", "festival_buy");
    buy->setPosition(oc + eng::Vec2{0, -176});
    buy->setTag(FETIVAL_FIRST);  // the skin number it offers
    // A plain pointer is enough, as the buttons live beneath the popup; a counted reference in
    // their listeners would form a cycle and keep it alive.
    eng::Node* popup = back.get();
    buy->addTouchEventListener([popup](eng::Widget* s, eng::Widget::TouchEventType t) {
        if (t != eng::Widget::TouchEventType::ENDED) return;
        audio_engine::playButtonEffect();
        popup->setVisible(false);
        // The tag is read at the press, so the request follows the latest show_festival: tag 2
        // asks for index 1.
        requestBuy(s->getTag() - 1);
    });
    offer->addChild(buy);

    auto close = frameBtn("festival_close_2.png", "festival_close");
    close->setPosition(oc + eng::Vec2{340, 195});
    close->addTouchEventListener([popup](eng::Widget*, eng::Widget::TouchEventType t) {
        if (t != eng::Widget::TouchEventType::ENDED) return;
        audio_engine::playButtonEffect();
        popup->setVisible(false);
    });
    offer->addChild(close);
}

// Finds the parts by the names given in initBuyBackgroundLayer, so those names must match. It does
// nothing if the popup has not been built.
void show_festival(game_layer& gl, int n) {
    auto* popup = gl.m_pBuyBackground;
    if (!popup) return;
    auto* offer = popup->getChildByName<eng::ImageView>("festival_bg");
    if (!offer) return;
    offer->loadTexture("festival_bg_" + std::to_string(n) + ".png", eng::TextureResType::PLIST);
    if (auto* buy = offer->getChildByName<eng::Button>("festival_buy")) {
        buy->loadTextureNormal("festival_buy.png", eng::TextureResType::PLIST);
        // The same n picks the picture and the tag, which keeps the skin shown and the skin
        // requested in step.
        buy->setTag(n);
    }
    if (auto* close = offer->getChildByName<eng::Button>("festival_close"))
        close->loadTextureNormal("festival_close_" + std::to_string(n) + ".png", eng::TextureResType::PLIST);
    popup->setVisible(true);
}

}  // namespace festival_offer
