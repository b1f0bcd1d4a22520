/*
 * Declares a rule whose second stage can end the run before the third.
 */
#pragma once
#include "activity_classes/rule_base.h"

namespace activity {

class rule_220002 : public RuleBase {
public:
    rule_220002() { setName("rule_220002"); }
    int runRuleA() override;
    int runRuleB() override;
    int runRuleC() override;
};

}  // namespace activity
