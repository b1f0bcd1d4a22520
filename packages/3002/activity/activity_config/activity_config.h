// The package's globals and its registry of rule scripts.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "eng/ref.h"
#include "eng/types.h"

namespace eng { class Node; }

namespace activity {

class activity_layer;

struct Globals {
    eng::Node* g_root_layer = nullptr;          // the layer the host passed to init
    eng::Ref<activity_layer> g_activity_layer;  // kept while the package is loaded, whatever the host drops
    std::string g_udid;                         // kept; nothing reads it
    std::string g_userid;                       // the own user id as text; kept, nothing reads it
};

Globals& globals();

// Size of every rule object.
inline constexpr eng::Size g_content_size{10, 10};

struct RuleEntry {
    std::string_view key;   // "rule_" and the rule's prop id
    std::string_view path;  // module path, loaded through G_1Require
};

inline constexpr std::array<RuleEntry, 4> RuleClass{{
    {"rule_200011", "src.activity_classes.rule_200011"},
    {"rule_220002", "src.activity_classes.rule_220002"},
    {"rule_220003", "src.activity_classes.rule_220003"},
    {"rule_221002", "src.activity_classes.rule_221002"},
}};

// Loads the settings module: fresh globals, with the device id and own user id from the host.
void load_activity_config();

}  // namespace activity
