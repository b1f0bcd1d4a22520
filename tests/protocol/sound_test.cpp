/*
 * Checks which sound files the package's audio helpers ask for. The simulated engine logs its
 * calls, and the tests compare the logged effect paths, in order, with the expected ones. Cases
 * that share a test clear the log first, as it would otherwise still hold the sounds of the case
 * before.
 */
#include "fixture.h"
#include "cards_3d_config.h"
#include "g_tools/audio_engine.h"

namespace {
std::vector<std::string> effects() {
    std::vector<std::string> out;
    for (const auto& c : eng::AudioEngine::instance().calls())
        if (c.fn == "playEffect") out.push_back(c.path);
    return out;
}
const std::string S = "pelmoramajiang/sound/";
}  // namespace

using SoundPlayer = ProtocolTest;

TEST_F(SoundPlayer, DiscardVoicesOnlyKnownTiles) {
    struct Case { int sex; std::string name; std::vector<std::string> files; };
    // Sex 1 takes the voice from nan/, 0 from nv/, and other values from the sound root. The knock
    // comes first, and a name that is no tile adds no second file, so path pieces such as ../../x
    // do not become part of a path.
    const Case cases[] = {
        {1, "25", {"out_card.mp3", "nan/25.mp3"}},
        {0, "piao", {"out_card.mp3", "nv/piao.mp3"}},
        {-1, "47", {"out_card.mp3", "47.mp3"}},      // no known sex: the sound root
        {7, "11", {"out_card.mp3", "11.mp3"}},
        {1, "10", {"out_card.mp3"}},                 // not a tile: the knock alone
        {1, "48", {"out_card.mp3"}},
        {1, "55", {"out_card.mp3"}},
        {0, "../../x", {"out_card.mp3"}},
        {0, "19/../../x", {"out_card.mp3"}},
        {0, "", {}},                                 // no name: nothing
    };
    for (const auto& c : cases) {
        eng::AudioEngine::instance().clearCalls();
        audio_engine::out_card_effect(c.sex, c.name);
        std::vector<std::string> want;
        for (const auto& f : c.files) want.push_back(S + f);
        EXPECT_EQ(effects(), want) << c.name;
    }
    // The overload for numbers knocks even for 0, unlike the empty name above, which is silent.
    for (int v : {0, -25, 1000}) {
        eng::AudioEngine::instance().clearCalls();
        audio_engine::out_card_effect(1, v);
        EXPECT_EQ(effects(), std::vector<std::string>{S + "out_card.mp3"}) << v;
    }
}

TEST_F(SoundPlayer, ClaimVariantFollowsTheClockSecond) {
    struct Case { int sex, type; long long second; std::vector<std::string> files; };
    // The variant is the whole second modulo 3, plus 1: 1000 gives 2, 999 gives 1 and 1001 gives
    // 3. Hu and pass play nothing here.
    const Case cases[] = {
        {0, HandleType::a_gang, 1000, {"gang.mp3", "nv/gang_2.mp3"}},
        {1, HandleType::b_gang, 999, {"gang.mp3", "nan/gang_1.mp3"}},
        {1, HandleType::d_gang, 1001, {"gang.mp3", "nan/gang_3.mp3"}},
        {1, HandleType::b_peng, 1002, {"peng.mp3", "nan/peng_1.mp3"}},
        {0, HandleType::b_chi_left, 1003, {"chi.mp3", "nv/chi_2.mp3"}},
        {0, HandleType::b_chi_right, 1000, {"chi.mp3", "nv/chi_2.mp3"}},
        {0, HandleType::hu, 1000, {}},
        {0, HandleType::pass, 1000, {}},
    };
    for (const auto& c : cases) {
        // The added 0.75 shows that the fraction is cut off: rounding 1000.75 to 1001 would pick
        // variant 3 instead of 2.
        eng::clock().set(static_cast<double>(c.second) + 0.75);
        eng::AudioEngine::instance().clearCalls();
        audio_engine::user_handle_effect(c.sex, c.type);
        std::vector<std::string> want;
        for (const auto& f : c.files) want.push_back(S + f);
        EXPECT_EQ(effects(), want) << c.type << " at " << c.second;
    }
}

TEST_F(SoundPlayer, FixedEffectsAndMusic) {
    // The hu code does not change the sound: 1621 and 101 both play hu.mp3.
    audio_engine::hu_effect(1, 1621);
    audio_engine::hu_effect(0, 101);
    audio_engine::playButtonEffect();
    audio_engine::game_effect("dice");
    audio_engine::playGiftEffect(4);
    audio_engine::playGiftEffect(5);
    audio_engine::playGiftEffect(-1);
    audio_engine::chat_effect(0, 3);
    audio_engine::chat_effect(0, std::nullopt);
    audio_engine::hu_result_effect(1, "zimo.mp3");
    audio_engine::hu_result_effect(2, "zimo.mp3");
    audio_engine::hu_result_effect(0, "../x.mp3");
    // Twelve calls leave seven sounds. Gifts 5 and -1, the chat without a number, sex 2 and the
    // name with ../ are silent; sex 2 does not fall back to the sound root as a discard does.
    EXPECT_EQ(effects(), (std::vector<std::string>{S + "nan/hu.mp3", S + "nv/hu.mp3", S + "click.mp3", S + "dice.mp3",
                                                   S + "gift/sound_index4.mp3", S + "nv/chat3.mp3",
                                                   S + "nan/zimo.mp3"}));
    audio_engine::playBackground();
    EXPECT_TRUE(eng::AudioEngine::instance().isBackgroundMusicPlaying());
    // Searches within the path, so a folder in front of it does not matter.
    EXPECT_NE(eng::AudioEngine::instance().currentMusic().find("pelmoramajiang/sound/back.mp3"), std::string::npos);
    audio_engine::endBackground();
    EXPECT_FALSE(eng::AudioEngine::instance().isBackgroundMusicPlaying());
}
