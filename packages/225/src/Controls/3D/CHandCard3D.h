// A hand tile of another seat: standing with its back to the player, or laid face up when shown.
#pragma once
#include <optional>
#include <string>

#include "Controls/3D/CSelfHandCard3D.h"
#include "Controls/3D/layout_info.h"
#include "eng/widgets.h"

class CHandCard3D : public eng::ImageView {
public:
    // Empty face, corner and mask children; hidden.
    static eng::Ref<CHandCard3D> create();

    // Places and dresses the tile from an item (a null item only hides it); may be called any number of times.
    void init(const card3d::LayoutInfo& info);
    // An item with a body, read (a part it lacks keeps the tile's last one); nothing without a body.
    using Item = CSelfHandCard3D::Item;
    static std::optional<Item> readItem(const card3d::LayoutInfo& info) { return CSelfHandCard3D::readItem(info); }
    using Look = CSelfHandCard3D::Look;
    void init(const Item& item) { init(Look::make(item), item.ground_at); }
    // The record is kept, not copied.
    void init(const Look& look, const card3d::Place& at);
    // init(item) then showCard(value, corner_id), left undone as far as the tile already shows it; returns
    // whether anything changed.
    bool lay(const Look& look, int value, int corner_id);
    void setCardValue(int value, int corner_id = 0, bool show_mask = false);
    void showCard(int value, int corner_id = 0, bool show_mask = false);
    void hideCard();
    int getCardValue() const { return _card_value; }
    int getCardVisualValue() const { return _visual_value; }
    void showCorner(int corner_id);
    void hideCorner();
    void showMask();
    void hideMask();
    void destroy() {}

    eng::ImageView* cardImg() const { return _card_img; }
    eng::ImageView* cornerImg() const { return _corner_img; }
    // The mask takes its body's frame when it is first shown or read.
    eng::ImageView* cardMask() {
        dressMask();
        return _card_mask;
    }
    const card3d::FramePattern& groundPath() const;

    CHandCard3D();
    const char* kind() const override { return "CHandCard3D"; }

private:
    void makeChildren();
    void dressMask();
    bool stillLaid(const Look& look, int value, int corner_id) const;

    std::optional<CSelfHandCard3D::Laid> _laid;
    int _card_value = 0;
    int _visual_value = 0;
    // The records whose body, face and corner frames the tile shows.
    Look _look, _card_look, _corner_look;
    const card3d::FramePattern& cardPath() const;
    const card3d::FramePattern& cornerPath() const;
    card3d::Place _corner_place;
    std::optional<card3d::FrameSize> _mask_body;  // the body the hidden mask is still to take the frame of
    eng::ImageView* _card_img = nullptr;
    eng::ImageView* _corner_img = nullptr;
    eng::ImageView* _card_mask = nullptr;
};
