#include "uilayer/frame_config_win_2.h"

#include <algorithm>

#include "eng/action.h"
#include "frame_tools.h"
#include "uilayer/frame_config_bg_btn.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

frame_config_win_2::frame_config_win_2() { setName("frame_config_win_2"); }

void frame_config_win_2::init(const frame_config_win_data& table_config, std::function<void(int row)> callback) {
    callback_bg = std::move(callback);
    if (_bg) return;
    build("frame/image/frame_config_win/frame_config_win2.png", -180, 0);
    // Rows come from the entries that exist, at most three.
    _bg_count = std::clamp(std::min(table_config.bg_count, static_cast<int>(table_config.bg_config.size())), 0, 3);
    if (_bg_count == 2) _bg_btn_pos = {{180, 50}, {180, -80}};
    else _bg_btn_pos = {{180, 60}, {180, -30}, {180, -120}};
    _bg_btn_pos.resize(static_cast<size_t>(_bg_count));
    for (int i = 0; i < _bg_count; ++i) {
        const int row = i + 1;
        auto btn = frame_config_bg_btn::create();
        btn->setName("_bg_select_btn[" + std::to_string(row) + "]");
        btn->init(table_config.bg_config[static_cast<size_t>(i)]);
        btn->setPosition(centre_of(this, _bg_btn_pos[static_cast<size_t>(i)].x, _bg_btn_pos[static_cast<size_t>(i)].y));
        btn->addTouchEventListener(guard("frame_config_win_2.on_btn_switch_bg", [this, row](eng::Widget*, TT t) {
            on_btn_switch_bg(row, t);
        }));
        addChild(btn);
        _bg_select_btn.push_back(btn.get());
    }
    _bg_select_img = add_image(this, "_bg_select_img", "frame_config_bg.png", PLIST, 100, 60, 10);
    if (_bg_count > 0) set_switch_bg(1);
}

void frame_config_win_2::mark(int index) {
    for (size_t i = 0; i < _bg_select_btn.size(); ++i)
        _bg_select_btn[i]->on_select_type(static_cast<int>(i) + 1 == index ? 2 : 1);
}

void frame_config_win_2::set_switch_bg(int index) {
    if (index < 1 || index > _bg_count) return;
    mark(index);
    const auto p = _bg_btn_pos[static_cast<size_t>(index - 1)];
    if (_bg_select_img) {
        _bg_select_img->stopAllActions();
        _bg_select_img->setPosition(centre_of(this, p.x - 80, p.y));
    }
}

void frame_config_win_2::on_btn_switch_bg(int index, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    if (index < 1 || index > _bg_count) return;
    mark(index);
    const auto p = _bg_btn_pos[static_cast<size_t>(index - 1)];
    if (_bg_select_img) {
        _bg_select_img->stopAllActions();
        _bg_select_img->runAction(eng::MoveTo::create(0.1f, centre_of(this, p.x - 80, p.y)));
    }
    if (callback_bg) {
        auto cb = callback_bg;
        cb(index);
    }
}
