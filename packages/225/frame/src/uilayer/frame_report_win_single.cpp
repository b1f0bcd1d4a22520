/*
 * Shows a centred sentence naming the reported player, two reason rows and a report button. The
 * caller sets the name and the user id separately; the name is only displayed, while the id is
 * what gets sent. Ticks arrive from the rows in m_isSelect, keyed by row number, and enable the
 * button. Neither sending nor closing resets them, so clear has to run before the window is used
 * for another player.
 */
#include "uilayer/frame_report_win_single.h"

#include "frame_const.h"
#include "frame_error.h"
#include "frame_tools.h"
#include "uilayer/frame_report_frame.h"
#include "tools/UILabelEx3.h"
#include "uilayer/frame_report_single_item.h"

namespace {
using TT = eng::Widget::TouchEventType;
constexpr auto PLIST = eng::TextureResType::PLIST;
constexpr eng::Color4B kBrown{125, 79, 46, 255};
constexpr eng::Color4B kRed{211, 66, 8, 255};

}  // namespace

frame_report_win_single::frame_report_win_single() { setName("frame_report_win_single"); }

void frame_report_win_single::init() {
    setVisible(false);
    eng::Size bs;
    _btn_close = frame_report_frame::build(*this, "frame/image/frame_report_win/frame_report_win_single.png", [this](eng::Widget* s, TT t) {
        frame_error::guarded("frame_report_win_single.on_btn_close", [&] { on_btn_close(s, t); });
    }, bs);

    const char* names[5] = {"_label_1", "_label_2", "_name", "_label_4", "_label_5"};
    const char* texts[5] = {"您正在举报", "[", "", "]", ",请选择举报内容"};
    for (int i = 0; i < 5; ++i) {
        eng::Ref<eng::Text> l;
        // The third label is the player's name. It needs the other label type for setTextEx, and
        // is kept in _name so it can change later.
        if (i == 2) {
            auto n = UILabelEx3::create("", "", 26);
            _name = n.get();
            l = eng::Ref<eng::Text>(n.get());
        } else {
            l = eng::Text::create(texts[i], "", 26);
        }
        l->setName(names[i]);
        l->setTextColor(i == 0 || i == 4 ? kBrown : kRed);
        // Anchoring at the left edge lets set_name place each label where the one before it ends.
        l->setAnchorPoint({0, 0.5f});
        addChild(l);
        _sentence.push_back(l.get());
    }
    // Lays out the sentence with an empty name; all five labels must be in _sentence by now.
    set_name("");

    const char* reasons[2] = {"头像违规", "昵称违规"};
    for (int i = 1; i <= 2; ++i) {
        auto row = frame_report_single_item::create();
        row->setName("_items[" + std::to_string(i) + "]");
        row->init(reasons[i - 1], [this, i](int select) { on_btn_select_box(i, select); });
        row->setPosition(from_centre(0, i == 1 ? 35 : -35));
        addChild(row);
        _items.push_back(row.get());
    }

    auto report = frame_tools::get_a_btn();
    report->setName("_btn_report");
    report->loadTextures("frame_report_btn.png", "", "frame_report_btn_unable.png", PLIST);
    report->setPosition(from_centre(0, -120));
    report->addTouchEventListener([this](eng::Widget* s, TT t) {
        frame_error::guarded("frame_report_win_single.on_btn_report", [&] { on_btn_report(s, t); });
    });
    addChild(report);
    _btn_report = report.get();
    frame_report_frame::set_report_enabled(_btn_report, false);
}

// Rows and map are reset together, since a row's clear does not report back. The name and user id
// stay.
void frame_report_win_single::clear() {
    for (auto* row : _items) row->clear();
    m_isSelect.clear();
    frame_report_frame::set_report_enabled(_btn_report, false);
}

void frame_report_win_single::set_name(const std::string& name) {
    if (!_name) return;
    _name->setTextEx(name, 150);
    float total = 0;
    for (auto* l : _sentence) total += l->getContentSize().width;
    // Starts half the total width left of centre: widths 130, 10, 100, 10 and 180 make 430, so the
    // labels begin at -215, -85, -75, 25 and 35. The widths must be measured after the new name is
    // set.
    float x = -total / 2;
    for (auto* l : _sentence) {
        l->setPosition(from_centre(x, 100));
        x += l->getContentSize().width;
    }
}

void frame_report_win_single::set_userid(long long user_id) { m_userid = user_id; }

void frame_report_win_single::on_btn_select_box(int index, int select) {
    m_isSelect[index] = select;
    bool any = false;
    // One tick is enough: with row 1 taken back and row 2 still ticked, the button stays enabled.
    for (const auto& [i, s] : m_isSelect) any = any || s == 1;
    frame_report_frame::set_report_enabled(_btn_report, any);
}

void frame_report_win_single::on_btn_report(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect("frame/sound/click.mp3");
    // A row never touched has no entry; the lookup adds one with 0, which reads as unticked. With
    // both rows ticked, two separate messages go out for the same user.
    if (m_isSelect[1] == 1)
        frame_tools::send_data(FRAME_MESSAGE::SUB_GAME_REPORT, {{"kind", 4}, {"count", 1}, {"userid", nlohmann::json::array({m_userid})}});
    if (m_isSelect[2] == 1)
        frame_tools::send_data(FRAME_MESSAGE::SUB_GAME_REPORT, {{"kind", 1}, {"count", 1}, {"userid", nlohmann::json::array({m_userid})}});
    show_window(false);
}

void frame_report_win_single::on_btn_close(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect("frame/sound/click.mp3");
    show_window(false);
}
