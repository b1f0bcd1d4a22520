// Out of gold: the guide offers and their pay orders, the relief notice, the defeat compensation with its
// ingot offer, and the relief-card window.
#include "services_fixture.h"
#include "uilayer/frame_broke_win.h"
#include "uilayer/frame_broke_win_1.h"
#include "uilayer/frame_broke_win_2.h"
#include "uilayer/frame_ingot_hint.h"
#include "uilayer/frame_label_ex.h"
#include "uilayer/frame_lose_compensate.h"
#include "uilayer/frame_relief_card_win.h"
#include "uilayer/frame_relief_hint.h"
#include "uilayer/frame_relief_item.h"

namespace services_test {
namespace {

using ID = FRAME_USER_PROP_ID;

// Shared helpers for the out-of-gold tests. The fixtures for the defeat compensation and the
// relief cards build on this class, so a change here reaches them too.
class GoldTest : public ServiceTest {
public:
    // Plays the server's guide message. The type picks the window: 1 is answered by
    // frame_broke_win_1 with its row of small offers, 0 by frame_broke_win_2 with one big offer.
    // The list goes through unchecked, so tests can send ids of the wrong kind.
    void guide(int type, const json& list) {
        msg(FRAME_MESSAGE::SUB_GAME_BROKEN_GUIDE_RET, {{"type", type}, {"list", list}});
    }
    // Returns the text of every segment in order, including segments that a later, shorter setText
    // left untouched. A comparison with a whole vector therefore also pins the number of segments
    // in the line.
    std::vector<std::string> texts(frame_label_ex* l) const {
        std::vector<std::string> out;
        for (auto* seg : l->get_labels()) out.push_back(seg->getString());
        return out;
    }
};

TEST_F(GoldTest, SmallOffersStandByCount) {
    begin();
    // xs holds the X positions of the visible buttons in slot order, so its length is also the
    // number of offers expected on show.
    struct Case { json list; std::vector<float> xs; };
    const Case cases[] = {
        {{3001, 3002}, {-150, 150}},
        {{3001, 3002, 3003}, {-235, 0, 235}},
        {{3005}, {0}},
        {json::array(), {0}},        // nothing changes
        {{3001, 3002, 3003, 3004}, {-235, 0, 235}},  // three slots
    };
    // The cases share one window and their order matters: the empty list expects one button at 0
    // only because {3005} ran just before it and its layout stays.
    for (const auto& c : cases) {
        guide(1, c.list);
        auto* win = window<frame_broke_win_1>("frame_broke_win_1");
        ASSERT_NE(win, nullptr);
        EXPECT_TRUE(win->get_show_type());
        std::vector<float> xs;
        // Slots count from 1 while get_id_list counts from 0, hence s - 1 below. For {3001, 3002},
        // slot 2 must carry small_3002.png. The list entry is dereferenced, so a visible slot must
        // hold an id.
        for (int s = 1; s <= 3; ++s)
            if (win->get_btn(s)->isVisible()) {
                xs.push_back(win->get_btn(s)->getPositionX());
                EXPECT_EQ(win->get_btn(s)->getPositionY(), -35);
                EXPECT_EQ(win->get_btn(s)->normalTexture().name,
                          "../7000/products/small/small_" + std::to_string(*win->get_id_list()[s - 1]) + ".png");
            }
        EXPECT_EQ(xs, c.xs) << c.list.dump();
    }
}

TEST_F(GoldTest, PayOrdersOnlyForWholeIdsInRange) {
    begin();
    // A null order means that taps must send no payment. picture tells whether the small window's
    // button shows at all, which is a separate rule: 1000 and 4000 are shown yet cannot be
    // ordered, so both ends of the range are excluded. The large id is 4294967296 + 3021, so
    // cutting it to 32 bits would pay for 3021.
    struct Case { json id; const char* order; bool picture; };
    const Case cases[] = {
        {3021, "pay:3021", true},
        {1001, "pay:1001", true},
        {1000, nullptr, true},
        {4000, nullptr, true},
        {4294970317LL, nullptr, true},  // would narrow to 3021
        {"3021", nullptr, false},
        {30.21, nullptr, false},
        {"../../x", nullptr, false},
    };
    // The big window keeps its last product when the first id is no whole number. The text and
    // fraction cases must therefore follow a whole id that orders nothing; placed right after
    // 3021, their tap on the big window would send pay:3021 again.
    for (const auto& c : cases) {
        host->clearCalls();
        guide(1, json::array({c.id}));
        auto* small = window<frame_broke_win_1>("frame_broke_win_1");
        EXPECT_EQ(small->get_btn(1)->isVisible(), c.picture) << c.id.dump();
        small->on_btn_guide(1, eng::Widget::TouchEventType::ENDED);
        small->on_btn_guide(1, eng::Widget::TouchEventType::ENDED);  // each tap orders again
        // The second id, 3999, lies inside the range on purpose: if the big window fell back to it
        // when the first id is unusable, an order would turn up where none is wanted.
        guide(0, json::array({c.id, 3999}));
        auto* big = window<frame_broke_win_2>("frame_broke_win_2");
        big->on_btn_guide(nullptr, eng::Widget::TouchEventType::ENDED);
        std::vector<json> got;
        for (const auto& a : calls_of("on_do_task")) got.push_back(a[0]);
        // Three orders are two taps on the small window plus one on the big window.
        const size_t want = c.order ? 3 : 0;
        ASSERT_EQ(got.size(), want) << c.id.dump();
        // When no order is wanted the assertion above has proved got empty, so a null c.order
        // never reaches this comparison.
        for (const auto& o : got) EXPECT_EQ(o, c.order);
        EXPECT_TRUE(small->get_show_type());  // a tap never closes the window
    }
    // A slot beyond the ids on show does nothing, without sound.
    const int before = clicks();
    // The last case sent a list of one id, so slot 2 has nothing behind it. The handler is called
    // directly because there is no offer there to tap.
    window<frame_broke_win_1>("frame_broke_win_1")->on_btn_guide(2, eng::Widget::TouchEventType::ENDED);
    EXPECT_EQ(clicks(), before);
}

// A list whose first id is unusable must leave the whole offer as it was: window open, id, picture
// and the order sent by a tap. The rule looks at the first entry alone, as {null, 3001} does not
// switch to 3001.
TEST_F(GoldTest, BigOfferKeepsItsProductWhenTheFirstIdIsNoWholeNumber) {
    begin();
    // Sets the product that the bad lists below must not disturb. Of the two ids the window takes
    // the first, 3002.
    guide(0, {3002, 3005});
    auto* big = window<frame_broke_win_2>("frame_broke_win_2");
    ASSERT_NE(big, nullptr);
    auto* art = eng::cast<eng::ImageView>(big->findByName("_bg"));
    for (const json& list : {json::array({nullptr}), json::array({nullptr, 3001}), json::array({"3021"}),
                             json::array({30.5}), json::array({json::object()})}) {
        // The orders are compared as a complete list, so a payment left from the round before
        // would make this one fail.
        host->clearCalls();
        guide(0, list);
        EXPECT_TRUE(big->get_show_type()) << list.dump();
        EXPECT_EQ(big->get_id(), 3002) << list.dump();
        EXPECT_EQ(art->texture().name, "../7000/products/big/big_3002.png") << list.dump();
        big->on_btn_guide(nullptr, eng::Widget::TouchEventType::ENDED);
        EXPECT_EQ(calls_of("on_do_task"), std::vector<json>{json::array({"pay:3002"})}) << list.dump();
    }
    // A usable id still replaces the product after the run of bad lists, so keeping the old one is
    // no lasting state.
    guide(0, {3003});
    EXPECT_EQ(big->get_id(), 3003);
    EXPECT_EQ(art->texture().name, "../7000/products/big/big_3003.png");
}

TEST_F(GoldTest, BackdropClosesGuideAndGoldClosesBoth) {
    begin();
    // The small window is opened first so that the big one lies on top and takes the backdrop tap.
    // The small one then stays open for the gold check at the end.
    guide(1, {3001});
    guide(0, {3002});
    auto* small = window<frame_broke_win_1>("frame_broke_win_1");
    auto* big = window<frame_broke_win_2>("frame_broke_win_2");
    EXPECT_EQ(big->get_id(), 3002);
    EXPECT_TRUE(small->get_show_type());  // one guide does not hide the other window
    step(0.25f);
    eng::Director::instance().tap({5, 5});  // outside both panels: the top window's backdrop
    EXPECT_FALSE(big->get_show_type());
    EXPECT_TRUE(small->get_show_type());
    // The new gold is put into the user's record first, then the score event announces it. Here 10
    // gold is enough to close the guide.
    host->updateUser(0, {{"gold", 10}});
    pkg->on_game_user_score(1001, 0, 0);
    EXPECT_FALSE(small->get_show_type());
}

// Follows one notice from its first text to closing by itself, then a second one that is renewed
// while open and closed by its button.
TEST_F(GoldTest, ReliefNoticeCountsDown) {
    begin();
    // The count shown also takes off the relief just granted: 3 a day - 1 used - 1 now = 1, which
    // gives the 1次 expected below.
    msg(FRAME_MESSAGE::SUB_GAME_CHECK_EXTRA_DATA_RET, {{"award", {{"total", 3}, {"times", 1}}}});
    msg(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD_RET, {{"flag", 0}, {"type", 1}});
    auto* hint = window<frame_relief_hint>("frame_relief_hint");
    ASSERT_NE(hint, nullptr);
    // Reads a plain text label by node name. The gold label is a TextBMFont, for which this cast
    // would give null, so it is read with a cast of its own.
    auto text = [&](const char* name) { return dynamic_cast<eng::Text*>(hint->findByName(name))->getString(); };
    EXPECT_EQ(text("_label_caption"), "今日剩余");
    EXPECT_EQ(text("_label_count"), "1次");
    EXPECT_EQ(dynamic_cast<eng::TextBMFont*>(hint->findByName("_label_gold"))->getString(), "2000金币");
    // The first text is taken before any tick, so five ticks give six entries, from 5秒 down to 0秒.
    std::vector<std::string> seconds{text("_label_time")};
    for (int t = 0; t < 5; ++t) {
        tick();
        seconds.push_back(text("_label_time"));
    }
    EXPECT_EQ(seconds, (std::vector<std::string>{"5秒", "4秒", "3秒", "2秒", "1秒", "0秒"}));
    EXPECT_TRUE(hint->get_show_type());
    // Reaching 0秒 does not close the notice; the sixth tick does.
    tick();
    EXPECT_FALSE(hint->get_show_type());

    // A card grant counts both kinds of cards; a grant while open restarts at 5.
    host->applyHostSettings({{"props", {{std::to_string(ID::relief_crad), 2}, {std::to_string(ID::relief_crad_pro), 1}}}});
    msg(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD_RET, {{"flag", 0}, {"type", 2}});
    tick(2);
    // Two ticks have brought the earlier notice down to 3秒, so the 5秒 expected below can only come
    // from a restart. This grant also switches the amount to that of the pro card, while the count
    // stays the sum of both kinds, 2 + 1 = 3.
    msg(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD_RET, {{"flag", 0}, {"type", 3}});
    EXPECT_EQ(text("_label_caption"), "当前还剩");
    EXPECT_EQ(text("_label_count"), "3张");
    EXPECT_EQ(dynamic_cast<eng::TextBMFont*>(hint->findByName("_label_gold"))->getString(),
              std::to_string(FRAME_RELIEF_CARD_PRO_GODL) + "金币");
    EXPECT_EQ(text("_label_time"), "5秒");
    step(0.25f);
    tap(hint->findByName("_btn_close"));
    EXPECT_FALSE(hint->get_show_type());
}

// The notice computes its count from total and times, so with either one absent it must stay
// closed and its labels empty, even when the record has a value.
TEST_F(GoldTest, ReliefMoneyWithoutBothCountsOpensNoNotice) {
    begin();
    struct Case { const char* what; json award; };
    const Case cases[] = {
        {"no relief record yet", nullptr},
        {"no times", {{"total", 3}, {"value", 500}}},
        {"no total", {{"times", 1}, {"value", 500}}},
    };
    // The order of the cases matters. The null case sends no record, so it must run before a
    // record exists. The last case also needs each record to replace the one before: if they were
    // merged, total 3 from the second case would join times 1 and the notice would open.
    for (const auto& c : cases) {
        if (!c.award.is_null()) msg(FRAME_MESSAGE::SUB_GAME_CHECK_EXTRA_DATA_RET, {{"award", c.award}});
        msg(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD_RET, {{"flag", 0}, {"type", 1}});
        auto* hint = window<frame_relief_hint>("frame_relief_hint");
        // The grant still creates the window; it is the showing that is refused, which is why the
        // test asks for a window that exists but is not shown.
        ASSERT_NE(hint, nullptr) << c.what;
        EXPECT_FALSE(hint->get_show_type()) << c.what;
        auto text = [&](const char* name) { return dynamic_cast<eng::Text*>(hint->findByName(name))->getString(); };
        EXPECT_EQ(text("_label_count"), "") << c.what;
        EXPECT_EQ(dynamic_cast<eng::TextBMFont*>(hint->findByName("_label_gold"))->getString(), "") << c.what;
    }
    // Both counts arriving later open it as usual.
    msg(FRAME_MESSAGE::SUB_GAME_CHECK_EXTRA_DATA_RET, {{"award", {{"total", 2}, {"times", 0}}}});
    // 2 a day - 0 used - 1 granted now = 1, so the count reads 1次.
    msg(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD_RET, {{"flag", 0}, {"type", 1}});
    auto* hint = window<frame_relief_hint>("frame_relief_hint");
    EXPECT_TRUE(hint->get_show_type());
    EXPECT_EQ(dynamic_cast<eng::Text*>(hint->findByName("_label_count"))->getString(), "1次");
}

// Types 1 to 3 are the grants that the other tests open a notice for. Type 4 is refused both
// through the message and by a direct call.
TEST_F(GoldTest, ReliefNoticeRefusals) {
    begin();
    msg(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD_RET, {{"flag", 0}, {"type", 4}});
    auto* hint = window<frame_relief_hint>("frame_relief_hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->get_show_type());
    struct Case { int type; int time; };
    // One case on each side of the type range, then a valid type with no seconds to count down.
    for (const Case c : {Case{4, 5}, Case{0, 5}, Case{2, 0}}) {
        hint->show_hint_windows(c.type, c.time);
        EXPECT_FALSE(hint->get_show_type()) << c.type << " " << c.time;
    }
}

// Adds the defeat compensation. offer() fills win, so a test must call it before using the window.
class CompensateTest : public GoldTest {
public:
    frame_lose_compensate* win = nullptr;
    // Gives the lobby its ingots and products, then plays the server's offer. The settings must
    // come first, since the message opens no window without the mask bit. With the default cost of
    // 30, an ingot count of 20 leaves a shortfall of 10. The reward gold is negative by default
    // because the server reports the loss; the window shows it without the sign.
    void offer(long long ingot, json products, long long cost = 30, long long gold = -5000, long long left = 0) {
        host->applyHostSettings({{"module_mask2", FRAME_MASK_MODULE2::MASK_MODULE2_FAITHTFAIL}, {"ingot", ingot},
                                 {"products", products}});
        msg(FRAME_MESSAGE::SUB_GAME_LOSE_REFUND_RET,
            {{"key", "K1"}, {"cost", {{{"id", ID::ingot}, {"cnt", cost}}}}, {"reward", {{{"id", ID::gold}, {"cnt", gold}}}},
             {"timesleft", left}});
        win = window<frame_lose_compensate>("frame_lose_compensate");
        ASSERT_NE(win, nullptr);
    }
    // Builds one product entry. Type 2 is the default because it is the one type the choice
    // accepts. The name carries the id, so pack(3002, 2) can be recognised in the hint as 2元包3002.
    static json pack(int id, double price, int type = 2) { return {{"id", id}, {"type", type}, {"price", price}, {"name", "包" + std::to_string(id)}}; }
};

// Checks which product is offered when the ingots fall short, and which toast appears when none
// fits. An empty product list and a list without a fitting pack give different toasts.
TEST_F(CompensateTest, PackChoiceTable) {
    begin();
    // With a toast set, pack is not looked at. A pack of 0 without a toast means that an entry was
    // chosen although its id gives no number.
    struct Case { const char* what; long long ingot; json products; int pack; const char* toast; };
    // The prices fit ten ingots to one unit of price, and a pack must bring more than is missing.
    // With 20 of 30 ingots the shortfall is 10: price 1 gives exactly 10 and is refused, price 2
    // gives 20 and passes, and of two packs at price 2 the first wins. With 0 ingots the shortfall
    // is 30, so 6, 4 and 3.5 all pass and 3.5 is the cheapest.
    const Case cases[] = {
        {"cheapest pack above the shortfall, first of a price", 20, {pack(3001, 1), pack(3002, 2), pack(3003, 2)}, 3002, nullptr},
        {"exactly the shortfall does not qualify", 20, json::array({pack(3001, 1)}), 0, "未找到商品"},
        {"other types only", 20, {pack(3001, 5, 1), pack(3002, 9, 3)}, 0, "未找到商品"},
        {"priced 99999 never", 20, json::array({pack(3001, 99999)}), 0, "未找到商品"},
        {"no products", 20, json::array(), 0, "元宝不足"},
        {"cheaper later pack wins", 0, {pack(3001, 6), pack(3002, 4), pack(3003, 3.5)}, 3003, nullptr},
        {"a damaged entry is passed over", 0, {json("x"), json::array({2}), pack(3005, 8)}, 3005, nullptr},
        {"an id of digits is chosen like any other", 0, {{{"type", 2}, {"price", 4}, {"id", "3004"}}, pack(3005, 8)}, 3004, nullptr},
        {"an id of no number still chosen", 0, {{{"type", 2}, {"price", 4}, {"id", "包"}}, pack(3005, 8)}, 0, nullptr},
        {"no id still chosen", 0, {{{"type", 2}, {"price", 4}}, pack(3005, 8)}, 0, nullptr},
    };
    for (const auto& c : cases) {
        // toasts() is compared as a complete list, so it may hold nothing from the case before.
        host->clearCalls();
        offer(c.ingot, c.products);
        win->on_btn_buy(nullptr, eng::Widget::TouchEventType::ENDED);
        EXPECT_TRUE(win->get_show_type()) << c.what;
        // Each case has fewer ingots than the cost of 30, so the buy button must not send the
        // purchase itself.
        EXPECT_EQ(pending("award/buy"), 0u) << c.what;
        if (c.toast) {
            EXPECT_EQ(toasts(), std::vector<std::string>{c.toast}) << c.what;
            continue;
        }
        auto* hint = win->get_ingot_hint();
        ASSERT_NE(hint, nullptr) << c.what;
        EXPECT_TRUE(hint->get_show_type()) << c.what;
        EXPECT_EQ(hint->get_id(), c.pack) << c.what;
        // Hides the hint so that the next case has to open it again; left open, the check of
        // get_show_type would pass on the old state.
        hint->show_window(false, false);
    }
}

// The direct path: with the ingots in hand the tap sends the purchase at once, closes the window
// without waiting for the answer, and leaves no pending purchase in the config.
TEST_F(CompensateTest, EnoughIngotsBuyAtOnce) {
    begin();
    // 30 ingots for a cost of 30: the exact amount is enough. The empty product list shows that no
    // pack is needed on this path.
    offer(30, json::array());
    EXPECT_EQ(dynamic_cast<eng::Text*>(win->findByName("_label_gold"))->getString(), "5000金币");
    EXPECT_EQ(dynamic_cast<eng::Text*>(win->findByName("_label_count"))->getString(), "0");
    EXPECT_EQ(dynamic_cast<eng::TextBMFont*>(win->findByName("_label_cost"))->getString(), "30元宝");
    step(0.25f);
    tap(win->findByName("_btn_buy"));
    ASSERT_EQ(pending("award/buy"), 1u);
    // The key from the server's offer has to travel in the request's address.
    EXPECT_NE(host->pendingHttp().back().url.find("K1"), std::string::npos);
    EXPECT_FALSE(win->get_show_type());
    EXPECT_EQ(host->configStore()["zq_fight_fail"], "");
}

// Runs through the detour over a pack: the hint names the shortfall, buying the pack stores the
// compensation as pending, and closing the compensation window drops it again.
TEST_F(CompensateTest, PackOfferLinesAndPendingPurchaseLifeCycle) {
    begin();
    offer(20, {pack(3001, 1), pack(3002, 2), pack(3003, 2)});
    win->on_btn_buy(nullptr, eng::Widget::TouchEventType::ENDED);
    auto* hint = win->get_ingot_hint();
    ASSERT_NE(hint, nullptr);
    // The middle segment is the shortfall, 30 - 20 = 10. The second line joins price and name of
    // the chosen pack.
    EXPECT_EQ(texts(hint->get_line(1)), (std::vector<std::string>{"还差", "10元宝", "即可购买超值金币"}));
    EXPECT_EQ(texts(hint->get_line(2)), (std::vector<std::string>{"是否购买", "2元包3002"}));
    step(0.25f);
    tap(hint->findByName("_btn_buy"));
    // What is stored is the compensation, not the pack: its key, its ingot cost, and the gold
    // without its sign. The pack itself goes out as a separate pay order.
    EXPECT_EQ(json::parse(host->configStore()["zq_fight_fail"]), (json{{"id", "K1"}, {"cost", 30}, {"gold", 5000}}));
    EXPECT_EQ(orders(), std::vector<std::string>{"pay:3002"});
    // Only the hint closes; the compensation window stays so that the player can still buy once
    // the ingots arrive.
    EXPECT_FALSE(hint->get_show_type());
    EXPECT_TRUE(win->get_show_type());
    // The lobby's ingot count is read every second while the window exists.
    host->applyHostSettings({{"ingot", 45}});
    tick();
    EXPECT_EQ(win->get_ingot(), 45);
    step(0.25f);
    tap(win->findByName("_btn_close"));
    // Closing the window gives up the compensation, so its pending record must be emptied too.
    EXPECT_EQ(host->configStore()["zq_fight_fail"], "");
    EXPECT_FALSE(win->get_show_type());
}

TEST_F(CompensateTest, PackWhoseIdIsATextOfDigitsIsPaidAsItsNumber) {
    begin();
    // An empty orders list means that the pack is still chosen and shown, but tapping buy sends no
    // payment.
    struct Case { json id; std::vector<std::string> orders; };
    const Case cases[] = {
        {"3102", {"pay:3102"}},
        {3102, {"pay:3102"}},
        {"31.5", {}},
        {"abc", {}},
        {nullptr, {}},
    };
    for (const auto& c : cases) {
        host->clearRecords();
        // The first pack gives exactly the missing 10 ingots and so does not qualify, which forces
        // the choice onto the entry with the id under test.
        offer(20, {pack(3001, 1), {{"id", c.id}, {"type", 2}, {"price", 2}, {"name", "元宝包"}}});
        win->on_btn_buy(nullptr, eng::Widget::TouchEventType::ENDED);
        EXPECT_TRUE(toasts().empty()) << c.id.dump();
        auto* hint = win->get_ingot_hint();
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(hint->get_show_type()) << c.id.dump();
        EXPECT_EQ(texts(hint->get_line(2)), (std::vector<std::string>{"是否购买", "2元元宝包"})) << c.id.dump();
        step(0.25f);
        tap(hint->findByName("_btn_buy"));
        EXPECT_EQ(orders(), c.orders) << c.id.dump();
        EXPECT_FALSE(hint->get_show_type()) << c.id.dump();
        // The pending record is expected for every id, including those that send no order.
        EXPECT_FALSE(host->configStore()["zq_fight_fail"].empty()) << c.id.dump();
    }
}

TEST_F(CompensateTest, OfferNeedsTheMaskBit) {
    begin();
    // offer() cannot be used here because it sets the mask bit itself.
    msg(FRAME_MESSAGE::SUB_GAME_LOSE_REFUND_RET, {{"key", "K"}, {"cost", json::array()}, {"reward", json::array()}, {"timesleft", 1}});
    EXPECT_EQ(window<frame_lose_compensate>("frame_lose_compensate"), nullptr);
}

// Has no fixture, so it resets the director itself before and after to keep its state away from
// other tests.
TEST(LabelEx, SegmentsKeepEarlierTextsAndLineUpAsOne) {
    eng::Director::reset();
    auto l = frame_label_ex::create();
    l->setColorCount(3);
    l->setFontSize(20);
    l->setColor({{1, 2, 3}});
    l->setText({"ab", "cd", "ef"});
    // A shorter text fills the first two segments and leaves the third with its old string. That
    // segment no longer counts in get_text or in the width.
    l->setText({"x", "yy"});
    const auto& segs = l->get_labels();
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[2]->getString(), "ef");
    EXPECT_EQ(l->get_text(), "xyy");
    // The segments are 10 wide for x and 20 for yy, 30 together. The leftover third segment
    // therefore starts at 30, right behind the text in use.
    EXPECT_EQ(l->getContentSize().width, 30);
    EXPECT_EQ(segs[0]->getPositionX(), 0);
    EXPECT_EQ(segs[1]->getPositionX(), 10);
    EXPECT_EQ(segs[2]->getPositionX(), 30);
    EXPECT_EQ(segs[0]->getTextColor(), eng::Color4B(1, 2, 3, 255));
    l->setText({});  // ignored
    EXPECT_EQ(l->get_text(), "xyy");
    l->setColorCount(1);  // never removed
    EXPECT_EQ(l->get_labels().size(), 3u);
    eng::Director::reset();
}

// Builds the out-of-gold window directly instead of through a message, so that each test can set
// mask, gold, relief record and card counts itself.
class ReliefCardTest : public GoldTest {
public:
    // The expected result for exactly one grant request. Type 1 is the relief, 2 the basic card
    // and 3 the advanced card.
    static std::vector<json> obtained(int type) { return {json{{"type", type}}}; }
    frame_broke_win* win = nullptr;
    // The order is part of the setup: the shop mask is set before the game begins, and the gold,
    // relief record and card counts are all in place before the window is asked to show.
    // show_broke_win may decide against opening, so win can be valid yet hidden.
    void make(long long shop_mask, json alms, long long gold = 100, long long bank = 0, long long cards = 0, long long pro = 0) {
        host->applyHostSettings({{"module_mask", shop_mask}});
        begin();
        host->updateUser(0, {{"gold", gold}});
        pkg->on_game_user_score(1001, 0, 0);
        // A null bank stands for a record without one.
        if (!alms.contains("bank")) alms["bank"] = bank;
        else if (alms["bank"].is_null()) alms.erase("bank");
        msg(FRAME_MESSAGE::SUB_GAME_CHECK_EXTRA_DATA_RET, {{"award", alms}});
        auto w = frame_broke_win::create();
        w->init(frame_logic::get_topup());
        // win is a plain pointer and w ends with this function, so the layout has to keep the
        // window alive for the test.
        shell()->get_window_layout()->addChild(w);
        win = w.get();
        win->set_card_count(cards, pro);
        win->set_relief_data(frame_logic::get_alms_data());
        // Drops the calls made during setup, so that the tests count only what show_broke_win and
        // later actions cause.
        host->clearCalls();
        win->show_broke_win(true);
    }
};

// The window shows when the player is below the threshold and has a relief or a card left;
// otherwise the quick shop is tried. The panel follows a separate rule: small without both shop
// and cards, full otherwise.
TEST_F(ReliefCardTest, ShowDecisionTable) {
    const long long shop = FRAME_MASK_MODULE::MASK_MODULE_SHOP;
    // mask 0 is what the cases call controlled. panel is 1 for the full and 2 for the small one,
    // and is checked even where the window stays hidden. The gold is 100 throughout, so a
    // threshold of 100 is not above it, and a bank read as a million lies far over 5000.
    struct Case { const char* what; long long mask; json alms; long long cards; bool shown; int panel; };
    const Case cases[] = {
        {"no reliefs left, controlled, no cards", 0, {{"total", 3}, {"times", 3}, {"threshold", 5000}}, 0, false, 2},
        {"reliefs left, controlled, no cards: small", 0, {{"total", 3}, {"times", 1}, {"threshold", 5000}}, 0, true, 2},
        {"reliefs left, shop open: full", shop, {{"total", 3}, {"times", 1}, {"threshold", 5000}}, 0, true, 1},
        {"none a day", shop, {{"total", 0}, {"times", 0}, {"threshold", 5000}}, 1, false, 1},
        {"threshold not above the gold", shop, {{"total", 3}, {"times", 0}, {"threshold", 100}}, 1, false, 1},
        {"missing bank counts a million", shop, {{"total", 3}, {"times", 0}, {"threshold", 5000}, {"bank", nullptr}}, 0, false, 1},
        {"none left but cards: full", 0, {{"total", 3}, {"times", 3}, {"threshold", 5000}}, 1, true, 1},
    };
    for (const auto& c : cases) {
        // Restarts the fixture by hand, since make() begins a new game and settings of the case
        // before must not carry over.
        TearDown();
        SetUp();
        make(c.mask, c.alms, 100, 0, c.cards);
        EXPECT_EQ(win->get_show_type(), c.shown) << c.what;
        EXPECT_EQ(win->get_win_type(), c.panel) << c.what;
        if (c.shown) {
            EXPECT_EQ(win->get_full_panel()->isVisible(), c.panel == 1) << c.what;
            EXPECT_EQ(win->get_small_panel()->isVisible(), c.panel == 2) << c.what;
        } else {
            // The quick shop needs the shop bit; without it its title is a toast.
            if (c.mask) EXPECT_EQ(host->count("show_simple_shop"), 1u) << c.what;
            else EXPECT_EQ(toasts(), std::vector<std::string>{"金币不足"}) << c.what;
        }
    }
}

TEST_F(ReliefCardTest, SmallPanelCountsAndCloseClaimsRelief) {
    make(0, {{"total", 3}, {"times", 1}, {"threshold", 5000}});
    ASSERT_TRUE(win->get_show_type());
    // 3 a day - 1 used = 2 left, the number that the hint repeats.
    EXPECT_EQ(dynamic_cast<eng::Text*>(win->findByName("_label_left_2"))->getString(), "2次");
    EXPECT_TRUE(win->get_hint()->isVisible());
    EXPECT_EQ(win->get_hint()->getString(), "提示：您当前还有2次破产救济金尚未领取");
    // Closing is not just hiding: with reliefs left it sends the claim for one of them.
    win->on_btn_close();
    EXPECT_EQ(sent(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD), obtained(1));
    EXPECT_FALSE(win->get_show_type());
}

// The chooser opens only when there is something to choose: both kinds of cards, or basic cards
// while the shop is open. Otherwise the one kind held is used at once and the window closes.
TEST_F(ReliefCardTest, CardUseTable) {
    // A sent_type of 0 means that the tap itself must send nothing.
    struct Case { const char* what; long long mask; long long cards, pro; int sent_type; bool chooser; };
    const long long shop = FRAME_MASK_MODULE::MASK_MODULE_SHOP;
    const Case cases[] = {
        {"controlled, basic only: used at once", 0, 1, 0, 2, false},
        {"controlled, both: chooser", 0, 1, 1, 0, true},
        {"shop open, basic only: chooser", shop, 1, 0, 0, true},
        {"advanced only: used at once", shop, 0, 2, 3, false},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        make(c.mask, {{"total", 3}, {"times", 1}, {"threshold", 5000}}, 100, 0, c.cards, c.pro);
        win->on_btn_card_use();
        auto got = sent(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD);
        if (c.sent_type) {
            EXPECT_EQ(got, obtained(c.sent_type)) << c.what;
            EXPECT_FALSE(win->get_show_type()) << c.what;
        } else {
            EXPECT_TRUE(got.empty()) << c.what;
        }
        EXPECT_EQ(win->get_card_win()->isVisible(), c.chooser) << c.what;
        if (c.chooser) {
            // The row number is the type that is sent. The list compared below has one entry, so
            // opening the chooser sent no request of its own.
            win->on_card_row(3, true);
            EXPECT_EQ(sent(FRAME_MESSAGE::SUB_GAME_OBTAIN_AWARD), obtained(3)) << c.what;
            EXPECT_FALSE(win->get_card_win()->isVisible());
        }
    }
}

TEST_F(ReliefCardTest, GoldPurchaseAndCountsFollowTheHost) {
    make(FRAME_MASK_MODULE::MASK_MODULE_SHOP, {{"total", 3}, {"times", 1}, {"threshold", 5000}});
    EXPECT_EQ(win->get_gold_OEM_id(), 1006);  // no top-up index counts as 6
    win->on_btn_buy_gold();
    EXPECT_EQ(orders(), std::vector<std::string>{"pay:1006"});
    // make() passed no cards, so the row for basic cards starts without its use button.
    EXPECT_FALSE(win->get_card_win()->get_row(2)->get_use_btn()->isVisible());
    host->applyHostSettings({{"props", {{std::to_string(ID::relief_crad), 2}}}});
    // The counts are read again from the host's props on a tick, replacing those given by
    // set_card_count. The button, the row's count and the label on the panel must all follow.
    tick();
    EXPECT_TRUE(win->get_card_win()->get_row(2)->get_use_btn()->isVisible());
    EXPECT_EQ(win->get_card_win()->get_row(2)->get_count_label()->getString(), "x2");
    EXPECT_EQ(dynamic_cast<eng::Text*>(win->findByName("_card_count"))->getString(), "当前拥有2张");
}

}  // namespace
}  // namespace services_test
