/*
 * Gathers frame time and, after each full second, runs a snapshot of the callback list; init
 * starts the updates that drive it.
 */
#include "tools/frame_update_clock.h"

frame_update_clock::frame_update_clock() { setName("frame_update_clock"); }

void frame_update_clock::init() {
    fTimer = 0;
    callback_id = 0;
    // Ids restart at 1 too, so an id kept from before this call may name a new entry.
    callback_list.clear();
    scheduleUpdateWithPriority(0);
}

void frame_update_clock::destroy() { unscheduleUpdate(); }

std::optional<int> frame_update_clock::add_callbcak(Callback callback, nlohmann::json param) {
    if (!callback) return std::nullopt;
    ++callback_id;
    callback_list.push_back({callback_id, std::move(callback), std::move(param)});
    return callback_id;
}

void frame_update_clock::delete_callback(std::optional<int> id) {
    if (!id) return;
    for (auto it = callback_list.begin(); it != callback_list.end(); ++it) {
        if (it->id == *id) { callback_list.erase(it); return; }
    }
}

void frame_update_clock::update(float dt) {
    fTimer += dt;
    if (fTimer < 1) return;
    fTimer -= 1;
    // A copy, since a callback may add or remove entries; keep this node alive while they run.
    eng::Ref<frame_update_clock> keep(this);
    // An entry deleted during this tick still runs in it; one added waits for the next.
    const std::vector<Entry> entries = callback_list;
    for (const auto& e : entries) {
        if (e.func) e.func(e.param);
        else delete_callback(e.id);
    }
}
