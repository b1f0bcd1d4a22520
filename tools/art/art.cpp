// The generator's core: drawing helpers, PNG, sheet and bitmap-font writers, the family registry.
#include "art.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "eng/render.h"

namespace fs = std::filesystem;

namespace art {

// At or below 1, k scales the channels. Above 1, each channel covers k - 1 of its remaining way to
// white, which it reaches at k = 2. A channel of 0.6 becomes 0.3 at k = 0.5 and 0.7 at k = 1.25.
// Alpha is left alone.
Rgb shade(Rgb c, double k) {
    if (k <= 1) return {c.r * k, c.g * k, c.b * k, c.a};
    double t = std::min(1.0, k - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// ---------------------------------------------------------------- shapes

void rounded(Canvas& c, Box b, double r) {
    // The radius is held to half the shorter side, so opposite arcs cannot overlap: a 40 x 20 box
    // asked for 14 gets 10. A negative radius becomes 0 and takes the plain rectangle.
    r = std::max(0.0, std::min({r, b.w / 2, b.h / 2}));
    // Without a new sub-path, cairo_arc would first draw a line from the current point to the
    // start of the arc.
    cairo_new_sub_path(c.cr);
    if (r <= 0) {
        cairo_rectangle(c.cr, b.x, b.y, b.w, b.h);
        return;
    }
    // With y pointing down the angles run clockwise: top right, bottom right, bottom left, top
    // left. Cairo joins each arc to the end of the one before, which gives the straight edges.
    cairo_arc(c.cr, b.x + b.w - r, b.y + r, r, -M_PI / 2, 0);
    cairo_arc(c.cr, b.x + b.w - r, b.y + b.h - r, r, 0, M_PI / 2);
    cairo_arc(c.cr, b.x + r, b.y + b.h - r, r, M_PI / 2, M_PI);
    cairo_arc(c.cr, b.x + r, b.y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(c.cr);
}

void fill(Canvas& c, Box b, Rgb col, double radius) {
    rounded(c, b, radius);
    c.set(col);
    cairo_fill(c.cr);
}

void fillPath(Canvas& c, cairo_pattern_t* p, Rgb from, Rgb to, bool keepPath) {
    cairo_pattern_add_color_stop_rgba(p, 0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(p, 1, to.r, to.g, to.b, to.a);
    cairo_set_source(c.cr, p);
    if (keepPath) cairo_fill_preserve(c.cr);
    else cairo_fill(c.cr);
    // The context holds its own reference to its source, so this drops the caller's. Pass a
    // freshly created pattern and do not use it afterwards.
    cairo_pattern_destroy(p);
}

void vgradient(Canvas& c, Box b, Rgb top, Rgb bottom, double radius) {
    rounded(c, b, radius);
    // Both ends share the same x, so the colour changes with y alone, from the box's top edge to
    // its bottom edge.
    fillPath(c, cairo_pattern_create_linear(0, b.y, 0, b.y + b.h), top, bottom);
}

void panel(Canvas& c, Box b, const PanelStyle& s) {
    // A stroke lies half on either side of its path, so the path is inset by half the line. A box
    // 100 wide with a line of 3 gets a path from 1.5 to 98.5, and the border ends exactly at the
    // box's edges.
    double half = s.line / 2;
    Box in{b.x + half, b.y + half, b.w - s.line, b.h - s.line};
    // A box no larger than its own border has no room for a face, and nothing is drawn.
    if (in.w <= 0 || in.h <= 0) return;
    vgradient(c, in, s.top, s.bottom, s.radius);
    if (s.gloss) {
        // The highlight is a square-cornered strip, so it is clipped to the rounded shape. The
        // clip must be undone before the border is stroked, or the outer half of the line would be
        // cut away.
        cairo_save(c.cr);
        rounded(c, in, s.radius);
        cairo_clip(c.cr);
        Box g{in.x, in.y, in.w, std::min(in.h * 0.45, in.h)};
        vgradient(c, g, rgb(0xffffff, 0.28), rgb(0xffffff, 0.0), 0);
        cairo_restore(c.cr);
    }
    if (s.line > 0) {
        rounded(c, in, s.radius);
        c.set(s.border);
        cairo_set_line_width(c.cr, s.line);
        cairo_stroke(c.cr);
    }
}

// ---------------------------------------------------------------- text

namespace {
// Used for both measuring and drawing, so the two agree on font and size. The caller owns the
// returned layout and must release it with g_object_unref.
PangoLayout* layoutFor(cairo_t* cr, const std::string& s, double size, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Fixed font options, so the glyphs do not depend on the machine's settings.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
    cairo_font_options_destroy(fo);
    PangoFontDescription* fd = pango_font_description_from_string(kFont);
    // An absolute size is in pixels, so the result does not depend on a screen resolution. Sizes
    // under 1 are raised to 1.
    pango_font_description_set_absolute_size(fd, std::max(1.0, size) * PANGO_SCALE);
    if (bold) pango_font_description_set_weight(fd, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(layout, s.c_str(), int(s.size()));
    return layout;
}

// A scratch context for measuring.
cairo_t* scratch() {
    // Created once and kept for the whole process, so callers must not destroy it. Layouts are
    // measured on it and never painted, so its tiny size does not matter.
    static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    static cairo_t* cr = cairo_create(s);
    return cr;
}
}  // namespace

namespace {
// The baseline's depth below the top of a line of the font at that size.
double baselineOf(double size) {
    PangoLayout* l = layoutFor(scratch(), "0", size, true);
    // Pango reports in units of 1/PANGO_SCALE pixel. The fraction is kept here, and font() rounds
    // once, after adding its own offsets.
    double base = double(pango_layout_get_baseline(l)) / PANGO_SCALE;
    g_object_unref(l);
    return base;
}
}  // namespace

// Returns the logical extents, so spaces count towards the width and the height is that of the
// line, not of the ink.
std::pair<double, double> measure(const std::string& s, double size, bool bold) {
    PangoLayout* l = layoutFor(scratch(), s, size, bold);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    g_object_unref(l);
    return {double(logical.width), double(logical.height)};
}

void text(Canvas& c, const std::string& s, Box b, const TextStyle& st) {
    if (s.empty()) return;
    PangoLayout* l = layoutFor(c.cr, s, st.size, st.bold);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    // The outline sticks out on both sides of the text, so its width is taken off the box twice.
    double room = b.w - 2 * st.outlineWidth;
    // Text is squeezed horizontally and never stretched. With a box of 100 and an outline of 2 the
    // room is 96, so a text 120 wide gets k = 0.8, while one 60 wide keeps 1.
    double k = logical.width > room && logical.width > 0 ? room / logical.width : 1.0;
    double w = logical.width * k;
    // Centre the ink vertically: labels look centred by their glyphs, not by the line's ascent.
    double inkMid = ink.y + ink.height / 2.0;
    // The align factor hands out the spare room: 60 pixels of text in a room of 96 leave 36, and
    // 0.5 puts 18 of them on the left.
    double x = b.x + st.outlineWidth + (room - w) * st.align;
    double y = b.y + b.h / 2 - inkMid;
    cairo_save(c.cr);
    cairo_translate(c.cr, x, y);
    cairo_scale(c.cr, k, 1);
    // Cancels the left offset of the logical box, so the scaled text starts exactly at the
    // translated x.
    cairo_move_to(c.cr, -logical.x, 0);
    pango_cairo_layout_path(c.cr, l);
    // The stroke is centred on the glyph's edge, so it is drawn at twice the outline width and the
    // fill then covers its inner half. The order matters, and the path has to survive the stroke
    // for the fill to use it.
    if (st.outlineWidth > 0 && st.outline.a > 0) {
        c.set(st.outline);
        cairo_set_line_width(c.cr, st.outlineWidth * 2);
        cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(c.cr);
    }
    c.set(st.color);
    cairo_fill(c.cr);
    cairo_restore(c.cr);
    g_object_unref(l);
}

// ---------------------------------------------------------------- buttons

void button(Canvas& c, Box b, const std::string& label, const ButtonStyle& s, Look look) {
    Rgb face = s.face, lab = s.label;
    if (look == Look::disabled) {
        // The grey follows the mean of the face's channels, compressed and lifted so that dark
        // faces stay visible: black gives 0.25, and the default green, with a mean of 0.37, about
        // 0.55.
        double g = (face.r + face.g + face.b) / 3 * 0.8 + 0.25;
        face = {g, g, g, 1};
        lab = rgb(0xe8e8e8);
    }
    double press = look == Look::pressed ? 0.78 : 1.0;
    // The strip of base showing under the face: 8% of the height but at least 3 pixels, so 4.8 for
    // a button 60 high.
    double depth = std::max(3.0, b.h * 0.08);
    double r = std::min(s.radius, b.h / 2);
    // Base (the button's thickness), then the face lifted above it.
    fill(c, {b.x + 1, b.y + 2, b.w - 2, b.h - 3}, shade(face, 0.45), r);
    // A pressed face slides down by 35% of the depth and keeps its height, so less of the base
    // shows. On a button 60 high the visible strip shrinks from 4.8 to about 3.1 pixels.
    double lift = look == Look::pressed ? depth * 0.35 : 0;
    Box top{b.x + 1, b.y + 1 + lift, b.w - 2, b.h - 2 - depth};
    vgradient(c, top, shade(face, 1.25 * press), shade(face, 0.92 * press), r);
    cairo_save(c.cr);
    rounded(c, top, r);
    cairo_clip(c.cr);
    vgradient(c, {top.x, top.y, top.w, top.h * 0.48}, rgb(0xffffff, 0.35 * press), rgb(0xffffff, 0.05), 0);
    cairo_restore(c.cr);
    rounded(c, top, r);
    c.set(shade(face, 0.55));
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    // This local hides the filesystem alias of the same name within the function. Without a given
    // size, the label takes 52% of the face's height.
    double fs = s.fontSize > 0 ? s.fontSize : top.h * 0.52;
    // The label's box is inset by 0.4 of the radius at each end, which keeps the text off the
    // rounded corners; text() squeezes it if it is still too wide.
    text(c, label, {top.x + r * 0.4, top.y, top.w - r * 0.8, top.h},
         {.size = fs, .color = lab, .outline = shade(face, 0.4), .outlineWidth = std::max(1.0, fs / 14)});
}

void roundButton(Canvas& c, Box b, const std::string& label, Rgb face, Look look) {
    // The largest square that fits, less a pixel on every side, is centred in the box. Half its
    // side as radius makes the base round; the face is shorter by the depth, so rounded() clamps
    // the radius further there.
    double d = std::min(b.w, b.h) - 2;
    Box sq{b.x + (b.w - d) / 2, b.y + (b.h - d) / 2, d, d};
    button(c, sq, label, {.face = face, .radius = d / 2, .fontSize = d * 0.42}, look);
}

void button(Canvas& c, const LabelledButton& b) {
    // A recipe fills its whole canvas, so the size comes from the frame or image it is drawn into,
    // not from the recipe's own w and h.
    if (b.round) roundButton(c, {0, 0, c.w, c.h}, b.label, b.face, b.look);
    else button(c, {0, 0, c.w, c.h}, b.label, {.face = b.face, .radius = c.h * 0.3}, b.look);
}

void closeCross(Canvas& c, Box b, Rgb face) {
    double d = std::min(b.w, b.h) - 4;
    double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    // Unlike rounded(), this opens no sub-path, so it relies on an empty current path. Each
    // cairo_fill clears the path, which keeps the second disc apart from the first.
    cairo_arc(c.cr, cx, cy, d / 2, 0, 2 * M_PI);
    c.set(shade(face, 0.6));
    cairo_fill(c.cr);
    cairo_arc(c.cr, cx, cy, d / 2 - 2, 0, 2 * M_PI);
    c.set(face);
    cairo_fill(c.cr);
    // Half the extent of each arm. For d = 40 the rim has a radius of 20, the disc 18, the arms
    // reach 8 from the centre and the line is 4 wide.
    double a = d * 0.2;
    cairo_move_to(c.cr, cx - a, cy - a);
    cairo_line_to(c.cr, cx + a, cy + a);
    cairo_move_to(c.cr, cx + a, cy - a);
    cairo_line_to(c.cr, cx - a, cy + a);
    c.set(rgb(0xffffff));
    cairo_set_line_width(c.cr, std::max(2.0, d * 0.1));
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(c.cr);
}

// ---------------------------------------------------------------- files

namespace {
bool ensureDir(const std::string& file) {
    std::error_code ec;
    // Folders that already exist are not an error, so many files can go into the same one.
    fs::create_directories(fs::path(file).parent_path(), ec);
    return !ec;
}

// The art is read back on every visit: packed small.
bool writePng(cairo_surface_t* s, const std::string& path) {
    return ensureDir(path) && eng::render::writeSurface(s, path, eng::render::PngPacking::small);
}

bool writeText(const std::string& path, const std::string& content) {
    if (!ensureDir(path)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return bool(out);
}

std::string xmlEscape(const std::string& s) {
    std::string o;
    // Working character by character in one pass means the ampersands of the inserted entities are
    // not escaped again. Quotes stay as they are, since names are written between tags, not in
    // attributes.
    for (char ch : s) {
        if (ch == '&') o += "&amp;";
        else if (ch == '<') o += "&lt;";
        else if (ch == '>') o += "&gt;";
        else o += ch;
    }
    return o;
}

// Draws into a clipped w x h cell at (x, y) of cr.
void drawCell(cairo_t* cr, int x, int y, int w, int h, const Draw& d) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, w, h);
    // Drawing that runs over the edge is cut here, so it cannot spill into a neighbouring frame of
    // the sheet.
    cairo_clip(cr);
    cairo_new_path(cr);
    // The recipe sees its own origin at (0, 0) and its own size, so the same one works for a
    // single image and for a cell of a sheet.
    Canvas c{cr, double(w), double(h)};
    d(c);
    cairo_restore(cr);
    cairo_new_path(cr);  // the path is not part of the saved state: none may reach the next cell
}

struct Placed {
    int x, y;
};
// Shelf packing: tallest first, rows up to `width`; returns places in the given order and the used height.
std::vector<Placed> shelfPack(const std::vector<std::pair<int, int>>& sizes, int width, int pad, int& height) {
    // Indices are sorted instead of the sizes, so every place can be stored under its original
    // index. The stable sort keeps equal heights in the given order, and the layout repeats from
    // run to run.
    std::vector<size_t> order(sizes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
    std::vector<Placed> at(sizes.size());
    int x = pad, y = pad, row = 0;
    for (size_t i : order) {
        auto [w, h] = sizes[i];
        // The test on x lets an item too wide for the row stand alone rather than open an empty
        // row. With width 256 and pad 2, three 100 x 50 items land at (2,2), (104,2) and (2,54),
        // and the used height is 106.
        if (x + w + pad > width && x > pad) {
            y += row + pad;
            x = pad;
            row = 0;
        }
        at[i] = {x, y};
        x += w + pad;
        row = std::max(row, h);
    }
    height = y + row + pad;
    return at;
}

// The texture width, of the powers of two from 256 that hold the widest frame, that packs into the least area.
int packWidth(const std::vector<std::pair<int, int>>& sizes, int pad) {
    int widest = 0;
    for (auto [w, h] : sizes) widest = std::max(widest, w + 2 * pad);
    // The result when the widest frame exceeds 4096, since the loop then skips every width it
    // tries.
    int best = std::max(256, widest);
    double bestArea = -1;
    for (int width = 256; width <= 4096; width *= 2) {
        if (width < widest) continue;
        int height = 0;
        shelfPack(sizes, width, pad, height);
        double area = double(width) * height;
        // A tie keeps the narrower texture. For three 100 x 50 items with pad 2, width 256 needs
        // 256 x 106 = 27136 and width 512 needs 512 x 54 = 27648, so 256 wins.
        if (bestArea < 0 || area < bestArea) {
            bestArea = area;
            best = width;
        }
    }
    return best;
}
}  // namespace

void Sheet::frame(const std::string& name, double w, double h, Draw d) {
    // The recipe is stored here and runs in write(), so anything it captures by reference must
    // live until then. Sizes are rounded to whole pixels, at least 1. Duplicate names are not
    // checked here but in SheetRef::frame.
    _items.push_back({name, std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h))), std::move(d)});
}

std::vector<std::string> Sheet::names() const {
    std::vector<std::string> n;
    for (auto& i : _items) n.push_back(i.name);
    return n;
}

bool Sheet::write(const std::string& plistPath) const {
    constexpr int pad = 2;
    std::vector<std::pair<int, int>> sizes;
    for (auto& i : _items) sizes.push_back({i.w, i.h});
    int width = packWidth(sizes, pad), height = 0;
    // packWidth returns just the width, so the frames are packed once more. The same input gives
    // the same layout it measured.
    auto at = shelfPack(sizes, width, pad, height);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, std::max(1, height));
    cairo_t* cr = cairo_create(s);
    for (size_t i = 0; i < _items.size(); ++i) drawCell(cr, at[i].x, at[i].y, _items[i].w, _items[i].h, _items[i].draw);
    cairo_destroy(cr);
    std::string png = fs::path(plistPath).replace_extension(".png").string();
    // A failed image is remembered rather than returned at once: the plist is still written, and
    // the result is true only if both succeed.
    bool ok = writePng(s, png);
    cairo_surface_destroy(s);

    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    // Frames by name, so the file does not depend on the order of the recipes.
    std::vector<size_t> byName(_items.size());
    for (size_t i = 0; i < byName.size(); ++i) byName[i] = i;
    // Again indices are sorted, because at[] and _items are paired by the original index.
    std::stable_sort(byName.begin(), byName.end(), [&](size_t a, size_t b) { return _items[a].name < _items[b].name; });
    for (size_t i : byName) {
        const Item& it = _items[i];
        o << "<key>" << xmlEscape(it.name) << "</key>\n<dict>\n"
          << "<key>frame</key><string>{{" << at[i].x << "," << at[i].y << "},{" << it.w << "," << it.h
          << "}}</string>\n<key>offset</key><string>{0,0}</string>\n<key>rotated</key><false/>\n"
          << "<key>sourceColorRect</key><string>{{0,0},{" << it.w << "," << it.h << "}}</string>\n"
          << "<key>sourceSize</key><string>{" << it.w << "," << it.h << "}</string>\n</dict>\n";
    }
    // Just the file name is stored, since the image lies beside the plist.
    std::string tex = fs::path(png).filename().string();
    o << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
      << "<key>realTextureFileName</key><string>" << tex << "</string>\n"
      << "<key>size</key><string>{" << width << "," << height << "}</string>\n"
      << "<key>textureFileName</key><string>" << tex << "</string>\n</dict>\n</dict>\n</plist>\n";
    return writeText(plistPath, o.str()) && ok;
}

// ---------------------------------------------------------------- context

void Context::setPackage(const std::string& package) {
    _package = package;
    // Manifests are read once per package. finish() switches packages again for each sheet and
    // relies on this being cheap.
    if (_sizes.count(package)) return;
    auto& sizes = _sizes[package];
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing folder sets the error code and ends the loop, which leaves the package with an
    // empty size table.
    for (fs::directory_iterator it(fs::path(_src) / package, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        // rfind with position 0 tests for a prefix.
        if (n == "sizes.json" || (n.rfind("sizes-", 0) == 0 && it->path().extension() == ".json"))
            files.push_back(it->path());
    }
    // Directory order is unspecified, and emplace below keeps the first entry for a name, so
    // sorting decides which file wins. As '-' sorts before '.', a "sizes-*.json" file takes
    // precedence over "sizes.json".
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f);
        // With exceptions turned off, broken JSON yields a discarded value. That is not an object,
        // so the file is skipped.
        auto j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object()) continue;
        // Entries that do not start with two numbers are ignored, and elements after the second
        // are not read.
        for (auto& [k, v] : j.items())
            if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number())
                sizes.emplace(k, std::make_pair(int(std::lround(v[0].get<double>())), int(std::lround(v[1].get<double>()))));
    }
}

// Looks only in the current package, so the answer for one name can change after setPackage.
std::optional<std::pair<int, int>> Context::manifest(const std::string& name) const {
    auto p = _sizes.find(_package);
    if (p == _sizes.end()) return std::nullopt;
    auto it = p->second.find(name);
    if (it == p->second.end()) return std::nullopt;
    return it->second;
}

std::string Context::sourceText(const std::string& path) const {
    std::ifstream in(fs::path(_src) / _package / path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Context::fullPath(const std::string& path) const {
    // The check is purely lexical and does not touch the disk. With root "out" and package "225",
    // "../5000/x.png" becomes "out/5000/x.png" and passes, while "../../x.png" leaves the root and
    // gives an empty string, which callers treat as a bad path.
    fs::path full = (fs::path(_root) / _package / path).lexically_normal();
    fs::path root = fs::path(_root).lexically_normal();
    auto rel = full.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return {};
    return full.string();
}


void Context::fail(const std::string& what) {
    // Reports and counts, but does not stop the run, so one bad recipe does not keep the others
    // from being drawn.
    ++_failures;
    std::fprintf(stderr, "art: %s\n", what.c_str());
}

void Context::image(const std::string& path, int w, int h, Draw d) {
    // The manifest overrides a size passed in. The overload without a size passes 0 x 0, which
    // fails below unless the manifest knows the path.
    if (auto m = manifest(path)) std::tie(w, h) = *m;
    std::string full = fullPath(path);
    if (w <= 0 || h <= 0 || full.empty()) return fail("no size or bad path for " + path);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    // The recipe runs right away here, unlike that of a sheet frame, which waits for finish().
    drawCell(cr, 0, 0, w, h, d);
    cairo_destroy(cr);
    if (!writePng(s, full)) fail("cannot write " + full);
    cairo_surface_destroy(s);
    _written.push_back(full);
}

Context::SheetRef Context::sheet(const std::string& plist) {
    for (auto& [pkg, s] : _sheets)
        if (pkg == _package && s->plist() == plist) return SheetRef(*this, *s);
    // Sheets are held by unique_ptr, so their addresses stay put when the vector grows and
    // SheetRefs handed out earlier remain valid until finish() clears the list.
    _sheets.emplace_back(_package, std::make_unique<Sheet>(plist));
    return SheetRef(*this, *_sheets.back().second);
}

void Context::SheetRef::frame(const std::string& name, int w, int h, Draw d) {
    if (auto m = _ctx.manifest(name)) std::tie(w, h) = *m;
    if (w <= 0 || h <= 0) return _ctx.fail("no size for frame " + name + " of " + _s.plist());
    // A plist holds one entry per name, so a second frame of the same name counts as a failure and
    // the first drawing stays.
    for (const auto& n : _s.names())
        if (n == name) return _ctx.fail("frame " + name + " drawn twice in " + _s.plist());
    _s.frame(name, w, h, std::move(d));
}

void Context::finish() {
    for (auto& [pkg, s] : _sheets) {
        // fullPath() resolves against the current package, so each sheet's own package has to be
        // restored first. Afterwards the package of the last sheet remains current.
        setPackage(pkg);
        std::string full = fullPath(s->plist());
        if (full.empty() || !s->write(full)) fail("cannot write sheet " + s->plist());
        else _written.push_back(full);
    }
    // A second call then writes nothing again. SheetRefs obtained earlier must not be used after
    // this.
    _sheets.clear();
}

void Context::file(const std::string& path, const std::string& content) {
    std::string full = fullPath(path);
    if (full.empty() || !writeText(full, content)) return fail("cannot write " + path);
    _written.push_back(full);
}

namespace {
// Splits UTF-8 text into one string per character and appends the matching code points to ids,
// index for index.
std::vector<std::string> codePoints(const std::string& s, std::vector<unsigned>& ids) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // A sequence cut off at the end of the text is limited to the bytes that are left, so
        // nothing is read past it.
        n = std::min(n, s.size() - i);
        // The mask strips the length bits from the lead byte, and each following byte adds six
        // bits. E4 B8 80 has n = 3: E4 & 0F = 4, then 0x138, then 0x4E00.
        unsigned cp = n == 1 ? c : (c & (0xFF >> (n + 1)));
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(s.substr(i, n));
        ids.push_back(cp);
        i += n;
    }
    return out;
}
}  // namespace

void Context::font(const std::string& fnt, const FontStyle& st, const std::string& glyphs) {
    std::string full = fullPath(fnt);
    if (full.empty()) return fail("bad font path " + fnt);
    std::vector<unsigned> ids;
    auto chars = codePoints(glyphs, ids);
    // Glyphs are drawn one em of the font's size high, so that an ideograph fills the line between the outlines
    // and a digit four fifths of it: a label reads at the size it is shown. The line's top lies a little above
    // the em's, where the ideographs' ink begins.
    const double em = st.size, ow = st.outlineWidth, lift = 0.06 * em;
    // Every glyph image is a full line high. The default style, size 32 with an outline of 3,
    // gives 38.
    const int cellH = int(std::ceil(st.size + 2 * ow));
    struct Metric {
        double advance;  // the font's own, plus the outline on one side so that outlines do not overrun
        int xoffset;     // from the pen to the image's left edge
    };
    std::vector<std::pair<int, int>> sizes;
    std::vector<Metric> metrics;
    for (auto& ch : chars) {
        PangoLayout* l = layoutFor(scratch(), ch, em, true);
        PangoRectangle logical;
        pango_layout_get_extents(l, nullptr, &logical);
        g_object_unref(l);
        const double advance = double(logical.width) / PANGO_SCALE;
        // The glyph with its outline and a pixel to spare on either side.
        const int w = std::max(1, int(std::ceil(advance + 2 * ow + 2)));
        sizes.push_back({w, cellH});
        // The extra width is split evenly around the advance, and the added outline is shared
        // between both sides. An advance of 20 with an outline of 3 gives an image 28 wide, an
        // offset of 1.5 - 4 = -2.5, rounded to -3, and an xadvance of 23.
        metrics.push_back({advance + ow, int(std::lround(ow / 2 - (w - advance) / 2))});
    }
    // The padding of 1 matches the spacing=1,1 written into the .fnt below.
    int width = packWidth(sizes, 1), height = 0;
    auto at = shelfPack(sizes, width, 1, height);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, std::max(1, height));
    cairo_t* cr = cairo_create(s);
    for (size_t i = 0; i < chars.size(); ++i) {
        drawCell(cr, at[i].x, at[i].y, sizes[i].first, sizes[i].second, [&](Canvas& c) {
            PangoLayout* l = layoutFor(c.cr, chars[i], em, true);
            PangoRectangle logical;
            pango_layout_get_extents(l, nullptr, &logical);
            // The pen at the image's left edge less the offset, the em's top at the line's top less the lift.
            cairo_move_to(c.cr, ow / 2 - metrics[i].xoffset - double(logical.x) / PANGO_SCALE, ow - lift);
            pango_cairo_layout_path(c.cr, l);
            if (ow > 0) {
                c.set(st.outline);
                cairo_set_line_width(c.cr, ow * 2);
                cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(c.cr);
            }
            // The gradient covers the middle of the line, for a 38-pixel line from 7.6 to 30.4.
            // Above and below that the end colours continue unchanged.
            fillPath(c, cairo_pattern_create_linear(0, c.h * 0.2, 0, c.h * 0.8), st.top, st.bottom);
            g_object_unref(l);
        });
    }
    cairo_destroy(cr);
    std::string png = fs::path(full).replace_extension(".png").string();
    if (!writePng(s, png)) fail("cannot write " + png);
    cairo_surface_destroy(s);

    std::string face = fs::path(fnt).stem().string();
    // The same vertical offset at which the glyphs were drawn plus the font's own baseline depth,
    // so the two must change together.
    const int base = int(std::lround(ow - lift + baselineOf(em)));
    std::ostringstream o;
    o << "info face=\"" << face << "\" size=" << cellH << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 "
      << "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n"
      << "common lineHeight=" << cellH << " base=" << base << " scaleW=" << width << " scaleH=" << height
      << " pages=1 packed=0\n"
      << "page id=0 file=\"" << fs::path(png).filename().string() << "\"\n"
      << "chars count=" << chars.size() << "\n";
    // The records follow the order of the glyph string. As every image is a full line high,
    // yoffset is 0 for all of them.
    for (size_t i = 0; i < chars.size(); ++i)
        o << "char id=" << ids[i] << " x=" << at[i].x << " y=" << at[i].y << " width=" << sizes[i].first
          << " height=" << sizes[i].second << " xoffset=" << metrics[i].xoffset << " yoffset=0 xadvance="
          << std::max(1, int(std::lround(metrics[i].advance))) << " page=0 chnl=15\n";
    if (!writeText(full, o.str())) fail("cannot write " + full);
    _written.push_back(full);
    _written.push_back(png);
}

// ---------------------------------------------------------------- registry

namespace {
std::vector<Family>& registry() {
    // Built on the first call, so families can register from static initialisers of other source
    // files whatever order those run in.
    static std::vector<Family> r;
    return r;
}
}  // namespace

int registerFamily(Family f) {
    registry().push_back(f);
    // The count gives the ART_FAMILY macros a value with which to initialise a static constant,
    // and that initialisation is what triggers the registration.
    return int(registry().size());
}

const std::vector<Family>& families() {
    // By name, so the order of the run does not hang on the link order.
    static bool sorted = false;
    // Sorting happens on the first call only, so all families must be registered before then. One
    // added later would stay at the end.
    if (!sorted) {
        // The names are C strings, so one side is turned into a std::string to compare the text
        // rather than the pointers.
        std::sort(registry().begin(), registry().end(),
                  [](const Family& a, const Family& b) { return std::string(a.name) < b.name; });
        sorted = true;
    }
    return registry();
}

}  // namespace art
