// Turns the invitations counted and not yet awarded into award props.
#include "activity_classes/rule_220003.h"

#include "server_ctx.h"

namespace activity {

namespace {
constexpr long long kInvitations = 220002;
constexpr long long kAwarded = 220003;
constexpr long long kAward = 1061;

// Reads an inactive record as 0, which covers the inactive template that Get returns for an absent
// id.
long long activeValue(long long id) {
    PropRecord r = ctx::prop::user::Get(id);
    return r.active ? r.value : 0;
}
}  // namespace

int rule_220003::runRuleA() { return 0; }
int rule_220003::runRuleB() { return 0; }

int rule_220003::runRuleC() {
    long long count = activeValue(kInvitations);
    long long awarded = activeValue(kAwarded);
    if (count <= awarded) return static_cast<int>(RuleCode::props_short);
    long long d = count - awarded;
    // Both counters rise by the same d: with 5 counted and 3 awarded, 2 are paid and a repeat
    // finds 5 <= 5.
    ctx::prop::user::Increase(kAwarded, d);
    ctx::prop::user::Increase(kAward, d);
    return 0;
}

}  // namespace activity
