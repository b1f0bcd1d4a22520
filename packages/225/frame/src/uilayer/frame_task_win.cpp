/*
 * Fetches a game's tasks, shows them as sliding rows, claims those with status 2 and sums up what
 * was granted. show_task sends the request and load_task fills the rows; a delayed auto_claim then
 * asks each claimable row, whose callback leads to on_get_award here, and the answers end in
 * award_callback. Rows are made once per position and reused, so _task_list can be longer than
 * m_item_count, the number in use. init has to come before load_task, which uses the list without
 * a check. Answers may arrive late and look at _alive before they touch the window.
 */
#include "uilayer/frame_task_win.h"

#include <cstdint>
#include <map>
#include <string>

#include "eng/action.h"
#include "frame_const.h"
#include "frame_tools.h"
#include "tools/frame_json.h"
#include "uilayer/frame_service_ui.h"
#include "uilayer/frame_task_item.h"

using namespace service_ui;

namespace {
constexpr float kRowHeight = 112;
// The list is at least 330 wide, so 165 is the middle of its narrowest form. At -165 a row of up
// to 330 lies wholly beyond the left edge, where the clipping hides it.
constexpr float kShownX = 165, kFoldedX = -165;
// Centre of row n, counted from 1 at the bottom of the container: row 1 lies at 56, row 2 at 168.
float row_y(int n) { return kRowHeight * (static_cast<float>(n) - 0.5f); }
}  // namespace

frame_task_win::frame_task_win() { setName("frame_task_win"); }

// Pending requests hold their own reference to this flag, so it outlives the window and tells
// their answers to do nothing.
frame_task_win::~frame_task_win() { *_alive = false; }

// Can be called again to change the callback and hide the window; the list and the button are
// built the first time only.
void frame_task_win::init(ItemCallback item_callback) {
    m_item_callback = std::move(item_callback);
    if (_back) _back->setVisible(false);
    setVisible(false);
    if (_bg) return;
    auto list = eng::ScrollView::create();
    list->setName("_bg");
    list->setDirection(eng::ScrollView::Direction::VERTICAL);
    list->setClippingEnabled(true);
    list->setTouchEnabled(true);
    list->setContentSize({330, 300});
    list->setInnerContainerSize({330, 300});
    list->setAnchorPoint({0.5f, 0.5f});
    list->setPosition(centre_of(this));
    addChild(list);
    _bg = list.get();
    _btn_open_close = add_button(this, "_btn_open_close", "frame/image/frame_task_win/frame_task_open_btn.png", LOCAL,
                                 -130, 0, "frame_task_win.on_btn_open",
                                 [this](eng::Widget* s, TT t) { on_btn_open(s, t); });
    _btn_open_close->setVisible(false);
}

// A missing width or one below 330 becomes 330, a missing height 300. The inner container is never
// lower than the view: four rows need 448 and get it, two need 224 and get the full 300.
void frame_task_win::set_win_size(std::optional<float> width, std::optional<float> height) {
    if (!_bg) return;
    const float w = (!width || *width < 330) ? 330 : *width;
    const float h = height.value_or(300);
    _bg->setContentSize({w, h});
    _bg->setInnerContainerSize({w, std::max(kRowHeight * static_cast<float>(m_item_count), h)});
    _bg->setPosition(centre_of(this));
}

// Without a game id nothing changes, not even the stored callback. load_task reads the callback
// and the flag from the members, so both are set before the request goes out.
void frame_task_win::show_task(std::optional<int> game_id, ShowCallback callback, bool is_change_zorder) {
    if (!game_id) return;
    m_callback = std::move(callback);
    m_is_change_zorder = is_change_zorder;
    m_gameid = *game_id;
    auto alive = _alive;
    frame_tools::request_game_task(*game_id, [this, alive](const nlohmann::json& result) {
        if (*alive) load_task(result);
    });
}

// Takes the row number from 1 and gives null outside the list. A row past m_item_count is still
// returned, though it is hidden and holds an older task.
frame_task_item* frame_task_win::get_item(int index) const {
    return index >= 1 && index <= static_cast<int>(_task_list.size()) ? _task_list[static_cast<size_t>(index - 1)] : nullptr;
}

void frame_task_win::load_task(const nlohmann::json& data) {
    if (!data.is_array() || data.empty()) {
        // An empty or unusable answer is reported as zero tasks and leaves the rows as they are.
        // The callback runs from a copy, so it may set a new one through show_task.
        if (m_callback) {
            auto cb = m_callback;
            cb(0, 0, nlohmann::json::array());
        }
        return;
    }
    m_get_award_count = 0;
    m_award_data = nlohmann::json::array();
    if (_btn_open_close) _btn_open_close->setVisible(false);
    _bg->setVisible(true);
    // A fold of the earlier list still running would put the new one away when it ends.
    for (auto* row : _task_list) {
        row->stopAllActions();
        row->setVisible(false);
    }

    // n numbers the rows that are shown, so skipped tasks leave no gaps: statuses 2, 4 and 0 give
    // rows 1 and 2 with one claimable. Rows hidden above and not reached by n stay hidden.
    int n = 0, claimable = 0;
    nlohmann::json rewards = nlohmann::json::array();
    for (const auto& task : data) {
        if (frame_json::get_int(task, "_int_status", 0) == 4) continue;
        ++n;
        frame_task_item* row = get_item(n);
        if (!row) {
            auto item = frame_task_item::create();
            item->setName("_task_list[" + std::to_string(n) + "]");
            // The callbacks keep the row number and not the task, because the same row serves
            // another task after the next load. The number stays valid, as rows are only ever
            // appended.
            const int index = n;
            item->init([this, index](long long id, long long model) { on_get_award(id, model, index); },
                       [this, index] {
                           // The fold starts first, then the owner is told. The record is looked
                           // up at the time of the tap, so it is the one the row shows now.
                           on_btn_task();
                           if (m_item_callback) {
                               auto cb = m_item_callback;
                               if (auto* r = get_item(index)) cb(r->get_task());
                           }
                       });
            _bg->addChild(item);
            _task_list.push_back(item.get());
            row = item.get();
        }
        row->stopAllActions();
        // Placed outside the view before it becomes visible, so that a reused row slides in like a
        // new one.
        row->setPosition({kFoldedX, row_y(n)});
        row->set_data(task);
        row->setVisible(true);
        if (frame_json::get_int(task, "_int_status", 0) == 2) {
            ++claimable;
            for (const auto& r : frame_json::get_list(task, "_reward")) rewards.push_back(r);
        }
        // Each row starts 0.1 s after the one before: row 1 moves from 0.1 s to 0.3 s, row 3 from
        // 0.3 s to 0.5 s.
        row->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.1f * static_cast<float>(n)), eng::MoveTo::create(0.2f, {kShownX, row_y(n)})}));
    }

    const auto size = _bg->getContentSize();
    _bg->setInnerContainerSize({size.width, std::max(kRowHeight * static_cast<float>(n), size.height)});
    // Row 1 sits at the bottom of the container, so this is where the list begins.
    _bg->jumpToBottom();

    // Set before the callback and the delayed claim, which depend on the new count. If every task
    // was skipped, n is 0: the window is not brought up, yet the callback still runs.
    m_item_count = n;
    if (n > 0) {
        if (m_is_change_zorder) show_window(true, false);
        else setVisible(true);
        if (_back) _back->setVisible(false);
    }

    // Cancels whatever the owner left running on the window, such as a delayed fold. Started after the
    // window is shown, since showing it stops the window's actions too.
    stopAllActions();
    setScale(1);
    // Three rows give a delay of 0.4 s. As an action of the window the claim is dropped by the
    // stopAllActions of a further load, which then plans its own.
    runAction(eng::Sequence::create({eng::DelayTime::create(0.1f * static_cast<float>(n) + 0.1f), eng::CallFunc::create([this] {
        frame_error::guarded("frame_task_win.auto_claim", [&] { auto_claim(); });
    })}));
    if (m_callback) {
        auto cb = m_callback;
        cb(n, claimable, rewards);
    }
}

// Stops at m_item_count because a hidden row beyond it may still hold status 2 from an earlier
// list.
void frame_task_win::auto_claim() {
    for (int i = 1; i <= m_item_count; ++i)
        if (auto* row = get_item(i); row && row->get_status() == 2) row->on_get_award();
}

// The row number travels with the request so that the answer can stamp the right row. A model that
// does not fit 32 bits is sent as no model instead of a cut-off number.
void frame_task_win::on_get_award(long long taskid, long long model, int index) {
    auto alive = _alive;
    frame_tools::request_task_award(
        taskid,
        [this, alive, index](const nlohmann::json& data) {
            if (*alive) award_callback(data, index);
        },
        model >= INT32_MIN && model <= INT32_MAX ? std::optional<int>(static_cast<int>(model)) : std::nullopt);
    ++m_get_award_count;
}

// Gathers awards until no claim is open. With three claims, the first two answers leave 2 and 1
// open and only add to m_award_data; the third brings the count to 0 and leads to the toast.
void frame_task_win::award_callback(const nlohmann::json& data, int index) {
    --m_get_award_count;
    // A failure or an answer without awards only counts as answered; the summary waits for an award.
    const nlohmann::json* awards = frame_json::field(data, "prop_award");
    if (!awards || !awards->is_array()) return;
    if (auto* row = get_item(index)) row->show_award_ani();
    for (const auto& a : *awards) m_award_data.push_back(a);
    if (m_get_award_count > 0) return;
    // Amounts of the same id are joined: id 1 with 5 and again with 3 becomes one entry of 8. The
    // map is sorted, so the toast lists the ids in ascending order.
    std::map<long long, long long> sums;
    for (const auto& a : m_award_data) {
        auto& sum = sums[frame_json::get_int(a, "id", 0)];
        sum = sat_add(sum, frame_json::get_int(a, "cnt", 0));
    }
    std::string text = "完成任务,获得";
    const auto& names = FRAME_USER_PROP_NAME();
    for (const auto& [id, cnt] : sums) {
        // The cast can turn a large id into a small known one, 4294967297 into 1, for example. The
        // range test on the uncut id drops such a match, and ids without a name are left out as
        // well.
        auto it = names.find(static_cast<int>(id));
        if (id < 0 || id > 1000000 || it == names.end()) continue;
        text += std::to_string(cnt) + it->second;
    }
    frame_tools::show_hinting(text);
}

// Slides the rows in use out to the left, cutting short any slide-in. All moves take 0.2 s, so the
// last row alone carries the closing step that hides the list and offers the open button; whatever
// stops that row's actions cancels the step too.
void frame_task_win::on_btn_task() {
    if (m_item_count <= 0) return;
    for (int i = 1; i <= m_item_count; ++i) {
        auto* row = get_item(i);
        if (!row) continue;
        row->stopAllActions();
        auto slide = eng::MoveTo::create(0.2f, {kFoldedX, row_y(i)});
        if (i == m_item_count)
            row->runAction(eng::Sequence::create({slide, eng::CallFunc::create([this] {
                if (_bg) _bg->setVisible(false);
                if (_btn_open_close) _btn_open_close->setVisible(true);
            })}));
        else
            row->runAction(slide);
    }
}

// Brings the rows back from where they stand. Stopping their actions also removes the closing step
// of an unfinished fold, which would otherwise hide the list again.
void frame_task_win::on_btn_open(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    if (_btn_open_close) _btn_open_close->setVisible(false);
    if (_bg) _bg->setVisible(true);
    for (int i = 1; i <= m_item_count; ++i) {
        auto* row = get_item(i);
        if (!row) continue;
        row->stopAllActions();
        row->runAction(eng::MoveTo::create(0.2f, {kShownX, row_y(i)}));
    }
}
