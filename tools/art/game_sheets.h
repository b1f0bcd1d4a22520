// The game's sprite sheets, as the game and the tile kit load them; several families fill each.
#pragma once

namespace art::sheets {
inline constexpr const char* kitCards = "layout3d/plist/cards.plist";
inline constexpr const char* kitBacks = "layout3d/plist/backs.plist";
inline constexpr const char* kitCorners = "layout3d/plist/corners.plist";
inline constexpr const char* table = "layout3d/plist/table.plist";
inline constexpr const char* common = "pelmoramajiang/image/common.plist";
inline constexpr const char* help = "pelmoramajiang/image/help_layer.plist";
inline constexpr const char* background = "pelmoramajiang/image/background.plist";
inline constexpr const char* festival = "pelmoramajiang/image/festival_bg.plist";
inline constexpr const char* finish = "pelmoramajiang/image/finish_layer.plist";
inline constexpr const char* noble = "pelmoramajiang/image/G_noble.plist";
}  // namespace art::sheets
