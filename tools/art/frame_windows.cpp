// The room frame's plain windows: the confirm dialog, settings, leaving the room (with the recommended
// games), reports, the task list, the table-fee notes, the middle buttons and the gold plate's font.
#include <string>

#include "window_kit.h"

namespace {
using kit::Kind;
using kit::Look;

// Recommended games of the leaving window, by game id.
struct Game {
    int id;
    const char* name;
    unsigned color;
};
const Game kGames[] = {
    {201, "斗地主", 0xd9443a}, {202, "跑得快", 0x3c86d6}, {203, "升级", 0x35a853},
    {204, "象棋", 0xa0522d},   {205, "五子棋", 0x444444}, {206, "捕鱼", 0x1e9bb8},
    {207, "牛牛", 0xf08a24},   {208, "十三水", 0x8e5cc7}, {209, "二人麻将", 0x2e7d32},
};

void gameIcon(art::Canvas& c, const Game& g) {
    art::panel(c, {0, 0, c.w, c.h}, {.top = art::shade(art::rgb(g.color), 1.3), .bottom = art::rgb(g.color),
                                     .border = art::shade(art::rgb(g.color), 0.55), .radius = c.w * 0.22, .line = 3});
    // A tile-like card in the middle, then the name.
    art::fill(c, {c.w * 0.3, c.h * 0.14, c.w * 0.4, c.h * 0.42}, art::rgb(0xfffaf0), 6);
    art::text(c, std::string(g.name).substr(0, 3), {c.w * 0.3, c.h * 0.14, c.w * 0.4, c.h * 0.42},
              {.size = c.h * 0.26, .color = art::rgb(g.color)});
    art::text(c, g.name, {4, c.h * 0.62, c.w - 8, c.h * 0.3},
              {.size = c.h * 0.2, .color = art::rgb(0xffffff), .outline = art::shade(art::rgb(g.color), 0.4),
               .outlineWidth = 1.5});
}
}  // namespace

ART_FAMILY(frame_windows) {
    // The confirm dialog; its buttons' words come from bitmap fonts laid over them.
    kit::images(ctx, {{"frame/image/frame_hint_win/frame_hint_bg.png", Kind::window}});
    kit::frames(ctx, "frame/image/frame_hint_win/frame_hint.plist",
                {
                    {"frame_hint_btn_close.png", Kind::close},
                    {"frame_hint_title_bg.png", Kind::ribbon},
                    {"frame_hint_title.png", Kind::title, "提示"},
                    // The right-hand button wears the left image, and the other way round.
                    {"frame_hint_btn_left.png", Kind::button, "", kit::kBlue},
                    {"frame_hint_btn_right.png", Kind::button, "", kit::kOrange},
                });
    art::FontStyle words{.size = 34, .top = art::rgb(0xffffff), .bottom = art::rgb(0xfff0c0),
                         .outline = art::rgb(0x1a4a7a), .outlineWidth = 2};
    const std::string labels = "确定取消立即购买稍后再说知道了前往领取";
    ctx.font("frame/image/frame_hint_win/left/1.fnt", words, labels);
    words.outline = art::rgb(0x7a3a08);
    ctx.font("frame/image/frame_hint_win/right/1.fnt", words, labels);

    // Settings.
    kit::images(ctx, {
                         {"frame/image/frame_config_win/frame_config_win1.png", Kind::window},
                         {"frame/image/frame_config_win/frame_config_win2.png", Kind::window},
                         {"frame/image/lucency.png", Kind::clear},
                     });
    kit::frames(ctx, "frame/image/frame_config_win/frame_config_win.plist",
                {
                    {"frame_config_win_close.png", Kind::close},
                    {"frame_config_title_bg.png", Kind::ribbon},
                    {"frame_config_title.png", Kind::title, "设置"},
                    {"frame_config_btn_open.png", Kind::button, "开", kit::kGreen},
                    {"frame_config_btn_close.png", Kind::button, "关", kit::kGrey},
                    {"frame_config_seect_1.png", Kind::radioOff},
                    {"frame_config_seect_2.png", Kind::radioOn},
                    {"frame_config_bg.png", Kind::glow},
                });

    // Leaving the room.
    kit::images(ctx, {
                         {"frame/image/frame_exit_win/frame_exit_bg.png", Kind::window},
                         {"frame/image/frame_exit_win/frame_exit_hot.png", Kind::badge, "热", kit::kRed},
                     });
    kit::frames(ctx, "frame/image/frame_exit_win/frame_exit_win.plist",
                {
                    {"frame_exit_title.png", Kind::title, "离开房间"},
                    {"frame_exit_btn_out.png", Kind::button, "离开", kit::kBlue},
                    {"frame_exit_go_on.png", Kind::button, "继续游戏", kit::kOrange},
                    {"frame_exit_charm.png", Kind::heart},
                    {"frame_exit_gold.png", Kind::coin},
                    {"frame_exit_score.png", Kind::icon, "分", kit::kBlue},
                    {"frame_exit_up.png", Kind::arrowUp},
                    {"frame_exit_down.png", Kind::arrowDown},
                    {"frame_exit_no.png", Kind::dash},
                    {"frame_exit_hint.png", Kind::text, "再玩一会儿，更多奖励等着你"},
                });
    auto guide = ctx.sheet("frame/image/frame_exit_win/frame_exit_guide.plist");
    for (const Game& g : kGames)
        guide.frame("frame_exit_guide_" + std::to_string(g.id) + ".png", [g](art::Canvas& c) { gameIcon(c, g); });

    // Reports.
    kit::images(ctx, {
                         {"frame/image/frame_report_win/frame_report_win.png", Kind::window},
                         {"frame/image/frame_report_win/frame_report_win_single.png", Kind::window},
                         {"frame/image/frame_report_btn.png", Kind::button, "举报", kit::kRed, Look::normal, 80, 50},
                     });
    kit::frames(ctx, "frame/image/frame_report_win/frame_report.plist",
                {
                    {"frame_report_title.png", Kind::title, "举报"},
                    {"frame_report_item_bg1.png", Kind::row},
                    {"frame_report_item_bg2.png", Kind::row},
                    {"frame_report_select_box.png", Kind::tickBox},
                    {"frame_report_select.png", Kind::tick},
                    {"frame_report_btn.png", Kind::button, "举报", kit::kRed},
                    {"frame_report_btn_unable.png", Kind::button, "举报", kit::kRed, Look::disabled},
                });

    // The task list.
    kit::images(ctx, {
                         {"frame/image/frame_task_win/frame_task_open_btn.png", Kind::sideOn, "任务", kit::kOrange},
                         {"frame/image/task_tips.png", Kind::icon, "!", kit::kRed},
                     });
    kit::frames(ctx, "frame/image/frame_task_win/frame_task.plist",
                {
                    // The list lies over the settlement's lines: its rows are opaque and framed.
                    {"frame_task_item_bg1.png", Kind::framedRow},
                    {"frame_task_item_bg2.png", Kind::framedRow, "", 0x9a6a1c},
                    {"frame_task_progress_bg.png", Kind::barBg},
                    {"frame_task_progress_fg.png", Kind::barFg},
                    {"frame_task_finish.png", Kind::stamp, "已完成"},
                });

    // The table fee under the settlement: the struck-out line, its icon and its bubble.
    kit::frames(ctx, "frame/image/frame_finish_base/frame_taifei.plist",
                {
                    {"frame_delete_line.png", Kind::line, "", 0xd9302a, Look::normal, 120, 4},
                    {"frame_taifei_tip_1.png", Kind::badge, "VIP", kit::kGold, Look::normal, 48, 30},
                    {"frame_taifei_tip_2.png", Kind::badge, "免", kit::kGreen, Look::normal, 48, 30},
                    {"frame_taifei_tip_3.png", Kind::icon, "?", kit::kOrange, Look::normal, 32, 32},
                    // The bubble stands on the fee's icon, beside the base line: its note keeps above that line.
                    {"frame_taifei_hint_1.png", Kind::note, "VIP特权 本局免台费", kit::kPurple, Look::normal, 240, 64},
                    {"frame_taifei_hint_2.png", Kind::note, "本局台费已免", kit::kGreen, Look::normal, 240, 64},
                    {"frame_taifei_hint_3.png", Kind::note, "开通VIP 免台费", kit::kOrange, Look::normal, 240, 64},
                    {"frame_taifei_hint_4.png", Kind::note, "每局收取台费", kit::kGrey, Look::normal, 240, 64},
                });

    // The middle layer's buttons. In a hand the oracle button stands just above the own seat head, under the
    // new-player button: its pill keeps to the picture's top half, clear of the head.
    kit::images(ctx, {
                         {"frame/image/frame_btn_new_player.png", Kind::icon, "新手", kit::kGreen},
                         {"frame/image/other/btn_qiuqian_1.png", Kind::topPill, "求签", kit::kRed},
                         {"frame/image/other/btn_qiuqian_2.png", Kind::topPill, "上签", kit::kGold},
                         {"frame/image/other/btn_qiuqian_3.png", Kind::topPill, "中签", kit::kOrange},
                         {"frame/image/other/btn_qiuqian_4.png", Kind::topPill, "大吉", kit::kPurple},
                         {"frame/image/frame_user_head_score.png", Kind::icon, "分", kit::kBlue, Look::normal, 40, 40},
                     });

    // The seat plate's gold, and its rise after a hand.
    ctx.font("frame_config/wubrel_jbsz.fnt",
             {.size = 26, .top = art::rgb(0xfff6c8), .bottom = art::rgb(0xffc83a), .outline = art::rgb(0x5a2a08),
              .outlineWidth = 2},
             "0123456789+-.,:/x万亿");
}
