// The game's bitmap fonts: digits and signs for every font, and the few words some of them spell.
#include "art.h"

namespace {
using art::rgb;

// Shared by all the fonts below, so taking a sign out here removes it from each font whose own
// words lack it. The plain x and the sign × are separate characters, and both are listed. In
// UTF-8, × and 万 take several bytes, so the byte length is greater than the 20 characters.
const char* const kSigns = "0123456789+-.:/x×()万";

struct Font {
    const char* path;
    art::FontStyle style;
    // Must not be null, because it is appended to a std::string; a font with nothing to add has ""
    // here.
    const char* words;  // characters beyond the digits and signs
};
// Has the same size and outline width as kSilver and differs only in colours; change those two
// numbers in both to keep the pair matched.
const art::FontStyle kGold{.size = 34, .top = rgb(0xfff6b0), .bottom = rgb(0xf0a81e), .outline = rgb(0x6b3a08),
                           .outlineWidth = 3};
const art::FontStyle kSilver{.size = 34, .top = rgb(0xe8f0ff), .bottom = rgb(0x8aa6d0), .outline = rgb(0x1c2c4a),
                             .outlineWidth = 3};
const art::FontStyle kWhite{.size = 24, .top = rgb(0xffffff), .bottom = rgb(0xe8e0c8), .outline = rgb(0x2a1a08),
                            .outlineWidth = 2};
// The style fields must be named in their declared order, as C++ requires of designated
// initialisers.
const Font kFonts[] = {
    {"layout3d/fnt/num_jsq.fnt",
     {.size = 40, .top = rgb(0xfff3b0), .bottom = rgb(0xf0a020), .outline = rgb(0x3a2000), .outlineWidth = 2}, ""},
    {"pelmoramajiang/font/number_pelmoramajiang_ying.fnt", kGold, ""},
    {"pelmoramajiang/font/number_pelmoramajiang_shu.fnt", kSilver, ""},
    {"pelmoramajiang/font/majiang-tvmq-lsl2x.fnt",
     {.size = 64, .top = rgb(0xfff2a0), .bottom = rgb(0xf08a10), .outline = rgb(0x7a1c08), .outlineWidth = 4}, "胜利"},
    {"pelmoramajiang/font/wubrel_nzdjs.fnt", {.size = 36, .top = rgb(0xffffff), .bottom = rgb(0xffd36a),
                                              .outline = rgb(0x4a2a08), .outlineWidth = 2}, ""},
    {"pelmoramajiang/font/yelvo_jsszy.fnt", {.size = 26, .top = rgb(0xffffff), .bottom = rgb(0xffffff),
                                             .outline = rgb(0x8a1c18), .outlineWidth = 1}, ""},
    {"pelmoramajiang/font/dorq_syzs.fnt", {.size = 28, .top = rgb(0xfff6c8), .bottom = rgb(0xf0c040),
                                           .outline = rgb(0x3a2408), .outlineWidth = 2}, ""},
    {"pelmoramajiang/font/num_syjs.fnt", kWhite, "房间号底分第局"},
    // The win-streak line stands left of the time label on its window: a cell of 21 keeps "挑战8连胜(3/8)"
    // at its scale clear of that label.
    {"pelmoramajiang/font/majiang-lstz.fnt", {.size = 18, .top = rgb(0xffffff), .bottom = rgb(0xe8e0c8),
                                              .outline = rgb(0x2a1a08), .outlineWidth = 1.5}, "连胜挑战金币奖券"},
    {"pelmoramajiang/image/text_font/num_tx.fnt", {.size = 22, .top = rgb(0xfff6b0), .bottom = rgb(0xf0c040),
                                                   .outline = rgb(0x3a2408), .outlineWidth = 2}, ""},
    {"pelmoramajiang/image/text_font/num_xw_hua.fnt", {.size = 22, .top = rgb(0xd8ffd0), .bottom = rgb(0x5cc85a),
                                                       .outline = rgb(0x0c3a10), .outlineWidth = 2}, "花"},
    {"pelmoramajiang/image/text_font/num_xw_paohua_x.fnt", {.size = 22, .top = rgb(0xffe0d0), .bottom = rgb(0xf06a4a),
                                                            .outline = rgb(0x4a0c08), .outlineWidth = 2}, "跑花"},
};

}  // namespace

// A new font needs only a row in kFonts.
ART_FAMILY(fonts) {
    // The first operand is made a std::string because two char pointers cannot be added. For the
    // row with "胜利" the result is the 20 shared signs followed by those two characters, 22 in all;
    // for a row with "" it is the signs alone.
    for (const auto& f : kFonts) ctx.font(f.path, f.style, std::string(kSigns) + f.words);
}
