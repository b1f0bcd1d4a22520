/*
 * Runs the pop-up for another player, from its late construction to sending a gift. init must come
 * first: it makes the host's widgets, stores the prices and subscribes to updates, while build
 * places everything at the first showing or filling. A record passes through the player fields,
 * then the prop counts and noble time, then the widgets. The buttons act on the stored user and
 * the ten-shot switch, and the info, report and gift buttons also close the pop-up.
 */
#include "uilayer/frame_user_info_other.h"

#include <cmath>
#include <cstdlib>

#include "frame_const.h"
#include "frame_error.h"
#include "frame_tools.h"
#include "tools/UILabelEx3.h"
#include "uilayer/frame_userinfo_gift_item.h"

namespace {
namespace ut = frame_user_info_tools;
using json = nlohmann::json;
using TT = eng::Widget::TouchEventType;
constexpr auto PLIST = eng::TextureResType::PLIST;

// Prices come from the room rule: whole numbers, bounded so that |p| x 1000 cannot overflow.
long long price_of(double p) {
    // Checked before the cast, because converting a NaN, an infinity or a value too large for the
    // type is undefined. The limit of 1e12 times 1000 is 1e15, far inside the range of long long.
    if (!std::isfinite(p) || std::fabs(p) > 1e12) return 0;
    // Cuts towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<long long>(p);
}

// Attaches a handler run inside guarded. The handler is copied into the listener, but where is
// kept as a bare pointer, so pass a string literal or other text that outlives the widget.
template <class W, class F>
void listen(W* w, const char* where, F handler) {
    w->addTouchEventListener([where, handler](eng::Widget* s, TT t) { frame_error::guarded(where, [&] { handler(s, t); }); });
}
}  // namespace

// No backdrop: the pop-up does not block the table.
frame_user_info_other::frame_user_info_other() : frame_window(no_backdrop_t{}) { setName("frame_user_info_other"); }

// Marks the pop-up as gone for the listener, whose lambda captures this.
frame_user_info_other::~frame_user_info_other() { *m_alive = false; }

void frame_user_info_other::init(const std::vector<double>& gift_prices) {
    setVisible(false);

    // The host's widgets are made now; the rest waits for the first showing (see build).
    m_head = ut::make_head();
    m_head->setName("_head");
    m_head->setTouchEnabled(false);
    // Also the sign that init has run: build returns at once while this is null. It stays valid
    // after build moves m_head, because the panel then holds the widget.
    _head = m_head.get();
    ut::set_head(_head, 76, 76, 0, 0, 0);
    m_report = frame_tools::get_a_btn();
    m_info = frame_tools::get_a_btn();

    m_gift_info.clear();
    // Keeps every price in the order given, so gift i always has its price at index i - 1.
    for (double p : gift_prices) m_gift_info.push_back(price_of(p));
    // Caps the cells at five, the number on_btn_gift accepts: seven prices give five cells, three
    // prices give three.
    m_gift_count = static_cast<int>(std::min<size_t>(m_gift_info.size(), 5));

    // Subscribed before anything is built, so an update can arrive first; set_user_data then
    // builds the pop-up itself.
    m_update_user_data_listen_id = ut::listen_user_data(m_alive, [this](long long id) { update_user_data(id); });
}

void frame_user_info_other::build() {
    if (m_built || !_head) return;  // built already, or not started
    // Set before any widget is made, so a nested call returns at once instead of building a second
    // set.
    m_built = true;
    auto bg = eng::ImageView::create("frame/image/frame_user_info_win/frame_userinfo_other_bg_1.png");
    bg->setName("_bg");
    bg->setTouchEnabled(true);
    bg->setPosition(from_centre(0, 0));
    addChild(bg);
    _bg = bg.get();
    const auto bs = _bg->getContentSize();
    // Heights count up from the panel's lower edge, so top - 70 lies 70 below its upper edge.
    const float top = bs.height;

    // Applies a scale that set_win_scale received before the panel existed.
    if (m_bg_scale) _bg->setScale(*m_bg_scale);

    // Hands the reference over to the tree and leaves m_head empty; m_report and m_info go the
    // same way below.
    auto head = std::move(m_head);
    head->setPosition({70, top - 70});
    _bg->addChild(head);
    auto head_bg = eng::ImageView::create("frame_userinfo_head_bg.png", PLIST);
    head_bg->setName("_head_bg");
    head_bg->setScale(105.f / 120.f);
    head_bg->setPosition({70, top - 70});
    // Order 1 keeps the frame above the avatar, which has the default order 0, whatever the order
    // of adding.
    _bg->addChild(head_bg, 1);
    _head_bg = head_bg.get();

    auto vip = eng::ImageView::create("frame_userinfo_vip0.png", PLIST);
    vip->setName("_vip");
    vip->setScale(0.6f);
    vip->setPosition({150, top - 45});
    vip->setVisible(false);
    _bg->addChild(vip);
    _vip = vip.get();

    auto name = UILabelEx3::create("", "", 26);
    name->setName("_name");
    name->setAnchorPoint({0, 0.5f});
    name->setPosition({185, top - 45});
    _bg->addChild(name);
    _name = name.get();

    auto win_rate = ut::left_label("_win_rate", 22, {130, top - 85});
    _bg->addChild(win_rate);
    _win_rate = win_rate.get();
    auto record = ut::left_label("_record", 22, {130, top - 115});
    _bg->addChild(record);
    _record = record.get();

    auto report = std::move(m_report);
    report->setName("_btn_report");
    report->loadTextures("frame_userinfo_btn_report.png", "frame_userinfo_btn_report.png", "frame_userinfo_btn_report.png",
                         PLIST);
    report->setTouchEnabled(true);
    report->setPosition({bs.width - 50, top - 45});
    listen(report.get(), "frame_user_info_other.on_btn_report", [this](eng::Widget* s, TT t) { on_btn_report(s, t); });
    _bg->addChild(report);
    _btn_report = report.get();

    const char* info_file = "frame/image/frame_user_info_win/frame_userinfo_btn_info.png";
    auto info = std::move(m_info);
    info->setName("_btn_ti");
    info->loadTextures(info_file, info_file, info_file);
    info->setTouchEnabled(true);
    info->setPosition({bs.width - 50, top - 110});
    listen(info.get(), "frame_user_info_other.on_btn_info", [this](eng::Widget* s, TT t) { on_btn_info(s, t); });
    _bg->addChild(info);
    _btn_ti = info.get();

    // The gift grid.
    auto scroll = eng::ScrollView::create();
    scroll->setName("_scroll_gift");
    scroll->setDirection(eng::ScrollView::Direction::VERTICAL);
    scroll->setContentSize({m_width_scroll, 150});
    scroll->setAnchorPoint({0.5f, 0.5f});
    scroll->setPosition({bs.width / 2, bs.height / 2 - 20});
    scroll->setClippingEnabled(true);
    _bg->addChild(scroll);
    _scroll_gift = scroll.get();
    // Four cells to a row. Five gifts give 5 / 4 + 1 = 2 rows and an inner height of 110 * 2 + 10
    // = 230, which scrolls in the 150 window; three give one row, and the height is raised from
    // 120 to 150.
    const int rows = m_gift_count / 4 + 1;
    _scroll_gift->setInnerContainerSize({m_width_scroll, std::max(150.f, 110.f * rows + 10)});
    for (int i = 1; i <= m_gift_count; ++i) {
        const int k = i - 1;
        const int r = k / 4 + 1;
        auto cell = frame_userinfo_gift_item::create();
        cell->setName("_gifts[" + std::to_string(i) + "]");
        // Captures i by value, so each cell reports its own position, counted from 1; on_btn_gift
        // goes by that and ignores the id.
        cell->init([this, i](eng::Widget* s, TT t, int id) { on_btn_gift(s, t, id, i); });
        // Height grows upwards, so the first row gets the largest value. With two rows, gift 1
        // sits at (60, 170) and gift 5, the first of row two, at (60, 60).
        cell->setPosition({m_gift_x[k % 4], (rows - r + 0.5f) * 110 + 5});
        const long long p = m_gift_info[k];
        cell->set_gift_id(1010 + i);
        // Starts with the gold cost until refresh_user_prop knows what is owned. A price of -5
        // costs 5000 here, while the charm below keeps its sign and stays -5.
        cell->set_gold(2, std::llabs(p) * 1000);
        cell->set_charm(p);
        _scroll_gift->addChild(cell);
        _gifts.push_back(cell.get());
    }
    // Comes after the inner size is set and the cells are in, so that the first row is the one in
    // view.
    _scroll_gift->jumpToTop();

    // The gift-card bar.
    auto ticket_bg = eng::ImageView::create("frame_userinfo_ticket_bg.png", PLIST);
    ticket_bg->setName("_ticket_bg");
    ticket_bg->setTouchEnabled(true);
    ticket_bg->setPosition({120, 40});
    listen(ticket_bg.get(), "frame_user_info_other.on_btn_add_ticket",
           [this](eng::Widget* s, TT t) { on_btn_add_ticket(s, t); });
    _bg->addChild(ticket_bg);
    _ticket_bg = ticket_bg.get();
    const auto ts = _ticket_bg->getContentSize();
    auto ticket_img = eng::ImageView::create("frame_userinfo_ticket.png", PLIST);
    ticket_img->setName("_ticket_img");
    ticket_img->setPosition({20, ts.height / 2});
    _ticket_bg->addChild(ticket_img);
    _ticket_img = ticket_img.get();
    auto ticket_add = eng::Button::create("frame_userinfo_add_ticket.png", "frame_userinfo_add_ticket.png",
                                          "frame_userinfo_add_ticket.png", PLIST);
    ticket_add->setName("_ticket_add");
    // The plus takes no touches of its own; the bar beneath it has the listener, so the whole bar
    // acts as one button.
    ticket_add->setTouchEnabled(false);
    ticket_add->setPosition({ts.width - 20, ts.height / 2});
    _ticket_bg->addChild(ticket_add);
    _ticket_add = ticket_add.get();
    auto ticket = eng::Text::create("", "", 24);
    ticket->setName("_ticket");
    ticket->setPosition({ts.width / 2, ts.height / 2});
    _ticket_bg->addChild(ticket);
    _ticket = ticket.get();

    // The ten-shot box.
    auto select_btn = eng::ImageView::create("frame/image/lucency.png");
    select_btn->setName("_select_btn");
    select_btn->setScale9Enabled(true);
    // This area alone takes the touch for the box, the tick and the caption. Centred at width -
    // 110, it reaches from width - 185 to width - 35.
    select_btn->setContentSize({150, 30});
    select_btn->setTouchEnabled(true);
    select_btn->setPosition({bs.width - 110, 40});
    listen(select_btn.get(), "frame_user_info_other.on_btn_select_box",
           [this](eng::Widget* s, TT t) { on_btn_select_box(s, t); });
    _bg->addChild(select_btn);
    _select_btn = select_btn.get();
    auto select_box = eng::Button::create("frame_userinfo_btn_selectbox.png", "frame_userinfo_btn_selectbox.png",
                                          "frame_userinfo_btn_selectbox.png", PLIST);
    select_box->setName("_select_box");
    select_box->setTouchEnabled(false);
    select_box->setPosition({bs.width - 170, 40});
    _bg->addChild(select_box);
    _select_box = select_box.get();
    auto select = eng::ImageView::create("frame_userinfo_btn_select.png", PLIST);
    select->setName("_select");
    // Hidden to match m_shilian, which starts at 0; on_btn_select_box changes the two together.
    select->setVisible(false);
    select->setPosition({bs.width - 170, 40});
    _bg->addChild(select);
    _select = select.get();
    auto select_label = eng::Text::create("10连发(5折)", "", 22);
    select_label->setName("_select_label");
    select_label->setAnchorPoint({0, 0.5f});
    select_label->setPosition({bs.width - 150, 40});
    _bg->addChild(select_label);
    _select_label = select_label.get();
}

// Builds first so that the caller finds the cells; before init the list is still empty. The cells
// belong to the scroll view, so the caller must not free them.
const std::vector<frame_userinfo_gift_item*>& frame_user_info_other::get_gifts() {
    build();
    return _gifts;
}

// Null when called before init, since build then makes nothing.
eng::ScrollView* frame_user_info_other::get_scroll_gift() {
    build();
    return _scroll_gift;
}

// Hiding never builds, so the setVisible(false) in init costs no widgets.
void frame_user_info_other::setVisible(bool visible) {
    if (visible) build();
    frame_window::setVisible(visible);
}

void frame_user_info_other::destroy() { ut::stop_listen_user_data(m_update_user_data_listen_id); }

void frame_user_info_other::update_user_data(long long user_id) {
    if (auto rec = ut::fresh_record(m_userid, user_id)) set_user_data(rec);
}

void frame_user_info_other::set_user_data(const std::optional<json>& record) {
    // Tested before build, so an unusable record neither creates the widgets nor disturbs the
    // values shown.
    if (!record || !record->is_object()) return;
    build();
    // The order counts: load_prop_info works out the noble end time from m_master_right, so the
    // player's fields are read first, and refresh_user_data then draws with that time.
    read_player_fields(*record);
    load_prop_info();
    refresh_user_data();
    refresh_user_prop();
}

void frame_user_info_other::load_prop_info() {
    // A count that cannot be had is taken as 0, as it is for the gifts below.
    m_gift_card = frame_tools::get_prop_count_by_id(FRAME_USER_PROP_ID::gift_card).value_or(0);
    m_vip_time = ut::other_noble_end_time(m_master_right);
    m_prop_count.clear();
    // Runs from egg to thumb inclusive, so index 0 belongs to gift 1. These ids must stay
    // consecutive and in the order of the grid.
    for (int id = FRAME_USER_PROP_ID::egg; id <= FRAME_USER_PROP_ID::thumb; ++id)
        m_prop_count.push_back(frame_tools::get_prop_count_by_id(id).value_or(0));
}

void frame_user_info_other::refresh_user_prop() {
    build();
    // Both must hold: the shop module is off and no gift card is left. With a card in hand the bar
    // stays active even without the shop.
    if ((frame_tools::get_module_mask() & FRAME_MASK_MODULE::MASK_MODULE_SHOP) == 0 && m_gift_card <= 0) {
        if (_ticket_add) _ticket_add->setVisible(false);
        if (_ticket_bg) _ticket_bg->setTouchEnabled(false);
    }
    if (_ticket) _ticket->setString(std::to_string(m_gift_card));
    for (int i = 1; i <= static_cast<int>(_gifts.size()); ++i) {
        const long long p = m_gift_info[i - 1];
        const long long a = std::llabs(p);
        auto* cell = _gifts[i - 1];
        // A gift beyond the loaded counts is treated as not owned, which keeps the index inside
        // m_prop_count.
        const long long owned = i - 1 < static_cast<int>(m_prop_count.size()) ? m_prop_count[i - 1] : 0;
        // Picks how the gift is paid for: an owned one first, then gift cards, then gold. At a
        // price of 5, one owned gift shows a cost of 1 of that prop; with none owned, 8 cards show
        // 5 cards, while 3 cards are too few and show 5000 gold.
        if (owned >= 1) cell->set_gold(FRAME_USER_PROP_ID::egg + i - 1, p == 0 ? 0 : 1);
        else if (m_gift_card >= a) cell->set_gold(1, a);
        else cell->set_gold(2, a * 1000);
        // Takes the signed price, unlike the cost above, which uses its absolute value.
        cell->set_charm(p);
    }
}

void frame_user_info_other::refresh_user_data() {
    build();
    set_vip(m_vip, m_vip_time);
    ut::set_head(_head, 76, 76, m_userid, m_face_id, m_sex);
    ut::show_head_frame(_head_bg, m_face_frame);
    // _name is declared as a plain Text, so the cast is needed to reach setTextEx; a null or
    // another kind of label is skipped.
    if (auto* n = dynamic_cast<UILabelEx3*>(_name)) n->setTextEx(m_str_name, 230);
    if (_win_rate) _win_rate->setString(ut::win_rate_text(m_win_count, m_lose_count, m_draw_count));
    if (_record) _record->setString(ut::record_text(m_win_count, m_lose_count, m_draw_count));
}

// Level 0 hides the badge. There is no level label here, so the picture alone, chosen from level
// and end time, tells the rank and whether it still runs.
void frame_user_info_other::set_vip(long long level, long long end_time) {
    build();
    if (!_vip) return;
    if (level == 0) {
        _vip->setVisible(false);
        return;
    }
    _vip->setVisible(true);
    _vip->loadTexture(ut::vip_frame(level, end_time), PLIST);
}

void frame_user_info_other::set_win_scale(std::optional<float> scale) {
    // No value means keep the present scale, not return to 1.
    if (!scale) return;
    // Remembered as well as applied, because the panel may not be built yet.
    m_bg_scale = scale;
    if (_bg) _bg->setScale(*scale);
}

void frame_user_info_other::on_btn_info(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    ut::click();
    // Holds a reference to the end of the method: opening the other window could release this
    // pop-up, and show_window still has to run on it.
    eng::Ref<frame_user_info_other> keep(this);
    frame_tools::open_other_user_info_detail(m_userid);
    show_window(false, false);
}

void frame_user_info_other::on_btn_select_box(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    ut::click();
    // Takes effect at the next gift. Closing the pop-up does not reset it, so the choice is still
    // on at the next showing.
    m_shilian = m_shilian == 1 ? 0 : 1;
    if (_select) _select->setVisible(m_shilian == 1);
}

void frame_user_info_other::on_btn_report(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    ut::click();
    // As in on_btn_info, keeps the pop-up alive until it has been hidden.
    eng::Ref<frame_user_info_other> keep(this);
    frame_tools::open_single_report_win(m_userid, m_str_name);
    show_window(false, false);
}

void frame_user_info_other::on_btn_add_ticket(eng::Widget*, TT type) {
    if (type != TT::ENDED) return;
    ut::click();
    // An id of 0 leaves nothing to buy directly, so the shop is opened instead.
    if (Frame_Prop_OEM_Id::gift_card == 0) frame_tools::open_shop(2);
    else frame_tools::buy(Frame_Prop_OEM_Id::gift_card);
}

void frame_user_info_other::on_btn_gift(eng::Widget*, TT type, int, int position) {
    if (type != TT::ENDED) return;
    // Keeps the gift id within the five from egg on: position 1 sends egg itself, position 5 sends
    // egg + 4.
    if (position < 1 || position > 5) return;
    json body = {
        {"from_chair_id", frame_tools::get_self_chair_id()},
        {"to", m_userid},
        {"from", frame_tools::get_self_user_id()},
        {"gift_id", FRAME_USER_PROP_ID::egg + position - 1},
        {"count", m_shilian == 1 ? 10 : 1},
    };
    // Sends and closes without waiting for an answer; own counts are not changed here but read
    // again by load_prop_info.
    frame_tools::send_data(FRAME_MESSAGE::SUB_GAME_GIFT, body);
    show_window(false, false);
}
