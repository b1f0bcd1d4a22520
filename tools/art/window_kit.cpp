// The room frame's picture kinds (see window_kit.h).
#include "window_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kit {

using art::Box;
using art::Canvas;
using art::rgb;
using art::shade;

namespace {

// The page and rim colours come in pairs, the upper and the lower end of a vertical gradient. kRim
// also serves alone as the border of the tick box and the outer disc of the radio button.
const art::Rgb kPage = rgb(0xfbf0d9), kPageLow = rgb(0xf0dcb4);
const art::Rgb kRim = rgb(0x8a5326), kRimLow = rgb(0x5e3414);

// A recipe colour of 0 means that none was given, so pure black cannot be asked for through here:
// a ribbon with colour 0 comes out in its fallback 0xc23a22.
art::Rgb colourOf(const Recipe& r, unsigned fallback) { return rgb(r.color ? r.color : fallback); }

// Round and square pictures take their scale from the shorter side and sit about the centre, so a
// canvas that is not square leaves empty margins instead of stretching them.
double minSide(const Canvas& c) { return std::min(c.w, c.h); }

// cairo_fill paints the whole current path and then clears it. A caller must therefore have filled
// or stroked its own path before calling this, or that path is painted in the circle's colour and
// lost.
void circle(Canvas& c, double cx, double cy, double r, art::Rgb col) {
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, cx, cy, r, 0, 2 * M_PI);
    c.set(col);
    cairo_fill(c.cr);
}

// Draws the line along the path the caller has laid down and clears that path. For a shape with
// both a body and an edge, the caller fills first with cairo_fill_preserve, which keeps the path
// for this call.
void stroke(Canvas& c, art::Rgb col, double width) {
    c.set(col);
    cairo_set_line_width(c.cr, width);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c.cr);
}

// Callers that want plain letters pass a transparent outline colour and a width of 0.
void lettering(Canvas& c, const std::string& s, Box b, double size, art::Rgb col, art::Rgb outline, double ow) {
    art::text(c, s, b, {.size = size, .color = col, .outline = outline, .outlineWidth = ow});
}

// A wooden rim around a cream page, or a gold rim around dark lacquer, with a faint inner line and studs.
void window(Canvas& c, bool dark) {
    // Corner and rim grow with the picture between limits. With a shorter side of 200 the corner
    // is 16 and the rim stays at its least, 6; with 400 the corner stops at 28 and the rim is 10.
    double r = std::min(28.0, minSide(c) * 0.08);
    double rim = std::max(6.0, minSide(c) * 0.025);
    if (dark) art::vgradient(c, {0, 0, c.w, c.h}, rgb(0xf3cf6a), rgb(0x9a6a1c), r);
    else art::vgradient(c, {0, 0, c.w, c.h}, shade(kRim, 1.15), kRimLow, r);
    // The rim is never drawn as a line: the whole canvas is filled first and the page is laid over
    // it, so what shows around the page is the rim. Swapping the two fills would hide the page.
    Box page{rim, rim, c.w - 2 * rim, c.h - 2 * rim};
    if (dark) art::vgradient(c, page, rgb(0x6a2a1c), rgb(0x3a130b), r * 0.7);
    else art::vgradient(c, page, kPage, kPageLow, r * 0.7);
    art::rounded(c, {page.x + 6, page.y + 6, page.w - 12, page.h - 12}, r * 0.5);
    c.set(rgb(0xc79a5a, 0.8));
    cairo_set_line_width(c.cr, 1.5);
    cairo_stroke(c.cr);
    // Corner studs.
    for (double x : {rim * 1.9, c.w - rim * 1.9})
        for (double y : {rim * 1.9, c.h - rim * 1.9}) circle(c, x, y, rim * 0.45, rgb(0xd9a441));
}

void ribbon(Canvas& c, art::Rgb col) {
    // The tails reach in to 1.6 times this width while the band starts at 1.0, so the band hides
    // their inner ends. At a height of 100 a tail runs from 0 to 56 and the band begins at 35.
    double tail = c.h * 0.35;
    // Swallow tails behind both ends (the right one mirrored), then the band.
    for (int side : {0, 1}) {
        cairo_save(c.cr);
        if (side) {
            // Moving first and then flipping maps x to c.w - x, so the same points draw the right
            // tail. In the other order the tail would land left of the canvas. The restore below
            // keeps the flip from reaching the band.
            cairo_translate(c.cr, c.w, 0);
            cairo_scale(c.cr, -1, 1);
        }
        cairo_move_to(c.cr, 0, c.h * 0.25);
        cairo_line_to(c.cr, tail * 1.6, c.h * 0.25);
        cairo_line_to(c.cr, tail * 1.6, c.h * 0.95);
        cairo_line_to(c.cr, 0, c.h * 0.95);
        cairo_line_to(c.cr, tail * 0.5, c.h * 0.6);
        cairo_close_path(c.cr);
        c.set(shade(col, 0.6));
        cairo_fill(c.cr);
        cairo_restore(c.cr);
    }
    // The band's width is c.w less 0.7 of the height, so a ribbon has to be wider than that to
    // have a band at all.
    Box band{tail, c.h * 0.05, c.w - 2 * tail, c.h * 0.8};
    art::vgradient(c, band, shade(col, 1.2), shade(col, 0.85), c.h * 0.12);
    art::rounded(c, band, c.h * 0.12);
    stroke(c, rgb(0xf5d27a), 2);
}

// The label, the look and the whole canvas go straight to the art library's button; only the green
// fallback and the corner, 0.32 of the height, are settled here.
void button(Canvas& c, const Recipe& r) {
    art::button(c, {0, 0, c.w, c.h}, r.label, {.face = colourOf(r, kGreen), .radius = c.h * 0.32}, r.look);
}

// The same three points are laid down twice because stroke clears the path. The wide dark line
// goes first and the narrow one over it, leaving a dark edge: on 50 pixels the widths are 10 and
// 6, so 2 pixels show on either side.
void tickMark(Canvas& c, art::Rgb col) {
    double s = minSide(c);
    cairo_move_to(c.cr, c.w / 2 - s * 0.3, c.h / 2);
    cairo_line_to(c.cr, c.w / 2 - s * 0.08, c.h / 2 + s * 0.24);
    cairo_line_to(c.cr, c.w / 2 + s * 0.32, c.h / 2 - s * 0.26);
    stroke(c, shade(col, 0.5), s * 0.2);
    cairo_move_to(c.cr, c.w / 2 - s * 0.3, c.h / 2);
    cairo_line_to(c.cr, c.w / 2 - s * 0.08, c.h / 2 + s * 0.24);
    cairo_line_to(c.cr, c.w / 2 + s * 0.32, c.h / 2 - s * 0.26);
    stroke(c, col, s * 0.12);
}

// The box is the largest centred square that leaves 2 pixels free on the shorter side. A canvas of
// 40 by 30 gives a side of 26, placed at 7, 2.
void tickBox(Canvas& c) {
    double s = minSide(c) - 4;
    Box b{(c.w - s) / 2, (c.h - s) / 2, s, s};
    art::panel(c, b, {.top = rgb(0xffffff), .bottom = rgb(0xeadcc0), .border = kRim, .radius = s * 0.2, .line = 2,
                      .gloss = false});
}

// The ring is what remains of the dark disc once a light disc 2 pixels smaller covers it. The
// colour matters only for the dot, so it has no effect when the button is off.
void radio(Canvas& c, bool on, art::Rgb col) {
    double r = minSide(c) / 2 - 2;
    circle(c, c.w / 2, c.h / 2, r, kRim);
    circle(c, c.w / 2, c.h / 2, r - 2, rgb(0xfffaf0));
    if (on) circle(c, c.w / 2, c.h / 2, r * 0.55, col);
}

// A radius of half the height makes both ends round. The filled bar gets a pale gloss over its
// upper part; the empty track ignores the colour and is two dark fills, one inside the other.
void bar(Canvas& c, bool fill, art::Rgb col) {
    double r = c.h / 2;
    if (fill) {
        art::vgradient(c, {0, 0, c.w, c.h}, shade(col, 1.3), shade(col, 0.85), r);
        art::fill(c, {r * 0.6, 1, c.w - r * 1.2, c.h * 0.35}, rgb(0xffffff, 0.35), c.h * 0.17);
    } else {
        art::fill(c, {0, 0, c.w, c.h}, rgb(0x4a2a12, 0.85), r);
        // The radius shrinks by the same 1.5 as the inset, which keeps the edge equally thick
        // around the round ends.
        art::fill(c, {1.5, 1.5, c.w - 3, c.h - 3}, rgb(0x2a180a, 0.9), r - 1.5);
    }
}

// Discs are stacked from back to front: a dark one as the edge, the coloured face slightly raised
// so that more of the edge shows below, then a faint highlight, and the glyph last.
void icon(Canvas& c, const std::string& glyph, art::Rgb col) {
    double r = minSide(c) / 2 - 1;
    double cx = c.w / 2, cy = c.h / 2;
    circle(c, cx, cy, r, shade(col, 0.55));
    circle(c, cx, cy - r * 0.04, r * 0.9, col);
    circle(c, cx - r * 0.25, cy - r * 0.3, r * 0.35, rgb(0xffffff, 0.25));
    // size() counts bytes, not characters. A single three-byte UTF-8 character, or up to three
    // ASCII letters, keeps the full size; two three-byte characters make 6 and drop to 0.62 of the
    // radius.
    double size = glyph.size() > 3 ? r * 0.62 : r * 1.0;  // two characters and more run smaller
    lettering(c, glyph, {cx - r * 0.85, cy - r, 1.7 * r, 2 * r}, size, rgb(0xffffff), shade(col, 0.4), std::max(1.0, r / 10));
}

// Everything is placed from the canvas's own width and height, which is what lets card draw small
// coins by handing over a copy with smaller sides.
void coin(Canvas& c) {
    double r = minSide(c) / 2 - 1, cx = c.w / 2, cy = c.h / 2;
    circle(c, cx, cy, r, rgb(0xb8860b));
    circle(c, cx, cy, r * 0.86, rgb(0xf7c948));
    circle(c, cx, cy, r * 0.62, rgb(0xe0a82a));
    // The square hole of an old coin.
    art::fill(c, {cx - r * 0.2, cy - r * 0.2, r * 0.4, r * 0.4}, rgb(0xfff1b0));
    circle(c, cx - r * 0.35, cy - r * 0.4, r * 0.18, rgb(0xffffff, 0.5));
}

// Only lays down the closed path; the caller sets the colour and fills or strokes it. The point
// lies 0.45 s below the given centre and the notch 0.3 s above it, and the second curve mirrors
// the first.
void heartPath(Canvas& c, double cx, double cy, double s) {
    cairo_move_to(c.cr, cx, cy + s * 0.45);
    cairo_curve_to(c.cr, cx - s * 0.9, cy - s * 0.15, cx - s * 0.35, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(c.cr, cx + s * 0.35, cy - s * 0.75, cx + s * 0.9, cy - s * 0.15, cx, cy + s * 0.45);
    cairo_close_path(c.cr);
}

void heart(Canvas& c, art::Rgb col) {
    // The 0.95 leaves room for the edge line. On 100 pixels s is 95, the point falls at 97.5, and
    // half the line width of 4.75 brings it to just under 100.
    double s = minSide(c) * 0.95;
    heartPath(c, c.w / 2, c.h / 2 + s * 0.05, s);
    c.set(col);
    cairo_fill_preserve(c.cr);
    stroke(c, shade(col, 0.6), std::max(1.0, s * 0.05));
    circle(c, c.w / 2 - s * 0.2, c.h / 2 - s * 0.12, s * 0.08, rgb(0xffffff, 0.6));
}

// The cuff is a separate block, left of the hand with a small gap. The hand is one closed outline,
// filled with the path kept so that the darker edge follows exactly the same curve.
void thumb(Canvas& c, art::Rgb col) {
    double s = minSide(c), x = (c.w - s) / 2, y = (c.h - s) / 2;
    art::fill(c, {x + s * 0.12, y + s * 0.45, s * 0.18, s * 0.45}, shade(col, 0.7), s * 0.04);
    cairo_move_to(c.cr, x + s * 0.34, y + s * 0.45);
    cairo_line_to(c.cr, x + s * 0.5, y + s * 0.12);
    cairo_curve_to(c.cr, x + s * 0.62, y + s * 0.1, x + s * 0.62, y + s * 0.3, x + s * 0.58, y + s * 0.4);
    cairo_line_to(c.cr, x + s * 0.84, y + s * 0.4);
    cairo_curve_to(c.cr, x + s * 0.95, y + s * 0.42, x + s * 0.92, y + s * 0.6, x + s * 0.86, y + s * 0.62);
    cairo_line_to(c.cr, x + s * 0.8, y + s * 0.88);
    cairo_line_to(c.cr, x + s * 0.34, y + s * 0.88);
    cairo_close_path(c.cr);
    c.set(col);
    cairo_fill_preserve(c.cr);
    stroke(c, shade(col, 0.55), std::max(1.0, s * 0.04));
}

void gender(Canvas& c, bool male) {
    art::Rgb col = male ? rgb(0x3c86d6) : rgb(0xe0608f);
    double s = minSide(c), cx = c.w / 2, cy = c.h / 2;
    circle(c, cx, cy, s / 2 - 1, col);
    double r = s * 0.17;
    // The ring moves away from its mark to keep the whole sign balanced in the disc: down and to
    // the left for the arrow at the upper right, upwards for the cross below.
    double ox = male ? cx - s * 0.06 : cx, oy = male ? cy + s * 0.06 : cy - s * 0.08;
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, ox, oy, r, 0, 2 * M_PI);
    // The mark joins the ring in one path, and the single stroke at the end draws both. The
    // arrow's shaft starts at 0.7 r both ways, which is on the ring at 45 degrees.
    if (male) {
        cairo_move_to(c.cr, ox + r * 0.7, oy - r * 0.7);
        cairo_line_to(c.cr, cx + s * 0.26, cy - s * 0.26);
        cairo_move_to(c.cr, cx + s * 0.1, cy - s * 0.26);
        cairo_line_to(c.cr, cx + s * 0.26, cy - s * 0.26);
        cairo_line_to(c.cr, cx + s * 0.26, cy - s * 0.1);
    } else {
        cairo_move_to(c.cr, ox, oy + r);
        cairo_line_to(c.cr, ox, cy + s * 0.34);
        cairo_move_to(c.cr, ox - s * 0.1, cy + s * 0.24);
        cairo_line_to(c.cr, ox + s * 0.1, cy + s * 0.24);
    }
    stroke(c, rgb(0xffffff), std::max(1.5, s * 0.08));
}

void horn(Canvas& c, int waves) {
    double s = minSide(c), x = (c.w - s) / 2, y = (c.h - s) / 2;
    cairo_move_to(c.cr, x + s * 0.1, y + s * 0.4);
    cairo_line_to(c.cr, x + s * 0.3, y + s * 0.4);
    cairo_line_to(c.cr, x + s * 0.6, y + s * 0.15);
    cairo_line_to(c.cr, x + s * 0.6, y + s * 0.85);
    cairo_line_to(c.cr, x + s * 0.3, y + s * 0.6);
    cairo_line_to(c.cr, x + s * 0.1, y + s * 0.6);
    cairo_close_path(c.cr);
    c.set(rgb(0xf2b632));
    cairo_fill_preserve(c.cr);
    stroke(c, rgb(0x8a5a10), std::max(1.0, s * 0.04));
    // The radii are 0.15, 0.26 and 0.37 s around the horn's mouth at 0.6 s. With half the line
    // width the third wave ends right at the edge of the square, so three is the most that fit; 0
    // leaves the horn alone.
    for (int i = 0; i < waves; ++i) {
        cairo_new_sub_path(c.cr);
        cairo_arc(c.cr, x + s * 0.6, y + s * 0.5, s * (0.15 + 0.11 * i), -M_PI / 4, M_PI / 4);
        stroke(c, rgb(0xffe27a), std::max(1.0, s * 0.06));
    }
}

void stamp(Canvas& c, const std::string& label, art::Rgb col) {
    double r = minSide(c) / 2 - 2, cx = c.w / 2, cy = c.h / 2;
    cairo_save(c.cr);
    // Moving to the centre, turning and moving back turns the stamp about its own middle rather
    // than the canvas's corner. The angle is in radians, about 14 degrees anticlockwise, and
    // applies to the rings and the words alike.
    cairo_translate(c.cr, cx, cy);
    cairo_rotate(c.cr, -0.25);
    cairo_translate(c.cr, -cx, -cy);
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, cx, cy, r, 0, 2 * M_PI);
    stroke(c, col, std::max(2.0, r * 0.1));
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, cx, cy, r * 0.8, 0, 2 * M_PI);
    stroke(c, col, 1.2);
    // The words get 0.9 of the longer side instead of the ring's width, so a long label may cross
    // the rings. On 200 by 100 the text box is 180 wide while the outer ring is 96 across.
    double w = std::max(c.w, c.h) * 0.9;
    art::text(c, label, {cx - w / 2, cy - r, w, 2 * r}, {.size = r * 0.55, .color = col});
    cairo_restore(c.cr);
}

void arrow(Canvas& c, bool up) {
    art::Rgb col = up ? rgb(0xe0402a) : rgb(0x2e9e4f);
    // The points describe an arrow pointing down, since y grows downwards, and k = -1 mirrors it
    // about the middle to point up.
    double s = minSide(c), cx = c.w / 2, cy = c.h / 2, k = up ? -1 : 1;
    cairo_move_to(c.cr, cx, cy + k * s * 0.42);
    cairo_line_to(c.cr, cx - s * 0.4, cy - k * s * 0.05);
    cairo_line_to(c.cr, cx - s * 0.16, cy - k * s * 0.05);
    cairo_line_to(c.cr, cx - s * 0.16, cy - k * s * 0.42);
    cairo_line_to(c.cr, cx + s * 0.16, cy - k * s * 0.42);
    cairo_line_to(c.cr, cx + s * 0.16, cy - k * s * 0.05);
    cairo_line_to(c.cr, cx + s * 0.4, cy - k * s * 0.05);
    cairo_close_path(c.cr);
    c.set(col);
    cairo_fill(c.cr);
}

// From pi to 2 pi is the upper half circle when y grows downwards. Its ends stand on the top edge
// of the body, at cy - s * 0.1, and the body drawn next takes in the round line ends.
void lock(Canvas& c, double cx, double cy, double s) {
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, cx, cy - s * 0.1, s * 0.28, M_PI, 2 * M_PI);
    stroke(c, rgb(0xf2c230), s * 0.1);
    art::fill(c, {cx - s * 0.4, cy - s * 0.1, s * 0.8, s * 0.6}, rgb(0xf2c230), s * 0.08);
    circle(c, cx, cy + s * 0.15, s * 0.08, rgb(0x5a3a10));
}

// An inactive tab always has the same beige ground and brown words, so its colour argument counts
// only while it is on.
void tab(Canvas& c, const std::string& label, bool on, art::Rgb col) {
    double r = c.h * 0.35;
    if (on) {
        art::vgradient(c, {1, 1, c.w - 2, c.h - 2}, shade(col, 1.3), shade(col, 0.9), r);
        lettering(c, label, {0, 0, c.w, c.h}, c.h * 0.5, rgb(0xffffff), shade(col, 0.45), 1.5);
    } else {
        art::vgradient(c, {1, 1, c.w - 2, c.h - 2}, rgb(0xe9d3ad), rgb(0xd4b585), r);
        lettering(c, label, {0, 0, c.w, c.h}, c.h * 0.5, rgb(0x8a5a2e), rgb(0, 0), 0);
    }
}

// Vertical lettering, one character a line.
void sideTab(Canvas& c, const std::string& label, bool on, art::Rgb col) {
    double r = c.w * 0.35;
    if (on) art::vgradient(c, {1, 1, c.w - 2, c.h - 2}, shade(col, 1.3), shade(col, 0.9), r);
    else art::vgradient(c, {1, 1, c.w - 2, c.h - 2}, rgb(0xe9d3ad), rgb(0xd4b585), r);
    std::vector<std::string> chars;
    for (size_t i = 0; i < label.size();) {
        // The byte must be unsigned: where char is signed, bytes from 0x80 up would be negative,
        // pass the test for ASCII and split a character into single bytes.
        unsigned char ch = label[i];
        // The first byte of a UTF-8 character gives its length. 0x41 stands alone, while 0xE4
        // opens a three-byte character, so those four bytes become two entries.
        size_t n = ch < 0x80 ? 1 : ch < 0xE0 ? 2 : ch < 0xF0 ? 3 : 4;
        chars.push_back(label.substr(i, n));
        i += n;
    }
    // With no characters the cell height below would divide by zero; the plain ground has already
    // been drawn.
    if (chars.empty()) return;
    // A cell is limited by the tab's width and by its share of the height less 20. Four characters
    // on 50 by 200 get min(35, 45) = 35 each, and the column of 140 starts at 30 to stand in the
    // middle.
    double cell = std::min(c.w * 0.7, (c.h - 20) / chars.size());
    double y = (c.h - cell * chars.size()) / 2;
    for (auto& ch : chars) {
        if (on) lettering(c, ch, {0, y, c.w, cell}, cell * 0.85, rgb(0xffffff), shade(col, 0.45), 1.5);
        else lettering(c, ch, {0, y, c.w, cell}, cell * 0.85, rgb(0x8a5a2e), rgb(0, 0), 0);
        y += cell;
    }
}

// The corner is two letters that say where the tail goes: l for left, t for top. Another letter
// picks the opposite side and a missing one counts as l or t, so an empty label means top left and
// "rb" bottom right.
void bubble(Canvas& c, const std::string& corner) {
    bool left = corner.empty() || corner[0] == 'l';
    bool top = corner.size() < 2 || corner[1] == 't';
    double tail = std::min(18.0, c.h * 0.22);
    Box b{1, top ? tail : 1, c.w - 2, c.h - tail - 2};
    double tx = left ? c.w * 0.18 : c.w * 0.82;
    double ty = top ? 1 : c.h - 1;
    // The tail's base lies one pixel inside the body's edge, so the two shapes overlap instead of
    // merely touching. The tip leans outwards, to the side the tail is on.
    double by = top ? b.y + 1 : b.y + b.h - 1;
    art::rounded(c, b, std::min(16.0, b.h * 0.3));
    cairo_move_to(c.cr, tx - tail * 0.6, by);
    cairo_line_to(c.cr, tx + (left ? -tail * 0.3 : tail * 0.3), ty);
    cairo_line_to(c.cr, tx + tail * 0.6, by);
    cairo_close_path(c.cr);
    c.set(rgb(0xfffdf5));
    cairo_fill_preserve(c.cr);
    stroke(c, rgb(0xb88a50), 2);
    art::fill(c, {b.x + 3, b.y + 3, b.w - 6, b.h - 6}, rgb(0xfffdf5), std::min(13.0, b.h * 0.28));
}

// The coins are centred at 0.42 of the height, leaving the band from 0.74 to 0.90 for the strip
// with the label. The strip and the lettering use the same box, so a change to one needs the
// other.
void card(Canvas& c, const Recipe& r) {
    art::Rgb col = colourOf(r, kOrange);
    art::panel(c, {0, 0, c.w, c.h}, {.top = rgb(0xfff6e0), .bottom = rgb(0xf3d9a6), .border = shade(col, 0.7),
                                     .radius = 16, .line = 3});
    // Picture: a heap of coins.
    double s = std::min(c.w, c.h) * 0.7;
    double cx = c.w / 2, cy = c.h * 0.42;
    for (int i = 0; i < 3; ++i) {
        // The copy has its own width and height but draws through the same cairo context, so the
        // translation on c applies to it too. On a card of 200 by 260 each coin is 70 across, 28
        // further right and 11.2 higher than the last. Save and restore keep the shifts from
        // adding up.
        art::Canvas sub = c;
        cairo_save(c.cr);
        cairo_translate(c.cr, cx - s * 0.45 + i * s * 0.2, cy - s * 0.25 - i * s * 0.08);
        sub.w = sub.h = s * 0.5;
        coin(sub);
        cairo_restore(c.cr);
    }
    art::fill(c, {c.w * 0.1, c.h * 0.74, c.w * 0.8, c.h * 0.16}, shade(col, 0.9), c.h * 0.08);
    lettering(c, r.label, {c.w * 0.1, c.h * 0.74, c.w * 0.8, c.h * 0.16}, c.h * 0.09, rgb(0xffffff), shade(col, 0.5), 1.5);
}

}  // namespace

// ---------------------------------------------------------------- faces and gifts

void face(Canvas& c, int n, bool noble) {
    // A noble face is smaller and sits lower, which makes room for the crown. Eyes, mouth and
    // extras are measured from r and the shifted centre, so they follow along.
    double s = minSide(c), cx = c.w / 2, cy = c.h / 2 + (noble ? s * 0.06 : 0), r = s * (noble ? 0.36 : 0.44);
    if (noble) {
        // A gold halo behind the face.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.5, cx, cy, s * 0.5);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.3, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.3, 0);
        cairo_arc(c.cr, cx, cy, s * 0.5, 0, 2 * M_PI);
        cairo_set_source(c.cr, p);
        cairo_fill(c.cr);
        // This gives up only the reference made here; the context keeps its own for as long as the
        // pattern is its source.
        cairo_pattern_destroy(p);
    }
    circle(c, cx, cy, r, rgb(0xd08a10));
    circle(c, cx, cy, r * 0.93, rgb(0xffd23f));
    circle(c, cx - r * 0.3, cy - r * 0.4, r * 0.25, rgb(0xffffff, 0.35));
    // The number alone decides the face, so equal numbers give equal pictures. 0 to 24 cover each
    // pair of eyes and mouth once; 13 gives eyes 3, mouth 2 and extra 2, which are hearts, an open
    // mouth and a tear. The series repeats after 200.
    int eyes = n % 5, mouth = (n / 5) % 5, extra = (n / 2) % 4;
    art::Rgb ink = rgb(0x4a2a0a);
    double ey = cy - r * 0.15, ex = r * 0.36, es = r * 0.12;
    for (double sx : {-1.0, 1.0}) {
        double x = cx + sx * ex;
        switch (eyes) {
        case 0: circle(c, x, ey, es, ink); break;
        case 1:  // smiling arcs
            cairo_new_sub_path(c.cr);
            cairo_arc(c.cr, x, ey + es * 0.6, es * 1.3, M_PI * 1.1, M_PI * 1.9);
            stroke(c, ink, r * 0.07);
            break;
        case 2:  // shut lines
            cairo_move_to(c.cr, x - es * 1.3, ey);
            cairo_line_to(c.cr, x + es * 1.3, ey);
            stroke(c, ink, r * 0.07);
            break;
        case 3:  // stars
            // These eyes are small red hearts, filled without an edge line.
            heartPath(c, x, ey, es * 3);
            c.set(rgb(0xe0304a));
            cairo_fill(c.cr);
            break;
        default:  // wide
            circle(c, x, ey, es * 1.6, rgb(0xffffff));
            circle(c, x, ey, es * 0.8, ink);
        }
    }
    double my = cy + r * 0.4;
    switch (mouth) {
    case 0:
        cairo_new_sub_path(c.cr);
        cairo_arc(c.cr, cx, my - r * 0.2, r * 0.35, M_PI * 0.2, M_PI * 0.8);
        stroke(c, ink, r * 0.08);
        break;
    case 1:
        cairo_new_sub_path(c.cr);
        // The negative arc takes the short way over the top, which makes a frown. cairo_arc with
        // these angles would go the long way round through the bottom.
        cairo_arc_negative(c.cr, cx, my + r * 0.2, r * 0.3, -M_PI * 0.2, -M_PI * 0.8);
        stroke(c, ink, r * 0.08);
        break;
    case 2:
        cairo_new_sub_path(c.cr);
        cairo_arc(c.cr, cx, my - r * 0.1, r * 0.28, 0, M_PI);
        cairo_close_path(c.cr);
        c.set(rgb(0xa02020));
        cairo_fill(c.cr);
        break;
    case 3: circle(c, cx, my, r * 0.12, ink); break;
    default:
        cairo_move_to(c.cr, cx - r * 0.3, my);
        cairo_line_to(c.cr, cx + r * 0.3, my);
        stroke(c, ink, r * 0.08);
    }
    switch (extra) {
    case 1:
        for (double sx : {-1.0, 1.0}) circle(c, cx + sx * r * 0.6, cy + r * 0.15, r * 0.13, rgb(0xff6a6a, 0.6));
        break;
    case 2:  // a tear
        // The curve starts and ends at the same point and gives the tear its narrow top; the
        // circle drawn after it adds the round drop.
        cairo_move_to(c.cr, cx + r * 0.45, ey + r * 0.1);
        cairo_curve_to(c.cr, cx + r * 0.3, ey + r * 0.4, cx + r * 0.6, ey + r * 0.4, cx + r * 0.45, ey + r * 0.1);
        c.set(rgb(0x4fb3f0));
        cairo_fill(c.cr);
        circle(c, cx + r * 0.45, ey + r * 0.32, r * 0.1, rgb(0x4fb3f0));
        break;
    case 3:  // a sweat drop
        circle(c, cx + r * 0.7, cy - r * 0.6, r * 0.1, rgb(0x7fd0ff));
        break;
    default: break;
    }
    if (noble) {
        // The crown comes last because its base reaches 0.04 s into the head and has to cover it.
        // The height of its peaks follows s, its width the head's radius.
        double cw = r * 1.1, top = cy - r - s * 0.1;
        cairo_move_to(c.cr, cx - cw / 2, top + s * 0.14);
        cairo_line_to(c.cr, cx - cw / 2, top);
        cairo_line_to(c.cr, cx - cw / 4, top + s * 0.07);
        cairo_line_to(c.cr, cx, top - s * 0.03);
        cairo_line_to(c.cr, cx + cw / 4, top + s * 0.07);
        cairo_line_to(c.cr, cx + cw / 2, top);
        cairo_line_to(c.cr, cx + cw / 2, top + s * 0.14);
        cairo_close_path(c.cr);
        c.set(rgb(0xf5b921));
        cairo_fill_preserve(c.cr);
        stroke(c, rgb(0x9a6a08), 1.5);
        circle(c, cx, top + s * 0.08, s * 0.025, rgb(0xd9302a));
    }
}

// The kinds 0 to 3 have pictures of their own, and any other number falls through to the thumb.
void gift(Canvas& c, int k) {
    double s = minSide(c), cx = c.w / 2, cy = c.h / 2;
    switch (k) {
    case 0: {  // egg
        // The squeeze applies only while the arc is laid down. Cairo's path outlives the restore,
        // so the line around the egg is drawn unscaled and stays equally wide all round.
        cairo_save(c.cr);
        cairo_translate(c.cr, cx, cy + s * 0.04);
        cairo_scale(c.cr, 0.78, 1.0);
        cairo_arc(c.cr, 0, 0, s * 0.38, 0, 2 * M_PI);
        cairo_restore(c.cr);
        c.set(rgb(0xf5ead2));
        cairo_fill_preserve(c.cr);
        stroke(c, rgb(0xb49a6a), 2);
        circle(c, cx - s * 0.1, cy - s * 0.12, s * 0.07, rgb(0xffffff, 0.8));
        break;
    }
    case 1: {  // flower: a rose on a stem
        cairo_move_to(c.cr, cx, cy + s * 0.05);
        cairo_curve_to(c.cr, cx - s * 0.05, cy + s * 0.2, cx + s * 0.05, cy + s * 0.3, cx, cy + s * 0.45);
        stroke(c, rgb(0x2e8b3a), s * 0.05);
        art::fill(c, {cx + s * 0.02, cy + s * 0.2, s * 0.18, s * 0.08}, rgb(0x3fa34d), s * 0.04);
        for (int i = 0; i < 5; ++i) {
            // The petals stand 72 degrees apart, starting at the top. They lie 0.13 s from the
            // middle with a radius of 0.14 s, so they overlap into one bloom before the darker
            // centre goes on.
            double a = i * 2 * M_PI / 5 - M_PI / 2;
            circle(c, cx + std::cos(a) * s * 0.13, cy - s * 0.12 + std::sin(a) * s * 0.13, s * 0.14, rgb(0xd9304a));
        }
        circle(c, cx, cy - s * 0.12, s * 0.1, rgb(0xa81c34));
        break;
    }
    case 2: {  // kiss: lips with a heart
        heartPath(c, cx + s * 0.2, cy - s * 0.22, s * 0.3);
        c.set(rgb(0xff6f91));
        cairo_fill(c.cr);
        cairo_move_to(c.cr, cx - s * 0.36, cy + s * 0.05);
        cairo_curve_to(c.cr, cx - s * 0.2, cy - s * 0.15, cx - s * 0.05, cy - s * 0.05, cx, cy - s * 0.02);
        cairo_curve_to(c.cr, cx + s * 0.05, cy - s * 0.05, cx + s * 0.2, cy - s * 0.15, cx + s * 0.36, cy + s * 0.05);
        cairo_curve_to(c.cr, cx + s * 0.2, cy + s * 0.3, cx - s * 0.2, cy + s * 0.3, cx - s * 0.36, cy + s * 0.05);
        cairo_close_path(c.cr);
        c.set(rgb(0xd81b3c));
        cairo_fill(c.cr);
        cairo_move_to(c.cr, cx - s * 0.3, cy + s * 0.06);
        cairo_curve_to(c.cr, cx - s * 0.1, cy + s * 0.1, cx + s * 0.1, cy + s * 0.1, cx + s * 0.3, cy + s * 0.06);
        stroke(c, rgb(0x8a0f24), s * 0.03);
        break;
    }
    case 3: {  // cheers: a beer mug
        art::fill(c, {cx - s * 0.25, cy - s * 0.2, s * 0.4, s * 0.55}, rgb(0xf2a81d), s * 0.05);
        art::fill(c, {cx - s * 0.27, cy - s * 0.32, s * 0.44, s * 0.16}, rgb(0xfffaf0), s * 0.08);
        circle(c, cx - s * 0.18, cy - s * 0.34, s * 0.08, rgb(0xfffaf0));
        circle(c, cx + s * 0.06, cy - s * 0.35, s * 0.09, rgb(0xfffaf0));
        cairo_new_sub_path(c.cr);
        cairo_arc(c.cr, cx + s * 0.18, cy + s * 0.06, s * 0.13, -M_PI / 2, M_PI / 2);
        stroke(c, rgb(0xc78a12), s * 0.06);
        // The two light strips are given as parts of s from the middle, and both fall within the
        // glass, which runs from -0.25 to 0.15.
        for (double x : {-0.15, 0.0})
            art::fill(c, {cx + x * s, cy - s * 0.1, s * 0.04, s * 0.36}, rgb(0xffffff, 0.35), s * 0.02);
        break;
    }
    default: {
        art::Canvas sub{c.cr, c.w, c.h};
        thumb(sub, rgb(0xffc83a));
    }
    }
}

// Builds one line of JSON. Armature "a", textures x.png and y.png and size 64 give {"armature":
// "a", "size": [64, 64], "textures": ["x.png", "y.png"]}. A size of 0 or less leaves the entry
// out. Names go in as they are, so they must not hold quotes or backslashes.
std::string animationFile(const std::string& armature, const std::vector<std::string>& textures, int size) {
    std::string s = "{\"armature\": \"" + armature + "\", ";
    if (size > 0) s += "\"size\": [" + std::to_string(size) + ", " + std::to_string(size) + "], ";
    s += "\"textures\": [";
    for (size_t i = 0; i < textures.size(); ++i) s += (i ? ", \"" : "\"") + textures[i] + "\"";
    return s + "]}\n";
}

// ---------------------------------------------------------------- dispatch

void draw(Canvas& c, const Recipe& r) {
    const std::string label = r.label;
    switch (r.kind) {
    case Kind::window: window(c, false); break;
    case Kind::darkWindow: window(c, true); break;
    case Kind::darkRow:
        // A given colour is laid on more strongly, at 0.45, than the plain black at 0.3 that
        // stands in when the colour is 0.
        art::fill(c, {0, 0, c.w, c.h}, r.color ? rgb(r.color, 0.45) : rgb(0x000000, 0.3), std::min(12.0, c.h * 0.25));
        art::rounded(c, {1, 1, c.w - 2, c.h - 2}, std::min(11.0, c.h * 0.25));
        stroke(c, rgb(0xd9a441, 0.7), 1.5);
        break;
    case Kind::framedRow: {
        // Opaque to its rounded edge, so that nothing below reads through its words.
        const double rad = std::min(12.0, c.h * 0.25), rim = 3;
        const art::Rgb tint = colourOf(r, 0x3a3a4a);
        art::vgradient(c, {0, 0, c.w, c.h}, rgb(0xf3cf6a), rgb(0x9a6a1c), rad);
        art::vgradient(c, {rim, rim, c.w - 2 * rim, c.h - 2 * rim}, shade(tint, 0.75), shade(tint, 0.4), rad - rim);
        // Each layer's radius shrinks by its inset to keep the corners parallel: at a height of 40
        // they are 10, 7 and 4. At 24 the last would be 0, so it is held at 1.
        art::rounded(c, {rim + 3, rim + 3, c.w - 2 * rim - 6, c.h - 2 * rim - 6}, std::max(1.0, rad - rim - 3));
        stroke(c, rgb(0xd9a441, 0.6), 1);
        break;
    }
    case Kind::ribbon: ribbon(c, colourOf(r, 0xc23a22)); break;
    case Kind::title:
        lettering(c, label, {0, 0, c.w, c.h}, c.h * 0.72, rgb(0xfff3b0), rgb(0x7a2a08), std::max(1.5, c.h / 18));
        break;
    case Kind::button: button(c, r); break;
    case Kind::close: art::closeCross(c, {0, 0, c.w, c.h}, colourOf(r, kRed)); break;
    case Kind::tickBox: tickBox(c); break;
    case Kind::tick: tickMark(c, colourOf(r, kGreen)); break;
    case Kind::radioOff: radio(c, false, colourOf(r, kGreen)); break;
    case Kind::radioOn: radio(c, true, colourOf(r, kGreen)); break;
    case Kind::row:
        art::panel(c, {0, 0, c.w, c.h}, {.top = rgb(0xfff8ea), .bottom = rgb(0xf6e6c6), .border = rgb(0xc9a06a),
                                         .radius = std::min(12.0, c.h * 0.25), .line = 2, .gloss = false});
        break;
    case Kind::plate: {
        art::Rgb col = colourOf(r, 0xb5522a);
        art::panel(c, {0, 0, c.w, c.h}, {.top = shade(col, 1.2), .bottom = shade(col, 0.75), .border = rgb(0xe8b84a),
                                         .radius = std::min(16.0, minSide(c) * 0.12), .line = 3});
        break;
    }
    case Kind::barBg: bar(c, false, {}); break;
    case Kind::barFg: bar(c, true, colourOf(r, 0x58c23a)); break;
    case Kind::pill:
        art::fill(c, {0, 0, c.w, c.h}, rgb(0x2a1608, 0.6), c.h / 2);
        art::rounded(c, {1, 1, c.w - 2, c.h - 2}, c.h / 2 - 1);
        stroke(c, rgb(0xd9a441, 0.8), 1.5);
        if (!label.empty()) lettering(c, label, {0, 0, c.w, c.h}, c.h * 0.6, rgb(0xffe9a0), rgb(0, 0), 0);
        break;
    case Kind::badge: {
        art::Rgb col = colourOf(r, kRed);
        art::vgradient(c, {0, 0, c.w, c.h}, shade(col, 1.25), shade(col, 0.85), c.h * 0.3);
        lettering(c, label, {2, 0, c.w - 4, c.h}, c.h * 0.66, rgb(0xffffff), shade(col, 0.4), 1);
        break;
    }
    case Kind::note: {
        // The body keeps above the line beside the icon it explains; only the tail reaches down to the icon.
        const art::Rgb col = colourOf(r, kRed);
        // At a height of 50 the body is 31 high, the tail's base lies at 30 and its tip at 49, 4
        // pixels left of the middle. Rounding puts the body's lower edge on a whole pixel.
        const double body = std::round(c.h * 0.62), tx = c.w / 2 - 4, tw = std::min(10.0, body * 0.3);
        art::rounded(c, {0, 0, c.w, body}, body * 0.3);
        cairo_move_to(c.cr, tx - tw, body - 1);
        cairo_line_to(c.cr, tx, c.h - 1);
        cairo_line_to(c.cr, tx + tw, body - 1);
        cairo_close_path(c.cr);
        // Body and tail are one path under one gradient that spans the full height, so the shading
        // runs on from one into the other without a step.
        art::fillPath(c, cairo_pattern_create_linear(0, 0, 0, c.h), shade(col, 1.25), shade(col, 0.8));
        lettering(c, label, {2, 0, c.w - 4, body}, body * 0.66, rgb(0xffffff), shade(col, 0.4), 1);
        break;
    }
    case Kind::line: art::fill(c, {0, 0, c.w, c.h}, colourOf(r, 0xc9a06a)); break;
    case Kind::text:
        art::text(c, label, {0, 0, c.w, c.h}, {.size = c.h * 0.62, .color = colourOf(r, 0x6b3a10)});
        break;
    case Kind::icon: icon(c, label, colourOf(r, kOrange)); break;
    case Kind::topPill: {
        const art::Rgb col = colourOf(r, kOrange);
        // The pill keeps to the upper half and leaves the rest clear: at a height of 60 it runs
        // from 3 to 30.
        const Box b{1, 3, c.w - 2, std::round(c.h * 0.5) - 3};
        art::fill(c, b, shade(col, 0.55), b.h / 2);
        art::vgradient(c, {b.x + 2, b.y + 2, b.w - 4, b.h - 4}, shade(col, 1.2), shade(col, 0.9), b.h / 2 - 2);
        lettering(c, label, {b.x + b.h * 0.3, b.y, b.w - b.h * 0.6, b.h}, b.h * 0.62, rgb(0xffffff), shade(col, 0.4),
                  1.5);
        break;
    }
    case Kind::coin: coin(c); break;
    case Kind::heart: heart(c, colourOf(r, 0xe8366a)); break;
    case Kind::thumb: thumb(c, colourOf(r, 0xf5a623)); break;
    case Kind::male: gender(c, true); break;
    case Kind::female: gender(c, false); break;
    // The label holds the number of waves. Words that are not a number read as 0, and a negative
    // one is raised to 0, so both give the bare horn.
    case Kind::horn: horn(c, std::max(0, std::atoi(r.label))); break;
    case Kind::stamp: stamp(c, label, colourOf(r, kRed)); break;
    case Kind::arrowUp: arrow(c, true); break;
    case Kind::arrowDown: arrow(c, false); break;
    case Kind::dash: art::fill(c, {c.w * 0.2, c.h * 0.42, c.w * 0.6, c.h * 0.16}, rgb(0x9a9a9a), c.h * 0.08); break;
    case Kind::mask:
        // The lock's offset and the line of words are in fixed pixels around the middle; only the
        // lock's size follows the canvas.
        art::fill(c, {0, 0, c.w, c.h}, rgb(0x1a0e06, 0.72), 16);
        lock(c, c.w / 2, c.h / 2 - 30, std::min(c.w, c.h) * 0.2);
        lettering(c, label, {0, c.h / 2 + 20, c.w, 44}, 30, rgb(0xffe27a), rgb(0x5a2a08), 2);
        break;
    case Kind::tabOn: tab(c, label, true, colourOf(r, kOrange)); break;
    case Kind::tabOff: tab(c, label, false, colourOf(r, kOrange)); break;
    case Kind::sideOn: sideTab(c, label, true, colourOf(r, kOrange)); break;
    case Kind::sideOff: sideTab(c, label, false, colourOf(r, kOrange)); break;
    case Kind::bubble: bubble(c, label); break;
    case Kind::card: card(c, r); break;
    case Kind::ring: {
        art::Rgb col = colourOf(r, 0xc8923a);
        double s = minSide(c), cx = c.w / 2, cy = c.h / 2, rad = s * 0.14;
        Box outer{(c.w - s) / 2 + 2, (c.h - s) / 2 + 2, s - 4, s - 4};
        Box inner{outer.x + s * 0.09, outer.y + s * 0.09, outer.w - s * 0.18, outer.h - s * 0.18};
        art::rounded(c, outer, rad);
        art::rounded(c, inner, rad * 0.6);
        // With this rule the area inside both outlines counts as outside, which keeps the middle
        // of the ring clear.
        cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, outer.y, 0, outer.y + outer.h);
        art::Rgb hi = shade(col, 1.35), lo = shade(col, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, 1);
        cairo_set_source(c.cr, p);
        cairo_fill(c.cr);
        cairo_pattern_destroy(p);
        // The fill rule stays set on the context, so it is put back before anything else is drawn
        // there.
        cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
        art::rounded(c, inner, rad * 0.6);
        stroke(c, shade(col, 0.5), 1.5);
        int gems = std::atoi(r.label);
        const unsigned kGems[] = {0xe0304a, 0x3c86d6, 0x35a853, 0x8e5cc7};
        for (int i = 0; i < gems; ++i) {
            // Gems go on at the top, right, bottom and left, in that order, so a fifth would cover
            // the first. With s at 100 the band lies 39 to 48 from the centre, and the gems sit in
            // its middle at 43.5.
            double a = -M_PI / 2 + i * M_PI / 2;  // on the band's straight sides
            double gx = cx + std::cos(a) * (s / 2 - s * 0.065), gy = cy + std::sin(a) * (s / 2 - s * 0.065);
            circle(c, gx, gy, s * 0.045, rgb(0xffffff));
            circle(c, gx, gy, s * 0.035, rgb(kGems[i % 4]));
        }
        break;
    }
    case Kind::glow:
        // A pale thin line runs along the middle of a wide gold one, and the path is laid down
        // again because stroke clears it. The inset of 3 holds half the wide line, 2.5, inside the
        // canvas.
        art::rounded(c, {3, 3, c.w - 6, c.h - 6}, 10);
        stroke(c, rgb(0xffd84a), 5);
        art::rounded(c, {3, 3, c.w - 6, c.h - 6}, 10);
        stroke(c, rgb(0xfff6c0), 1.5);
        break;
    case Kind::clear: break;
    }
}

void frames(art::Context& ctx, const std::string& plist, std::initializer_list<Recipe> rs) {
    auto sheet = ctx.sheet(plist);
    // The lambda takes its own copy of the recipe, as the list's elements last only as long as the
    // caller's statement. Each one becomes a frame of its own name and size in the one sheet.
    for (const Recipe& r : rs) sheet.frame(r.name, r.w, r.h, [r](Canvas& c) { draw(c, r); });
}

// Uses the same draw as the frames, but each recipe becomes an image of its own instead of part of
// a sheet.
void images(art::Context& ctx, std::initializer_list<Recipe> rs) {
    for (const Recipe& r : rs) ctx.image(r.name, r.w, r.h, [r](Canvas& c) { draw(c, r); });
}

}  // namespace kit
