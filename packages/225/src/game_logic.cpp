#include "game_logic.h"

#include <algorithm>
#include <limits>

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

// A stable sort by key: a hand is short, so an insertion sort, which needs no buffer, does it best.
template <class Key>
void stableSortBy(std::vector<int>& values, Key key) {
    if (values.size() > 32) {
        std::stable_sort(values.begin(), values.end(), [&](int a, int b) { return key(a) < key(b); });
        return;
    }
    for (size_t i = 1; i < values.size(); ++i) {
        const int v = values[i];
        const auto k = key(v);
        size_t j = i;
        for (; j > 0 && k < key(values[j - 1]); --j) values[j] = values[j - 1];
        values[j] = v;
    }
}

void sortValuesSmall2Big(std::vector<int>& values, std::optional<int> wild) {
    if (!wild) {
        stableSortBy(values, [](int t) { return t; });
        return;
    }
    const int w = *wild;
    // Below every value for a wild tile; otherwise the value, a white dragon taking the wild tile's value.
    stableSortBy(values, [w](int t) -> long long {
        if (t == w) return std::numeric_limits<long long>::min();
        return t == kWhiteDragon ? w : t;
    });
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
