#include "tools/UILabelEx3.h"

#include <vector>

namespace {

// Splits by UTF-8 lead bytes; a damaged sequence at the end is kept whole rather than read past the end.
std::vector<std::string> split_chars(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + n > s.size()) n = s.size() - i;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

UILabelEx3::UILabelEx3() {
    setName("UILabelEx3");
    init();
}

eng::Ref<UILabelEx3> UILabelEx3::create(const std::string& text, const std::string& font, float size) {
    auto l = eng::make<UILabelEx3>();
    l->setFontName(font);
    l->setFontSize(size);
    l->setString(text);
    return l;
}

std::string UILabelEx3::fit(const std::string& text, float width, float font_size, int mode) {
    if (eng::text_metrics::width(text, font_size) <= width) return text;
    const auto chars = split_chars(text);
    std::string result, line;
    for (size_t i = 0; i < chars.size(); ++i) {
        const bool last = i + 1 == chars.size();
        if (eng::text_metrics::width(line + chars[i], font_size) > width) {
            result += line;
            line = chars[i];
            if (mode == 1) {
                result += "\n";
                if (last) result += chars[i];
            } else {
                if (!last) result += "...";
                break;
            }
        } else {
            line += chars[i];
            if (last) result += line;
        }
    }
    return result;
}

void UILabelEx3::setTextEx(const std::string& text, float width, int mode) {
    setString(fit(text, width, getFontSize(), mode));
}
