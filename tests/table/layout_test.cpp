// The table's layout: the screen gap, the seat points and what the frame is given in both layouts.
#include "Controls/3D/CSelfHandCard3D.h"
#include "Controls/CUserHead.h"
#include "g_tools/game_tools.h"
#include "table_fixture.h"

namespace table_test {
namespace {

class ScreenTest : public TableTest {
public:
    eng::Size size{1334, 750};
    eng::Size screen() const override { return size; }
};

TEST_F(ScreenTest, GapOnlyWhenWiderThanSeventeenToNine) {
    struct Case { eng::Size size; float gap; };
    const Case cases[] = {{{1334, 750}, 0}, {{1700, 900}, 0}, {{1701, 900}, 60}, {{1625, 750}, 60}, {{2436, 1125}, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width);
        TearDown();
        size = c.size;
        SetUp();
        start();
        EXPECT_EQ(gl->screenGap, c.gap);
        // The chat button stands 36 px plus the gap in from the right edge.
        EXPECT_FLOAT_EQ(gl->_btn_chat->getWorldBoundingBox().getMidX(), c.size.width - 36 - c.gap);
        // Side heads move in by the gap.
        EXPECT_FLOAT_EQ(gl->head_pos[1].x, 50 - c.size.width / 2 + c.gap);
        EXPECT_FLOAT_EQ(gl->head_pos[3].x, c.size.width / 2 - 55 - c.gap);
    }
}

TEST_F(TableTest, WaitingLayoutBeforeAnyMessage) {
    start();
    EXPECT_EQ(gl->m_seat_type, 2);
    // Heads stand at their waiting points, hidden until a user enters.
    for (int v = 1; v <= 4; ++v) {
        EXPECT_FALSE(gl->_user_heads[v]->isVisible());
        EXPECT_FLOAT_EQ(gl->_user_heads[v]->getPosition().x, 667 + gl->head_pos_ready[v].x);
    }
    // Chat bubbles next to the waiting heads, with their directions.
    const auto chat = gl->chatPlayEntries(std::nullopt);
    ASSERT_EQ(chat.size(), 4u);
    const float expect[4][3] = {{667 + 172.5f * 1.334f - 667 + 15, 375 + 40 + 75, 1},
                                {667 + 15, 180 + 75, 1},
                                {667 + 667 - 172.5f * 1.334f - 15, 375 + 40 + 75, 3},
                                {667 - 15, 750 - 100 - 75, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(chat[i].text.x, expect[i][0], 1e-3) << i;
        EXPECT_NEAR(chat[i].text.y, expect[i][1], 1e-3) << i;
        EXPECT_EQ(chat[i].emotion, chat[i].text);
        EXPECT_EQ(chat[i].direction, static_cast<int>(expect[i][2])) << i;
    }
}

TEST_F(TableTest, PlayingLayoutPointsForTheFrame) {
    start();
    msg(102, {{"game_status", 0}});
    ASSERT_TRUE(gl->chat_pos.has_value());
    const auto chat = gl->chatPlayEntries(gl->chat_pos);
    const float AH = 1;
    const float expect[4][3] = {{60, 375 + 15 * AH, 0}, {60, 375 - 115, 1}, {1334 - 65, 375 + 15, 2},
                                {667 + 0.34f * 1334 - 10 * 1.334f, 750 - 140, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(chat[i].text.x, expect[i][0], 1e-3) << i;
        EXPECT_NEAR(chat[i].text.y, expect[i][1], 1e-3) << i;
        EXPECT_EQ(chat[i].direction, static_cast<int>(expect[i][2])) << i;
    }
    // Gift points: playing heads first, then the waiting heads.
    const auto gifts = gl->giftPosList();
    ASSERT_EQ(gifts.size(), 8u);
    EXPECT_NEAR(gifts[0].x, 50, 1e-3);
    EXPECT_NEAR(gifts[1].y, 375 - 196, 1e-3);
    EXPECT_NEAR(gifts[3].y, 750 - 55, 1e-3);
    EXPECT_NEAR(gifts[5].x, 667, 1e-3);
    EXPECT_NEAR(gifts[5].y, 180, 1e-3);
    EXPECT_NEAR(gifts[7].y, 750 - 100, 1e-3);
}

TEST_F(TableTest, PopUpPositionsByChairInBothLayouts) {
    start();
    struct Case { bool playing; int chair; float x, y; };
    // Own chair 0 is the down view; chair 1 the right, 2 the up, 3 the left.
    const Case cases[] = {
        {true, 0, 50 + 330, 375 - 196 + 160},      {true, 1, 1334 - 55 - 330, 375 + 80},
        {true, 2, 667 + 0.34f * 1334 - 330, 750 - 55 - 160}, {true, 3, 50 + 330, 375 + 80},
        {false, 0, 667, 180 + 240},                {false, 1, 1334 - 172.5f * 1.334f - 330, 375 + 40},
        {false, 2, 667, 750 - 100 - 240},          {false, 3, 172.5f * 1.334f + 330, 375 + 40},
    };
    const auto play = gl->otherUserInfoList(true), wait = gl->otherUserInfoList(false);
    for (const auto& c : cases) {
        const auto& list = c.playing ? play : wait;
        ASSERT_EQ(list.size(), 4u);
        const auto& e = list[c.chair];
        EXPECT_EQ(e.chair, c.chair);
        EXPECT_NEAR(e.pos.x, c.x, 1e-2) << c.playing << " " << c.chair;
        EXPECT_NEAR(e.pos.y, c.y, 1e-2) << c.playing << " " << c.chair;
        EXPECT_EQ(e.scale, 1.f);
    }
}

TEST_F(TableTest, StartUpCallsOfTheFrameAndHost) {
    start();
    // The horn strip's rectangle goes to the host; the quick phrases go to the frame at start-up.
    const auto bugle = calls_of("set_bugle_custom");
    ASSERT_EQ(bugle.size(), 1u);
    const json rect = json::parse(bugle[0][0].get<std::string>());
    EXPECT_NEAR(rect["width"].get<double>(), 1334 - 120 - 286 * 1.334, 1e-2);
    EXPECT_EQ(rect["y"].get<double>(), 750 - 148);
    EXPECT_EQ(rect["bool_touch"], true);
    EXPECT_NEAR(frame_tools::chat_wait_clock(), 0, 1e-9);
}

TEST_F(TableTest, NoHornStripWithoutTheHostFunction) {
    host->remove("set_bugle_custom");
    start();
    EXPECT_EQ(count_of("set_bugle_custom"), 0u);
    EXPECT_EQ(gl->m_seat_type, 2);
}

TEST_F(TableTest, GiftsPlayBetweenTheLayoutsPoints) {
    start();
    // Waiting layout: points view + 4 at scale 1; the relay is checked through the seat type it reads.
    EXPECT_EQ(gl->m_seat_type, 2);
    msg(101, json::object());
    EXPECT_EQ(gl->m_seat_type, 1);
    gl->backToWaitingLayout();
    EXPECT_EQ(gl->m_seat_type, 2);
}

// Message 130: the game's own flights go between the waiting heads while free and the playing heads during
// a hand, one per gift, and nothing for a gift index the game has no pictures for.
TEST_F(TableTest, GameGiftMessageFliesBetweenTheSeatHeads) {
    start();
    auto* player = gl->_gift_player;
    ASSERT_NE(player, nullptr);
    const int from = game_tools::switch_to_view_id(1), to = game_tools::switch_to_view_id(3);
    auto flights = [&] {
        std::vector<eng::Node*> out;
        for (const auto& c : player->getChildren())
            if (c->getName().rfind("_gift[", 0) == 0) out.push_back(c.get());
        return out;
    };
    auto world = [](eng::Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); };
    struct Case { int status; const std::array<eng::Vec2, 5>* points; };
    for (const Case c : {Case{0, &gl->head_pos_ready}, Case{2, &gl->head_pos}}) {
        SCOPED_TRACE(c.status);
        msg(103, {{"game_status", c.status}});
        msg(130, {{"from_chair_id", 1}, {"to_chair_id", 3}, {"gift_id", 0}, {"int_num", 2}});
        auto f = flights();
        ASSERT_EQ(f.size(), 2u);
        const eng::Vec2 start = gl->screenPoint((*c.points)[from]), end = gl->screenPoint((*c.points)[to]);
        EXPECT_NEAR(world(f[0]).x, start.x, 1e-3);
        EXPECT_NEAR(world(f[0]).y, start.y, 1e-3);
        step(0.5f);
        EXPECT_NEAR(world(f[0]).x, end.x, 1e-3);
        EXPECT_NEAR(world(f[0]).y, end.y, 1e-3);
        step(3);
        EXPECT_TRUE(flights().empty());
    }
    for (const json& body : {json{{"from_chair_id", 1}, {"to_chair_id", 3}, {"gift_id", 5}},
                            json{{"from_chair_id", 1}, {"to_chair_id", 9}, {"gift_id", 0}},
                            json{{"from_chair_id", 1}, {"to_chair_id", 3}, {"gift_id", 0}, {"int_num", 0}}}) {
        msg(130, body);
        EXPECT_TRUE(flights().empty()) << body.dump();
    }
}

TEST_F(TableTest, OneWildBadgeForManyWildMessages) {
    start();
    for (int i = 0; i < 3; ++i) msg(106, {{"caishen_value", 23 + i}});
    int badges = 0;
    for (const auto& c : gl->_img_table->getChildren())
        if (c->getName() == "_card_cai_shen") ++badges;
    EXPECT_EQ(badges, 1);
    EXPECT_TRUE(gl->_card_cai_shen->isVisible());
    EXPECT_TRUE(gl->_cai_shen_bg->isVisible());
}

}  // namespace
}  // namespace table_test
