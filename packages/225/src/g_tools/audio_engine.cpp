/*
 * Turns game events into file names below the sound root and passes them to the engine's audio
 * player. The event functions choose a name and, for voices, a folder by sex; effect() then adds
 * the root and plays the file. Names given as text are checked by discardVoice or plainFileName
 * before they become part of a path. No state is kept here.
 */
#include "g_tools/audio_engine.h"

#include <string_view>

#include "cards_3d_config.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/resources.h"

namespace audio_engine {

namespace {

eng::AudioEngine& audio() { return eng::AudioEngine::instance(); }

// Made in one piece: the root alone is longer than a short string holds.
std::string root(std::string_view name) {
    const std::string_view base = SoundRoot;
    std::string path;
    path.reserve(base.size() + name.size());
    path.append(base).append(name);
    return path;
}

void effect(const std::string& name) { audio().playEffect(root(name)); }

// The voice file of a discard name, or "" when the name voices nothing.
std::string discardVoice(const std::string& name) {
    if (name == "piao") return name;
    // At most two characters, all digits, means std::stoi can neither throw nor overflow. "47" is
    // voiced, while "475" and "4a" give "".
    if (name.empty() || name.size() > 2) return "";
    for (char c : name)
        if (c < '0' || c > '9') return "";
    const int v = std::stoi(name);
    return isKnownTileValue(v) ? name : "";
}

// Refuses both kinds of slash and a leading dot, so "dice" passes but ".." and "a/b" don't.
bool plainFileName(const std::string& f) {
    if (f.empty() || f.front() == '.') return false;
    return f.find('/') == std::string::npos && f.find('\\') == std::string::npos;
}

}  // namespace

std::string voiceFolder(int sex) {
    switch (sex) {
        case 0: return "nv/";
        case 1: return "nan/";
        default: return "";
    }
}

void playBackground() {
    const std::string name = root("back.mp3");
    const std::string full = eng::FileUtils::instance().fullPathForFilename(name);
    // When the lookup finds no full path, the relative name is played instead.
    audio().playBackgroundMusic(full.empty() ? name : full, true);
}

void endBackground() { audio().stopBackgroundMusic(); }
void stopEffect(int id) { audio().stopEffect(id); }
void stopAllEffects() { audio().stopAllEffects(); }

void playGiftEffect(int index) {
    if (index < 0 || index > 4) return;
    effect("gift/sound_index" + std::to_string(index) + ".mp3");
}

void playButtonEffect() { effect("click.mp3"); }

void out_card_effect(int sex, const std::string& name) {
    if (name.empty()) return;
    effect("out_card.mp3");
    const std::string voice = discardVoice(name);
    if (!voice.empty()) effect(voiceFolder(sex) + voice + ".mp3");
}

// The number goes through the same check as text, so 0 becomes "0" and gives the knock without a
// voice.
void out_card_effect(int sex, int value) { out_card_effect(sex, std::to_string(value)); }

void user_handle_effect(int sex, int type) {
    // Adding 3 before the second remainder keeps the result in 1 to 3 even for a negative clock.
    // Second 100 gives 2, so a peng by sex 1 plays "nan/peng_2.mp3".
    const int n = static_cast<int>(((eng::clock().nowSeconds() % 3) + 3) % 3) + 1;
    std::string kind;
    if (type == HandleType::b_peng)
        kind = "peng";
    else if (HandleType::isGang(type))
        kind = "gang";
    else if (HandleType::isChi(type))
        kind = "chi";
    else
        return;
    effect(kind + ".mp3");
    effect(voiceFolder(sex) + kind + "_" + std::to_string(n) + ".mp3");
}

void hu_effect(int sex, int) { effect(voiceFolder(sex) + "hu.mp3"); }

void game_effect(const std::string& name) {
    if (!plainFileName(name)) return;
    effect(name + ".mp3");
}

void chat_effect(int sex, std::optional<int> index) {
    if (!index) return;
    effect(voiceFolder(sex) + "chat" + std::to_string(*index) + ".mp3");
}

void hu_result_effect(int sex, const std::string& file) {
    // Another sex plays nothing here, where the other voice functions fall back to the sound root.
    // The file name must bring its own extension.
    if ((sex != 0 && sex != 1) || !plainFileName(file)) return;
    effect(voiceFolder(sex) + file);
}

}  // namespace audio_engine
