// The horn strip; the host draws its own, so this one stays hidden.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

class frame_bugle_bar : public eng::ImageView {
public:
    frame_bugle_bar();
    static eng::Ref<frame_bugle_bar> create() { return eng::make<frame_bugle_bar>(); }

    void init();
};
