/*
 * Keeps one Globals per visit; a load assigns a fresh one, which also releases the activity layer
 * held there.
 */
#include "activity/activity_config/activity_config.h"

#include "activity_classes/activity_layer.h"
#include "host/script.h"

namespace activity {

Globals& globals() { return script::per_visit<Globals>(); }

void load_activity_config() {
    Globals& g = globals();
    g = Globals{};
    g.g_udid = script::api().get_udid();
    g.g_userid = script::api().make_url("{USERID}");
}

}  // namespace activity
