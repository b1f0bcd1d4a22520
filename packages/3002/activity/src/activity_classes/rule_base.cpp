/*
 * Gives every rule widget the shared content size on construction, and sends rule mails through
 * the context with the same button and expiry for each caller.
 */
#include "activity_classes/rule_base.h"

#include "activity/activity_config/activity_config.h"
#include "tool_classes/control_tools.h"

namespace activity {

RuleBase::RuleBase() { control_tools::applyImg(this, {.size = g_content_size}); }

}  // namespace activity

#include "server_ctx.h"

namespace activity {

void sendRuleMail(const std::string& title, const std::string& body) {
    ctx::user::SendMail(title, body, nlohmann::json::array(),
                        {{"btn_name", "立即前往"}, {"btn_action", "open:27"}, {"expires", kMailExpires}});
}

}  // namespace activity
