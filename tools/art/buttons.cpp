// The game's buttons, bars and small table widgets: the operation bar and its chooser, the ready-hand panel
// and the trust banner (in the kit's sheet, which the cards layer relies on), and the table's buttons, seat
// marks, plates and the phone status box (in the game's common sheet).
#include <string>

#include "art.h"
#include "game_art.h"

namespace {
using art::Box;
using art::Canvas;
using art::Look;
using art::Rgb;
using art::rgb;
namespace pal = art::palette;

const char* const kKit = art::sheets::kitCards;
const char* const kCommon = art::sheets::common;

const art::LabelledButton kButtons[] = {
    // operation bar slots: chi 1, peng 2, gang 3, hu 4, ting 5, pass 6
    {kKit, "btn_handle_btn_1.png", "吃", pal::green, Look::normal, true, 0, 0},
    {kKit, "btn_handle_btn_2.png", "碰", pal::blue, Look::normal, true, 0, 0},
    {kKit, "btn_handle_btn_3.png", "杠", pal::purple, Look::normal, true, 0, 0},
    {kKit, "btn_handle_btn_4.png", "胡", pal::red, Look::normal, true, 0, 0},
    {kKit, "btn_handle_btn_5.png", "听", pal::orange, Look::normal, true, 0, 0},
    {kKit, "btn_handle_btn_6.png", "过", pal::grey, Look::normal, true, 0, 0},
    {kKit, "btn_no_trust.png", "取消托管", pal::orange, Look::normal, false, 0, 0},
    // table buttons
    {kCommon, "btn_ready_1.png", "准备", pal::green, Look::normal, false, 0, 0},
    // Ready and waiting for the others: its own words and a quiet face, apart from the call to get ready.
    {kCommon, "btn_ready_2.png", "已准备", rgb(0x6f8fa8), Look::normal, false, 0, 0},
    {kCommon, "btn_change.png", "换桌", pal::orange, Look::normal, false, 0, 0},
    {kCommon, "btn_invite.png", "邀请好友", pal::blue, Look::normal, false, 0, 0},
    {kCommon, "btn_out.png", "离开房间", pal::orange, Look::normal, false, 0, 0},
    {kCommon, "btn_grade.png", "战绩", pal::blue, Look::normal, false, 0, 0},
    {kCommon, "btn_ting.png", "听", pal::orange, Look::normal, true, 0, 0},
    {kCommon, "btn_sgrade.png", "结算", pal::blue, Look::normal, true, 0, 0},
    {kCommon, "btn_chat.png", "聊天", pal::blue, Look::normal, true, 64, 64},
    {kCommon, "btn_remain_card.png", "记牌", pal::green, Look::normal, true, 64, 64},
};

// Plates: rounded panels, some with a label or an icon drawn by the recipe's own function.
struct Plate {
    const char* sheet;
    const char* name;
    art::PanelStyle style;
    int w, h;
};
// Dark plates carry numbers (the count-down under the settlement, the tiles left, the seats' gold) and lie over
// tiles as well as the cloth: opaque, so that no pip reads through beside a digit.
const art::PanelStyle kDark{.top = rgb(0x262626), .bottom = rgb(0x101010), .border = rgb(0x5a5a5a),
                            .radius = 12, .line = 2, .gloss = false};
const art::PanelStyle kWood{.top = rgb(0x6b4424), .bottom = rgb(0x4a2c14), .border = rgb(0xe0b060),
                            .radius = 12, .line = 3};
const art::PanelStyle kPaper{.top = rgb(0xfbf3de), .bottom = rgb(0xeedcb4), .border = rgb(0x9a6a34),
                             .radius = 16, .line = 3};
// The operation bar, the chooser and the ready-hand panel are opaque: they lie over tiles, the clock and
// the print on the cloth, and carry words and tiles of their own.
const Plate kPlates[] = {
    {kKit, "btn_handle_handle_bg.png", {.top = rgb(0x10241a), .bottom = rgb(0x081208),
                                        .border = rgb(0xe6b422), .radius = 40, .line = 3, .gloss = false}, 0, 0},
    {kKit, "btn_handle_bg_hint.png", {.top = rgb(0x10241a), .bottom = rgb(0x081208),
                                      .border = rgb(0xe6b422), .radius = 30, .line = 3, .gloss = false}, 0, 0},
    {kKit, "ting_hint.png", {.top = rgb(0x1a1208), .bottom = rgb(0x0c0804), .border = rgb(0xe6b422),
                             .radius = 24, .line = 3, .gloss = false}, 0, 0},
    {kCommon, "bg_room_code.png", kDark, 0, 0},
    {kCommon, "grade_bg.png", kWood, 0, 0},
    {kCommon, "left_card_bg.png", kDark, 0, 0},
    {kCommon, "phone_info.png", kDark, 0, 0},
    {kCommon, "time_bg.png", kDark, 0, 0},
    {kCommon, "dlg_card_record.png", kPaper, 120, 120},
    {kCommon, "card_count.png", {.top = rgb(0xd0302a), .bottom = rgb(0xa01c18), .border = rgb(0xffffff, 0.6),
                                 .radius = 7, .line = 1, .gloss = false}, 16, 16},
};

// Small marks and icons drawn each by a function of their own.
struct Icon {
    const char* sheet;
    const char* name;
    void (*draw)(Canvas&);
    int w, h;
};

void badgeOf(Canvas& c, const char* label, Rgb col) {
    double d = std::min(c.w, c.h) - 2;
    cairo_arc(c.cr, c.w / 2, c.h / 2, d / 2, 0, 2 * M_PI);
    c.set(rgb(0xffffff));
    cairo_fill(c.cr);
    cairo_arc(c.cr, c.w / 2, c.h / 2, d / 2 - 2, 0, 2 * M_PI);
    c.set(col);
    cairo_fill(c.cr);
    art::text(c, label, {0, 0, c.w, c.h},
              {.size = d * (std::string(label).size() > 3 ? 0.36 : 0.62), .color = rgb(0xffffff)});
}

void ring(Canvas& c, Rgb col, double width) {
    double r = std::min(c.w, c.h) / 2 - width / 2 - 1;
    cairo_arc(c.cr, c.w / 2, c.h / 2, r, 0, 2 * M_PI);
    c.set(col);
    cairo_set_line_width(c.cr, width);
    cairo_stroke(c.cr);
}

void coin(Canvas& c, double x, double y, double r) {
    cairo_arc(c.cr, x, y, r, 0, 2 * M_PI);
    c.set(rgb(0xb07a10));
    cairo_fill(c.cr);
    cairo_arc(c.cr, x, y, r * 0.82, 0, 2 * M_PI);
    c.set(rgb(0xf5c842));
    cairo_fill(c.cr);
    art::text(c, "金", {x - r, y - r, 2 * r, 2 * r}, {.size = r * 1.1, .color = rgb(0x9a5a00)});
}

// A small tile seen from the front, for icons.
void tileIcon(Canvas& c, Box b) {
    art::fill(c, b, rgb(0x1d5e3b), b.w * 0.18);
    art::vgradient(c, {b.x, b.y, b.w, b.h * 0.86}, rgb(0xffffff), rgb(0xf0e8d0), b.w * 0.18);
    art::text(c, "中", {b.x, b.y, b.w, b.h * 0.86}, {.size = b.h * 0.5, .color = pal::red});
}

void bars(Canvas& c, int n, double fill) {
    for (int i = 0; i < n; ++i) {
        double bh = c.h * (0.3 + 0.7 * (i + 1) / n), bw = c.w / (n * 1.6);
        art::fill(c, {i * c.w / n + 1, c.h - bh, bw, bh}, rgb(0xffffff, i < fill * n ? 0.95 : 0.35), 1);
    }
}

const Icon kIcons[] = {
    {kCommon, "head_banker.png", [](Canvas& c) { badgeOf(c, "庄", pal::red); }, 0, 0},
    {kCommon, "offline.png", [](Canvas& c) { badgeOf(c, "离线", pal::grey); }, 0, 0},
    {kCommon, "head_bounce.png", [](Canvas& c) { ring(c, pal::gold, 4); }, 0, 0},
    {kCommon, "G_Head_timer_bg.png", [](Canvas& c) { ring(c, rgb(0x4cd964), 6); }, 0, 0},
    // The friend room's inning plate: the word beside its count.
    {kCommon, "count.png",
     [](Canvas& c) {
         art::text(c, "局", {0, 0, c.w, c.h},
                   {.size = c.h * 0.78, .color = rgb(0xffe9a8), .outline = rgb(0x3a200c), .outlineWidth = 2});
     },
     30, 32},
    {kCommon, "bg_black.png", [](Canvas& c) { art::fill(c, {0, 0, c.w, c.h}, rgb(0x000000, 0.6)); }, 0, 0},
    {kCommon, "gold_bg.png",
     [](Canvas& c) {
         art::panel(c, {0, 0, c.w, c.h}, kDark);
         coin(c, c.h / 2, c.h / 2, c.h / 2 - 3);
     },
     0, 0},
    {kCommon, "left_card.png", [](Canvas& c) { tileIcon(c, {6, 5, c.h * 0.62, c.h - 10}); }, 96, 44},
    {kCommon, "fakeCard_bg.png",
     [](Canvas& c) {
         art::panel(c, {0, 0, c.w, c.h}, {.top = rgb(0xf7d774, 0.5), .bottom = rgb(0xc08a20, 0.5),
                                           .border = pal::gold, .radius = 10, .line = 3, .gloss = false});
         art::text(c, "财神", {0, c.h - 22, c.w, 20}, {.size = 16, .color = rgb(0xffffff), .outline = pal::ink,
                                                      .outlineWidth = 2});
     },
     96, 124},
    {kCommon, "signal.png", [](Canvas& c) { bars(c, 4, 0.75); }, 24, 18},
    {kCommon, "wifi.png",
     [](Canvas& c) {
         for (int i = 0; i < 3; ++i) {
             cairo_arc(c.cr, c.w / 2, c.h - 2, 4 + i * 5.5, -M_PI * 0.78, -M_PI * 0.22);
             c.set(rgb(0xffffff, 0.95));
             cairo_set_line_width(c.cr, 2.5);
             cairo_stroke(c.cr);
         }
         cairo_arc(c.cr, c.w / 2, c.h - 2, 2, 0, 2 * M_PI);
         cairo_fill(c.cr);
     },
     24, 18},
    // The battery's fill (drawn as a bar that shrinks) and its outline on top.
    {kCommon, "battery_bg.png", [](Canvas& c) { art::fill(c, {3, 3, c.w - 8, c.h - 6}, rgb(0x4cd964), 2); }, 32, 18},
    {kCommon, "battery.png",
     [](Canvas& c) {
         art::rounded(c, {1.5, 1.5, c.w - 6, c.h - 3}, 3);
         c.set(rgb(0xffffff));
         cairo_set_line_width(c.cr, 2);
         cairo_stroke(c.cr);
         art::fill(c, {c.w - 4, c.h / 2 - 3, 3, 6}, rgb(0xffffff), 1);
     },
     34, 18},
    {kKit, "ting_hu.png",
     [](Canvas& c) {
         art::text(c, "胡", {0, 0, c.w, c.h / 2}, {.size = c.w * 0.7, .color = pal::gold, .outline = pal::ink,
                                                 .outlineWidth = 2});
         art::text(c, "牌", {0, c.h / 2, c.w, c.h / 2}, {.size = c.w * 0.7, .color = pal::gold, .outline = pal::ink,
                                                       .outlineWidth = 2});
     },
     0, 0},
    {kCommon, "logo_free.png",
     [](Canvas& c) {
         art::button(c, {0, 0, c.w, c.h}, "免费", {.face = pal::red, .radius = 10}, Look::normal);
     },
     96, 40},
    // The noble badge of the noble sheet.
    {art::sheets::noble, "G_noble_badge.png",
     [](Canvas& c) { badgeOf(c, "贵", rgb(0x9a3fc0)); }, 40, 40},
    {kKit, "ting_split_big.png", [](Canvas& c) { art::fill(c, {0, 0, c.w, c.h}, rgb(0xe6b422, 0.6)); }, 0, 0},
};

void trustBanner(Canvas& c) {
    cairo_arc(c.cr, c.w / 2, c.h / 2, c.w / 2 - 4, 0, 2 * M_PI);
    c.set(rgb(0x000000, 0.55));
    cairo_fill_preserve(c.cr);
    c.set(pal::gold);
    cairo_set_line_width(c.cr, 4);
    cairo_stroke(c.cr);
    // A robot's head over the words.
    art::fill(c, {c.w / 2 - 34, c.h * 0.2, 68, 52}, rgb(0xd8e2ee), 14);
    for (double ex : {-14.0, 14.0}) {
        cairo_arc(c.cr, c.w / 2 + ex, c.h * 0.2 + 24, 7, 0, 2 * M_PI);
        c.set(pal::blue);
        cairo_fill(c.cr);
    }
    art::fill(c, {c.w / 2 - 3, c.h * 0.2 - 14, 6, 14}, rgb(0xd8e2ee));
    art::text(c, "托管中", {0, c.h * 0.55, c.w, c.h * 0.25},
              {.size = c.h * 0.16, .color = rgb(0xffffff), .outline = pal::ink, .outlineWidth = 2});
}

}  // namespace

ART_FAMILY(buttons) {
    ctx.buttons(kButtons);
    for (const auto& p : kPlates)
        ctx.sheet(p.sheet).frame(p.name, p.w, p.h, [&p](Canvas& c) { art::panel(c, {0, 0, c.w, c.h}, p.style); });
    for (const auto& i : kIcons) ctx.sheet(i.sheet).frame(i.name, i.w, i.h, i.draw);
    ctx.image("pelmoramajiang/image/hand_cards/bg_tingpai_1.png", trustBanner);
}
