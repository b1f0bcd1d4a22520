#include "activity_classes/activity_layer.h"

#include <array>

#include "activity/activity_config/activity_config.h"
#include "activity_classes/rule_200011.h"
#include "activity_classes/rule_220002.h"
#include "activity_classes/rule_220003.h"
#include "activity_classes/rule_221002.h"
#include "host/script.h"
#include "server_ctx.h"
#include "server_data.h"
#include "tool_classes/control_tools.h"

namespace activity {

namespace {

template <class R>
eng::Ref<RuleBase> make_rule() { return eng::make<R>(); }

// Modules whose state lives for the visit load by touching it; the rules are made on demand.
const std::array<Module, 9> kModules{{
    {"activity.activity_config", &load_activity_config, nullptr},
    {"activity.src.tool_classes.control_tools", nullptr, nullptr},
    {"activity.src.tool_classes.game_tools", nullptr, nullptr},
    {"activity.src.server_ctx", [] { ctx::param(); }, nullptr},
    {"activity.src.server_data", [] { serverData::state(); }, nullptr},
    {"activity.src.activity_classes.rule_200011", nullptr, &make_rule<rule_200011>},
    {"activity.src.activity_classes.rule_220002", nullptr, &make_rule<rule_220002>},
    {"activity.src.activity_classes.rule_220003", nullptr, &make_rule<rule_220003>},
    {"activity.src.activity_classes.rule_221002", nullptr, &make_rule<rule_221002>},
}};

}  // namespace

const Module* G_1Require(std::string_view path) {
    std::string name = "activity." + std::string(path);
    for (const auto& m : kModules) {
        if (m.name != name) continue;
        if (m.load) m.load();
        return &m;
    }
    return nullptr;
}

eng::Ref<activity_layer> activity_layer::create() {
    auto layer = eng::make<activity_layer>();
    layer->init();
    return layer;
}

activity_layer::activity_layer() {
    setName("activity_layer");
    setContentSize({800, 400});
}

void activity_layer::init() {
    for (const auto& entry : RuleClass) addContent(entry.key);

    const std::string img = "activity/res/common/btn_bg_select_1.png";
    auto btn = control_tools::newBtn({.normal = img, .pressed = img});
    btn->setName("_btn_draw");
    btn->setPosition(650, 390);
    btn->addTouchEventListener([](eng::Widget*, eng::Widget::TouchEventType) {});
    addChild(btn);
    _btn_draw = btn;

    // The store computes its flags from the context's clock, so the context goes first.
    ctx::init();
    serverData::init();
}

void activity_layer::addContent(std::string_view key) {
    std::string_view path;
    for (const auto& entry : RuleClass)
        if (entry.key == key) path = entry.path;
    const Module* m = G_1Require(path);
    if (!m || !m->create) script::raise("no rule module for " + std::string(key));
    eng::Ref<RuleBase> rule = m->create();
    addChild(rule);
    rule->_key = std::string(key);
    rule->init();
    _content_list.push_back(rule);
}

void activity_layer::runRule(int propid, int type, int int3, int int4) {
    std::string key = "rule_" + std::to_string(propid);
    RuleBase* rule = nullptr;
    for (RuleBase* r : _content_list)
        if (r->_key == key) { rule = r; break; }
    if (!rule) {
        // No answer goes to the host; the context and the store stay as they are.
        script::api().show_hinting("Error:The rule(" + std::to_string(propid) + ") is not registered");
        return;
    }
    // A stage that raises ends the run here: no reply and no commit (the next start replaces the working copy).
    ctx::startRule(propid, type, int3, int4);
    int code = rule->runRuleA();
    if (code == 0) code = rule->runRuleB();
    if (code == 0) code = rule->runRuleC();
    ctx::endRule(code);
}

}  // namespace activity
