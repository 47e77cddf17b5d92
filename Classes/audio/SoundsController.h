#pragma once

#include <functional>
#include <memory>
#include <string>

#include "audio/Abstract_SoundEngine.h"
#include "engine/Ref.h"

namespace zl {

// The one way every part of the system plays sound: forwards each call to
// the installed back-end and keeps the persisted volumes.  Main thread only.
class SoundsController : public engine::Ref {
public:
    using Callback = std::function<void()>;

    static SoundsController* shared();
    ~SoundsController() override;

    // Installs a back-end; the previous one is neither deleted nor released.
    void setAudioEngine(SoundEngine::Abstract_SoundEngine* backEnd) { engine_ = backEnd; }
    [[nodiscard]] SoundEngine::Abstract_SoundEngine* getAudioEngine() const { return engine_; }

    int playEffect(const char* file, bool loop = false);
    static int playEffect(const char* file, bool loop, float volume);
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain);
    int playEffect(const char* file, Callback onEnd, int tag, bool loop);
    int playWithCallback(const char* file, Callback onEnd, bool loop, float volume);
    int playEffectSync(const char* file, bool loop, float volume);
    int playEffectSync(const char* file, Callback onEnd, int tag, bool loop, float volume);
    void syncFlush();
    int playReverse(const char* file, Callback onEnd);
    void stopEffect(unsigned int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    [[nodiscard]] float getEffectVolume(int id);
    void setEffectVolume(int id, float volume);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setPitch(int id, float pitch);
    void setCurrentTime(int id, float time);
    void setSoundFilter(int id, SoundEngine::SoundFilter filter);
    void removeAllFilters(int id);
    void uncacheAllExcept(int id);
    [[nodiscard]] float getLength(const char* file);

    void playBackgroundMusic(const char* file, bool loop = true);
    // Played once at volume 1.0, so onEnd runs when it ends.
    void playBackgroundMusicWithCallback(const char* file, Callback onEnd);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    [[nodiscard]] bool isBackgroundMusicPlaying();
    [[nodiscard]] int getMusicId();

    [[nodiscard]] float getEffectsVolume();
    [[nodiscard]] float getBackgroundMusicVolume();
    void setEffectsVolume(float volume, bool save);
    void setBackgroundMusicVolume(float volume, bool save);

    // Through the engine's simple audio engine: preloading only while the
    // audio type is 0; unloading always.
    void preloadBackgroundMusic(const char* file);
    void unloadEffect(const char* file);

    // Only while the audio type is 3 (FMOD); otherwise nothing, and 0.
    void loadBank(const std::string& name);
    void clearBanks();
    int playBankEffect(const std::string& name);

private:
    SoundsController();

    // The default back-end is the facade's own; an installed one is not.
    std::unique_ptr<SoundEngine::Abstract_SoundEngine> defaultEngine_;
    SoundEngine::Abstract_SoundEngine* engine_;
    static SoundsController* instance_;
};

} // namespace zl
