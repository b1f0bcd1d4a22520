// One meld on the table: up to four lying tiles and an arrow towards the seat whose discard was claimed.
//
// The tiles and the arrow are not children of the group: whoever creates a group adds them to the kit root
// (addToRoot), so that every tile takes its z-order among the other tiles of the table.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "Controls/3D/CTiledCard3D.h"
#include "Controls/3D/layout_info.h"
#include "eng/widgets.h"

class CHandledCards3D : public eng::ImageView {
public:
    // Null when there is no item. A tile item that is unusable leaves that position empty.
    static eng::Ref<CHandledCards3D> create(const card3d::LayoutInfo& info);
    // The same from read items: a missing tile leaves that position empty; the arrow's frame template and
    // place.
    struct Arrow {
        std::string file;
        eng::Vec2 at;
        float scale = 1;
        int z = 0;
    };
    static eng::Ref<CHandledCards3D> create(const std::array<std::optional<CTiledCard3D::Item>, 4>& tiles,
                                            const Arrow& arrow);

    // Adds the four tiles, the group node and the arrow to root, each at its own z-order.
    void addToRoot(eng::Node* root);

    // Sets faces and backs and the arrow frame; shows nothing yet. from: giver view 1..4, or -1.
    void setHandledData(int from, int type, int value, std::optional<int> wild_value = std::nullopt);
    void showCards(const card3d::CornerMap& corners, int dark_value);
    // setHandledData then showCards.
    void show(int from, int type, int value, std::optional<int> wild_value, const card3d::CornerMap& corners,
              int dark_value);
    void hideCards();
    // Whether setHandledData and showCards with these would leave the group as it is. A concealed gang asks
    // the game how to show, so it never counts as unchanged.
    bool shows(int from, int type, int value, std::optional<int> wild_value, const card3d::CornerMap& corners,
               int dark_value) const;
    bool isHidden() const;
    void showMask(int) {}
    void hideMask() {}
    void destroy();

    // Position 1 to 4; null when out of range or that tile could not be built.
    CTiledCard3D* getCard(int position) const;
    eng::ImageView* arrow() const { return _arrow.get(); }
    int getType() const { return _type; }
    int getValue() const { return _value; }
    int getFrom() const { return _from; }

    CHandledCards3D();
    const char* kind() const override { return "CHandledCards3D"; }

private:
    void loadArrow();
    std::array<eng::Ref<CTiledCard3D>, 4> _handled_card;
    eng::Ref<eng::ImageView> _arrow;
    std::string _arrow_path;
    int _type = 0;
    int _value = 0;
    int _from = -1;
    std::optional<int> _wild;
    unsigned _arrow_generation = 0;  // resourceGeneration() when the arrow's frame was set
};
