// The art generator: draws every image, sprite sheet and bitmap font the packages load, from code, into the
// build tree (<build>/art/<package folder>/...), so that "../5000/x.png" asked from the package folder lands
// in the sibling folder <build>/art/5000/ as it does on a phone.
//
// Adding a family: write one source file in tools/art/ (CMake picks it up) that holds a table of recipes
// and one ART_FAMILY(name) { ... } block turning the table into files through the Context:
//
//     namespace {
//     struct Head { int n; art::Rgb coat; };
//     const Head kHeads[] = {{1, art::rgb(0x3b6fb6)}, {2, art::rgb(0xb64a3b)}};
//     }
//     ART_FAMILY(heads) {
//         for (const auto& h : kHeads)
//             ctx.image("pelmoramajiang/image/head/" + std::to_string(h.n) + ".png", [&](art::Canvas& c) {
//                 art::panel(c, {0, 0, c.w, c.h}, {.top = h.coat, .bottom = art::shade(h.coat, 0.7)});
//             });
//     }
//
// ART_FAMILY_IN(name, "3002") does the same for another package's folder. Paths are relative to the package
// folder, exactly as the package names them ("../5000/x.png" for the host's folders). A sheet is made with
// ctx.sheet("layout3d/plist/cards.plist") and filled with frame(name, draw); it is packed and written with
// its .png after the last family, so families may share a sheet. A bitmap font is ctx.font("x.fnt", style,
// glyphs); labelled buttons in their looks come from a table through ctx.buttons(table). Sizes come from the
// package's size manifests (sizes-*.json) whenever the manifest knows the name, so no layout moves; give a
// size only for names the manifests do not hold. Everything is drawn with the system CJK font the renderer
// uses; output is byte-for-byte the same on every run (tests/art checks it).
#pragma once
#include <cairo.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace art {

inline constexpr const char* kFont = "WenQuanYi Micro Hei";

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};
constexpr Rgb rgb(unsigned hex, double a = 1) {
    return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, a};
}
// Darker (k < 1) or lighter (k > 1) towards white.
Rgb shade(Rgb c, double k);

// The room's shared colours, so every family's buttons and panels look of one set.
namespace palette {
inline constexpr Rgb green = rgb(0x2e9e4f), orange = rgb(0xe88a1a), blue = rgb(0x2f78c4), red = rgb(0xc9372c),
                     purple = rgb(0x8a4cc2), grey = rgb(0x8a8f98), gold = rgb(0xe6b422), ink = rgb(0x3a2410),
                     wood = rgb(0x8a5a2b);
}

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

// A drawing surface in y-down pixels, origin at the top-left corner.
struct Canvas {
    cairo_t* cr;
    double w, h;
    void set(Rgb c) const { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
};
using Draw = std::function<void(Canvas&)>;

// ---------------------------------------------------------------- drawing helpers

void rounded(Canvas& c, Box b, double radius);  // path only
void fill(Canvas& c, Box b, Rgb col, double radius = 0);
void vgradient(Canvas& c, Box b, Rgb top, Rgb bottom, double radius = 0);
// Fills the current path with a gradient pattern running from one colour to another; takes the pattern.
void fillPath(Canvas& c, cairo_pattern_t* p, Rgb from, Rgb to, bool keepPath = false);

struct PanelStyle {
    Rgb top = rgb(0xf4e6c8), bottom = rgb(0xdcc59a);
    Rgb border = rgb(0x8a6435);
    double radius = 14, line = 3;
    bool gloss = true;
};
// A rounded panel with a vertical gradient, a border and a soft highlight; scales cleanly as nine-slice.
void panel(Canvas& c, Box b, const PanelStyle& s = {});

struct TextStyle {
    double size = 24;
    Rgb color = rgb(0xffffff);
    Rgb outline = rgb(0, 0);  // alpha 0: none
    double outlineWidth = 0;
    bool bold = true;
    double align = 0.5;  // 0 left, 0.5 centre, 1 right (within the box)
};
// Text centred vertically in the box, shrunk to fit its width.
void text(Canvas& c, const std::string& s, Box b, const TextStyle& st);
// Width and height of a text at a size (pixels).
std::pair<double, double> measure(const std::string& s, double size, bool bold = true);

enum class Look { normal, pressed, disabled };
struct ButtonStyle {
    Rgb face = rgb(0x2e9e4f);
    Rgb label = rgb(0xffffff);
    double radius = 18;
    double fontSize = 0;  // 0: from the height
};
// A labelled button in one of its three looks.
void button(Canvas& c, Box b, const std::string& label, const ButtonStyle& s, Look look = Look::normal);
// A round icon button with a glyph or short text.
void roundButton(Canvas& c, Box b, const std::string& label, Rgb face, Look look = Look::normal);
// A labelled button as a recipe: a sheet frame (or an image file when sheet is null), round or oblong.
struct LabelledButton {
    const char* sheet;
    const char* name;
    const char* label;
    Rgb face;
    Look look = Look::normal;
    bool round = false;
    int w = 0, h = 0;  // only for names the size manifests do not hold
};
void button(Canvas& c, const LabelledButton& b);
// A "×" close cross in a circle.
void closeCross(Canvas& c, Box b, Rgb face = rgb(0xc0392b));

// ---------------------------------------------------------------- outputs

class Sheet {
public:
    explicit Sheet(std::string plist) : _plist(std::move(plist)) {}
    void frame(const std::string& name, double w, double h, Draw d);
    const std::string& plist() const { return _plist; }
    std::vector<std::string> names() const;
    // Packs the frames on shelves (no rotation, no trimming) and writes the .png and the .plist.
    bool write(const std::string& plistPath) const;
private:
    struct Item { std::string name; int w, h; Draw draw; };
    std::string _plist;
    std::vector<Item> _items;
};

struct FontStyle {
    double size = 32;          // the glyphs' em; a line is this and the outline above and below
    Rgb top = rgb(0xffffff), bottom = rgb(0xffe27a);
    Rgb outline = rgb(0x6b3a10);
    double outlineWidth = 3;
};

class Context {
public:
    // outRoot: where the package folders are written; packagesDir: the source folder holding them, whose
    // size manifests ("sizes.json", "sizes-*.json") give the sizes.
    Context(std::string outRoot, std::string packagesDir) : _root(std::move(outRoot)), _src(std::move(packagesDir)) {}
    void setPackage(const std::string& package);

    // The manifest's size of a file path or frame name.
    std::optional<std::pair<int, int>> manifest(const std::string& name) const;
    // The text of a file of the package's source folder ("" when missing), such as a descriptor whose
    // numbers a family follows.
    std::string sourceText(const std::string& path) const;

    // One image file (PNG data, also for ".jpg" names), sized by the manifest or by w x h.
    void image(const std::string& path, Draw d) { image(path, 0, 0, std::move(d)); }
    void image(const std::string& path, int w, int h, Draw d);
    // A sheet of the current package, written when every family has run (so several families may fill one
    // sheet). Frames are sized by the manifest or by the given size.
    class SheetRef {
    public:
        SheetRef(Context& ctx, Sheet& s) : _ctx(ctx), _s(s) {}
        void frame(const std::string& name, Draw d) { frame(name, 0, 0, std::move(d)); }
        void frame(const std::string& name, int w, int h, Draw d);
    private:
        Context& _ctx;
        Sheet& _s;
    };
    SheetRef sheet(const std::string& plist);
    // A bitmap font: the .fnt and its page image "<name>.png" beside it.
    void font(const std::string& fnt, const FontStyle& st, const std::string& glyphs);
    // Every button of a recipe table.
    template <size_t N> void buttons(const LabelledButton (&table)[N]) {
        for (const auto& b : table) {
            Draw d = [&b](Canvas& c) { button(c, b); };
            if (b.sheet) sheet(b.sheet).frame(b.name, b.w, b.h, d);
            else image(b.name, b.w, b.h, d);
        }
    }
    // A text file (animation descriptors and the like).
    void file(const std::string& path, const std::string& content);

    // Writes the sheets; counts failures.
    void finish();
    int failures() const { return _failures; }
    const std::vector<std::string>& written() const { return _written; }
    std::string fullPath(const std::string& path) const;  // package-relative -> on disk
    void fail(const std::string& what);

private:
    std::string _root, _src, _package;
    std::map<std::string, std::map<std::string, std::pair<int, int>>> _sizes;  // by package
    std::vector<std::pair<std::string, std::unique_ptr<Sheet>>> _sheets;  // by package
    std::vector<std::string> _written;
    int _failures = 0;
};

// ---------------------------------------------------------------- families

struct Family {
    const char* name;
    const char* package;  // folder of the package the paths are relative to
    void (*make)(Context&);
};
int registerFamily(Family f);
const std::vector<Family>& families();

}  // namespace art

#define ART_FAMILY_IN(id, pkg)                                                          \
    static void art_family_##id(art::Context& ctx);                                   \
    [[maybe_unused]] static const int art_family_reg_##id =                           \
        art::registerFamily({#id, pkg, &art_family_##id});                            \
    static void art_family_##id([[maybe_unused]] art::Context& ctx)
#define ART_FAMILY(id) ART_FAMILY_IN(id, "225")
