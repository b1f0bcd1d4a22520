// The front end of the 3D tile kit: the one object through which the game puts tiles on the table and moves
// them. Every operation changes the tile model (cards_3d_logic) first and then redraws the piles that changed.
// The other seats' piles and every seat's discards and flowers take their places from the seat layout files;
// the own hand and melds go to the own-hand controller (CSelfCardsController).
//
// One front end per room visit: cards_3d_layout::instance() (per-visit state, made on first use and dropped
// when the visit ends).
//
// Seats are views (UserIndex: left 1, down 2 = the local player, right 3, up 4); pile kinds LayoutCardsType
// (hand 1, melds 2, discards 3, flowers 4). Slots count from 1. Positions are in the kit root's coordinates.
//
// The game's callbacks are std::function; every set...Func setter ignores an empty function and keeps the
// callback set before; a later call replaces the earlier one.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Controls/3D/CCardPoint3D.h"
#include "Controls/3D/CHandCard3D.h"
#include "Controls/3D/CHandleSelect3D.h"
#include "Controls/3D/CHandledCards3D.h"
#include "Controls/3D/CSelfHandCard3D.h"
#include "Controls/3D/CTiledCard3D.h"
#include "Controls/3D/layout_info.h"
#include "cards_3d_config.h"
#include "cards_3d_logic.h"
#include "eng/armature.h"
#include "eng/widgets.h"

// A meld as the game hands it over; becomes the model's record {type, value, from, cai_value}.
struct HeapElement {
    int _type = 0;                  // HandleType
    int _value = 0;                 // for a chi the claimed tile
    int _from = -1;                 // giver view, -1 for none
    std::optional<int> cai_value;   // the wild value
};

// A tile's place on the table with its slot.
struct CardPosInfo {
    float x = 0;
    float y = 0;
    int index = 0;
};

// How one tile of a concealed gang shows, as the concealed-gang callback answers.
enum class DarkGangConfig { Value, Back };

class cards_3d_layout {
public:
    using TouchType = eng::Widget::TouchEventType;
    using SortCardsFunc = std::function<std::vector<int>(const std::vector<int>&)>;
    using OutCardEndFunc = std::function<void(int seat, eng::Vec2 point)>;
    using DarkGangFunc = std::function<std::vector<DarkGangConfig>(int value)>;
    using AnyTouchFunc = std::function<void(eng::Widget*, TouchType)>;
    using ValueFunc = std::function<void(int value)>;
    using FindPositionFunc = std::function<int(const std::vector<int>& others, int drawn)>;
    using HandleClickedFunc = std::function<void(const HandleResult&)>;

    static cards_3d_layout& instance();

    // -- lifecycle --
    // The table (table_3d_layout) must be initialised before: its side pieces anchor the side seats.
    void init(eng::Node* root, eng::Size view_size, int user_count = 4, int max_hand = 14);
    void reset();
    void destroy();
    void printLog();

    // -- piles --
    // Nothing as the list redraws the hand without changing the model; a positive show count draws only the
    // first tiles.
    void setHandCards(int seat, const std::optional<std::vector<int>>& values,
                      std::optional<int> show_count = std::nullopt);
    void setHandCards(int seat, const std::vector<int>& values, std::optional<int> show_count = std::nullopt) {
        setHandCards(seat, std::optional<std::vector<int>>(values), show_count);
    }
    void setOutCards(int seat, const std::vector<int>& values);
    void setHeapCards(int seat, const std::vector<HeapElement>& melds);
    void setHuaCards(int seat, const std::vector<int>& values);
    CardPosInfo getLastHandCardInfo(int seat);
    eng::Button* getHandleSelectButton(int index);

    // -- the game's callbacks --
    void setSortCardsFunc(SortCardsFunc fn) { if (fn) _sort_cards_func = std::move(fn); }
    void setOutCardEndFunc(OutCardEndFunc fn) { if (fn) _outcard_end_func = std::move(fn); }
    void setOnConfigDarkGangFunc(DarkGangFunc fn) { if (fn) _on_config_dark_gang_func = std::move(fn); }
    void setOnAnyTouchEventFunc(AnyTouchFunc fn) { if (fn) _on_any_touch_event_func = std::move(fn); }
    void setMoveCardOutFunc(ValueFunc fn) { if (fn) _move_card_out_func = std::move(fn); }
    void setClickCardOutFunc(ValueFunc fn) { if (fn) _click_card_out_func = std::move(fn); }
    void setClickCardFunc(ValueFunc fn) { if (fn) _click_card_func = std::move(fn); }
    void setFindCardInHandPositionFunc(FindPositionFunc fn);
    void setHandleClickedFunc(HandleClickedFunc fn) { if (fn) _handle_clicked_func = std::move(fn); }

    // -- own-hand settings (lists are own-hand slots; no list: every tile) --
    void setHandCardsCanTouch(bool on, const std::optional<std::vector<int>>& slots = std::nullopt);
    void setHandCardsCanTouchByValue(bool on, const std::vector<int>& values);
    void setHandCardsCanOut(bool on, const std::optional<std::vector<int>>& slots = std::nullopt);
    void setHandCardsCanOutByValue(bool on, const std::vector<int>& values);
    void setHandCardsDark(bool on, const std::optional<std::vector<int>>& slots = std::nullopt);
    void setHandCardsDarkByValue(bool on, const std::vector<int>& values);
    void setHandCardsTing(const std::vector<int>& slots = {});
    void setHandCardsTingByValue(const std::vector<int>& values);
    void unselectAllHandCards();

    // -- play --
    void catchCard(int seat, int value);
    // start: where the flight sets off (own seat: the finger's point); slot: the own tile's slot.
    void outCard(int seat, int value, std::optional<eng::Vec2> start = std::nullopt,
                 std::optional<int> slot = std::nullopt);
    void buHua(int seat, int value);
    void handle(int seat, int from, int type, int value, std::optional<int> wild_value = std::nullopt);
    // 0 clears it.
    void setDarkCardValue(int value = 0);
    int getDarkCardValue() const { return _dark_card_value; }
    void setCornerCardValue(const card3d::CornerMap& corners);
    const card3d::CornerMap& getCornerCardValue() const { return *_corner_config; }
    // 0: hide the pointer.
    void showLastOutCardIndicator(int seat = 0);
    void showHandleSelect(const std::vector<HandleOption>& list, std::optional<int> wild_value = std::nullopt);
    void hideHandleSelect();
    void playHandleAnimation(int seat, int type, int value, std::optional<int> wild_value = std::nullopt);

    // -- internal steps, public for the cards layer and for inspection --
    static std::string dumpTab(const card3d::json& value, int indent = 0);
    void insertLog(const std::string& name, const card3d::json& args);
    // insertLog with arguments made only when the log is on.
    template <class MakeArgs>
    void logStep(const char* name, MakeArgs&& args) {
        if constexpr (LayoutConfig::log_enable || LayoutConfig::print_enable) insertLog(name, args());
    }
    const std::string& log() const { return _log; }
    void scheduleTimer(float dt);
    eng::Node* replayBoneCard(eng::Bone* bone, int value, float scale);
    void commonHandleAniFinished(int seat);
    cards_3d_logic& getLogic();
    void refreshSelfCards(int kind, std::optional<int> show_count = std::nullopt);
    void laySelfHandCards(bool lay);
    // Unselected, without ready-hand marks, and laid down or stood up: one redraw of the hand.
    void laySelfHandCardsPlain(bool lay);
    eng::Ref<CSelfHandCard3D> getNewHandCard(bool lay = false);
    void refreshLayout(int seat, int kind, std::optional<int> show_count = std::nullopt);
    std::optional<CardPosInfo> getLastVisibleCardInfo(int seat, int kind);
    static bool isSelfIndex(int seat);

    // The out, heap and hua steps return whether a tile changed: one already showing what it is asked to
    // show is left alone.
    void addHandCard(int seat, int value, std::optional<int> slot = std::nullopt);
    void removeHandCard(int seat, std::optional<int> slot = std::nullopt);
    bool addOutCard(int seat, int value, std::optional<int> slot = std::nullopt);
    bool removeOutCard(int seat, std::optional<int> slot = std::nullopt);
    bool addHeapCard(int seat, int from, int type, int value, std::optional<int> wild_value = std::nullopt,
                     std::optional<int> slot = std::nullopt);
    bool removeHeapCard(int seat, std::optional<int> slot = std::nullopt);
    bool addHuaCard(int seat, int value, int corner_id = 0, std::optional<int> slot = std::nullopt);
    bool removeHuaCard(int seat, std::optional<int> slot = std::nullopt);

    // -- seat layout files --
    // LayoutIndex of a kind ("heap", "hua", "out", "show", "wall") and a seat; nothing otherwise.
    static std::optional<int> getLayoutIndex(int seat, const std::string& kind) {
        return layout3d::getLayoutIndex(seat, kind);
    }
    // list: "items" or a hand list name ("items_14"); slot from 1.
    card3d::LayoutInfo getLayoutInfo(int seat, const std::string& kind, const std::string& list, int slot) const;
    // The same by layout3d::LayoutKind and list number (layout3d::kItems, or n for "items_<n>").
    card3d::LayoutInfo getLayoutInfo(int seat, int kind, int list, int slot) const;
    void readLayoutFromFile(const std::string& path, int index);
    void initLayout(const std::string& folder, eng::Size view_size);
    void configLayoutOffset(eng::Size view_size);
    // The concealed-gang display for a value, when the game's callback gives one of four entries.
    std::optional<std::array<DarkGangConfig, 4>> darkGangDisplay(int value) const;

    // -- inspection --
    eng::Node* viewRoot() const { return _view_root.get(); }
    eng::Size viewSize() const { return _view_size; }
    CHandCard3D* handCardWidget(int seat, int slot) const;
    CTiledCard3D* outCardWidget(int seat, int slot) const;
    CTiledCard3D* huaCardWidget(int seat, int slot) const;
    CHandledCards3D* heapCardWidget(int seat, int slot) const;
    size_t widgetCount(int seat, int kind) const;
    // How many re-lays of a pile changed at least one of its tiles (the other seats' hands: every re-lay).
    int relayCount(int seat, int kind) const;
    CCardPoint3D* lastOutCardIndicator() const { return _last_out_card_indicator.get(); }
    CHandleSelect3D* handleSelect() const { return _handle_select.get(); }
    eng::Armature* handleAni(int seat) const;
    eng::Vec2 handleAniPos(int seat) const;
    const std::vector<eng::Ref<eng::Node>>& fadingFaces() const { return _card_imgs; }
    float fadeTimeLeft() const { return _card_fade_out_time; }
    bool isFading() const { return _time_schedule; }
    const std::string& layoutFolder() const { return _layout_folder; }
    const layout3d::LayoutFiles& layoutFiles() const { return _layout; }

    cards_3d_layout();
    ~cards_3d_layout();
    cards_3d_layout(const cards_3d_layout&) = delete;
    cards_3d_layout& operator=(const cards_3d_layout&) = delete;

private:
    static bool validSeat(int seat) { return seat >= 1 && seat <= 4; }
    void registerOwnCallbacks();
    void ownDiscard(CSelfHandCard3D* tile, bool by_drag);
    void stopMotion();
    void startFadeTick();
    void stopFadeTick();
    void hideAll();

    eng::Ref<eng::Node> _view_root;  // kept alive while this visit's kit may still touch it
    eng::Size _view_size;
    int _user_count = 4;
    int _max_hand = 14;
    std::string _layout_folder;
    layout3d::LayoutFiles _layout;
    // Per seat view 1..4 (index 0 unused); slot n at index n - 1. The own seat's hand and melds belong to
    // the own-hand controller.
    std::array<std::vector<eng::Ref<CHandCard3D>>, 5> _hand_cards;
    std::array<std::vector<eng::Ref<CHandledCards3D>>, 5> _heap_cards;
    std::array<std::vector<eng::Ref<CTiledCard3D>>, 5> _out_cards;
    std::array<std::vector<eng::Ref<CTiledCard3D>>, 5> _hua_cards;
    std::array<std::array<int, 5>, 5> _relays{};  // [seat][kind]
    // What each lying pile (discards, flowers, the other seats' melds) was last laid from, kept while nothing
    // else may have touched its tiles since: laid again from the same, it would change nothing. Anything that
    // hands a tile out or changes one outside a re-lay lets go of its pile's record.
    struct PileLaid {
        bool kept = false;
        int dark = 0;
        unsigned generation = 0;
        std::vector<int> values;        // discards, flowers
        std::vector<MeldRecord> melds;  // melds
    };
    mutable std::array<std::array<PileLaid, 5>, 5> _laid{};  // [seat][kind]
    void touchPile(int seat, int kind) const { _laid[static_cast<size_t>(seat)][static_cast<size_t>(kind)].kept = false; }
    void touchPiles() const;
    bool pileKept(int seat, int kind, const std::vector<int>& values);
    bool pileKept(int seat, const std::vector<MeldRecord>& melds);
    void keepPile(int seat, int kind, const std::vector<int>& values);
    void keepPile(int seat, const std::vector<MeldRecord>& melds);
    // The other seats' hand items read once per layout; nothing for an item without a body.
    std::unordered_map<const card3d::json*, CHandCard3D::Look> _hand_items;
    CHandCard3D::Look handItem(const card3d::LayoutInfo& info);
    // The same looks of their face-down tiles by list number and slot (at slot - 1; null: not read yet):
    // a draw or a discard finds each slot's look by index, and lays again only the slots it changed.
    std::array<std::array<std::vector<CHandCard3D::Look>, layout3d::kMostList + 1>, 5> _wall_looks{};
    const CHandCard3D::Look* wallLook(int seat, int list, int slot);
    // addHandCard of another seat's tile in slot i (from 1) of a hand of n tiles.
    void layHandCard(int seat, int value, int i, int n);
    // The other seats' hand tiles made one a frame ahead, outside the table: a new one has no look yet, so a
    // spare is the tile a message would make.
    std::vector<eng::Ref<CHandCard3D>> _spare_hand_cards;
    // Their first meld groups, made ahead the same way, per seat and slot; used only while the layout and
    // the frames they looked up are the ones a new group would find.
    std::array<std::array<eng::Ref<CHandledCards3D>, 5>, 5> _spare_heaps;  // [seat][slot], slots 1..4
    std::array<std::array<bool, 5>, 5> _spare_heap_tried{};
    unsigned _spare_generation = 0;
    // Each seat's claim animation, made ahead while its data is the one a claim would copy; it joins the
    // table only at the seat's first claim, as a new one would.
    std::array<eng::Ref<eng::Armature>, 5> _spare_ani;
    const void* _spare_ani_data = nullptr;
    unsigned _spare_ani_generation = 0;
    // The other seats' face-down hand items read ahead the same way, one a frame, for the counts a hand
    // takes at the deal and after its first claims: a cursor over counts, seats and slots.
    int _item_ahead = 0;
    bool readItemAhead(bool deal_only);
    void makeSpare(float dt);
    bool makeSpareHeap();
    bool makeSpareAni();
    eng::Ref<eng::Armature> newHandleAni(int seat);
    void dropSpareHeaps();
    eng::Ref<CHandCard3D> newHandCard();
    eng::Ref<CHandledCards3D> newHeapCard(int seat, int slot);
    void forgetHandItems();
    // The items another seat's hand takes when it is shown (at the settlement), read while frames pass, one
    // a frame: every slot of the list for the count the hand has now, then for one more (a win on a discard).
    struct ReadAhead {
        int count = -1;    // the hand's count
        int list = -1;     // the hand list of that count by number; -1 none
        int next = 0;      // the next slot to read; 0 when all are read
        std::vector<CHandCard3D::Look> looks;  // per slot as read so far; null for a slot not read or bodiless
    };
    std::array<std::array<ReadAhead, 2>, 5> _read_ahead{};  // [seat][the count now, one more]
    bool _reading_ahead = false;
    void readAhead(int seat, int count);
    // The look of another seat's shown tile in that slot while the hand has that count, when read ahead;
    // nullptr otherwise.
    const CHandCard3D::Look* shownLook(int seat, int count, int slot) const;
    void startReadAhead();
    void readAheadTick(float dt);
    void stopReadAhead();
    std::shared_ptr<card3d::CornerMap> _corner_config = std::make_shared<card3d::CornerMap>();
    int _dark_card_value = 0;
    eng::Ref<CHandleSelect3D> _handle_select;
    std::array<eng::Ref<eng::Armature>, 5> _handle_ani;
    std::array<eng::Vec2, 5> _handle_ani_pos;
    std::vector<eng::Ref<eng::Node>> _card_imgs;
    float _card_fade_out_time = 0;
    bool _time_schedule = false;
    eng::Ref<CCardPoint3D> _last_out_card_indicator;
    std::vector<eng::Ref<CTiledCard3D>> _flying;  // discards in flight
    std::string _log;

    SortCardsFunc _sort_cards_func;
    OutCardEndFunc _outcard_end_func;
    DarkGangFunc _on_config_dark_gang_func;
    AnyTouchFunc _on_any_touch_event_func;
    ValueFunc _move_card_out_func;
    ValueFunc _click_card_out_func;
    ValueFunc _click_card_func;
    FindPositionFunc _find_card_in_hand_position_func;
    HandleClickedFunc _handle_clicked_func;
};
