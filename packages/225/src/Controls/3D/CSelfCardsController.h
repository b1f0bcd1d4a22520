// The player's own hand and melds along the bottom edge of the table: geometry, drawing, touch, discarding
// and the insertion animation of the drawn tile.
//
// One controller per room visit: CSelfCardsController::instance() (per-visit state, made on first use and
// dropped when the visit ends). Its places are computed from the visible width; all positions are in the
// kit root's coordinates (origin at the lower-left corner of the visible area).
//
// Callbacks are std::function; a setter given an empty function ignores it and keeps the one set before.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Controls/3D/CHandledCards3D.h"
#include "Controls/3D/CSelfHandCard3D.h"
#include "Controls/3D/layout_info.h"
#include "eng/widgets.h"

struct MeldRecord;  // the tile model's meld record {type, value, from, cai_value}

class CSelfCardsController : public CardTouchOwner {
public:
    using TouchType = eng::Widget::TouchEventType;
    using HandList = std::vector<eng::Ref<CSelfHandCard3D>>;   // slot n at index n - 1
    using HeapList = std::vector<eng::Ref<CHandledCards3D>>;   // position g at index g - 1

    static CSelfCardsController& instance();

    // -- geometry and drawing --
    void init(eng::Node* root, eng::Size view_size, int max_hand = 14, HandList hand_cards = {},
              HeapList heap_cards = {});
    void reset();
    // On leaving: stops the tiles' motion and forgets the slot lists and the root.
    void release();
    void setSelectedIndex(int slot);
    int getSelectedIndex() const { return _selected_index; }
    static eng::Ref<CSelfHandCard3D> newHandCard();
    // Also drops the ready-hand marks when asked, in the same redraw.
    void layHandCards(bool lay, bool clear_ting = false);
    bool isLaid() const { return _lay; }
    void setDarkCardValue(int value);
    int getDarkCardValue() const { return _dark_card_value; }
    // Shares the table (no copy): a later change of the map shows at the next draw.
    void setCornerCardValue(std::shared_ptr<const card3d::CornerMap> corners);
    int cornerOf(int value) const;
    void setHandCards(const std::vector<int>& values, std::optional<int> shown_count = std::nullopt);
    void setHeapCards(const std::vector<MeldRecord>& melds);
    void refreshHandCardStartPosition();
    // Whether a redraw of the hand now, unlocked, would only re-dress its tiles: no tile to make, none to
    // put back among the others (a dragged one), so laying it earlier or later changes nothing else.
    bool handLaysAlike() const;
    void refreshHandCards();
    // While one lives (made on), a redraw of the melds that leaves the hand's start where it was does not lay
    // the hand again: its maker knows that nothing else about the hand changes meanwhile, or lays it itself
    // right after.
    class HandHold {
    public:
        explicit HandHold(bool on = true) : _self(instance()), _was(_self._hold_hand) { _self._hold_hand = _was || on; }
        ~HandHold() { _self._hold_hand = _was; }
        HandHold(const HandHold&) = delete;
        HandHold& operator=(const HandHold&) = delete;
    private:
        CSelfCardsController& _self;
        bool _was;
    };
    // Position defaults to after the last group.
    // Both return whether the group changed.
    bool addHeapCard(int from, int type, int value, std::optional<int> position = std::nullopt,
                     std::optional<int> wild_value = std::nullopt);
    bool removeHeapCard(std::optional<int> position = std::nullopt);
    CHandledCards3D* getHeapCard(int position);
    // Slot defaults to after the last tile. Both return whether the tile changed.
    bool addHandCard(int value, std::optional<int> slot = std::nullopt);
    bool removeHandCard(std::optional<int> slot = std::nullopt);
    CSelfHandCard3D* getHandCard(int slot);
    // No list: every existing tile.
    void setHandCardsCanTouch(bool on, const std::optional<std::vector<int>>& slots = std::nullopt);
    void setHandCardsCanOut(bool on, const std::optional<std::vector<int>>& slots = std::nullopt);
    void setHandCardsDark(bool on, const std::optional<std::vector<int>>& slots = std::nullopt);
    void setHandCardsCanTouchByValue(bool on, const std::vector<int>& values);
    void setHandCardsCanOutByValue(bool on, const std::vector<int>& values);
    void setHandCardsDarkByValue(bool on, const std::vector<int>& values);
    void setHandCardsTing(const std::vector<int>& slots = {});
    void setHandCardsTingByValue(const std::vector<int>& values = {});
    std::vector<int> getHandCardsIndexByValue(const std::vector<int>& values) const;
    eng::Vec2 getHandCardPosition(int slot) const;
    card3d::LayoutInfo makeHandCardLayoutInfo(int slot, bool lay) const;
    CSelfHandCard3D::Item handCardItem(int slot, bool lay) const;
    // A new free tile in the hand's look of slot 1 (a spare when one is ready), not yet in the table.
    eng::Ref<CSelfHandCard3D> takeHandCard(bool lay);
    card3d::LayoutInfo makeHeapCardLayoutInfo(int position) const;
    // A meld tile's record (position 1..5, tile 1..4) and the arrow's, as read values.
    CTiledCard3D::Item heapTileItem(int position, int tile) const;
    static CHandledCards3D::Arrow heapArrow();
    card3d::json makeSingleHeapCardLayoutInfo(int count, int position, int tile) const;

    // -- touch, discarding and insertion --
    void touchEvent(eng::Widget* sender, TouchType type, CSelfHandCard3D* tile) override;
    void OnCardClicked(CSelfHandCard3D* tile);
    int FindCardIndex(const CSelfHandCard3D* tile) const;
    void lockHandCards();
    void unlockHandCards();
    bool isLocked() const { return _lock_hand_cards; }
    void insertLastCardInHandCards(int discarded_slot);

    void setSelectedIndexFunc(std::function<void(int)> fn) { if (fn) _onSelectedIndexFunc = std::move(fn); }
    void setOnAnyTouchEventFunc(std::function<void(eng::Widget*, TouchType)> fn) {
        if (fn) _onAnyTouchEventFunc = std::move(fn);
    }
    void setOnMoveCardOutFunc(std::function<void(CSelfHandCard3D*)> fn) { if (fn) _onMoveCardOut = std::move(fn); }
    void setOnClickCardOutFunc(std::function<void(CSelfHandCard3D*)> fn) { if (fn) _onClickCardOut = std::move(fn); }
    void setOnClickCardFunc(std::function<void(CSelfHandCard3D*)> fn) { if (fn) _onClickCard = std::move(fn); }
    // (the other tiles' values, the drawn tile's value) -> target slot
    void setFindCardInHandPositionFunc(std::function<int(const std::vector<int>&, int)> fn) {
        if (fn) _findCardInHandPosition = std::move(fn);
    }
    void setOnInsertHandCardFinishFunc(std::function<void()> fn) {
        if (fn) _onInsertHandCardFinish = std::move(fn);
    }

    // -- inspection --
    const HandList& handCards() const { return _hand_cards; }
    const HeapList& heapCards() const { return _heap_cards; }
    eng::Node* root() const { return _root.get(); }
    float handStartX() const { return _hand_cards_start_x; }
    // How many re-lays of the hand and of the melds changed at least one tile.
    int handRelays() const { return _hand_relays; }
    int heapRelays() const { return _heap_relays; }
    bool isDragging() const { return _drag_began; }
    std::optional<eng::Vec2> touchStartPos() const { return _touch_start_pos; }

    // Constants computed at init (see the .cpp for their meaning).
    struct Metrics {
        float hand_scale = 1, hand_width = 72, hand_height = 108, hand_base_x = 126, hand_base_y = 46;
        float hand_edge = 8, catch_space = 20, selected_scale = 1.2f, heap_hand_space = 10;
        float heap_scale = 0.8f, heap_width = 57.6f, heap_height = 86.4f, heap_space = 10;
        float heap_base_x = 108.8f, heap_base_y = 43.2f, heap_arrow_y = 48, heap_arrow_scale = 0.56f;
        float heap_edge = 6.4f;
        eng::Vec2 heap_card_pos[5];  // tiles 1..4
        eng::Vec2 heap_pos[6];       // groups 1..5
    };
    const Metrics& metrics() const { return _m; }

    CSelfCardsController();
    ~CSelfCardsController();
    CSelfCardsController(const CSelfCardsController&) = delete;
    CSelfCardsController& operator=(const CSelfCardsController&) = delete;

private:
    void forgetGesture();
    void adoptHandCard(eng::Ref<CSelfHandCard3D> tile);  // appended as the next slot
    eng::Ref<CHandledCards3D> newHeapCard(int position) const;
    // Spares, made one a frame while the table waits, so that a message that needs a new tile or meld group
    // finds one made. They stand outside the table until used, so they arrive in it when a new one would, and
    // are used only while the frames they looked up are the ones a new one would find.
    void makeSpare(float dt);
    void dropSpares();
    bool sparesCurrent();
    eng::Ref<CSelfHandCard3D> popSpareTile();
    std::vector<eng::Ref<CSelfHandCard3D>> _spare_tiles;
    std::vector<eng::Ref<CSelfHandCard3D>> _spare_laid_tiles;  // in the laid look, for claim animations
    std::array<eng::Ref<CHandledCards3D>, 6> _spare_heaps;  // by position 1..5
    unsigned _spare_generation = 0;
    int modelHandLength() const;
    card3d::Place handCardPlace(int slot) const;  // the body's place in the kit root
    card3d::Place handCardPlace(int slot, int hand_length) const;
    bool layHandCard(int value, int slot, int hand_length);  // addHandCard with the model's length known
    std::vector<int> modelHand() const;
    void layHand(const std::vector<int>& values, int shown);
    static CSelfHandCard3D::Item handCardLook(bool lay);  // a hand tile's record without its place
    template <class F> void forSlots(const std::optional<std::vector<int>>& slots, F fn);

    eng::Ref<eng::Node> _root;
    eng::Size _view_size;
    int _max_hand = 14;
    HandList _hand_cards;
    HeapList _heap_cards;
    Metrics _m;

    int _selected_index = 0;
    bool _lay = false;
    int _dark_card_value = 0;
    std::shared_ptr<const card3d::CornerMap> _corner_config;
    std::vector<int> _ting_list;
    bool _lock_hand_cards = false;
    bool _hold_hand = false;
    bool _heap_missed = false;  // a meld redraw came while the hand was locked
    std::optional<eng::Vec2> _touch_start_pos;
    bool _drag_began = false;
    CSelfHandCard3D* _gesture_tile = nullptr;  // the tile whose touch began the current gesture
    float _hand_cards_start_x = 0;
    // Standing, lying.
    CSelfHandCard3D::Look _looks[2] = {CSelfHandCard3D::Look::make(handCardLook(false)),
                                       CSelfHandCard3D::Look::make(handCardLook(true))};
    int _hand_relays = 0;
    int _heap_relays = 0;

    std::function<void(int)> _onSelectedIndexFunc;
    std::function<void(eng::Widget*, TouchType)> _onAnyTouchEventFunc;
    std::function<void(CSelfHandCard3D*)> _onMoveCardOut;
    std::function<void(CSelfHandCard3D*)> _onClickCardOut;
    std::function<void(CSelfHandCard3D*)> _onClickCard;
    std::function<int(const std::vector<int>&, int)> _findCardInHandPosition;
    std::function<void()> _onInsertHandCardFinish;
};
