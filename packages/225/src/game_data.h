// The game side's shared state: screen scales, tile sizes, room, game state, server-tunable values, flags,
// per-seat user records and the friend-room record. One object per room visit (script::per_visit): made with
// its defaults on first use after init, dropped on destroy, so every visit starts clean.
//
//   auto& gd = game_data::instance();
//   float x = 500 * gd.AUTO_WIDTH;
#pragma once
#include <array>
#include <optional>
#include <string>

#include "eng/types.h"

namespace eng { class Scheduler; }
class game_layer;

// One seat's record as the voices and the settlement need it.
struct UserRecord {
    std::string nickname;
    long long id = 0;
    int sex = -1;  // Sex; -1 until a user entered at the view
};

struct FriendRecord {
    std::string code;
    int currcount = 0;
    int totalcount = 0;
    std::string userid;
    int status = 0;
    int kind = 0;
};

class game_data {
public:
    // The visit's state; made on first use from the engine's window size.
    static game_data& instance();
    game_data();

    // Screen and scale. AUTO_* come from the window size when the state is made and never change;
    // view_size is replaced by the table controller with the visible size it is given.
    eng::Size view_size;
    float AUTO_WIDTH = 1;   // window width / 1000
    float AUTO_HEIGHT = 1;  // window height / 750
    float AUTO_SCALE = 1;   // width * height / 750000

    // Tile sizes in pixels.
    float HandCardWidth = 56, HandCardHeight = 86;
    float OutedCardWidth = 44, OutedCardHeight = 61;
    float OtherOutedWidth = 55, OtherOutedHeight = 48;
    float HandledCardWidth = 78, HandledCardHeight = 116;

    static constexpr int GamePlayer = 4;
    static constexpr int MaxHandCardCount = 14;

    // Room.
    int RoomType = 0;  // room_kind bits (GameRoomType)
    int RoomMode = 0;  // room_mode (GameRoomMode)
    bool ShowWechatBtn = true;

    // Game.
    game_layer* m_game_layer = nullptr;
    std::optional<int> m_game_status;  // GameStatus; unset until message 102 or 103

    // Server-tunable values (message 102 overwrites them).
    long long BaseGold = 50;
    int StartTime = 0;
    int ShowHandCardTime = 3;
    int OutCardTime = 15;
    int HandleCardTime = 10;
    int TrustTime = 1;
    long long ConsumeGold = 0;
    int PercentGold = 1;
    int ConsumeGoldCoefficient = 5;
    long long ConsumeGoldStart = 10000;
    int IsAutoReady = 0;
    int EndTime = 15;
    int OpenLockTable = 0;
    int OpenEndKick = 1;
    int KickTime = 120;
    int Multiple = 1;

    // Flags.
    bool CanContinue = true;
    bool isPlayedGame = false;

    // Per view (UserIndex 1..4; element 0 unused).
    std::array<UserRecord, 5> UserData{};
    FriendRecord FriendData;

    // The record of a view, or nullptr outside 1..4.
    UserRecord* userData(int view);
    // The sex of a view's user, -1 when unknown or the view is out of range.
    int sexOfView(int view) const;
};

// Module-mask bits named by the menu.
inline constexpr long long MASK_MODULE_EXCHANGE = 0x0100;
inline constexpr long long MASK_MODULE2_EXCHANGE_LOOT = 0x0010;

// The engine's scheduler, for timed callbacks of the table's widgets.
eng::Scheduler& sharedScheduler();
