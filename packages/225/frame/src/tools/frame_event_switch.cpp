/*
 * Keeps event names and their listener lists in two parallel vectors, joined by the index that
 * find returns. A name stays after its last listener goes, so indexes hold until init.
 */
#include "tools/frame_event_switch.h"

void frame_event_switch::init() {
    // m_index is not reset, so an id handed out before init cannot match a listener added later.
    event_name_list.clear();
    event_listen_list.clear();
}

int frame_event_switch::find(const std::string& name) const {
    for (size_t i = 0; i < event_name_list.size(); ++i)
        if (event_name_list[i] == name) return static_cast<int>(i);
    return -1;
}

int frame_event_switch::add_event_listen(const std::string& name, Callback callback, nlohmann::json param) {
    int at = find(name);
    if (at < 0) {
        event_name_list.push_back(name);
        event_listen_list.emplace_back();
        at = static_cast<int>(event_name_list.size()) - 1;
    }
    int id = m_index++;
    event_listen_list[at].push_back({std::move(callback), std::move(param), id});
    return id;
}

void frame_event_switch::delete_event_listen(const std::string& name, int id) {
    int at = find(name);
    if (at < 0) return;
    auto& list = event_listen_list[at];
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == id) { list.erase(it); return; }
    }
}

void frame_event_switch::call_event(const std::string& name, const nlohmann::json& data) {
    int at = find(name);
    if (at < 0) return;
    // Walk a copy: a listener may touch the bus while it is called, and the copy keeps its callback alive.
    const std::vector<Listener> listeners = event_listen_list[at];
    std::vector<int> drop;
    for (const auto& l : listeners) {
        if (!l.callback) { drop.push_back(l.id); continue; }
        if (l.callback(data, l.param) == -1) drop.push_back(l.id);
    }
    // Removal goes by name and id because positions may have shifted during the calls; an id
    // already gone is ignored.
    for (int id : drop) delete_event_listen(name, id);
}

size_t frame_event_switch::listener_count(const std::string& name) const {
    int at = find(name);
    return at < 0 ? 0 : event_listen_list[at].size();
}
