// The inviting player: one more successful invitation, and a mail.
#include "activity_classes/rule_221002.h"

#include "server_ctx.h"

namespace activity {

namespace { constexpr long long kInvitations = 220002; }

int rule_221002::runRuleA() { return 0; }
int rule_221002::runRuleB() { return 0; }

int rule_221002::runRuleC() {
    ctx::prop::user::Increase(kInvitations, 1);
    sendRuleMail("邀请有奖", "您在限定夺宝的活动中成功邀请玩家【ID:" + std::to_string(ctx::param().p4) +
                                 "】进入游戏，请前往限定夺宝领取奖励");
    return 0;
}

}  // namespace activity
