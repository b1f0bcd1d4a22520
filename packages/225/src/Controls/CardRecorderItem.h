// One cell of the tile recorder: a tile and its count badge.
#pragma once
#include "eng/widgets.h"

class CSelfHandCard3D;

class CardRecorderItem : public eng::ImageView {
public:
    CardRecorderItem();
    static eng::Ref<CardRecorderItem> create() { return eng::make<CardRecorderItem>(); }

    // Builds the cell on the parent at its position (the cell's centre).
    void init(int value, eng::Node* parent, eng::Vec2 pos, float width, float height);
    // At 0 the tile is greyed and the badge hidden.
    void SetNumLable(int count);
    // Moves the cell's tile under another parent.
    void SetParent(eng::Node* parent);

    CSelfHandCard3D* get_card() const { return _card; }
    eng::ImageView* get_badge() const { return _img_count; }
    eng::TextBMFont* get_label() const { return _label_count; }
    int get_value() const { return _value; }

private:
    int _value = 0;
    CSelfHandCard3D* _card = nullptr;
    eng::ImageView* _img_count = nullptr;
    eng::TextBMFont* _label_count = nullptr;
};
