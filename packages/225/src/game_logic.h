// Tile order with the wild tile: the wild tiles first, then every other tile by rising value, with the white
// dragon (47) standing where the wild tile's own value would stand.
#pragma once
#include <optional>
#include <vector>

namespace game_logic {

// Every entry that is not 0, in the same order.
std::vector<int> clearInvalidValue(const std::vector<int>& values);
// Sorts in place. With a wild value w (0 counts as given): tiles equal to w first, a 47 that is not w sorts as
// w, the rest by value. Without one: by rising value.
void sortValuesSmall2Big(std::vector<int>& values, std::optional<int> wild = std::nullopt);
// The hand sort of the cards layer: clearInvalidValue, then sortValuesSmall2Big with the wild value.
std::vector<int> sortHandValues(const std::vector<int>& values, int wild);
// Slot (from 1) at which a drawn tile v is inserted into a hand (the hand without the discarded and the
// drawn tile), w being the wild value (0: no wild tile, the slot after the last).
int findCardInHandPosition(const std::vector<int>& hand, int v, int wild);

}  // namespace game_logic
