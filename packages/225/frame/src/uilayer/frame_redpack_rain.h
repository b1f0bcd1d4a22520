// The red-packet rain.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

class frame_redpack_rain : public eng::ImageView {
public:
    frame_redpack_rain();
    static eng::Ref<frame_redpack_rain> create() { return eng::make<frame_redpack_rain>(); }

    void init();
    void set_win_size(float width, float height);
    void play_redpack(long long redpacket_id);
};
