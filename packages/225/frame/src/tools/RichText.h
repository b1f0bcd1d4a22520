// A text block in several colours, given as a simple colour markup, broken into lines at a pixel width:
//   "<color value=0xffff0000>red<color value=0xff00ff00>green"
// Each tag's eight digits are alpha (ignored), red, green and blue; a run lasts until the next tag.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "eng/widgets.h"

class RichText : public eng::Layout {
public:
    RichText(std::optional<float> font_size = std::nullopt, std::optional<eng::Color3B> color = std::nullopt,
             std::optional<float> width = std::nullopt, std::optional<float> line_height = std::nullopt);
    static eng::Ref<RichText> create(std::optional<float> font_size = std::nullopt,
                                     std::optional<eng::Color3B> color = std::nullopt,
                                     std::optional<float> width = std::nullopt,
                                     std::optional<float> line_height = std::nullopt) {
        return eng::make<RichText>(font_size, color, width, line_height);
    }

    bool init();
    void setText(const std::string& text);
    // The text's characters, split at UTF-8 lead bytes.
    static std::vector<std::string> get_text(const std::string& text);
    // Red, green and blue from six hexadecimal digits; white for anything else.
    static eng::Color3B get_color(const std::string& hex);

    const std::vector<eng::Text*>& labels() const { return _list_label; }
    float line_distance() const { return _font_height; }

private:
    eng::Color3B _font_color{255, 255, 255};
    float _font_size = 18;
    float _font_width = 99999999;
    float _font_height = 22;
    std::vector<eng::Text*> _list_label;
    std::vector<eng::Ref<eng::Text>> _list_label_wait;
};
