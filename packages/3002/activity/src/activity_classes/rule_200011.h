/*
 * Declares a rule whose first two stages pass and whose third exchanges props.
 */
#pragma once
#include "activity_classes/rule_base.h"

namespace activity {

class rule_200011 : public RuleBase {
public:
    rule_200011() { setName("rule_200011"); }
    int runRuleA() override;
    int runRuleB() override;
    int runRuleC() override;
};

}  // namespace activity
