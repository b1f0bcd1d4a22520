// The invited player: marked for the rest of the day, and mailed.
#include "activity_classes/rule_220002.h"

#include "server_ctx.h"
#include "tool_classes/game_tools.h"

namespace activity {

namespace { constexpr long long kInvitedMark = 101034; }

int rule_220002::runRuleA() { return 0; }

int rule_220002::runRuleB() {
    PropRecord mark = ctx::prop::user::Get(kInvitedMark);
    ctx::ShowMessage(game_tools::TableToStr(mark.to_json()));
    return mark.active ? static_cast<int>(RuleCode::filtered) : 0;
}

int rule_220002::runRuleC() {
    ctx::prop::user::ExpireAt(kInvitedMark, ctx::time().day_end);
    sendRuleMail("邀请有奖", "您被玩家" + std::to_string(ctx::param().p4) +
                                 "邀请进入游戏成功，他可成功领取奖励，您也可前往限定夺宝抢夺实物豪礼");
    return 0;
}

}  // namespace activity
