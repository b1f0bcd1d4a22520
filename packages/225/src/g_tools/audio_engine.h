// The game's sound player over the engine's audio. Every file lies below "pelmoramajiang/sound/"; voices lie
// in the seat's folder by sex ("nv/" female 0, "nan/" male 1, the sound root for anything else).
// A file name is never taken from a message: only known tile values and fixed names choose a voice file.
#pragma once
#include <optional>
#include <string>

namespace audio_engine {

inline constexpr const char* SoundRoot = "pelmoramajiang/sound/";

// Voice folder of a sex below the sound root: "nv/", "nan/" or "".
std::string voiceFolder(int sex);

void playBackground();
void endBackground();
void stopEffect(int id);
void stopAllEffects();
// Index 0..4; nothing for any other.
void playGiftEffect(int index);
void playButtonEffect();
// The knock "out_card.mp3" and the voice of a discard, both at once. name "" plays nothing; "piao" (the wild
// tile) or a known tile value (11-19, 21-29, 31-39, 41-47) is voiced; any other name plays the knock alone.
void out_card_effect(int sex, const std::string& name);
void out_card_effect(int sex, int value);
// A claim's effect and voice (variant: the clock's whole seconds mod 3, plus 1); nothing for other types.
void user_handle_effect(int sex, int type);
// "hu.mp3" of the voice folder, whatever the hu type.
void hu_effect(int sex, int hu_type = 0);
// name + ".mp3" in the sound root ("send_card", "dice", "switch_up").
void game_effect(const std::string& name);
// "chat" + index + ".mp3" of the voice folder; nothing without an index.
void chat_effect(int sex, std::optional<int> index);
// The file of that plain name in "nv/" or "nan/"; nothing for another sex, an empty name or a name that
// holds a path.
void hu_result_effect(int sex, const std::string& file);

}  // namespace audio_engine
