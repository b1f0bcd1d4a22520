// The room frame's id and constant tables. Values that also travel on the wire or sit in the host's records
// agree with the host: US_PLAY is the host's "playing" status, ROOM_KIND_SCORE the score-room bit.
#pragma once
#include <map>
#include <string>

// Frame message ids (above 10000; the rest belong to the game).
struct FRAME_MESSAGE {
    static constexpr int SUB_GAME_CHAT = 10001;
    static constexpr int SUB_GAME_REPORT = 10002;
    static constexpr int SUB_GAME_KICKOUT = 10003;
    static constexpr int SUB_GAME_KICKOUT_RET = 10004;
    static constexpr int SUB_GAME_KICKOUT_NOTICE = 10005;
    static constexpr int SUB_GAME_PRAISE = 10006;
    static constexpr int SUB_GAME_PRAISE_RET = 10007;
    static constexpr int SUB_GAME_PRAISE_NOTICE = 10008;
    static constexpr int SUB_GAME_GIFT = 10009;
    static constexpr int SUB_GAME_GIFT_RET = 10010;
    static constexpr int SUB_GAME_GIFT_NOTICE = 10011;
    static constexpr int SUB_GAME_CHECK_EXTRA_DATA = 10012;
    static constexpr int SUB_GAME_CHECK_EXTRA_DATA_RET = 10013;
    static constexpr int SUB_GAME_OBTAIN_AWARD = 10014;
    static constexpr int SUB_GAME_OBTAIN_AWARD_RET = 10015;
    static constexpr int SUB_GAME_RESULT_NOTICE = 10016;
    static constexpr int SUB_GAME_USER_COME = 10017;
    static constexpr int SUB_GAME_BROKEN_GUIDE = 10018;
    static constexpr int SUB_GAME_BROKEN_GUIDE_RET = 10019;
    static constexpr int SUB_GAME_VIDEO_REFUND_RET = 10020;
    static constexpr int SUB_GAME_VIDEO_DOUBLE_RET = 10021;
    static constexpr int SUB_GAME_LOSE_REFUND_RET = 10022;
    static constexpr int SUB_GAME_ORACLE_RET = 10023;
    static constexpr int SUB_GAME_CONTEST_GAME_BEGIN = 10024;
    static constexpr int SUB_GAME_CONTEST_TOP_UPDATE = 10025;
    static constexpr int SUB_GAME_CONTEST_RANK_UPDATE = 10026;
    static constexpr int SUB_GAME_CONTEST_GAME_TALLY = 10027;
    static constexpr int SUB_GAME_CONTEST_END = 10028;
    static constexpr int SUB_GAME_CONTEST_TOP_REQUEST = 10029;
    static constexpr int SUB_GAME_CONTEST_ADVANCED = 10030;
};

// Host pushes (on_push_data).
struct PUSH_DATA {
    static constexpr int SUB_PUSH_REDPACK = 1008;
    static constexpr int SUB_PUSH_REDPACK_RESULT = 1009;
};

// Prop ids of the lobby. The five gifts are consecutive, egg first; a gift's index is its id minus egg's.
struct FRAME_USER_PROP_ID {
    static constexpr int gold = 1;
    static constexpr int ingot = 2;
    static constexpr int egg = 101;
    static constexpr int flower = 102;
    static constexpr int kiss = 103;
    static constexpr int cheers = 104;
    static constexpr int thumb = 105;
    static constexpr int gift_card = 201;
    static constexpr int kick_ticket = 202;
    static constexpr int relief_crad = 203;
    static constexpr int relief_crad_pro = 204;
    static constexpr int amulet = 205;
    static constexpr int double_card = 206;
    static constexpr int score_clear_card = 207;
    // The VIP status props run from silver to diamond.
    static constexpr int vip_silver = 208;
    static constexpr int vip_diamond = 211;
};
static_assert(FRAME_USER_PROP_ID::thumb - FRAME_USER_PROP_ID::egg == 4, "five consecutive gifts");

inline const std::map<int, std::string>& FRAME_USER_PROP_NAME() {
    static const std::map<int, std::string> names = {
        {FRAME_USER_PROP_ID::gold, "金币"},          {FRAME_USER_PROP_ID::ingot, "元宝"},
        {FRAME_USER_PROP_ID::egg, "鸡蛋"},           {FRAME_USER_PROP_ID::flower, "鲜花"},
        {FRAME_USER_PROP_ID::kiss, "飞吻"},          {FRAME_USER_PROP_ID::cheers, "干杯"},
        {FRAME_USER_PROP_ID::thumb, "点赞"},         {FRAME_USER_PROP_ID::gift_card, "礼物卡"},
        {FRAME_USER_PROP_ID::kick_ticket, "踢人卡"}, {FRAME_USER_PROP_ID::relief_crad, "救济卡"},
        {FRAME_USER_PROP_ID::relief_crad_pro, "高级救济卡"}, {FRAME_USER_PROP_ID::amulet, "护身符"},
        {FRAME_USER_PROP_ID::double_card, "双倍卡"}, {FRAME_USER_PROP_ID::score_clear_card, "清零卡"},
    };
    return names;
}

// Product ids of props sold by the lobby; 0 when none is sold.
struct Frame_Prop_OEM_Id {
    static constexpr int gift_card = 0;
};

// Timed status props (get_status_time_by_id).
struct FRAME_STATUS_PROP_ID {
    static constexpr int ID_PROP_STATUS_NEW_ACCOUNT = 301;
    static constexpr int ID_PROP_STATUS_NOBLE_ACTIVE = 302;
    static constexpr int ID_PROP_STATUS_ORACLE = 303;
    static constexpr int ID_PROP_STATUS_ORACLE_A = 304;
    static constexpr int ID_PROP_STATUS_ORACLE_B = 305;
    static constexpr int ID_PROP_STATUS_ORACLE_C = 306;
};

// Bits of the host's first module mask (0x20 and 0x00010000 are used by the game directly).
struct FRAME_MASK_MODULE {
    static constexpr long long MASK_MODULE_SHOP = 0x0001;
    static constexpr long long MASK_MODULE_GAMELIST = 0x0004;
};

// Bits of the host's second module mask.
struct FRAME_MASK_MODULE2 {
    static constexpr long long MASK_MODULE2_FAITHTFAIL = 0x0001;
    static constexpr long long MASK_MODULE2_ORACLE = 0x0002;
    static constexpr long long MASK_MODULE2_NEWPALYSINGNIN = 0x0004;
};

// The frame's play state. US_PLAY is the host's user status while a hand is played.
struct FRAME_USER_STATUS {
    static constexpr int US_FREE = 1;
    static constexpr int US_PLAY = 5;
};
static_assert(FRAME_USER_STATUS::US_FREE != 0 && FRAME_USER_STATUS::US_FREE != FRAME_USER_STATUS::US_PLAY);

// Bits of the room record's room_kind.
struct FRAME_ROOM_KIND {
    static constexpr long long ROOM_KIND_SCORE = 0x0001;
};

// Bits of the room record's limit_mask.
struct Frame_Room_Limit {
    static constexpr long long gold_min = 0x0001;
};

// Bits of a user record's master_right.
struct MASTER_RIGHT_MASK {
    static constexpr long long UMR_MASK_NOBLE_ACTIVATED = 0x0100;
};

// Task types (a task record's _int_type).
struct FRAME_TASK_TYPE {
    static constexpr int NEWPLAYER = 10;
    static constexpr int NEWPLAYER_2 = 11;
    static constexpr int NEWPLAYER_3 = 12;
};

// Chat bubble directions.
struct FRAME_CHAT_DIRECTION {
    static constexpr int left_top = 0;
    static constexpr int left_down = 1;
    static constexpr int right_top = 2;
    static constexpr int right_down = 3;
};

// Default web address templates, used when the host gives none.
struct FRAME_URL_CONFIG {
    static constexpr const char* DoTaskUrl = "https://lobby.example/task/list?userid={USERID}&gameid={GAMEID}";
    static constexpr const char* AwardTaskUrl =
        "https://lobby.example/task/award?userid={USERID}&taskid={TASKID}&moduleid={MODULEID}";
    static constexpr const char* UsePropUrl = "https://lobby.example/prop/use?userid={USERID}&propid={PROPID}&param={PARAM}";
    static constexpr const char* BuyAwardUrl = "https://lobby.example/award/buy?userid={USERID}&key={AWARD_KEY}";
};

// Gold of one basic and one advanced relief card.
inline constexpr long long FRAME_RELIEF_CARD_GODL = 3000;
inline constexpr long long FRAME_RELIEF_CARD_PRO_GODL = 10000;

// Noble emotion id (1001 to 1009) to its movement index in the "guizu" animation; -1 for other ids.
inline constexpr int FRAME_NOBLE_EMOTION_ANI(int id) {
    constexpr int table[9] = {0, 2, 8, 5, 1, 3, 4, 7, 6};
    return (id >= 1001 && id <= 1009) ? table[id - 1001] : -1;
}

// Lobby game id to its display name.
inline const std::map<int, std::string>& FRAME_GAME_ID_NAME() {
    static const std::map<int, std::string> names = {
        {201, "斗地主"}, {202, "跑得快"}, {203, "升级"},   {204, "象棋"},   {205, "五子棋"},
        {206, "捕鱼"},   {207, "麻将"},   {208, "掼蛋"},   {209, "牛牛"},
    };
    return names;
}
