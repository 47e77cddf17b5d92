/*
 * Plays effects and music through the static functions of the engine's AudioEngine, which treats
 * both as audio ids. Only musicId_ sets the music apart: the music methods act on that id and do
 * nothing to the audio while it is negative. Stored settings are read when a sound starts, to
 * scale effects and to decide whether new music is paused at once.
 */
#include "audio/StandardEngine.h"

#include "engine/AudioEngine.h"
#include "engine/UserDefault.h"

namespace zl::SoundEngine {
namespace {

using engine::AudioEngine;

float storedEffectsVolume() { return engine::UserDefault::getInstance()->getFloatForKey("EffectsVolume", 1.0f); }

// Adapts a callback without arguments to the finish callback, which receives an id and a path. The
// test is needed because calling an empty std::function throws.
void callOnFinish(int id, Abstract_SoundEngine::Callback onEnd) {
    AudioEngine::setFinishCallback(id, [onEnd = std::move(onEnd)](int, const std::string&) {
        if (onEnd) onEnd();
    });
}

} // namespace

StandardEngine* StandardEngine::getInstance() {
    static StandardEngine* instance = new StandardEngine;  // never destroyed
    return instance;
}

// The stored volume is applied once, at the start: a request of 0.5 with a stored 0.6 plays at
// 0.3.
int StandardEngine::playEffect(const char* file, bool loop, float volume) {
    return AudioEngine::play2d(file ? file : "", loop, volume * storedEffectsVolume());
}

// If the start fails, no callback is registered and onEnd never runs.
int StandardEngine::playEffect(const char* file, Callback onEnd, int, bool loop, float volume) {
    const int id = playEffect(file, loop, volume);
    if (id != AudioEngine::INVALID_AUDIO_ID) callOnFinish(id, std::move(onEnd));
    return id;
}

// Pitch and pan are ignored, and gain is used as it is, without the stored volume.
int StandardEngine::playEffect(const std::string& file, bool loop, float, float, float gain) {
    return AudioEngine::play2d(file, loop, gain);
}

void StandardEngine::stopEffect(unsigned int id) { AudioEngine::stop(static_cast<int>(id)); }
void StandardEngine::pauseEffect(int id) { AudioEngine::pause(id); }
void StandardEngine::resumeEffect(int id) { AudioEngine::resume(id); }
float StandardEngine::getEffectVolume(int id) { return AudioEngine::getVolume(id); }
void StandardEngine::setEffectVolume(int id, float volume) { AudioEngine::setVolume(id, volume); }
// Reaches the music as well, since it is one more audio id to AudioEngine.
void StandardEngine::stopAllEffects() { AudioEngine::stopAll(); }
void StandardEngine::pauseAllEffects() { AudioEngine::pauseAll(); }
void StandardEngine::resumeAllEffects() { AudioEngine::resumeAll(); }

// The old track must be stopped first, because overwriting musicId_ would lose the only handle to
// it. When sound is disabled the new track is paused but keeps its id, so it can be resumed.
void StandardEngine::playBackgroundMusic(const char* file, bool) {
    if (musicId_ >= 0) stopBackgroundMusic();
    musicId_ = AudioEngine::play2d(file ? file : "", true, 1.0f);
    if (!engine::UserDefault::getInstance()->getBoolForKey("soundEnabled", true)) pauseBackgroundMusic();
}

void StandardEngine::playBackgroundMusicWithCallback(const char* file, Callback onEnd, bool loop, float volume) {
    stopBackgroundMusic();
    musicId_ = AudioEngine::play2d(file ? file : "", loop, volume);
    if (musicId_ != AudioEngine::INVALID_AUDIO_ID) callOnFinish(musicId_, std::move(onEnd));
}

// Resetting the id makes a second stop harmless to other audio.
void StandardEngine::stopBackgroundMusic() {
    if (musicId_ >= 0) stopEffect(static_cast<unsigned int>(musicId_));
    musicId_ = -1;
}

void StandardEngine::pauseBackgroundMusic() {
    if (musicId_ >= 0) AudioEngine::pause(musicId_);
}

// The volume is set again after resuming, because playBackgroundMusic() starts its track at 1.0.
void StandardEngine::resumeBackgroundMusic() {
    if (musicId_ < 0) return;
    AudioEngine::resume(musicId_);
    doSetBackgroundMusicVolume(getBackgroundMusicVolume());
}

bool StandardEngine::isBackgroundMusicPlaying() {
    return AudioEngine::getState(musicId_) == engine::AudioState::PLAYING;
}

void StandardEngine::setCurrentTime(int id, float time) { AudioEngine::setCurrentTime(id, time); }
// Effects already playing keep their level; later ones pick up the stored volume when they start.
void StandardEngine::doSetEffectsVolume(float) {}

void StandardEngine::doSetBackgroundMusicVolume(float volume) {
    if (musicId_ >= 0) AudioEngine::setVolume(musicId_, volume);
}

} // namespace zl::SoundEngine
