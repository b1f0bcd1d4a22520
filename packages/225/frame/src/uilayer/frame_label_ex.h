// One line of text in differently coloured segments, laid out where a single label of the joined text
// would stand for the widget's anchor.
#pragma once
#include <string>
#include <vector>

#include "eng/widgets.h"

class frame_label_ex : public eng::ImageView {
public:
    frame_label_ex();
    static eng::Ref<frame_label_ex> create() { return eng::make<frame_label_ex>(); }

    void init() {}
    void setColorCount(int count);
    void setColor(const std::vector<eng::Color3B>& colors);
    void setFontSize(float size);
    void setText(const std::vector<std::string>& texts);

    const std::vector<eng::Text*>& get_labels() const { return m_label_list; }
    // The joined text as last measured.
    const std::string& get_text() const;

private:
    void layout();

    std::vector<eng::Text*> m_label_list;
    eng::Text* m_label_baisc = nullptr;
    float m_font_size = -1;
};
