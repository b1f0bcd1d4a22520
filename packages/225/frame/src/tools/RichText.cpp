/*
 * Splits marked-up text into coloured runs, breaks them at the pixel width and shows each piece in
 * its own label. setText parses the runs with get_color, counts lines over the joined text to fix
 * the height, then walks the runs again to place labels from the top down. Both passes go through
 * get_text, so breaks fall between whole UTF-8 characters. Labels move between _list_label, those
 * in use, and _list_label_wait, hidden spares kept across calls.
 */
#include "tools/RichText.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace {

constexpr const char* kTag = "<color value=0x";

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Valid only for characters that is_hex accepts; setting bit 0x20 lowers the case, so 'F' and 'f'
// both give 15.
int hex_value(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

struct Run {
    eng::Color3B color;
    std::string text;
};

}  // namespace

RichText::RichText(std::optional<float> font_size, std::optional<eng::Color3B> color, std::optional<float> width,
                   std::optional<float> line_height) {
    setName("RichText");
    if (font_size) {
        _font_size = *font_size;
        _font_height = *font_size + 4;
    }
    if (color) _font_color = *color;
    if (width) _font_width = *width;
    // Compared with the height already derived from the font size: with size 20 the height is 24,
    // so a line_height of 30 gives 34 while 24 or less changes nothing.
    if (line_height && *line_height > _font_height) _font_height = *line_height + 4;
    init();
}

bool RichText::init() {
    _list_label.clear();
    _list_label_wait.clear();
    return true;
}

std::vector<std::string> RichText::get_text(const std::string& text) {
    std::vector<std::string> out;
    for (unsigned char c : text) {
        bool continuation = c >= 0x80 && c < 0xC0;
        // A stray continuation byte at the very start has no character to join and becomes an
        // entry of its own.
        if (continuation && !out.empty()) out.back() += static_cast<char>(c);
        else out.emplace_back(1, static_cast<char>(c));
    }
    return out;
}

// For example "ff8000" gives 255, 128, 0.
eng::Color3B RichText::get_color(const std::string& hex) {
    if (hex.size() != 6) return {255, 255, 255};
    for (char c : hex)
        if (!is_hex(c)) return {255, 255, 255};
    auto pair = [&](int i) { return static_cast<uint8_t>(hex_value(hex[i]) * 16 + hex_value(hex[i + 1])); };
    return {pair(0), pair(2), pair(4)};
}

void RichText::setText(const std::string& input) {
    // The labels of the earlier text wait hidden and are taken again, in order, before any new one is made.
    for (auto* l : _list_label) {
        l->setVisible(false);
        _list_label_wait.emplace_back(l);
    }
    _list_label.clear();
    size_t reused = 0;

    std::string text = input;
    const std::string tag = kTag;
    // Text without a leading tag gets one in the default colour, so the loop below finds at least
    // one run; empty input thus yields one empty label and a height of one line.
    if (text.rfind(tag, 0) != 0) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "ff%02x%02x%02x>", _font_color.r, _font_color.g, _font_color.b);
        text = tag + prefix + text;
    }

    std::vector<Run> runs;
    size_t pos = 0;
    while ((pos = text.find(tag, pos)) != std::string::npos) {
        size_t digits = pos + tag.size();
        size_t next = text.find(tag, digits);
        size_t end = next == std::string::npos ? text.size() : next;
        // The colour is the six characters after the two alpha digits, whatever follows them; the text starts
        // after the tag's closing bracket.
        const size_t colour = std::min(digits + 2, end);
        Run run;
        // A tag cut short by the end of the text or by the next tag leaves fewer than six
        // characters, which get_color turns white.
        run.color = get_color(text.substr(colour, std::min<size_t>(6, end - colour)));
        size_t gt = text.find('>', colour);
        // A bracket at or beyond end belongs to a later tag, so this run keeps an empty text.
        if (gt != std::string::npos && gt < end) run.text = text.substr(gt + 1, end - gt - 1);
        runs.push_back(std::move(run));
        pos = end;
    }

    // Count the lines of the whole text, broken character by character.
    std::string all;
    for (const auto& r : runs) all += r.text;
    int lines = 1;
    float widest = 0;
    std::string line;
    for (const auto& ch : get_text(all)) {
        std::string longer = line + ch;
        // A character wider than the whole width still goes on an empty line, so no blank line is
        // made for it.
        if (!line.empty() && eng::text_metrics::width(longer, _font_size) > _font_width) {
            widest = std::max(widest, eng::text_metrics::width(line, _font_size));
            ++lines;
            line = ch;
        } else {
            line = longer;
        }
    }
    widest = std::max(widest, eng::text_metrics::width(line, _font_size));
    setContentSize({widest, lines * _font_height});

    // Place the runs, each in labels of its colour.
    float x = 0;
    // Labels are anchored at mid-height, so y is the centre of the top line: two lines of 22 give
    // 33, then 11. The line count must therefore be known before any label is placed.
    float y = lines * _font_height - _font_height / 2;
    auto new_label = [&](const eng::Color3B& c) {
        eng::Ref<eng::Text> l;
        if (reused < _list_label_wait.size()) {
            l = _list_label_wait[reused++];
            l->setVisible(true);
        } else {
            l = eng::Text::create("", "", _font_size);
            l->setAnchorPoint({0, 0.5f});
            addChild(l);
        }
        l->setName("_list_label[" + std::to_string(_list_label.size()) + "]");
        l->setTextColor(eng::Color4B(c, 255));
        l->setPosition(x, y);
        _list_label.push_back(l.get());
        return l.get();
    };
    for (const auto& r : runs) {
        eng::Text* label = new_label(r.color);
        std::string shown;
        for (const auto& ch : get_text(r.text)) {
            std::string longer = shown + ch;
            bool line_empty = shown.empty() && x == 0;
            // x is the width already filled by earlier runs on this line, so a run may start
            // mid-line and wrap there.
            if (!line_empty && x + eng::text_metrics::width(longer, _font_size) > _font_width) {
                label->setString(shown);
                x = 0;
                y -= _font_height;
                label = new_label(r.color);
                shown = ch;
            } else {
                shown = longer;
            }
        }
        label->setString(shown);
        x += eng::text_metrics::width(shown, _font_size);
    }
    // Labels taken again leave the wait list, otherwise the next call would queue them twice.
    _list_label_wait.erase(_list_label_wait.begin(), _list_label_wait.begin() + static_cast<std::ptrdiff_t>(reused));
}
