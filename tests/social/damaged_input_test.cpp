// Damaged records, chat messages, gift notices and prop-use replies reach the social windows: each gets
// its default and the room keeps running.
#include "frame_const.h"
#include "frame_logic.h"
#include "social_fixture.h"
#include "uilayer/frame_chat_item.h"
#include "uilayer/frame_chat_player.h"
#include "uilayer/frame_report_win.h"
#include "uilayer/frame_user_info_other.h"
#include "uilayer/frame_user_info_other_detail.h"
#include "uilayer/frame_user_info_self.h"

namespace {

using namespace social_test;

// Every field a card reads, each of a wrong type.
json damaged_record(long long user_id, int chair) {
    // Both ids stay valid numbers, so the record can still be stored and found under user 2002.
    // Some of the wrong values invite a lenient reading: "1e3" could pass for 1000, true for 1 and
    // 1.5 for 1, yet the cards are expected to show 0 for each.
    return {{"user_id", user_id},   {"chair_id", chair},       {"nickname", 42},         {"face_id", "x"},
            {"head_frame", "../x"}, {"member", json::array()}, {"gold", {{"a", 1}}},    {"socre", "1e3"},
            {"win_count", nullptr}, {"lose_count", 1.5},       {"draw_count", "two"},   {"praise", true},
            {"charm", "abc"},       {"sex", json::object()},   {"master_right", "all"}, {"user_status", 2}};
}

// Gives "<missing>" when the root is null, no node has the name, or the node is not a Text. An
// expected "" therefore passes only for a label that exists and is empty.
std::string text_of(eng::Node* root, const char* name) {
    auto* t = root ? dynamic_cast<eng::Text*>(root->findByName(name)) : nullptr;
    return t ? t->getString() : "<missing>";
}

class DamagedInputTest : public SocialTest {};

// The cards are first opened through frame_tools, with the damaged record entering the room like
// any player's. Only then are records handed straight to set_user_data, so both ways in are
// covered.
TEST_F(DamagedInputTest, CardsShowDefaultsForFieldsOfTheWrongType) {
    start_self();
    enter(1, damaged_record(2002, 1));
    frame_tools::init_other_user_info_win_data(json::array({{{"chair", 1}, {"x", 667}, {"y", 375}}}));
    frame_tools::open_user_info_win_with_userid(2002);
    auto* popup = middle<frame_user_info_other>("frame_user_info_other");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    frame_tools::open_other_user_info_detail(2002);
    auto* detail = window<frame_user_info_other_detail>("frame_user_info_other_detail");
    ASSERT_NE(detail, nullptr);
    frame_tools::open_user_info_win_with_userid(1001);
    auto* self = window<frame_user_info_self>("frame_user_info_self");
    ASSERT_NE(self, nullptr);

    // The host may retype a record on its way; the cards read one as it comes.
    const json bad = damaged_record(2002, 1);
    popup->set_user_data(bad);
    EXPECT_EQ(text_of(popup, "_name"), "");
    EXPECT_EQ(text_of(popup, "_win_rate"), "胜率:0%");
    EXPECT_EQ(text_of(popup, "_record"), "战绩:0胜/0负/0平");
    EXPECT_FALSE(popup->findByName("_vip")->isVisible());
    EXPECT_FALSE(popup->findByName("_head_bg")->isVisible());  // no frame for a head frame id that is no number
    detail->set_user_data(bad);
    EXPECT_EQ(text_of(detail, "_gold"), "0");
    EXPECT_EQ(text_of(detail, "_score"), "积分:0");
    EXPECT_EQ(text_of(detail, "_charm"), "0");
    EXPECT_EQ(text_of(detail, "_like"), "0");
    self->set_user_data(damaged_record(1001, 0));
    EXPECT_EQ(text_of(self, "_score"), "积分:0");
    EXPECT_FALSE(self->findByName("_btn_score_clear")->isVisible());

    // Records that are not objects change nothing.
    for (const json& b : {json::array({1, 2}), json("2002"), json(7), json(nullptr)}) {
        // Both cards took 2002 from the damaged record above, so an id that is still 2002 shows
        // that none of these values replaced or cleared it.
        popup->set_user_data(b);
        detail->set_user_data(b);
        EXPECT_EQ(popup->get_userid(), 2002) << b.dump();
        EXPECT_EQ(detail->get_userid(), 2002) << b.dump();
    }
}

TEST_F(DamagedInputTest, ChatMessagesOfTheWrongShapeShowNothing) {
    seat_all();
    // Ids beyond a whole 32-bit number must not wrap onto a phrase or an emotion.
    const json bad_bodies[] = {
        {{"userid", 2003}, {"id", 4294967301LL}},   // 2^32 + 5
        {{"userid", 2003}, {"id", -4294967295LL}},  // wraps to 1
        {{"userid", "nobody"}, {"id", 3}},
        {{"id", 3}},
        json::array({2003, 3}),
        json("chat"),
    };
    for (const auto& b : bad_bodies) msg(FRAME_MESSAGE::SUB_GAME_CHAT, b);
    // These two bodies cannot be built as json values, so they go straight to the entry point, as
    // raw text and as a null pointer.
    pkg->on_game_message(FRAME_MESSAGE::SUB_GAME_CHAT, "{not json");
    pkg->on_game_message(FRAME_MESSAGE::SUB_GAME_CHAT, nullptr);
    // With position 0, rfind looks only at the start of the line, so it returns 0 exactly for
    // lines that begin with "chat ".
    for (const auto& line : game) EXPECT_NE(line.rfind("chat ", 0), 0u) << line;

    // Damaged seat entries and phrase lists still give bubbles that show and hide.
    frame_tools::init_chat_play(json::array({5, "x", {{"direction", "left"}}, {{"text_x", "a"}, {"direction", 1}}}));
    frame_tools::init_game_chat(json::array({1, nullptr, {{"a", 1}}}), 5);
    auto* player = middle<frame_chat_player>("frame_chat_player");
    // Entries that are a bare number or a string still get an item. Leaving them out would give
    // two items for four seats.
    ASSERT_EQ(player->chat_items().size(), 4u);
    for (int seat = 1; seat <= 4; ++seat) {
        frame_tools::show_chat(seat, 2);
        frame_tools::show_chat(seat, 1001);
    }
    // Seats count from 1 and items from 0, so index 3 is the bubble of seat 4.
    EXPECT_EQ(player->chat_items()[3]->label()->getString(), "");
    step(3.5f);
    for (auto* c : player->chat_items()) EXPECT_FALSE(c->isVisible());
}

TEST_F(DamagedInputTest, GiftNoticesOfTheWrongShapeThrowNothing) {
    // Players 2002 and 2003 are seated, so a notice without a "gift " line was dropped for its
    // shape and not for an unknown player.
    seat_all();
    // The objects spoil one field each. 1e12 is above 2147483647, the largest 32-bit int, and
    // 1e300 is beyond every built-in integer type. A bad count drops the whole notice; it does not
    // fall back to a default count.
    const json bad_bodies[] = {
        {{"from", 2002}, {"to", 2003}, {"gift_id", "egg"}},
        {{"from", 2002}, {"to", 2003}, {"gift_id", 101}, {"count", 1e12}},
        {{"from", 2002}, {"to", 2003}, {"gift_id", 1e300}},
        {{"from", "x"}, {"to", 2003}, {"gift_id", 101}},
        json::array({2002, 2003, 101}),
    };
    for (const auto& b : bad_bodies) msg(FRAME_MESSAGE::SUB_GAME_GIFT_NOTICE, b);
    pkg->on_game_message(FRAME_MESSAGE::SUB_GAME_GIFT_NOTICE, "[[[");
    for (const auto& line : game) EXPECT_NE(line.rfind("gift ", 0), 0u) << line;
}

TEST_F(DamagedInputTest, PropUseRepliesOfTheWrongTypeChangeNothing) {
    start_self();
    // The two pieces of prop 205 are the count that get_amulet must still report after every reply
    // below.
    host->applyHostSettings({{"props", {{"205", 2}}}, {"prop_records", {{"205", {{"caption", "护身符"}}}}}});
    frame_tools::open_user_info_win_with_userid(1001);
    auto* w = window<frame_user_info_self>("frame_user_info_self");
    ASSERT_NE(w, nullptr);
    // The bodies go from no JSON at all, through JSON that is no object, to objects with a bad or
    // incomplete field. The last has a numeric rescode but no resdata.
    const char* bodies[] = {"", "not json", "[]", "5", R"({"rescode":[1]})", R"({"rescode":"abc"})",
                            R"({"rescode":0,"resmsg":7})", R"({"rescode":1})"};
    for (const char* body : bodies) {
        w->use_prop(FRAME_USER_PROP_ID::amulet);
        ASSERT_TRUE(host->answerHttp("prop/use", "1", 1, body)) << body;
        EXPECT_EQ(w->get_amulet(), 2) << body;
    }
    // A failed transfer is not read at all.
    w->use_prop(FRAME_USER_PROP_ID::amulet);
    // This body has both rescode and resdata, so the "0" passed for the transfer is what keeps it
    // from being read.
    ASSERT_TRUE(host->answerHttp("prop/use", "0", 1, R"({"rescode":1,"resdata":{}})"));
    EXPECT_EQ(w->get_amulet(), 2);
}

TEST_F(DamagedInputTest, ReportRowsFromDamagedRecords) {
    seat_all();
    auto w = frame_report_win::create();
    shell()->get_window_layout()->addChild(w);
    w->init();
    // Each of the four entries must give a row, numbered from 1, although only the third is a
    // record. Row 3 is therefore the one whose numeric nickname has to show as an empty name.
    w->set_user_item(json::array({7, "x", damaged_record(2002, 1), nullptr}));
    auto* list = w->findByName("_list");
    ASSERT_NE(list, nullptr);
    for (int i = 1; i <= 4; ++i) {
        auto* row = list->findByName("_user_item[" + std::to_string(i) + "]");
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(text_of(row, "_gold"), "+0") << i;
    }
    EXPECT_EQ(text_of(list->findByName("_user_item[3]"), "_name"), "");
}

}  // namespace
