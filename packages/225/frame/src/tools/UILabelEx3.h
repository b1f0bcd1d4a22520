// A label that fits its text to a pixel width: cut at whole characters (ending in "...") or broken into lines.
#pragma once
#include <string>

#include "eng/widgets.h"

class UILabelEx3 : public eng::Text {
public:
    UILabelEx3();
    static eng::Ref<UILabelEx3> create(const std::string& text = "", const std::string& font = "", float size = 20);

    virtual void init() {}
    // mode 1 breaks into lines; any other mode cuts. Measures with the current font size.
    void setTextEx(const std::string& text, float width, int mode = 0);

    // The fitted text without touching a label (same rules, same metrics).
    static std::string fit(const std::string& text, float width, float font_size, int mode);
};
