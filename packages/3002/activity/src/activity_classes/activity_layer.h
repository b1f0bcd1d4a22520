// The activity package's root panel: it loads every registered rule and runs one by its prop id.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "activity_classes/rule_base.h"
#include "eng/widgets.h"

namespace activity {

// A module of the package as G_1Require finds it: a load step, and for a rule module its object factory.
struct Module {
    std::string_view name;  // "activity." and the module path
    void (*load)() = nullptr;
    eng::Ref<RuleBase> (*create)() = nullptr;
};

// Loads the module "activity." + path; nullptr for a path that names no module.
const Module* G_1Require(std::string_view path);

class activity_layer : public eng::Layout {
public:
    static eng::Ref<activity_layer> create();
    activity_layer();
    void init();
    void addContent(std::string_view key);
    void runRule(int propid, int type, int int3, int int4);
    void destroy() {}

    std::vector<RuleBase*> _content_list;  // in load order; children of this layer
    eng::Button* _btn_draw = nullptr;
};

}  // namespace activity
