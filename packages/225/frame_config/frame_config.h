// The frame's settings for this game.
#pragma once
#include <string>
#include <vector>

inline constexpr int Frame_Game_ID = 226;

// True makes the debug text window at start. Not constant so that a test can switch it on.
inline bool Frame_Test_Win = false;

struct frame_score_level { long long score = 0; std::string name; };
inline const std::vector<frame_score_level> Frame_Game_Score_Level = {};

struct frame_bg_config { int id = 0; std::string pvw; std::string bg; };
struct frame_config_win_data {
    int game_id = 0;
    int bg_count = 0;
    std::vector<frame_bg_config> bg_config;
};
inline const frame_config_win_data Frame_Config_Win = {
    .game_id = 228,
    .bg_count = 3,
    .bg_config = {
        {1, "frame_config/frame_bg/game_bg_pvw_1.jpg", "frame_config/frame_bg/game_bg_1.jpg"},
        {2, "frame_config/frame_bg/game_bg_pvw_2.png", "frame_config/frame_bg/game_bg_2.png"},
        {3, "frame_config/frame_bg/game_bg_pvw_3.jpg", "frame_config/frame_bg/game_bg_3.jpg"},
    },
};

struct frame_exit_guide { int gameid = 0; int chance = 0; };
inline const std::vector<frame_exit_guide> Frame_Exit_Guide = {
    {201, 5}, {202, 15}, {203, 5}, {204, 5}, {205, 30}, {206, 10}, {207, 20}, {208, 5}, {209, 5},
};
