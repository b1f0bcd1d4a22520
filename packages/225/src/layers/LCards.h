// The cards layer: turns the server's tile messages into the table (through the tile kit), shows the tile
// just discarded big near the middle, voices discards and claims, keeps the hand counts, plays the win burst,
// and sends the player's discards (1002), operation picks (1003) and trust cancel (1005). It also keeps the
// ready-hand data of message 119 and the panel that shows them.
//
// Made once by the table controller after the tile kit has started, and put into the table at z-order 17
// with its origin at the lower-left corner of the visible area (the kit root's origin). Seats are views
// (UserIndex 1..4); values per seat are indexed by view.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/armature.h"
#include "eng/widgets.h"

class CSelfHandCard3D;
class CTingMessageControl;

class LCards : public eng::Layer {
public:
    using json = nlohmann::json;
    using TouchType = eng::Widget::TouchEventType;

    // The ready-hand entry of one discard candidate.
    struct TingEntry {
        std::vector<int> tiles;            // winning tiles
        std::vector<long long> multiples;  // one per winning tile
        std::vector<long long> counts;     // unseen, one per winning tile
        int count = 0;                     // number of winning tiles, bounded by `tiles`
    };

    static eng::Ref<LCards> create();
    LCards();
    ~LCards() override;

    // -- table controller's side --
    // Tile messages 107 to 119 and 129; any other id does nothing.
    void dealGameEvent(int id, const json& data);
    void setCaiShenValue(int value);
    int caiShenValue() const { return _cai_shen_value; }
    void showLayer();
    // Clears the table state, hides the layer and the trust overlay.
    void hideLayer();
    void destory() {}
    std::vector<int> sortDownHandCards(const std::vector<int>& values) const;

    // -- ready-hand hints --
    void showTingTipsDetail(std::optional<int> value = std::nullopt, std::optional<bool> flag = std::nullopt);
    void hideTingTipsDetail();
    void setTingDataModel(const json& data);
    void showAllTingSign(const std::vector<int>& values);
    // The tile tap: sound, grey mask on that value, its ready-hand details.
    void showSameOutedCards(int value);
    const TingEntry* tingEntry(int value) const;
    bool hasTingData() const { return !_ting_data_model.empty(); }
    bool tipsAtCentre() const { return _bool_tips_center; }

    // -- the player's side --
    void outDownHandCard(int value, bool automatic = false);
    void handleBtnEvent(int type, int value);
    void showDownHandleHint(int count, const std::vector<int>& types, const std::vector<int>& values,
                            bool pass_only = false);
    void btnEvent(eng::Widget* sender, TouchType type);
    void showTrust();
    void hideTrust();

    // -- state (the deal animation of the table controller reads and replaces _down_card_values) --
    std::vector<int> _down_card_values;
    int handCount(int view) const { return view >= 1 && view <= 4 ? _hand_count[static_cast<size_t>(view)] : 0; }
    bool canOut() const { return _can_out; }
    bool canTouch() const { return _can_touch; }

    // -- inspection --
    CSelfHandCard3D* outingCard(int view) const;
    eng::ImageView* outingHolder(int view) const;
    CTingMessageControl* tingControl() const { return _ting_alterControl; }
    eng::Armature* huAni() const { return _hu_ani; }
    eng::ImageView* trustLayer() const { return _trust_layer; }
    eng::Button* noTrustButton() const { return _btn_notrust; }
    eng::Vec2 outingPoint(int view) const;
    eng::Vec2 tipsPoint() const;

    // Scale of the win burst by view.
    static constexpr std::array<float, 5> hu_ani_scale_table{0, 0.8f, 0.85f, 0.65f, 0.55f};
    const char* kind() const override { return "LCards"; }

private:
    void clearTableState();
    void showOutingCard(int view, int value);
    void hideOutingCardLater(int view, float delay);
    void hideOutingCard(int view);
    void fadeOutOutingCards(float seconds);
    void playHuAni(int view, bool on_discard);
    void registerKitCallbacks();
    int chiValue(int type, int value) const;
    void voiceDiscard(int view, int value);

    void onHandCards(const json& d);       // 107
    void onHandCardCount(const json& d);   // 108
    void onCatchCard(const json& d);       // 109
    void onOutCard(const json& d);         // 110
    void onOutingCard(const json& d);      // 111
    void onOutedCards(const json& d);      // 112
    void onHandledCards(const json& d);    // 113
    void onHandleHint(const json& d);      // 114
    void onHandleResult(const json& d);    // 115
    void onHandPower(const json& d);       // 116
    void onAutoOut(const json& d);         // 117
    void onTrust(const json& d);           // 118
    void onTingCardMsg(const json& d);     // 119
    void onFinishInfo(const json& d);      // 129

    std::array<int, 5> _hand_count{};
    std::array<CSelfHandCard3D*, 5> _outing_card{};
    std::array<eng::ImageView*, 5> _outing_card_bgi{};
    std::array<eng::Vec2, 5> _outing_pos{};
    int _cai_shen_value = 0;
    bool _can_out = false;
    bool _can_touch = false;
    CTingMessageControl* _ting_alterControl = nullptr;
    std::map<int, TingEntry> _ting_data_model;
    bool _bool_tips_center = true;
    eng::Armature* _hu_ani = nullptr;
    eng::ImageView* _trust_layer = nullptr;
    eng::Button* _btn_notrust = nullptr;
    float _hand_card_width = 0;
    float _hand_card_height = 0;
    std::shared_ptr<LCards*> _self = std::make_shared<LCards*>(this);
};
