// A tile lying on the table, face up or face down: discards, flowers, meld tiles and a discard in flight.
#pragma once
#include <optional>
#include <string>

#include "Controls/3D/layout_info.h"
#include "eng/resources.h"
#include "eng/widgets.h"

class CTiledCard3D : public eng::ImageView {
public:
    // Builds the tile from its item, hidden. Returns null when there is no usable item (no object, or one
    // without "ground", "card" or "corner").
    static eng::Ref<CTiledCard3D> create(const card3d::LayoutInfo& info);
    static bool isUsableItem(const card3d::json& item);
    // A usable item, read: the body's frames and place, and the face's and corner's frame templates and
    // places measured from the body's centre.
    struct Item {
        std::string ground, back, card, corner;
        card3d::Place ground_at, card_at, corner_at;
        int z = 0;
    };
    static std::optional<Item> readItem(const card3d::LayoutInfo& info);
    // Null when the item names no body frame.
    static eng::Ref<CTiledCard3D> createWith(const Item& item);

    void setCardValue(int value, int corner_id = 0, bool show_mask = false);
    // No value: the stored one. The tile becomes visible.
    void showCard(std::optional<int> value = std::nullopt, int corner_id = 0, bool show_mask = false);
    void hideCard();
    // Whether showCard(value, corner_id, show_mask) or hideCard() would leave the tile as it is.
    bool shows(int value, int corner_id, bool show_mask) const {
        return shows(value, corner_id, show_mask, eng::resourceGeneration());
    }
    // The same with the engine's resource generation read once by a caller that checks many tiles.
    bool shows(int value, int corner_id, bool show_mask, unsigned generation) const;
    bool isHidden() const;
    // Face down; only when the item named a back frame.
    void showBack();
    int getCardValue() const { return _card_value; }
    int getCardVisualValue() const { return _visual_value; }
    void showCorner(int corner_id);
    void hideCorner();
    void showMask();
    void hideMask();
    void destroy() {}

    bool isFaceDown() const { return _face_down; }
    eng::ImageView* cardImg() const { return _card_img; }
    // The face's centre in the parent's space: where the discard pointer and the win burst stand.
    eng::Vec2 facePoint() const;
    eng::ImageView* cornerImg() const { return _corner_img; }
    eng::ImageView* cardMask() const { return _card_mask; }
    const std::string& groundPath() const { return _ground_path; }
    const std::string& backDownPath() const { return _back_down_path; }

    CTiledCard3D();
    const char* kind() const override { return "CTiledCard3D"; }

private:
    void build(const Item& item);

    int _card_value = 0;
    int _visual_value = 0;
    bool _face_down = false;
    int _corner_id = 0;                // the mark last put on
    unsigned _look_generation = 0;     // resourceGeneration() at the last change of a frame
    std::string _ground_path, _back_down_path, _card_path, _corner_path;
    card3d::Place _back_place, _card_place, _corner_place;
    eng::ImageView* _card_img = nullptr;
    eng::ImageView* _corner_img = nullptr;
    eng::ImageView* _card_mask = nullptr;
};
