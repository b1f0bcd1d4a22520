/*
 * Fits a text to a pixel width, measured at the label's own font size.
 */
#include "UILabelEx2.h"

#include "tools/text_cut.h"

UILabelEx2::UILabelEx2() {
    setName("UILabelEx2");
    init();
}

eng::Ref<UILabelEx2> UILabelEx2::create() { return eng::make<UILabelEx2>(); }

std::string UILabelEx2::fit(const std::string& text, float width, float font_size) {
    if (eng::text_metrics::width(text, font_size) <= width) return text;
    // The cut leaves 30 px of the place free.
    return text_cut::cut_with_dots(text_cut::split_chars(text), width - 30, font_size);
}

void UILabelEx2::setTextEx(const std::string& param_str, float param_width) {
    // Set the font size first: the fit is made once, so a later size change does not redo it.
    setString(fit(param_str, param_width, getFontSize()));
}
