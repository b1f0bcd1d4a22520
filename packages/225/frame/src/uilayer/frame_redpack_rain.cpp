/*
 * Plays a show in two stages and ends it with at most one grab request. play_redpack stores the
 * packet id, starts the falling animation and queues a delayed step. That step calls
 * on_btn_1_click, which swaps in the second animation and the tap button. on_btn_2_click then
 * sends the stored id and hides the widget. The delayed step runs as an action on this node, so
 * hiding the node cancels it.
 */
#include "uilayer/frame_redpack_rain.h"

#include <limits>

#include "eng/action.h"
#include "eng/armature.h"
#include "frame_error.h"
#include "frame_logic.h"
#include "frame_tools.h"
#include "uilayer/frame_service_ui.h"

using namespace service_ui;

frame_redpack_rain::frame_redpack_rain() { setName("frame_redpack_rain"); }

void frame_redpack_rain::init() {
    m_scroll_size = frame_tools::get_visibleSize();
    setContentSize(m_scroll_size);
    // Goes through the override below, so a repeated init also cancels a running show.
    setVisible(false);
    // A repeated init takes up the current visible size for the widget but leaves the existing
    // children as they were.
    if (_scroll) return;

    auto scroll = eng::ScrollView::create();
    scroll->setName("_scroll");
    scroll->setDirection(eng::ScrollView::Direction::VERTICAL);
    scroll->setClippingEnabled(true);
    // The view serves as a clipping frame for the animation; the player cannot drag it.
    scroll->setTouchEnabled(false);
    scroll->setContentSize(m_scroll_size);
    scroll->setInnerContainerSize(m_scroll_size);
    scroll->setAnchorPoint({0.5f, 0.5f});
    scroll->setPosition(centre_of(this));
    addChild(scroll);
    _scroll = scroll.get();

    auto rain = eng::Armature::create("hall_hongbao_2");
    rain->setName("_ani_hongbao");
    rain->setPosition({m_scroll_size.width / 2, m_scroll_size.height / 2});
    rain->setScale(1.8f);
    rain->setVisible(false);
    _scroll->addChild(rain);
    _ani_hongbao = rain.get();

    auto tap_stage = eng::Armature::create("hall_hongbao_2");
    tap_stage->setName("_ani_hongbao_2");
    tap_stage->setPosition(centre_of(this));
    tap_stage->setVisible(false);
    addChild(tap_stage);
    _ani_hongbao_2 = tap_stage.get();

    auto btn = frame_tools::get_a_btn();
    btn->setName("_btn_2");
    btn->loadTextures("frame/image/lucency.png", "frame/image/lucency.png", "frame/image/lucency.png", LOCAL);
    btn->setScale9Enabled(true);
    btn->ignoreContentAdaptWithSize(true);
    btn->setContentSize({600, 400});
    btn->setScale(10, 13);
    btn->setTouchEnabled(true);
    btn->setPosition(centre_of(this));
    btn->setVisible(false);
    btn->addTouchEventListener(guard("frame_redpack_rain.on_btn_2_click", [this](eng::Widget* s, TT t) { on_btn_2_click(s, t); }));
    addChild(btn);
    _btn_2 = btn.get();
}

void frame_redpack_rain::setVisible(bool visible) {
    // Showing leaves actions alone, so play_redpack can make the node visible without disturbing
    // anything queued on it.
    if (!visible) stopAllActions();
    eng::ImageView::setVisible(visible);
}

void frame_redpack_rain::set_win_size(float width, float height) {
    m_scroll_width = width;
    m_scroll_height = height;
    if (!_scroll) return;
    _scroll->setContentSize({width, height});
    _scroll->setInnerContainerSize({width, height});
    _scroll->setPosition(centre_of(this));
    // The animation is a child of the scroll view, so its centre is half the new size: 600 by 400
    // puts it at 300, 200.
    if (_ani_hongbao) _ani_hongbao->setPosition({width / 2, height / 2});
}

void frame_redpack_rain::play_redpack(long long redpacketid) {
    if (!_scroll) return;
    // A new start drops the steps of an earlier one.
    stopAllActions();
    // The earlier show may have been in its tap stage, so that animation and, further down, the
    // tap button are cleared before the rain starts again.
    _ani_hongbao_2->getAnimation()->stop();
    _ani_hongbao_2->setVisible(false);
    m_redpack_rain_id = redpacketid;
    setVisible(true);
    _scroll->setVisible(true);
    _btn_2->setVisible(false);
    _ani_hongbao->getAnimation()->stop();
    _ani_hongbao->setVisible(true);
    _ani_hongbao->getAnimation()->playWithIndex(1);
    // The callback uses this directly. It hangs on this node's own actions, so stopAllActions in a
    // restart or a hide drops it before it fires.
    runAction(eng::Sequence::create({eng::DelayTime::create(2.f), eng::CallFunc::create([this] {
        // Passes ENDED because the handler ignores other touch phases; the null sender is never
        // read.
        frame_error::guarded("frame_redpack_rain.on_btn_1_click", [&] { on_btn_1_click(nullptr, TT::ENDED); });
    })}));
}

// Moves from the rain to the tap stage. It has the form of a touch handler, but in this class the
// timer calls it.
void frame_redpack_rain::on_btn_1_click(eng::Widget*, TT type) {
    if (type != TT::ENDED || !_scroll) return;
    frame_tools::playEffect(kClick);
    _ani_hongbao->getAnimation()->stop();
    _ani_hongbao->setVisible(false);
    _ani_hongbao_2->getAnimation()->stop();
    _ani_hongbao_2->setVisible(true);
    _ani_hongbao_2->getAnimation()->playWithIndex(0);
    _scroll->setVisible(false);
    _btn_2->setVisible(true);
}

void frame_redpack_rain::on_btn_2_click(eng::Widget*, TT type) {
    // The hidden button doubles as the mark that the grab was already made, so a second ENDED
    // event sends nothing.
    if (type != TT::ENDED || !_btn_2 || !_btn_2->isVisible()) return;
    frame_tools::playEffect(kClick);
    // One grab per rain: the tap area goes away before the request leaves.
    _btn_2->setVisible(false);
    // An id the host call cannot carry is not narrowed into some other packet's id.
    const long long id = m_redpack_rain_id;
    // With an id out of range no request goes out, but the show still closes below.
    if (id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max())
        frame_tools::send_redpacket_request(frame_logic::get_game_id(), frame_logic::get_room_id(), static_cast<int>(id));
    _ani_hongbao_2->getAnimation()->stop();
    _ani_hongbao_2->setVisible(false);
    setVisible(false);
}
