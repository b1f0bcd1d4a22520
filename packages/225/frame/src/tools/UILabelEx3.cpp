/*
 * Fits text to a pixel width by measuring it at a given font size; setTextEx applies the result to
 * the label, so the font size must be set before it is called.
 */
#include "tools/UILabelEx3.h"

#include "tools/text_cut.h"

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
    const auto chars = text_cut::split_chars(text);
    if (mode != 1) return text_cut::cut_with_dots(chars, width, font_size);
    std::string result, line;
    // With room for two characters, "abcde" becomes "ab", "cd" and "e" on three lines. The last
    // character also flushes the unfinished line, since nothing after the loop does.
    for (size_t i = 0; i < chars.size(); ++i) {
        const bool last = i + 1 == chars.size();
        if (eng::text_metrics::width(line + chars[i], font_size) > width) {
            result += line + "\n";
            line = chars[i];
            if (last) result += chars[i];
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
