// A room visit with the own player seated, and helpers to reach and feed the service windows.
#pragma once
#include <string>
#include <vector>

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
