// The audio recorder.
#include <gtest/gtest.h>

#include "eng/eng.h"

using namespace eng;

namespace {

TEST(Audio, RecordsCallsIdsAndVolumes) {
    Director::reset();
    auto& a = AudioEngine::instance();
    a.playBackgroundMusic("bgm.mp3");
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    // Effect ids start at 1 and go up by one; music takes no id. After Director::reset() the count
    // starts again at 1.
    int e1 = a.playEffect("click.mp3");
    int e2 = a.playEffect("loop.mp3", true);
    EXPECT_EQ(e1, 1);
    EXPECT_EQ(e2, 2);
    a.stopEffect(e1);
    EXPECT_EQ(a.activeEffects(), std::vector<int>{2});
    a.stopAllEffects();
    EXPECT_TRUE(a.activeEffects().empty());
    // Volumes are clamped to 0..1: -1 becomes 0 and 7 becomes 1.
    for (auto [in, out] : {std::pair{-1.f, 0.f}, {0.25f, 0.25f}, {7.f, 1.f}}) {
        a.setEffectsVolume(in);
        EXPECT_EQ(a.getEffectsVolume(), out);
        a.setBackgroundMusicVolume(in);
        EXPECT_EQ(a.getBackgroundMusicVolume(), out);
    }
    a.stopBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());

    const auto& c = a.calls();
    // Guards the indexing below. Calls are kept in order: music, click, loop, stop.
    ASSERT_GE(c.size(), 5u);
    EXPECT_EQ(c[0].fn, "playBackgroundMusic");
    EXPECT_EQ(c[0].path, "bgm.mp3");
    // Music is recorded as looped although the call did not ask for it.
    EXPECT_TRUE(c[0].loop);
    EXPECT_EQ(c[2].fn, "playEffect");
    EXPECT_EQ(c[2].path, "loop.mp3");
    EXPECT_TRUE(c[2].loop);
    EXPECT_EQ(c[2].id, 2);
    EXPECT_EQ(c[3].fn, "stopEffect");
    EXPECT_EQ(c[3].id, 1);

    Director::reset();
    EXPECT_TRUE(a.calls().empty());
    EXPECT_EQ(a.playEffect("x.mp3"), 1);
    Director::reset();
}

TEST(Audio, FinishedEffectsAndOldCallsAreForgotten) {
    Director::reset();
    auto& a = AudioEngine::instance();
    const int loop = a.playEffect("loop.mp3", true);
    const size_t n = 3 * AudioEngine::kKeptCalls;
    // Each round records two calls, 6 * kKeptCalls in all, so old ones must be dropped.
    for (size_t i = 0; i < n; ++i) a.stopEffect(a.playEffect("click.mp3"));
    EXPECT_EQ(a.activeEffects(), std::vector<int>{loop});
    EXPECT_LE(a.calls().size(), 2 * AudioEngine::kKeptCalls);
    EXPECT_GE(a.calls().size(), AudioEngine::kKeptCalls);
    EXPECT_EQ(a.calls().back().fn, "stopEffect");
    // The looped effect took id 1, so the n clicks have ids 2 to n + 1.
    EXPECT_EQ(a.calls().back().id, static_cast<int>(n) + 1);
    a.stopEffect(loop);
    // The entry for playing loop.mp3 is long dropped, yet stopping it still records its path.
    EXPECT_EQ(a.calls().back().path, "loop.mp3");
    EXPECT_TRUE(a.activeEffects().empty());
    Director::reset();
}

}  // namespace
