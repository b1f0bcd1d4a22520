// The full-table frame drawn by the renderer against the same boxes, images and strings drawn straight with
// Cairo and Pango, and the time of writing the picture as PNG against drawing it.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <map>
#include <unistd.h>

#include "bench.h"
#include "eng/director.h"
#include "eng/render.h"
#include "eng/widgets.h"

namespace bench {

namespace {

// Draws what the renderer draws for a placeholder table, in the plainest way: one fill and one outline per
// box, one layout per string, each image painted scaled into its box.
class Baseline {
public:
    explicit Baseline(cairo_t* cr) : _cr(cr), _layout(pango_cairo_create_layout(cr)) {}
    ~Baseline() {
        for (auto& [k, f] : _fonts) pango_font_description_free(f);
        for (auto& [k, s] : _images)
            if (s) cairo_surface_destroy(s);
        g_object_unref(_layout);
    }
    void node(eng::Node* n, const cairo_matrix_t& parent, bool root) {
        if (!n->isVisible()) return;
        const eng::Node::Affine a = root ? n->nodeToWorldTransform() : n->nodeToParentTransform();
        cairo_matrix_t local, m;
        cairo_matrix_init(&local, a.a, a.b, a.c, a.d, a.tx, a.ty);
        cairo_matrix_multiply(&m, &local, &parent);
        for (auto& c : n->getChildren())
            if (c->getLocalZOrder() < 0) node(c.get(), m, false);
        cairo_set_matrix(_cr, &m);
        self(n);
        for (auto& c : n->getChildren())
            if (c->getLocalZOrder() >= 0) node(c.get(), m, false);
    }

private:
    void self(eng::Node* n) {
        eng::Size box = n->getContentSize();
        if (auto t = dynamic_cast<eng::Text*>(n)) return text(t->getString(), t->getFontSize(), box);
        if (auto b = dynamic_cast<eng::Button*>(n)) {
            texture(b->currentTexture(), box);
            return text(b->getTitleText(), b->getTitleFontSize(), box);
        }
        if (auto iv = dynamic_cast<eng::ImageView*>(n)) return texture(iv->texture(), box);
        if (auto s = dynamic_cast<eng::Sprite*>(n)) return texture(s->texture(), box);
        if (dynamic_cast<eng::LayerColor*>(n)) {
            cairo_rectangle(_cr, 0, 0, box.width, box.height);
            cairo_set_source_rgb(_cr, 0.1, 0.3, 0.2);
            cairo_fill(_cr);
        }
    }
    void texture(const eng::TextureInfo& t, eng::Size box) {
        if (box.width <= 0 || box.height <= 0 || t.name.empty()) return;
        if (cairo_surface_t* img = image(t.fullPath)) {
            cairo_save(_cr);
            cairo_translate(_cr, 0, box.height);
            cairo_scale(_cr, box.width / cairo_image_surface_get_width(img),
                        -box.height / cairo_image_surface_get_height(img));
            cairo_set_source_surface(_cr, img, 0, 0);
            cairo_paint(_cr);
            cairo_restore(_cr);
            return;
        }
        cairo_rectangle(_cr, 0, 0, box.width, box.height);
        cairo_set_source_rgba(_cr, 0.55, 0.7, 0.9, 0.18);
        cairo_fill(_cr);
        cairo_rectangle(_cr, 0.5, 0.5, box.width - 1, box.height - 1);
        cairo_set_source_rgba(_cr, 0.8, 0.9, 1, 0.9);
        cairo_set_line_width(_cr, 1);
        cairo_stroke(_cr);
        if (box.width >= 12 && box.height >= 10) {
            std::string label = std::filesystem::path(t.name).stem().string();
            cairo_save(_cr);
            cairo_rectangle(_cr, 0, 0, box.width, box.height);
            cairo_clip(_cr);
            cairo_translate(_cr, 2, box.height - 1);
            cairo_scale(_cr, 1, -1);
            show(label, 9);
            cairo_restore(_cr);
        }
    }
    void text(const std::string& s, float size, eng::Size box) {
        if (s.empty() || size <= 0) return;
        cairo_save(_cr);
        cairo_translate(_cr, 0, box.height);
        cairo_scale(_cr, 1, -1);
        cairo_set_source_rgb(_cr, 1, 1, 1);
        show(s, size);
        cairo_restore(_cr);
    }
    void show(const std::string& s, float size) {
        PangoFontDescription*& fd = _fonts[size];
        if (!fd) {
            fd = pango_font_description_from_string("WenQuanYi Micro Hei");
            pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
        }
        pango_layout_set_font_description(_layout, fd);
        pango_layout_set_text(_layout, s.c_str(), int(s.size()));
        cairo_move_to(_cr, 0, 0);
        pango_cairo_update_layout(_cr, _layout);
        pango_cairo_show_layout(_cr, _layout);
    }
    cairo_surface_t* image(const std::string& path) {
        if (path.empty()) return nullptr;
        auto [it, fresh] = _images.try_emplace(path, nullptr);
        if (fresh) {
            it->second = cairo_image_surface_create_from_png(path.c_str());
            if (cairo_surface_status(it->second) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(it->second);
                it->second = nullptr;
            }
        }
        return it->second;
    }

    cairo_t* _cr;
    PangoLayout* _layout;
    std::map<float, PangoFontDescription*> _fonts;
    std::map<std::string, cairo_surface_t*> _images;
};

double baselineNs(eng::Node* root) {
    double t0 = nowNs();
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1334, 750);
    cairo_t* cr = cairo_create(surf);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    {
        cairo_matrix_t screen;
        cairo_matrix_init(&screen, 1, 0, 0, -1, 0, 750);
        Baseline b(cr);
        b.node(root, screen, true);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    double t = nowNs() - t0;
    cairo_surface_destroy(surf);
    return t;
}

}  // namespace

void renderBench(Table& out) {
    eng::Node* root = eng::Director::instance().getRunningScene();
    if (!root) return;
    const std::string png =
        (std::filesystem::temp_directory_path() / ("mj_bench_" + std::to_string(::getpid()) + ".png")).string();
    std::vector<double> ours, straight, write;
    for (int i = 0; i < 25; ++i) {
        straight.push_back(baselineNs(root));
        double t0 = nowNs();
        cairo_surface_t* img = eng::render::draw(root);
        ours.push_back(nowNs() - t0);
        t0 = nowNs();
        eng::render::writeSurface(img, png);
        write.push_back(nowNs() - t0);
        cairo_surface_destroy(img);
    }
    std::filesystem::remove(png);
    out.add("render_ms %.2f baseline_ms %.2f png_ms %.2f", median(ours) / 1e6, median(straight) / 1e6,
            median(write) / 1e6);
    out.add("render_ratio %.3f", median(ours) / median(straight));
    out.add("png_ratio %.3f", median(write) / median(ours));
}

}  // namespace bench
