// The speech bubble behind a seat's chat line or emotion: its frame and which way its tail points.
#pragma once
#include <optional>

#include "eng/widgets.h"
#include "frame_const.h"

namespace frame_chat_bubble {

struct Look {
    const char* image;
    bool left;  // tail on the left: the bubble grows to the right of its anchor
    bool top;   // tail at the top
    eng::Vec2 anchor() const { return {left ? 0.f : 1.f, 0.5f}; }
};

// None for a direction other than the four.
inline std::optional<Look> look(int direction) {
    switch (direction) {
        case FRAME_CHAT_DIRECTION::left_top: return Look{"tips_left_top.png", true, true};
        case FRAME_CHAT_DIRECTION::left_down: return Look{"tips_left_bottom.png", true, false};
        case FRAME_CHAT_DIRECTION::right_top: return Look{"tips_right_top.png", false, true};
        case FRAME_CHAT_DIRECTION::right_down: return Look{"tips_right_bottom.png", false, false};
        default: return std::nullopt;
    }
}

// The bubble as an item starts: tail down on the left, stretched to `size`.
inline eng::ImageView* add(eng::Node* item, eng::Size size) {
    auto bg = eng::ImageView::create("tips_left_bottom.png", eng::TextureResType::PLIST);
    bg->setName("_bg");
    bg->setScale9Enabled(true);
    bg->setContentSize(size);
    bg->setAnchorPoint({0, 0.5f});
    item->addChild(bg);
    return bg.get();
}

}  // namespace frame_chat_bubble
