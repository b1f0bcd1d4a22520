// A rule object: an empty image widget with three stages, each returning a code of the run.
#pragma once
#include <string>

#include "eng/widgets.h"

namespace activity {

// Codes of a stage and of the reply.
enum class RuleCode : int {
    success = 0,
    script_error = 1,
    filtered = 2,
    props_short = 16,
};

class RuleBase : public eng::ImageView {
public:
    RuleBase();
    virtual void init() {}
    virtual void destroy() {}
    virtual int runRuleA() = 0;
    virtual int runRuleB() = 0;
    virtual int runRuleC() = 0;
    std::string _key;
};

}  // namespace activity

namespace activity {

// Every rule mail: no awards, a button to the campaign page, a fixed expiry (2022-01-04 00:00:00 UTC+8).
inline constexpr long long kMailExpires = 1641225600;
void sendRuleMail(const std::string& title, const std::string& body);

}  // namespace activity
