// What the game's families share: the sprite sheets, as the game and the tile kit load them (several families
// fill each), and the table skins' colours (the table and the chooser's previews).
#pragma once
#include "art.h"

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

namespace art {
struct SkinColours {
    Rgb cloth, room, rim;
};
// Skins 1..3: the default, the winter one and the new year's.
inline constexpr SkinColours kSkins[] = {
    {rgb(0x2e7d4f), rgb(0x1d3b30), rgb(0x7a4a22)},
    {rgb(0x2b5f9e), rgb(0x1a2c4a), rgb(0x5a4030)},
    {rgb(0x8e2f36), rgb(0x3a1c20), rgb(0x6b4a2a)},
};
}  // namespace art
