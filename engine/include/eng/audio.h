// Audio recorder: the calls a game makes, with no sound device behind them.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace eng {

class AudioEngine {
public:
    static AudioEngine& instance();
    struct Call { std::string fn; std::string path; bool loop = false; int id = 0; float value = 0; };

    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic(bool release = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return _musicPlaying; }
    const std::string& currentMusic() const { return _music; }
    int playEffect(const std::string& path, bool loop = false);  // returns an effect id (from 1)
    void stopEffect(int id);
    void stopAllEffects();
    void pauseAllEffects() { record({"pauseAllEffects"}); }
    void resumeAllEffects() { record({"resumeAllEffects"}); }
    void preloadEffect(const std::string& path) { record({"preloadEffect", path}); }
    void preloadBackgroundMusic(const std::string& path) { record({"preloadBackgroundMusic", path}); }
    void unloadEffect(const std::string& path) { record({"unloadEffect", path}); }
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return _effectsVolume; }
    // Looping effects started and not stopped, in the order they started (a one-shot is over at once).
    std::vector<int> activeEffects() const;

    // The calls made, the oldest first; past 2 * kKeptCalls the oldest go, keeping the newest kKeptCalls.
    static constexpr size_t kKeptCalls = 4096;
    const std::vector<Call>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    void reset();
private:
    void record(Call c);
    std::vector<Call> _calls;
    std::map<int, std::string> _effects;  // looping effects playing, by id
    std::string _music;
    bool _musicPlaying = false;
    float _musicVolume = 1, _effectsVolume = 1;
    int _nextId = 1;
};

}  // namespace eng
