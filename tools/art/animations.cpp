// The skeletal animations' pictures: for each animation file, the pictures its descriptor (beside it in the
// package folder) names, at the descriptor's size, and the animation file itself listing them.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "art.h"

namespace {
using art::Canvas;
using art::Rgb;
using art::rgb;
namespace pal = art::palette;

struct Look {
    const char* label;
    Rgb color;
    void (*draw)(Canvas&, const Look&);
    // Where the picture stands in the canvas: the word's box of a burst, the die's box of a die (all zero: the
    // whole canvas).
    art::Box at{};
    int pips = 0;  // a die's number
};

art::Box boxOf(const Canvas& c, const Look& l) { return l.at.w > 0 ? l.at : art::Box{0, 0, c.w, c.h}; }

// A starburst behind a big word, as the claims and the win show.
void burst(Canvas& c, const Look& l) {
    const art::Box b = boxOf(c, l);
    double cx = b.x + b.w / 2, cy = b.y + b.h / 2, r = std::min(b.w, b.h) * 0.48;
    cairo_new_path(c.cr);
    for (int i = 0; i < 24; ++i) {
        double a = i * M_PI / 12, k = i % 2 ? 0.62 : 1.0;
        cairo_line_to(c.cr, cx + std::cos(a) * r * k * b.w / std::min(b.w, b.h) * 0.9, cy + std::sin(a) * r * k);
    }
    cairo_close_path(c.cr);
    art::fillPath(c, cairo_pattern_create_radial(cx, cy, 4, cx, cy, r * 1.2), rgb(0xfff6c0, 0.95),
                  art::shade(l.color, 1.0) /* edge */);
    std::string s = l.label;
    double size = s.size() > 3 ? b.h * 0.42 : b.h * 0.62;
    art::text(c, s, b, {.size = size, .color = l.color, .outline = rgb(0xffffff), .outlineWidth = 4});
}

void tag(Canvas& c, const Look& l) {
    art::panel(c, {0, 0, c.w, c.h}, {.top = art::shade(l.color, 1.2), .bottom = l.color, .border = rgb(0xffffff),
                                     .radius = c.h / 2, .line = 3});
    art::text(c, l.label, {0, 0, c.w, c.h}, {.size = c.h * 0.5, .color = rgb(0xffffff), .outline = pal::ink,
                                             .outlineWidth = 2});
}

// The ready tag stands between a side seat's head and the clock, and under the top seat's name: the pill keeps
// to the lower part of its canvas so that the name above it stays clear.
void readyTag(Canvas& c, const Look& l) {
    const double top = std::round(c.h * 0.38);
    art::Canvas pill{c.cr, c.w, c.h - top};
    cairo_save(c.cr);
    cairo_translate(c.cr, 0, top);
    tag(pill, l);
    cairo_restore(c.cr);
}

// A die showing its number, the one and the four in red as dice have them.
void die(Canvas& c, const Look& l) {
    const art::Box b = boxOf(c, l);
    art::panel(c, b, {.top = rgb(0xffffff), .bottom = rgb(0xe6e0d6), .border = rgb(0x8a8070), .radius = b.w * 0.18,
                      .line = 2});
    // Pip places on a 3 x 3 grid (column, row), by number.
    static const std::vector<std::pair<int, int>> kPips[7] = {
        {},
        {{1, 1}},
        {{0, 0}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
    };
    const int n = std::clamp(l.pips, 1, 6);
    const bool red = n == 1 || n == 4;
    const double r = b.w * (n == 1 ? 0.15 : 0.085);
    for (auto [col, row] : kPips[n]) {
        cairo_arc(c.cr, b.x + b.w * (0.25 + 0.25 * col), b.y + b.h * (0.25 + 0.25 * row), r, 0, 2 * M_PI);
        c.set(red ? pal::red : l.color);
        cairo_fill(c.cr);
    }
}

// The claims that show their tiles put the word at the left of the canvas and the tiles in a row beside it
// (the bones' places in the descriptor); the others show the word in the middle.
constexpr art::Box kWordAside{0, 0, 160, 160}, kWordAlone{112, 0, 240, 160};
// The two dice stand 26 apart; each draws its die towards its own side so that they stand clear of each other.
constexpr art::Box kDieLeft{4, 8, 64, 64}, kDieRight{82, 8, 64, 64};

std::map<std::string, Look> diceLooks() {
    std::map<std::string, Look> out;
    for (int n = 1; n <= 6; ++n) {
        out["dh_shaizi_" + std::to_string(n) + "_L"] = {"", rgb(0x2a2a2a), die, kDieLeft, n};
        out["dh_shaizi_" + std::to_string(n) + "_R"] = {"", rgb(0x2a2a2a), die, kDieRight, n};
    }
    return out;
}

struct Animation {
    const char* file;  // as the package loads it
    std::map<std::string, Look> looks;  // by the descriptor's picture name (its file stem)
};
const Animation kAnimations[] = {
    {"layout3d/animation/dh_cpght.ExportJson",
     {{"dh_peng", {"碰", pal::blue, burst, kWordAside}}, {"dh_chi", {"吃", pal::green, burst, kWordAside}},
      {"dh_gang", {"杠", pal::purple, burst, kWordAside}}, {"dh_gang_an", {"暗杠", pal::purple, burst, kWordAlone}},
      {"dh_hu", {"胡", pal::red, burst, kWordAlone}}, {"dh_ting", {"听", pal::orange, burst, kWordAlone}}}},
    {"pelmoramajiang/image/animation/dh_mj_hupai", {{"dh_mj_hupai_hu", {"胡了", pal::red, burst}}}},
    {"pelmoramajiang/image/animation/dh_zbz", {{"dh_zbz_ready", {"已准备", pal::green, readyTag}}}},
    {"pelmoramajiang/image/animation/vuk_ppdh", {{"vuk_ppdh_matching", {"正在匹配玩家…", pal::blue, tag}}}},
    {"pelmoramajiang/image/animation/dh_shaizi", diceLooks()},
};

std::string descriptorOf(const std::string& file) {
    auto dot = file.find_last_of('.'), slash = file.find_last_of('/');
    return (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? file.substr(0, dot) : file) +
           ".json";
}

std::string stemOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string n = slash == std::string::npos ? path : path.substr(slash + 1);
    return n.substr(0, n.find_last_of('.'));
}

}  // namespace

ART_FAMILY(animations) {
    for (const auto& a : kAnimations) {
        std::string file = a.file, folder = file.substr(0, file.find_last_of('/') + 1);
        auto d = nlohmann::json::parse(ctx.sourceText(descriptorOf(file)), nullptr, false);
        if (!d.is_object()) {
            ctx.fail("no descriptor for " + file);
            continue;
        }
        int w = 100, h = 100;
        if (auto s = d.find("size"); s != d.end() && s->is_array() && s->size() == 2)
            w = (*s)[0].get<int>(), h = (*s)[1].get<int>();
        std::vector<std::string> parts;
        if (d.contains("image") && d["image"].is_string()) parts.push_back(d["image"]);
        if (d.contains("images") && d["images"].is_object())
            for (auto& [m, p] : d["images"].items())
                if (p.is_string()) parts.push_back(p);
        for (const auto& p : parts) {
            auto look = a.looks.find(stemOf(p));
            if (look == a.looks.end()) {
                ctx.fail("no look for " + p + " of " + file);
                continue;
            }
            ctx.image(folder + p, w, h, [&look](Canvas& c) { look->second.draw(c, look->second); });
        }
        ctx.file(file, nlohmann::json({{"armature", stemOf(file)}, {"parts", parts}}).dump() + "\n");
    }
}
