// The room model.
#include <climits>

#include "frame_const.h"
#include "frame_fixture.h"
#include "frame_logic.h"

namespace frame_test {
namespace {

// The rule text travels from room_rule through setup() into the host's configuration. A test must
// therefore set room_rule before it calls setup(), and configure the host before start().
class ModelTest : public FrameTest {
protected:
    json setup() const override {
        json s = default_setup();
        s["room"]["rule"] = room_rule;
        return s;
    }
    std::string room_rule;
};

// A value counts only when it is quoted and closed by a semicolon; otherwise the five default
// prices and a top-up of 0 apply. A quoted empty list is a real answer and gives no prices. Pieces
// that are not numbers are dropped, so "1,x, 4" gives 1 and 4.
TEST_F(ModelTest, GiftPricesFromTheRoomRule) {
    struct Case { std::string rule; std::vector<double> prices; double topup; };
    const std::vector<double> defaults{-1, -2, -5, 1, 2};
    const Case cases[] = {
        {R"(a="1";gift_cost="-1,-2,-5,10,20";topup="6";b="2";)", {-1, -2, -5, 10, 20}, 6},
        {R"(gift_cost="3";)", {3}, 0},
        {R"(gift_cost=-1,-2;)", defaults, 0},
        {R"(gift_cost="1,2")", defaults, 0},
        {R"(gift_cost="";)", {}, 0},
        {R"(gift_cost="1,x, 4";topup="abc";)", {1, 4}, 0},
        {"", defaults, 0},
    };
    for (const auto& c : cases) {
        room_rule = c.rule;
        host->configure(setup());
        start();
        EXPECT_EQ(frame_logic::get_gift_info(), c.prices) << c.rule;
        EXPECT_EQ(frame_logic::get_topup(), c.topup) << c.rule;
        // Every round enters the room anew, so it leaves and empties the root first; the next rule
        // then meets a fresh start.
        leave();
        root->removeAllChildren();
    }
}

TEST_F(ModelTest, FirstStoredRecordIsTheLocalPlayer) {
    // With the host's own answer gone, the model has to take the local chair from the first record
    // stored, here chair 2.
    host->remove("get_self_chair_id");
    start();
    std::vector<json> changes;
    frame_tools::add_event_listen("update_self_change", [&](const json& d, const json&) { changes.push_back(d); return 0; });
    frame_logic::set_user_data(2, json{{"user_id", 77}, {"gold", 1}});
    EXPECT_EQ(frame_logic::get_self_chair(), 2);
    EXPECT_EQ(frame_logic::get_self_user_id(), 77);
    EXPECT_EQ(changes.size(), 1u);
    // A record for another chair neither moves the local player nor raises the change event.
    frame_logic::set_user_data(0, json{{"user_id", 88}});
    EXPECT_EQ(frame_logic::get_self_chair(), 2);
    EXPECT_EQ(changes.size(), 1u);
    frame_logic::set_user_data(2, json{{"user_id", 77}});
    // Storing the own chair again raises the event each time, even though this record brings no
    // new gold.
    EXPECT_EQ(changes.size(), 2u);
    frame_logic::set_user_data(1, std::nullopt);  // nothing happens
    EXPECT_EQ(frame_logic::get_self_chair(), 2);
    // A chair number from outside cannot size the model.
    frame_logic::set_user_data(1 << 30, json{{"user_id", 5}});
    frame_logic::set_user_data(-3, json{{"user_id", 5}});
    // The model keeps its four chairs: both the huge and the negative number are dropped without
    // growing the list.
    EXPECT_EQ(frame_logic::get_all_user_data().size(), 4u);
    EXPECT_EQ(frame_tools::get_self_chair_id(), 2);
}

TEST_F(ModelTest, SelfChangesAgainstTheEntryValues) {
    start();
    // Before any original values are stored there is nothing to compare with, so every difference
    // is 0.
    EXPECT_EQ(frame_logic::get_self_data_changed(), (json{{"charm", 0}, {"gold", 0}, {"score", 0}}));
    EXPECT_EQ(frame_logic::get_self_gold(), 0);
    EXPECT_EQ(frame_logic::get_self_all_gold(), 0);
    frame_logic::set_user_data(0, json{{"user_id", 1}, {"gold", 1500}, {"charm", 3}, {"socre", 10}});
    frame_logic::set_original_data(json{{"gold", 1000}, {"charm", 5}, {"score", 10}});
    // Differences are current minus original: charm 3 - 5 = -2 and gold 1500 - 1000 = 500.
    EXPECT_EQ(frame_logic::get_self_data_changed(), (json{{"charm", -2}, {"gold", 500}, {"score", 0}}));
    frame_logic::set_user_data(0, json{{"user_id", 1}, {"gold", 200}});
    // Until alms data is stored, the total adds 1000000 to the gold in hand. The stored bank of 50
    // then takes that place: 200 + 50 = 250.
    EXPECT_EQ(frame_logic::get_self_all_gold(), 200 + 1000000);
    frame_logic::set_alms_data(json{{"bank", 50}, {"times", 1}});
    EXPECT_EQ(frame_logic::get_self_all_gold(), 250);
    // Both numbers come from outside: the sum stops at the ends of the range.
    struct Sum { json gold, bank; long long all; };
    // Each amount is turned into a whole number before adding: 2.5 and 0.5 give 2 + 0 = 2, not 3.
    // A double too large for the range counts as 0, and a numeric string is read as its number.
    // The two opposite extremes add up to -1 without being clamped.
    for (const Sum& c : {Sum{LLONG_MAX, 50, LLONG_MAX}, Sum{LLONG_MAX, LLONG_MAX, LLONG_MAX},
                         Sum{LLONG_MIN, -50, LLONG_MIN}, Sum{LLONG_MAX, LLONG_MIN, -1}, Sum{1e300, 50, 50},
                         Sum{2.5, 0.5, 2}, Sum{"9223372036854775807", 1, LLONG_MAX}}) {
        SCOPED_TRACE(c.gold.dump() + " + " + c.bank.dump());
        frame_logic::set_user_data(0, json{{"user_id", 1}, {"gold", c.gold}});
        frame_logic::set_alms_data(json{{"bank", c.bank}, {"times", 1}});
        EXPECT_EQ(frame_logic::get_self_all_gold(), c.all);
    }
    // The last round of the loop stored times as 1, so one more award makes 2.
    frame_logic::award_count_change(1);
    EXPECT_EQ(frame_logic::get_alms_data()["times"], 2);
}

// Frame ids are kept by user id and written into the record when it is read. User 88 therefore
// keeps frame 7 after the record is stored again, while user 99 in the same chair gets 0.
TEST_F(ModelTest, HeadFramesFollowTheUserInTheChair) {
    start();
    frame_logic::set_user_data(0, json{{"user_id", 88}, {"chair_id", 0}, {"head_frame", 99}});
    EXPECT_EQ(frame_logic::get_user_data(0)->at("head_frame"), 0);  // the model's value, not the host's
    frame_logic::set_user_head_frame_id(88, 7);
    frame_logic::set_user_head_frame_id(555, 9);  // nobody: nothing stored
    frame_logic::set_user_data(0, json{{"user_id", 88}, {"chair_id", 0}});
    EXPECT_EQ(frame_logic::get_user_data(0)->at("head_frame"), 7);
    frame_logic::set_user_data(0, json{{"user_id", 99}, {"chair_id", 0}});
    EXPECT_EQ(frame_logic::get_user_data(0)->at("head_frame"), 0);
    EXPECT_EQ(frame_logic::get_user_data(1), (json{{"head_frame", 0}}));  // an empty slot
    // An empty chair of the room still yields a record, but a number outside the room yields none;
    // callers must check for that.
    EXPECT_FALSE(frame_logic::get_user_data(9).has_value());
}

TEST_F(ModelTest, LookupsByUserId) {
    start();
    frame_logic::set_user_data(1, json{{"user_id", 88}, {"chair_id", 1}});
    auto copy = frame_logic::get_user_data_with_userid(88);
    ASSERT_TRUE(copy.has_value());
    (*copy)["gold"] = 5;
    EXPECT_FALSE(frame_logic::get_user_data(1)->contains("gold"));  // a deep copy
    EXPECT_EQ(frame_logic::get_chair_id_with_userid(88), 1);
    EXPECT_EQ(frame_logic::get_chair_id_with_userid(4242), -1);
    EXPECT_FALSE(frame_logic::get_user_data_with_userid(4242).has_value());
    EXPECT_EQ(frame_logic::get_user_win_lose(88), 0);  // before any result
    // The two lists are matched by position. User 99 stands second, but only one change was sent,
    // so the result falls back to 0, as it does for user 7, who is not listed.
    frame_logic::set_user_win_lose(json{{"userid", {88, 99}}, {"gold_change", {-300}}});
    EXPECT_EQ(frame_logic::get_user_win_lose(88), -300);
    EXPECT_EQ(frame_logic::get_user_win_lose(99), 0);  // a short list
    EXPECT_EQ(frame_logic::get_user_win_lose(7), 0);
}

TEST_F(ModelTest, TasksByGame) {
    start();
    EXPECT_EQ(frame_logic::get_task_data(), json::array());
    // Game id 0, which gives the same result as passing none, returns the whole list; any other id
    // keeps the tasks whose _game_id equals it.
    frame_logic::set_task_data(json::array({{{"_game_id", 228}, {"_int_id", 1}}, {{"_game_id", 1}, {"_int_id", 2}}}));
    EXPECT_EQ(frame_logic::get_task_data(0).size(), 2u);
    EXPECT_EQ(frame_logic::get_task_data().size(), 2u);
    auto mine = frame_logic::get_task_data(228);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["_int_id"], 1);
}

TEST_F(ModelTest, ScoreRoomBit) {
    room_rule = "";
    json s = setup();
    // The kind is combined with a further value, so the score room has to be recognised by its bit
    // and not by comparing the whole number.
    s["room"]["room_kind"] = FRAME_ROOM_KIND::ROOM_KIND_SCORE | 4;
    host->configure(s);
    start();
    EXPECT_TRUE(frame_logic::is_score_kind());
    // In a score room the gold check does not report a shortage.
    EXPECT_FALSE(frame_tools::is_short_of_gold());
}

}  // namespace
}  // namespace frame_test
