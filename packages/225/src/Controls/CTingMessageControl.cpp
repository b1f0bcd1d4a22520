/*
 * Lays out a panel of winning-tile cells in a grid beside a title, on a background sized to fit.
 * setTingMsg() is the main entry: it hides the old content, has layout() size the background and
 * dividers, then positions and fills a cell per tile. Cells and dividers are created on demand and
 * kept for reuse, so a shorter list hides the surplus. fadeOut() dims the panel and
 * updateOpacity() brings it back.
 */
#include "Controls/CTingMessageControl.h"

#include <algorithm>
#include <string>

#include "Controls/CTingMessageView.h"
#include "eng/action.h"
#include "g_tools/control_tools.h"

namespace {
constexpr float kEdge = 30;       // left and right margin of the background
constexpr float kTop = 50;        // room for the title above the rows
constexpr float kBottom = 30;
constexpr float kCellOffset = 50; // from a column's left edge to its cell's anchor
constexpr float kDividerWidth = 2;
constexpr float kDividerY = 15;
}  // namespace

eng::Ref<CTingMessageControl> CTingMessageControl::create() { return eng::make<CTingMessageControl>(); }

CTingMessageControl::CTingMessageControl() {
    setName("CTingMessageControl");
    setAnchorPoint({0.5f, 0});
    setContentSize({_width, _width});
    setTouchEnabled(false);
    setVisible(false);

    auto bg = control_tools::newImg({.path = "ting_hint.png",
                                     .ctype = control_tools::CTYPE_FRAME,
                                     .cap_insert = eng::Rect(45, 45, 40, 40),
                                     .anchor = eng::Vec2{0.5f, 0}});
    bg->setName("_bg_img");
    bg->setPosition({_width / 2, 0});
    addChild(bg.get());
    _bg_img = bg.get();

    auto title = control_tools::newImg({.path = "ting_hu.png", .ctype = control_tools::CTYPE_FRAME});
    title->setName("_title_img");
    _bg_img->addChild(title.get(), 1);
    _title_img = title.get();
    // Needs both the background and the title, since it reads the title's width and resizes the
    // background.
    layout(1);
}

// Turns an offset from the background's centre into its child coordinates. It reads the current
// size, so the background must be resized before anything is placed with it.
eng::Vec2 CTingMessageControl::fromCentre(float x, float y) const {
    const eng::Size s = _bg_img->getContentSize();
    return {s.width / 2 + x, s.height / 2 + y};
}

void CTingMessageControl::layout(int n) {
    const int columns = std::clamp(n, 0, Columns);
    // Rounds up: Columns tiles fill one row and Columns + 1 need two. With n = 0 there are no rows
    // or columns, just the margins and the title.
    const int rows = (std::max(n, 0) + Columns - 1) / Columns;
    const float t = _title_img->getContentSize().width;
    const float width = kEdge + t + CellWidth * static_cast<float>(columns) + kEdge;
    const float height = kTop + CellHeight * static_cast<float>(rows) + kBottom;
    _bg_img->setScale9Enabled(true);
    _bg_img->setContentSize({width, height});
    // An offset of (height - 140) / 2 from the centre puts the title 70 below the top edge
    // whatever the height; the first row of cells uses the same offset.
    _title_img->setPosition(fromCentre(-width / 2 + kEdge + t / 2, (height - 140) / 2));

    // Dividers stand between columns, so there is one fewer than the columns, and none for a
    // single column.
    const int wanted = std::max(columns - 1, 0);
    while (static_cast<int>(table_lines.size()) < wanted) {
        auto line = control_tools::newImg({.path = "ting_split_big.png", .ctype = control_tools::CTYPE_FRAME});
        line->setName("table_lines[" + std::to_string(table_lines.size() + 1) + "]");
        line->setScale9Enabled(true);
        _bg_img->addChild(line.get(), 1);
        table_lines.push_back(line.get());
    }
    for (size_t k = 0; k < table_lines.size(); ++k) {
        eng::ImageView* line = table_lines[k];
        const bool used = static_cast<int>(k) < wanted;
        line->setVisible(used);
        if (!used) continue;
        line->setContentSize({kDividerWidth, CellHeight * static_cast<float>(rows)});
        // Line k marks the right edge of column k, counted from 0, hence k + 1 cell widths past
        // the title.
        line->setPosition(fromCentre(-width / 2 + kEdge + t + CellWidth * static_cast<float>(k + 1), kDividerY));
    }
}

void CTingMessageControl::setTingMsg(const std::vector<int>& tiles, const std::vector<long long>& multiples,
                                     const std::vector<long long>& counts, int n, bool hide) {
    // The count is capped by tiles, which makes tiles[at] valid below; a negative n becomes 0.
    // Shorter multiples or counts lists are allowed and read as 0 past their end.
    n = std::clamp(n, 0, static_cast<int>(tiles.size()));
    // Hides cells left from a longer earlier list, which the loop below would not reach.
    hideTingMsg();
    layout(n);
    const float width = _bg_img->getContentSize().width;
    const float height = _bg_img->getContentSize().height;
    const float t = _title_img->getContentSize().width;
    for (int i = 1; i <= n; ++i) {
        const size_t at = static_cast<size_t>(i - 1);
        if (static_cast<int>(_msg_view_tbl.size()) < i) {
            auto cell = CTingMessageView::create();
            cell->setName("_msg_view_tbl[" + std::to_string(i) + "]");
            _bg_img->addChild(cell.get(), 2);
            _msg_view_tbl.push_back(cell.get());
        }
        CTingMessageView* cell = _msg_view_tbl[at];
        // Cells fill row by row: i = Columns is the last cell of row 0, and i = Columns + 1 is
        // column 0 of row 1, one CellHeight lower.
        const int col = (i - 1) % Columns, row = (i - 1) / Columns;
        cell->setPosition(fromCentre(-width / 2 + kEdge + t + kCellOffset + CellWidth * static_cast<float>(col),
                                     (height - 140) / 2 - CellHeight * static_cast<float>(row)));
        cell->setOpacity(255);
        int value = tiles[at];
        bool corner = false;
        // SpecialValue is drawn with FlowerFace and gets no corner mark. For other tiles the mark
        // needs a non-zero _cai_shen_value that matches.
        if (value == SpecialValue) value = FlowerFace;
        else corner = _cai_shen_value != 0 && value == _cai_shen_value;
        const long long mul = at < multiples.size() ? multiples[at] : 0;
        const long long cnt = at < counts.size() ? counts[at] : 0;
        cell->showTingCardMsg(value, mul, cnt, corner);
    }
    // Cancels a fade left from fadeOut(), which could otherwise go on dimming the new content.
    updateOpacity();
    // With hide set, the panel is fully prepared but stays invisible.
    setVisible(!hide);
}

void CTingMessageControl::hideTingMsg() {
    for (CTingMessageView* cell : _msg_view_tbl) {
        cell->hideTingMsg();
        cell->setVisible(false);
    }
    setVisible(false);
}

void CTingMessageControl::updateOpacity() {
    for (eng::Node* n : {static_cast<eng::Node*>(_title_img), static_cast<eng::Node*>(_bg_img)}) {
        n->stopAllActions();
        n->setOpacity(255);
    }
    for (CTingMessageView* cell : _msg_view_tbl) {
        cell->stopAllActions();
        cell->setOpacity(255);
        cell->updateOpacity();
    }
}

// Fades the background, title and visible cells separately. Visibility is not changed, so the
// panel ends transparent but still visible until hideTingMsg() or the next setTingMsg().
void CTingMessageControl::fadeOut(float seconds) {
    for (eng::Node* n : {static_cast<eng::Node*>(_bg_img), static_cast<eng::Node*>(_title_img)}) {
        n->stopAllActions();
        n->runAction(eng::FadeOut::create(seconds));
    }
    for (CTingMessageView* cell : _msg_view_tbl) {
        if (!cell->isVisible()) continue;
        cell->fadeOut(seconds);
    }
}
