// Faces and the leaving animation. The host's own avatars ("host/head/<sex>_<n>.png", found from a package
// folder as "../host/head/...") are busts on coloured cards, four for each sex; the host's head widget picks
// one by the user's sex and id. The game's "pelmoramajiang/image/head/1..7.png" are the seven pictures of a
// seat's leaving animation: the player's figure fades and rises away in a puff.
#include <string>

#include "art.h"

namespace {
using art::rgb;

struct Avatar {
    const char* name;
    art::Rgb back, coat, hair;
    bool longHair;
};
const Avatar kAvatars[] = {
    {"m_0", rgb(0x5b8fd1), rgb(0x2f4f8a), rgb(0x2b2018), false}, {"m_1", rgb(0x6fbf73), rgb(0x2e7d32), rgb(0x1e1a16), false},
    {"m_2", rgb(0x9b85d6), rgb(0x553c9a), rgb(0x222222), false}, {"m_3", rgb(0xd0705a), rgb(0x8a2f22), rgb(0x141414), false},
    {"f_0", rgb(0xe08aa8), rgb(0xb03a62), rgb(0x3a2416), true},  {"f_1", rgb(0xf0b860), rgb(0xc0662a), rgb(0x5a3418), true},
    {"f_2", rgb(0x5cc6c0), rgb(0x1f7f7a), rgb(0x6b4226), true},  {"f_3", rgb(0xb9a2e0), rgb(0x7a4aa8), rgb(0x2a1a12), true},
};
constexpr int kAvatarSize = 128;

void bust(art::Canvas& c, const Avatar& a) {
    art::vgradient(c, {0, 0, c.w, c.h}, art::shade(a.back, 1.25), a.back, 8);
    double cx = c.w / 2, headR = c.w * 0.22, headY = c.h * 0.40;
    if (a.longHair) art::fill(c, {cx - headR * 1.25, headY - headR * 1.1, headR * 2.5, headR * 3.0}, a.hair, headR);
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
    cairo_set_line_width(c.cr, c.w / 60);
    cairo_stroke(c.cr);
}

// One picture of the leaving animation, step 1..7: the figure fades and rises while a puff grows round it.
void leaving(art::Canvas& c, int step) {
    const double t = (step - 1) / 6.0;  // 0 .. 1
    const double cx = c.w / 2, rise = t * c.h * 0.22;
    const double figure = 1 - t * 0.9;
    // The figure: head and body of a walking player, in the table's ivory.
    cairo_save(c.cr);
    cairo_translate(c.cr, cx, c.h * 0.60 - rise);
    cairo_scale(c.cr, 1 - t * 0.35, 1 - t * 0.35);
    art::Rgb body = rgb(0xf4ead2, figure), edge = rgb(0x5a3a1a, figure);
    cairo_arc(c.cr, 0, -c.h * 0.30, c.w * 0.13, 0, 2 * M_PI);
    c.set(body);
    cairo_fill_preserve(c.cr);
    c.set(edge);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    cairo_move_to(c.cr, -c.w * 0.24, c.h * 0.2);
    cairo_curve_to(c.cr, -c.w * 0.24, -c.h * 0.1, -c.w * 0.12, -c.h * 0.16, 0, -c.h * 0.16);
    cairo_curve_to(c.cr, c.w * 0.12, -c.h * 0.16, c.w * 0.24, -c.h * 0.1, c.w * 0.24, c.h * 0.2);
    cairo_close_path(c.cr);
    c.set(body);
    cairo_fill_preserve(c.cr);
    c.set(edge);
    cairo_stroke(c.cr);
    cairo_restore(c.cr);
    // The puff: soft grey clouds that grow and spread from the figure's feet, then thin out.
    if (step == 1) return;
    const double puff = t * (1.6 - t);  // rises, then thins
    const double spread = c.w * (0.12 + 0.2 * t);
    const struct { double x, y, r; } kClouds[] = {{-1, 0.1, 0.8}, {0, -0.1, 1}, {1, 0.1, 0.8}, {-0.5, -0.5, 0.7}, {0.5, -0.5, 0.7}};
    for (const auto& k : kClouds) {
        double x = cx + k.x * spread, y = c.h * 0.78 - rise * 0.5 + k.y * spread, r = c.w * 0.14 * k.r * (0.6 + 0.6 * t);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_arc(c.cr, x, y, r, 0, 2 * M_PI);
        art::fillPath(c, p, rgb(0xffffff, 0.85 * puff), rgb(0xc8ccd4, 0));
    }
}
}  // namespace

ART_FAMILY(heads) {
    for (int step = 1; step <= 7; ++step)
        ctx.image("pelmoramajiang/image/head/" + std::to_string(step) + ".png",
                  [step](art::Canvas& c) { leaving(c, step); });
}

ART_FAMILY_IN(avatars, "host") {
    for (const auto& a : kAvatars)
        ctx.image(std::string("head/") + a.name + ".png", kAvatarSize, kAvatarSize,
                  [&a](art::Canvas& c) { bust(c, a); });
}
