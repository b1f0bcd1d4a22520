// Inputs the fuzzers found faults with, each kept as a case: the room takes them and goes on.
#include <climits>
#include <string>

#include "Controls/CLeftCount.h"
#include "Controls/CUserHead.h"
#include "game_config.h"
#include "table/table_fixture.h"

namespace regressions_test {
namespace {

using nlohmann::json;

class FoundTest : public table_test::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // Named here, so the static link keeps the table controller.
        set_game_layer_factory([] { return eng::Ref<game_layer_base>(game_layer::create().get()); });
    }
};

// Head frame ids of arriving players at the ends of the range: the seat heads' offset id never overflows.
TEST_F(FoundTest, HeadFrameIdsAtTheEndsOfTheRange) {
    start();
    seatAll();
    struct Case {
        json id;
        int shown;
    } cases[] = {{LLONG_MAX, 3000}, {LLONG_MIN, 3000}, {INT_MAX, 3000}, {INT_MAX - 3000, INT_MAX}, {7, 3007}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.dump());
        msg(10013, {{"headframe", {{"userid", {1002}}, {"id", {c.id}}}}});
        step(0.25f);
        const int view = 3;  // chair 1 beside the own chair 0
        EXPECT_EQ(gl->_user_heads[view]->get_head_frame_id(), c.shown);
    }
}

// Count-down times at the top of the range from the game configuration, then a settlement: the ready count-down
// that follows it is the configured time and a little more, without overflowing.
TEST_F(FoundTest, ConfiguredTimesAtTheTopOfTheRange) {
    start();
    seatAll();
    msg(102, {{"game_status", 0}, {"start_time", INT_MAX}, {"end_time", INT_MAX}, {"kick_time", INT_MAX}});
    msg(103, {{"game_status", 0}});
    msg(129, {{"hu_id", 1}, {"chair_id", {2, 0, 3, 1}}, {"hu_score", {1, 2, 3, 4}}});
    step(3);
    msg(S2CP::left_count, {{"left_count", 42}});
    EXPECT_EQ(gl->_left_count->count(), 42);
}

// Claimed runs whose tile value lies at the ends of the range, for the own seat and another one: the run's
// other tiles are never reached by overflowing the value.
TEST_F(FoundTest, ClaimedRunsAtTheEndsOfTheRange) {
    start();
    seatAll();
    msg(102, {{"game_status", 0}});
    msg(105, {{"banker_id", 0}});
    msg(101, json::object());
    msg(106, {{"caishen_value", 23}});
    msg(107, {{"hand_cards", {25, 11, 23, 47, 12, 31, 33, 35, 41, 19, 18, 17, 21}}, {"card_count", 13}});
    step(4);
    for (int show : {0, 1})
        for (int type : {3, 4, 5})
            for (int value : {INT_MIN, INT_MAX}) {
                SCOPED_TRACE(std::to_string(show) + " " + std::to_string(type) + " " + std::to_string(value));
                msg(115, {{"show_id", show}, {"from_chair_id", 3}, {"handle_type", type}, {"card_value", value}});
                step(0.5f);
            }
    // Offered runs, and runs among the melds of the settlement.
    msg(114, {{"handle_count", 3}, {"handle_type", {3, 4, 5}}, {"card_value", {INT_MIN, INT_MAX, INT_MIN}}});
    step(0.5f);
    msg(129, {{"hu_id", 1}, {"chair_id", {2, 0, 3, 1}}, {"hu_score", {1, 2, 3, 4}},
              {"handled_card", {{INT_MIN, INT_MAX}, {INT_MAX}, json::array(), json::array()}},
              {"handled_type", {{3, 5}, {4}, json::array(), json::array()}}});
    step(3);
    msg(S2CP::left_count, {{"left_count", 42}});
    EXPECT_EQ(gl->_left_count->count(), 42);
}

}  // namespace
}  // namespace regressions_test
