#include "uilayer/frame_exit_win.h"

#include <algorithm>

#include "eng/director.h"
#include "frame_config/frame_config.h"
#include "frame_logic.h"
#include "frame_tools.h"
#include "tools/frame_json.h"
#include "uilayer/frame_exit_guide_item.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;
using frame_json::get_int;
using frame_json::get_str;

namespace {
// Stored weights come from the device: bounded, so that sums stay small and the draw stays exact.
constexpr long long kMaxAddChance = 1000000;
constexpr float kColumnX[3] = {-180, 0, 180};
constexpr float kColumnY = 80;
constexpr float kMiddleY = -50;

bool safe_file_name(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}
}  // namespace

frame_exit_win::frame_exit_win() { setName("frame_exit_win"); }

frame_exit_win::~frame_exit_win() { *_alive = false; }

void frame_exit_win::init() {
    setVisible(false);
    if (_bg) return;
    _bg = add_image(this, "_bg", "frame/image/frame_exit_win/frame_exit_bg.png", LOCAL, 0, 0);
    _bg->setTouchEnabled(true);
    const auto bs = _bg->getContentSize();
    const float w = bs.width / 2, h = bs.height / 2;
    add_button(this, "_btn_close", "frame_hint_btn_close.png", PLIST, w - 25, h - 25, "frame_exit_win.on_btn_close",
               [this](eng::Widget*, TT t) {
                   if (t != TT::ENDED) return;
                   frame_tools::playEffect(kClick);
                   show_window(false);
               });
    auto* title_bg = add_image(this, "_img_title_bg", "frame_hint_title_bg.png", PLIST, 0, h - 10);
    add_image(title_bg, "_img_title", "frame_exit_title.png", PLIST, 0, 0);

    static const char* pictures[3] = {"frame_exit_charm.png", "frame_exit_gold.png", "frame_exit_score.png"};
    static const char* captions[3] = {"魅力值", "金币", "积分"};
    static const char* names[3] = {"charm", "gold", "score"};
    for (int i = 0; i < 3; ++i) {
        auto& c = _columns[i];
        const std::string n = names[i];
        c.offset = i == 0 ? 15 : 21;
        c.picture = add_image(this, "_img_" + n, pictures[i], PLIST, kColumnX[i], kColumnY);
        c.trend = add_image(this, "_img_trend_" + n, "frame_exit_no.png", PLIST, kColumnX[i] + 45, kColumnY);
        c.caption = add_label(this, "_label_caption_" + n, captions[i], 22, {123, 56, 38}, 0, 0);
        c.caption->setAnchorPoint({1, 0.5f});
        c.value = add_label(this, "_label_" + n, "+0", 22, {123, 56, 38}, 0, 0);
        c.value->setAnchorPoint({0, 0.5f});
        layout_column(c);
    }

    auto make_node = [this](const char* name) {
        auto node = eng::Node::create();
        node->setName(name);
        node->setPosition(centre_of(this, 0, kMiddleY));
        node->setVisible(false);
        addChild(node);
        return node.get();
    };
    _node_task = make_node("_node_task");
    _img_task = add_image(_node_task, "_img_task", "../5000/task_icon_1.png", LOCAL, -150, 0);
    _label_task = add_label(_node_task, "_label_task", "", 22, {123, 56, 38}, 40, 18);
    add_label(_node_task, "_label_reward_title", "奖励:", 22, {123, 56, 38}, -60, -18);
    _label_reward = add_label(_node_task, "_label_reward", "", 22, {255, 111, 15}, 0, -18);
    _label_reward->setAnchorPoint({0, 0.5f});
    _label_reward->setPosition({-30, -18});

    _node_guide = make_node("_node_guide");
    add_image(_node_guide, "_img_hot", "frame/image/frame_exit_win/frame_exit_hot.png", LOCAL, -200, 50, 10);
    _node_hint = make_node("_node_hint");
    add_image(_node_hint, "_img_hint", "frame_exit_hint.png", PLIST, 0, 0);
    _node_text = make_node("_node_text");
    _label_text = add_label(_node_text, "_label_text", "", 26, {123, 56, 38}, 0, 0);

    add_button(this, "_btn_exit", "frame_exit_btn_out.png", PLIST, -130, -h + 50, "frame_exit_win.on_btn_exit",
               [this](eng::Widget*, TT t) {
                   if (t != TT::ENDED) return;
                   frame_tools::playEffect(kClick);
                   if (m_callback) {
                       auto cb = m_callback;
                       cb();
                   }
                   frame_tools::close_game();
               });
    add_button(this, "_btn_go_on", "frame_exit_go_on.png", PLIST, 130, -h + 50, "frame_exit_win.on_btn_go_on",
               [this](eng::Widget*, TT t) {
                   if (t != TT::ENDED) return;
                   frame_tools::playEffect(kClick);
                   show_window(false);
               });

    init_guide_list();

    auto alive = _alive;
    m_listen_id = frame_tools::add_event_listen("update_self_change", [this, alive](const nlohmann::json& d, const nlohmann::json&) {
        if (!*alive) return -1;
        update_self_change(d);
        return 0;
    });
}

eng::Node* frame_exit_win::get_middle(int type) const {
    switch (type) {
        case TASK: return _node_task;
        case GUIDE: return _node_guide;
        case HINT: return _node_hint;
        default: return _node_text;
    }
}

eng::Text* frame_exit_win::get_value_label(int column) const { return column >= 0 && column < 3 ? _columns[column].value : nullptr; }
eng::ImageView* frame_exit_win::get_trend(int column) const { return column >= 0 && column < 3 ? _columns[column].trend : nullptr; }

void frame_exit_win::set_exit_callback(std::function<void()> callback) { m_callback = std::move(callback); }

void frame_exit_win::set_change_data(const nlohmann::json& data) {
    if (!data.is_object()) return;
    set_change(get_int(data, "charm"), get_int(data, "gold"), get_int(data, "score"));
}

void frame_exit_win::set_change(long long charm, long long gold, long long score) {
    const long long values[3] = {charm, gold, score};
    for (int i = 0; i < 3; ++i) {
        auto& c = _columns[i];
        if (!c.value) continue;
        const long long v = values[i];
        c.value->setString(v >= 0 ? "+" + std::to_string(v) : std::to_string(v));
        c.trend->loadTexture(v > 0 ? "frame_exit_up.png" : v == 0 ? "frame_exit_no.png" : "frame_exit_down.png", PLIST);
        layout_column(c);
    }
}

void frame_exit_win::layout_column(Column& c) {
    // Caption and value read as one line centred below the picture; the caption ends where the value begins.
    const auto p = c.picture->getPosition();
    const float cw = c.caption->getContentSize().width, vw = c.value->getContentSize().width;
    const float joint = p.x + c.offset - (cw + vw) / 2 + cw;
    c.caption->setPosition({joint, p.y - 45});
    c.value->setPosition({joint, p.y - 45});
}

void frame_exit_win::update_task(std::optional<int> game_id) {
    if (!game_id) return;
    m_task_data.reset();
    m_gameid = game_id;
    auto alive = _alive;
    frame_tools::request_game_task(*game_id, [this, alive](const nlohmann::json& result) {
        if (*alive) load_task(result);
    });
}

void frame_exit_win::load_task(const nlohmann::json& data) {
    if (data.is_array()) m_task_data = data;
}

void frame_exit_win::set_type(int type) {
    m_type = type;
    for (int t = TASK; t <= TEXT; ++t)
        if (auto* n = get_middle(t)) n->setVisible(false);
    if (auto* n = get_middle(type)) n->setVisible(true);
}

void frame_exit_win::set_task_data(const nlohmann::json& task) {
    m_task_id = get_int(task, "_int_id");
    m_int_status = get_int(task, "_int_status");
    m_str_task = get_str(task, "_task_name");
    m_curr_count = get_int(task, "_cur_count");
    m_task_count = get_int(task, "_task_count");
    m_complate_count = get_int(task, "_complete_count");
    m_logo = get_str(task, "_task_logo_url");
    m_str_reward = get_str(task, "_reward_name");
    if (_label_task)
        _label_task->setString(m_str_task + "(" + std::to_string(m_curr_count) + "/" + std::to_string(m_complate_count) + ")");
    if (_label_reward) _label_reward->setString(m_str_reward);
    if (_img_task) {
        // Only a plain file name goes below the host's folder; anything else shows no picture.
        const bool ok = safe_file_name(m_logo);
        if (ok) _img_task->loadTexture("../5000/" + m_logo, LOCAL);
        _img_task->setVisible(ok);
    }
}

void frame_exit_win::open_window(const nlohmann::json& win_data) {
    const long long now = get_int(win_data, "now_win"), next = get_int(win_data, "next_win"),
                    award = get_int(win_data, "next_award");
    show_window(true);
    const std::string streak = std::to_string(next) + "连胜(还差" + std::to_string(sat_sub(next, now)) + "局) 奖励：" + std::to_string(award);
    auto show_text = [&] {
        if (_label_text) _label_text->setString(streak);
        set_type(TEXT);
    };
    if (now > 3 && next > now) return show_text();

    const nlohmann::json tasks = m_task_data ? *m_task_data : frame_logic::get_task_data(frame_logic::get_game_id());
    const nlohmann::json* chosen = nullptr;
    long long gap = 999;
    if (tasks.is_array()) {
        for (const auto& t : tasks) {
            if (get_int(t, "_int_status") != 1) continue;
            const long long g = sat_sub(get_int(t, "_complete_count"), get_int(t, "_cur_count"));
            if (g < gap) {
                gap = g;
                chosen = &t;
            }
        }
    }
    if (chosen && gap <= 5) {
        set_task_data(*chosen);
        return set_type(TASK);
    }
    if (!_guide_list.empty()) return set_type(GUIDE);
    if (next > now) return show_text();
    if (chosen) {
        set_task_data(*chosen);
        return set_type(TASK);
    }
    set_type(HINT);
}

std::string frame_exit_win::chance_key(int game_id) const {
    return "add_chance_" + std::to_string(frame_logic::get_game_id()) + "_" + std::to_string(game_id);
}

std::vector<size_t> frame_exit_win::draw_guides(std::vector<long long> weights, size_t places,
                                                const std::function<long long(long long, long long)>& draw) {
    std::vector<size_t> left(weights.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = i;
    long long total = 0;
    for (auto& w : weights) {
        w = std::max(0LL, w);
        total += w;
    }
    std::vector<size_t> picked;
    while (picked.size() < places && total > 0 && !left.empty()) {
        long long r = std::clamp(draw(1, total), 1LL, total);
        for (size_t k = 0; k < left.size(); ++k) {
            const long long w = weights[left[k]];
            if (r > w) {
                r -= w;
                continue;
            }
            picked.push_back(left[k]);
            total -= w;
            left.erase(left.begin() + static_cast<long>(k));
            break;
        }
    }
    if (picked.empty())
        for (size_t i = 0; i < weights.size() && i < places; ++i) picked.push_back(i);
    return picked;
}

bool frame_exit_win::init_guide_list() {
    if (Frame_Exit_Guide.empty() || !frame_tools::is_func("on_do_task")) return false;
    std::vector<int> games;
    std::vector<long long> weights;
    _guide_add_chance.clear();
    for (const auto& row : Frame_Exit_Guide) {
        if (!frame_tools::find_game_list(row.gameid)) continue;
        const long long add = std::clamp(
            frame_json::as_int(nlohmann::json(frame_tools::get_config_value(chance_key(row.gameid), "0")), 0), -kMaxAddChance,
            kMaxAddChance);
        _guide_add_chance.push_back({row.gameid, add});
        games.push_back(row.gameid);
        weights.push_back(static_cast<long long>(row.chance) + add);
    }
    if (games.empty()) return false;
    auto& rnd = eng::random();
    rnd.seedWithTime(eng::clock());
    const auto picked = draw_guides(weights, std::min<size_t>(games.size(), 2), [&rnd](long long lo, long long hi) {
        return static_cast<long long>(rnd.nextInt(static_cast<int>(lo), static_cast<int>(hi)));
    });
    for (size_t i = 0; i < picked.size(); ++i) {
        auto item = frame_exit_guide_item::create();
        item->setName("_guide_list[" + std::to_string(i + 1) + "]");
        item->init();
        item->set_game_id(games[picked[i]]);
        item->set_callback([this](int id) { on_btn_guide(id); });
        const float x = picked.size() == 1 ? 0.f : (i == 0 ? -110.f : 110.f);
        item->setPosition({x, 0});
        _node_guide->addChild(item);
        _guide_list.push_back(item.get());
    }
    return !_guide_list.empty();
}

void frame_exit_win::update_self_change(const nlohmann::json& data) { set_change_data(data); }

void frame_exit_win::on_btn_guide(int game_id) {
    if (game_id == 0) return;
    long long add = 0;
    for (const auto& a : _guide_add_chance)
        if (a.game_id == game_id) add = a.add;
    frame_tools::set_config_value(chance_key(game_id), std::to_string(add + 10));
    frame_tools::on_do_task("enter:" + std::to_string(game_id));
    show_window(false);
}
