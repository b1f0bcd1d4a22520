#include "game_logic.h"

#include <algorithm>
#include <utility>

namespace game_logic {

namespace {
constexpr int kWhiteDragon = 47;
}

std::vector<int> clearInvalidValue(const std::vector<int>& values) {
    std::vector<int> out;
    out.reserve(values.size());
    for (int v : values)
        if (v != 0) out.push_back(v);
    return out;
}

void sortValuesSmall2Big(std::vector<int>& values, std::optional<int> wild) {
    if (!wild) {
        std::stable_sort(values.begin(), values.end());
        return;
    }
    const int w = *wild;
    // (0, 0) for a wild tile; otherwise (1, value), a white dragon taking the wild tile's value.
    auto key = [w](int t) -> std::pair<int, int> {
        if (t == w) return {0, 0};
        return {1, t == kWhiteDragon ? w : t};
    };
    std::stable_sort(values.begin(), values.end(), [&](int a, int b) { return key(a) < key(b); });
}

std::vector<int> sortHandValues(const std::vector<int>& values, int wild) {
    auto out = clearInvalidValue(values);
    sortValuesSmall2Big(out, wild);
    return out;
}

int findCardInHandPosition(const std::vector<int>& hand, int v, int w) {
    const int n = static_cast<int>(hand.size());
    if (w == 0) return n + 1;
    if (v == w) return 1;
    if (v == kWhiteDragon) v = w;
    for (int i = 0; i < n; ++i) {
        const int c = hand[static_cast<size_t>(i)];
        if (c == kWhiteDragon && w > v && w != kWhiteDragon) return i + 1;
        if (c != w && c != kWhiteDragon && c > v) return i + 1;
    }
    return n + 1;
}

}  // namespace game_logic
