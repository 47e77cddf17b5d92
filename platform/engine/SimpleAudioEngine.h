#pragma once

#include <mutex>
#include <string>

namespace engine {

// The engine's simple audio engine.  This platform makes no sound through it
// (the app installs its own sound back-end at start-up), but it keeps a
// consistent state: music plays until stopped, pausing is seen by
// `isBackgroundMusicPlaying`, volumes are kept in [0, 1], and every effect
// gets a fresh non-zero id.
class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();
    // Stops everything and restores the initial state.
    static void end();

    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    [[nodiscard]] bool willPlayBackgroundMusic();
    [[nodiscard]] bool isBackgroundMusicPlaying();
    [[nodiscard]] float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    [[nodiscard]] float getEffectsVolume();
    void setEffectsVolume(float volume);
    unsigned int playEffect(const char* path, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void pauseEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int soundId);
    void resumeAllEffects();
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void preloadEffect(const char* path);
    void unloadEffect(const char* path);

    // What was asked of it, for tests: the current music ("" when stopped)
    // and the file of the last effect played.
    [[nodiscard]] std::string getBackgroundMusicPath();
    [[nodiscard]] std::string getLastEffectPath();

private:
    SimpleAudioEngine() = default;

    std::mutex mutex_;
    std::string musicPath_;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned int lastEffectId_ = 0;
    std::string lastEffectPath_;
};

} // namespace engine
