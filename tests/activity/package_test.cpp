// The package through its entry points: rule runs, their replies and mails, and failed runs.
#include <climits>
#include <functional>

#include "activity_fixture.h"
#include "activity/activity_config/activity_config.h"
#include "activity_classes/activity_layer.h"
#include "server_ctx.h"
#include "server_data.h"

namespace activity_test {
namespace {

const activity::PropRecord* committed(long long id) {
    for (const auto& r : activity::serverData::state().userPropList)
        if (r.id == id) return &r;
    return nullptr;
}

TEST_F(ActivityTest, InitBuildsTheLayerWithEveryRegisteredRule) {
    start();
    auto* layer = dynamic_cast<activity::activity_layer*>(root->getChildByName("activity_layer"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), eng::Size(800, 400));
    ASSERT_EQ(layer->_content_list.size(), activity::RuleClass.size());
    for (size_t i = 0; i < activity::RuleClass.size(); ++i) {
        EXPECT_EQ(layer->_content_list[i]->_key, activity::RuleClass[i].key);
        EXPECT_EQ(layer->_content_list[i]->getContentSize(), eng::Size(10, 10));
    }
    ASSERT_NE(layer->_btn_draw, nullptr);
    EXPECT_EQ(layer->_btn_draw->getPosition(), eng::Vec2(650, 390));
    EXPECT_EQ(layer->_btn_draw->getName(), "_btn_draw");
    EXPECT_EQ(calls_of("make_url"), std::vector<json>{json{"{USERID}"}});
    EXPECT_EQ(calls_of("get_user_prop_data").size(), 2u);
}

TEST_F(ActivityTest, InvitationCampaignRuns) {
    user_props = {{{"id", 1061}, {"value", 5}}};
    start();

    // The invited player: marked until the end of the day, and mailed.
    rule(220002, 0, 0, 4242);
    json r = last_reply();
    EXPECT_EQ(code_of(r), 0);
    EXPECT_EQ(changes_of(r), (json{{101034, 1, 0, 0}, {101034, 2, 0, 0}, {101034, 3, kNow, kDayEnd}}));
    auto mails = calls_of("SendMail");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0][0], "邀请有奖");
    EXPECT_EQ(mails[0][1], "您被玩家4242邀请进入游戏成功，他可成功领取奖励，您也可前往限定夺宝抢夺实物豪礼");
    EXPECT_EQ(json::parse(mails[0][2].get<std::string>()), json::array());
    EXPECT_EQ(json::parse(mails[0][3].get<std::string>()),
              (json{{"btn_name", "立即前往"}, {"btn_action", "open:27"}, {"expires", 1641225600}}));

    // Again on the same day: filtered out, no change, no mail.
    rule(220002, 0, 0, 4242);
    r = last_reply();
    EXPECT_EQ(code_of(r), 2);
    EXPECT_TRUE(r["resdata"]["changes"].is_object());
    EXPECT_EQ(changes_of(r), json::array());
    EXPECT_EQ(calls_of("SendMail").size(), 1u);

    // The inviting player, twice.
    rule(221002, 0, 0, 99);
    rule(221002, 0, 0, 100);
    r = last_reply();
    EXPECT_EQ(code_of(r), 0);
    EXPECT_EQ(changes_of(r), (json{{220002, 1, 1, 2}}));
    mails = calls_of("SendMail");
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_EQ(mails[2][1], "您在限定夺宝的活动中成功邀请玩家【ID:100】进入游戏，请前往限定夺宝领取奖励");

    // Two invitations to award.
    rule(220003);
    r = last_reply();
    EXPECT_EQ(code_of(r), 0);
    EXPECT_EQ(changes_of(r), (json{{220003, 1, 0, 2}, {220003, 2, 0, 0}, {220003, 3, 0, 0}, {1061, 1, 5, 7}}));

    // Nothing new to award: stage C's code is the run's.
    rule(220003);
    r = last_reply();
    EXPECT_EQ(code_of(r), 16);
    EXPECT_EQ(changes_of(r), json::array());
    EXPECT_EQ(committed(1061)->value, 7);
    EXPECT_EQ(committed(220003)->value, 2);
}

TEST_F(ActivityTest, AwardCountsOnlyInvitationsStillInForce) {
    user_props = {{{"id", 220002}, {"value", 3}, {"endtime", kNow - 1}}};
    start();
    rule(220003);
    EXPECT_EQ(code_of(last_reply()), 16);
    EXPECT_EQ(changes_of(last_reply()), json::array());
}

TEST_F(ActivityTest, InvitedMarkIsReadAgainstTheRunsClock) {
    start();
    rule(220002);
    EXPECT_EQ(code_of(last_reply()), 0);
    // Past midnight the package is still loaded; yesterday's mark no longer filters.
    const long long later = kDayEnd + 3600;
    eng::clock().set(static_cast<double>(later));
    rule(220002);
    json r = last_reply();
    EXPECT_EQ(code_of(r), 0);
    EXPECT_EQ(changes_of(r), (json{{101034, 1, 0, 0}, {101034, 2, 0, 0}, {101034, 3, later, kDayEnd + 86400}}));
}

TEST_F(ActivityTest, PropExchangeRule) {
    const long long E = kNow + 500;
    user_props = {{{"id", 200011}, {"value", 3}}, {{"id", 1}, {"value", 400}}, {{"id", 101007}, {"value", 1}, {"endtime", E}}};
    start();

    rule(200011, 2, 5, 6);
    json r = last_reply();
    EXPECT_EQ(code_of(r), 16);
    EXPECT_EQ(r["resmsg"], "道具数量不足:3p1:200011p2:2p3:5p4:6");
    EXPECT_EQ(changes_of(r), json::array());

    rule(200011, 2, 3, 6);
    r = last_reply();
    EXPECT_EQ(code_of(r), 0);
    EXPECT_EQ(r["resmsg"], "success:200011");
    const long long day = 86400;
    EXPECT_EQ(changes_of(r), (json{
                                 {200011, 1, 3, 0},
                                 {1, 1, 400, 500},
                                 {101007, 3, E, E + day},
                                 {210011, 1, 0, 0}, {210011, 2, 0, 0}, {210011, 3, kNow, day},  // an absolute end
                                 {210012, 1, 0, 10}, {210012, 2, 0, 0}, {210012, 3, 0, 0},
                                 {210013, 1, 0, 10}, {210013, 2, 0, 0}, {210013, 3, kNow, kNow + day},
                                 {210014, 1, 0, 10}, {210014, 2, 0, 0}, {210014, 3, kNow, kNow + day},
                             }));
}

TEST_F(ActivityTest, UnregisteredRuleIsToastedAndNotAnswered) {
    start();
    rule(220002, 0, 0, 4242);
    const size_t props = activity::serverData::state().userPropList.size();
    sim.clearCalls();
    rule(999);
    EXPECT_EQ(calls_of("show_hinting"), std::vector<json>{json{"Error:The rule(999) is not registered"}});
    EXPECT_TRUE(calls_of("call_back_server_back").empty());
    // The context and the store stay as the last run left them.
    EXPECT_EQ(activity::ctx::param().p1, 220002);
    EXPECT_EQ(activity::ctx::param().p4, 4242);
    EXPECT_EQ(activity::serverData::state().userPropList.size(), props);
    ASSERT_NE(committed(101034), nullptr);
}

TEST_F(ActivityTest, FailedRunSendsNoReplyAndCommitsNothing) {
    start();
    // The mail comes after the increase; a host that throws there fails the run.
    ASSERT_TRUE(sim.set<void(const std::string&, const std::string&, const std::string&, const std::string&)>(
        "SendMail", [](const std::string&, const std::string&, const std::string&, const std::string&) {
            throw std::runtime_error("mail service down");
        }));
    rule(221002, 0, 0, 5);
    EXPECT_TRUE(calls_of("call_back_server_back").empty());
    EXPECT_EQ(committed(220002), nullptr);
    EXPECT_TRUE(logged(std::string(40, '-')));
    EXPECT_TRUE(logged("mail service down"));

    json r;
    // The next run reports only its own changes.
    sim.remove("SendMail");
    rule(220002);
    r = last_reply();
    EXPECT_EQ(code_of(r), 0);
    EXPECT_EQ(changes_of(r), (json{{101034, 1, 0, 0}, {101034, 2, 0, 0}, {101034, 3, kNow, kDayEnd}}));
    EXPECT_TRUE(logged("邀请有奖"));  // no host mail: written to the console
}

TEST_F(ActivityTest, ValueOverflowFailsTheRun) {
    user_props = {{{"id", 200011}, {"value", 5}}, {{"id", 1}, {"value", LLONG_MAX - 10}}};
    start();
    rule(200011, 0, 1, 0);
    EXPECT_TRUE(calls_of("call_back_server_back").empty());
    EXPECT_EQ(committed(200011)->value, 5);
    EXPECT_EQ(committed(1)->value, LLONG_MAX - 10);
}

TEST_F(ActivityTest, HostWithoutReplyFunctionKeepsRunning) {
    start();
    sim.remove("call_back_server_back");
    EXPECT_NO_FATAL_FAILURE(rule(221002));
    EXPECT_EQ(committed(220002), nullptr);  // the reply goes first; no reply, no commit
    EXPECT_TRUE(logged("stack traceback"));
}

TEST_F(ActivityTest, RunsBeforeInitSendNothing) {
    pkg->bind_host(&sim.api());
    rule(221002);
    EXPECT_TRUE(calls_of("call_back_server_back").empty());
    EXPECT_TRUE(logged("the activity layer is not ready"));
}

// Leaving keeps the store, the context and the layer: a later run answers from what the earlier runs left,
// not from the host's records, even once the host has dropped its layer.
TEST_F(ActivityTest, RunsAfterDestroyAnswerFromTheKeptStore) {
    start();
    rule(221002, 0, 0, 99);
    EXPECT_EQ(changes_of(last_reply()), (json{{220002, 1, 0, 1}, {220002, 2, 0, 0}, {220002, 3, 0, 0}}));
    struct Case { const char* what; std::function<void()> leave; int invited; json changes; };
    const Case cases[] = {
        {"destroy", [&] { pkg->destroy(); }, 100, {{220002, 1, 1, 2}}},
        {"back key", [&] { pkg->on_click_back(); }, 101, {{220002, 1, 2, 3}}},
    };
    for (const auto& c : cases) {
        c.leave();
        sim.applyHostSettings({{"user_props", {{{"id", 220002}, {"value", 50}}}}});  // never read again
        if (c.what == std::string("back key")) {
            EXPECT_EQ(last_fn(), "close_game");
            root->removeAllChildren();
        }
        sim.clearCalls();
        rule(221002, 0, 0, c.invited);
        ASSERT_EQ(replies().size(), 1u) << c.what;
        EXPECT_EQ(code_of(last_reply()), 0) << c.what;
        EXPECT_EQ(changes_of(last_reply()), c.changes) << c.what;
        EXPECT_FALSE(logged("stack traceback")) << c.what;
    }
    // A new visit starts from the host's records again.
    pkg->init(root, "");
    sim.clearCalls();
    rule(221002, 0, 0, 102);
    EXPECT_EQ(changes_of(last_reply()), (json{{220002, 1, 50, 51}}));
}

}  // namespace
}  // namespace activity_test
