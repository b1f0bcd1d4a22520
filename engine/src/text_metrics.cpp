// Deterministic text measurement: full-width code points are one font size wide, the rest half.
#include <algorithm>

#include "eng/resources.h"
#include "eng/widgets.h"

namespace eng::text_metrics {

// Both ends of each range count as wide, and any code point outside them is half-width. That
// includes U+FFFD, so a malformed byte measures half a font size.
bool isFullWidth(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||   // Hangul Jamo
           (c >= 0x2E80 && c <= 0x303E) ||   // CJK radicals, symbols and punctuation
           (c >= 0x3041 && c <= 0x33FF) ||   // kana, bopomofo, CJK compatibility
           (c >= 0x3400 && c <= 0x4DBF) ||   // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||   // CJK unified ideographs
           (c >= 0xA000 && c <= 0xA4CF) ||   // Yi
           (c >= 0xAC00 && c <= 0xD7A3) ||   // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // CJK compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||   // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||   // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

namespace {
// Calls `f` with each code point of `s`; a bad byte reads as one U+FFFD.
template <class F>
void forEachCodePoint(const std::string& s, F&& f) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t cp = 0;
        if (b < 0x80) { f(char32_t(b)); ++i; continue; }
        // The high bits of the lead byte give the length and its low bits start the value. A stray
        // continuation byte such as 0x80 matches no pattern, leaves len at 0 and is handled as
        // bad.
        if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; }
        else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; }
        else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; }
        // A sequence cut short by the end of the string fails here, before the loop below could
        // index past it.
        bool ok = len > 0 && i + len <= n;
        // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        for (int k = 1; ok && k < len; ++k) {
            unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and out-of-range values are bad bytes too.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        // Only the lead byte is skipped, so a good character behind it survives: E4 41 gives
        // U+FFFD, then 'A'.
        if (!ok) { f(char32_t(0xFFFD)); ++i; continue; }  // one bad byte, one half-width char
        f(cp);
        i += len;
    }
}
}  // namespace

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    // No code point takes less than one byte, so the byte count is enough room.
    out.reserve(s.size());
    forEachCodePoint(s, [&](char32_t c) { out.push_back(c); });
    return out;
}

std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        // Replaced before the length is chosen, so the output is valid UTF-8 whatever the input
        // holds.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) out.push_back(static_cast<char>(c));
        else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace {
float charWidth(char32_t c, float fs) { return isFullWidth(c) ? fs : fs / 2; }

// Breaks may fall between any two code points, not just at spaces. Newlines are dropped, and a
// trailing one leaves an empty last line: "a\n" gives "a" and "". measure applies the same rules
// without building strings, so a change to either must be made in both.
std::vector<std::u32string> wrapCodes(const std::u32string& text, float fs, float wrapWidth) {
    std::vector<std::u32string> lines;
    if (text.empty()) return lines;
    std::u32string cur;
    float w = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.push_back(std::move(cur));
            // A moved-from string has unspecified contents, so it is cleared before reuse.
            cur.clear();
            w = 0;
            continue;
        }
        float cw = charWidth(c, fs);
        // A character wider than wrapWidth still gets a line of its own, since an empty line never
        // breaks. The small tolerance absorbs float rounding. At size 20 and wrapWidth 50, two
        // wide characters make 40; a half-width third fits at 50, a wide one would reach 60 and
        // starts a new line.
        if (wrapWidth > 0 && !cur.empty() && w + cw > wrapWidth + 1e-3f) {
            lines.push_back(std::move(cur));
            cur.clear();
            w = 0;
        }
        cur.push_back(c);
        w += cw;
    }
    lines.push_back(std::move(cur));
    return lines;
}
}  // namespace

// A wrapWidth of 0 turns wrapping off, so this is the widest newline-separated line, not the sum
// of them.
float width(const std::string& utf8, float fontSize) { return measure(utf8, fontSize, 0).width; }

// The lines wrapCodes makes, counted and measured as they go by: labels are measured whenever their text
// changes.
Size measure(const std::string& utf8, float fontSize, float wrapWidth) {
    if (utf8.empty()) return {0, 0};
    float widest = 0, w = 0;
    // Starts at 1 because endLine counts the line it opens, not the one it closes.
    size_t lines = 1, inLine = 0;
    auto endLine = [&] {
        widest = std::max(widest, w);
        ++lines;
        w = 0;
        inLine = 0;
    };
    forEachCodePoint(utf8, [&](char32_t c) {
        if (c == U'\n') return endLine();
        float cw = charWidth(c, fontSize);
        // The line ends before the character is added, so its width counts towards the new line.
        if (wrapWidth > 0 && inLine > 0 && w + cw > wrapWidth + 1e-3f) endLine();
        ++inLine;
        w += cw;
    });
    // The last line never passes through endLine. For "ab\nc" at size 20 the widths are 20 and 10,
    // giving {20, 40}.
    widest = std::max(widest, w);
    return {widest, fontSize * static_cast<float>(lines)};
}

// A glyph the font lacks is measured with lineHeight as the font size: at 32, a missing 'A'
// advances 16.
float advance(const BitmapFont& font, char32_t cp) {
    auto g = font.glyphs.find(cp);
    return g != font.glyphs.end() ? g->second.xadvance : charWidth(cp, font.lineHeight);
}

// Wrapping works on decoded code points, so a break can't split a multi-byte sequence. Malformed
// bytes come back as encoded U+FFFD, so the lines may differ from the input bytes.
std::vector<std::string> wrap(const std::string& utf8, float fontSize, float wrapWidth) {
    std::vector<std::string> out;
    for (auto& l : wrapCodes(decodeUtf8(utf8), fontSize, wrapWidth)) out.push_back(encodeUtf8(l));
    return out;
}

}  // namespace eng::text_metrics
