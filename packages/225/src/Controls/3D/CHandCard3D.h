// A hand tile of another seat: standing with its back to the player, or laid face up when shown.
#pragma once
#include <string>

#include "Controls/3D/layout_info.h"
#include "eng/widgets.h"

class CHandCard3D : public eng::ImageView {
public:
    // Empty face, corner and mask children; hidden.
    static eng::Ref<CHandCard3D> create();

    // Places and dresses the tile from an item (a null item only hides it); may be called any number of times.
    void init(const card3d::LayoutInfo& info);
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
    eng::ImageView* cardMask() const { return _card_mask; }
    const std::string& groundPath() const { return _ground_path; }

    CHandCard3D();
    const char* kind() const override { return "CHandCard3D"; }

private:
    void makeChildren();

    int _card_value = 0;
    int _visual_value = 0;
    std::string _ground_path, _card_path, _corner_path;
    card3d::Place _corner_place;
    eng::ImageView* _card_img = nullptr;
    eng::ImageView* _corner_img = nullptr;
    eng::ImageView* _card_mask = nullptr;
};
