/*
 * Declares a rule that does all its work in its third stage.
 */
#pragma once
#include "activity_classes/rule_base.h"

namespace activity {

class rule_220003 : public RuleBase {
public:
    rule_220003() { setName("rule_220003"); }
    int runRuleA() override;
    int runRuleB() override;
    int runRuleC() override;
};

}  // namespace activity
