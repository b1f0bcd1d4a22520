#include "uilayer/frame_finish_base.h"

#include <climits>
#include <memory>

#include "frame_const.h"
#include "frame_logic.h"
#include "frame_tools.h"
#include "tools/frame_json.h"
#include "uilayer/frame_report_win.h"
#include "uilayer/frame_task_win.h"

namespace {

using json = nlohmann::json;
using frame_json::get_int;
using TouchType = eng::Widget::TouchEventType;

bool is_empty_record(const json& r) { return r.is_null() || (r.is_object() && r.empty()); }

}  // namespace

frame_finish_base::frame_finish_base() : frame_finish_base(by_frames{}) { make_all_parts(); }

frame_finish_base::frame_finish_base(by_frames) {
    setName("frame_finish_base");
    _vs = frame_tools::get_visibleSize();
    _gap = static_cast<float>(frame_tools::get_screen_gap());
    setContentSize(_vs);
    setVisible(false);
    // The report button, the task list's open button, the report window's send button.
    for (int i = 0; i < 3; ++i) _host_btns.push_back(frame_tools::get_a_btn());
    _few_chairs = frame_tools::get_chair_count() <= 2;

    auto alive = _alive;
    _listener = frame_tools::add_event_listen("frame_game_result", [this, alive](const json&, const json&) {
        if (!*alive) return -1;
        set_game_result();
        return 0;
    });
}

eng::Ref<frame_finish_base> frame_finish_base::create() { return eng::make<frame_finish_base>(); }

void frame_finish_base::make_all_parts() {
    while (make_next_part()) {
    }
}

bool frame_finish_base::make_next_part() {
    if (all_parts_made()) return false;
    frame_tools::btn_stock_use use(_host_btns);
    make_part(_parts_made++);
    return true;
}

void frame_finish_base::make_part(int index) {
    const eng::Size vs = _vs;
    const float gap = _gap;
    switch (index) {
        case 0: {
            auto report = frame_tools::get_a_btn();
            report->setName("_btn_report");
            report->loadTextureNormal("frame/image/frame_report_btn.png");
            report->setPosition({vs.width - 50 - gap, vs.height - 50});
            report->addTouchEventListener([this](eng::Widget* s, TouchType t) { on_btn_report(s, t); });
            addChild(report);
            _btn_report = report.get();
            break;
        }
        case 1: {
            auto task = eng::make<frame_task_win>();
            task->setName("_task_win");
            task->init();
            task->setAnchorPoint({0.5f, 0});
            task->setPosition({170 + gap, vs.height / 2});
            addChild(task, 10000);
            _task_win = task.get();
            break;
        }
        case 2: {
            auto rep = eng::make<frame_report_win>();
            rep->setName("report_win");
            // Placed from the panel's centre, as the rest of the panel is: the origin is its lower-left corner.
            rep->setPosition(from_centre(0, 0));
            addChild(rep, 20000);
            rep->init();
            report_win = rep.get();

            auto test = eng::Button::create();
            test->setName("_btn_close");
            test->setVisible(false);
            addChild(test);
            _btn_close = test.get();
            break;
        }
        case 3: {
            if (_few_chairs) _btn_report->setVisible(false);

            auto difen = eng::Text::create("", "", 26);
            difen->setName("_difen_label");
            difen->setAnchorPoint({1, 0.5f});
            difen->setTextHorizontalAlignment(eng::TextHAlignment::RIGHT);
            difen->setPosition({vs.width - 5, 50});
            difen->setVisible(false);
            addChild(difen);
            _difen_label = difen.get();

            auto taifei = eng::Text::create("", "", 26);
            taifei->setName("_taifei_label");
            taifei->setAnchorPoint({1, 0.5f});
            taifei->setTextHorizontalAlignment(eng::TextHAlignment::RIGHT);
            taifei->setPosition({vs.width - 5, 20});
            taifei->setVisible(false);
            addChild(taifei);
            _taifei_label = taifei.get();

            auto line = eng::ImageView::create("frame_delete_line.png", eng::TextureResType::PLIST);
            line->setName("_delete_line");
            line->setAnchorPoint({1, 0.5f});
            line->setVisible(false);
            _taifei_label->addChild(line);
            _delete_line = line.get();

            auto tips = eng::ImageView::create("frame_taifei_tip_3.png", eng::TextureResType::PLIST);
            tips->setName("_tips_taifei");
            tips->setAnchorPoint({1, 0.5f});
            tips->setTouchEnabled(true);
            tips->addTouchEventListener([this](eng::Widget* s, TouchType t) { on_btn_tax_tips(s, t); });
            _taifei_label->addChild(tips);
            _tips_taifei = tips.get();

            auto hint = eng::ImageView::create("frame_taifei_hint_3.png", eng::TextureResType::PLIST);
            hint->setName("_hint_taifei");
            hint->setAnchorPoint({0.5f, 0});
            hint->setTouchEnabled(true);
            hint->setVisible(false);
            hint->addTouchEventListener([this](eng::Widget* s, TouchType t) { on_btn_buy_vip(s, t); });
            _taifei_label->addChild(hint);
            _hint_taifei = hint.get();
            break;
        }
        default:
            break;
    }
}

frame_finish_base::~frame_finish_base() { *_alive = false; }

void frame_finish_base::set_base_tax(std::optional<long long> base, std::optional<long long> fee) {
    make_all_parts();
    const json& self = frame_tools::get_self_user_data();
    if (get_int(self, "exp", 0) < 8) return;
    m_base = base.value_or(0);
    m_tax = fee.value_or(0);
    _difen_label->setString("底分:" + std::to_string(m_base));
    _taifei_label->setString("门票:" + std::to_string(m_tax));

    const eng::Size ts = _taifei_label->getContentSize();
    _tips_taifei->setPosition({-17, ts.height / 2});
    _hint_taifei->setPosition({-33, ts.height / 2 + 25});
    _delete_line->setPosition({ts.width, ts.height / 2});
    _delete_line->setScaleX(ts.width / 120);

    _difen_label->setVisible(true);
    _taifei_label->setVisible(true);
    if (m_tax == 0) _taifei_label->setVisible(false);
}

void frame_finish_base::set_game_result() {
    make_all_parts();
    const int self_chair = frame_tools::get_self_chair_id();
    std::vector<const json*> list;
    const auto& slots = frame_logic::get_all_user_data();
    for (size_t c = 0; c < slots.size(); ++c) {
        if (static_cast<int>(c) == self_chair || is_empty_record(slots[c])) continue;
        list.push_back(&slots[c]);
    }
    if (report_win) report_win->set_user_item(list);

    long long waived = 0;
    const json& deducted = frame_json::get_list(frame_logic::get_game_result(), "free_tax_deducted");
    if (self_chair >= 0 && static_cast<size_t>(self_chair) < deducted.size())
        waived = frame_json::as_int(deducted[self_chair], 0);

    const auto stored = frame_json::as_int(json(frame_tools::get_config_value("frame_tax_status", "0")), 0);

    _delete_line->setVisible(false);
    _hint_taifei->setVisible(false);
    m_tax_type = 0;

    if (waived > 0) {
        _delete_line->setVisible(true);
        _tips_taifei->loadTexture("frame_taifei_tip_2.png", eng::TextureResType::PLIST);
        _hint_taifei->loadTexture("frame_taifei_hint_2.png", eng::TextureResType::PLIST);
        if (stored == 1) return;
        _hint_taifei->setVisible(true);
        frame_tools::set_config_value("frame_tax_status", "1");
        return;
    }
    bool vip = false;
    for (int id = FRAME_USER_PROP_ID::vip_silver; id <= FRAME_USER_PROP_ID::vip_diamond && !vip; ++id)
        vip = frame_tools::get_prop_status(id).value_or(false);
    if (vip) {
        _tips_taifei->loadTexture("frame_taifei_tip_1.png", eng::TextureResType::PLIST);
        _hint_taifei->loadTexture("frame_taifei_hint_1.png", eng::TextureResType::PLIST);
        if (stored == 2) return;
        _hint_taifei->setVisible(true);
        frame_tools::set_config_value("frame_tax_status", "2");
        return;
    }
    m_tax_type = -1;
    if ((frame_tools::get_module_mask() & FRAME_MASK_MODULE::MASK_MODULE_SHOP) && frame_tools::get_version() >= 622) {
        m_tax_type = 3;
        _hint_taifei->loadTexture("frame_taifei_hint_3.png", eng::TextureResType::PLIST);
    } else {
        _hint_taifei->loadTexture("frame_taifei_hint_4.png", eng::TextureResType::PLIST);
    }
    _tips_taifei->loadTexture("frame_taifei_tip_3.png", eng::TextureResType::PLIST);
    _hint_taifei->setVisible(true);
}

void frame_finish_base::on_btn_tax_tips(eng::Widget*, TouchType type) {
    if (type != TouchType::ENDED) return;
    make_all_parts();
    frame_tools::playEffect("frame/sound/click.mp3");
    _hint_taifei->setVisible(!_hint_taifei->isVisible());
}

void frame_finish_base::on_btn_buy_vip(eng::Widget*, TouchType type) {
    if (type != TouchType::ENDED || m_tax_type != 3) return;
    frame_tools::playEffect("frame/sound/click.mp3");
    frame_tools::on_do_task("open:8");
}

void frame_finish_base::on_btn_report(eng::Widget*, TouchType type) {
    if (type != TouchType::ENDED) return;
    make_all_parts();
    frame_tools::playEffect("frame/sound/click.mp3");
    if (report_win) report_win->_show_layer();
}

void frame_finish_base::show_task_win(std::optional<int> game_id) {
    make_all_parts();
    if (!_task_win) return;
    const int id = game_id.value_or(frame_tools::get_game_id());
    auto alive = _alive;
    _task_win->show_task(
        id,
        [this, alive](int count, int finished, const json& rewards) {
            if (*alive) show_task_callback(count, finished, rewards);
        },
        false);
}

void frame_finish_base::close_task_win() {
    make_all_parts();
    if (_task_win) _task_win->show_window(false, false);
}

void frame_finish_base::set_task_size(float width, float height) {
    make_all_parts();
    if (_task_win) _task_win->set_win_size(width, height);
}

void frame_finish_base::show_task_callback(int count, int finished, const json& rewards) {
    // Amounts come from records and replies: a sum beyond the range stops at its end.
    auto add = [](long long& sum, long long v) {
        if (__builtin_add_overflow(sum, v, &sum)) sum = v > 0 ? LLONG_MAX : LLONG_MIN;
    };
    const auto self = frame_logic::get_self_user_data();
    long long gold = self ? get_int(*self, "gold", 0) : 0;
    const json& alms = frame_logic::get_alms_data();
    const long long threshold = get_int(alms, "threshold", 1000);
    const long long value = get_int(alms, "value", 0);
    long long left = 0;
    if (frame_json::has(alms, "total") && frame_json::has(alms, "times")) {
        const long long times = get_int(alms, "times", 0);
        if (__builtin_sub_overflow(get_int(alms, "total", 0), times, &left)) left = times < 0 ? LLONG_MAX : LLONG_MIN;
    }
    if (threshold > gold) {
        if (left > 0) add(gold, value);
        else if (frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::relief_crad_pro).value_or(0) >= 1)
            add(gold, FRAME_RELIEF_CARD_PRO_GODL);
        else if (frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::relief_crad).value_or(0) >= 1)
            add(gold, FRAME_RELIEF_CARD_GODL);
    }
    if (finished >= 1 && rewards.is_array())
        for (const auto& r : rewards)
            if (get_int(r, "id", -1) == FRAME_USER_PROP_ID::gold) add(gold, get_int(r, "cnt", 0));

    const json room = frame_tools::get_room_data();
    if (gold <= 0) {
        frame_tools::open_broke_win();
        return;
    }
    if ((get_int(room, "limit_mask", 0) & Frame_Room_Limit::gold_min) && gold < get_int(room, "min_gold", 0))
        frame_tools::open_broke_win();
}
