// The game's own vocabulary: message ids, states, bits, hu kinds, signs and z-orders.
//
// Tables are structs of static constexpr ints rather than scoped enums: their values arrive from the wire as
// plain integers and are compared and sent as such, so `HandleType::b_peng == body_type` needs no cast.
#pragma once
#include <string>

// Game messages from the package to the server (1004 has no name).
struct C2SP {
    static constexpr int user_gift = 1001;
    static constexpr int out_card = 1002;         // card_value
    static constexpr int handle_result = 1003;    // handle_type, card_value
    static constexpr int no_trust = 1005;         // trust
    static constexpr int req_buy_festival = 1006;
};

// Game messages from the server to the package.
struct S2CP {
    static constexpr int game_start = 101;
    static constexpr int game_config = 102;
    static constexpr int game_info = 103;
    static constexpr int banker_id = 105;
    static constexpr int cai_shen = 106;
    static constexpr int hand_cards = 107;
    static constexpr int hand_card_count = 108;
    static constexpr int catch_card = 109;
    static constexpr int out_card = 110;
    static constexpr int outing_card = 111;
    static constexpr int outed_cards = 112;
    static constexpr int handled_cards = 113;
    static constexpr int handle_hint = 114;
    static constexpr int handle_result = 115;
    static constexpr int hand_power = 116;
    static constexpr int auto_out = 117;
    static constexpr int trust = 118;
    static constexpr int ting_card_msg = 119;
    static constexpr int dismiss = 124;
    static constexpr int timer_data = 125;
    static constexpr int left_count = 126;
    static constexpr int dice_result = 128;
    static constexpr int finish_info = 129;
    static constexpr int gift = 130;
    static constexpr int tip_msg = 135;
    static constexpr int robot_card = 137;
    static constexpr int buy_festival_bg = 141;
    static constexpr int festival_status = 142;
    static constexpr int win_streak = 143;
    static constexpr int win_streak_count = 144;
    static constexpr int win_streak_hint = 145;

    static constexpr int all[] = {101, 102, 103, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117,
                                  118, 119, 124, 125, 126, 128, 129, 130, 135, 137, 141, 142, 143, 144, 145};
    // True for an id that has a name; any other id is ignored by the game.
    static constexpr bool known(int id) {
        for (int v : all)
            if (v == id) return true;
        return false;
    }
};

// m_game_status. There is no separate state for a finished hand: it is free.
struct GameStatus {
    static constexpr int free = 0;       // between hands
    static constexpr int send_card = 1;  // the deal is running
    static constexpr int out_card = 2;   // playing
};

// user_status of the host's user record.
struct UserStatus {
    static constexpr int us_null = 0x00;
    static constexpr int us_free = 0x01;
    static constexpr int us_sit = 0x02;
    static constexpr int us_ready = 0x03;
    static constexpr int us_lookon = 0x04;
    static constexpr int us_play = 0x05;
    static constexpr int us_offline = 0x06;
};

// Bits of hand_power (message 116).
struct HandPower {
    static constexpr int can_touch = 0x0001;
    static constexpr int can_out = 0x0002;
};

struct Sex {
    static constexpr int nv = 0;   // female
    static constexpr int nan = 1;  // male
};

// Side of the banker badge on a seat head.
struct BankerDirc {
    static constexpr int left = 1;
    static constexpr int right = 2;
};

// Kind of the settlement screen.
struct EndType {
    static constexpr int null = 1;
    static constexpr int win = 2;
    static constexpr int lose = 3;
    static constexpr int liuju = 4;  // the wall ran out without a winner
};

// Bits of the host's module mask that the game names.
struct MaskModule {
    static constexpr long long Message = 0x0001;
    static constexpr long long Shop = 0x0002;
    static constexpr long long ShareWechat = 0x0020;
};

// room_mode of the host's room record.
struct GameRoomMode {
    static constexpr int ROOM_MODE_NORMAL = 0;
    static constexpr int ROOM_MODE_MOBILE = 1;
    static constexpr int ROOM_MODE_FRIEND = 4;
    static constexpr int ROOM_MODE_REDPACKET = 8;
};

// room_kind bits of the host's room record.
struct GameRoomType {
    static constexpr int SCORE = 0x0001;
    static constexpr int EDUCATE = 0x0008;
    static constexpr int SCGOLD = 0x0010;
    static constexpr int NOCHEAT = 0x0020;
    static constexpr int BETA = 0x0040;
    static constexpr int ROOM_KIND_LINEUP = 0x0080;
};

// Winning-hand kinds: code = multiplier * 100 + ordinal.
struct HuType {
    static constexpr int pinghu = 101;
    static constexpr int shisanbukao = 102;
    static constexpr int zimo = 203;
    static constexpr int haidilaoyue = 204;
    static constexpr int gangshangkaihua = 205;
    static constexpr int baotou = 206;
    static constexpr int tianhu = 207;
    static constexpr int renhu = 208;
    static constexpr int pengpenghu = 209;
    static constexpr int quanqiuren = 210;
    static constexpr int dihu = 211;
    static constexpr int hunyise = 212;
    static constexpr int qingyise_cai = 213;
    static constexpr int qiduizi = 214;
    static constexpr int qifeng = 215;
    static constexpr int qingyise = 413;
    static constexpr int gangbao = 416;
    static constexpr int caishentou = 417;
    static constexpr int qingqidui = 418;
    static constexpr int luanfeng = 819;
    static constexpr int sancaiyike = 820;
    static constexpr int qingfeng = 1621;
};

struct HuTypeEntry {
    int code;
    const char* name;  // display name
};
inline constexpr HuTypeEntry HuTypeNames[] = {
    {101, "平胡"}, {102, "十三不靠"}, {203, "自摸"}, {204, "海底捞月"}, {205, "杠上开花"}, {206, "爆头"},
    {207, "天胡"}, {208, "人胡"}, {209, "碰碰胡"}, {210, "全求人"}, {211, "地胡"}, {212, "混一色"},
    {213, "清一色"}, {214, "七对子"}, {215, "七风"}, {413, "清一色"}, {416, "杠爆"}, {417, "财神头"},
    {418, "清七对"}, {819, "乱风"}, {820, "三财一刻"}, {1621, "清风"},
};
// Display name of a hu code; "" for a code that has none.
std::string HuTypeName(int code);
// The multiplier shown beside the name: the code's hundreds, in whole numbers.
constexpr int HuTypeMultiple(int code) { return code / 100; }

// Sign of a player's settlement line.
struct HuSignType {
    static constexpr int hu_sign_none = 0;
    static constexpr int hu_sign_hu = 1;
    static constexpr int hu_sign_dian_pao = 2;
    static constexpr int hu_sign_cheng_bao = 3;
    static constexpr int hu_sign_fan_cheng_bao = 4;
};

// Z-orders of the table controller's children.
struct LZOrder {
    static constexpr int user_hand = 10;
    static constexpr int phone_info = 11;
    static constexpr int left_count = 12;
    static constexpr int table_timer = 13;
    static constexpr int dice = 14;
    static constexpr int chat = 17;
    static constexpr int hand_card = 17;
    static constexpr int bg_menu = 18;
    static constexpr int menu = 19;
    static constexpr int card_recorder = 19;
    static constexpr int set_back = 19;
    static constexpr int game_end = 20;
};

// Z-orders inside the cards layer.
struct CardZOrder {
    static constexpr int OutingCard = 1200;
    static constexpr int UpHand = 1201;
    static constexpr int HandleAni = 1400;
    static constexpr int Trust = 1450;
};

// Festival offer: the skin it is about and its first and last day (yyyymmdd, both included).
inline constexpr int FETIVAL_FIRST = 2;
inline constexpr int START_FESTIVAL = 20220323;
inline constexpr int END_FESTIVAL = 20220401;
