#include "UILabelEx2.h"

#include <vector>

namespace {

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

UILabelEx2::UILabelEx2() {
    setName("UILabelEx2");
    init();
}

eng::Ref<UILabelEx2> UILabelEx2::create() { return eng::make<UILabelEx2>(); }

std::string UILabelEx2::fit(const std::string& text, float width, float font_size) {
    if (eng::text_metrics::width(text, font_size) <= width) return text;
    const auto chars = split_chars(text);
    std::string taken;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (eng::text_metrics::width(taken + chars[i], font_size) > width - 30) {
            if (i + 1 != chars.size()) taken += "...";
            return taken;
        }
        taken += chars[i];
    }
    return taken;
}

void UILabelEx2::setTextEx(const std::string& param_str, float param_width) {
    setString(fit(param_str, param_width, getFontSize()));
}
