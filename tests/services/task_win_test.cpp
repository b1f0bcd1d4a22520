// The task list: which tasks become rows, when finished ones are claimed, the summary toast of one list,
// folding and opening, and the rows' look.
#include <algorithm>

#include "eng/action.h"
#include "host/widgets.h"

#include "services_fixture.h"
#include "uilayer/frame_task_item.h"
#include "uilayer/frame_task_win.h"

namespace services_test {
namespace {

// The start values of -1 tell an owner who was never called from one who was told 0.
struct Shown { int count = -1, finished = -1; json rewards; int calls = 0; };

// win is a raw pointer; the window layout it is added to keeps the window alive once make()
// returns. Each show() asks for the task list again and the answer is fed by hand, so a test picks
// the moment at which a list or a claim comes back.
class TaskWinTest : public ServiceTest {
public:
    frame_task_win* win = nullptr;
    Shown shown;

    void make(bool change_order = false) {
        begin();
        auto w = frame_task_win::create();
        shell()->get_window_layout()->addChild(w);
        w->init();
        win = w.get();
        show(change_order);
    }
    void show(bool change_order = false) {
        win->show_task(225, [this](int n, int f, const json& r) { shown = {n, f, r, shown.calls + 1}; }, change_order);
    }
    static json award(std::initializer_list<std::pair<int, int>> props) {
        json list = json::array();
        for (auto [id, cnt] : props) list.push_back({{"id", id}, {"cnt", cnt}});
        return {{"resdata", {{"prop_award", list}}}};
    }
    bool answer_award(const json& body) { return host->answerHttp("task/award", "1", 1, body.dump()); }
    std::vector<std::string> award_urls() const {
        std::vector<std::string> out;
        for (const auto& r : host->pendingHttp())
            if (r.url.find("task/award") != std::string::npos) out.push_back(r.url);
        return out;
    }
};

TEST_F(TaskWinTest, StatusesMakeRowsAndFinishedOnesAreClaimedAfterTheSlideIn) {
    make();
    const json gold = json::array({{{"id", FRAME_USER_PROP_ID::gold}, {"cnt", 500}}});
    // Status 1 is an open task, 2 a finished one not yet claimed and 4 a claimed one. Task 12 gets
    // no row, which leaves three; the two equal gold rewards reach the owner as two entries, not
    // merged.
    ASSERT_TRUE(answer_tasks(json::array({task(11, 1), task(12, 4), task(13, 2, 1, 1, "甲", gold), task(14, 2, 1, 1, "乙", gold)})));
    EXPECT_EQ(shown.calls, 1);
    EXPECT_EQ(shown.count, 3);
    EXPECT_EQ(shown.finished, 2);
    EXPECT_EQ(shown.rewards.size(), 2u);
    EXPECT_EQ(win->get_item_count(), 3);
    EXPECT_TRUE(win->isVisible());
    EXPECT_FALSE(win->get_back()->isVisible());
    // Row 1 (the open task) at the bottom, folded away until it slides in.
    EXPECT_EQ(win->get_item(1)->get_task_id(), 11);
    // The list is 330 wide: x = -165 lies half a width outside its left edge, and 165 is its
    // middle, where the open rows stand. Rows lie 112 apart, so y is 56, 168 and 280.
    EXPECT_EQ(win->get_item(1)->getPosition(), eng::Vec2(-165, 56));
    EXPECT_EQ(win->get_item(3)->getPositionY(), 280);

    step(0.25f);
    // Three rows take 3 * 0.1 + 0.1 = 0.4 s before the claims go out, so 0.25 s is too early and
    // 0.5 s is enough.
    EXPECT_TRUE(award_urls().empty());
    step(0.25f);  // 0.1 s per row and 0.1 s more
    const auto urls = award_urls();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_NE(urls[0].find("task=13"), std::string::npos);
    EXPECT_NE(urls[1].find("task=14"), std::string::npos);
    EXPECT_EQ(win->get_pending_awards(), 2);
    step(0.25f);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(win->get_item(n)->getPositionX(), 165) << n;
}

TEST_F(TaskWinTest, ShownAboveOtherWindowsItStillClaims) {
    make(true);
    ASSERT_TRUE(answer_tasks(json::array({task(11, 2)})));
    EXPECT_TRUE(win->get_show_type());
    EXPECT_FALSE(win->get_back()->isVisible());
    step(0.25f);
    // One row needs only 0.2 s, which 0.25 s covers.
    EXPECT_EQ(award_urls().size(), 1u);
}

TEST_F(TaskWinTest, OnlyClaimedTasksShowNothingAndClaimNothing) {
    make();
    answer_tasks(json::array({task(1, 4), task(2, 4)}));
    EXPECT_EQ(shown.count, 0);
    EXPECT_EQ(shown.finished, 0);
    EXPECT_FALSE(win->isVisible());
    step(0.5f);
    EXPECT_TRUE(award_urls().empty());
    // Empty lists and errors tell the owner (0, 0, []) and keep the look.
    for (const char* body : {"", R"({"rescode": 5, "resmsg": "忙"})"}) {
        // The reset makes calls = 1 stand for this round's answer alone.
        shown = {};
        show();
        host->answerHttp("task/list", "1", 1, body);
        EXPECT_EQ(shown.calls, 1) << body;
        EXPECT_EQ(shown.count, 0) << body;
        EXPECT_TRUE(shown.rewards.is_array() && shown.rewards.empty()) << body;
    }
}

TEST_F(TaskWinTest, SummaryToastSumsEachPropOnceEveryAnswerIsIn) {
    make();
    answer_tasks(json::array({task(1, 2), task(2, 2), task(3, 2)}));
    step(0.5f);
    ASSERT_EQ(award_urls().size(), 3u);
    answer_award(award({{FRAME_USER_PROP_ID::gold, 2000}}));
    answer_award(award({{FRAME_USER_PROP_ID::gold, 1000}, {FRAME_USER_PROP_ID::ingot, 5}, {9999, 7}}));
    // Two of three claims are in, and the summary still waits for the third. Gold is at 2000 +
    // 1000 by now; the last answer adds 3 to make 3003.
    EXPECT_TRUE(std::none_of(toasts().begin(), toasts().end(), [](const std::string& t) { return t.rfind("完成任务", 0) == 0; }));
    EXPECT_TRUE(win->get_item(1)->get_stamp()->isVisible());
    answer_award(award({{FRAME_USER_PROP_ID::gold, 3}}));
    ASSERT_FALSE(toasts().empty());
    const std::string text = toasts().back();
    ASSERT_EQ(text.rfind("完成任务,获得", 0), 0u) << text;
    const std::string rest = text.substr(std::string("完成任务,获得").size());
    // Each named prop once with its sum, in any order; a prop without a name is left out.
    for (const std::string part : {"3003金币", "5元宝"}) EXPECT_NE(rest.find(part), std::string::npos) << text;
    // Both parts were found, so an equal byte length leaves no room for a separator, a repeated
    // prop or the nameless 9999.
    EXPECT_EQ(rest.size(), std::string("3003金币5元宝").size()) << text;
    EXPECT_TRUE(win->get_item(3)->get_stamp()->isVisible());
}

TEST_F(TaskWinTest, NoSummaryWhenTheLastAnswerBringsNoAward) {
    struct Case { const char* what; std::string last; std::vector<std::string> toasts; };
    const Case cases[] = {
        {"a failure", R"({"rescode": 3, "resmsg": "已领取"})", {"已领取(3)"}},
        {"no prop_award", R"({"resdata": {"task": 3}})", {}},
        {"an empty body", "", {}},
    };
    make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // make() has already asked for the first case's list; the later cases ask again on the
        // same window.
        if (&c != cases) show();
        answer_tasks(json::array({task(1, 2), task(2, 2)}));
        step(0.5f);
        ASSERT_EQ(award_urls().size(), 2u);
        answer_award(award({{FRAME_USER_PROP_ID::gold, 2000}}));
        host->clearCalls();
        ASSERT_TRUE(host->answerHttp("task/award", "1", 1, c.last));
        EXPECT_EQ(toasts(), c.toasts);
        // A failed or empty answer still counts down the outstanding claims. The gold of the first
        // answer gets no summary, since the last one brought no award.
        EXPECT_EQ(win->get_pending_awards(), 0);
        EXPECT_TRUE(win->get_item(1)->get_stamp()->isVisible());
        EXPECT_FALSE(win->get_item(2)->get_stamp()->isVisible());  // the row keeps its look
    }
}

TEST_F(TaskWinTest, AnswersOfAnEarlierListCountForTheListOnShow) {
    make();
    answer_tasks(json::array({task(1, 2)}));
    step(0.25f);
    ASSERT_EQ(award_urls().size(), 1u);
    // A new list arrives before the first claim is answered, and claims its own task.
    show();
    answer_tasks(json::array({task(2, 2)}));
    step(0.25f);
    ASSERT_EQ(award_urls().size(), 2u);
    // The first list's answer settles the new list's only outstanding count: its summary shows at once.
    answer_award(award({{FRAME_USER_PROP_ID::gold, 111}}));
    // The outstanding count belongs to the list on show, which has one claim, so the earlier
    // list's answer brings it to 0. The stamp likewise lands on row 1 of the new list.
    EXPECT_EQ(toasts(), std::vector<std::string>{"完成任务,获得111金币"});
    EXPECT_EQ(win->get_pending_awards(), 0);
    EXPECT_TRUE(win->get_item(1)->get_stamp()->isVisible());
    answer_award(award({{FRAME_USER_PROP_ID::ingot, 2}}));
    // The totals are not cleared between the two summaries: 111 gold stays and 2 ingots join it.
    EXPECT_EQ(toasts().back(), "完成任务,获得111金币2元宝");
}

TEST_F(TaskWinTest, AnswerCancelsTheOwnersPendingFold) {
    make();
    bool folded = false;
    // The owner's action runs on the window itself and is due at 0.25 s. The list's answer stops
    // it, so even a full second later the callback has not run.
    win->runAction(eng::Sequence::create({eng::DelayTime::create(0.25f), eng::CallFunc::create([&] { folded = true; })}));
    answer_tasks(json::array({task(1, 1)}));
    step(1);
    EXPECT_FALSE(folded);
}

TEST_F(TaskWinTest, FoldAndOpen) {
    make(true);
    answer_tasks(json::array({task(1, 1), task(2, 1)}));
    EXPECT_TRUE(win->get_show_type());
    step(0.5f);
    auto* open = win->get_open_btn();
    EXPECT_FALSE(open->isVisible());
    // A tap on a row folds the list; the open button shows once the last row is away.
    tap(win->get_item(1));
    step(0.125f);
    // 0.125 s is too short for both rows to leave; by 0.375 s the last one is at x = -165 and the
    // list is hidden.
    EXPECT_FALSE(open->isVisible());
    step(0.25f);
    EXPECT_TRUE(open->isVisible());
    EXPECT_FALSE(win->get_list()->isVisible());
    EXPECT_EQ(win->get_item(2)->getPositionX(), -165);
    tap(open);
    EXPECT_FALSE(open->isVisible());
    EXPECT_TRUE(win->get_list()->isVisible());
    step(0.25f);
    EXPECT_EQ(win->get_item(1)->getPositionX(), 165);
    EXPECT_EQ(win->get_item(2)->getPositionX(), 165);
    EXPECT_EQ(clicks(), 2);
}

// A list arriving while the earlier one folds away stays out: the earlier folds are stopped first.
TEST_F(TaskWinTest, NewListStopsTheFoldsOfTheEarlierOne) {
    make(true);
    answer_tasks(json::array({task(1, 1), task(2, 1), task(3, 1)}));
    step(0.5f);
    tap(win->get_item(1));  // the fold starts
    step(0.0625f, 0.0625f);
    show();
    answer_tasks(json::array({task(4, 1)}));
    // One second is longer than a whole fold, so a fold left running would have hidden the list
    // and shown the open button by now.
    step(1);
    EXPECT_TRUE(win->get_list()->isVisible());
    EXPECT_FALSE(win->get_open_btn()->isVisible());
    EXPECT_EQ(win->get_item(1)->getPositionX(), 165);
    EXPECT_EQ(win->get_item(1)->get_task_id(), 4);
    // The rows of the earlier list stay as objects; the two that the new list does not need are
    // hidden.
    for (int n = 2; n <= 3; ++n) EXPECT_FALSE(win->get_item(n)->isVisible()) << n;
}

TEST_F(TaskWinTest, RowsAreFrameButtons) {
    make();
    answer_tasks(json::array({task(1, 1), task(2, 2)}));
    for (int n = 1; n <= 2; ++n) {
        auto* btn = dynamic_cast<host::UIButtonExSmall*>(win->get_item(n)->get_btn());
        ASSERT_NE(btn, nullptr) << n;  // the host's small button
        // The button spans the whole row, so a tap anywhere on the row folds the list, a finished
        // row included.
        EXPECT_EQ(btn->getContentSize(), win->get_item(n)->getContentSize());
    }
    step(0.5f);
    tap(win->get_item(2));
    step(0.5f);
    EXPECT_TRUE(win->get_open_btn()->isVisible());
}

TEST_F(TaskWinTest, ContentHeightAndSizes) {
    make();
    json tasks = json::array();
    for (int i = 1; i <= 8; ++i) tasks.push_back(task(i, 1));
    answer_tasks(tasks);
    // Eight rows of 112 make 896; at y = 0 the view shows the lowest rows, where row 1 stands.
    EXPECT_EQ(win->get_list()->getInnerContainerSize().height, 896);
    EXPECT_EQ(win->get_list()->getInnerContainerPosition().y, 0);  // at its bottom
    struct Case { std::optional<float> w, h; eng::Size size; };
    // The width has a floor of 330, so 200 gives 330, while a height of 100 is taken as it is. A
    // missing value means the default of 330 or 300 and not the size set before: after 400 by 225
    // the third case goes back to 330.
    for (const Case& c : {Case{200.f, std::nullopt, {330, 300}}, Case{400.f, 225.f, {400, 225}}, Case{std::nullopt, 100.f, {330, 100}}}) {
        win->set_win_size(c.w, c.h);
        EXPECT_EQ(win->get_list()->getContentSize(), c.size);
        // Centred on the window whatever its size.
        const auto box = win->get_list()->getWorldBoundingBox();
        EXPECT_EQ(eng::Vec2(box.getMidX(), box.getMidY()), win->getParent()->convertToWorldSpace(win->getPosition()));
    }
}

TEST_F(TaskWinTest, RowLook) {
    make();
    // Integer division gives 21 characters, 252 px at 12 px each, which is about 52 more than the
    // 200 px the row has for a name.
    const std::string wide(260 / 12, 'a');  // 24 pt half-width characters: 12 px each
    answer_tasks(json::array({task(1, 1, 3, 0, wide), task(2, 2, 7, 10, "短"), task(3, 1, 15, 10, "满")}));
    auto* row = win->get_item(1);
    EXPECT_EQ(row->get_progress()->getPercentage(), 100);  // nothing to complete counts as full
    EXPECT_EQ(win->get_item(2)->get_progress()->getPercentage(), 70);
    EXPECT_EQ(win->get_item(3)->get_progress()->getPercentage(), 100);
    EXPECT_EQ(row->get_btn()->normalTexture().name, "frame_task_item_bg1.png");
    EXPECT_EQ(win->get_item(2)->get_btn()->normalTexture().name, "frame_task_item_bg2.png");
    EXPECT_EQ(row->get_logo()->texture().name, "../5000/task_1.png");
    auto* name = row->get_name_label();
    const float d = name->getContentSize().width - 200;
    ASSERT_GT(d, 0);
    step(1.5f + 3);  // waited 1 s, moved over 3 s
    EXPECT_NEAR(name->getPositionX(), -d, 0.01);
    // At 8.5 s the way back, again 1 s of waiting and 3 s of moving, is over (4 + 4 = 8), and the
    // name rests at its start.
    step(4);
    EXPECT_NEAR(name->getPositionX(), 0, 0.01);
    // A name that fits stays still.
    auto* still = win->get_item(2)->get_name_label();
    EXPECT_EQ(still->getPositionX(), 0);
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
}

TEST_F(TaskWinTest, UnsafeLogoNamesShowNoPicture) {
    make();
    json bad = task(1, 1);
    bad["task_logo_url"] = "../../secret.png";
    json sub = task(2, 1);
    sub["task_logo_url"] = "a/b.png";
    answer_tasks(json::array({bad, sub}));
    // A picture name may not hold a path: going up is refused, and so is a plain subfolder like
    // a/b.png.
    EXPECT_FALSE(win->get_item(1)->get_logo()->isVisible());
    EXPECT_FALSE(win->get_item(2)->get_logo()->isVisible());
}

}  // namespace
}  // namespace services_test
