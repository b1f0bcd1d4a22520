// The ready-hand panel: one cell per winning tile, four cells a row, over a nine-slice background with the
// title image at its left end and a divider between columns. 90 by 90, anchored at the middle of its bottom
// edge, not touchable, hidden until filled.
#pragma once
#include <vector>

#include "eng/widgets.h"

class CTingMessageView;

class CTingMessageControl : public eng::ImageView {
public:
    static constexpr float CellWidth = 160;
    static constexpr float CellHeight = 90;
    static constexpr int Columns = 4;
    // A winning tile of this value is shown with the face FlowerFace and no corner mark.
    static constexpr int SpecialValue = 40;
    static constexpr int FlowerFace = 50;

    static eng::Ref<CTingMessageControl> create();
    CTingMessageControl();

    // Fills and lays out the panel with the first n entries (n bounded by the tiles' list; a missing multiple
    // or count shows 0); the panel ends visible unless `hide` is set.
    void setTingMsg(const std::vector<int>& tiles, const std::vector<long long>& multiples,
                    const std::vector<long long>& counts, int n, bool hide = false);
    void hideTingMsg();
    void setCaiShenValue(int value) { _cai_shen_value = value; }
    int caiShenValue() const { return _cai_shen_value; }
    void updateOpacity();
    void fadeOut(float seconds);

    // -- inspection --
    eng::ImageView* background() const { return _bg_img; }
    eng::ImageView* title() const { return _title_img; }
    const std::vector<eng::ImageView*>& dividers() const { return table_lines; }
    const std::vector<CTingMessageView*>& cells() const { return _msg_view_tbl; }
    float baseWidth() const { return _width; }
    const char* kind() const override { return "CTingMessageControl"; }

private:
    // Lays the background, title and dividers out for n cells.
    void layout(int n);
    // A point measured from the background's centre, in the background's own space.
    eng::Vec2 fromCentre(float x, float y) const;

    eng::ImageView* _bg_img = nullptr;
    eng::ImageView* _title_img = nullptr;
    std::vector<eng::ImageView*> table_lines;
    std::vector<CTingMessageView*> _msg_view_tbl;
    int _cai_shen_value = 0;
    float _width = 90;
};
