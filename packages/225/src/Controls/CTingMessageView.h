// One cell of the ready-hand panel: a winning tile, how many of it are still unseen ("张") and its multiple
// ("倍"). 160 by 90, anchored at the middle of its left edge, hidden until shown.
#pragma once
#include <cstdint>

#include "eng/widgets.h"

class CSelfHandCard3D;

class CTingMessageView : public eng::ImageView {
public:
    static constexpr float Width = 160;
    static constexpr float Height = 90;

    static eng::Ref<CTingMessageView> create();
    CTingMessageView();

    // Shows the cell; the tile gets the wild corner mark (corner id 1) when `corner` is set.
    void showTingCardMsg(int value, long long multiple, long long count, bool corner);
    // Clears the tile.
    void hideTingMsg();
    void fadeOut(float seconds);
    void updateOpacity();

    CSelfHandCard3D* card() const { return _card; }
    eng::Text* countLabel() const { return _count_label; }
    eng::Text* mulLabel() const { return _mul_label; }
    const char* kind() const override { return "CTingMessageView"; }

private:
    // A point measured from the anchor (the middle of the left edge) in the cell's own space.
    static eng::Vec2 at(float x, float y) { return {x, Height / 2 + y}; }

    CSelfHandCard3D* _card = nullptr;  // made at the first showing
    eng::Text* _count_label = nullptr;
    eng::Text* _zhang_label = nullptr;
    eng::Text* _mul_label = nullptr;
    eng::Text* _bei_label = nullptr;
};
