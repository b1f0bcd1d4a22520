// A room visit with the own player seated, and helpers to reach and feed the service windows.
#pragma once
#include <string>
#include <vector>

#include "eng/audio.h"
#include "eng/director.h"
#include "frame/frame_fixture.h"
#include "frame_const.h"
#include "frame_layer.h"
#include "frame_logic.h"
#include "frame_tools.h"

namespace services_test {

using nlohmann::json;

inline constexpr long long kNow = 1800000000;

class ServiceTest : public frame_test::FrameTest {
public:
    void SetUp() override {
        FrameTest::SetUp();
        eng::clock().set(static_cast<double>(kNow));
    }
    // Starts the visit, seats the own player and answers the frame's start-up task download with no task.
    void begin() {
        start();
        enter(0, host->self());
        host->answerHttp("task/list", "1", 1, json{{"resdata", json::array()}}.dump());
        host->clearCalls();
    }
    template <class T>
    T* window(const std::string& name) const {
        return dynamic_cast<T*>(shell()->get_window_layout()->getChildByName(name));
    }
    static int effects_of(const std::string& path) {
        int n = 0;
        for (const auto& c : eng::AudioEngine::instance().calls())
            if (c.fn == "playEffect" && c.path == path) ++n;
        return n;
    }
    static int clicks() { return effects_of("frame/sound/click.mp3"); }
    std::vector<json> sent(int id) const {
        std::vector<json> out;
        for (const auto& a : calls_of("send_data"))
            if (a.size() >= 2 && a[0] == id) out.push_back(json::parse(a[1].get<std::string>()));
        return out;
    }
    // Toasts since begin().
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& a : calls_of("show_hinting")) out.push_back(a[0]);
        return out;
    }
    std::vector<std::string> orders() const { return host->orders(); }
    // The frame's one-second tick, n times.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) shell()->_update();
    }
    // A task record as the lobby sends it.
    static json task(long long id, int status, int cur = 0, int complete = 1, const std::string& name = "任务",
                     json reward = json::array(), int type = 1) {
        return {{"gameid", 225}, {"task_id", id}, {"status", status}, {"curr_count", cur}, {"complete_count", complete},
                {"task_name", name}, {"reward", reward}, {"style", {{"label", type}}}, {"task_model", 1},
                {"task_logo_url", "task_" + std::to_string(id) + ".png"}, {"reward_name", "奖励" + std::to_string(id)}};
    }
    bool answer_tasks(const json& tasks) {
        return host->answerHttp("task/list", "1", 1, json{{"resdata", tasks}}.dump());
    }
    size_t pending(const std::string& match) const {
        size_t n = 0;
        for (const auto& r : host->pendingHttp())
            if (r.url.find(match) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace services_test
