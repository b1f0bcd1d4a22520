// UTF-8 characters by their lead bytes, and the cut of a text to a width that the labels share.
#pragma once
#include <string>
#include <vector>

#include "eng/widgets.h"

namespace text_cut {

// Byte length of the character starting at i; a damaged sequence at the end is cut to what is left, so no
// reader goes past the end.
inline size_t char_length(const std::string& s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return i + n > s.size() ? s.size() - i : n;
}

inline std::vector<std::string> split_chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const size_t n = char_length(s, i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// The longest start of the characters no wider than `limit`, then "..." unless only the last character
// was left out.
inline std::string cut_with_dots(const std::vector<std::string>& chars, float limit, float font_size) {
    std::string taken;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (eng::text_metrics::width(taken + chars[i], font_size) > limit) {
            if (i + 1 != chars.size()) taken += "...";
            return taken;
        }
        taken += chars[i];
    }
    return taken;
}

}  // namespace text_cut
