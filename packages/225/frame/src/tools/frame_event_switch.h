// The frame's named-event bus: windows listen, the room model and the shell raise. A listener that
// returns -1 is removed after the delivery that made it return so.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class frame_event_switch {
public:
    // (event data, the listener's param) -> -1 to be removed, anything else to stay.
    using Callback = std::function<int(const nlohmann::json& data, const nlohmann::json& param)>;

    frame_event_switch() = default;
    // Empties every name and listener list.
    void init();
    // Returns the listener's id; ids are unique across all event names. An empty callback registers a
    // listener that is dropped at the first delivery of its event.
    int add_event_listen(const std::string& name, Callback callback, nlohmann::json param = nullptr);
    void delete_event_listen(const std::string& name, int id);
    void call_event(const std::string& name, const nlohmann::json& data = nullptr);

    int next_id() const { return m_index; }
    size_t listener_count(const std::string& name) const;

private:
    struct Listener {
        Callback callback;
        nlohmann::json param;
        int id = 0;
    };
    int find(const std::string& name) const;

    int m_index = 0;
    std::vector<std::string> event_name_list;
    std::vector<std::vector<Listener>> event_listen_list;
};
