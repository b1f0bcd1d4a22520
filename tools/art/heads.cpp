// Seat avatars: a bust on a coloured card, one look per avatar number.
#include <string>

#include "art.h"

namespace {
using art::rgb;

struct Avatar {
    int n;
    art::Rgb back, coat, hair;
    bool longHair;
};
const Avatar kAvatars[] = {
    {1, rgb(0x5b8fd1), rgb(0x2f4f8a), rgb(0x2b2018), false}, {2, rgb(0xe08aa8), rgb(0xb03a62), rgb(0x3a2416), true},
    {3, rgb(0x6fbf73), rgb(0x2e7d32), rgb(0x1e1a16), false}, {4, rgb(0xf0b860), rgb(0xc0662a), rgb(0x5a3418), true},
    {5, rgb(0x9b85d6), rgb(0x553c9a), rgb(0x222222), false}, {6, rgb(0x5cc6c0), rgb(0x1f7f7a), rgb(0x6b4226), true},
    {7, rgb(0xd0705a), rgb(0x8a2f22), rgb(0x141414), false},
};

void bust(art::Canvas& c, const Avatar& a) {
    art::vgradient(c, {0, 0, c.w, c.h}, art::shade(a.back, 1.25), a.back, 8);
    double cx = c.w / 2, headR = c.w * 0.22, headY = c.h * 0.40;
    if (a.longHair) {
        art::fill(c, {cx - headR * 1.25, headY - headR * 1.1, headR * 2.5, headR * 3.0}, a.hair, headR);
    }
    // Shoulders.
    cairo_move_to(c.cr, cx - c.w * 0.42, c.h);
    cairo_curve_to(c.cr, cx - c.w * 0.42, c.h * 0.70, cx - c.w * 0.2, c.h * 0.64, cx, c.h * 0.64);
    cairo_curve_to(c.cr, cx + c.w * 0.2, c.h * 0.64, cx + c.w * 0.42, c.h * 0.70, cx + c.w * 0.42, c.h);
    cairo_close_path(c.cr);
    c.set(a.coat);
    cairo_fill(c.cr);
    // Face and hair.
    cairo_arc(c.cr, cx, headY, headR, 0, 2 * M_PI);
    c.set(rgb(0xf6d3b3));
    cairo_fill(c.cr);
    cairo_arc(c.cr, cx, headY - headR * 0.15, headR * 1.05, M_PI * 1.05, M_PI * 1.95);
    cairo_close_path(c.cr);
    c.set(a.hair);
    cairo_fill(c.cr);
    for (double ex : {-0.38, 0.38}) {
        cairo_arc(c.cr, cx + ex * headR, headY + headR * 0.15, headR * 0.11, 0, 2 * M_PI);
        c.set(rgb(0x2a1a10));
        cairo_fill(c.cr);
    }
    cairo_arc(c.cr, cx, headY + headR * 0.42, headR * 0.28, 0.15 * M_PI, 0.85 * M_PI);
    cairo_set_line_width(c.cr, 1.5);
    cairo_stroke(c.cr);
    art::rounded(c, {1, 1, c.w - 2, c.h - 2}, 8);
    c.set(rgb(0xffffff, 0.7));
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
}
}  // namespace

ART_FAMILY(heads) {
    for (const auto& a : kAvatars)
        ctx.image("pelmoramajiang/image/head/" + std::to_string(a.n) + ".png", [&](art::Canvas& c) { bust(c, a); });
}
