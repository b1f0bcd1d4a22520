// Table skins: the stored choice, the chooser, ownership by 142, purchase answers (141), the ingot test of
// both buy buttons, and the once-a-day festival pop-up on the local calendar.
#include "menu_fixture.h"
#include "table_3d_layout.h"

namespace menu_test {
namespace {

// The toast for tapping a skin that is not owned. The test compares the whole list of toasts with
// it, so an extra message fails as well.
const char* const kLocked = "您还未拥有该物品，请解锁后更换";

// Works on the table and the chooser together: node() searches inside the chooser, while
// expectSkinOnTable() looks at the table behind it, so a case can tell a skin in view from a skin
// in use.
class BackgroundTest : public MenuTest {
protected:
    // Each case stands for a package loaded afresh: only the default skin is owned.
    void SetUp() override {
        // The base set-up runs first and fixes the clock at 2026-12-31, outside the festival days
        // tested below, so the offer does not get in the way of the other cases.
        MenuTest::SetUp();
        // Indexed by skin, true meaning owned. The array outlives a visit, so without this reset
        // one case would inherit the skins of another. again() calls the virtual SetUp() and
        // therefore resets it too.
        background_skins::_LOCK_STATUS() = {true, false, false};
    }
    eng::Node* node(const std::string& name) const { return find(chooser(), name); }
    // Opens through the controller and not through the menu button, so opening adds no click sound
    // to the counts below. A failed ASSERT here leaves this helper but not the calling test.
    void openChooser() {
        gl->showSetBackgroundLayer(true);
        ASSERT_TRUE(chooser()->isVisible());
    }
    // Brings skin i into view by the page buttons.
    void view(int i) {
        while (chooser()->m_nCurrentIndex != i) tapShown(node("_btn_next"));
    }
    // Compares the whole look of the table with skin k. Skins count from 0 but the picture names
    // from 1: for k = 1 the logo is logo_2.png and the decoration decorate_2.png.
    void expectSkinOnTable(int k) {
        const bool plain = k == 0;
        EXPECT_EQ(gl->m_nSelectBackground, k);
        EXPECT_EQ(texture(gl->game_logo), "logo_" + std::to_string(k + 1) + ".png");
        // The plain skin has its logo at height 30 and shows no decoration. The festival skins
        // lift the logo to 150.
        EXPECT_EQ(gl->game_logo->getPosition(), gl->tablePoint(0, plain ? 30 : 150));
        EXPECT_EQ(gl->game_decorate->isVisible(), !plain);
        if (!plain) {
            EXPECT_EQ(texture(gl->game_decorate), "decorate_" + std::to_string(k + 1) + ".png");
        }
        // The room background belongs to the shared table_3d_layout instance, not to gl, so a
        // change of skin has to reach both.
        EXPECT_EQ(texture(table_3d_layout::instance()._bg), table_3d_layout::skinFolder(k) + "room_bg1.jpg");
    }
};

// The stored text must be a whole number from 0 to 2. Anything else falls back to skin 0,
// including "2x", which merely starts with a valid digit.
TEST_F(BackgroundTest, StoredChoiceDressesTheTableFromTheStart) {
    struct Case { const char* stored; int skin; };
    // A null pointer leaves the key out of the store, which is a different input from the empty
    // text in the last case.
    for (const Case c : {Case{nullptr, 0}, Case{"0", 0}, Case{"1", 1}, Case{"2", 2}, Case{"3", 0}, Case{"-1", 0},
                         Case{"2x", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(empty store)");
        again();
        // Written between again() and start(), because the skin is expected on the table right
        // after start(), before any message.
        if (c.stored) host->configStore()["225_background"] = c.stored;
        start();
        // Before any 142: a stored festival skin is applied although nobody said it is owned.
        expectSkinOnTable(c.skin);
        EXPECT_FALSE(chooser()->isVisible());
    }
}

TEST_F(BackgroundTest, BrowsingWrapsAroundAndReopensOnTheLastSkinInView) {
    begin();
    openChooser();
    EXPECT_EQ(chooser()->m_nCurrentIndex, 0);
    const auto area = node("_select_area")->getWorldBoundingBox();
    const auto preview = node("m_pImageBackground")->getWorldBoundingBox();
    // World boxes are compared because the two nodes need not share a parent. The tap area is
    // centred 125 below the centre of the preview.
    EXPECT_EQ(eng::Vec2(area.getMidX(), area.getMidY()), eng::Vec2(preview.getMidX(), preview.getMidY() - 125));
    // The mark m_pImageSelect_2 shows when the skin in view is the chosen one, and m_pImageMask
    // when the skin in view is not owned. Skin 0 is both chosen and owned.
    EXPECT_TRUE(node("m_pImageSelect_2")->isVisible());
    EXPECT_FALSE(node("m_pImageMask")->isVisible());

    // Going back from page 0 wraps to page 2, and the next button wraps from 2 to 0 again.
    tapShown(node("_btn_prev"));
    EXPECT_EQ(chooser()->m_nCurrentIndex, 2);
    EXPECT_EQ(texture(node("m_pImageBackground")), "back_mini_3.png");
    EXPECT_EQ(text(node("m_pLabelSelect")), "跨年迎新2022");
    EXPECT_TRUE(node("m_pImageMask")->isVisible());
    EXPECT_FALSE(node("m_pImageSelect_2")->isVisible());
    // Counted from 1 here: page 2 gives 3. The purchase request counts from 0, as
    // BuyButtonsTestTheIngots shows with index 1 for page 1.
    EXPECT_EQ(chooser()->_btn_lock_index, 3);

    tapShown(node("_btn_next"));
    EXPECT_EQ(chooser()->m_nCurrentIndex, 0);
    tapShown(node("_btn_next"));
    EXPECT_EQ(text(node("m_pLabelSelect")), "冬日圣诞");
    // One sound for each page turn so far: one back and two forward.
    EXPECT_EQ(clicks(), 3u);

    tapShown(node("_btn_close"));
    EXPECT_FALSE(chooser()->isVisible());
    openChooser();
    // The page survives closing and is independent of the choice: page 1 is in view while skin 0
    // is still chosen, so the mark stays hidden.
    EXPECT_EQ(chooser()->m_nCurrentIndex, 1);
    EXPECT_FALSE(node("m_pImageSelect_2")->isVisible());
}

TEST_F(BackgroundTest, ChoosingALockedTheChosenAndAnotherSkin) {
    begin();
    openChooser();
    view(1);
    // Taken after view(), whose page turns click as well.
    const auto before = clicks();
    tapShown(node("_select_area"));
    EXPECT_EQ(toasts(), std::vector<std::string>{kLocked});
    // A refused tap gives the toast without a click sound and leaves both the store and the table
    // as they were.
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(stored("225_background"), "");
    expectSkinOnTable(0);

    view(0);
    const auto before_chosen = clicks();
    // Tapping the skin already in use does nothing at all: no click, no further toast, and the
    // choice is not written to the store.
    tapShown(node("_select_area"));
    EXPECT_EQ(clicks(), before_chosen);
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_EQ(stored("225_background"), "");

    // The status is a bit mask in which bit k stands for skin k: 2 is binary 10, so skin 1 becomes
    // owned and skin 2 stays locked.
    msg(S2CP::festival_status, {{"status", 2}});
    view(1);
    const auto before_other = clicks();
    tapShown(node("_select_area"));
    // A successful choice clicks once, is stored as text, moves the mark and dresses the table at
    // once. The chooser stays open.
    EXPECT_EQ(clicks(), before_other + 1);
    EXPECT_EQ(stored("225_background"), "1");
    EXPECT_TRUE(node("m_pImageSelect_2")->isVisible());
    EXPECT_TRUE(chooser()->isVisible());
    expectSkinOnTable(1);
}

TEST_F(BackgroundTest, OwnershipFollows142WithoutUndoingTheChoice) {
    // Stored before begin(), so skin 2 is in use from the start although it is locked.
    host->configStore()["225_background"] = "2";
    begin();
    openChooser();
    view(2);
    EXPECT_TRUE(node("m_pImageMask")->isVisible());

    // 6 is binary 110, which owns skins 1 and 2 together.
    msg(S2CP::festival_status, {{"status", 6}});
    EXPECT_FALSE(node("m_pImageMask")->isVisible());  // at once, the skin in view being owned
    EXPECT_FALSE(background_skins::isLocked(1));
    EXPECT_FALSE(background_skins::isLocked(2));

    // Damaged or empty bodies change nothing.
    pkg->on_game_message(S2CP::festival_status, "{\"status\":");
    // A missing status is not taken as 0. That would clear both bits and lock skin 2, which is
    // still owned from the 6.
    msg(S2CP::festival_status, json::object());
    EXPECT_FALSE(background_skins::isLocked(2));

    // A 142 replaces the earlier ownership instead of adding to it: going from 6 to 2 locks skin 2
    // again.
    msg(S2CP::festival_status, {{"status", 2}});
    EXPECT_TRUE(background_skins::isLocked(2));
    EXPECT_FALSE(background_skins::isLocked(1));
    EXPECT_FALSE(node("m_pImageMask")->isVisible());  // until the next refresh
    tapShown(node("_btn_close"));
    // The page in view is still 2, so reopening is enough to draw the mask again.
    openChooser();
    EXPECT_TRUE(node("m_pImageMask")->isVisible());
    // Losing ownership does not take the skin off the table or out of the store.
    expectSkinOnTable(2);
    EXPECT_EQ(stored("225_background"), "2");
}

TEST_F(BackgroundTest, StatusIsReadAsAWholeNumber) {
    struct Case { json status; bool owned1, owned2; };
    // Worked bits: 6.9 becomes 6 and 2.5 becomes 2, while -2 in two's complement has every bit set
    // but bit 0, which covers both skins.
    const Case cases[] = {
        {6, true, true},
        {"4", false, true},       // a numeric text counts
        {6.9, true, true},        // a fraction is cut
        {2.5, true, false},
        {-2, true, true},         // the bits of a negative number
        {1e300, false, false},    // beyond the range: no bits
        {-1e300, false, false},
        {18446744073709551615ULL, false, false},
        {"6x", false, false},
        {true, false, false},     // one: bit 0 only, which no skin reads
    };
    begin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.dump());
        // Both festival skins start as owned, so an expected lock proves that the message was
        // applied. Thus "6x" counts as no bits, unlike a missing status, which changes nothing.
        background_skins::_LOCK_STATUS() = {true, true, true};
        msg(S2CP::festival_status, {{"status", c.status}});
        EXPECT_EQ(!background_skins::isLocked(1), c.owned1);
        EXPECT_EQ(!background_skins::isLocked(2), c.owned2);
    }
}

TEST_F(BackgroundTest, OwnedSkinsStayOwnedForTheNextVisit) {
    begin();
    msg(S2CP::festival_status, {{"status", 2}});
    // A 141 adds its skin to those already owned: skin 1 from the status 2 before it is kept.
    msg(S2CP::buy_festival_bg, {{"status", 0}, {"index", 2}});
    // The visit is ended by hand because again() would run SetUp() and reset the ownership under
    // test. The old nodes are removed before start() builds new ones.
    pkg->destroy();
    root->removeAllChildren();
    start();
    EXPECT_FALSE(background_skins::isLocked(1));
    EXPECT_FALSE(background_skins::isLocked(2));
    openChooser();
    view(2);
    EXPECT_FALSE(node("m_pImageMask")->isVisible());
    expectSkinOnTable(2);
}

TEST_F(BackgroundTest, PurchaseAnswers) {
    struct Case { json body; const char* toast; int chosen; bool owned2; };
    // Status -1 refuses and 1 reports an earlier purchase. The others here, a missing one
    // included, count as bought. Index 5, -1 or none still brings the toast, but no skin is
    // unlocked or chosen.
    const Case cases[] = {
        {{{"status", -1}, {"index", 2}}, "元宝不足", 0, false},
        {{{"status", 1}, {"index", 2}}, "您已购买过该背景", 2, true},
        {{{"status", 0}, {"index", 2}}, "购买成功", 2, true},
        {{{"status", 7}, {"index", 2}}, "购买成功", 2, true},
        {{{"status", 0}, {"index", 5}}, "购买成功", 0, false},
        {{{"status", 0}}, "购买成功", 0, false},
        {{{"index", -1}}, "购买成功", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.dump());
        again();
        begin();
        openChooser();
        // With skin 2 in view the mask has to follow the answer immediately, without a page turn.
        view(2);
        msg(S2CP::buy_festival_bg, c.body);
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(background_skins::isLocked(2), !c.owned2);
        EXPECT_EQ(node("m_pImageMask")->isVisible(), !c.owned2);
        expectSkinOnTable(c.chosen);
        EXPECT_EQ(stored("225_background"), c.chosen ? std::to_string(c.chosen) : "");
    }
}

TEST_F(BackgroundTest, BoughtSkinIsChosenWhileTheChooserIsClosed) {
    begin();
    // Status 1, already bought, unlocks and chooses the skin too, and this needs no open chooser.
    msg(S2CP::buy_festival_bg, {{"status", 1}, {"index", 1}});
    expectSkinOnTable(1);
    EXPECT_EQ(stored("225_background"), "1");
    EXPECT_FALSE(chooser()->isVisible());
    // A body that cannot be parsed leaves the bought skin in place.
    pkg->on_game_message(S2CP::buy_festival_bg, "[1, 2");
    expectSkinOnTable(1);
}

// Both buy buttons test the ingots on the client first.
TEST_F(BackgroundTest, BuyButtonsTestTheIngots) {
    // Without get_self_ingot the own ingots count as 0.
    struct Case { long long ingot; bool shop_task; bool sent; bool ingot_fn = true; };
    for (const bool from_popup : {false, true}) {
        // The price is 10 ingots: 9 is refused and 10 is enough. The last case has 30 but no
        // function to read them, so it is refused as well.
        for (const Case c : {Case{9, true, false}, Case{9, false, false}, Case{10, true, true},
                             Case{30, true, false, false}}) {
            SCOPED_TRACE(std::string(from_popup ? "pop-up " : "chooser ") + std::to_string(c.ingot) +
                         (c.shop_task ? "" : " without on_do_task") + (c.ingot_fn ? "" : " without get_self_ingot"));
            again();
            // The host is changed after again(), which starts from a new state, and before
            // begin(), so the visit runs with these settings from its start.
            host->applyHostSettings({{"ingot", c.ingot}});
            if (!c.shop_task) host->remove("on_do_task");
            if (!c.ingot_fn) host->remove("get_self_ingot");
            begin();
            if (from_popup) {
                festival_offer::show_festival(*gl, FETIVAL_FIRST);
                tapShown(find(popup(), "festival_buy"));
                // The pop-up closes whether or not the request goes out, while the chooser stays
                // open in both cases.
                EXPECT_FALSE(popup()->isVisible());
            } else {
                openChooser();
                view(1);
                tapShown(node("_btn_lock"));
                EXPECT_TRUE(chooser()->isVisible());
            }
            // The pop-up needs one press. The chooser needs a page turn and the lock button, hence
            // two.
            EXPECT_EQ(clicks(), from_popup ? 1u : 2u);
            if (c.sent) {
                EXPECT_EQ(sent(C2SP::req_buy_festival), (std::vector<json>{{{"index", 1}}}));
                EXPECT_TRUE(toasts().empty());
            } else {
                EXPECT_TRUE(sent(C2SP::req_buy_festival).empty());
                EXPECT_EQ(toasts(), std::vector<std::string>{"元宝不足"});
                // After a refusal the shop opens through the on_do_task order when the host has
                // it, and otherwise by a single show_shop call.
                EXPECT_EQ(host->orders(), c.shop_task ? std::vector<std::string>{"open:3"} : std::vector<std::string>{});
                EXPECT_EQ(count_of("show_shop"), c.shop_task ? 0u : 1u);
            }
            EXPECT_TRUE(background_skins::isLocked(1));  // only 141 changes ownership
        }
    }
}

TEST_F(BackgroundTest, FestivalOfferOnTheFestivalDaysOncePerDayAndUser) {
    start();
    struct Case { int y, m, d; bool shown; };
    // Both edges of the festival: 23 March and 1 April are inside, the days next to them outside.
    for (const Case c : {Case{2022, 3, 22, false}, Case{2022, 3, 23, true}, Case{2022, 4, 1, true},
                         Case{2022, 4, 2, false}}) {
        SCOPED_TRACE(c.d);
        setClock(c.y, c.m, c.d, 0, 30, 0);  // still the day before in UTC
        // The offer is made when the own player enters, so each day is tried by entering again
        // within the same visit.
        enter(0, user(1001, "自己", 0));
        EXPECT_EQ(popup()->isVisible(), c.shown);
        char key[64];
        // The key joins user, game and local date and ends in a fixed 2. For 23 March it is
        // 1001_225_firstBackground202203232.
        std::snprintf(key, sizeof key, "1001_225_firstBackground%04d%02d%02d2", c.y, c.m, c.d);
        EXPECT_EQ(stored(key), c.shown ? "1" : "");
        if (c.shown) {
            // Closed before the next round, so that what shows there comes from that round's own
            // entry.
            tapShown(find(popup(), "festival_close"));
            EXPECT_FALSE(popup()->isVisible());
        }
    }
    EXPECT_EQ(texture(find(popup(), "festival_bg")), "festival_bg_2.png");

    // The clock goes back from April, which does not matter: the 25th has no key of its own yet,
    // so the offer is due.
    setClock(2022, 3, 25, 8, 0, 0);
    enter(0, user(1001, "自己", 0));
    EXPECT_TRUE(popup()->isVisible());
    tapShown(find(popup(), "festival_close"));
    enter(0, user(1001, "自己", 0));
    EXPECT_FALSE(popup()->isVisible());

    // Another user on the same device gets the day's offer once as well.
    host->setSelf(user(2002, "别人", 0));
    enter(0, user(2002, "别人", 0));
    EXPECT_TRUE(popup()->isVisible());
    tapShown(find(popup(), "festival_close"));
    enter(0, user(2002, "别人", 0));
    EXPECT_FALSE(popup()->isVisible());
}

}  // namespace
}  // namespace menu_test
