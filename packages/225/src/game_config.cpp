/*
 * Finds a code's display name by searching HuTypeNames in order.
 */
#include "game_config.h"

std::string HuTypeName(int code) {
    for (const auto& e : HuTypeNames)
        if (e.code == code) return e.name;
    return "";
}
