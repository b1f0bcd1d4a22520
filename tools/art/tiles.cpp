// The tile kit's sheets: faces of every tile value upright (own hand, top seat, piles) and turned for the side
// seats, the bodies and backs of every side, corner marks, ting marks, meld arrows and the discard pointer.
#include <string>
#include <vector>

#include "art.h"
#include "game_art.h"

namespace {
using art::Box;
using art::Canvas;
using art::Rgb;
using art::rgb;

const Rgb kIvory = rgb(0xf7f2e2), kIvoryEdge = rgb(0xd9cfb2), kBack = rgb(0x2f8f5b), kBackEdge = rgb(0x1d5e3b);
const Rgb kInk = rgb(0x1d2a55), kRed = rgb(0xc8242b), kGreen = rgb(0x1f8a3c), kBlue = rgb(0x1f5fb0);

// ---------------------------------------------------------------- faces

const char* const kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

// Places of the circles of 1..9 in a unit box (centres).
struct Pip { double x, y; };
const std::vector<Pip> kPips[] = {
    {{.5, .5}},
    {{.5, .25}, {.5, .75}},
    {{.22, .2}, {.5, .5}, {.78, .8}},
    {{.28, .27}, {.72, .27}, {.28, .73}, {.72, .73}},
    {{.25, .22}, {.75, .22}, {.5, .5}, {.25, .78}, {.75, .78}},
    {{.28, .18}, {.72, .18}, {.28, .5}, {.72, .5}, {.28, .82}, {.72, .82}},
    {{.2, .13}, {.5, .25}, {.8, .37}, {.28, .6}, {.72, .6}, {.28, .86}, {.72, .86}},
    {{.28, .12}, {.72, .12}, {.28, .38}, {.72, .38}, {.28, .62}, {.72, .62}, {.28, .88}, {.72, .88}},
    {{.2, .17}, {.5, .17}, {.8, .17}, {.2, .5}, {.5, .5}, {.8, .5}, {.2, .83}, {.5, .83}, {.8, .83}},
};

// A filled disc.
void disc(Canvas& c, double x, double y, double r, Rgb colour) {
    cairo_arc(c.cr, x, y, r, 0, 2 * M_PI);
    c.set(colour);
    cairo_fill(c.cr);
}

void circle(Canvas& c, double x, double y, double r, Rgb ring) {
    disc(c, x, y, r, ring);
    disc(c, x, y, r * 0.72, kIvory);
    disc(c, x, y, r * 0.5, ring);
    disc(c, x, y, r * 0.2, kIvory);
}

// A pip for the small turned faces of the side seats: a solid ring round a bright centre, which stays a
// distinct dot where the fine rings of the upright face would blur.
void smallCircle(Canvas& c, double x, double y, double r, Rgb ring) {
    disc(c, x, y, r, ring);
    disc(c, x, y, r * 0.42, kIvory);
}

void circles(Canvas& c, Box b, int rank, bool small) {
    const auto& pips = kPips[rank - 1];
    double r = rank == 1 ? b.w * 0.42 : rank <= 2 ? b.w * 0.24 : rank <= 6 ? b.w * 0.2 : b.w * 0.155;
    if (rank >= 7) r = std::min(r, b.h * 0.11);
    for (size_t i = 0; i < pips.size(); ++i) {
        Rgb ring = rank == 1 ? kRed : (i % 3 == 0 ? kBlue : i % 3 == 1 ? kGreen : kRed);
        if (rank == 5 && i == 2) ring = kRed;
        const double x = b.x + pips[i].x * b.w, y = b.y + pips[i].y * b.h;
        if (small) smallCircle(c, x, y, r * 0.92, ring);
        else circle(c, x, y, r, ring);
    }
}

void stick(Canvas& c, double x, double y, double w, double h, Rgb col, bool small = false) {
    art::fill(c, {x - w / 2, y - h / 2, w, h}, col, w / 2);
    c.set(art::shade(col, 0.6));
    cairo_set_line_width(c.cr, std::max(1.0, w * 0.14));
    // Small sticks keep one joint, so that each reads as one stick rather than a hatched bar.
    for (double k : small ? std::vector<double>{0.5} : std::vector<double>{0.22, 0.5, 0.78}) {
        cairo_move_to(c.cr, x - w / 2, y - h / 2 + h * k);
        cairo_line_to(c.cr, x + w / 2, y - h / 2 + h * k);
    }
    cairo_stroke(c.cr);
}

// The one of bamboo: a bird standing on a stalk.
void bird(Canvas& c, Box b) {
    double cx = b.x + b.w / 2, cy = b.y + b.h * 0.45;
    cairo_save(c.cr);
    cairo_translate(c.cr, cx, cy);
    cairo_scale(c.cr, b.w / 100, b.h / 100);
    c.set(kGreen);
    cairo_move_to(c.cr, -30, 10);
    cairo_curve_to(c.cr, -40, -25, 15, -40, 30, -10);
    cairo_curve_to(c.cr, 40, 10, 10, 30, -30, 10);
    cairo_fill(c.cr);
    c.set(kRed);
    cairo_arc(c.cr, 22, -22, 11, 0, 2 * M_PI);
    cairo_fill(c.cr);
    cairo_move_to(c.cr, 31, -24);
    cairo_line_to(c.cr, 44, -20);
    cairo_line_to(c.cr, 31, -16);
    cairo_fill(c.cr);
    c.set(kBlue);
    cairo_move_to(c.cr, -28, 8);
    cairo_line_to(c.cr, -48, 30);
    cairo_line_to(c.cr, -22, 22);
    cairo_fill(c.cr);
    c.set(kInk);
    cairo_arc(c.cr, 24, -24, 2.5, 0, 2 * M_PI);
    cairo_fill(c.cr);
    cairo_set_line_width(c.cr, 3);
    cairo_move_to(c.cr, -4, 20);
    cairo_line_to(c.cr, -6, 40);
    cairo_move_to(c.cr, 6, 20);
    cairo_line_to(c.cr, 8, 40);
    cairo_stroke(c.cr);
    cairo_restore(c.cr);
}

// Stalk places of 2..9 bamboo, and the rows they stand in.
struct Stalks { int rows; std::vector<Pip> at; };
const Stalks kStalks[] = {
    {2, {{.5, .25}, {.5, .75}}},
    {2, {{.5, .25}, {.27, .75}, {.73, .75}}},
    {2, {{.28, .25}, {.72, .25}, {.28, .75}, {.72, .75}}},
    {2, {{.2, .25}, {.8, .25}, {.5, .5}, {.2, .75}, {.8, .75}}},
    {2, {{.2, .25}, {.5, .25}, {.8, .25}, {.2, .75}, {.5, .75}, {.8, .75}}},
    {3, {{.5, .17}, {.2, .5}, {.5, .5}, {.8, .5}, {.2, .83}, {.5, .83}, {.8, .83}}},
    {2, {{.14, .25}, {.38, .25}, {.62, .25}, {.86, .25}, {.14, .75}, {.38, .75}, {.62, .75}, {.86, .75}}},
    {3, {{.2, .17}, {.5, .17}, {.8, .17}, {.2, .5}, {.5, .5}, {.8, .5}, {.2, .83}, {.5, .83}, {.8, .83}}},
};

void bamboo(Canvas& c, Box b, int rank, bool small) {
    if (rank == 1) return bird(c, b);
    const Stalks& s = kStalks[rank - 2];
    // Small faces leave wider gaps between the rows, so that two rows of four never run into lines.
    const double across = rank == 8 ? (small ? 0.12 : 0.15) : 0.17;
    double h = b.h / s.rows * (small ? 0.7 : 0.84), w = std::min(b.w * across, h * (small ? 0.4 : 0.3));
    for (size_t i = 0; i < s.at.size(); ++i) {
        // The middle stalks of the odd ranks are red, as on the usual sets.
        bool red = (rank == 5 && i == 2) || (rank == 7 && i == 0) || (rank == 9 && i % 3 == 1);
        stick(c, b.x + s.at[i].x * b.w, b.y + s.at[i].y * b.h, w, h, red ? kRed : kGreen, small);
    }
}

void characters(Canvas& c, Box b, int rank) {
    art::text(c, kNumerals[rank - 1], {b.x, b.y, b.w, b.h * 0.46}, {.size = b.h * 0.42, .color = kInk});
    art::text(c, "萬", {b.x, b.y + b.h * 0.44, b.w, b.h * 0.56}, {.size = b.h * 0.52, .color = kRed});
}

struct Honour {
    int value;
    const char* glyph;
    Rgb color;
};
const Honour kHonours[] = {
    // The tiles' own script throughout, as on 萬 and 發: 東 and 蘭 in their full forms.
    {41, "東", kInk},   {42, "南", kInk},   {43, "西", kInk}, {44, "北", kInk}, {45, "中", kRed},
    {46, "發", kGreen}, {47, "", kBlue},     // the white dragon is a framed blank
    {50, "百搭", rgb(0xc07a00)}, {51, "春", kGreen}, {52, "夏", kRed}, {53, "秋", rgb(0xd06a10)},
    {54, "冬", kBlue}, {55, "梅", kRed}, {56, "蘭", rgb(0x7a3fb0)}, {57, "竹", kGreen}, {58, "菊", rgb(0xd06a10)},
};

// The face of a value in an upright box: ivory ground and the symbol. Small faces (the side seats' turned
// ones) draw their pips plainer, so that neighbouring ranks stay apart at their size.
void face(Canvas& c, Box b, int value, bool small = false) {
    art::fill(c, b, kIvory, b.w * 0.1);
    Box in{b.x + b.w * 0.1, b.y + b.h * 0.08, b.w * 0.8, b.h * 0.84};
    int suit = value / 10, rank = value % 10;
    if (suit == 1) return characters(c, in, rank);
    if (suit == 2) return circles(c, in, rank, small);
    if (suit == 3) return bamboo(c, in, rank, small);
    for (const auto& h : kHonours) {
        if (h.value != value) continue;
        if (value == 47) {
            Box f{in.x + in.w * 0.08, in.y + in.h * 0.1, in.w * 0.84, in.h * 0.8};
            art::rounded(c, f, 4);
            c.set(kBlue);
            cairo_set_line_width(c.cr, b.w * 0.07);
            cairo_stroke(c.cr);
            return;
        }
        std::string g = h.glyph;
        bool flower = value >= 50;
        double size = g.size() > 3 ? in.w * 0.5 : flower ? in.h * 0.5 : in.h * 0.62;
        Box t = flower && value > 50 ? Box{in.x, in.y + in.h * 0.12, in.w, in.h * 0.7} : in;
        if (g.size() > 3) {
            // Two characters, one above the other.
            art::text(c, g.substr(0, 3), {in.x, in.y, in.w, in.h / 2}, {.size = size, .color = h.color});
            art::text(c, g.substr(3), {in.x, in.y + in.h / 2, in.w, in.h / 2}, {.size = size, .color = h.color});
        } else {
            art::text(c, g, t, {.size = size, .color = h.color});
        }
        if (flower && value > 50)
            art::text(c, std::to_string((value - 51) % 4 + 1), {in.x, in.y, in.w * 0.3, in.h * 0.22},
                      {.size = in.h * 0.18, .color = kInk});
        return;
    }
}

std::vector<int> faceValues() {
    std::vector<int> v;
    for (int s : {10, 20, 30})
        for (int r = 1; r <= 9; ++r) v.push_back(s + r);
    for (int x = 41; x <= 47; ++x) v.push_back(x);
    for (int x = 50; x <= 58; ++x) v.push_back(x);
    return v;
}

// A face turned a quarter for the side seats: its top towards the table's middle.
void sideFace(Canvas& c, int value, bool left) {
    cairo_save(c.cr);
    if (left) {
        cairo_translate(c.cr, c.w, 0);
        cairo_rotate(c.cr, M_PI / 2);
    } else {
        cairo_translate(c.cr, 0, c.h);
        cairo_rotate(c.cr, -M_PI / 2);
    }
    face(c, {0, 0, c.h, c.w}, value, true);
    cairo_restore(c.cr);
}

// ---------------------------------------------------------------- bodies

// A tile seen from above at an angle: its top surface (ivory when it lies face up, the green back when face
// down or standing with its back to us) over a band of its thickness.
enum class Body { lyingUp, lyingDown, standingFront, standingBack, standingLeft, standingRight };
struct BodyRecipe {
    const char* name;
    const char* sheet;
    Body kind;
    double band;  // thickness band as a share of the height
};
const BodyRecipe kBodies[] = {
    {"bottom_hand_1.png", "cards", Body::standingFront, 0.2},
    {"bottom_extra_bg.png", "cards", Body::lyingUp, 0.15},
    {"left_extra_bg.png", "cards", Body::lyingUp, 0.2},
    {"right_extra_bg.png", "cards", Body::lyingUp, 0.2},
    {"bottom_extra_an.png", "backs", Body::lyingDown, 0.15},
    {"left_extra_an.png", "backs", Body::lyingDown, 0.2},
    {"right_extra_an.png", "backs", Body::lyingDown, 0.2},
    {"top_hand_1.png", "backs", Body::standingBack, 0.18},
    {"left_hand_1.png", "backs", Body::standingLeft, 0.12},
    {"right_hand_1.png", "backs", Body::standingRight, 0.12},
};

void body(Canvas& c, const BodyRecipe& r) {
    double rad = std::min(c.w, c.h) * 0.14, band = c.h * r.band;
    Box all{1, 1, c.w - 2, c.h - 2};
    switch (r.kind) {
    case Body::lyingUp:
    case Body::lyingDown: {
        bool up = r.kind == Body::lyingUp;
        // Underneath: the back layer; over it the ivory layer; the top surface.
        art::fill(c, all, kBackEdge, rad);
        art::fill(c, {all.x, all.y, all.w, all.h - band * 0.45}, up ? kIvoryEdge : art::shade(kIvoryEdge, 0.95), rad);
        Box top{all.x, all.y, all.w, all.h - band};
        if (up) art::vgradient(c, top, rgb(0xffffff), kIvory, rad);
        else art::vgradient(c, top, art::shade(kBack, 1.15), kBack, rad);
        break;
    }
    case Body::standingFront: {
        // The face towards the player, the top edge and a sliver of the back above it.
        art::fill(c, all, kBackEdge, rad);
        art::vgradient(c, {all.x, all.y + band * 0.35, all.w, all.h - band * 0.35}, kIvoryEdge, kIvoryEdge, rad);
        art::vgradient(c, {all.x, all.y + band, all.w, all.h - band}, rgb(0xffffff), kIvory, rad);
        break;
    }
    case Body::standingBack: {
        art::fill(c, all, kIvoryEdge, rad);
        art::vgradient(c, {all.x, all.y + band, all.w, all.h - band}, art::shade(kBack, 1.1), kBackEdge, rad);
        break;
    }
    case Body::standingLeft:
    case Body::standingRight: {
        // Seen from the side: the ivory face towards its player, the green back towards the middle.
        bool left = r.kind == Body::standingLeft;
        art::fill(c, all, kBackEdge, rad);
        double ivory = all.w * 0.42;
        Box face{left ? all.x : all.x + all.w - ivory, all.y, ivory, all.h - band};
        Box back{left ? all.x + ivory - 2 : all.x, all.y, all.w - ivory + 2, all.h - band};
        art::vgradient(c, back, art::shade(kBack, 1.15), kBack, rad);
        art::vgradient(c, face, rgb(0xffffff), kIvoryEdge, rad * 0.6);
        break;
    }
    }
    art::rounded(c, all, rad);
    c.set(rgb(0x000000, 0.35));
    cairo_set_line_width(c.cr, 1.2);
    cairo_stroke(c.cr);
}

// ---------------------------------------------------------------- marks

struct Corner {
    int id;
    const char* label;
    Rgb color;
};
// 1 the wild tile; 3..6 the count of stacked flowers; 2 and 7 spare marks.
const Corner kCorners[] = {{1, "财", rgb(0xe0a000)}, {2, "听", rgb(0x2f7fd0)}, {3, "×1", rgb(0xd05a20)},
                           {4, "×2", rgb(0xd05a20)}, {5, "×3", rgb(0xd05a20)}, {6, "×4", rgb(0xd05a20)},
                           {7, "宝", rgb(0x9a3fc0)}};
const int kCornerSides[] = {1, 2, 3, 4, 5, 6, 7};

void badge(Canvas& c, const std::string& label, Rgb col) {
    double d = std::min(c.w, c.h) - 2;
    cairo_arc(c.cr, c.w / 2, c.h / 2, d / 2, 0, 2 * M_PI);
    c.set(art::shade(col, 0.55));
    cairo_fill(c.cr);
    cairo_arc(c.cr, c.w / 2, c.h / 2, d / 2 - 1.5, 0, 2 * M_PI);
    c.set(col);
    cairo_fill(c.cr);
    art::text(c, label, {0, 0, c.w, c.h}, {.size = d * (label.size() > 3 ? 0.5 : 0.62), .color = rgb(0xffffff)});
}

// The wild tile's mark stands on the tile's upper rim, clear of the pips: its frame is centred over the
// face's corner pip, so the badge is drawn off the frame's centre by (dx, dy) pixels (y down), towards the
// rim above that pip and away from the neighbour that overlaps the tile.
struct WildPlace { int side; double dx, dy; };
const WildPlace kWildPlaces[] = {
    {1, -1, -10}, {4, -1, -10},  // upright faces: above the top left pip
    {7, 1, -10},                 // the own hand: above the top right pip
    {2, -9, -9}, {3, 9, -9},     // the side seats' turned faces, shown at 0.7
};
const WildPlace* wildPlace(int side) {
    for (const auto& w : kWildPlaces)
        if (w.side == side) return &w;
    return nullptr;
}

void wildMark(Canvas& c, const Corner& k, const WildPlace& w) {
    const double d = 16;
    cairo_save(c.cr);
    cairo_translate(c.cr, c.w / 2 + w.dx - d / 2, c.h / 2 + w.dy - d / 2);
    Canvas in{c.cr, d, d};
    badge(in, k.label, k.color);
    cairo_restore(c.cr);
}

struct Mark {
    const char* name;
    const char* label;
    Rgb color;
};
const Mark kTingMarks[] = {{"ting_tip.png", "听", rgb(0xe07a10)},
                           {"ting_tip_da.png", "大", rgb(0xd0302a)},
                           {"ting_tip_duo.png", "多", rgb(0x2f7fd0)}};

// An arrow pointing along (dx, dy) in y-down pixels.
void arrow(Canvas& c, double dx, double dy, Rgb col) {
    cairo_save(c.cr);
    cairo_translate(c.cr, c.w / 2, c.h / 2);
    cairo_rotate(c.cr, std::atan2(dy, dx));
    double s = std::min(c.w, c.h) / 2 - 2;
    cairo_move_to(c.cr, s, 0);
    cairo_line_to(c.cr, 0, -s * 0.8);
    cairo_line_to(c.cr, 0, -s * 0.35);
    cairo_line_to(c.cr, -s, -s * 0.35);
    cairo_line_to(c.cr, -s, s * 0.35);
    cairo_line_to(c.cr, 0, s * 0.35);
    cairo_line_to(c.cr, 0, s * 0.8);
    cairo_close_path(c.cr);
    c.set(col);
    cairo_fill_preserve(c.cr);
    c.set(art::shade(col, 0.5));
    cairo_set_line_width(c.cr, 1.5);
    cairo_stroke(c.cr);
    cairo_restore(c.cr);
}

// Towards the giver's view: left 1, down 2, right 3, up 4.
struct Dir { double dx, dy; };
const Dir kViews[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
const char* const kSides[] = {"bottom", "left", "right", "top"};

// The discard pointer's arrow and how far it bobs (pixels): the tip at most kPointerBob + kPointerLength
// from the frame's top, which leaves the lower part (over the tile's upper half) clear.
constexpr double kPointerLength = 15, kPointerWidth = 20, kPointerBob = 2;

// A downward arrow from y = top: a short stem and a broad head.
void pointer(Canvas& c, double top) {
    const double cx = c.w / 2, stem = kPointerWidth * 0.4, neck = top + kPointerLength * 0.45;
    cairo_move_to(c.cr, cx - stem / 2, top);
    cairo_line_to(c.cr, cx + stem / 2, top);
    cairo_line_to(c.cr, cx + stem / 2, neck);
    cairo_line_to(c.cr, cx + kPointerWidth / 2, neck);
    cairo_line_to(c.cr, cx, top + kPointerLength);
    cairo_line_to(c.cr, cx - kPointerWidth / 2, neck);
    cairo_line_to(c.cr, cx - stem / 2, neck);
    cairo_close_path(c.cr);
    const Rgb col = rgb(0xff5a3c);
    c.set(col);
    cairo_fill_preserve(c.cr);
    c.set(art::shade(col, 0.5));
    cairo_set_line_width(c.cr, 1.5);
    cairo_stroke(c.cr);
}

}  // namespace

ART_FAMILY(tiles) {
    auto cards = ctx.sheet(art::sheets::kitCards);
    auto backs = ctx.sheet(art::sheets::kitBacks);
    auto corners = ctx.sheet(art::sheets::kitCorners);
    for (int v : faceValues()) {
        std::string n = std::to_string(v);
        cards.frame("hand_card_" + n + ".png", [v](Canvas& c) { face(c, {0, 0, c.w, c.h}, v); });
        cards.frame("left_card_" + n + ".png", [v](Canvas& c) { sideFace(c, v, true); });
        cards.frame("right_card_" + n + ".png", [v](Canvas& c) { sideFace(c, v, false); });
    }
    for (const auto& b : kBodies)
        (std::string(b.sheet) == "cards" ? cards : backs).frame(b.name, [&b](Canvas& c) { body(c, b); });
    for (const auto& k : kCorners)
        for (int side : kCornerSides) {
            const std::string name = "corner_" + std::to_string(k.id) + "_" + std::to_string(side) + ".png";
            const WildPlace* wild = k.id == 1 ? wildPlace(side) : nullptr;
            if (wild) corners.frame(name, [&k, wild](Canvas& c) { wildMark(c, k, *wild); });
            else corners.frame(name, [&k](Canvas& c) { badge(c, k.label, k.color); });
        }
    for (const auto& m : kTingMarks) cards.frame(m.name, [&m](Canvas& c) { badge(c, m.label, m.color); });
    for (const char* side : kSides)
        for (int v = 1; v <= 4; ++v)
            cards.frame(std::string("direct_") + side + "_" + std::to_string(v) + ".png", [v](Canvas& c) {
                arrow(c, kViews[v - 1].dx, kViews[v - 1].dy, rgb(0xf0c020));
            });
    // The discard pointer bobs over six frames. Its foot stands on the tile's centre (anchor at the bottom
    // middle), so the arrow keeps to the frame's top part and its tip stays above the tile it points at,
    // rising and sinking within that part.
    for (int i = 1; i <= 6; ++i)
        cards.frame("card_point_" + std::to_string(i) + ".png", [i](Canvas& c) {
            const double lift = (1 - std::cos((i - 1) * M_PI / 3)) / 2 * kPointerBob;
            pointer(c, kPointerBob - lift);
        });
}
