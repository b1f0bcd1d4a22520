// Turns the engine's per-frame update into a tick once a second. A slow frame leaves the rest of its time
// in the accumulator, so missed ticks follow one per frame: never dropped, never bunched.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

class frame_update_clock : public eng::ImageView {
public:
    using Callback = std::function<void(const nlohmann::json& param)>;

    frame_update_clock();
    static eng::Ref<frame_update_clock> create() { return eng::make<frame_update_clock>(); }

    // Resets the timer and the list and starts the per-frame update.
    void init();
    // Stops the per-frame update: no more ticks.
    void destroy();
    // An empty callback registers nothing and gives no id; ids start at 1.
    std::optional<int> add_callbcak(Callback callback, nlohmann::json param = nullptr);
    void delete_callback(std::optional<int> id);
    void update(float dt) override;

    double timer() const { return fTimer; }
    size_t callback_count() const { return callback_list.size(); }

private:
    struct Entry {
        int id = 0;
        Callback func;
        nlohmann::json param;
    };
    double fTimer = 0;
    int callback_id = 0;
    std::vector<Entry> callback_list;
};
