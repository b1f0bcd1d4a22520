// The full-table frame drawn by the renderer against the same boxes, images and strings drawn straight with
// Cairo and Pango, and the time of writing the picture as PNG against drawing it.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <unistd.h>

#include "bench.h"
#include "eng/armature.h"
#include "eng/director.h"
#include "eng/render.h"
#include "eng/resources.h"
#include "eng/widgets.h"

namespace bench {

namespace {

// Decoded images by path, made once and kept across the timed passes.
class Images {
public:
    // Paths that failed to load are kept as null and have nothing to free.
    ~Images() {
        for (auto& [k, s] : _images)
            if (s) cairo_surface_destroy(s);
    }
    // The cache keeps ownership of the surface, so callers must not destroy it. Null means an
    // empty path or an image that could not be read.
    cairo_surface_t* get(const std::string& path) {
        if (path.empty()) return nullptr;
        // The null entry goes in first, so a path that fails is remembered and not tried again in
        // each pass.
        auto [it, fresh] = _images.try_emplace(path, nullptr);
        if (fresh) {
            it->second = cairo_image_surface_create_from_png(path.c_str());
            // On failure Cairo returns an error surface rather than null, and that one has to be
            // released too.
            if (cairo_surface_status(it->second) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(it->second);
                it->second = nullptr;
            }
        }
        return it->second;
    }

private:
    std::map<std::string, cairo_surface_t*> _images;
};

// Draws what the renderer draws for the table in the plainest way: each sheet frame's rectangle of its decoded
// image painted into its box, each bitmap-font glyph's rectangle into its cell, one layout per string, one fill
// and one outline per box of missing art.
class Baseline {
public:
    // The layout is made for this context, so a Baseline has to be gone before the context is
    // destroyed.
    Baseline(cairo_t* cr, Images& images) : _cr(cr), _images(images), _layout(pango_cairo_create_layout(cr)) {}
    ~Baseline() {
        for (auto& [k, f] : _fonts) pango_font_description_free(f);
        g_object_unref(_layout);
    }
    // Draws children with negative z, then the node, then the other children, keeping the order of
    // getChildren() within each group. Only the root uses its world transform; below it each
    // node's parent transform is multiplied onto the matrix handed down. Opacity multiplies the
    // same way: 128 under 128 gives about 0.25. An invisible node hides its whole subtree.
    void node(eng::Node* n, const cairo_matrix_t& parent, double parentAlpha, bool root) {
        if (!n->isVisible()) return;
        const eng::Node::Affine a = root ? n->nodeToWorldTransform() : n->nodeToParentTransform();
        cairo_matrix_t local, m;
        cairo_matrix_init(&local, a.a, a.b, a.c, a.d, a.tx, a.ty);
        // Cairo applies the first operand first: node to parent, then parent to screen.
        cairo_matrix_multiply(&m, &local, &parent);
        const double alpha = parentAlpha * n->getOpacity() / 255.0;
        for (auto& c : n->getChildren())
            if (c->getLocalZOrder() < 0) node(c.get(), m, alpha, false);
        // Set only now, because drawing the negative children has left their matrices in the
        // context.
        cairo_set_matrix(_cr, &m);
        self(n, alpha);
        for (auto& c : n->getChildren())
            if (c->getLocalZOrder() >= 0) node(c.get(), m, alpha, false);
    }

private:
    // The first cast that fits decides, so a type derived from another in this list has to be
    // tested before it. A node that fits none draws nothing itself, but node() still visits its
    // children.
    void self(eng::Node* n, double alpha) {
        const eng::Size box = n->getContentSize();
        if (auto l = dynamic_cast<eng::Layout*>(n)) {
            // The colour goes down before the image, which would otherwise be covered.
            if (l->getBackGroundColorType() == eng::Layout::BackGroundColorType::SOLID)
                fill(l->getBackGroundColor(), alpha * l->getBackGroundColorOpacity() / 255.0, box);
            return frame(l->backGroundImage(), box, alpha);
        }
        if (auto b = dynamic_cast<eng::Button*>(n)) {
            frame(b->currentTexture(), box, alpha);
            return text(b->getTitleText(), b->getTitleFontSize(), box);
        }
        if (auto iv = dynamic_cast<eng::ImageView*>(n))
            return frame(iv->texture(), box, alpha, iv->isFlippedX(), iv->isFlippedY());
        if (auto t = dynamic_cast<eng::Text*>(n)) return text(t->getString(), t->getFontSize(), box);
        if (auto t = dynamic_cast<eng::TextBMFont*>(n)) return bitmapText(*t, box, alpha);
        if (dynamic_cast<eng::LayerColor*>(n)) return fill(n->getDisplayedColor(), alpha, box);
        if (auto s = dynamic_cast<eng::Sprite*>(n))
            return frame(s->texture(), box, alpha, s->isFlippedX(), s->isFlippedY());
        if (auto pt = dynamic_cast<eng::ProgressTimer*>(n)) return progress(*pt, box, alpha);
        if (auto a = dynamic_cast<eng::Armature*>(n)) {
            eng::TextureInfo t;
            t.name = a->data().name;
            t.fullPath = a->currentImage();
            return frame(t, box, alpha);
        }
    }
    void fill(eng::Color3B c, double alpha, eng::Size box) {
        cairo_rectangle(_cr, 0, 0, box.width, box.height);
        cairo_set_source_rgba(_cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
        cairo_fill(_cr);
    }
    // The texture's rectangle of its image (stored turned a quarter clockwise when rotated) into the box.
    void frame(const eng::TextureInfo& t, eng::Size box, double alpha, bool flipX = false, bool flipY = false) {
        // A texture without a name draws nothing, while a named one whose image cannot be read
        // gets a placeholder.
        if (box.width <= 0 || box.height <= 0 || alpha <= 0 || t.name.empty()) return;
        cairo_surface_t* img = _images.get(t.fullPath);
        if (!img) return placeholder(t.name, box);
        eng::Rect r = t.rect;
        // An empty rectangle stands for the whole image.
        if (r.size.width <= 0 || r.size.height <= 0)
            r = eng::Rect(0, 0, float(cairo_image_surface_get_width(img)), float(cairo_image_surface_get_height(img)));
        const double w = r.size.width, h = r.size.height;
        cairo_save(_cr);
        // Node space has y going up and image rows go down, so the box is turned over: with a
        // height of 64, row 0 lands at y 64. The flips below then mirror within the box.
        cairo_translate(_cr, 0, box.height);
        cairo_scale(_cr, 1, -1);
        if (flipX) { cairo_translate(_cr, box.width, 0); cairo_scale(_cr, -1, 1); }
        if (flipY) { cairo_translate(_cr, 0, box.height); cairo_scale(_cr, 1, -1); }
        // From here on the units are image pixels, with w and h the upright size.
        cairo_scale(_cr, box.width / w, box.height / h);
        // A rotated piece is stored h wide and w tall. This maps a stored point (u, v) to (v, h -
        // u): for an upright 40x60 piece, the stored corner (60, 0) becomes the upright top left
        // (0, 0).
        if (t.rotated) {
            cairo_translate(_cr, 0, h);
            cairo_rotate(_cr, -M_PI / 2);
        }
        // The clip keeps neighbouring pieces of the sheet out, as the paint below would cover
        // everything; the offset of the source brings the piece's corner to the origin.
        cairo_rectangle(_cr, 0, 0, t.rotated ? h : w, t.rotated ? w : h);
        cairo_clip(_cr);
        cairo_set_source_surface(_cr, img, -r.origin.x, -r.origin.y);
        cairo_paint_with_alpha(_cr, alpha);
        cairo_restore(_cr);
    }
    void placeholder(const std::string& name, eng::Size box) {
        cairo_rectangle(_cr, 0, 0, box.width, box.height);
        cairo_set_source_rgba(_cr, 0.55, 0.7, 0.9, 0.18);
        cairo_fill(_cr);
        // The half-pixel inset lets a line one unit wide fill whole pixels when the box is
        // unscaled and on whole coordinates.
        cairo_rectangle(_cr, 0.5, 0.5, box.width - 1, box.height - 1);
        cairo_set_source_rgba(_cr, 0.8, 0.9, 1, 0.9);
        cairo_set_line_width(_cr, 1);
        cairo_stroke(_cr);
        // Smaller boxes have no room for the label, whose size is 9. The label is the bare file
        // name: "bench/tile_3.png" gives "tile_3".
        if (box.width >= 12 && box.height >= 10) {
            std::string label = std::filesystem::path(name).stem().string();
            cairo_save(_cr);
            cairo_rectangle(_cr, 0, 0, box.width, box.height);
            cairo_clip(_cr);
            cairo_translate(_cr, 2, box.height - 1);
            cairo_scale(_cr, 1, -1);
            show(label, 9);
            cairo_restore(_cr);
        }
    }
    // Each glyph's rectangle of the page image at the pen, moved on by its advance; one missing from the page
    // is drawn as a string.
    void bitmapText(const eng::TextBMFont& t, eng::Size box, double alpha) {
        const eng::BitmapFont& f = eng::FontCache::instance().font(t.getFntFile());
        const float lh = t.lineHeight();
        // Without glyphs or a page image the whole string is drawn as ordinary text, with the line
        // height as its size.
        if (f.glyphs.empty() || !_images.get(f.page)) return text(t.getString(), lh, box);
        // y goes up, so the pen starts at the top edge and drops by one line height a line.
        float top = box.height;
        for (const auto& line : eng::text_metrics::wrap(t.getString(), lh, 0)) {
            float x = 0;
            for (char32_t cp : eng::text_metrics::decodeUtf8(line)) {
                const float cell = eng::text_metrics::advance(f, cp);
                if (auto g = f.glyphs.find(cp); g != f.glyphs.end()) {
                    const eng::Rect& r = g->second.rect;
                    eng::TextureInfo ti;
                    // frame() skips textures without a name, so one is given even though the page
                    // is found by its path.
                    ti.name = t.getFntFile();
                    ti.fullPath = f.page;
                    ti.rect = r;
                    cairo_save(_cr);
                    // yoffset is measured down from the top of the line: with top 60, offset 4 and
                    // a glyph 20 high, the lower edge is at 36.
                    cairo_translate(_cr, x + g->second.xoffset, top - g->second.yoffset - r.size.height);
                    // The box is the glyph's own size, so it is drawn unscaled.
                    frame(ti, r.size, alpha);
                    cairo_restore(_cr);
                } else if (cp != U' ') {
                    cairo_save(_cr);
                    cairo_translate(_cr, x, top - lh);
                    text(eng::text_metrics::encodeUtf8(std::u32string(1, cp)), lh, eng::Size(cell, lh));
                    cairo_restore(_cr);
                }
                // Spaces and glyphs missing from the page move the pen too.
                x += cell;
            }
            top -= lh;
        }
    }
    // Clips to the part that is filled and then draws the sprite's whole frame, so the picture is
    // cut and not squeezed.
    void progress(const eng::ProgressTimer& pt, eng::Size box, double alpha) {
        eng::Sprite* s = pt.getSprite();
        const double p = pt.getPercentage() / 100.0;
        if (!s || p <= 0) return;
        cairo_save(_cr);
        const eng::Vec2 m = pt.getMidpoint();
        if (pt.getType() == eng::ProgressTimer::Type::BAR) {
            const eng::Vec2 r = pt.getBarChangeRate();
            // An axis with change rate 0 stays full and one with rate 1 follows the percentage.
            // The bar grows out of the midpoint: at 25 % with rate (1, 0), a midpoint x of 0
            // covers 0 to 0.25 of the width, and 0.5 covers 0.375 to 0.625.
            const double ax = (1 - r.x) + p * r.x, ay = (1 - r.y) + p * r.y;
            cairo_rectangle(_cr, (m.x - ax * m.x) * box.width, (m.y - ay * m.y) * box.height, ax * box.width,
                            ay * box.height);
        } else if (p < 1) {
            // The radius exceeds the box's diagonal, so for a midpoint inside the box the wedge
            // reaches past the corners. It starts straight up; with y going up, arc_negative runs
            // clockwise, and 25 % covers the quarter up and to the right.
            const double cx = m.x * box.width, cy = m.y * box.height, R = box.width + box.height + 1;
            cairo_move_to(_cr, cx, cy);
            cairo_line_to(_cr, cx, cy + R);
            if (pt.isReverseDirection()) cairo_arc(_cr, cx, cy, R, M_PI / 2, M_PI / 2 + p * 2 * M_PI);
            else cairo_arc_negative(_cr, cx, cy, R, M_PI / 2, M_PI / 2 - p * 2 * M_PI);
            cairo_close_path(_cr);
        } else {
            cairo_rectangle(_cr, 0, 0, box.width, box.height);
        }
        cairo_clip(_cr);
        // node() has counted only the timer's own opacity, so the sprite's is multiplied in here.
        frame(s->texture(), box, alpha * s->getOpacity() / 255.0, s->isFlippedX(), s->isFlippedY());
        cairo_restore(_cr);
    }
    // Starts at the top left of the box, in opaque white, without aligning or clipping; only the
    // height of the box is used.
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
        // A reference into the map: a new size starts as null and is filled in place, so each size
        // is parsed once per Baseline. The layout takes its own copy of the description, and the
        // destructor frees those in the map.
        PangoFontDescription*& fd = _fonts[size];
        if (!fd) {
            fd = pango_font_description_from_string("WenQuanYi Micro Hei");
            pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
        }
        pango_layout_set_font_description(_layout, fd);
        pango_layout_set_text(_layout, s.c_str(), int(s.size()));
        cairo_move_to(_cr, 0, 0);
        // The context's matrix has changed since the layout was last used, and Pango has to be
        // told before it lays out the text.
        pango_cairo_update_layout(_cr, _layout);
        pango_cairo_show_layout(_cr, _layout);
    }

    // The context and the images are borrowed; the layout and the font descriptions are owned.
    cairo_t* _cr;
    Images& _images;
    PangoLayout* _layout;
    std::map<float, PangoFontDescription*> _fonts;
};

// Times one whole picture, from creating the surface to flushing it; freeing the surface is left
// out. The images outlive the pass, but the layout and font descriptions are made anew in each.
double baselineNs(eng::Node* root, Images& images) {
    const eng::Size win = eng::Director::instance().getWinSize();
    const int w = int(std::lround(win.width)), h = int(std::lround(win.height));
    double t0 = nowNs();
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surf);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    {
        cairo_matrix_t screen;
        // Turns y-up window coordinates into rows: with h 750, y 750 is row 0.
        cairo_matrix_init(&screen, 1, 0, 0, -1, 0, h);
        // The inner block ends the Baseline before cairo_destroy, as its layout belongs to this
        // context.
        Baseline b(cr, images);
        b.node(root, screen, 1, true);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    double t = nowNs() - t0;
    cairo_surface_destroy(surf);
    return t;
}

}  // namespace

// Needs a running scene and adds no lines without one.
void renderBench(Table& out, int passes) {
    eng::Node* root = eng::Director::instance().getRunningScene();
    if (!root) return;
    const std::string png =
        (std::filesystem::temp_directory_path() / ("mj_bench_" + std::to_string(::getpid()) + ".png")).string();
    // One pass each before timing: the images are decoded and the fonts loaded outside the timed passes.
    Images images;
    baselineNs(root, images);
    cairo_surface_destroy(eng::render::draw(root));
    std::vector<double> ours, straight, write;
    for (int i = 0; i < passes; ++i) {
        // Both ways are timed in every pass, so a change in the machine's speed during the run
        // affects both alike.
        straight.push_back(baselineNs(root, images));
        double t0 = nowNs();
        cairo_surface_t* img = eng::render::draw(root);
        ours.push_back(nowNs() - t0);
        t0 = nowNs();
        // Writes the picture just drawn, so this time holds the encoding and the file output but
        // no drawing.
        eng::render::writeSurface(img, png);
        write.push_back(nowNs() - t0);
        cairo_surface_destroy(img);
    }
    std::filesystem::remove(png);
    out.add("render_ms %.2f baseline_ms %.2f png_ms %.2f", median(ours) / 1e6, median(straight) / 1e6,
            median(write) / 1e6);
    // Ratios of medians: 6 ms against a baseline of 4 ms gives 1.500, and above 1 the renderer is
    // the slower. png_ratio sets the writing against the renderer's own drawing time.
    out.add("render_ratio %.3f", median(ours) / median(straight));
    out.add("png_ratio %.3f", median(write) / median(ours));
}

}  // namespace bench
