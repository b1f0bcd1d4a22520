// The ready count-down, the ready and change-table buttons, ready markers and user events.
#include "Controls/CUserHead.h"
#include "layers/LGameDetailEnd.h"
#include "table_fixture.h"

namespace table_test {
namespace {

// kicked() compares this text for equality with the first argument of the recorded box calls, so
// it has to stay identical to what the table sends.
const char* kKick = "长时间未开始，已自动离开房间";

class ReadyTest : public TableTest {
protected:
    // The limit in seconds travels in message 102 and the count-down is looked for after 103, so
    // the two are sent in that order, with the seats filled first.
    void free_table(int start_time) {
        start();
        seatAll();
        msg(102, {{"game_status", 0}, {"start_time", start_time}});
        msg(103, {{"game_status", 0}});
    }
    // Searches the whole record of box calls, because other messages may have been shown before or
    // after this one.
    bool kicked() const {
        for (const auto& a : calls_of("show_sysmessage_box"))
            if (a[0] == kKick) return true;
        return false;
    }
};

TEST_F(ReadyTest, CountDownClosesTheRoomWhenNobodyReadies) {
    free_table(15);
    EXPECT_TRUE(gl->isReadyTimerRunning());
    EXPECT_TRUE(gl->_btn_ready->isVisible());
    // 14.75 s is just short of the limit of 15 s and the next half second ends at 15.25 s, so the
    // two steps bracket the closing moment without depending on the exact tick.
    step(14.75f);
    EXPECT_EQ(count_of("close_game"), 0u);
    EXPECT_TRUE(gl->_user_heads[2]->_timer->isVisible());
    step(0.5f);
    EXPECT_EQ(count_of("close_game"), 1u);
    EXPECT_TRUE(kicked());
    EXPECT_FALSE(gl->isReadyTimerRunning());
}

TEST_F(ReadyTest, ZeroSecondsClosesAtTheFirstTick) {
    free_table(0);
    // The messages alone must not close the room, even with no time to wait; the closing belongs
    // to a tick.
    EXPECT_EQ(count_of("close_game"), 0u);
    step(0.125f);
    EXPECT_EQ(count_of("close_game"), 1u);
    EXPECT_TRUE(kicked());
}

TEST_F(ReadyTest, ReadyingStopsTheCountDownAndHidesTheOwnRing) {
    free_table(15);
    step(5);
    EXPECT_TRUE(gl->_user_heads[2]->_timer->isVisible());
    tap(gl->_btn_ready);
    EXPECT_EQ(count_of("send_ready_data"), 1u);
    EXPECT_FALSE(gl->isReadyTimerRunning());
    EXPECT_FALSE(gl->_user_heads[2]->_timer->isVisible());
    // The host's status event shows the readied button, untouchable; no marker on the own seat.
    status(0, 3);
    EXPECT_EQ(gl->_btn_ready->normalTexture().name, "btn_ready_2.png");
    EXPECT_FALSE(gl->_btn_ready->isTouchEnabled());
    ASSERT_NE(gl->readyAni(2), nullptr);
    EXPECT_FALSE(gl->readyAni(2)->isVisible());
    // 5 s and 20 s make 25 s, well past the limit of 15 s: a count-down that was merely hidden
    // would close the room here.
    step(20);
    EXPECT_EQ(count_of("close_game"), 0u);
}

TEST_F(ReadyTest, AnotherSeatReadyShowsItsMarkerAndStopsItsRing) {
    free_table(15);
    step(1);
    EXPECT_TRUE(gl->_user_heads[1]->_timer->isVisible());
    status(3, 3);  // chair 3 is the left view
    ASSERT_NE(gl->readyAni(1), nullptr);
    EXPECT_TRUE(gl->readyAni(1)->isVisible());
    EXPECT_FALSE(gl->_user_heads[1]->_timer->isVisible());
    // Further ticks must not bring back the ring of a seat that has readied.
    step(1);
    EXPECT_FALSE(gl->_user_heads[1]->_timer->isVisible());
}

// Another seat's ring loses a tenth at the end of each tenth of a second and is gone with the last one.
TEST_F(ReadyTest, AnotherSeatsRingStepsEveryTenth) {
    // Two seconds are 20 tenths, so each tenth takes 5 percent of the ring: 1 gone leaves 95, 3
    // leave 85, 18 leave 10.
    free_table(2);
    auto* timer = gl->_user_heads[3]->_timer;
    step(0.05f, 0.05f);
    step(0.075f, 0.075f);  // 0.125 s: one tenth gone
    EXPECT_FLOAT_EQ(timer->getPercentage(), 95);
    step(0.25f, 0.25f);    // 0.375 s: three tenths, two of them in one frame
    EXPECT_FLOAT_EQ(timer->getPercentage(), 85);
    EXPECT_TRUE(timer->isVisible());
    step(1.5f);            // 1.875 s
    EXPECT_FLOAT_EQ(timer->getPercentage(), 10);
    // 2.125 s in all, past the limit of 2 s: the ring is hidden and leaves no action running on
    // the head.
    step(0.25f);
    EXPECT_FALSE(timer->isVisible());
    EXPECT_EQ(gl->_user_heads[3]->getNumberOfRunningActions(), 0u);
}

TEST_F(ReadyTest, LockTableRuleRunsToTheKickTime) {
    struct Case { int end_kick; size_t closes; };
    // Both cases run the same 120 s; open_end_kick decides whether the room closes at the end or
    // the count-down just stops.
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.end_kick);
        TearDown();
        SetUp();
        start();
        seatAll();
        msg(102, {{"game_status", 0}, {"end_time", 15}, {"open_lock_table", 1}, {"kick_time", 120},
                  {"open_end_kick", c.end_kick}});
        msg(101, json::object());
        step(1.5f);  // the dice are done
        msg(129, {{"hu_id", 1}, {"chair_id", json::array({0, 1, 2, 3})}, {"hu_score", json::array({1, 2, 3, 4})}});
        ASSERT_TRUE(gl->isReadyTimerRunning());
        step(10);
        ASSERT_TRUE(gl->_game_end->leftTime().has_value());
        // The screen counts to end_time plus 2: 15 + 2 - 10 = 7.
        EXPECT_EQ(*gl->_game_end->leftTime(), 7);
        step(10);  // past EndTime + 2: the seconds rest at 0 while the tick runs on
        EXPECT_EQ(*gl->_game_end->leftTime(), 0);
        // 10 + 10 + 99.75 = 119.75 s, just inside kick_time; the next half second passes 120.
        step(99.75f);
        EXPECT_TRUE(gl->isReadyTimerRunning());
        EXPECT_EQ(count_of("close_game"), 0u);
        step(0.5f);
        EXPECT_FALSE(gl->isReadyTimerRunning());
        EXPECT_EQ(count_of("close_game"), c.closes);
        EXPECT_EQ(kicked(), c.closes == 1);
    }
}

TEST_F(ReadyTest, AutoReadyOnlyBeforeTheFirstHand) {
    start();
    seatAll();
    msg(102, {{"game_status", 0}, {"is_auto_ready", 1}, {"start_time", 15}});
    msg(103, {{"game_status", 0}});
    EXPECT_EQ(count_of("send_ready_data"), 1u);
    msg(101, json::object());
    // The finish message ends the first hand, so the second free status sends no ready by itself:
    // the count stays at 1 and the button is offered instead.
    msg(129, {{"hu_id", 0}, {"chair_id", json::array({0, 1, 2, 3})}});
    msg(103, {{"game_status", 0}});
    EXPECT_EQ(count_of("send_ready_data"), 1u);
    EXPECT_TRUE(gl->_btn_ready->isVisible());
}

TEST_F(ReadyTest, ShortOfGoldSendsNothing) {
    // Gold is 0 both in the host's record and in the user who enters, so the result does not hang
    // on which of the two is read.
    host->updateUser(0, {{"gold", 0}});
    start();
    enter(0, user(1001, "自己", 0, {{"gold", 0}}));
    msg(102, {{"game_status", 0}, {"start_time", 15}});
    msg(103, {{"game_status", 0}});
    tap(gl->_btn_ready);
    EXPECT_EQ(count_of("send_ready_data"), 0u);
    EXPECT_TRUE(gl->isReadyTimerRunning());
}

class FriendRoomTest : public ReadyTest {
    json room() const override {
        return {{"room_id", 7}, {"game_id", 225}, {"chair_count", 4}, {"room_kind", 0x10}, {"room_mode", 4}};
    }
};

TEST_F(FriendRoomTest, FourthUserCentresTheReadyButtonAndALeaveMovesItBack) {
    start();
    enter(0, user(1001, "自己", 0));
    enter(1, user(1002, "b", 1));
    enter(2, user(1003, "c", 2));
    // The place for fewer than four users comes from the table's own conversion; with four the
    // button goes to 667, half the width of 1334.
    const float right = gl->tablePoint(150 * 1.334f, -105).x;
    EXPECT_FLOAT_EQ(gl->_btn_ready->getPositionX(), right);
    enter(3, user(1004, "d", 3));
    EXPECT_FLOAT_EQ(gl->_btn_ready->getPositionX(), 667);
    EXPECT_FALSE(gl->_btn_change_table->isVisible());
    pkg->on_game_user_left(1004, 3, 0);
    EXPECT_FLOAT_EQ(gl->_btn_ready->getPositionX(), right);
    EXPECT_EQ(gl->_user_count, 3);
}

TEST_F(ReadyTest, LeavingAndOfflineWhileFreeOrPlaying) {
    free_table(15);
    // Free: the head leaves the picture with the leaving animation.
    status(1, 6);
    // Chair 1 is view 3, and chair 2, used below for the hand in play, is view 4.
    EXPECT_FALSE(gl->_user_heads[3]->isVisible());
    ASSERT_NE(gl->handle_sprite, nullptr);
    EXPECT_TRUE(gl->handle_sprite->isVisible());
    step(1);
    EXPECT_FALSE(gl->handle_sprite->isVisible());
    // Playing: only the offline mark shows, and a leaving user's head stays, without banker marks.
    msg(105, {{"banker_id", 2}});
    msg(101, json::object());
    EXPECT_TRUE(gl->_user_heads[4]->_banker_logo_left->isVisible());
    msg(103, {{"game_status", 2}});
    status(2, 6);
    EXPECT_TRUE(gl->_user_heads[4]->isVisible());
    EXPECT_TRUE(gl->_user_heads[4]->_user_status_type->isVisible());
    pkg->on_game_user_left(1003, 2, 0);
    EXPECT_TRUE(gl->_user_heads[4]->isVisible());
    // The head stays because the hand is still being played, but the banker mark goes with the
    // user.
    EXPECT_FALSE(gl->_user_heads[4]->_banker_logo_left->isVisible());
}

class LineupTest : public ReadyTest {
    json room() const override {
        return {{"room_id", 7}, {"game_id", 225}, {"chair_count", 4}, {"room_kind", 0x10 | 0x80}};
    }
};

TEST_F(LineupTest, MatchingStartsAtTableHundredFifty) {
    start();
    // 149 is the last table number that starts nothing and 150 the first that does; the second
    // entry makes exactly one request for a new seat and takes the ready button away.
    enter(0, user(1001, "自己", 0, {{"table_id", 149}}));
    EXPECT_EQ(count_of("re_sit_down"), 0u);
    EXPECT_EQ(gl->_match_ani, nullptr);
    enter(1, user(1002, "b", 1, {{"table_id", 150}}));
    EXPECT_EQ(count_of("re_sit_down"), 1u);
    ASSERT_NE(gl->_match_ani, nullptr);
    EXPECT_TRUE(gl->_match_ani->isVisible());
    EXPECT_FALSE(gl->_btn_ready->isVisible());
}

TEST_F(ReadyTest, EnterFillsUserDataAndTheOwnWind) {
    start();
    enter(2, user(1003, "对家", 2, {{"sex", 0}}));
    // The records are indexed by view, not by chair: chair 2 is written to entry 4.
    EXPECT_EQ(gd().UserData[4].nickname, "对家");
    EXPECT_EQ(gd().UserData[4].id, 1003);
    EXPECT_EQ(gd().UserData[4].sex, 0);
    EXPECT_TRUE(gl->_user_heads[4]->isVisible());
    EXPECT_EQ(gl->_user_heads[4]->playerId(), 1003);
    pkg->on_game_user_left(1003, 2, 0);
    // Nothing clears the record when the user leaves.
    EXPECT_EQ(gd().UserData[4].nickname, "对家");
}

}  // namespace
}  // namespace table_test
