/*
 * Shows a scrolling list of players and sends one report naming the ticked ones. set_user_item
 * rebuilds the rows together with m_isSelect and m_userid, three lists that share one order, so a
 * position in one fits the others. Each row reports its tick by a number counted from 1, which
 * updates m_isSelect and decides whether the report button works. Sending and closing both hide
 * the window and leave the rows as they are until the next set_user_item.
 */
#include "uilayer/frame_report_win.h"

#include <algorithm>

#include "frame_const.h"
#include "frame_error.h"
#include "frame_logic.h"
#include "frame_tools.h"
#include "uilayer/frame_report_frame.h"
#include "uilayer/frame_report_item.h"
#include "uilayer/frame_user_info_tools.h"

namespace {
namespace ut = frame_user_info_tools;
using json = nlohmann::json;
using TT = eng::Widget::TouchEventType;
constexpr auto PLIST = eng::TextureResType::PLIST;

}  // namespace

frame_report_win::frame_report_win() { setName("frame_report_win"); }

void frame_report_win::init() {
    setVisible(false);
    eng::Size bs;
    _btn_close = frame_report_frame::build(*this, "frame/image/frame_report_win/frame_report_win.png", [this](eng::Widget* s, TT t) {
        frame_error::guarded("frame_report_win.on_btn_close", [&] { on_btn_close(s, t); });
    }, bs);

    auto hint = eng::Text::create("您正在进行举报合伙作弊，请选择至少两名玩家", "", 26);
    hint->setName("_hint");
    hint->setTextColor({125, 79, 46, 255});
    hint->setPosition(from_centre(0, 180));
    addChild(hint);

    auto list = eng::ScrollView::create();
    list->setName("_list");
    list->setDirection(eng::ScrollView::Direction::VERTICAL);
    list->setContentSize({600, 305});
    list->setInnerContainerSize({600, 305});
    list->setAnchorPoint({0.5f, 0.5f});
    list->setClippingEnabled(true);
    list->setPosition(from_centre(0, 0));
    addChild(list);
    _list = list.get();

    auto report = frame_tools::get_a_btn();
    report->setName("_btn_report");
    report->loadTextures("frame_report_btn.png", "", "frame_report_btn_unable.png", PLIST);
    report->setPosition(from_centre(0, -200));
    report->addTouchEventListener([this](eng::Widget* s, TT t) {
        frame_error::guarded("frame_report_win.on_btn_report", [&] { on_btn_report(s, t); });
    });
    addChild(report);
    _btn_report = report.get();
    frame_report_frame::set_report_enabled(_btn_report, false);
}

void frame_report_win::set_user_item(const json& records) {
    // Anything but an array leaves the present rows in place, whereas an empty array clears them.
    if (!records.is_array()) return;
    std::vector<const json*> rows;
    rows.reserve(records.size());
    // The pointers lead into the caller's records and are used only during the call below.
    for (const auto& r : records) rows.push_back(&r);
    set_user_item(rows);
}

// Each pointer must be non-null and stay valid until the call returns; none is kept.
void frame_report_win::set_user_item(const std::vector<const json*>& records) {
    if (!_list) return;
    // The rows leave the list before their pointers are dropped, as the list is what holds them on
    // screen.
    for (auto* row : _user_item) row->removeFromParent();
    _user_item.clear();
    m_isSelect.clear();
    m_userid.clear();
    // The new rows start unticked, so the button must not stay enabled from the old choice.
    frame_report_frame::set_report_enabled(_btn_report, false);

    const int count = static_cast<int>(records.size());
    // Counting at least four places keeps a short list at the top: with 2 rows h is 4 and they sit
    // at 258 and 183; with 5 rows they run from 333 down to 33.
    const int h = std::max(4, count);
    for (int i = 1; i <= count; ++i) {
        const json& r = *records[i - 1];
        auto row = frame_report_item::create();
        row->setName("_user_item[" + std::to_string(i) + "]");
        row->init([this, i](int select) { on_btn_select_box(i, select); });
        row->setPosition({300, 33 + (h - i) * 75.f});
        const long long id = ut::int_or(r, "user_id");
        row->set_head(id, ut::int_or(r, "face_id"), ut::int_or(r, "sex"));
        row->set_name(ut::str_or(r, "nickname"));
        row->set_gold(frame_logic::get_user_win_lose(id));
        _list->addChild(row);
        _user_item.push_back(row.get());
        m_isSelect.push_back(0);
        m_userid.push_back(id);
    }
    // Up to four rows give a height of 300; five give 5 * 75 - 10 = 365, more than the 305 in
    // view, so the list scrolls.
    _list->setInnerContainerSize({600, std::max(300.f, count * 75.f - 10)});
    _list->jumpToTop();
}

void frame_report_win::on_btn_select_box(int index, int select) {
    // Rows count from 1 and the vector from 0; a number outside the present rows is ignored.
    if (index < 1 || index > static_cast<int>(m_isSelect.size())) return;
    m_isSelect[index - 1] = select;
    // Choices of 1, 0, 1 make two ticks and enable the button; taking one back disables it again.
    frame_report_frame::set_report_enabled(_btn_report, std::count(m_isSelect.begin(), m_isSelect.end(), 1) >= 2);
}

void frame_report_win::on_btn_report(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect("frame/sound/click.mp3");
    json ids = json::array();
    for (size_t i = 0; i < m_isSelect.size(); ++i)
        if (m_isSelect[i] == 1) ids.push_back(m_userid[i]);
    // The minimum of two is checked again on the data itself, so a call that did not come through
    // the enabled button sends nothing and leaves the window open.
    if (ids.size() < 2) return;
    frame_tools::send_data(FRAME_MESSAGE::SUB_GAME_REPORT, {{"kind", 3}, {"userid", ids}, {"count", ids.size()}});
    show_window(false);
}

void frame_report_win::on_btn_close(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect("frame/sound/click.mp3");
    show_window(false);
}
