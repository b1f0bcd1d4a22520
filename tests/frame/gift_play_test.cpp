// The game's gift flights, read from each gift's configuration file.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "eng/audio.h"
#include "eng/director.h"
#include "eng/resources.h"
#include "g_tools/gift_play.h"
#include "host/script.h"

namespace {

namespace fs = std::filesystem;

// Each test plays on its own layer and reads configurations from a temporary directory named after
// the process id, so test processes running at the same time do not share files.
class GiftPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        dir = fs::temp_directory_path() / ("gift_play_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        eng::FileUtils::instance().addSearchPath(dir.string(), true);
        layer = gift_play::create({1000, 750});
        // The audio engine is a shared instance whose call list outlives a test; clearing it lets
        // sounds() count from zero.
        eng::AudioEngine::instance().clearCalls();
    }
    void TearDown() override {
        layer = nullptr;
        script::end_visit();
        eng::Director::reset();
        fs::remove_all(dir);
    }
    void config(int index, const std::string& text) {
        fs::create_directories(dir / "gift" / std::to_string(index));
        std::ofstream(dir / "gift" / std::to_string(index) / "config.json") << text;
    }
    size_t sounds() const {
        size_t n = 0;
        for (const auto& c : eng::AudioEngine::instance().calls()) n += c.fn == "playEffect";
        return n;
    }
    // A frame of 0.0625 s is a power of two, so the sums are exact. The small margin keeps
    // rounding from adding a frame: step(0.1875f) runs exactly three.
    void step(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += 0.0625f) eng::Director::instance().mainLoop(0.0625f);
    }
    fs::path dir;
    eng::Ref<gift_play> layer;
};

// The arrival shows end_count frames within end_time, here 0.5 / 4 = 0.125 s each. With the 0.5 s
// move, one gift lives for 1 s.
constexpr const char* kSpin =
    R"({"move_width":96,"move_height":96,"move_time":0.5,"move_rotation":1,"move_turn":2,)"
    R"("end_width":160,"end_height":160,"end_count":4,"end_time":0.5})";

TEST_F(GiftPlayTest, FlightsStartTwoTenthsApartEachWithItsSound) {
    config(1, kSpin);
    layer->play_gift_times({100, 100}, {500, 400}, 1, 3);
    EXPECT_EQ(layer->getChildrenCount(), 3u);
    step(0.0625f);
    EXPECT_EQ(sounds(), 1u);
    // The second flight is due at 0.2 s, between two frames, so its sound is seen in the frame
    // that ends at 0.25 s. The third, due at 0.4 s, is heard by 0.5 s.
    step(0.1875f);  // 0.25 s
    EXPECT_EQ(sounds(), 2u);
    step(0.25f);  // 0.5 s
    EXPECT_EQ(sounds(), 3u);
    auto* first = layer->getChildren()[0].get();
    EXPECT_EQ(first->getPosition(), eng::Vec2(500, 400));
    // Two turns of 360 degrees, all made by the time the move ends.
    EXPECT_FLOAT_EQ(first->getRotation(), 720);
    EXPECT_FLOAT_EQ(first->getScale(), 0.8f);
    // Flight: 0.5 s, arrival 4 frames of 0.125 s; the last flight started 0.4 s late.
    step(0.5f + 0.0625f);
    // The clock stands at 1.0625 s: the first flight ended at 1.0 s, while the others run until
    // 1.2 s and 1.4 s.
    EXPECT_EQ(layer->getChildrenCount(), 2u);
    step(0.5f);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(GiftPlayTest, NoSpinUnlessAskedAndCountsAreBounded) {
    config(2, R"({"move_width":96,"move_height":96,"move_time":0.5,"move_rotation":0,"move_turn":3,)"
              R"("end_width":160,"end_height":160,"end_count":2,"end_time":0.5})");
    layer->play_gift_times({0, 0}, {10, 10}, 2);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    step(0.75f);
    EXPECT_FLOAT_EQ(layer->getChildren()[0]->getRotation(), 0);
    // Lets the single flight run out, so the zero and negative counts below are checked on an
    // empty layer.
    step(1.0f);
    layer->play_gift_times({0, 0}, {10, 10}, 2, 0);
    layer->play_gift_times({0, 0}, {10, 10}, 2, -3);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    layer->play_gift_times({0, 0}, {10, 10}, 2, 1000000);
    EXPECT_EQ(layer->getChildrenCount(), static_cast<size_t>(gift_play::kMaxFlights));
}

TEST_F(GiftPlayTest, UnusableConfigurationsPlayNothing) {
    struct Case { int index; const char* text; };
    const Case cases[] = {
        {3, ""},
        {3, "{broken"},
        {3, "[1,2]"},
        {3, R"({"move_time":0.5,"end_count":0,"end_time":0.5})"},
        {3, R"({"move_time":0.5,"end_count":-2,"end_time":0.5})"},
    };
    // Each round overwrites the file of gift 3. Opening the stream truncates it, so nothing of the
    // former text is left to be read.
    for (const auto& c : cases) {
        config(c.index, c.text);
        layer->play_gift_times({0, 0}, {1, 1}, c.index, 1);
        EXPECT_EQ(layer->getChildrenCount(), 0u) << c.text;
    }
    config(4, kSpin);
    layer->play_gift_times({0, 0}, {1, 1}, 5, 1);  // outside 0..4
    layer->play_gift_times({0, 0}, {1, 1}, -1, 1);
    layer->play_gift_times({0, 0}, {1, 1}, 0, 1);   // no file at all
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Flights start their sounds on later frames, so time has to pass before silence proves
    // anything.
    step(0.5f);
    EXPECT_EQ(sounds(), 0u);
}

}  // namespace
