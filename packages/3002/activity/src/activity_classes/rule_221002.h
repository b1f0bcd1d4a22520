/*
 * Declares a rule whose first two stages return 0 and whose third acts.
 */
#pragma once
#include "activity_classes/rule_base.h"

namespace activity {

class rule_221002 : public RuleBase {
public:
    rule_221002() { setName("rule_221002"); }
    int runRuleA() override;
    int runRuleB() override;
    int runRuleC() override;
};

}  // namespace activity
