/*
 * Builds the chat panel shared by the left and right windows, and sends the phrase or emotion that
 * is tapped. init creates two main tabs, one for phrases and one for emotions, the latter split
 * again into a common and a noble grid; the tab handlers just switch visibility between them.
 * Phrase rows are made later by set_text_list, which needs the scroll view from init. The item
 * handlers turn their index into a chat id and end in send_chat, which also closes the panel.
 */
#include "uilayer/frame_chat_win_base.h"

#include <algorithm>

#include "frame_const.h"
#include "frame_error.h"
#include "frame_tools.h"
#include "tools/UILabelEx3.h"
#include "tools/frame_json.h"

namespace {
using json = nlohmann::json;
using TT = eng::Widget::TouchEventType;
constexpr auto PLIST = eng::TextureResType::PLIST;
constexpr const char* kClick = "frame/sound/click.mp3";
constexpr float kRow = 82;

eng::Ref<eng::ScrollView> make_scroll(const char* name, eng::Size size) {
    auto s = eng::ScrollView::create();
    s->setName(name);
    s->setDirection(eng::ScrollView::Direction::VERTICAL);
    s->setContentSize(size);
    s->setAnchorPoint({0.5f, 0.5f});
    s->setClippingEnabled(true);
    s->setScrollBarEnabled(false);
    return s;
}

// The third picture is the one a tab shows while it is selected, because selecting sets the button
// to not bright.
eng::Ref<eng::Button> frame_button(const char* name, const std::string& normal, const std::string& pressed,
                                   const std::string& disabled, eng::TextureResType type) {
    auto b = frame_tools::get_a_btn();
    b->setName(name);
    b->loadTextures(normal, pressed, disabled, type);
    b->setTouchEnabled(true);
    return b;
}

// Scales both axes by one factor, so the proportions stay: a picture 120 px wide fitted to 60 gets
// 0.5. A width of zero falls back to 1 instead of dividing by it.
void scale_to_width(eng::Node* n, float width) {
    const float w = n->getContentSize().width;
    n->setScale(w > 0 ? width / w : 1);
}
}  // namespace

frame_chat_win_base::frame_chat_win_base(int side) : m_side(side) {}

void frame_chat_win_base::init() {
    setVisible(false);
    // A panel has no backdrop: taps outside it reach the table.
    if (_back) {
        _back->removeFromParent();
        // The pointer is cleared along with the removal, so that nothing goes on using a node the
        // window no longer holds.
        _back = nullptr;
    }
    // Mirrors the layout: side 1 has its tabs at x -196 and the phrases at 25, any other side has
    // them at 196 and -25.
    const float s = m_side == 1 ? 1.f : -1.f;

    auto bg = eng::ImageView::create("frame/image/frame_chat_win/frame_chat_bg.png");
    bg->setName("_bg");
    bg->setTouchEnabled(true);
    bg->setPosition(from_centre(0, 0));
    addChild(bg);
    _bg = bg.get();

    // Ties a button to a member handler and runs it under a name such as
    // "frame_chat_left_win.on_btn_text". The name is fixed when the listener is added, so setName
    // must come first; the derived constructors see to that.
    auto listen = [this](eng::Button* b, const char* where, void (frame_chat_win_base::*h)(eng::Widget*, TT)) {
        std::string w = getName() + "." + where;
        b->addTouchEventListener([this, w, h](eng::Widget* sender, TT t) {
            frame_error::guarded(w, [&] { (this->*h)(sender, t); });
        });
    };

    auto btn_text = frame_button("_btn_text", "frame_chat_left_1.png", "frame_chat_left_1.png", "frame_chat_left_2.png", PLIST);
    btn_text->setPosition(from_centre(-196 * s, 106));
    listen(btn_text.get(), "on_btn_text", &frame_chat_win_base::on_btn_text);
    addChild(btn_text);
    _btn_text = btn_text.get();
    auto btn_emotion = frame_button("_btn_emotion", "frame_chat_left_emotion_1.png", "frame_chat_left_emotion_1.png",
                                    "frame_chat_left_emotion_2.png", PLIST);
    btn_emotion->setPosition(from_centre(-196 * s, -107));
    listen(btn_emotion.get(), "on_btn_emotion", &frame_chat_win_base::on_btn_emotion);
    addChild(btn_emotion);
    _btn_emotion = btn_emotion.get();
    // The selected tab is drawn dimmed; at the start it still takes a tap.
    _btn_text->setBright(false);

    auto text_scroll = make_scroll("_text_scroll", {m_width_scroll, 400});
    text_scroll->setPosition(from_centre(25 * s, 0));
    text_scroll->setInnerContainerSize({m_width_scroll, 400});
    addChild(text_scroll);
    _text_scroll = text_scroll.get();

    auto layer = eng::Node::create();
    layer->setName("_emotion_layer");
    // The emotion widgets are children of this node and use its origin, so just this one position
    // has to be mirrored, and hiding it hides both grids.
    layer->setPosition(from_centre(35 * s, 0));
    layer->setVisible(false);
    addChild(layer);
    _emotion_layer = layer.get();

    auto type_bg = eng::ImageView::create("frame/image/frame_chat_win/emotion_type_bg.png");
    type_bg->setName("_emotion_type_bg");
    type_bg->setPosition({0, 180});
    _emotion_layer->addChild(type_bg);
    auto common = frame_button("_btn_common", "frame/image/frame_chat_win/emotion_type_1_1.png",
                               "frame/image/frame_chat_win/emotion_type_1_1.png",
                               "frame/image/frame_chat_win/emotion_type_1_2.png", eng::TextureResType::LOCAL);
    common->setPosition({-95, 180});
    listen(common.get(), "on_btn_emotion_common", &frame_chat_win_base::on_btn_emotion_common);
    _emotion_layer->addChild(common);
    _btn_common = common.get();
    _btn_common->setBright(false);
    auto noble = frame_button("_btn_noble", "frame/image/frame_chat_win/emotion_type_2_1.png",
                              "frame/image/frame_chat_win/emotion_type_2_1.png",
                              "frame/image/frame_chat_win/emotion_type_2_2.png", eng::TextureResType::LOCAL);
    noble->setPosition({95, 180});
    listen(noble.get(), "on_btn_emotion_noble", &frame_chat_win_base::on_btn_emotion_noble);
    _emotion_layer->addChild(noble);
    _btn_noble = noble.get();

    // Common grid: 31 icons, 4 a row, laid out top-down over 31 / 4 rows of 82 px.
    auto es = make_scroll("_emotion_scroll", {m_width_scroll, m_emotion_scroll_height});
    es->setPosition({0, -30});
    _emotion_layer->addChild(es);
    _emotion_scroll = es.get();
    // Kept as a float: 7.75 rows need 7.75 * 82 + 20 = 655.5 px. Whole-number division would give
    // 7 and push the eighth row below the bottom edge.
    const float rows = 31.f / 4.f;
    _emotion_scroll->setInnerContainerSize({m_width_scroll, std::max(m_emotion_scroll_height, rows * kRow + 20)});
    for (int i = 1; i <= 31; ++i) {
        const int c = (i - 1) % 4, r = (i - 1) / 4 + 1;
        auto icon = eng::ImageView::create("frame_emotion_" + std::to_string(i) + ".png", PLIST);
        icon->setName("_list_emotion_label[" + std::to_string(i) + "]");
        scale_to_width(icon.get(), 60);
        // y counts upward from the bottom, so the row number is subtracted. Icon 1 lands at
        // (63.75, 614.5); icon 31, in column 2 of row 8, at (238.75, 40.5).
        icon->setPosition({20 + 43.75f + 87.5f * c, (rows - r + 0.5f) * kRow + 20});
        icon->setTouchEnabled(true);
        icon->addTouchEventListener([this, i](eng::Widget*, TT t) {
            frame_error::guarded(getName() + ".on_btn_emotion_item", [&] { on_btn_emotion_item(i, t); });
        });
        _emotion_scroll->addChild(icon);
        _list_emotion_label.push_back(icon.get());
        // A line follows each full row, after icons 4, 8 and so on to 28. The last row has three
        // icons and gets none.
        if (c == 3) {
            auto line = eng::ImageView::create("frame_chat_line.png", PLIST);
            line->setName("_list_emotion_line[" + std::to_string(r) + "]");
            line->setPosition({195, (rows - r) * kRow + 20});
            _emotion_scroll->addChild(line);
            _list_emotion_line.push_back(line.get());
        }
    }
    // Row 1 has the highest y, so the view is moved to the top once the content height is set.
    _emotion_scroll->jumpToTop();

    // Noble grid: 9 icons, 3 a row of 150 px.
    auto ns = make_scroll("_emotion_noble_scroll", {m_width_scroll, m_emotion_scroll_height});
    ns->setPosition({0, -30});
    ns->setVisible(false);
    _emotion_layer->addChild(ns);
    _emotion_noble_scroll = ns.get();
    // Three rows come to 460 px; a taller window wins, so the content is never shorter than what
    // shows it.
    m_emotion_noble_height = std::max(m_emotion_scroll_height, 3 * 150.f + 10);
    _emotion_noble_scroll->setInnerContainerSize({m_width_scroll, m_emotion_noble_height});
    for (int i = 1; i <= 9; ++i) {
        const int c = (i - 1) % 3, r = (i - 1) / 3 + 1;
        auto icon = eng::ImageView::create("frame_emotion_noble_" + std::to_string(i) + ".png", PLIST);
        icon->setName("_list_noble_label[" + std::to_string(i) + "]");
        scale_to_width(icon.get(), 130);
        // The same bottom-up layout with three columns: icon 1 is at (78.33, 395) and icon 9 at
        // (311.67, 95).
        icon->setPosition({20 + 58.33f + 116.67f * c, (3 - r + 0.5f) * 150 + 20});
        icon->setTouchEnabled(true);
        icon->addTouchEventListener([this, i](eng::Widget*, TT t) {
            frame_error::guarded(getName() + ".on_btn_emotion_noble_item", [&] { on_btn_emotion_noble_item(i, t); });
        });
        _emotion_noble_scroll->addChild(icon);
        _list_noble_label.push_back(icon.get());
        // Separators go between rows only, after icons 3 and 6.
        if (c == 2 && r < 3) {
            auto line = eng::ImageView::create("frame_chat_line.png", PLIST);
            line->setName("_list_noble_line[" + std::to_string(r) + "]");
            line->setPosition({195, (3 - r) * 150.f + 20});
            _emotion_noble_scroll->addChild(line);
        }
    }
    const char* mask_file = "frame/image/frame_emotion_noble_mask.png";
    auto mask = frame_button("_btn_noble_mask", mask_file, mask_file, mask_file, eng::TextureResType::LOCAL);
    mask->setPosition({195, 230});
    mask->setScale(460.f / 360.f);
    // No action: it only keeps the taps off the icons below it.
    _emotion_noble_scroll->addChild(mask);
    // The mask is added after the icons so that it lies over them. init leaves it shown, so the
    // noble icons stay covered until set_type receives a level of 2 or more.
    _btn_noble_mask = mask.get();
    _emotion_noble_scroll->jumpToTop();
}

void frame_chat_win_base::set_text_list(const json& list) {
    // A call before init is dropped whole and the list is not kept, so it has to be made again
    // afterwards.
    if (!list.is_array() || !_text_scroll) return;
    m_str_text = list;
    const int n = static_cast<int>(list.size());
    for (int k = 1; k <= n; ++k) {
        // Row 1 goes to the top: with six phrases its centre is at 5.5 * 82 = 451, and the sixth
        // is at 41.
        const float y = (n - k + 0.5f) * kRow;
        // Rows are created once and reused by later lists. The captured k stays right because row
        // k stands for phrase k in whatever list is current.
        if (static_cast<int>(_list_text_label.size()) < k) {
            auto label = UILabelEx3::create("", "", 24);
            label->setName("_list_text_label[" + std::to_string(k) + "]");
            label->setAnchorPoint({0, 0.5f});
            _text_scroll->addChild(label, 1);
            _list_text_label.push_back(label.get());
            auto area = eng::ImageView::create("frame/image/lucency.png");
            area->setName("_list_text_btn[" + std::to_string(k) + "]");
            area->setScale9Enabled(true);
            area->setContentSize({m_width_scroll, kRow});
            area->setAnchorPoint({0, 0.5f});
            area->setTouchEnabled(true);
            area->addTouchEventListener([this, k](eng::Widget*, TT t) {
                frame_error::guarded(getName() + ".on_btn_text_item", [&] { on_btn_text_item(k, t); });
            });
            // The tap area covers the full row and lies above the label, so a short phrase can be
            // hit anywhere along its row.
            _text_scroll->addChild(area, 2);
            _list_text_btn.push_back(area.get());
        }
        auto* label = _list_text_label[k - 1];
        label->setTextEx(frame_json::as_str(list[k - 1]), 350, 1);
        label->setPosition({20, y});
        label->setVisible(true);
        auto* area = _list_text_btn[k - 1];
        area->setPosition({20, y});
        area->setVisible(true);
        if (k < n) {
            if (static_cast<int>(_list_text_line.size()) < k) {
                auto line = eng::ImageView::create("frame_chat_line.png", PLIST);
                line->setName("_list_text_line[" + std::to_string(k) + "]");
                _text_scroll->addChild(line);
                _list_text_line.push_back(line.get());
            }
            // The line sits on the lower edge of row k, between it and the next: at y 410 for the
            // first of six.
            _list_text_line[k - 1]->setPosition({195, (n - k) * kRow});
            _list_text_line[k - 1]->setVisible(true);
        }
    }
    // Rows left over from a longer list are hidden, not destroyed, ready for the next long one.
    for (size_t i = n; i < _list_text_label.size(); ++i) {
        _list_text_label[i]->setVisible(false);
        _list_text_btn[i]->setVisible(false);
    }
    // n phrases have n - 1 lines between them. The test for n > 0 matters because -1 turned into
    // size_t would be huge, and with an empty list the old lines would stay visible.
    for (size_t i = n > 0 ? n - 1 : 0; i < _list_text_line.size(); ++i) _list_text_line[i]->setVisible(false);
    // The content is at least as tall as the 400 px window: three phrases need 246 and get 400,
    // six get 492.
    _text_scroll->setInnerContainerSize({m_width_scroll, std::max(400.f, kRow * n)});
    _text_scroll->jumpToTop();
}

void frame_chat_win_base::set_type(long long noble_level) {
    if (_btn_noble_mask) _btn_noble_mask->setVisible(noble_level < 2);
}

// Swaps the pair's states: the selected tab stops taking taps, so its handler does not run again,
// and the other becomes tappable.
void frame_chat_win_base::select_tab(eng::Button* selected, eng::Button* other) {
    selected->setBright(false);
    selected->setTouchEnabled(false);
    other->setBright(true);
    other->setTouchEnabled(true);
}

void frame_chat_win_base::on_btn_text(eng::Widget*, TT type) {
    // A touch reports several stages; acting on the ended one alone gives one switch and one click
    // sound per tap.
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    select_tab(_btn_text, _btn_emotion);
    _text_scroll->setVisible(true);
    _emotion_layer->setVisible(false);
}

void frame_chat_win_base::on_btn_emotion(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    select_tab(_btn_emotion, _btn_text);
    _text_scroll->setVisible(false);
    // The layer is shown as it was left, so the common or noble grid chosen earlier is still the
    // open one.
    _emotion_layer->setVisible(true);
}

void frame_chat_win_base::on_btn_emotion_common(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    select_tab(_btn_common, _btn_noble);
    // Both grids occupy the same place, so one is hidden whenever the other is shown.
    _emotion_scroll->setVisible(true);
    _emotion_noble_scroll->setVisible(false);
}

void frame_chat_win_base::on_btn_emotion_noble(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    select_tab(_btn_noble, _btn_common);
    _emotion_scroll->setVisible(false);
    _emotion_noble_scroll->setVisible(true);
}

// Common end of the three item handlers: the message goes out under the player's own user id, then
// the panel closes, so one opening sends one item.
void frame_chat_win_base::send_chat(long long id) {
    frame_tools::send_user_chat_data({{"userid", frame_tools::get_self_user_id()}, {"touserid", 0}, {"id", id}, {"mask", 0}});
    show_window(false, false);
}

void frame_chat_win_base::on_btn_text_item(int index, TT type) {
    if (type != TT::ENDED) return;
    // The check uses the current list, as the row may have been made for a longer one. Phrases are
    // sent under their plain number, from 1.
    if (index < 1 || index > static_cast<int>(m_str_text.size())) return;
    send_chat(index);
}

void frame_chat_win_base::on_btn_emotion_item(int index, TT type) {
    if (type != TT::ENDED) return;
    // The offset tells emotions from phrases: common icon 31 is sent as 1031.
    send_chat(1000 + index);
}

void frame_chat_win_base::on_btn_emotion_noble_item(int index, TT type) {
    if (type != TT::ENDED) return;
    // Noble icons get their own range, 2001 to 2009, clear of the common ones that end at 1031.
    send_chat(2000 + index);
}
