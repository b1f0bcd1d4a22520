// The game's gift flights: a gift picture flies from one seat head to another, optionally spinning, plays its
// arrival frames on the receiver and vanishes. Each gift's pictures and timings come from "gift/<index>/".
#pragma once
#include <optional>

#include "eng/widgets.h"

class gift_play : public eng::Layout {
public:
    gift_play();
    static eng::Ref<gift_play> create(eng::Size size);

    // At most this many flights for one message.
    static constexpr int kMaxFlights = 10;

    // `count` flights (1 when absent), flight i (from 1) after 0.2 * (i - 1) s.
    void play_gift_times(eng::Vec2 from, eng::Vec2 to, int gift_index, std::optional<int> count = std::nullopt);
    // One flight after `delay` seconds.
    void play_gift(eng::Vec2 from, eng::Vec2 to, int gift_index, int number = 0, float delay = 0);
};
