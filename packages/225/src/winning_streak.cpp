/*
 * Shows the win-streak challenge: a badge, a tip bubble and a detail window hang on one scaled
 * node, while reward texts and coins live on the frame's top layer. create builds them all through
 * init; setters then fill in hours, counts, awards and positions. show_type tells which of bubble
 * and window is open, so that opening one fades the other. Coins fly from btn_pos to head_pos and
 * texts rise by head_pos, so both positions have to be set before the animations. update refreshes
 * the time left about once a second.
 */
#include "winning_streak.h"

#include <algorithm>

#include "eng/action.h"
#include "eng/director.h"
#include "frame_tools.h"
#include "g_tools/action_tools.h"
#include "g_tools/control_tools.h"
#include "game_data.h"

namespace {

const char* const kFont = "pelmoramajiang/font/majiang-lstz.fnt";
const eng::Color3B kTextColor{81, 88, 115};
constexpr float kMinTipWidth = 222;

eng::Ref<eng::ImageView> frameImg(const std::string& frame) {
    return control_tools::newImg({.path = frame, .ctype = control_tools::CTYPE_FRAME});
}

eng::Vec2 centreOf(const eng::Node* n) {
    const auto s = n->getContentSize();
    return {s.width / 2, s.height / 2};
}

}  // namespace

winning_streak::winning_streak() { setName("winning_streak"); }
winning_streak::~winning_streak() = default;

eng::Ref<winning_streak> winning_streak::create(eng::Size visible_size) {
    auto w = eng::make<winning_streak>();
    w->init(visible_size);
    return w;
}

void winning_streak::init(eng::Size visible_size) {
    setContentSize(visible_size);
    setAnchorPoint({0, 0});
    const float AH = game_data::instance().AUTO_HEIGHT;

    auto anchor = control_tools::newImg({});
    anchor->setName("bg");
    anchor->setScale(AH);
    addChild(anchor);
    bg = anchor.get();

    auto badge = control_tools::newLabelBM({.path = std::string(kFont)});
    badge->setName("label_lian_sheng");
    badge->setPosition({0, -31});
    bg->addChild(badge);
    label_lian_sheng = badge.get();

    auto bubble = frameImg("ls_tips.png");
    bubble->setName("tip_lian_sheng_bg");
    // The bubble is resized to each tip's width, and nine-slicing keeps its corners unstretched;
    // the left anchor makes it grow to the right only.
    bubble->setScale9Enabled(true);
    bubble->setCapInsets(eng::Rect(150, 15, 15, 15));
    bubble->setAnchorPoint({0, 0.5f});
    bubble->setPosition({-50, -65});
    bubble->setVisible(false);
    bg->addChild(bubble);
    tip_lian_sheng_bg = bubble.get();
    auto tip = control_tools::newLabel({.font = 18.f, .color = kTextColor});
    tip->setName("label_tip_lian_sheng");
    bubble->addChild(tip);
    label_tip_lian_sheng = tip.get();

    auto win = frameImg("ls_windows.png");
    win->setName("window_lian_sheng");
    win->setPosition({70, -115});
    win->setVisible(false);
    bg->addChild(win);
    window_lian_sheng = win.get();
    const eng::Vec2 wc = centreOf(win.get());

    auto count = control_tools::newLabelBM({.path = std::string(kFont), .scale = 1.1f});
    count->setName("label_lian_sheng_count");
    count->setPosition(wc + eng::Vec2{-40, 40});
    win->addChild(count);
    label_lian_sheng_count = count.get();

    auto time = control_tools::newLabel({.font = 18.f, .color = kTextColor, .anchor = eng::Vec2{1, 0.5f}});
    time->setName("label_lian_sheng_time");
    time->setPosition(wc + eng::Vec2{110, 40});
    win->addChild(time);
    label_lian_sheng_time = time.get();

    // Index 0 is gold and 1 tickets, the same order as the amounts and names in set_award_count.
    const char* const pictures[2] = {"ls_gift_gold.png", "ls_gift_quan.png"};
    for (int i = 0; i < 2; ++i) {
        auto slot = frameImg("ls_gift_bg.png");
        slot->setName("award_bg[" + std::to_string(i + 1) + "]");
        slot->setPosition(wc + eng::Vec2{0, -10});
        slot->setVisible(false);
        win->addChild(slot);
        const eng::Vec2 sc = centreOf(slot.get());
        auto mark = frameImg("ls_jiang.png");
        mark->setPosition(sc + eng::Vec2{-30, 25});
        slot->addChild(mark, 1);
        auto pic = frameImg(pictures[i]);
        pic->setPosition(sc);
        slot->addChild(pic);
        auto label = control_tools::newLabel({.font = 18.f, .color = kTextColor});
        label->setName("award_label[" + std::to_string(i + 1) + "]");
        label->setPosition(sc + eng::Vec2{0, -45});
        slot->addChild(label, 1);
        award_bg[i] = slot.get();
        award_label[i] = label.get();
    }
    auto plus = frameImg("ls_add.png");
    plus->setName("img_add");
    plus->setPosition(wc + eng::Vec2{0, -10});
    plus->setVisible(false);
    win->addChild(plus, 2);
    img_add = plus.get();

    for (int i = 0; i < 2; ++i) {
        auto text = control_tools::newLabelBM({.path = std::string(kFont), .anchor = eng::Vec2{0, 0.5f}});
        text->setName("label_head_gift[" + std::to_string(i + 1) + "]");
        text->setVisible(false);
        frame_tools::addChild_to_top_layout(text.get());
        label_head_gift[i] = text.get();
        _top[i] = text;
    }
    for (int i = 0; i < gold_count; ++i) {
        auto coin = control_tools::newImg({.path = std::string("ls_gold_2.png"), .ctype = control_tools::CTYPE_FRAME,
                                           .scale = 0.2f});
        coin->setName("gold[" + std::to_string(i + 1) + "]");
        coin->setVisible(false);
        frame_tools::addChild_to_top_layout(coin.get());
        gold[i] = coin.get();
        // The texts hold _top 0 and 1, so the coins take 2 to 11.
        _top[2 + i] = coin;
    }
    scheduleUpdate();
}


// Both values at 0 mean no hours are set, and update then leaves the time label alone.
void winning_streak::set_time(int start, int end) {
    start_time = start;
    end_time = end;
}

// Moving bg carries badge, bubble and window along; btn_pos is kept as well because the coins
// start around it.
void winning_streak::set_btn_position(eng::Vec2 pos) {
    btn_pos = pos;
    bg->setPosition(pos);
}

// Read when an animation starts, so a later change does not redirect coins or texts already
// moving.
void winning_streak::set_self_head_position(eng::Vec2 pos) { head_pos = pos; }

// With 2 wins of 5 the badge reads "连胜2/5" and the window "挑战5连胜(2/5)"; without an aim both show
// the bare word.
void winning_streak::refreshTexts() {
    if (number_aim_count > 0) {
        const std::string win = std::to_string(number_win_count), aim = std::to_string(number_aim_count);
        label_lian_sheng->setString("连胜" + win + "/" + aim);
        label_lian_sheng_count->setString("挑战" + aim + "连胜(" + win + "/" + aim + ")");
    } else {
        label_lian_sheng->setString("连胜");
        label_lian_sheng_count->setString("连胜");
    }
}

void winning_streak::set_win_count(long long n) {
    number_win_count = n;
    const std::string win = std::to_string(n), aim = std::to_string(number_aim_count);
    label_lian_sheng->setString("连胜" + win + "/" + aim);
    label_lian_sheng_count->setString("挑战" + aim + "连胜(" + win + "/" + aim + ")");
}

// Rewrites both labels with the win count stored so far, so the aim may arrive after it.
void winning_streak::set_aim_count(long long n) {
    number_aim_count = n;
    refreshTexts();
}

// An amount of 0 hides its slot. With 1000 gold and no tickets the one slot sits in the middle as
// "金币x1000", without the plus; with both, they stand 55 to either side of it. The else branch also
// brings back slots that an earlier pair had moved apart.
void winning_streak::set_award_count(long long award_gold, long long award_ticket) {
    const long long amounts[2] = {award_gold, award_ticket};
    const char* const names[2] = {"金币x", "奖券x"};
    int shown = 0;
    for (int i = 0; i < 2; ++i) {
        const bool on = amounts[i] != 0;
        award_bg[i]->setVisible(on);
        if (on) {
            award_label[i]->setString(names[i] + std::to_string(amounts[i]));
            ++shown;
        }
    }
    const eng::Vec2 wc = centreOf(window_lian_sheng);
    if (shown == 2) {
        award_bg[0]->setPosition(wc + eng::Vec2{-55, -10});
        award_bg[1]->setPosition(wc + eng::Vec2{55, -10});
    } else {
        for (auto* slot : award_bg) slot->setPosition(wc + eng::Vec2{0, -10});
    }
    img_add->setVisible(shown == 2);
}

// Only types 3 and 4 use n: type 4 with 3 gives "3连胜达成". Without n the number is left out of the
// text.
std::optional<std::string> winning_streak::tipText(int tips_type, std::optional<long long> n) {
    const std::string num = n ? std::to_string(*n) : "";
    switch (tips_type) {
        case 1: return "连胜挑战已开启";
        case 2: return "再胜一局 豪礼加码";
        case 3: return "今日" + num + "次挑战奖励已领完";
        case 4: return num + "连胜达成";
        case 5: return "连胜中断 再接再厉";
        default: return std::nullopt;
    }
}

// A tip or the window, pushed aside by the other, fades out and then hides, so that it is not left open
// while unseen.
void winning_streak::fadeAway(eng::Node* n, float t) {
    // Stopping the old sequence also drops its pending show_type = 0, which would otherwise land
    // while the piece that replaced it is open.
    n->stopAllActions();
    n->runAction(action_tools::sequence({action_tools::fadeOut(t), eng::Hide::create()}));
}

void winning_streak::show_tips_string(const std::string& tips) {
    if (show_type == 2) fadeAway(window_lian_sheng, 0.5f);
    label_tip_lian_sheng->setString(tips);
    // The text is set first because the width is measured from it. A text 180 wide takes the 222
    // minimum, giving a bubble 242 wide with the label at 121; one 300 wide gives 320 and 160.
    const float w = std::max(label_tip_lian_sheng->getContentSize().width, kMinTipWidth);
    tip_lian_sheng_bg->setContentSize({w + 20, 48});
    label_tip_lian_sheng->setPosition({(w + 20) / 2, 24 - 5});
    // Ending the former sequence keeps its Hide from closing the new tip early.
    tip_lian_sheng_bg->stopAllActions();
    tip_lian_sheng_bg->setOpacity(0);
    tip_lian_sheng_bg->setVisible(true);
    show_type = 1;
    // show_type returns to 0 before the fade-out starts, so a window opened in that last half
    // second leaves the bubble to finish its own fade.
    tip_lian_sheng_bg->runAction(action_tools::sequence(
        {action_tools::fadeIn(0.5f), action_tools::delay(5), action_tools::call([this] { show_type = 0; }),
         action_tools::fadeOut(0.5f), eng::Hide::create()}));
}

void winning_streak::show_tips(int tips_type, std::optional<long long> win_count) {
    const auto text = tipText(tips_type, win_count);
    show_tips_string(text ? *text : label_tip_lian_sheng->getString());
}

// Acts as a toggle: a call while the window is visible closes it at once, without a fade, even
// when isShow is true.
void winning_streak::show_windows(bool isShow) {
    if (window_lian_sheng->isVisible() || !isShow) {
        window_lian_sheng->stopAllActions();
        window_lian_sheng->setVisible(false);
        return;
    }
    if (show_type == 1) fadeAway(tip_lian_sheng_bg, 0.5f);
    window_lian_sheng->stopAllActions();
    window_lian_sheng->setOpacity(0);
    window_lian_sheng->setVisible(true);
    show_type = 2;
    window_lian_sheng->runAction(action_tools::sequence(
        {action_tools::fadeIn(0.1f), action_tools::delay(5), action_tools::call([this] { show_type = 0; }),
         action_tools::fadeOut(0.1f), eng::Hide::create()}));
}

// Amounts of 0 or less get no text. With both, gold rises to y + 75 and tickets to y + 55, keeping
// the 20 between the lines; a lone one goes to y + 55, whichever it is. The leaving move ends at
// 1.5 times that height, 112.5 or 82.5, and the whole run lasts 7 s.
void winning_streak::play_text(long long gold_amount, long long ticket) {
    const float x = head_pos.x - 36, y = head_pos.y;
    label_head_gift[0]->setPosition({x, y});
    label_head_gift[1]->setPosition({x, y - 20});
    std::vector<eng::TextBMFont*> parts;
    if (gold_amount > 0) {
        label_head_gift[0]->setString("金币+" + std::to_string(gold_amount));
        parts.push_back(label_head_gift[0]);
    }
    if (ticket > 0) {
        label_head_gift[1]->setString("奖券+" + std::to_string(ticket));
        parts.push_back(label_head_gift[1]);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const float h = (parts.size() == 2 && i == 0) ? 75.f : 55.f;
        auto* t = parts[i];
        t->stopAllActions();
        t->setOpacity(0);
        t->setVisible(true);
        t->runAction(action_tools::sequence(
            {action_tools::delay(2),
             action_tools::spawn({action_tools::moveTo(0.5f, x, y + h), action_tools::fadeIn(0.5f)}),
             action_tools::delay(4),
             action_tools::spawn({action_tools::moveTo(0.5f, x, y + 1.5f * h), action_tools::fadeOut(0.5f)}),
             eng::Hide::create()}));
    }
}

// Each coin gets two actions side by side: a hop near the button and a delayed flight to the head.
// Coin 1 leaves after 1.1 s and coin 10 after 2 s, so they arrive one after another, the last at
// 2.5 s.
void winning_streak::play_gold_ani() {
    auto& dir = eng::Director::instance();
    auto& rnd = dir.random();
    rnd.seedWithTime(dir.clock());
    for (int i = 1; i <= gold_count; ++i) {
        auto* coin = gold[i - 1];
        // On a replay, actions left from the last run would pull the coin off its new start.
        coin->stopAllActions();
        coin->setPosition({btn_pos.x + rnd.nextInt(-50, 50), btn_pos.y + rnd.nextInt(-20, 20)});
        coin->setVisible(true);
        const float jx = btn_pos.x + rnd.nextInt(-20, 20), jy = btn_pos.y + rnd.nextInt(-20, 20);
        const float height = static_cast<float>(rnd.nextInt(10, 60));
        const int jumps = rnd.nextInt(5, 10);
        const float t = static_cast<float>(rnd.nextDouble());
        coin->runAction(action_tools::jumpTo(t, jx, jy, height, jumps));
        coin->runAction(action_tools::sequence({action_tools::delay(1 + 0.1f * i),
                                                action_tools::moveTo(0.5f, head_pos.x, head_pos.y),
                                                eng::Hide::create()}));
    }
}

// Start and end are both laid on today's local date, so the start must not be later than the end;
// both ends count as inside. With 7559 s left the text is "2时5分": whole hours, then whole minutes
// without padding, seconds dropped.
std::optional<std::string> winning_streak::timeLeftText() const {
    const auto& clock = eng::Director::instance().clock();
    const int64_t now = clock.nowSeconds();
    const auto cal = clock.local(now);
    const int64_t from = clock.fromLocal(cal.year, cal.month, cal.day, start_time);
    const int64_t to = clock.fromLocal(cal.year, cal.month, cal.day, end_time);
    if (now < from || now > to) return std::nullopt;
    const int64_t s = to - now;
    return std::to_string(s / 3600) + "时" + std::to_string((s % 3600) / 60) + "分";
}

// Keeps the fraction of a second: 0.98 plus 0.05 refreshes and leaves 0.03, and a 2.4 s stall
// gives one refresh and leaves 0.4. Outside the hours the label keeps its last text.
void winning_streak::update(float dt) {
    _acc += dt;
    if (_acc < 1) return;
    _acc -= static_cast<int>(_acc);
    if (start_time == 0 && end_time == 0) return;
    if (auto text = timeLeftText()) label_lian_sheng_time->setString(*text);
}
