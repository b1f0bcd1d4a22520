// Consumes a quantity of its own prop and grants a fixed set of props.
#include "activity_classes/rule_200011.h"

#include "server_ctx.h"

namespace activity {

namespace {
// The rule reports success as true and a shortage as false; the runner wants codes.
int code(bool ok) { return ok ? 0 : static_cast<int>(RuleCode::props_short); }
constexpr long long kDay = 86400;
}  // namespace

int rule_200011::runRuleA() {
    ctx::SetCustomMessage("规则错误1");
    return code(true);
}

int rule_200011::runRuleB() {
    ctx::SetCustomMessage("规则错误2");
    return code(true);
}

int rule_200011::runRuleC() {
    const auto& p = ctx::param();
    long long have = ctx::prop::user::Get(p.p1).value;
    if (have < p.p3) {
        ctx::SetCustomMessage("道具数量不足:" + std::to_string(have) + "p1:" + std::to_string(p.p1) +
                              "p2:" + std::to_string(p.p2) + "p3:" + std::to_string(p.p3) +
                              "p4:" + std::to_string(p.p4));
        return code(false);
    }
    namespace up = ctx::prop::user;
    up::Reduce(p.p1, p.p3);
    up::Increase(1, 100);
    up::AddExpire(101007, kDay);
    up::ExpireAt(210011, kDay);  // the absolute time one day after the epoch, as the rule was written
    up::Increase(210012, 10);
    up::Increase(210013, 10);
    up::AddExpire(210013, kDay);
    up::AddExpire(210014, kDay);
    up::Increase(210014, 10);
    ctx::SetCustomMessage("success:" + std::to_string(p.p1));
    return code(true);
}

}  // namespace activity
