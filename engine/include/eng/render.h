// Draws a node tree to a PNG with Cairo and Pango: textures from files when they exist, otherwise a
// placeholder box with the frame's short name; labels with a CJK font; nine-slice, clipping, opacity, tint,
// progress timers.
#pragma once
#include <string>

#include "eng/node.h"

typedef struct _cairo_surface cairo_surface_t;

namespace eng::render {

struct Options {
    int width = 0, height = 0;  // 0: the director's window size
    bool placeholders = true;   // draw boxes for missing art
    bool labelsOfPlaceholders = true;
};

// What a frame drew, for whoever wants to know how much art was missing.
struct Stats {
    int placeholders = 0;  // boxes drawn for a missing texture or sheet frame
};

// Writes the tree under root (normally the running scene) as seen on screen. Returns false on failure.
bool writePng(Node* root, const std::string& path, const Options& opt = {}, Stats* stats = nullptr);
// The picture writePng writes, as a cairo image surface the caller destroys; nullptr on failure. The
// renderer draws the next picture of the same size on it again once the caller has let it go.
cairo_surface_t* draw(Node* root, const Options& opt = {}, Stats* stats = nullptr);
// How a PNG file is deflated: fast for pictures written to be looked at and compared; small for files read
// back often (unfiltered and deflated hard, so that a reader unfilters nothing and inflates little).
enum class PngPacking { fast, small };
// Writes an ARGB32 image surface, such as one made by draw(), as PNG.
bool writeSurface(cairo_surface_t* image, const std::string& path, PngPacking packing = PngPacking::fast);
// Same as writePng for the running scene.
bool snapshot(const std::string& path, const Options& opt = {}, Stats* stats = nullptr);

}  // namespace eng::render
