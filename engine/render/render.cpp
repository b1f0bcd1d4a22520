// Draws a node tree to a PNG with Cairo (shapes, images) and Pango (text).
#include "eng/render.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <png.h>
#include <sys/mman.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "eng/armature.h"
#include "eng/director.h"
#include "eng/resources.h"
#include "eng/widgets.h"

namespace eng::render {

namespace {

constexpr const char* kFont = "WenQuanYi Micro Hei";

struct Tint { double r = 1, g = 1, b = 1; };

Tint tintOf(Color3B c) { return {c.r / 255.0, c.g / 255.0, c.b / 255.0}; }
Tint mul(Tint a, Color3B c) { return {a.r * c.r / 255.0, a.g * c.g / 255.0, a.b * c.b / 255.0}; }

// The region r of img (stored turned a quarter clockwise when rotated) as a new upright image, tinted;
// nullptr when it is too large.
cairo_surface_t* cut(cairo_surface_t* img, Rect r, bool rotated, Tint tint) {
    int w = std::max(1, int(std::lround(r.size.width))), h = std::max(1, int(std::lround(r.size.height)));
    if (w > 8192 || h > 8192) return nullptr;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* c = cairo_create(out);
    if (rotated) {
        // Stored turned a quarter clockwise in the sheet: turn it back.
        cairo_translate(c, 0, h);
        cairo_rotate(c, -M_PI / 2);
    }
    cairo_set_source_surface(c, img, -r.origin.x, -r.origin.y);
    cairo_paint(c);
    cairo_destroy(c);
    if (tint.r < 1 || tint.g < 1 || tint.b < 1) {
        cairo_surface_flush(out);
        unsigned char* d = cairo_image_surface_get_data(out);
        int stride = cairo_image_surface_get_stride(out);
        for (int y = 0; y < h; ++y) {
            auto* px = reinterpret_cast<uint32_t*>(d + y * stride);
            for (int x = 0; x < w; ++x) {
                uint32_t p = px[x];
                uint32_t a = p >> 24, rr = (p >> 16) & 255, gg = (p >> 8) & 255, bb = p & 255;
                rr = uint32_t(rr * tint.r + 0.5);
                gg = uint32_t(gg * tint.g + 0.5);
                bb = uint32_t(bb * tint.b + 0.5);
                px[x] = (a << 24) | (rr << 16) | (gg << 8) | bb;
            }
        }
        cairo_surface_mark_dirty(out);
    }
    return out;
}

// The upright region (x, y, w, h) of an image in four bytes a pixel, as an image of its own that reads the
// pixels where they are; the image outlives it. The unused byte of an opaque decoded image is 0xff, so the
// region reads as the opaque ARGB32 image a copy of it would be.
cairo_surface_t* viewOf(cairo_surface_t* img, int x, int y, int w, int h) {
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    if (!data) return nullptr;
    return cairo_image_surface_create_for_data(data + size_t(y) * size_t(stride) + size_t(x) * 4,
                                               CAIRO_FORMAT_ARGB32, w, h, stride);
}

// Pixel memory straight from the system, given back whole when the image goes; the length is kept in the page
// before the pixels. Up to a size no sound art passes, its pages are mapped at once rather than one fault at a
// time as the rows are written; a damaged file claiming a huge image gets pages only as rows arrive.
unsigned char* allocPixels(size_t bytes) {
    const size_t page = 4096, length = page + (bytes + page - 1) / page * page;
    const int populate = bytes <= (size_t(16) << 20) ? MAP_POPULATE : 0;
    void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    std::memcpy(p, &length, sizeof length);
    return static_cast<unsigned char*>(p) + page;
}
void freePixels(void* data) {
    unsigned char* base = static_cast<unsigned char*>(data) - 4096;
    size_t length;
    std::memcpy(&length, base, sizeof length);
    ::munmap(base, length);
}

// A new ARGB32 image of w x h, its pixels not yet set: large ones in memory of their own, given back whole,
// small ones from the heap.
cairo_surface_t* newImage(int w, int h) {
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return nullptr;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    const size_t bytes = size_t(stride) * size_t(h);
    unsigned char* data = bytes >= (size_t(16) << 10) ? allocPixels(bytes) : nullptr;
    cairo_surface_t* out = data ? cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, stride)
                                : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    static cairo_user_data_key_t owned;
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS ||
        (data && cairo_surface_set_user_data(out, &owned, data, freePixels) != CAIRO_STATUS_SUCCESS)) {
        cairo_surface_destroy(out);
        if (data) freePixels(data);
        return nullptr;
    }
    return out;
}

// Rows of R, G, B, A bytes (A 0xff without alpha) -> native 0xAARRGGBB words, premultiplied, in place. Kept
// out of the reader, whose setjmp would keep every value of the loop in memory.
[[gnu::noinline, gnu::optimize("tree-vectorize")]] void toPixels(unsigned char* data, uint32_t w, uint32_t h,
                                                                 size_t stride, bool alpha) {
    for (uint32_t y = 0; y < h; ++y) {
        auto* px = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        if (!alpha) {
            for (uint32_t x = 0; x < w; ++x) {
                const uint32_t v = px[x];
                px[x] = 0xff000000u | ((v & 0xff) << 16) | (v & 0xff00) | ((v >> 16) & 0xff);
            }
            continue;
        }
        // a * c / 255 rounded, as cairo's reader has it; exact for a of 0 and 255 as well.
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t v = px[x], a = v >> 24;
            auto mul = [a](uint32_t c) {
                const uint32_t t = a * c + 0x80;
                return (t + (t >> 8)) >> 8;
            };
            px[x] = (a << 24) | (mul(v & 0xff) << 16) | (mul((v >> 8) & 0xff) << 8) | mul((v >> 16) & 0xff);
        }
    }
}

// The bytes of a PNG file in memory, as libpng reads them; a read past their end is an error.
struct PngBytes {
    std::string_view rest;
    static void read(png_structp png, png_bytep data, png_size_t length) {
        auto* r = static_cast<PngBytes*>(png_get_io_ptr(png));
        if (r->rest.size() < length) png_error(png, nullptr);
        std::memcpy(data, r->rest.data(), length);
        r->rest.remove_prefix(length);
    }
};

// Reads a PNG file's header and sets cairo's reader's transforms (eight bits a channel, RGB with a filler or
// alpha); the header after them is returned. Interlaced rows are combined only when asked for.
void readHeader(png_structp png, png_infop info, bool interlaced, png_uint_32& w, png_uint_32& h, int& depth,
                int& colorType, int& interlace) {
    png_read_info(png, info);
    png_get_IHDR(png, info, &w, &h, &depth, &colorType, &interlace, nullptr, nullptr);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (interlaced && interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    png_get_IHDR(png, info, &w, &h, &depth, &colorType, &interlace, nullptr, nullptr);
}

// A PNG file's pixels as cairo's own reader gives them: the same transforms, the same image format (RGB24
// when the file has no alpha, ARGB32 premultiplied otherwise), the same failures; but the rows are turned
// into pixels in one tight pass after reading, and the file's bytes are not kept beside them.
cairo_surface_t* decode(const std::string& bytes) {
    PngBytes reader{bytes};
    // Errors end the read, warnings are let pass, as in cairo's reader.
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
        [](png_structp, png_const_charp) {});
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    unsigned char* volatile data = nullptr;
    png_bytep* volatile rows = nullptr;
    cairo_surface_t* volatile out = nullptr;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_set_read_fn(png, &reader, &PngBytes::read);
        png_uint_32 w = 0, h = 0;
        int depth = 0, colorType = 0, interlace = 0;
        readHeader(png, info, true, w, h, depth, colorType, interlace);
        const bool alpha = colorType == PNG_COLOR_TYPE_RGB_ALPHA;
        const cairo_format_t format = alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
        const int stride = w <= 32767 ? cairo_format_stride_for_width(format, int(w)) : -1;
        const bool fits = depth == 8 && (alpha || colorType == PNG_COLOR_TYPE_RGB) && w > 0 &&
                          h > 0 && h <= 32767 && stride > 0;
        if (fits) {
            data = allocPixels(size_t(h) * size_t(stride));
            rows = static_cast<png_bytep*>(std::malloc(size_t(h) * sizeof(png_bytep)));
        }
        if (data && rows) {
            for (png_uint_32 y = 0; y < h; ++y) rows[y] = data + size_t(y) * size_t(stride);
            png_read_image(png, rows);
            png_read_end(png, info);
            toPixels(data, w, h, size_t(stride), alpha);
            cairo_surface_t* s = cairo_image_surface_create_for_data(data, format, int(w), int(h), stride);
            static cairo_user_data_key_t owned;
            if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
                cairo_surface_set_user_data(s, &owned, data, freePixels) == CAIRO_STATUS_SUCCESS) {
                data = nullptr;
                out = s;
            } else {
                cairo_surface_destroy(s);
            }
        }
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::free(rows);
    if (data) freePixels(data);
    return out;
}

// The upright regions (x, y, w, h) of a PNG file's image, each as an image of its own with the pixels the
// whole image decoded would have there, read row by row without holding the whole image; every row is read
// and the file's end checked, so a file fails as it would decoded whole. 1 when read, 0 when the file is no
// image, -1 when it can only be decoded whole (interlaced).
[[gnu::noinline]] int decodeRegions(const std::string& bytes, const std::vector<std::array<int, 4>>& rects,
                                    std::vector<cairo_surface_t*>& out) {
    PngBytes reader{bytes};
    out.assign(rects.size(), nullptr);
    for (size_t i = 0; i < rects.size(); ++i) {
        out[i] = newImage(rects[i][2], rects[i][3]);
        if (!out[i]) {
            for (auto* o : out)
                if (o) cairo_surface_destroy(o);
            out.clear();
            return 0;
        }
    }
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
        [](png_structp, png_const_charp) {});
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    unsigned char* volatile row = nullptr;
    volatile int result = 0;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_set_read_fn(png, &reader, &PngBytes::read);
        png_uint_32 w = 0, h = 0;
        int depth = 0, colorType = 0, interlace = 0;
        readHeader(png, info, false, w, h, depth, colorType, interlace);
        const bool alpha = colorType == PNG_COLOR_TYPE_RGB_ALPHA;
        const bool fits = depth == 8 && (alpha || colorType == PNG_COLOR_TYPE_RGB) && w > 0 && h > 0 &&
                          w <= 32767 && h <= 32767 && png_get_rowbytes(png, info) == size_t(w) * 4;
        bool inside = true;
        for (auto& r : rects)
            inside = inside && r[0] >= 0 && r[1] >= 0 && r[2] > 0 && r[3] > 0 && uint32_t(r[0] + r[2]) <= w &&
                     uint32_t(r[1] + r[3]) <= h;
        if (fits && inside && interlace == PNG_INTERLACE_NONE)
            row = static_cast<unsigned char*>(std::malloc(size_t(w) * 4));
        if (interlace != PNG_INTERLACE_NONE || !inside) {
            result = -1;
        } else if (row) {
            for (png_uint_32 y = 0; y < h; ++y) {
                png_read_row(png, row, nullptr);
                for (size_t i = 0; i < rects.size(); ++i) {
                    const auto& r = rects[i];
                    if (int(y) < r[1] || int(y) >= r[1] + r[3]) continue;
                    unsigned char* d = cairo_image_surface_get_data(out[i]);
                    const size_t stride = size_t(cairo_image_surface_get_stride(out[i]));
                    std::memcpy(d + size_t(int(y) - r[1]) * stride, row + size_t(r[0]) * 4, size_t(r[2]) * 4);
                }
            }
            png_read_end(png, info);
            for (auto* o : out) {
                toPixels(cairo_image_surface_get_data(o), uint32_t(cairo_image_surface_get_width(o)),
                         uint32_t(cairo_image_surface_get_height(o)), size_t(cairo_image_surface_get_stride(o)),
                         alpha);
                cairo_surface_mark_dirty(o);
            }
            result = 1;
        }
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::free(row);
    if (result != 1) {
        for (auto* o : out)
            if (o) cairo_surface_destroy(o);
        out.clear();
    }
    return result;
}

uint32_t be32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | uint8_t(b[at + i]);
    return v;
}

// The pixel bytes an image of that PNG file's header would take; 0 when the header cannot be read.
size_t pixelBytesOf(const std::string& bytes) {
    if (bytes.size() < 24) return 0;
    const uint32_t w = be32(bytes, 16), h = be32(bytes, 20);
    if (w == 0 || h == 0 || w > 32767 || h > 32767) return 0;
    return size_t(h) * size_t(w) * 4;
}

// Whether a region is drawn from its image's own pixels: untinted, upright and on whole pixels inside an
// image of iw x ih; `px` is then its pixel rectangle (x, y, w, h).
bool plainRegion(const Rect& r, bool rotated, Tint tint, int iw, int ih, std::array<int, 4>& px) {
    const bool inside = r.origin.x >= 0 && r.origin.y >= 0 && r.size.width >= 1 && r.size.height >= 1 &&
                        r.getMaxX() <= float(iw) && r.getMaxY() <= float(ih);
    if (!inside || rotated || tint.r < 1 || tint.g < 1 || tint.b < 1) return false;
    px = {int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)};
    return float(px[0]) == r.origin.x && float(px[1]) == r.origin.y && float(px[2]) == r.size.width &&
           float(px[3]) == r.size.height && px[0] + px[2] <= iw && px[1] + px[3] <= ih;
}

// The pixel bytes an image surface holds.
size_t bytesOf(cairo_surface_t* img) {
    return size_t(cairo_image_surface_get_stride(img)) * size_t(cairo_image_surface_get_height(img));
}

// An upright image of its own holding a copy of the region's pixels (the same bytes as the view's).
cairo_surface_t* copyOf(cairo_surface_t* view) {
    const int w = cairo_image_surface_get_width(view), h = cairo_image_surface_get_height(view);
    cairo_surface_t* out = newImage(w, h);
    if (!out) return nullptr;
    cairo_surface_flush(view);
    const unsigned char* from = cairo_image_surface_get_data(view);
    unsigned char* to = cairo_image_surface_get_data(out);
    const size_t fromStride = size_t(cairo_image_surface_get_stride(view));
    const size_t toStride = size_t(cairo_image_surface_get_stride(out));
    for (int y = 0; y < h; ++y) std::memcpy(to + size_t(y) * toStride, from + size_t(y) * fromStride, size_t(w) * 4);
    cairo_surface_mark_dirty(out);
    return out;
}

// Decoded images kept a process, each with the regions drawn from it, under a budget of pixel bytes that holds
// at every moment, not only between pictures. Each picture first notes the regions it will draw. A large
// sheet is kept as those regions alone: read row by row into copies of their own when they are all plain,
// else decoded whole and, once the picture is drawn or room is needed, its regions copied and the sheet let
// go; it is read again only for a region not held. When room is needed, what the picture does not draw goes
// first, then what it is done with, then what it draws latest; the region being drawn stays. A file is read
// again only when its stamp changed or is too young to vouch for the bytes decoded before, and decoded again
// only when its bytes changed or its pixels were let go: a file whose bytes are those decoded before gives
// the pixels decoded then.
class ImageStore {
public:
    using RegionKey = std::tuple<float, float, float, float, bool, double, double, double>;
    // A region a picture draws: the texture's rectangle (none: the whole image), turned, tinted.
    struct Want {
        Rect rect;
        bool rotated = false;
        Tint tint;
        uint32_t step = 0;  // the picture's how-manieth region
    };
    struct Entry {
        FileStamp stamp;
        bool vouched = false, decoded = false, valid = false;  // valid: the bytes decoded to an image
        int width = 0, height = 0;
        cairo_format_t format = CAIRO_FORMAT_ARGB32;
        std::string bytes;  // what was decoded, kept only while the stamp does not vouch for it
        cairo_surface_t* image = nullptr;  // the whole image, while it is kept
        // Views of the image while it is kept, and copies: of a region tinted, turned or off the pixel grid
        // at once, of every region once the image goes.
        std::map<RegionKey, cairo_surface_t*> regions;
        size_t cost = 0;     // pixel bytes held: the image and the copies
        uint64_t drawn = 0;  // the last picture that drew it
        uint64_t used = 0;   // when it was last drawn from, counted in draws
        ~Entry() { drop(); }
        void drop() {
            for (auto& [k, r] : regions)
                if (r) cairo_surface_destroy(r);
            regions.clear();
            if (image) cairo_surface_destroy(image);
            image = nullptr;
            cost = 0;
        }
    };
    static constexpr size_t kBudget = size_t(12) << 20;

    static ImageStore& instance() {
        static ImageStore s;
        return s;
    }
    // A picture begins, with the regions it is going to draw of each file.
    void beginPicture() { ++_picture; }
    void want(std::unordered_map<std::string, std::vector<Want>> wanted) {
        _wanted = std::move(wanted);
        _step = 0;
    }
    // The picture is about to draw its next region.
    void step() { ++_step; }
    // The region of a valid entry as an upright image, tinted; nullptr when there is nothing to draw. A copy
    // when `copy`, or when it is tinted, turned or off the pixel grid; else a view of the whole image.
    cairo_surface_t* region(Entry& e, const std::string& path, const Want& want, bool copy = false) {
        auto key = [&] {
            Rect r = want.rect;
            if (r.size.width <= 0 || r.size.height <= 0) r = Rect(0, 0, float(e.width), float(e.height));
            return RegionKey{r.origin.x, r.origin.y, r.size.width, r.size.height, want.rotated,
                             want.tint.r, want.tint.g, want.tint.b};
        };
        if (!copy) e.used = ++_uses;
        if (auto it = e.regions.find(key()); it != e.regions.end()) return it->second;
        if (!copy && !e.image) {
            // Let go before: this picture's regions of a sheet are read again, else the whole image.
            if (!refill(e, path, false)) return nullptr;
            if (auto it = e.regions.find(key()); it != e.regions.end()) return it->second;
            if (!e.image && !refill(e, path, true)) return nullptr;
        }
        cairo_surface_t* img = e.image;
        if (!img) return nullptr;
        // Decoding again may have let the regions go, and found another size.
        const RegionKey k = key();
        const Rect r(std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k));
        const int iw = e.width, ih = e.height;
        cairo_surface_t*& slot = e.regions[k];
        // Untinted, upright and on the pixel grid inside the image: drawn from the image itself.
        const auto format = cairo_image_surface_get_format(img);
        std::array<int, 4> px;
        if ((format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) &&
            plainRegion(r, want.rotated, want.tint, iw, ih, px)) {
            const auto [x, y, w, h] = px;
            slot = w > 8192 || h > 8192 ? nullptr : viewOf(img, x, y, w, h);
            if (slot && copy) {
                cairo_surface_t* c = copyOf(slot);
                cairo_surface_destroy(slot);
                slot = c;
            } else {
                return slot;
            }
        } else {
            slot = cut(img, r, want.rotated, want.tint);
        }
        if (slot) add(e, bytesOf(slot));
        return slot;
    }
    // The entry of the file as it is now; nullptr when it is no image.
    Entry* find(const std::string& path) {
        const int64_t taken = realTimeNs();
        FileStamp stamp;
        if (!stampOf(path, stamp)) {
            forget(path);
            return nullptr;
        }
        auto [it, fresh] = _entries.try_emplace(path);
        Entry& e = it->second;
        e.drawn = _picture;
        if (!fresh && e.vouched && e.decoded && e.stamp == stamp) return e.valid ? &e : nullptr;
        std::string bytes = readRegularFile(path);
        if (bytes.empty()) {
            forget(path);
            return nullptr;
        }
        if (!(e.decoded && !e.vouched && e.bytes == bytes)) {
            release(e);
            e.decoded = true;
            e.valid = decodeInto(e, path, bytes, true);
        }
        e.stamp = stamp;
        e.vouched = stampVouches(stamp, taken);
        if (e.vouched) std::string().swap(e.bytes);
        else e.bytes = std::move(bytes);
        return e.valid ? &e : nullptr;
    }
    // Pixels of a valid entry decoded again from its bytes after they were let go: the regions this picture
    // draws of a sheet, or with `whole` the whole image. False when the file no longer gives an image (its
    // regions are then gone as well).
    bool refill(Entry& e, const std::string& path, bool whole) {
        if (!e.valid) return false;
        std::string bytes;
        if (!e.vouched) {
            bytes = e.bytes;
        } else {
            bytes = readRegularFile(path);
            FileStamp stamp;
            if (!stampOf(path, stamp) || stamp != e.stamp) {
                // Changed since its regions were decoded: they go, and the bytes read now are decoded.
                release(e);
                e.stamp = stamp;
                e.vouched = false;
                e.bytes = bytes;
            }
        }
        if (bytes.empty() || !decodeInto(e, path, bytes, !whole)) {
            release(e);
            e.valid = false;
            return false;
        }
        return true;
    }
    void add(Entry& e, size_t bytes) {
        e.cost += bytes;
        _total += bytes;
    }
    // Makes room for that many more pixel bytes, keeping `keep`.
    void makeRoom(size_t bytes, const Entry* keep) {
        // First the sheets of this picture become the regions drawn from them.
        if (!_compacting && _total + bytes > kBudget)
            for (auto& [p, e] : _entries)
                if (&e != keep && e.image) compact(e, p);
        // What goes first: what this picture does not draw, the least recently drawn first; then what it is
        // done with, the one it drew first going last, as the next picture is likely to draw the same again;
        // then what it draws later, the one it draws last going first.
        auto order = [&](const std::string& path, const Entry& e) {
            auto it = _wanted.find(path);
            if (it == _wanted.end()) return std::tuple<int, uint64_t, uint64_t>{0, e.drawn, e.used};
            const auto& wants = it->second;
            auto next = std::lower_bound(wants.begin(), wants.end(), _step,
                                         [](const Want& w, uint32_t s) { return w.step < s; });
            if (next == wants.end()) return std::tuple<int, uint64_t, uint64_t>{1, ~uint64_t(wants.front().step), 0};
            return std::tuple<int, uint64_t, uint64_t>{2, ~uint64_t(next->step), 0};
        };
        while (_total + bytes > kBudget) {
            Entry* victim = nullptr;
            std::tuple<int, uint64_t, uint64_t> victimOrder;
            for (auto& [p, e] : _entries) {
                if (&e == keep || !e.cost) continue;
                const auto o = order(p, e);
                if (!victim || o < victimOrder) {
                    victim = &e;
                    victimOrder = o;
                }
            }
            if (!victim) return;
            release(*victim);
        }
    }

    // Once a picture is drawn: its sheets kept as their regions, and the budget held.
    void endPicture() {
        for (auto& [p, e] : _entries)
            if (e.image) compact(e, p);
        makeRoom(0, nullptr);
        _wanted.clear();
        for (auto it = _entries.begin(); it != _entries.end();)
            if (!it->second.cost && it->second.drawn + 64 < _picture) it = _entries.erase(it);
            else ++it;
    }

private:
    // Decodes the file's bytes into the entry: with `bands`, when the picture draws only plain regions of a
    // large sheet, those regions alone, row by row; else the whole image. False when they are no image.
    bool decodeInto(Entry& e, const std::string& path, const std::string& bytes, bool bands) {
        const size_t pixels = pixelBytesOf(bytes);
        std::vector<std::pair<RegionKey, std::array<int, 4>>> plan;
        if (bands && planBands(path, bytes, plan)) {
            const int w = int(be32(bytes, 16)), h = int(be32(bytes, 20));
            if (!e.regions.empty() && (w != e.width || h != e.height)) release(e);
            std::erase_if(plan, [&](const auto& p) { return e.regions.count(p.first) != 0; });
            std::vector<std::array<int, 4>> rects;
            size_t need = 0;
            for (auto& [k, r] : plan) {
                rects.push_back(r);
                need += size_t(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, r[2])) * size_t(r[3]);
            }
            makeRoom(need, &e);
            std::vector<cairo_surface_t*> out;
            const int read = rects.empty() ? 1 : decodeRegions(bytes, rects, out);
            if (read == 0) return false;
            if (read == 1) {
                e.width = w;
                e.height = h;
                for (size_t i = 0; i < out.size(); ++i) {
                    e.regions[plan[i].first] = out[i];
                    add(e, bytesOf(out[i]));
                }
                return true;
            }
        }
        makeRoom(pixels, &e);
        cairo_surface_t* img = decode(bytes);
        if (!img) return false;
        const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        // Regions of another image than this one go with it.
        if (e.image || (!e.regions.empty() && (w != e.width || h != e.height))) release(e);
        e.image = img;
        e.width = w;
        e.height = h;
        e.format = cairo_image_surface_get_format(img);
        add(e, bytesOf(img));
        return true;
    }
    // The regions this picture draws of a file, when it is a sheet large enough and every one is plain
    // (untinted, upright, on the pixel grid inside it) and together they take less than the sheet.
    bool planBands(const std::string& path, const std::string& bytes,
                   std::vector<std::pair<RegionKey, std::array<int, 4>>>& plan) const {
        const size_t whole = pixelBytesOf(bytes);
        auto it = _wanted.find(path);
        if (whole < (size_t(256) << 10) || it == _wanted.end()) return false;
        const int iw = int(be32(bytes, 16)), ih = int(be32(bytes, 20));
        std::map<RegionKey, std::array<int, 4>> unique;
        size_t pieces = 0;
        for (const Want& want : it->second) {
            const Rect& r = want.rect;
            std::array<int, 4> px;
            if (!plainRegion(r, want.rotated, want.tint, iw, ih, px) || px[2] > 8192 || px[3] > 8192) return false;
            const RegionKey k{r.origin.x, r.origin.y, r.size.width, r.size.height, false,
                              want.tint.r, want.tint.g, want.tint.b};
            if (unique.emplace(k, px).second) pieces += size_t(px[2]) * size_t(px[3]) * 4;
        }
        if (pieces * 4 > whole * 3) return false;
        plan.assign(unique.begin(), unique.end());
        return true;
    }
    // The entry's pixels let go; what was read of its file stays.
    void release(Entry& e) {
        _total -= e.cost;
        e.drop();
    }
    // The whole image let go when the regions this picture draws of it are cheaper: they become copies of
    // their own (made now when not drawn yet), and the views go.
    void compact(Entry& e, const std::string& path) {
        const size_t whole = bytesOf(e.image);
        if (whole < (size_t(256) << 10)) return;
        static const std::vector<Want> none;
        auto wit = _wanted.find(path);
        const std::vector<Want>& wanted = wit == _wanted.end() ? none : wit->second;
        // The pixels the copies would take, each region once.
        std::set<std::tuple<float, float, float, float>> rects;
        for (auto& [k, r] : e.regions)
            if (r && isView(e, r)) rects.insert({std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)});
        auto wholeOf = [&](const Rect& r) {
            return r.size.width <= 0 || r.size.height <= 0 ||
                   (r.origin.x == 0 && r.origin.y == 0 && r.size.width == float(e.width) &&
                    r.size.height == float(e.height));
        };
        // A whole image drawn is drawn from the part of it that shows, a region of its own, or whole.
        for (const Want& w : wanted)
            if (!wholeOf(w.rect))
                rects.insert({w.rect.origin.x, w.rect.origin.y, w.rect.size.width, w.rect.size.height});
        size_t views = 0;
        for (auto& [x, y, w, h] : rects) views += size_t(std::max(0.f, w) * std::max(0.f, h)) * 4;
        if (views * 4 > whole * 3) return;
        // Room for the copies first, made by letting other images go, not by compacting them in turn.
        _compacting = true;
        makeRoom(views, &e);
        _compacting = false;
        for (auto& [k, r] : e.regions) {
            if (!r || !isView(e, r)) continue;
            cairo_surface_t* c = copyOf(r);
            cairo_surface_destroy(r);
            r = c;
            if (c) add(e, bytesOf(c));
        }
        for (const Want& w : wanted)
            if (!wholeOf(w.rect)) region(e, path, w, true);
        cairo_surface_destroy(e.image);
        e.image = nullptr;
        e.cost -= whole;
        _total -= whole;
    }
    static bool isView(const Entry& e, cairo_surface_t* r) {
        if (!e.image) return false;
        const unsigned char* d = cairo_image_surface_get_data(r);
        const unsigned char* base = cairo_image_surface_get_data(e.image);
        return d >= base && d < base + bytesOf(e.image);
    }
    void forget(const std::string& path) {
        if (auto it = _entries.find(path); it != _entries.end()) {
            _total -= it->second.cost;
            _entries.erase(it);
        }
    }
    std::unordered_map<std::string, Entry> _entries;
    std::unordered_map<std::string, std::vector<Want>> _wanted;
    size_t _total = 0;
    uint64_t _picture = 0, _uses = 0;
    uint32_t _step = 0;
    bool _compacting = false;
};

class Painter {
public:
    using Wanted = std::unordered_map<std::string, std::vector<ImageStore::Want>>;
    // With `collect`, draws nothing but notes the regions each file gives the picture.
    Painter(cairo_t* cr, const Options& opt, Stats& stats, Wanted* collect = nullptr)
        : _cr(cr), _opt(opt), _stats(stats), _collect(collect) {}
    ~Painter() {
        for (auto& [k, l] : _labels) g_object_unref(l);
        for (auto& [k, l] : _runs) g_object_unref(l);
        for (auto& [k, f] : _fonts) pango_font_description_free(f);
    }

    // Draws n with its parent's matrix (local y-up space of the parent -> device pixels).
    void drawNode(Node* n, const cairo_matrix_t& parent, double parentAlpha, bool root);

private:
    ImageStore::Entry* entry(const std::string& path);
    bool image(const std::string& path);
    cairo_surface_t* region(const TextureInfo& t, Tint tint);
    void drawTexture(const TextureInfo& t, Size box, double alpha, Tint tint, bool flipX, bool flipY,
                     const Rect* capInsets);
    int visiblePart(const TextureInfo& t, Size box, Tint tint, TextureInfo& part, int& x, int& y);
    void placeholder(const std::string& name, Size box, double alpha, Tint tint);
    void text(const std::string& s, float fontSize, Rect box, TextHAlignment h, TextVAlignment v, Color4B c,
              double alpha, int outline = 0, Color4B outlineColor = {}, bool shadow = false,
              Color4B shadowColor = {}, const std::vector<std::string>* lines = nullptr);
    // A bitmap-font label from its page image, glyph by glyph with each glyph's advance and offsets; false
    // when the font cannot be read (the caller then draws the text as a label).
    bool bitmapText(const TextBMFont& t, Size box, double alpha, Tint tint);
    void drawSelf(Node* n, double alpha, Tint tint);
    void drawChildren(Node* n, const cairo_matrix_t& m, double alpha, bool negative);

    const BitmapFont* bitmapFont(const std::string& fnt);
    PangoFontDescription* font(double size);
    PangoLayout* layoutOf(PangoLayout*& slot, const std::string& text, double size);
    PangoLayout* runOf(const std::string& text, double size);

    cairo_t* _cr;
    const Options& _opt;
    Stats& _stats;
    Wanted* _collect;
    uint32_t _steps = 0;
    // The images this picture draws, each file read once a picture.
    std::map<std::string, ImageStore::Entry*> _images;
    // Layouts are made once a frame for each placeholder label and each line of text at each size. Pango lays a
    // layout out again only when the drawing matrix changes, so a reused one draws exactly as a new one would.
    std::map<double, PangoFontDescription*> _fonts;
    std::map<std::string, PangoLayout*> _labels;
    std::map<std::pair<std::string, double>, PangoLayout*> _runs;
};

// The engine's reading of a text ".fnt"; nullptr when it has no page image or no glyph.
const BitmapFont* Painter::bitmapFont(const std::string& fnt) {
    const BitmapFont& f = FontCache::instance().font(fnt);
    return f.page.empty() || f.glyphs.empty() || !image(f.page) ? nullptr : &f;
}

PangoFontDescription* Painter::font(double size) {
    PangoFontDescription*& fd = _fonts[size];
    if (!fd) {
        fd = pango_font_description_from_string(kFont);
        pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    }
    return fd;
}

// The cached layout of that text, made with the current matrix or brought up to it.
PangoLayout* Painter::layoutOf(PangoLayout*& slot, const std::string& text, double size) {
    if (slot) {
        pango_cairo_update_layout(_cr, slot);
        return slot;
    }
    slot = pango_cairo_create_layout(_cr);
    pango_layout_set_font_description(slot, font(size));
    pango_layout_set_text(slot, text.c_str(), int(text.size()));
    return slot;
}

// A line of text laid out once a frame in the label's own units, whatever matrix draws it: Pango given a
// matrix that scales x and y apart spaces the glyphs for a font it distorts, so the run keeps none and cairo
// brings its glyphs to the drawing matrix.
PangoLayout* Painter::runOf(const std::string& text, double size) {
    PangoLayout*& slot = _runs[{text, size}];
    if (!slot) {
        slot = pango_cairo_create_layout(_cr);
        pango_context_set_matrix(pango_layout_get_context(slot), nullptr);
        pango_layout_context_changed(slot);
        pango_layout_set_font_description(slot, font(size));
        // Pango takes valid UTF-8 only; bad bytes read as U+FFFD and control characters as blanks, as the
        // metrics count them.
        std::u32string codes = text_metrics::decodeUtf8(text);
        for (char32_t& c : codes)
            if (c < 0x20 || c == 0x7F) c = U' ';
        const std::string clean = text_metrics::encodeUtf8(codes);
        pango_layout_set_text(slot, clean.c_str(), int(clean.size()));
    }
    return slot;
}

ImageStore::Entry* Painter::entry(const std::string& path) {
    auto [it, fresh] = _images.try_emplace(path, nullptr);
    if (fresh) it->second = ImageStore::instance().find(path);
    return it->second;
}

bool Painter::image(const std::string& path) { return entry(path) != nullptr; }

// The texture's region as an upright image, tinted; nullptr when there is nothing to draw.
cairo_surface_t* Painter::region(const TextureInfo& t, Tint tint) {
    ImageStore::instance().step();
    ImageStore::Entry* e = entry(t.fullPath);
    return e ? ImageStore::instance().region(*e, t.fullPath, {t.rect, t.rotated, tint}) : nullptr;
}

std::string shortName(const std::string& name) {
    auto p = name.find_last_of('/');
    std::string s = p == std::string::npos ? name : name.substr(p + 1);
    auto d = s.find_last_of('.');
    if (d != std::string::npos && d > 0) s = s.substr(0, d);
    return s;
}

// Local y-up box -> y-down box with the origin at its top-left corner.
void toBoxSpace(cairo_t* cr, Size box) {
    cairo_translate(cr, 0, box.height);
    cairo_scale(cr, 1, -1);
}

void Painter::placeholder(const std::string& name, Size box, double alpha, Tint tint) {
    if (_collect || !_opt.placeholders || box.width <= 0 || box.height <= 0) return;
    cairo_save(_cr);
    toBoxSpace(_cr, box);
    cairo_rectangle(_cr, 0, 0, box.width, box.height);
    cairo_set_source_rgba(_cr, 0.55 * tint.r, 0.7 * tint.g, 0.9 * tint.b, 0.18 * alpha);
    cairo_fill(_cr);
    // Inset half a pixel so an unscaled box gets a crisp one-pixel outline.
    cairo_rectangle(_cr, 0.5, 0.5, std::max(0.f, box.width - 1), std::max(0.f, box.height - 1));
    cairo_set_source_rgba(_cr, 0.8 * tint.r, 0.9 * tint.g, 1.0 * tint.b, 0.9 * alpha);
    cairo_set_line_width(_cr, 1);
    cairo_stroke(_cr);
    if (_opt.labelsOfPlaceholders && box.width >= 12 && box.height >= 10 && !name.empty()) {
        cairo_rectangle(_cr, 0, 0, box.width, box.height);
        cairo_clip(_cr);
        std::string label = shortName(name);
        PangoLayout* layout = layoutOf(_labels[label], label, 9);
        cairo_move_to(_cr, 2, 1);
        pango_cairo_show_layout(_cr, layout);
    }
    cairo_restore(_cr);
}

// How much of a whole image drawn unscaled, upright, untinted and on the pixel grid the picture can show, with
// a margin: 0 none, 1 all of it (or the image is drawn otherwise), 2 the part `part` of the texture, whose
// top-left corner stands at (x, y) in the box.
int Painter::visiblePart(const TextureInfo& t, Size box, Tint tint, TextureInfo& part, int& x, int& y) {
    if (t.rotated || (t.missing && t.fullPath.empty()) || tint.r < 1 || tint.g < 1 || tint.b < 1) return 1;
    ImageStore::Entry* e = entry(t.fullPath);
    if (!e) return 1;
    const int iw = e->width, ih = e->height;
    const Rect& r = t.rect;
    const bool whole = r.size.width <= 0 || r.size.height <= 0 ||
                       (r.origin.x == 0 && r.origin.y == 0 && r.size.width == float(iw) && r.size.height == float(ih));
    if (!whole || box.width != float(iw) || box.height != float(ih)) return 1;
    cairo_matrix_t m;
    cairo_save(_cr);
    toBoxSpace(_cr, box);
    cairo_get_matrix(_cr, &m);
    cairo_restore(_cr);
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || m.x0 != std::floor(m.x0) || m.y0 != std::floor(m.y0) ||
        std::abs(m.x0) > 1e6 || std::abs(m.y0) > 1e6)
        return 1;
    cairo_surface_t* target = cairo_get_target(_cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return 1;
    double x1, y1, x2, y2;
    cairo_save(_cr);
    cairo_identity_matrix(_cr);
    cairo_clip_extents(_cr, &x1, &y1, &x2, &y2);
    cairo_restore(_cr);
    const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    const int ox = int(m.x0), oy = int(m.y0);
    auto span = [](double lo, double hi, int size, int origin, int extent, int& a, int& b) {
        const double from = std::max(0.0, std::floor(lo) - 2), to = std::min(double(size), std::ceil(hi) + 2);
        a = int(std::clamp(from - origin, 0.0, double(extent)));
        b = int(std::clamp(to - origin, 0.0, double(extent)));
    };
    int sx0, sx1, sy0, sy1;
    span(x1, x2, tw, ox, iw, sx0, sx1);
    span(y1, y2, th, oy, ih, sy0, sy1);
    if (sx1 <= sx0 || sy1 <= sy0) return 0;
    if (sx0 == 0 && sy0 == 0 && sx1 == iw && sy1 == ih) return 1;
    part = t;
    part.rect = Rect(float(sx0), float(sy0), float(sx1 - sx0), float(sy1 - sy0));
    x = sx0;
    y = sy0;
    return 2;
}

void Painter::drawTexture(const TextureInfo& t, Size box, double alpha, Tint tint, bool flipX, bool flipY,
                          const Rect* capInsets) {
    if (box.width <= 0 || box.height <= 0 || alpha <= 0) return;
    if (_collect) {
        if (!(t.missing && t.fullPath.empty())) (*_collect)[t.fullPath].push_back({t.rect, t.rotated, tint, ++_steps});
        return;
    }
    // An image drawn whole, unscaled and on the pixel grid is read only where the picture can show it.
    TextureInfo part;
    int partX = 0, partY = 0;
    const int shown = capInsets || flipX || flipY ? 1 : visiblePart(t, box, tint, part, partX, partY);
    if (shown == 0) {
        ImageStore::instance().step();
        return;
    }
    if (shown == 2) {
        cairo_surface_t* src = region(part, tint);
        if (src) {
            cairo_save(_cr);
            toBoxSpace(_cr, box);
            cairo_rectangle(_cr, 0, 0, box.width, box.height);
            cairo_clip(_cr);
            cairo_set_source_surface(_cr, src, partX, partY);
            cairo_pattern_set_extend(cairo_get_source(_cr), CAIRO_EXTEND_PAD);
            cairo_paint_with_alpha(_cr, alpha);
            cairo_restore(_cr);
            return;
        }
    }
    cairo_surface_t* src = shown == 2 || (t.missing && t.fullPath.empty()) ? nullptr : region(t, tint);
    if (!src) {
        if (!t.name.empty() && _opt.placeholders) {
            ++_stats.placeholders;
            placeholder(t.name, box, alpha, tint);
        }
        return;
    }
    double sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
    cairo_save(_cr);
    toBoxSpace(_cr, box);
    if (flipX) { cairo_translate(_cr, box.width, 0); cairo_scale(_cr, -1, 1); }
    if (flipY) { cairo_translate(_cr, 0, box.height); cairo_scale(_cr, 1, -1); }
    auto patch = [&](double sx, double sy, double pw, double ph, double dx, double dy, double dw, double dh) {
        if (pw <= 0 || ph <= 0 || dw <= 0 || dh <= 0) return;
        cairo_save(_cr);
        cairo_rectangle(_cr, dx, dy, dw, dh);
        cairo_clip(_cr);
        cairo_translate(_cr, dx, dy);
        cairo_scale(_cr, dw / pw, dh / ph);
        // Sample only this patch's pixels, so stretching does not bleed its neighbours in.
        const bool whole = sx == 0 && sy == 0 && pw == sw && ph == sh;
        cairo_surface_t* sub = whole ? src : cairo_surface_create_for_rectangle(src, sx, sy, pw, ph);
        cairo_set_source_surface(_cr, sub, 0, 0);
        cairo_pattern_set_extend(cairo_get_source(_cr), CAIRO_EXTEND_PAD);
        cairo_paint_with_alpha(_cr, alpha);
        cairo_restore(_cr);
        if (!whole) cairo_surface_destroy(sub);
    };
    if (capInsets) {
        Rect c = *capInsets;
        if (c.size.width <= 0 || c.size.height <= 0)
            c = Rect(float(sw / 3), float(sh / 3), float(sw / 3), float(sh / 3));
        double x0 = std::clamp<double>(c.origin.x, 0, sw), x1 = std::clamp<double>(c.getMaxX(), x0, sw);
        double y0 = std::clamp<double>(c.origin.y, 0, sh), y1 = std::clamp<double>(c.getMaxY(), y0, sh);
        double sxs[4] = {0, x0, x1, sw}, sys[4] = {0, y0, y1, sh};
        double left = x0, right = sw - x1, top = y0, bottom = sh - y1;
        double kx = left + right > box.width ? box.width / (left + right) : 1;
        double ky = top + bottom > box.height ? box.height / (top + bottom) : 1;
        double dxs[4] = {0, left * kx, box.width - right * kx, box.width};
        double dys[4] = {0, top * ky, box.height - bottom * ky, box.height};
        // The inner lines where the slices meet lie on whole pixels: two patches that share a pixel column
        // each cover part of it, and together they let the background show through as a faint seam.
        cairo_matrix_t m;
        cairo_get_matrix(_cr, &m);
        if (m.xy == 0 && m.yx == 0 && m.xx != 0 && m.yy != 0) {
            auto snap = [](double v, double k, double o, double lo, double hi) {
                return std::clamp((std::round(v * k + o) - o) / k, lo, hi);
            };
            for (int i = 1; i <= 2; ++i) {
                dxs[i] = snap(dxs[i], m.xx, m.x0, dxs[i - 1], box.width);
                dys[i] = snap(dys[i], m.yy, m.y0, dys[i - 1], box.height);
            }
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                patch(sxs[j], sys[i], sxs[j + 1] - sxs[j], sys[i + 1] - sys[i], dxs[j], dys[i], dxs[j + 1] - dxs[j],
                      dys[i + 1] - dys[i]);
    } else {
        patch(0, 0, sw, sh, 0, 0, box.width, box.height);
    }
    cairo_restore(_cr);
}

void Painter::text(const std::string& s, float fontSize, Rect box, TextHAlignment h, TextVAlignment v, Color4B c,
                   double alpha, int outline, Color4B outlineColor, bool shadow, Color4B shadowColor,
                   const std::vector<std::string>* givenLines) {
    if (_collect || s.empty() || !(fontSize > 0) || fontSize > 4096 || alpha <= 0) return;
    std::vector<std::string> lines = givenLines ? *givenLines : text_metrics::wrap(s, fontSize, 0);
    float total = fontSize * float(lines.size());
    cairo_save(_cr);
    // y-down space with the origin at the box's top-left corner.
    cairo_translate(_cr, box.origin.x, box.origin.y + box.size.height);
    cairo_scale(_cr, 1, -1);
    double y = 0;
    if (v == TextVAlignment::CENTER) y = (box.size.height - total) / 2;
    else if (v == TextVAlignment::BOTTOM) y = box.size.height - total;
    const double halfWidth = fontSize / 2.0;
    auto blank = [](char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; };
    auto cell = [&](char32_t c) { return text_metrics::isFullWidth(c) ? double(fontSize) : halfWidth; };
    // One run shaped and spaced by the font, fitted into the span [x, x + room) that the metrics give it:
    // squeezed when it is wider, placed by the alignment when narrower.
    auto run = [&](const std::string& piece, double x, double room) {
        PangoLayout* layout = runOf(piece, fontSize);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        const double pw = double(logical.width) / PANGO_SCALE, ph = double(logical.height) / PANGO_SCALE;
        const double sx = pw > room ? room / pw : 1.0, drawn = pw * sx;
        double gx = x - double(logical.x) / PANGO_SCALE * sx;
        if (h == TextHAlignment::CENTER) gx += (room - drawn) / 2;
        else if (h == TextHAlignment::RIGHT) gx += room - drawn;
        auto at = [&](double ox, double oy) {
            cairo_save(_cr);
            cairo_translate(_cr, gx + ox, y + oy + (fontSize - ph) / 2.0);
            cairo_scale(_cr, sx, 1);
            cairo_move_to(_cr, 0, 0);
        };
        if (shadow) {
            at(2, 2);
            cairo_set_source_rgba(_cr, shadowColor.r / 255.0, shadowColor.g / 255.0, shadowColor.b / 255.0,
                                  shadowColor.a / 255.0 * alpha);
            pango_cairo_show_layout(_cr, layout);
            cairo_restore(_cr);
        }
        if (outline > 0) {
            at(0, 0);
            pango_cairo_layout_path(_cr, layout);
            cairo_set_source_rgba(_cr, outlineColor.r / 255.0, outlineColor.g / 255.0, outlineColor.b / 255.0,
                                  outlineColor.a / 255.0 * alpha);
            cairo_set_line_width(_cr, std::min(outline, 16) * 2.0);
            cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(_cr);
            cairo_restore(_cr);
        }
        at(0, 0);
        cairo_set_source_rgba(_cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0 * alpha);
        pango_cairo_show_layout(_cr, layout);
        cairo_restore(_cr);
    };
    for (auto& line : lines) {
        const float want = text_metrics::width(line, fontSize);
        if (!line.empty() && want > 0) {
            double x = 0;
            if (h == TextHAlignment::CENTER) x = (box.size.width - want) / 2;
            else if (h == TextHAlignment::RIGHT) x = box.size.width - want;
            // The words between blanks are each one run in the span the metrics give them, and the blanks keep
            // the metrics' widths (the font's are narrower): text that the package lays out by measured widths
            // (blanks to fill, sentences in pieces) stands in the picture where it stands in the tree.
            const std::u32string codes = text_metrics::decodeUtf8(line);
            for (size_t i = 0; i < codes.size();) {
                if (blank(codes[i])) {
                    x += cell(codes[i++]);
                    continue;
                }
                size_t end = i;
                double room = 0;
                for (; end < codes.size() && !blank(codes[end]); ++end) room += cell(codes[end]);
                run(text_metrics::encodeUtf8(codes.substr(i, end - i)), x, room);
                x += room;
                i = end;
            }
        }
        y += fontSize;
    }
    cairo_restore(_cr);
}

Color4B tinted(Color4B c, Tint t) {
    return Color4B(uint8_t(c.r * t.r + 0.5), uint8_t(c.g * t.g + 0.5), uint8_t(c.b * t.b + 0.5), c.a);
}

bool Painter::bitmapText(const TextBMFont& t, Size box, double alpha, Tint tint) {
    const BitmapFont* f = bitmapFont(t.getFntFile());
    if (!f) return false;
    const float lh = t.lineHeight();
    float top = box.height;
    for (const auto& line : text_metrics::wrap(t.getString(), lh, 0)) {
        float x = 0;
        for (char32_t cp : text_metrics::decodeUtf8(line)) {
            const float advance = text_metrics::advance(*f, cp);
            auto g = f->glyphs.find(cp);
            if (g != f->glyphs.end()) {
                // At the glyph's own size, placed from the pen by its offsets (y down from the line's top).
                const BitmapGlyph& glyph = g->second;
                TextureInfo ti;
                ti.name = t.getFntFile();
                ti.fullPath = f->page;
                ti.rect = glyph.rect;
                cairo_save(_cr);
                cairo_translate(_cr, x + glyph.xoffset, top - glyph.yoffset - glyph.rect.size.height);
                drawTexture(ti, glyph.rect.size, alpha, tint, false, false, nullptr);
                cairo_restore(_cr);
            } else if (cp != U' ') {
                text(text_metrics::encodeUtf8(std::u32string(1, cp)), lh, Rect(x, top - lh, advance, lh),
                     TextHAlignment::CENTER, TextVAlignment::TOP, tinted(Color4B(255, 255, 255, 255), tint), alpha);
            }
            x += advance;
        }
        top -= lh;
    }
    return true;
}

void fillRect(cairo_t* cr, Rect r, Tint t, double a, bool filled = true) {
    cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_set_source_rgba(cr, t.r, t.g, t.b, a);
    if (filled) {
        cairo_fill(cr);
    } else {
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void Painter::drawSelf(Node* n, double alpha, Tint tint) {
    Size box = n->getContentSize();
    if (auto sv = dynamic_cast<ScrollView*>(n)) (void)sv;
    if (auto l = dynamic_cast<Layout*>(n)) {
        if (l->getBackGroundColorType() == Layout::BackGroundColorType::SOLID)
            fillRect(_cr, Rect(0, 0, box.width, box.height), mul(tint, l->getBackGroundColor()),
                     alpha * l->getBackGroundColorOpacity() / 255.0);
        if (!l->backGroundImage().name.empty())
            drawTexture(l->backGroundImage(), box, alpha, tint, false, false, nullptr);
        return;
    }
    if (auto b = dynamic_cast<Button*>(n)) {
        Rect caps = b->getCapInsets();
        drawTexture(b->currentTexture(), box, alpha, tint, false, false, b->isScale9Enabled() ? &caps : nullptr);
        if (!b->getTitleText().empty()) {
            Color3B tc = b->getTitleColor();
            text(b->getTitleText(), b->getTitleFontSize(), Rect(0, 0, box.width, box.height), TextHAlignment::CENTER,
                 TextVAlignment::CENTER, tinted(Color4B(tc, 255), tint), alpha);
        }
        return;
    }
    if (auto iv = dynamic_cast<ImageView*>(n)) {
        Rect caps = iv->getCapInsets();
        drawTexture(iv->texture(), box, alpha, tint, iv->isFlippedX(), iv->isFlippedY(),
                    iv->isScale9Enabled() ? &caps : nullptr);
        return;
    }
    if (auto t = dynamic_cast<Text*>(n)) {
        auto lines = t->lines();
        text(t->getString(), t->getFontSize(), Rect(0, 0, box.width, box.height), t->getTextHorizontalAlignment(),
             t->getTextVerticalAlignment(), tinted(t->getTextColor(), tint), alpha, t->getOutlineSize(),
             t->getOutlineColor(), t->isShadowEnabled(), t->getShadowColor(), &lines);
        return;
    }
    if (auto t = dynamic_cast<TextBMFont*>(n)) {
        if (!bitmapText(*t, box, alpha, tint))
            text(t->getString(), t->lineHeight(), Rect(0, 0, box.width, box.height), TextHAlignment::LEFT,
                 TextVAlignment::TOP, tinted(Color4B(255, 255, 255, 255), tint), alpha);
        return;
    }
    if (auto r = dynamic_cast<RichText*>(n)) {
        const auto& els = r->elements();
        for (auto& p : r->pieces()) {
            if (p.element < 0 || p.element >= int(els.size())) continue;
            const RichElement& e = els[p.element];
            double a = alpha * e.opacity / 255.0;
            if (e.type == RichElement::Type::TEXT) {
                text(p.text, e.fontSize, p.box, TextHAlignment::LEFT, TextVAlignment::BOTTOM,
                     tinted(Color4B(e.color, 255), tint), a);
            } else if (e.type == RichElement::Type::IMAGE) {
                TextureInfo ti;
                if (e.imageType == TextureResType::PLIST) {
                    Sprite s;
                    s.setSpriteFrame(e.image);
                    ti = s.texture();
                } else {
                    Sprite s;
                    s.setTexture(e.image);
                    ti = s.texture();
                }
                cairo_save(_cr);
                cairo_translate(_cr, p.box.origin.x, p.box.origin.y);
                drawTexture(ti, p.box.size, a, mul(tint, e.color), false, false, nullptr);
                cairo_restore(_cr);
            }
        }
        return;
    }
    if (auto e = dynamic_cast<EditBox*>(n)) {
        if (!e->background().name.empty()) drawTexture(e->background(), box, alpha, tint, false, false, nullptr);
        bool empty = e->getText().empty();
        std::string s = empty ? e->getPlaceHolder() : e->getText();
        Color4B c = empty ? Color4B(128, 128, 128, 255) : Color4B(255, 255, 255, 255);
        cairo_save(_cr);
        cairo_rectangle(_cr, 0, 0, box.width, box.height);
        cairo_clip(_cr);
        text(s, e->getFontSize(), Rect(4, 0, std::max(0.f, box.width - 8), box.height), TextHAlignment::LEFT,
             TextVAlignment::CENTER, tinted(c, tint), alpha);
        cairo_restore(_cr);
        return;
    }
    if (auto lc = dynamic_cast<LayerColor*>(n)) {
        fillRect(_cr, Rect(0, 0, box.width, box.height), tint, alpha);
        (void)lc;
        return;
    }
    if (auto s = dynamic_cast<Sprite*>(n)) {
        drawTexture(s->texture(), box, alpha, tint, s->isFlippedX(), s->isFlippedY(), nullptr);
        return;
    }
    if (auto pt = dynamic_cast<ProgressTimer*>(n)) {
        Sprite* s = pt->getSprite();
        double p = pt->getPercentage() / 100.0;
        if (!s || p <= 0) return;
        cairo_save(_cr);
        Vec2 m = pt->getMidpoint();
        if (pt->getType() == ProgressTimer::Type::BAR) {
            Vec2 r = pt->getBarChangeRate();
            double ax = (1 - r.x) + p * r.x, ay = (1 - r.y) + p * r.y;
            double x0 = m.x - ax * m.x, x1 = m.x + ax * (1 - m.x);
            double y0 = m.y - ay * m.y, y1 = m.y + ay * (1 - m.y);
            cairo_rectangle(_cr, x0 * box.width, y0 * box.height, (x1 - x0) * box.width, (y1 - y0) * box.height);
        } else if (p < 1) {
            double cx = m.x * box.width, cy = m.y * box.height, R = box.width + box.height + 1;
            double start = M_PI / 2, sweep = p * 2 * M_PI;
            cairo_move_to(_cr, cx, cy);
            cairo_line_to(_cr, cx, cy + R);
            // Clockwise on screen is decreasing angle in this y-up space.
            if (pt->isReverseDirection()) cairo_arc(_cr, cx, cy, R, start, start + sweep);
            else cairo_arc_negative(_cr, cx, cy, R, start, start - sweep);
            cairo_close_path(_cr);
        } else {
            cairo_rectangle(_cr, 0, 0, box.width, box.height);
        }
        cairo_clip(_cr);
        drawTexture(s->texture(), box, alpha * s->getOpacity() / 255.0, mul(tint, s->getColor()), s->isFlippedX(),
                    s->isFlippedY(), nullptr);
        cairo_restore(_cr);
        return;
    }
    if (auto d = dynamic_cast<DrawNode*>(n)) {
        for (auto& sh : d->shapes())
            fillRect(_cr, sh.rect, mul(tint, Color3B(sh.color.r, sh.color.g, sh.color.b)), alpha * sh.color.a / 255.0,
                     sh.filled);
        return;
    }
    if (auto a = dynamic_cast<Armature*>(n)) {
        TextureInfo ti;
        ti.name = a->data().name;
        ti.fullPath = a->currentImage();
        if (ti.fullPath.empty()) placeholder(a->data().name, box, alpha * 0.6, tint);
        else drawTexture(ti, box, alpha, tint, false, false, nullptr);
        return;
    }
}

void Painter::drawChildren(Node* n, const cairo_matrix_t& m, double alpha, bool negative) {
    // Drawing runs no code of the tree's owners, so the list stays as it is while it is walked.
    for (auto& c : n->getChildren())
        if ((c->getLocalZOrder() < 0) == negative) drawNode(c.get(), m, alpha, false);
}

cairo_matrix_t toCairo(const Node::Affine& a) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, a.a, a.b, a.c, a.d, a.tx, a.ty);
    return m;
}

void Painter::drawNode(Node* n, const cairo_matrix_t& parent, double parentAlpha, bool root) {
    if (!n || !n->isVisible()) return;
    cairo_matrix_t local = toCairo(root ? n->nodeToWorldTransform() : n->nodeToParentTransform());
    cairo_matrix_t m;
    cairo_matrix_multiply(&m, &local, &parent);
    // A node scaled to nothing draws nothing; a singular matrix would also put the context in error and
    // stop everything drawn after it.
    cairo_matrix_t inv = m;
    if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) return;
    double alpha = root ? n->getDisplayedOpacity() / 255.0 : parentAlpha * n->getOpacity() / 255.0;
    Tint tint = tintOf(n->getDisplayedColor());

    cairo_save(_cr);
    cairo_set_matrix(_cr, &m);
    drawChildren(n, m, alpha, true);
    cairo_set_matrix(_cr, &m);
    drawSelf(n, alpha, tint);

    // Clipping of the children.
    cairo_set_matrix(_cr, &m);
    Size box = n->getContentSize();
    if (auto l = dynamic_cast<Layout*>(n); l && l->isClippingEnabled()) {
        cairo_rectangle(_cr, 0, 0, box.width, box.height);
        cairo_clip(_cr);
    } else if (auto c = dynamic_cast<ClippingNode*>(n); c && c->getStencil()) {
        Rect r = c->getStencil()->getBoundingBox();
        if (c->isInverted()) {
            cairo_save(_cr);
            cairo_identity_matrix(_cr);
            cairo_rectangle(_cr, -1e5, -1e5, 2e5, 2e5);
            cairo_restore(_cr);
            cairo_set_fill_rule(_cr, CAIRO_FILL_RULE_EVEN_ODD);
        }
        cairo_rectangle(_cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
        cairo_clip(_cr);
        cairo_set_fill_rule(_cr, CAIRO_FILL_RULE_WINDING);
    }
    drawChildren(n, m, alpha, false);
    cairo_restore(_cr);
}

// The font and pattern caches of Pango, cairo and fontconfig live until exit; drop them then so leak
// checkers see a clean process.
//
// Pango matches and sorts a font set's fonts on short-lived threads of its own, which hold fontconfig's
// patterns until they are done, and dropping the font map can start another. The caches are dropped once the
// font map is gone and no other thread runs: cairo's reset requires that no font is alive, and fontconfig's end
// that no pattern is still being made. Should that not come to pass soon, they are left to the exit.
int otherThreads() {
    int n = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec)) ++n;
    return n - 1;
}

struct LibraryCleanup {
    ~LibraryCleanup() {
        static std::atomic<bool> gone{false};
        for (int i = 0; i < 400 && otherThreads() > 0; ++i) g_usleep(5000);
        g_object_weak_ref(G_OBJECT(pango_cairo_font_map_get_default()), [](gpointer, GObject*) { gone = true; },
                          nullptr);
        pango_cairo_font_map_set_default(nullptr);
        for (int i = 0; i < 400 && (!gone || otherThreads() > 0); ++i) g_usleep(5000);
        if (!gone || otherThreads() > 0) return;
        cairo_debug_reset_static_data();
        FcFini();
    }
};
void cleanupAtExit() { static LibraryCleanup c; }

// The surface of the last picture, drawn on again when the caller has let it go and the size is the same;
// every picture paints every pixel of it first.
cairo_surface_t* frameSurface(int w, int h) {
    struct Kept {
        cairo_surface_t* s = nullptr;
        ~Kept() {
            if (s) cairo_surface_destroy(s);
        }
    };
    static Kept kept;
    if (kept.s && (cairo_surface_get_reference_count(kept.s) != 1 || cairo_image_surface_get_width(kept.s) != w ||
                   cairo_image_surface_get_height(kept.s) != h)) {
        cairo_surface_destroy(kept.s);
        kept.s = nullptr;
    }
    if (!kept.s) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return nullptr;
        }
        kept.s = s;
    }
    return cairo_surface_reference(kept.s);
}

}  // namespace

cairo_surface_t* draw(Node* root, const Options& opt, Stats* stats) {
    Stats local;
    Stats& counted = stats ? *stats : local;
    counted = {};
    auto& d = Director::instance();
    Size win = d.getWinSize();
    int w = opt.width > 0 ? opt.width : int(std::lround(win.width));
    int h = opt.height > 0 ? opt.height : int(std::lround(win.height));
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
    cleanupAtExit();
    cairo_surface_t* surf = frameSurface(w, h);
    if (!surf) return nullptr;
    cairo_t* cr = cairo_create(surf);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    {
        // World points (y up) -> image rows (y down), scaled when the output differs from the window.
        double sx = win.width > 0 ? w / double(win.width) : 1, sy = win.height > 0 ? h / double(win.height) : 1;
        cairo_matrix_t screen;
        cairo_matrix_init(&screen, sx, 0, 0, -sy, 0, h);
        ImageStore::instance().beginPicture();
        {
            // The regions the picture draws, known before it is drawn: a sheet let go to make room gives them all.
            static cairo_surface_t* const scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
            cairo_t* c = cairo_create(scratch);
            Stats unused;
            Painter::Wanted wanted;
            Painter collect(c, opt, unused, &wanted);
            if (root) collect.drawNode(root, screen, 1, true);
            cairo_destroy(c);
            ImageStore::instance().want(std::move(wanted));
        }
        Painter p(cr, opt, counted);
        if (root) p.drawNode(root, screen, 1, true);
    }
    ImageStore::instance().endPicture();
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    return surf;
}

// Eight bits a channel, RGB when every pixel is opaque and RGBA with straight alpha otherwise, as cairo writes
// an ARGB32 image; fast packing deflates runs of the previous pixel's difference.
bool writeSurface(cairo_surface_t* image, const std::string& path, PngPacking packing) {
    if (!image || path.empty() || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32)
        return false;
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const size_t stride = size_t(cairo_image_surface_get_stride(image));
    const unsigned char* data = cairo_image_surface_get_data(image);
    if (!data || w <= 0 || h <= 0) return false;
    auto pixels = [&](int y) { return reinterpret_cast<const uint32_t*>(data + size_t(y) * stride); };
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y)
        for (int x = 0; x < w; ++x)
            if ((pixels(y)[x] >> 24) != 255) {
                opaque = false;
                break;
            }
    const int channels = opaque ? 3 : 4;
    // Opaque rows in memory are B, G, R, unused: libpng takes them as they are.
    const bool asStored = opaque && std::endian::native == std::endian::little;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(size_t(w) * size_t(channels));
    bool ok = false;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        if (packing == PngPacking::fast) {
            png_set_compression_level(png, 1);
            png_set_compression_strategy(png, Z_RLE);
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        } else {
            png_set_compression_level(png, 9);
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        }
        png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8,
                     opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        if (asStored) {
            png_set_bgr(png);
            png_set_filler(png, 0, PNG_FILLER_AFTER);
        }
        for (int y = 0; y < h; ++y) {
            const uint32_t* px = pixels(y);
            if (asStored) {
                png_write_row(png, reinterpret_cast<png_const_bytep>(px));
                continue;
            }
            png_byte* out = row.data();
            for (int x = 0; x < w; ++x, out += channels) {
                const uint32_t p = px[x], a = p >> 24;
                uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                if (a == 0) {
                    r = g = b = 0;
                } else if (a != 255) {
                    r = (r * 255 + a / 2) / a;
                    g = (g * 255 + a / 2) / a;
                    b = (b * 255 + a / 2) / a;
                }
                out[0] = png_byte(r);
                out[1] = png_byte(g);
                out[2] = png_byte(b);
                if (!opaque) out[3] = png_byte(a);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return std::fclose(f) == 0 && ok;
}

bool writePng(Node* root, const std::string& path, const Options& opt, Stats* stats) {
    if (path.empty()) return false;
    cairo_surface_t* surf = draw(root, opt, stats);
    bool ok = writeSurface(surf, path);
    if (surf) cairo_surface_destroy(surf);
    return ok;
}

bool snapshot(const std::string& path, const Options& opt, Stats* stats) {
    return writePng(Director::instance().getRunningScene(), path, opt, stats);
}

}  // namespace eng::render
