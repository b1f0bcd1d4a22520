// A room visit with three other players seated, and helpers to reach the social windows.
#pragma once
#include <string>

#include "eng/director.h"
#include "eng/resources.h"
#include "frame/frame_fixture.h"
#include "frame_layer.h"
#include "frame_tools.h"

namespace social_test {

using nlohmann::json;

inline constexpr long long kNow = 1800000000;

class SocialTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        eng::clock().set(static_cast<double>(kNow));
        // The package folder, as the host gives it: its size manifests give the images their sizes.
        eng::FileUtils::instance().addSearchPath(MJ_SOURCE_DIR "/packages/225", true);
    }
    // Starts the visit with the own record (1001, chair 0) stored first.
    void start_self() {
        start();
        enter(0, host->self());
    }
    // Then seats players 2002, 2003 and 2004 at chairs 1 to 3.
    void seat_all() {
        start_self();
        for (int c = 1; c <= 3; ++c)
            enter(c, {{"user_id", 2001 + c}, {"chair_id", c}, {"nickname", "玩家" + std::to_string(c)}, {"gold", 8000},
                      {"face_id", c}, {"sex", c % 2}});
    }
    template <class T>
    T* middle(const std::string& name) const {
        return dynamic_cast<T*>(shell()->get_game_window_middle_layout()->getChildByName(name));
    }
};

}  // namespace social_test
