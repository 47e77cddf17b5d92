/*
 * Provides a back-end that accepts sound calls without playing anything: play calls return -1 and
 * music is never reported as playing.
 */
#pragma once

#include "audio/Abstract_SoundEngine.h"

namespace zl::SoundEngine {

// A silent stand-by back-end.
class WinEngine : public Abstract_SoundEngine {
public:
    WinEngine();

    int playEffect(const char*, bool, float) override { return -1; }
    // The callback is dropped without being run, so callers must not wait for it to continue.
    int playEffect(const char*, Callback, int, bool, float) override { return -1; }
    void stopEffect(unsigned int) override {}
    void pauseEffect(int) override {}
    void resumeEffect(int) override {}
    float getEffectVolume(int) override { return 0.0f; }
    // The id is ignored and the value goes to the common effects volume, with false for saving.
    void setEffectVolume(int, float volume) override { setEffectsVolume(volume, false); }
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void playBackgroundMusic(const char*, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() override { return false; }
    void doSetEffectsVolume(float) override {}
    void doSetBackgroundMusicVolume(float) override {}

private:
    static void setUpSpeakers() {}
};

} // namespace zl::SoundEngine
