// The table skins: the chooser `background_layer` (browse, choose, unlock with ingots) and the festival
// offer's daily key and dates. The controller applies the chosen skin; the chooser reaches it through
// game_data::instance().m_game_layer.
#pragma once
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

class game_layer;

// The fixed skin table, by index 0..2; the number in resource names is index + 1.
struct background_skins {
    static constexpr int count = 3;
    static constexpr int price = 10;  // ingots of a festival skin
    static const std::array<const char*, count> _BACK_NAMES;
    static constexpr std::array<bool, count> _NEED_UNLOCK = {false, true, true};
    // Owned flags: start as the table says when the package loads, then follow messages 141 and 142.
    static std::array<bool, count>& _LOCK_STATUS();
    static bool isLocked(int index);
};

class background_layer : public eng::Layout {
public:
    using TouchType = eng::Widget::TouchEventType;

    background_layer();
    ~background_layer() override;
    static eng::Ref<background_layer> create(eng::Size visibleSize);

    void init(eng::Size visibleSize);
    void onSwitchBackground(bool bForeward);
    void onSelectBackground(eng::Widget* sender, TouchType touchType);
    void updateBackground();
    void showUI(bool bShow = false);
    void setData(const nlohmann::json& param_data);
    void showThisBack(std::optional<long long> index);
    void onUserBuy(std::optional<long long> index);

    int m_nCurrentIndex = 0;
    eng::ImageView* m_pImageBackground = nullptr;
    eng::ImageView* m_pImageMask = nullptr;
    eng::Button* _btn_lock = nullptr;
    int _btn_lock_index = 1;  // the skin number the unlock button asks for
    eng::Text* m_pLabelSelect = nullptr;
    eng::ImageView* m_pImageSelect_1 = nullptr;
    eng::ImageView* m_pImageSelect_2 = nullptr;
    eng::Layout* _select_area = nullptr;
};

// The festival offer: its dates, its once-a-day key and the purchase request shared by both buy buttons.
namespace festival_offer {

// Today's local date as yyyymmdd.
int today();
bool isFestivalOpen();
// The own user id, "_225_firstBackground", today's date and the skin number.
std::string dailyKey(int n);
int getFirstBackground(int n);
void setFirstBackground(int n);
// Ingots below the price: toast, then the lobby's ingot page or the full shop; else request 1006 for the
// 0-based skin index.
void requestBuy(int skin_index);
// Makes the pop-up on the controller's layer (once), hidden.
void initBuyBackgroundLayer(game_layer& gl, eng::Size viewSize);
// Fills the pop-up for skin number n and shows it.
void show_festival(game_layer& gl, int n);

}  // namespace festival_offer
