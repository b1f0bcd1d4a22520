// Room visits one after another in one process: enter, play a hand, leave. Under the leak checker of the
// sanitizer build, whatever a visit leaves behind is reported when the program ends.
#include <gtest/gtest.h>

#include "visit_driver.h"

namespace {

TEST(Visits, AHundredVisitsEachPlayAHandAndLeaveNothingBehind) {
    visit::Visit room(MJ_SOURCE_DIR);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        room.enter();
        room.deal();
        ASSERT_EQ(game_data::instance().m_game_status, std::optional<int>(2));
        room.turns();
        room.settle();
        auto* gl = room.game_layer_now();
        ASSERT_NE(gl, nullptr);
        ASSERT_TRUE(gl->_game_end && gl->_game_end->isVisible());
        room.close_settlement();
        EXPECT_FALSE(gl->_game_end->isVisible());
        room.leave();
        EXPECT_EQ(room.root, nullptr);
        EXPECT_TRUE(room.host->pendingHttp().empty());
        room.host->clearRecords();
    }
}

}  // namespace
