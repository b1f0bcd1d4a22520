// The gift player: gifts flying from one seat head to another, with their sound and burst.
#pragma once
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

class frame_gift_play : public eng::ImageView {
public:
    // A throw bigger than this is cut to it: the count comes from the server.
    static constexpr int kMaxFlights = 100;

    frame_gift_play();
    static eng::Ref<frame_gift_play> create() { return eng::make<frame_gift_play>(); }

    void init();
    // Screen points indexed from 1: a list of {x, y} (or [x, y]); anything else stores an empty list.
    void init_gift_pos(const nlohmann::json& points);
    void init_gift_pos(const std::vector<eng::Vec2>& points);
    void play_gift_times(int from_id, int to_id, int gift_id, int count = 1, float scale = 1);
    void play_gift_new(eng::Vec2 from, eng::Vec2 to, int gift_id, float delay = 0, float scale = 1);
    const std::map<int, int>& get_gift_index() const { return gift_index; }

private:
    std::map<int, int> gift_index;
    std::vector<std::optional<eng::Vec2>> pos_data;
};
