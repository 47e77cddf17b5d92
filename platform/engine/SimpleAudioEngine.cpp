/*
 * Keeps the bookkeeping of an audio player without playing anything: a music path with a pause
 * flag, two volumes, and the id and path of the last effect. One shared instance holds this state,
 * and each method that touches it locks the mutex. The mutex is not recursive, so a method holding
 * it must not call another one that locks.
 */
#include "engine/SimpleAudioEngine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// NaN needs its own case because std::clamp would hand it back unchanged. Otherwise 1.5 becomes 1
// and -0.2 becomes 0.
float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

} // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    static SimpleAudioEngine instance;
    return &instance;
}

// Also restarts the effect ids, so the next effect gets id 1 again.
void SimpleAudioEngine::end() {
    SimpleAudioEngine* e = getInstance();
    std::lock_guard lock(e->mutex_);
    e->musicPath_.clear();
    e->musicPaused_ = false;
    e->musicVolume_ = 1.0f;
    e->effectsVolume_ = 1.0f;
    e->lastEffectId_ = 0;
    e->lastEffectPath_.clear();
}

void SimpleAudioEngine::preloadBackgroundMusic(const char*) {}

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool) {
    std::lock_guard lock(mutex_);
    // An empty path means that no music is playing, so a null path has the same effect as
    // stopping.
    musicPath_ = path ? path : "";
    musicPaused_ = false;
}

void SimpleAudioEngine::stopBackgroundMusic(bool) {
    std::lock_guard lock(mutex_);
    musicPath_.clear();
    musicPaused_ = false;
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    std::lock_guard lock(mutex_);
    // Without music the flag stays false, so there is no paused state to resume.
    musicPaused_ = !musicPath_.empty();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    std::lock_guard lock(mutex_);
    musicPaused_ = false;
}

void SimpleAudioEngine::rewindBackgroundMusic() {}

bool SimpleAudioEngine::willPlayBackgroundMusic() { return false; }

bool SimpleAudioEngine::isBackgroundMusicPlaying() {
    std::lock_guard lock(mutex_);
    // Music started without looping also counts as playing until it is stopped, because no end of
    // track is tracked.
    return !musicPath_.empty() && !musicPaused_;
}

float SimpleAudioEngine::getBackgroundMusicVolume() {
    std::lock_guard lock(mutex_);
    return musicVolume_;
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard lock(mutex_);
    musicVolume_ = clampVolume(volume);
}

float SimpleAudioEngine::getEffectsVolume() {
    std::lock_guard lock(mutex_);
    return effectsVolume_;
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    std::lock_guard lock(mutex_);
    effectsVolume_ = clampVolume(volume);
}

unsigned int SimpleAudioEngine::playEffect(const char* path, bool, float, float, float) {
    std::lock_guard lock(mutex_);
    lastEffectPath_ = path ? path : "";
    // Unsigned overflow wraps to 0, so the id after the largest one is 1.
    if (++lastEffectId_ == 0) lastEffectId_ = 1;  // 0 is never an id
    return lastEffectId_;
}

void SimpleAudioEngine::pauseEffect(unsigned int) {}
void SimpleAudioEngine::pauseAllEffects() {}
void SimpleAudioEngine::resumeEffect(unsigned int) {}
void SimpleAudioEngine::resumeAllEffects() {}
void SimpleAudioEngine::stopEffect(unsigned int) {}
void SimpleAudioEngine::stopAllEffects() {}
void SimpleAudioEngine::preloadEffect(const char*) {}
void SimpleAudioEngine::unloadEffect(const char*) {}

// Returns a copy made under the lock, so a later change of music cannot alter the caller's string.
std::string SimpleAudioEngine::getBackgroundMusicPath() {
    std::lock_guard lock(mutex_);
    return musicPath_;
}

std::string SimpleAudioEngine::getLastEffectPath() {
    std::lock_guard lock(mutex_);
    return lastEffectPath_;
}

} // namespace engine
