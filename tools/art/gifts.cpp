// Gifts thrown between seats: the pictures of the player pop-up's grid and of the flights, the parts of each
// gift's frame animation (sized by the gift's own descriptor, gift/<k>/config.json), and the burst's file.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "window_kit.h"

namespace {

// The burst movement each gift plays, as the gift player maps them.
const std::pair<int, int> kBurstOfGift[] = {{6, 0}, {8, 1}, {2, 2}, {7, 3}, {9, 4}};

int sizeOf(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? int(std::lround(it->get<double>())) : 0;
}

// Arrival frame i of n: the gift swells while a ring of sparks spreads and fades.
void arrival(art::Canvas& c, int k, int i, int n) {
    double t = n > 1 ? double(i - 1) / (n - 1) : 1;
    double cx = c.w / 2, cy = c.h / 2, s = std::min(c.w, c.h);
    for (int p = 0; p < 10; ++p) {
        double a = p * M_PI / 5 + t * 0.6;
        double r = s * (0.18 + 0.3 * t);
        cairo_new_sub_path(c.cr);
        cairo_arc(c.cr, cx + std::cos(a) * r, cy + std::sin(a) * r, s * 0.035 * (1.2 - t), 0, 2 * M_PI);
        c.set(art::rgb(p % 2 ? 0xffd84a : 0xff7a5a, 1 - t * 0.8));
        cairo_fill(c.cr);
    }
    double k0 = 0.55 + 0.3 * std::sin(t * M_PI);
    cairo_save(c.cr);
    cairo_translate(c.cr, cx * (1 - k0), cy * (1 - k0));
    cairo_scale(c.cr, k0, k0);
    cairo_push_group(c.cr);
    art::Canvas inner{c.cr, c.w, c.h};
    kit::gift(inner, k);
    cairo_pop_group_to_source(c.cr);
    cairo_paint_with_alpha(c.cr, 1 - t * t * 0.7);
    cairo_restore(c.cr);
}

// The burst behind a gift's arrival: a gold star.
void burst(art::Canvas& c) {
    double cx = c.w / 2, cy = c.h / 2, R = std::min(c.w, c.h) / 2 - 2;
    for (int p = 0; p < 16; ++p) {
        double a = p * M_PI / 8, r = p % 2 ? R * 0.45 : R;
        if (p == 0) cairo_move_to(c.cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        else cairo_line_to(c.cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(c.cr);
    c.set(art::rgb(0xffd84a, 0.9));
    cairo_fill(c.cr);
}

}  // namespace

ART_FAMILY(gifts) {
    for (int k = 0; k <= 4; ++k) {
        ctx.image("frame/hudongbiaoqing/move_img/" + std::to_string(k) + ".png", [k](art::Canvas& c) { kit::gift(c, k); });
        const std::string dir = "gift/" + std::to_string(k) + "/";
        auto cfg = nlohmann::json::parse(ctx.sourceText(dir + "config.json"), nullptr, false);
        if (!cfg.is_object()) {
            ctx.fail("no descriptor for gift " + std::to_string(k));
            continue;
        }
        ctx.image(dir + "duration.png", sizeOf(cfg, "move_width"), sizeOf(cfg, "move_height"),
                  [k](art::Canvas& c) { kit::gift(c, k); });
        int n = sizeOf(cfg, "end_count");
        for (int i = 1; i <= n && i <= 64; ++i)
            ctx.image(dir + "end" + std::to_string(i) + ".png", sizeOf(cfg, "end_width"), sizeOf(cfg, "end_height"),
                      [k, i, n](art::Canvas& c) { arrival(c, k, i, n); });
    }
    // The burst: one picture a movement; the gifts' own movements carry their gift.
    std::vector<std::string> bursts;
    for (int m = 0; m < 10; ++m) {
        int k = -1;
        for (auto [movement, g] : kBurstOfGift)
            if (movement == m) k = g;
        bursts.push_back("hudong" + std::to_string(m) + ".png");
        ctx.image("frame/hudongbiaoqing/" + bursts.back(), 200, 200, [k](art::Canvas& c) {
            burst(c);
            if (k < 0) return;
            cairo_translate(c.cr, c.w * 0.25, c.h * 0.25);
            art::Canvas middle{c.cr, c.w * 0.5, c.h * 0.5};
            kit::gift(middle, k);
        });
    }
    ctx.file("frame/hudongbiaoqing/hudong.ExportJson", kit::animationFile("hudong", bursts));
}
