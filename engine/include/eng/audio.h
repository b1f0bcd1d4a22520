// Audio recorder: the calls a game makes, with no sound device behind them.
#pragma once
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
    // Effects started and not stopped (looping ones stay until stopped; one-shots too, as we have no clock
    // of the sound).
    std::vector<int> activeEffects() const;

    const std::vector<Call>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    void reset();
private:
    void record(Call c) { _calls.push_back(std::move(c)); }
    std::vector<Call> _calls;
    struct Effect { int id; std::string path; bool loop; bool stopped; };
    std::vector<Effect> _effects;
    std::string _music;
    bool _musicPlaying = false;
    float _musicVolume = 1, _effectsVolume = 1;
    int _nextId = 1;
};

}  // namespace eng
