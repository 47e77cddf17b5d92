/*
 * Declares a back-end that plays effects and music through one audio engine and tracks a single
 * piece of music by its id. The private constructor makes getInstance() the only way to obtain it.
 */
#pragma once

#include "audio/Abstract_SoundEngine.h"

namespace zl::SoundEngine {

// Over the engine's audio engine.  Not installed by this game; its music
// always loops.
class StandardEngine : public Abstract_SoundEngine {
public:
    static StandardEngine* getInstance();

    int playEffect(const char* file, bool loop, float volume) override;
    int playEffect(const char* file, Callback onEnd, int tag, bool loop, float volume) override;
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned int id) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    float getEffectVolume(int id) override;
    void setEffectVolume(int id, float volume) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void playBackgroundMusic(const char* file, bool loop) override;
    void playBackgroundMusicWithCallback(const char* file, Callback onEnd, bool loop, float volume) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    // Negative when no music has been started or after it was stopped.
    int getMusicId() override { return musicId_; }
    void setCurrentTime(int id, float time) override;
    void doSetEffectsVolume(float volume) override;
    void doSetBackgroundMusicVolume(float volume) override;

private:
    StandardEngine() = default;
    // Not reset when a track ends by itself, so a value of 0 or more means that music was started,
    // not that it is still playing; isBackgroundMusicPlaying() asks the audio engine for that.
    int musicId_ = -1;
};

} // namespace zl::SoundEngine
