// The settlement screen: the win and lose panels and titles, the players' stamps, the again button and the
// banner of a hand that ran out of tiles.
#include <string>

#include "art.h"
#include "game_art.h"

namespace {
using art::Canvas;
using art::Rgb;
using art::rgb;
namespace pal = art::palette;

const char* const kSheet = art::sheets::finish;

struct Backdrop {
    const char* name;
    art::PanelStyle style;
};
// Opaque: the panel lies over the table, its burst and buttons, and carries the lines' words.
const Backdrop kBackdrops[] = {
    {"win_bg.png", {.top = rgb(0x6a2214), .bottom = rgb(0x2e0c06), .border = pal::gold, .radius = 30,
                    .line = 6, .gloss = false}},
    {"lose_bg.png", {.top = rgb(0x2a3850), .bottom = rgb(0x10182a), .border = rgb(0x9ab0d0), .radius = 30,
                     .line = 6, .gloss = false}},
};

// A round seal with its word, as stamped beside a player's line.
struct Stamp {
    const char* name;
    const char* word;
    Rgb color;
};
const Stamp kStamps[] = {{"hu_sign.png", "胡", rgb(0xd0241c)},
                         {"dian_pao.png", "点炮", rgb(0x4a4a52)},
                         {"cheng_bao.png", "承包", rgb(0x7a3aa8)},
                         {"fan_cheng_bao.png", "反承包", rgb(0x2a6a9a)}};

void stamp(Canvas& c, const Stamp& s) {
    double r = std::min(c.w, c.h) / 2 - 3;
    cairo_arc(c.cr, c.w / 2, c.h / 2, r, 0, 2 * M_PI);
    c.set(rgb(0xffffff, 0.9));
    cairo_fill_preserve(c.cr);
    c.set(s.color);
    cairo_set_line_width(c.cr, 5);
    cairo_stroke(c.cr);
    cairo_arc(c.cr, c.w / 2, c.h / 2, r - 7, 0, 2 * M_PI);
    cairo_set_line_width(c.cr, 1.5);
    cairo_stroke(c.cr);
    std::string w = s.word;
    double size = w.size() <= 3 ? r * 1.1 : w.size() <= 6 ? r * 0.72 : r * 0.5;
    art::text(c, w, {0, 0, c.w, c.h}, {.size = size, .color = s.color});
}

// A ribbon with a word across it.
void ribbon(Canvas& c, const char* word, Rgb face, Rgb ink) {
    double h = c.h * 0.72, y = (c.h - h) / 2;
    cairo_move_to(c.cr, 0, y);
    cairo_line_to(c.cr, c.w, y);
    cairo_line_to(c.cr, c.w - h * 0.35, y + h / 2);
    cairo_line_to(c.cr, c.w, y + h);
    cairo_line_to(c.cr, 0, y + h);
    cairo_line_to(c.cr, h * 0.35, y + h / 2);
    cairo_close_path(c.cr);
    art::fillPath(c, cairo_pattern_create_linear(0, y, 0, y + h), art::shade(face, 1.2), art::shade(face, 0.75));
    art::text(c, word, {h * 0.4, 0, c.w - h * 0.8, c.h},
              {.size = h * 0.66, .color = rgb(0xffffff), .outline = ink, .outlineWidth = 3});
}

const art::LabelledButton kButtons[] = {{kSheet, "btn_again.png", "再来一局", pal::green}};

}  // namespace

ART_FAMILY(settlement) {
    auto sheet = ctx.sheet(kSheet);
    for (const auto& b : kBackdrops) sheet.frame(b.name, [&b](Canvas& c) { art::panel(c, {0, 0, c.w, c.h}, b.style); });
    for (const auto& s : kStamps) sheet.frame(s.name, [&s](Canvas& c) { stamp(c, s); });
    sheet.frame("lose_title.png", [](Canvas& c) { ribbon(c, "再接再厉", rgb(0x4a6a9a), rgb(0x10203a)); });
    ctx.buttons(kButtons);
    ctx.sheet(art::sheets::common).frame("end_no_card.png", [](Canvas& c) {
        ribbon(c, "流局", rgb(0x6a5a3a), rgb(0x2a1a08));
    });
}
