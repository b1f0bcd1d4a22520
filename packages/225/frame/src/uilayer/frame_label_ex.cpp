#include "uilayer/frame_label_ex.h"

#include <algorithm>

frame_label_ex::frame_label_ex() {
    setName("frame_label_ex");
    auto basic = eng::Text::create();
    basic->setName("m_label_baisc");
    basic->setVisible(false);
    addChild(basic);
    m_label_baisc = basic.get();
}

const std::string& frame_label_ex::get_text() const { return m_label_baisc->getString(); }

void frame_label_ex::setColorCount(int count) {
    // Segments are made on demand and never removed; the bound keeps a wild count from flooding the node.
    count = std::min(count, 64);
    for (int i = static_cast<int>(m_label_list.size()); i < count; ++i) {
        auto label = eng::Text::create();
        label->setName("m_label_list[" + std::to_string(i + 1) + "]");
        label->setAnchorPoint({0, 0.5f});
        if (m_font_size >= 0) label->setFontSize(m_font_size);
        addChild(label);
        m_label_list.push_back(label.get());
    }
}

void frame_label_ex::setColor(const std::vector<eng::Color3B>& colors) {
    const size_t n = std::min(colors.size(), m_label_list.size());
    for (size_t i = 0; i < n; ++i) m_label_list[i]->setTextColor(eng::Color4B(colors[i]));
}

void frame_label_ex::setFontSize(float size) {
    m_font_size = size;
    for (auto* l : m_label_list) l->setFontSize(size);
    m_label_baisc->setFontSize(size);
}

void frame_label_ex::setText(const std::vector<std::string>& texts) {
    if (texts.empty()) return;
    const size_t n = std::min(texts.size(), m_label_list.size());
    std::string joined;
    for (size_t i = 0; i < n; ++i) {
        m_label_list[i]->setString(texts[i]);
        joined += texts[i];
    }
    m_label_baisc->setString(joined);
    setContentSize(m_label_baisc->getContentSize());
    layout();
}

void frame_label_ex::layout() {
    const auto size = getContentSize();
    m_label_baisc->setPosition({size.width / 2, size.height / 2});
    // Child positions are measured from the content box's lower left, so the anchor's offset is already
    // there: the line starts at the box's left edge, which sits at -(anchor x * width) from the node's point.
    float x = 0;
    for (auto* l : m_label_list) {
        l->setPosition({x, size.height / 2});
        x += l->getContentSize().width;
    }
}
