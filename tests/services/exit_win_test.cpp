// The leave-room window: change figures, the choice of the middle item, the weighted draw of recommended
// games and their stored extra weights, and the exit.
#include <set>

#include "services_fixture.h"
#include "uilayer/frame_exit_guide_item.h"
#include "uilayer/frame_exit_win.h"

namespace services_test {
namespace {

// Fixture whose two members are inputs: a test fills `games` and `stored` first and then calls
// begin_with_games(), since changes made after that call no longer reach the host.
class ExitWinTest : public ServiceTest {
public:
    // Games of the host's list; empty means the host lists none.
    std::vector<int> games;
    std::map<std::string, std::string> stored;

    // Sets up the host before begin(), so the room starts with the game list and stored weights in
    // place. With `games` empty, neither the list function nor the module mask is set, which gives
    // the "no recommended games" variant.
    void begin_with_games() {
        if (!games.empty()) {
            json list = json::array({{{"list", games}}});
            host->set("get_game_list", std::function<std::string()>([list] { return list.dump(); }));
            host->applyHostSettings({{"module_mask", FRAME_MASK_MODULE::MASK_MODULE_GAMELIST}});
        }
        for (const auto& [k, v] : stored) host->configStore()[k] = v;
        begin();
    }
    // Opens with an empty exit callback and returns the shell's window. Tests keep the pointer
    // from their first call and go on using it after later calls, so they rely on reopening to
    // reuse the same window object.
    frame_exit_win* open(const json& win_data = nullptr) {
        frame_tools::open_exit_win({}, win_data);
        return shell()->get_exit_win();
    }
};

TEST_F(ExitWinTest, ChangeFiguresAndTheirTrendIcons) {
    begin();
    auto* win = open();
    ASSERT_NE(win, nullptr);
    // Before the entry values arrive every figure reads +0.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(win->get_value_label(c)->getString(), "+0");
    // The arguments follow the label order charm, gold, score, as the event further down confirms.
    // Zero takes a plus sign but has its own icon.
    win->set_change(-30, 0, 12);
    const char* values[3] = {"-30", "+0", "+12"};
    const char* icons[3] = {"frame_exit_down.png", "frame_exit_no.png", "frame_exit_up.png"};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(win->get_value_label(c)->getString(), values[c]) << c;
        EXPECT_EQ(win->get_trend(c)->texture().name, icons[c]) << c;
    }
    // The room model's changes since entry reach the window at its next opening and through the event.
    msg(FRAME_MESSAGE::SUB_GAME_CHECK_EXTRA_DATA_RET, {{"original", {{"charm", 10}, {"gold", 6000}, {"score", 3}}}});
    open();
    // The figure is current value minus entry value: -1000 against an entry gold of 6000 means the
    // user holds 5000 here.
    EXPECT_EQ(win->get_value_label(1)->getString(), "-1000");
    frame_tools::call_event("update_self_change", {{"charm", 4}, {"gold", 7}, {"score", -2}});
    EXPECT_EQ(win->get_value_label(0)->getString(), "+4");
    EXPECT_EQ(win->get_value_label(2)->getString(), "-2");
}

// Open tasks are given as gaps (complete - current); other statuses as {status, gap}.
struct MiddleCase {
    const char* what;
    std::vector<std::pair<int, int>> tasks;  // {status, gap}
    json win_data;
    int without_games;
    int with_games;
};

// Taken together the rows fix an order of choice: a long streak (4 wins is enough, 2 is not), an
// open task with a gap of at most 5, recommended games, a short streak, a farther open task, and
// last the hint. For example, a gap of 6 with a 2-win streak gives TEXT without games and GUIDE
// with them, while the same gap without a streak gives TASK when there are no games. A streak that
// has already reached its target offers no text, however long it is.
const std::vector<MiddleCase>& middle_cases() {
    static const std::vector<MiddleCase> cases = {
        {"nothing", {}, nullptr, frame_exit_win::HINT, frame_exit_win::GUIDE},
        {"gap 5", {{1, 5}}, nullptr, frame_exit_win::TASK, frame_exit_win::TASK},
        {"gap 6", {{1, 6}}, nullptr, frame_exit_win::TASK, frame_exit_win::GUIDE},
        {"gap 999 never", {{1, 999}}, nullptr, frame_exit_win::HINT, frame_exit_win::GUIDE},
        {"finished and claimed only", {{2, 0}, {4, 0}}, nullptr, frame_exit_win::HINT, frame_exit_win::GUIDE},
        {"long streak first", {{1, 1}}, {{"now_win", 4}, {"next_win", 6}, {"next_award", 20000}}, frame_exit_win::TEXT,
         frame_exit_win::TEXT},
        {"short streak after task", {{1, 3}}, {{"now_win", 2}, {"next_win", 3}, {"next_award", 500}}, frame_exit_win::TASK,
         frame_exit_win::TASK},
        {"short streak after games", {{1, 6}}, {{"now_win", 2}, {"next_win", 3}, {"next_award", 500}}, frame_exit_win::TEXT,
         frame_exit_win::GUIDE},
        {"streak reached", {}, {{"now_win", 5}, {"next_win", 5}}, frame_exit_win::HINT, frame_exit_win::GUIDE},
    };
    return cases;
}

void run_middle_cases(ExitWinTest& t, bool with_games) {
    for (const auto& c : middle_cases()) {
        json tasks = json::array();
        long long id = 1;
        // Progress is fixed at 10 and the target is 10 plus the gap, so a gap of 5 becomes a 10/15
        // task.
        for (auto [status, gap] : c.tasks) tasks.push_back(ServiceTest::task(id++, status, 10, 10 + gap));
        // Answering the earlier download first leaves the request made next as the one that the
        // second answer serves. The window chooses from the stored tasks when it opens, so both
        // answers must come before open().
        t.answer_tasks(tasks);  // the window's own download of the last opening
        frame_tools::request_game_task(225);
        t.answer_tasks(tasks);
        auto* win = t.open(c.win_data);
        EXPECT_EQ(win->get_type(), with_games ? c.with_games : c.without_games) << c.what;
        EXPECT_TRUE(win->get_middle(win->get_type())->isVisible()) << c.what;
    }
}

TEST_F(ExitWinTest, MiddleItemWithoutRecommendedGames) {
    begin_with_games();
    run_middle_cases(*this, false);
}

TEST_F(ExitWinTest, MiddleItemWithRecommendedGames) {
    games = {201, 202, 205};
    begin_with_games();
    run_middle_cases(*this, true);
}

TEST_F(ExitWinTest, NearestOpenTaskWinsTiesInListOrder) {
    begin();
    frame_tools::request_game_task(225);
    // The gaps are 7, 3 and 3. The second and third tasks tie, and the earlier one in the list is
    // shown, with its progress 2/5.
    answer_tasks(json::array({task(1, 1, 0, 7, "七"), task(2, 1, 2, 5, "甲"), task(3, 1, 0, 3, "乙")}));
    auto* win = open();
    ASSERT_EQ(win->get_type(), frame_exit_win::TASK);
    auto* line = dynamic_cast<eng::Text*>(win->get_middle(frame_exit_win::TASK)->getChildByName("_label_task"));
    EXPECT_EQ(line->getString(), "甲(2/5)");
    EXPECT_EQ(dynamic_cast<eng::ImageView*>(win->get_middle(frame_exit_win::TASK)->getChildByName("_img_task"))->texture().name,
              "../5000/task_2.png");
    // The streak text joins its parts without separators.
    open({{"now_win", 4}, {"next_win", 6}, {"next_award", 20000}});
    // The streak of 4 outranks the task with a gap of 3 that is still stored. The remaining count
    // is 6 - 4 = 2.
    auto* text = dynamic_cast<eng::Text*>(win->get_middle(frame_exit_win::TEXT)->getChildByName("_label_text"));
    EXPECT_EQ(text->getString(), "6连胜(还差2局) 奖励：20000");
}

TEST_F(ExitWinTest, TaskPictureOnlyForPlainFileNames) {
    begin();
    auto* win = open();
    auto* img = dynamic_cast<eng::ImageView*>(win->get_middle(frame_exit_win::TASK)->getChildByName("_img_task"));
    struct Case { const char* logo; bool shown; };
    // The name is appended to a relative folder, so one holding a slash or two dots in a row hides
    // the picture instead of loading it. "..png" is refused although it has no slash.
    for (const Case c : {Case{"icon.png", true}, Case{"../../x.png", false}, Case{"a/b.png", false}, Case{"..png", false},
                         Case{"", false}}) {
        win->set_task_data({{"_task_logo_url", c.logo}});
        EXPECT_EQ(img->isVisible(), c.shown) << c.logo;
        if (c.shown) { EXPECT_EQ(img->texture().name, std::string("../5000/") + c.logo); }
    }
}

// A scripted source: each draw takes the next value.
std::function<long long(long long, long long)> script(std::vector<long long> values) {
    // The position lives behind a shared pointer so that copies of the returned function continue
    // one sequence instead of each starting again.
    auto next = std::make_shared<size_t>(0);
    return [values, next](long long lo, long long hi) {
        // Once the values run out the lower bound is returned, which is within any valid range.
        // The two checks below make a scripted value fail the test if it lies outside the range
        // asked for.
        long long v = *next < values.size() ? values[(*next)++] : lo;
        EXPECT_GE(v, lo);
        EXPECT_LE(v, hi);
        return v;
    };
}

TEST(ExitWinDraw, WeightedDrawTable) {
    struct Case {
        const char* what;
        std::vector<long long> weights;
        size_t places;
        std::vector<long long> draws;
        std::vector<size_t> picked;
    };
    // A draw walks the weights in order and uses up each in turn. With {5, 15, 30} the first draw
    // of 21 passes 5 and 15 and lands on index 2; that weight then leaves the pool, so the second
    // draw runs over 20, and 15 passes 5 and lands on index 1. If nothing but zero weights is left
    // after a pick, the result is shorter than `places`.
    const Case cases[] = {
        {"one candidate", {7}, 1, {4}, {0}},
        {"all zero: first ones stand in", {0, 0, 0}, 2, {}, {0, 1}},
        {"weight 0 skipped at its place", {5, 0, 15}, 2, {6, 5}, {2, 0}},
        {"r equal to a weight picks it", {5, 15, 30}, 2, {5, 45}, {0, 2}},
        {"second draw over what is left", {5, 15, 30}, 2, {21, 15}, {2, 1}},
        {"zero total after the first pick stops", {0, 9, 0}, 2, {9}, {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame_exit_win::draw_guides(c.weights, c.places, script(c.draws)), c.picked) << c.what;
}

TEST(ExitWinDraw, ZeroWeightIsNeverDrawnWhateverTheSource) {
    const std::vector<long long> weights = {5, 0, 15, 30, 0};
    // The weights sum to 50, so r1 covers the whole first range. The second range is largest when
    // the weight 5 was taken first, 50 - 5 = 45, which bounds r2.
    for (long long r1 = 1; r1 <= 50; ++r1) {
        for (long long r2 = 1; r2 <= 45; ++r2) {
            // `n` tells the first draw from later ones. Clipping to `hi` keeps r2 valid when a
            // heavier weight went first: after 30 is taken, only 20 is left.
            auto picked = frame_exit_win::draw_guides(weights, 2, [&, n = 0](long long lo, long long hi) mutable {
                return std::min(n++ == 0 ? r1 : r2, hi);
            });
            ASSERT_EQ(picked.size(), 2u);
            EXPECT_NE(picked[0], picked[1]);
            for (auto p : picked) EXPECT_TRUE(p != 1 && p != 4) << r1 << "," << r2;
        }
    }
}

TEST_F(ExitWinTest, RecommendedGamesArePlacedByCount) {
    struct Case { std::vector<int> games; size_t buttons; };
    for (const Case& c : {Case{{205}, 1}, Case{{201, 205, 207, 209}, 2}, Case{{999}, 0}}) {
        // The framework has already run SetUp() for this test and will run TearDown() at its end,
        // so each round tears down first and then sets up, keeping the pairs balanced and giving
        // every case a fresh room.
        TearDown();
        SetUp();
        games = c.games;
        begin_with_games();
        auto* win = open();
        const auto& list = win->get_guide_list();
        ASSERT_EQ(list.size(), c.buttons);
        if (c.buttons == 1) { EXPECT_EQ(list[0]->getPositionX(), 0); }
        // Which two of the four games are drawn is left open; the checks ask that they differ,
        // come from the list and sit symmetrically around the centre.
        if (c.buttons == 2) {
            EXPECT_NE(list[0]->get_game_id(), list[1]->get_game_id());
            EXPECT_EQ(list[0]->getPositionX(), -110);
            EXPECT_EQ(list[1]->getPositionX(), 110);
        }
        for (auto* item : list) {
            EXPECT_NE(std::find(c.games.begin(), c.games.end(), item->get_game_id()), c.games.end());
            EXPECT_EQ(item->get_label()->getString(), "去" + FRAME_GAME_ID_NAME().at(item->get_game_id()));
            // The button is scaled to a displayed width of 80, whatever the size of its picture.
            EXPECT_FLOAT_EQ(item->get_btn()->getContentSize().width * item->get_btn()->getScale(), 80);
        }
    }
}

TEST_F(ExitWinTest, FollowingAGameStoresReadWeightPlusTen) {
    games = {205};
    stored["add_chance_225_205"] = "30";
    begin_with_games();
    auto* win = open();
    ASSERT_EQ(win->get_guide_list().size(), 1u);
    // Both rounds expect 40, that is 30 + 10. The added ten does not pile up over repeated visits:
    // reading the stored value afresh before the second tap would give 50.
    for (int round = 0; round < 2; ++round) {
        open();
        step(0.25f);
        tap(win->get_guide_list()[0]->get_btn());
        EXPECT_EQ(host->configStore()["add_chance_225_205"], "40") << round;
        EXPECT_FALSE(win->get_show_type());
    }
    EXPECT_EQ(orders(), (std::vector<std::string>{"enter:205", "enter:205"}));
}

TEST_F(ExitWinTest, DamagedStoredWeightCountsAsZero) {
    games = {205};
    // Text that is no number reads as 0, so following the game replaces it with 0 + 10.
    stored["add_chance_225_205"] = "lots";
    begin_with_games();
    auto* win = open();
    win->on_btn_guide(205);
    EXPECT_EQ(host->configStore()["add_chance_225_205"], "10");
    win->on_btn_guide(0);  // no game: nothing
    EXPECT_EQ(orders().size(), 1u);
}

// The window stays usable after the exit button: the continue button still hides it, and the two
// taps count as two clicks.
TEST_F(ExitWinTest, ExitRunsTheCallbackThenClosesTheGame) {
    begin();
    std::vector<std::string> seen;
    frame_tools::open_exit_win([&] { seen.push_back("callback"); });
    auto* win = shell()->get_exit_win();
    step(0.25f);
    tap(win->findByName("_btn_exit"));
    EXPECT_EQ(seen, std::vector<std::string>{"callback"});
    EXPECT_EQ(host->count("close_game"), 1u);
    EXPECT_TRUE(win->get_show_type());  // left shown while the host closes the game
    tap(win->findByName("_btn_go_on"));
    EXPECT_FALSE(win->get_show_type());
    EXPECT_EQ(clicks(), 2);
}

}  // namespace
}  // namespace services_test
