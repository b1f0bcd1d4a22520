// The table controller's part of the menu, the rules help, the table skins with the festival offer, and the
// win-streak messages.
#include "Controls/CHelpForm.h"
#include "background_layer.h"
#include "frame_tools.h"
#include "game_config.h"
#include "game_data.h"
#include "game_layer.h"
#include "layers/LMenu.h"
#include "table_3d_layout.h"
#include "tools/frame_json.h"
#include "winning_streak.h"

namespace {

// Builds the menu, the help form and the background chooser once and keeps them on the controller
// as raw pointers, which these helpers cast back to their real types. The init methods return
// early when the parent node is absent or the widget exists, and the forwarding methods do nothing
// until it does, so calls may come in either order. The server's festival and streak messages are
// unpacked here and passed on to the chooser, the menu and the streak layer. The streak handlers
// share ws_day and the award counts, and a ws_day of 0 makes them ignore their messages.
LMenu* menuOf(const game_layer& gl) { return static_cast<LMenu*>(gl._menu); }
background_layer* chooserOf(const game_layer& gl) { return static_cast<background_layer*>(gl.m_pSetBackgroundLayer); }
winning_streak* streakOf(const game_layer& gl) { return static_cast<winning_streak*>(gl.layer_winning_streak); }

// Returns nothing for a missing or non-numeric field, so a caller can tell "not sent" from a sent
// 0.
std::optional<long long> intField(const nlohmann::json& body, const char* key) {
    const auto* v = frame_json::field(body, key);
    if (!v || !v->is_number()) return std::nullopt;
    return frame_json::as_int(*v, 0);
}

long long intOr0(const nlohmann::json& body, const char* key) { return intField(body, key).value_or(0); }

}  // namespace

// -- menu and help ------------------------------------------------------------------------

void game_layer::initAboutMenu() {
    if (!_layer || _menu) return;
    const auto& size = game_data::instance().view_size;
    auto menu = LMenu::create(size);
    menu->setPosition({size.width / 2, size.height / 2});
    _layer->addChild(menu, LZOrder::menu);
    // The node tree holds the menu after the local reference goes; _menu is a plain pointer that
    // also marks the menu as built.
    _menu = menu.get();
}

void game_layer::closeMenu() {
    if (auto* m = menuOf(*this)) m->closeMenu();
}

void game_layer::initHelpForm() {
    // The form hangs on the table image, not on _layer, so it needs _img_table first. It starts
    // hidden and waits for showHelp.
    if (!_img_table || _help_form) return;
    auto help = CHelpForm::create();
    help->setPosition(tablePoint(0, 0));
    help->setVisible(false);
    _img_table->addChild(help, LZOrder::game_end);
    _help_form = help.get();
}

void game_layer::showHelp() {
    if (auto* h = static_cast<CHelpForm*>(_help_form)) h->showForm();
}

// -- table skins ----------------------------------------------------------------------------------------

void game_layer::saveBackgroundIndex() {
    // Stores the index as decimal text and nothing else; drawing the skin is left to
    // updateBackground.
    frame_tools::set_config_value("225_background", std::to_string(m_nSelectBackground));
}

// Skin indexes start at 0 but picture names at 1: index 2 loads logo_3.png and decorate_3.png.
// Skin 0 has no decoration and a lower logo. The decoration is hidden first, so going from a
// decorated skin back to 0 leaves none on the table.
void game_layer::updateBackground() {
    const int k = m_nSelectBackground;
    if (game_decorate) game_decorate->setVisible(false);
    if (game_logo) {
        if (k == 0) {
            game_logo->loadTexture("logo_1.png", eng::TextureResType::PLIST);
            game_logo->setPosition(tablePoint(0, 30));
        } else {
            game_logo->loadTexture("logo_" + std::to_string(k + 1) + ".png", eng::TextureResType::PLIST);
            game_logo->setPosition(tablePoint(0, 150));
        }
    }
    if (k != 0 && game_decorate) {
        game_decorate->loadTexture("decorate_" + std::to_string(k + 1) + ".png", eng::TextureResType::PLIST);
        game_decorate->setPosition(tablePoint(0, 0));
        game_decorate->setVisible(true);
    }
    // The 3D table takes the index itself, without the one added for the picture names.
    table_3d_layout::instance().updateTable(k);
}

void game_layer::initUserBackground() {
    if (!_layer || m_pSetBackgroundLayer) return;
    const auto& size = game_data::instance().view_size;
    auto chooser = background_layer::create(size);
    chooser->setPosition({size.width / 2, size.height / 2});
    chooser->setVisible(false);
    _layer->addChild(chooser, LZOrder::set_back);
    m_pSetBackgroundLayer = chooser.get();
}

void game_layer::showSetBackgroundLayer(bool show) {
    if (auto* c = chooserOf(*this)) c->showUI(show);
}

void game_layer::initBuyBackgroundLayer(eng::Size size) { festival_offer::initBuyBackgroundLayer(*this, size); }

void game_layer::checkFestival() {
    // The marker is set before the offer is shown, so a later check finds it set. While the
    // festival is closed the marker stays 0, and the offer can still appear at a later check.
    if (festival_offer::getFirstBackground(FETIVAL_FIRST) == 0 && festival_offer::isFestivalOpen()) {
        festival_offer::setFirstBackground(FETIVAL_FIRST);
        festival_offer::show_festival(*this, FETIVAL_FIRST);
    }
}

// Status -1 ends here, before the chooser hears of a purchase. Status 1, already owned, still goes
// on to the chooser, like a new purchase.
void game_layer::on_event_buy_festival_bg(const json& body) {
    const long long status = intOr0(body, "status");
    if (status == -1) {
        frame_tools::show_hinting("元宝不足");
        return;
    }
    frame_tools::show_hinting(status == 1 ? "您已购买过该背景" : "购买成功");
    // The index is passed as an optional, so a missing one does not turn into skin 0.
    if (auto* c = chooserOf(*this)) c->onUserBuy(intField(body, "index"));
}

void game_layer::on_event_festival_status(const json& body) {
    if (auto* c = chooserOf(*this)) c->setData(body);
}

// -- win streak -----------------------------------------------------------------------------------------

void game_layer::show_win_streak(bool show) {
    if (isFriendRoom()) return;
    if (auto* m = menuOf(*this)) m->show_win_streak(show);
}

void game_layer::on_event_WIN_STREAK(const json& body) {
    auto* ws = streakOf(*this);
    if (ws_day == 0 || !ws) return;
    if (auto* m = menuOf(*this)) m->blockLiansheng(2);
    ws_award_count = static_cast<int>(intOr0(body, "award_count"));
    const long long id = intOr0(body, "id");
    // With a daily limit of 3, the third award shows the limit text and the second shows tip 4
    // with the id.
    if (ws_award_count >= ws_max_award_count)
        ws->show_tips_string(std::to_string(id) + "连胜达成,今日" + std::to_string(ws_award_count) + "次挑战奖励已领完");
    else
        ws->show_tips(4, id);
    ws->play_gold_ani();
    ws->play_text(intOr0(body, "gold"), intOr0(body, "ticket"));
}

void game_layer::on_event_WIN_STREAK_COUNT(const json& body) {
    auto* ws = streakOf(*this);
    if (ws_day == 0 || !ws) return;
    ws_award_count = static_cast<int>(intOr0(body, "award_count"));
    ws->set_win_count(intOr0(body, "count"));
    ws->set_aim_count(intOr0(body, "aim"));
    ws->set_award_count(intOr0(body, "gold"), intOr0(body, "ticket"));
    auto* m = menuOf(*this);
    // The end time is handed over only while the button is still hidden, so later counts do not
    // set it again once the button shows.
    if (m && !m->_btn_liansheng->isVisible()) {
        show_win_streak(true);
        ws->set_time(ws_start, ws_end);
    }
}

void game_layer::on_event_WIN_STREAK_HINT(const json& body) {
    auto* ws = streakOf(*this);
    if (ws_day == 0 || !ws) return;
    const int type = static_cast<int>(intOr0(body, "type"));
    // Tips 3 and 4 carry no number of their own: the day's limit and the streak's target fill them.
    std::optional<long long> n;
    if (type == 3) n = ws_max_award_count;
    if (type == 4) n = ws->number_aim_count;
    // For other types n stays empty and the tip is shown without a number.
    ws->show_tips(type, n);
}
