// The gift player: flights of gifts between seats.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

class frame_gift_play : public eng::ImageView {
public:
    frame_gift_play();
    static eng::Ref<frame_gift_play> create() { return eng::make<frame_gift_play>(); }

    void init();
    void init_gift_pos(const nlohmann::json& points);
    void play_gift_times(int from_id, int to_id, int gift_id, int count, float scale);
    const nlohmann::json& get_gift_pos() const { return m_gift_pos; }

private:
    nlohmann::json m_gift_pos = nlohmann::json::array();
};
