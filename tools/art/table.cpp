// The table: room backgrounds and table cloth of every skin (the one-piece table and the three-piece table cut
// from the same drawing), the side masks and the wind clock's sheet (its digits are with the fonts).
#include <string>

#include "art.h"
#include "game_art.h"

namespace {
using art::Canvas;
using art::Rgb;
using art::rgb;

struct Skin {
    const char* folder;  // under layout3d/table/
    const art::SkinColours& colours;
};
// The folder itself holds the default skin too.
const Skin kFolders[] = {{"", art::kSkins[0]}, {"1/", art::kSkins[0]}, {"2/", art::kSkins[1]}, {"3/", art::kSkins[2]}};

// The table in screen pixels around the screen's middle (x 0 at the middle, y down from the top): a
// trapezoid seen in perspective, narrower at the far edge.
constexpr double kTopHalf = 520, kBottomHalf = 662, kTop = 6, kBottom = 750, kRim = 26;

void trapezoid(Canvas& c, double cx, double inset) {
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, cx - kTopHalf + inset, kTop + inset);
    cairo_line_to(c.cr, cx + kTopHalf - inset, kTop + inset);
    cairo_line_to(c.cr, cx + kBottomHalf - inset, kBottom + 40);
    cairo_line_to(c.cr, cx - kBottomHalf + inset, kBottom + 40);
    cairo_close_path(c.cr);
}

// Draws the table with its middle at x = cx.
void tableAt(Canvas& c, const art::SkinColours& s, double cx) {
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    trapezoid(c, cx, 0);
    art::fillPath(c, cairo_pattern_create_linear(0, 0, 0, c.h), art::shade(s.rim, 1.2), art::shade(s.rim, 0.7));
    trapezoid(c, cx, kRim);
    art::fillPath(c, cairo_pattern_create_radial(cx, c.h * 0.45, 60, cx, c.h * 0.45, 720), art::shade(s.cloth, 1.12),
                  art::shade(s.cloth, 0.72), true);
    c.set(rgb(0x000000, 0.35));
    cairo_set_line_width(c.cr, 4);
    cairo_stroke(c.cr);
    // A faint inner line where the tiles' field ends.
    trapezoid(c, cx, kRim + 34);
    c.set(rgb(0xffffff, 0.08));
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
}

void room(Canvas& c, const art::SkinColours& s) {
    art::vgradient(c, {0, 0, c.w, c.h}, art::shade(s.room, 1.25), art::shade(s.room, 0.8));
    // A quiet diamond pattern on the floor.
    c.set(rgb(0xffffff, 0.04));
    cairo_set_line_width(c.cr, 2);
    for (double x = -c.h; x < c.w + c.h; x += 90) {
        cairo_move_to(c.cr, x, 0);
        cairo_line_to(c.cr, x + c.h, c.h);
        cairo_move_to(c.cr, x + c.h, 0);
        cairo_line_to(c.cr, x, c.h);
    }
    cairo_stroke(c.cr);
}

// The three-piece table: widths of the pieces of a 1334-pixel screen.
struct Piece {
    const char* name;
    double from;
};
const Piece kPieces[] = {{"table1.png", 0}, {"table2.png", 300}, {"table3.png", 1034}};
constexpr double kThreeWide = 1334;

void mask(Canvas& c, bool left) {
    cairo_rectangle(c.cr, 0, 0, c.w, c.h);
    art::fillPath(c, cairo_pattern_create_linear(left ? 0 : c.w, 0, left ? c.w : 0, 0), rgb(0, 0.55), rgb(0, 0));
}

// ---------------------------------------------------------------- the wind clock

// Turn order of the winds as `TableFeng` values: east 1, south 4, west 3, north 2.
const int kTurn[] = {1, 4, 3, 2};
const char* windGlyph(int v) { return v == 1 ? "东" : v == 2 ? "北" : v == 3 ? "西" : "南"; }
// The side's turn from the bottom: down 1, right 2, up 3, left 4.
double sideAngle(int side) { return side == 1 ? 0 : side == 2 ? -M_PI / 2 : side == 3 ? M_PI : M_PI / 2; }
// Light numbers: right 1, left 2, up 3, down 4.
double lightAngle(int light) { return light == 1 ? -M_PI / 2 : light == 2 ? M_PI / 2 : light == 3 ? M_PI : 0; }

const Rgb kClockGold = rgb(0xf2c14e);

// Turns the canvas so that "the bottom" is the given side, around the middle.
template <class F> void turned(Canvas& c, double angle, F draw) {
    cairo_save(c.cr);
    cairo_translate(c.cr, c.w / 2, c.h / 2);
    cairo_rotate(c.cr, angle);
    cairo_translate(c.cr, -c.w / 2, -c.h / 2);
    draw();
    cairo_restore(c.cr);
}

void windChar(Canvas& c, int wind, int side) {
    int own = 0;
    for (int i = 0; i < 4; ++i)
        if (kTurn[i] == wind) own = i;
    const char* g = windGlyph(kTurn[(own + side - 1) % 4]);
    turned(c, sideAngle(side), [&] {
        art::text(c, g, {c.w / 2 - 16, c.h - 21, 32, 20},
                  {.size = 18, .color = side == 1 ? kClockGold : rgb(0xe8e8e8), .outline = rgb(0x000000, 0.6),
                   .outlineWidth = 1});
    });
}

void glow(Canvas& c, int side) {
    turned(c, sideAngle(side), [&] {
        cairo_move_to(c.cr, 18, c.h - 2);
        cairo_line_to(c.cr, c.w - 18, c.h - 2);
        cairo_line_to(c.cr, c.w / 2 + 40, c.h - 22);
        cairo_line_to(c.cr, c.w / 2 - 40, c.h - 22);
        cairo_close_path(c.cr);
        art::fillPath(c, cairo_pattern_create_linear(0, c.h, 0, c.h - 24), rgb(0xffbf33, 0.85), rgb(0xffd94d, 0.1));
    });
}

void light(Canvas& c, int n) {
    turned(c, lightAngle(n), [&] {
        art::fill(c, {c.w / 2 - 34, c.h - 27, 68, 5}, rgb(0xfff1a8, 0.95), 2.5);
    });
}

void clockFace(Canvas& c) {
    art::panel(c, {2, 2, c.w - 4, c.h - 4},
               {.top = rgb(0x3a3f4a), .bottom = rgb(0x1c1f26), .border = rgb(0xb08a3a), .radius = 22, .line = 4});
}

void clockInner(Canvas& c) {
    art::panel(c, {2, 2, c.w - 4, c.h - 4},
               {.top = rgb(0x0f2a1c), .bottom = rgb(0x06140d), .border = rgb(0x5c4a22), .radius = 14, .line = 3,
                .gloss = false});
}

}  // namespace

ART_FAMILY(table) {
    for (const auto& f : kFolders) {
        std::string dir = std::string("layout3d/table/") + f.folder;
        const art::SkinColours& s = f.colours;
        ctx.image(dir + "room_bg1.jpg", [&s](Canvas& c) { room(c, s); });
        ctx.image(dir + "table.png", [&s](Canvas& c) { tableAt(c, s, c.w / 2); });
        for (const auto& p : kPieces)
            ctx.image(dir + p.name, [&s, &p](Canvas& c) {
                cairo_translate(c.cr, -p.from, 0);
                tableAt(c, s, kThreeWide / 2);
            });
    }
    ctx.image("layout3d/table/tablemask1.png", [](Canvas& c) { mask(c, true); });
    ctx.image("layout3d/table/tablemask3.png", [](Canvas& c) { mask(c, false); });

    auto sheet = ctx.sheet(art::sheets::table);
    sheet.frame("clock_bg.png", clockFace);
    sheet.frame("clock_bg2.png", clockInner);
    for (int wind = 0; wind <= 4; ++wind)
        for (int side = 1; side <= 4; ++side) {
            std::string n = "clock_" + std::to_string(wind) + "_" + std::to_string(side);
            sheet.frame(n + "1.png", [=](Canvas& c) { windChar(c, wind, side); });
            sheet.frame(n + "2.png", [=](Canvas& c) { glow(c, side); });
        }
    for (int n = 1; n <= 4; ++n) sheet.frame("clock_guang" + std::to_string(n) + ".png", [n](Canvas& c) { light(c, n); });
}
