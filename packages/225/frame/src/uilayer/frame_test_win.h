// The debug text window: the last thirty texts.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

class frame_test_win : public eng::ImageView {
public:
    frame_test_win();
    static eng::Ref<frame_test_win> create() { return eng::make<frame_test_win>(); }

    void init();
    void add_text(const std::string& text);
    const std::vector<std::string>& texts() const { return m_texts; }

private:
    std::vector<std::string> m_texts;
};
