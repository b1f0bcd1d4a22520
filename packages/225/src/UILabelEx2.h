// The game's label for nicknames: a text wider than its place keeps the longest start that fits the width
// minus 30, followed by "...".
#pragma once
#include <string>

#include "eng/widgets.h"

class UILabelEx2 : public eng::Text {
public:
    UILabelEx2();
    static eng::Ref<UILabelEx2> create();

    void init() {}
    void setTextEx(const std::string& param_str, float param_width);

    static std::string fit(const std::string& text, float width, float font_size);
};
