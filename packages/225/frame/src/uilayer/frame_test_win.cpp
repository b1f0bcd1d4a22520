#include "uilayer/frame_test_win.h"

#include "frame_tools.h"

frame_test_win::frame_test_win() { setName("frame_test_win"); }

void frame_test_win::init() {}

void frame_test_win::add_text(const std::string& text) {
    m_texts.push_back(text);
    while (m_texts.size() > 30) m_texts.erase(m_texts.begin());
}
