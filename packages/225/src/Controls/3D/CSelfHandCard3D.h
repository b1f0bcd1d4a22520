// One tile drawn the way the own hand shows it, and the free own-style tile used wherever a single tile is
// shown outside the table's piles. Passes its touches to an owner (CardTouchOwner).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Controls/3D/layout_info.h"
#include "eng/resources.h"
#include "eng/shared.h"
#include "eng/widgets.h"

class CSelfHandCard3D;

// Receives the touch events of tiles: the own-hand controller, the operation bar's chooser.
class CardTouchOwner {
public:
    virtual void touchEvent(eng::Widget* sender, eng::Widget::TouchEventType type, CSelfHandCard3D* tile) = 0;
protected:
    ~CardTouchOwner() = default;
};

class CSelfHandCard3D : public eng::ImageView {
public:
    using TouchType = eng::Widget::TouchEventType;

    // With the built-in single-tile record.
    static eng::Ref<CSelfHandCard3D> create();
    static eng::Ref<CSelfHandCard3D> create(const card3d::LayoutInfo& info);
    // The built-in record: lying body, base (0, 0), base z-order 300.
    static card3d::LayoutInfo makeDummyHandCardLayoutInfo();

    // (Re)places and resets the tile from a record (none: keep the look, only re-hide); any number of times.
    void init(const card3d::LayoutInfo& info);
    // A layout record already read: the body's frame and place, and the face's and corner's frame templates
    // and places measured from the body's centre.
    struct Item {
        card3d::FramePattern ground, card, corner;  // frame names or templates
        card3d::Place ground_at, card_at, corner_at;
        bool has_card = false, has_corner = false;
        int z = 0;
    };
    // The record of an item with a body; nothing without one.
    static std::optional<Item> readItem(const card3d::LayoutInfo& info);
    // The same record but perhaps for the body's place.
    static bool sameLook(const Item& a, const Item& b);
    // A record shared by the tiles laid with it; its body's place is given apart.
    using Look = eng::Shared<Item>;  // shared by the tiles of one layout item
    // What a tile's last lay set, kept while nothing of its class has changed the tile since.
    struct Laid {
        Look look;
        int value = 0, corner_id = 0;
        unsigned generation = 0;
    };
    // The lay of a standing tile (this one or another seat's): when `still` (all but the body's place is as
    // the lay would leave it) only the place is set, else init and show; returns whether anything changed.
    template <class Tile>
    static bool layTile(Tile& tile, std::optional<Laid>& laid, bool still, const Look& look,
                        const card3d::Place& at, int value, int corner_id);
    void init(const Item& item) { init(item, item.ground_at); }
    // The record with the body at `at`.
    void init(const Item& item, const card3d::Place& at);
    void init(const Look& look, const card3d::Place& at) { init(*look, at); }
    static eng::Ref<CSelfHandCard3D> createWith(const Item& item);
    // init(item) then showCard(value, corner_id), skipped when the tile already shows exactly that.
    // Returns whether anything was redone.
    bool lay(const Look& look, const card3d::Place& at, int value, int corner_id);
    void setController(CardTouchOwner* owner) { _controller = owner; }
    CardTouchOwner* getController() const { return _controller; }
    void setCardValue(int value, int corner_id = 0, bool show_mask = false);
    int getCardValue() const { return _card_value; }
    int getVisualValue() const { return _visual_value; }
    void setCanTouch(bool on);
    void setCanOut(bool on) { _bool_can_out = on; }
    bool canOut() const { return _bool_can_out; }
    // 1 "ting_tip.png", 2 "ting_tip_da.png", 3 "ting_tip_duo.png"; anything else keeps the frame.
    void showTing(int index = 0);
    void hideTing();
    void setMessageValue(int v) { _message_value = v; }
    int getMessageValue() const { return _message_value; }
    void setType(int t) { _type = t; }
    int getType() const { return _type; }
    void touchEvent(eng::Widget* sender, TouchType type);
    void showMask();
    void hideMask();
    bool isDark() const { return _is_dark; }
    void showCorner(int corner_id);
    void hideCorner();
    void setCardOpacity(uint8_t opacity);
    void fadeIn(float seconds);
    void fadeOut(float seconds);
    void showBack();
    void showCard(std::optional<int> value = std::nullopt, int corner_id = 0, bool show_mask = false);
    void hideCard();
    void destroy() {}

    void setTouchPaused(bool paused) { _touch_paused = paused; }
    bool isTouchPaused() const { return _touch_paused; }
    std::optional<eng::Vec2> getTouchPos() const { return _touch_pos; }
    void forgetTouchPos() { _touch_pos.reset(); }

    eng::ImageView* cardImg() const { return _card_img; }
    eng::ImageView* cornerImg() const { return _corner_img; }
    eng::ImageView* cardMask() const { return _card_mask; }
    eng::ImageView* ting() const { return _ting; }
    const std::string& groundPath() const { return _ground_path; }
    const std::string& bodyFrame() const;

    CSelfHandCard3D();
    const char* kind() const override { return "CSelfHandCard3D"; }

private:
    void makeChildren();

    CardTouchOwner* _controller = nullptr;
    int _card_value = 0;
    int _visual_value = 0;
    int _message_value = 0;
    int _type = 0;
    bool _is_dark = false;
    bool _touch_paused = false;
    bool _bool_can_out = false;
    std::optional<eng::Vec2> _touch_pos;
    std::optional<Laid> _laid;
    bool stillLaid(const Look& look, int value, int corner_id) const;
    std::string _ground_path, _card_path, _corner_path;
    // The face frame last put on, while the face's template and the resources stay: putting it on again
    // would change nothing. Only this class puts a frame on the face.
    int _face_value = 0;
    unsigned _face_generation = 0;
    bool _shows_back = false;  // the body shows the back, not its ground
    card3d::Place _corner_place;
    eng::ImageView* _card_img = nullptr;
    eng::ImageView* _corner_img = nullptr;
    eng::ImageView* _card_mask = nullptr;
    eng::ImageView* _ting = nullptr;
};

template <class Tile>
bool CSelfHandCard3D::layTile(Tile& tile, std::optional<Laid>& laid, bool still, const Look& look,
                              const card3d::Place& at, int value, int corner_id) {
    if (still) {
        // Only the place may differ, and the place touches nothing else.
        if (tile.getPosition() == eng::Vec2{at.x, at.y} && tile.getScaleX() == at.scale && tile.getScaleY() == at.scale)
            return false;
        card3d::put(&tile, at);
        return true;
    }
    const unsigned generation = eng::resourceGeneration();  // before the look-ups
    tile.init(look, at);
    tile.showCard(value, corner_id);
    laid = Laid{look, value, corner_id, generation};
    return true;
}
