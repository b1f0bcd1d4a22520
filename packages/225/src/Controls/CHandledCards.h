// One meld on a settlement line, drawn flat: three tiles side by side and, for a gang, a fourth over the
// middle one. Holds exactly four tiles for its whole life.
#pragma once
#include <array>
#include <optional>

#include "eng/widgets.h"

class CSelfHandCard3D;

class CHandledCards : public eng::ImageView {
public:
    CHandledCards();
    static eng::Ref<CHandledCards> create();

    void setOwner(int param_viewid);
    void setHandledData(int param_type, int param_value, std::optional<int> param_dirc, int cai_shen_value);
    void showCards();
    void hideCards();
    void hideMask();

    // The four values a meld shows, before the wild substitution.
    static std::array<int, 4> meldValues(int type, int value);

    int type() const { return _type; }
    int value() const { return _value; }
    CSelfHandCard3D* tile(int index) const { return index >= 1 && index <= 4 ? _handled_card[index] : nullptr; }

    std::array<CSelfHandCard3D*, 5> _handled_card{};  // 1 left, 2 middle, 3 right, 4 top
    int _owner = 0;
    int _type = 0;
    int _value = 0;
    float _scale = 1000.f / 1334.f;
    eng::Size _size;
    float _handled_witdh = 0;
    float _handled_height = 0;

private:
    void faceUp(CSelfHandCard3D* tile);
    std::array<eng::Vec2, 5> _places{};
};
