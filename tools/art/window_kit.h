// The room frame's look: the kinds of picture its windows are made of (panels, title ribbons, labelled
// buttons, ticks, rows, bars, bubbles, badges and small icons), so that each window's family is a table of
// names with a kind and a label.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "art.h"

namespace kit {

enum class Kind {
    window,    // a dialog background: wooden rim around a cream page
    darkWindow,  // a dark lacquer page in a gold rim, for windows whose words are light
    darkRow,     // a list row of a dark window (colour: a tint)
    framedRow,   // a row that lies over other windows: opaque dark lacquer in a gold rim of its own (colour: a tint)
    plate,       // a saturated panel in a gold rim, for light words within a light window (colour)
    ribbon,    // a title ribbon
    title,     // gold title lettering (label)
    button,    // a labelled push button (label, colour, look)
    close,     // a round close cross
    tickBox,   // an empty tick box
    tick,      // a tick mark
    radioOff,  // a round choice, not chosen
    radioOn,   // a round choice, chosen
    row,       // a list row
    barBg,     // a progress bar's groove
    barFg,     // a progress bar's fill
    pill,      // a dark translucent plate for numbers
    badge,     // a small coloured tag with a short label
    note,      // a coloured note (label) in the picture's top part, its tail reaching down to what it explains
    line,      // a thin divider
    text,      // plain brown lettering on nothing (label)
    icon,      // a round token with a glyph (label) in a colour
    topPill,   // a pill with a label (colour) in the picture's top half; the lower half stays clear
    coin,      // a gold coin
    heart,     // charm
    thumb,     // a like
    male,
    female,
    horn,      // the horn (label: frame number 1..3)
    stamp,     // a round stamp (label)
    arrowUp,
    arrowDown,
    dash,
    mask,      // a dark veil with a lock and a label
    tabOn,     // a tab, chosen (label)
    tabOff,    // a tab, not chosen (label)
    sideOn,    // a vertical side tab, chosen (label written downwards)
    sideOff,
    bubble,    // a speech bubble (label: "lt", "lb", "rt", "rb": the corner its tail leaves from)
    card,      // an offer card: panel, picture token (label) and a price strip
    ring,      // an avatar's frame, open in the middle (colour; label: gems on its sides, "0" to "4")
    glow,      // a gold outline marking the chosen item, empty inside
    clear,     // fully transparent
};

using Look = art::Look;

struct Recipe {
    const char* name;
    Kind kind;
    const char* label = "";
    unsigned color = 0;  // 0: the kind's own colour
    Look look = Look::normal;
    int w = 0, h = 0;  // for names the size manifests do not hold
};

// Colours of the frame's windows.
inline constexpr unsigned kGreen = 0x35a853, kOrange = 0xf08a24, kBlue = 0x3c86d6, kRed = 0xd9443a,
                          kGold = 0xf2c230, kPurple = 0x8e5cc7, kGrey = 0x8c8c8c, kBrown = 0x7a4a22;

void draw(art::Canvas& c, const Recipe& r);

// Each recipe as a frame of the sheet, or as an image file named by the recipe.
void frames(art::Context& ctx, const std::string& plist, std::initializer_list<Recipe> rs);
void images(art::Context& ctx, std::initializer_list<Recipe> rs);

// A cartoon face: the emotion with number n (1..), on a w x h canvas; noble faces wear a crown.
void face(art::Canvas& c, int n, bool noble);
// A gift picture: 0 egg, 1 flower, 2 kiss, 3 cheers, 4 thumb.
void gift(art::Canvas& c, int k);

// An animation file in the engine's descriptor form naming the pictures of its movements, in order, and
// the size the animation is shown at (0: the engine's default).
std::string animationFile(const std::string& armature, const std::vector<std::string>& textures, int size = 0);

}  // namespace kit
