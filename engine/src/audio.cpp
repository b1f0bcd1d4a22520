// Audio recorder: every call is kept with its arguments; there is no sound device.
#include "eng/audio.h"

#include <cmath>

namespace eng {

namespace {
float clamp01(float v) {
    if (!std::isfinite(v)) return 0;
    return v < 0 ? 0 : v > 1 ? 1 : v;
}
}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine a;
    return a;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    record({"playBackgroundMusic", path, loop});
    _music = path;
    _musicPlaying = true;
}

void AudioEngine::stopBackgroundMusic(bool release) {
    record({"stopBackgroundMusic", _music, false, 0, release ? 1.f : 0.f});
    _musicPlaying = false;
}

void AudioEngine::pauseBackgroundMusic() {
    record({"pauseBackgroundMusic", _music});
    _musicPlaying = false;
}

void AudioEngine::resumeBackgroundMusic() {
    record({"resumeBackgroundMusic", _music});
    if (!_music.empty()) _musicPlaying = true;
}

int AudioEngine::playEffect(const std::string& path, bool loop) {
    int id = _nextId++;
    record({"playEffect", path, loop, id});
    // With no sound device a one-shot effect is over as soon as it starts; only looping ones are kept.
    if (loop) _effects.emplace(id, path);
    return id;
}

void AudioEngine::stopEffect(int id) {
    std::string path;
    if (auto it = _effects.find(id); it != _effects.end()) {
        path = std::move(it->second);
        _effects.erase(it);
    }
    record({"stopEffect", path, false, id});
}

void AudioEngine::stopAllEffects() {
    record({"stopAllEffects"});
    _effects.clear();
}

void AudioEngine::setBackgroundMusicVolume(float v) {
    _musicVolume = clamp01(v);
    record({"setBackgroundMusicVolume", "", false, 0, _musicVolume});
}

void AudioEngine::setEffectsVolume(float v) {
    _effectsVolume = clamp01(v);
    record({"setEffectsVolume", "", false, 0, _effectsVolume});
}

std::vector<int> AudioEngine::activeEffects() const {
    std::vector<int> out;
    for (auto& [id, path] : _effects) out.push_back(id);
    return out;
}

void AudioEngine::record(Call c) {
    _calls.push_back(std::move(c));
    // The record is for tests and tools that look at recent calls; a long run keeps only the newest.
    if (_calls.size() > 2 * kKeptCalls) _calls.erase(_calls.begin(), _calls.end() - kKeptCalls);
}

void AudioEngine::reset() { *this = AudioEngine(); }

}  // namespace eng
