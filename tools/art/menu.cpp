// The game's menu and its windows: the menu bar and entries, the rules help with its tabs and pages, the table
// background chooser with the skins' previews and the festival offer, the game logos and the win-streak
// challenge's pieces.
#include <algorithm>
#include <string>
#include <vector>

#include "art.h"
#include "game_art.h"
#include "game_config.h"

namespace {
using art::Canvas;
using art::Look;
using art::Rgb;
using art::rgb;
namespace pal = art::palette;

const char* const kCommon = art::sheets::common;
const char* const kHelp = art::sheets::help;
const char* const kBack = art::sheets::background;
const char* const kFestival = art::sheets::festival;

const art::PanelStyle kWindow{.top = rgb(0xfbf1d8), .bottom = rgb(0xeed9ae), .border = rgb(0x8a5a2b), .radius = 24,
                              .line = 5};
const art::PanelStyle kBar{.top = rgb(0x1c2a22), .bottom = rgb(0x0c1410), .border = rgb(0xe6b422, 0.8),
                           .radius = 20, .line = 3, .gloss = false};

// Round entries with a short label, oblong buttons and tabs.
const art::LabelledButton kButtons[] = {
    {kCommon, "menu_open.png", "菜单", pal::wood, Look::normal, true},
    {kCommon, "menu_close.png", "收起", pal::wood, Look::pressed, true},
    {kCommon, "btn_back.png", "返回", pal::orange, Look::normal, true},
    {kCommon, "btn_rule.png", "规则", pal::blue, Look::normal, true},
    {kCommon, "set.png", "设置", pal::grey, Look::normal, true},
    {kCommon, "btn_open_setbg.png", "背景", pal::green, Look::normal, true},
    {kCommon, "task.png", "任务", pal::orange, Look::normal, true},
    {kCommon, "btn_liansheng.png", "连胜", pal::red, Look::normal, true},
    {kBack, "btn_nextbg.png", "›", pal::wood, Look::normal, true},
    {kHelp, "help_1.png", "玩法规则", pal::wood, Look::disabled},
    {kHelp, "help_1_select.png", "玩法规则", pal::orange, Look::normal},
    {kHelp, "help_2.png", "番型倍数", pal::wood, Look::disabled},
    {kHelp, "help_2_select.png", "番型倍数", pal::orange, Look::normal},
    {kFestival, "festival_buy.png", "立即购买", pal::red, Look::normal},
    // Both festival purchases cost 10 ingots; the unlock button says so.
    {kBack, "festival_ingot.png", "10元宝解锁", pal::orange, Look::normal},
};


struct Panel {
    const char* sheet;
    const char* name;
    art::PanelStyle style;
    const char* title;  // drawn on a ribbon at the top, or nothing
};
const Panel kPanels[] = {
    {kHelp, "help_bg.png", kWindow, nullptr},
    {kHelp, "btn_bg.png", {.top = rgb(0x6b4424), .bottom = rgb(0x4a2c14), .border = rgb(0x3a200c), .radius = 28,
                           .line = 2, .gloss = false}, nullptr},
    {kBack, "dlg_background.png", kWindow, "更换背景"},
    {kCommon, "menu_show.png", kBar, nullptr},
    {kCommon, "ls_windows.png", kWindow, nullptr},
    {kCommon, "ls_gift_bg.png", {.top = rgb(0xfff6dc), .bottom = rgb(0xf0d8a0), .border = pal::gold, .radius = 12,
                                 .line = 3}, nullptr},
    // The tip's words are dark: a light, opaque bubble over the table.
    {kCommon, "ls_tips.png", {.top = rgb(0xfffaea), .bottom = rgb(0xf2e2bc), .border = pal::gold, .radius = 22,
                              .line = 2, .gloss = false}, nullptr},
};

void titled(Canvas& c, const Panel& p) {
    art::panel(c, {0, 0, c.w, c.h}, p.style);
    if (!p.title) return;
    double w = std::min(c.w * 0.5, 260.0);
    art::button(c, {(c.w - w) / 2, 6, w, 48}, p.title, {.face = pal::wood, .radius = 16, .fontSize = 26});
}

void title(Canvas& c, const char* s) {
    art::text(c, s, {0, 0, c.w, c.h}, {.size = c.h * 0.62, .color = rgb(0xfff1c4), .outline = pal::ink,
                                       .outlineWidth = 3});
}

// Pages of the rules help: text lines on a clear ground, the first line a heading.
struct Page {
    const char* name;
    std::vector<const char*> lines;
};
const Page kRules[] = {
    {"rule_1.png",
     {"基本规则", "1. 四人对局，使用万、筒、条、风牌、箭牌及花牌。", "2. 每局开始时定出财神，财神可以当作任意一张牌使用。",
      "3. 白板代替财神原本的位置，参与理牌和组合。", "4. 四组顺子或刻子加一对将牌即可胡牌。",
      "5. 摸到花牌时亮出并补摸一张。", "6. 可以吃上家打出的牌，碰、杠任意一家打出的牌。"}},
    {"rule_2.png",
     {"操作说明", "1. 拖动手牌到出牌线以上，或点选后再次点击，即可出牌。", "2. 可以操作时，操作栏显示吃、碰、杠、胡、听、过。",
      "3. 听牌后显示可胡的牌、剩余张数和倍数。", "4. 托管时由系统代为出牌，点击取消托管即可恢复。"}},
    {"rule_3.png", {"结算说明", "1. 胡牌按番型倍数与底分结算。", "2. 点炮者支付胡牌者。", "3. 承包者代其他玩家支付。"}},
};

void page(Canvas& c, const std::vector<const char*>& lines) {
    double y = 8;
    for (size_t i = 0; i < lines.size(); ++i) {
        bool head = i == 0;
        double size = head ? 32 : 24, h = head ? 52 : 42;
        art::text(c, lines[i], {16, y, c.w - 32, h}, {.size = size, .color = head ? rgb(0x9a3412) : pal::ink,
                                                     .bold = head, .align = 0});
        y += h;
    }
}

// The multipliers' page: every hu kind with its multiplier, in two columns.
void multipliers(Canvas& c) {
    art::text(c, "番型倍数", {16, 8, c.w - 32, 52}, {.size = 32, .color = rgb(0x9a3412), .align = 0});
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& e : HuTypeNames) {
        bool seen = false;
        for (auto& r : rows) seen = seen || (r.first == e.name && r.second == HuTypeMultiple(e.code));
        if (!seen) rows.push_back({e.name, HuTypeMultiple(e.code)});
    }
    const double rowH = 44, top = 64;
    size_t half = (rows.size() + 1) / 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        double x = i < half ? 24 : c.w / 2 + 12, y = top + rowH * double(i % half);
        if (y + rowH > c.h) break;
        art::fill(c, {x - 8, y + 4, c.w / 2 - 36, rowH - 8}, rgb(0x8a5a2b, i % 2 ? 0.08 : 0.16), 8);
        art::text(c, rows[i].first, {x, y, c.w / 2 - 150, rowH}, {.size = 24, .color = pal::ink, .align = 0});
        art::text(c, "×" + std::to_string(rows[i].second), {x + c.w / 2 - 150, y, 90, rowH},
                  {.size = 24, .color = pal::red, .align = 1});
    }
}

void signs(Canvas& c) {
    page(c, {"结算标记", "胡：本局胡牌的玩家。", "点炮：打出胡牌那张牌的玩家。", "承包：因喂牌而代付的玩家。",
             "反承包：被承包关系反向代付的玩家。"});
}

// A table background's preview: the room and table of that skin, small.
const char* const kPreviews[] = {"back_mini_1.png", "back_mini_2.png", "back_mini_3.png"};

void preview(Canvas& c, const art::SkinColours& p) {
    art::vgradient(c, {0, 0, c.w, c.h}, art::shade(p.room, 1.3), p.room, 12);
    auto trap = [&](double in) {
        cairo_new_path(c.cr);
        cairo_move_to(c.cr, c.w * 0.16 + in, 10 + in);
        cairo_line_to(c.cr, c.w * 0.84 - in, 10 + in);
        cairo_line_to(c.cr, c.w * 0.97 - in, c.h - 6);
        cairo_line_to(c.cr, c.w * 0.03 + in, c.h - 6);
        cairo_close_path(c.cr);
    };
    trap(0);
    c.set(p.rim);
    cairo_fill(c.cr);
    trap(7);
    c.set(p.cloth);
    cairo_fill(c.cr);
    art::fill(c, {c.w / 2 - 18, c.h / 2 - 18, 36, 36}, rgb(0x1c1f26), 6);
}

void lock(Canvas& c) {
    cairo_arc(c.cr, c.w / 2, c.h * 0.38, c.w * 0.26, M_PI, 2 * M_PI);
    c.set(rgb(0xd8d8d8));
    cairo_set_line_width(c.cr, 7);
    cairo_stroke(c.cr);
    art::vgradient(c, {c.w * 0.12, c.h * 0.38, c.w * 0.76, c.h * 0.56}, pal::gold, rgb(0xb07a10), 8);
    cairo_arc(c.cr, c.w / 2, c.h * 0.62, 5, 0, 2 * M_PI);
    c.set(pal::ink);
    cairo_fill(c.cr);
}

void tick(Canvas& c, bool on) {
    cairo_arc(c.cr, c.w / 2, c.h / 2, c.w / 2 - 2, 0, 2 * M_PI);
    c.set(rgb(0xffffff));
    cairo_fill_preserve(c.cr);
    c.set(pal::wood);
    cairo_set_line_width(c.cr, 2.5);
    cairo_stroke(c.cr);
    if (!on) return;
    cairo_move_to(c.cr, c.w * 0.25, c.h * 0.52);
    cairo_line_to(c.cr, c.w * 0.43, c.h * 0.7);
    cairo_line_to(c.cr, c.w * 0.76, c.h * 0.3);
    c.set(pal::green);
    cairo_set_line_width(c.cr, 4);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(c.cr);
}

// The festival offer: a window with a lantern and the festive table's preview.
void festival(Canvas& c, int n) {
    bool winter = n == 2;
    art::panel(c, {0, 0, c.w, c.h}, {.top = winter ? rgb(0x3a7ac8) : rgb(0xd8362b),
                                     .bottom = winter ? rgb(0x1a3a78) : rgb(0x8e1c16), .border = pal::gold,
                                     .radius = 26, .line = 5});
    art::text(c, n == 2 ? "冬日圣诞限定背景" : "跨年迎新限定背景", {0, 18, c.w, 60},
              {.size = 40, .color = rgb(0xffe9a8), .outline = rgb(0x6b0c08), .outlineWidth = 3});
    Canvas inner{c.cr, 384, 176};
    cairo_save(c.cr);
    cairo_translate(c.cr, (c.w - 384) / 2, 110);
    preview(inner, art::kSkins[n - 1]);
    cairo_restore(c.cr);
    for (double x : {70.0, c.w - 70}) {
        cairo_save(c.cr);
        cairo_translate(c.cr, x, 150);
        cairo_scale(c.cr, 1, 1.25);
        cairo_arc(c.cr, 0, 0, 34, 0, 2 * M_PI);
        cairo_restore(c.cr);
        c.set(winter ? rgb(0x6aa8f0) : rgb(0xff4a2a));
        cairo_fill(c.cr);
        art::text(c, winter ? "雪" : "福", {x - 30, 120, 60, 60}, {.size = 36, .color = pal::gold});
    }
    // The price, between the preview and the buy button below it.
    art::text(c, "仅需10元宝", {0, 300, c.w, 56},
              {.size = 36, .color = rgb(0xffe14a), .outline = rgb(0x6b0c08), .outlineWidth = 3});
}

// Around the clock (which stands in the middle of this picture): snowflakes for the winter skin, lanterns on
// a cord for the new year's, all kept to the two sides.
const double kSides[] = {0.06, 0.15, 0.24, 0.76, 0.85, 0.94};

void decorate(Canvas& c, int n) {
    if (n == 2) {
        c.set(rgb(0xffffff, 0.9));
        cairo_set_line_width(c.cr, 3);
        cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 6; ++i) {
            double x = c.w * kSides[i], y = 50 + 70 * (i % 3), r = 14 + (i % 2) * 6;
            for (int k = 0; k < 3; ++k) {
                double a = k * M_PI / 3;
                cairo_move_to(c.cr, x - std::cos(a) * r, y - std::sin(a) * r);
                cairo_line_to(c.cr, x + std::cos(a) * r, y + std::sin(a) * r);
            }
        }
        cairo_stroke(c.cr);
        return;
    }
    for (int side = 0; side < 2; ++side) {
        double x0 = side ? c.w * 0.7 : 0, x1 = side ? c.w : c.w * 0.3;
        cairo_move_to(c.cr, x0, 12);
        cairo_curve_to(c.cr, x0 + (x1 - x0) / 3, 40, x0 + (x1 - x0) * 2 / 3, 40, x1, 12);
    }
    c.set(pal::gold);
    cairo_set_line_width(c.cr, 3);
    cairo_stroke(c.cr);
    for (double k : kSides) {
        double x = c.w * k, y = 56;
        cairo_save(c.cr);
        cairo_translate(c.cr, x, y);
        cairo_scale(c.cr, 1, 1.2);
        cairo_arc(c.cr, 0, 0, 20, 0, 2 * M_PI);
        cairo_restore(c.cr);
        c.set(rgb(0xe0302a));
        cairo_fill(c.cr);
        art::fill(c, {x - 2, y + 24, 4, 18}, pal::gold);
    }
}

// A logo is drawn above the wind clock, so its words keep to a band of the picture that lies clear of
// the clock and the seats' names: the default logo stands on the clock's centre and is tall, its words in its
// bottom band, under the clock and between the change-table and ready buttons; a festival logo stands
// between the top seat's name and the clock, its words in its lower band, under the name.
struct Logo {
    const char* name;
    const char* text;
    Rgb color, outline;
    double band;  // height of the words' band at the picture's bottom
};
const Logo kLogos[] = {{"logo_1.png", "四人麻将", rgb(0xffffff, 0.2), rgb(0, 0), 40},
                       {"logo_2.png", "四人麻将·圣诞", rgb(0xe8f4ff), rgb(0x5a2a08), 40},
                       {"logo_3.png", "四人麻将·新年", rgb(0xfff0c0), rgb(0x5a2a08), 40}};

// Win-streak rewards.
struct Icon {
    const char* name;
    void (*draw)(Canvas&);
};
void goldPile(Canvas& c) {
    for (int i = 0; i < 3; ++i) {
        double r = std::min(c.w, c.h) * 0.26, x = c.w * (0.3 + 0.2 * i), y = c.h * (i == 1 ? 0.4 : 0.62);
        cairo_arc(c.cr, x, y, r, 0, 2 * M_PI);
        c.set(rgb(0xb07a10));
        cairo_fill(c.cr);
        cairo_arc(c.cr, x, y, r * 0.8, 0, 2 * M_PI);
        c.set(rgb(0xf5c842));
        cairo_fill(c.cr);
    }
}
const Icon kStreak[] = {
    {"ls_gift_gold.png", goldPile},
    {"ls_gold_2.png", goldPile},
    {"ls_gift_quan.png",
     [](Canvas& c) {
         art::fill(c, {2, c.h * 0.2, c.w - 4, c.h * 0.6}, rgb(0xe0503a), 6);
         art::text(c, "券", {0, 0, c.w, c.h}, {.size = c.h * 0.42, .color = rgb(0xffffff)});
     }},
    {"ls_jiang.png",
     [](Canvas& c) {
         art::fill(c, {0, 0, c.w, c.h}, pal::red, c.h / 2);
         art::text(c, "奖", {0, 0, c.w, c.h}, {.size = c.h * 0.7, .color = rgb(0xffffff)});
     }},
    {"ls_add.png",
     [](Canvas& c) {
         art::text(c, "+", {0, 0, c.w, c.h}, {.size = c.h, .color = pal::gold, .outline = pal::ink, .outlineWidth = 2});
     }},
};

}  // namespace

ART_FAMILY(menu) {
    ctx.buttons(kButtons);
    for (const auto& p : kPanels) ctx.sheet(p.sheet).frame(p.name, [&p](Canvas& c) { titled(c, p); });

    auto help = ctx.sheet(kHelp);
    help.frame("help_title.png", [](Canvas& c) { title(c, "玩法帮助"); });
    help.frame("hlep_close.png", [](Canvas& c) { art::closeCross(c, {0, 0, c.w, c.h}); });
    for (const auto& p : kRules) help.frame(p.name, [&p](Canvas& c) { page(c, p.lines); });
    help.frame("grade_1.png", multipliers);
    help.frame("grade_2.png", signs);

    auto back = ctx.sheet(kBack);
    back.frame("btn_close_dlg.png", [](Canvas& c) { art::closeCross(c, {0, 0, c.w, c.h}); });
    for (int i = 0; i < 3; ++i) back.frame(kPreviews[i], [i](Canvas& c) { preview(c, art::kSkins[i]); });
    back.frame("back_cover.png", [](Canvas& c) {
        art::rounded(c, {4, 4, c.w - 8, c.h - 8}, 16);
        c.set(pal::gold);
        cairo_set_line_width(c.cr, 6);
        cairo_stroke(c.cr);
    });
    back.frame("back_mask.png", [](Canvas& c) { art::fill(c, {0, 0, c.w, c.h}, rgb(0, 0.55), 12); });
    back.frame("festival_unlock.png", lock);
    back.frame("select_bg_1.png", [](Canvas& c) { tick(c, false); });
    back.frame("select_bg_2.png", [](Canvas& c) { tick(c, true); });

    auto fest = ctx.sheet(kFestival);
    for (int n = 2; n <= 3; ++n) {
        fest.frame("festival_bg_" + std::to_string(n) + ".png", [n](Canvas& c) { festival(c, n); });
        fest.frame("festival_close_" + std::to_string(n) + ".png",
                   [](Canvas& c) { art::closeCross(c, {0, 0, c.w, c.h}, rgb(0xb07a10)); });
        fest.frame("decorate_" + std::to_string(n) + ".png", [n](Canvas& c) { decorate(c, n); });
    }
    for (const auto& l : kLogos)
        ctx.sheet(kCommon).frame(l.name, [&l](Canvas& c) {
            const double band = std::min(l.band, c.h);
            art::text(c, l.text, {0, c.h - band - 2, c.w, band},
                      {.size = band * 0.8, .color = l.color, .outline = l.outline, .outlineWidth = 3});
        });
    for (const auto& i : kStreak) ctx.sheet(kCommon).frame(i.name, i.draw);
}
