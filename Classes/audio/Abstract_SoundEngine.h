#pragma once

#include <functional>
#include <string>

namespace zl::SoundEngine {

// Filter kinds; the back-end gives their meaning (the FMOD back-end maps them
// to DSP types).
enum FilterType : int {
    FilterLowPass = 0,
    FilterHighPass = 1,
    Filter2 = 2,
    Filter3 = 3,
    Filter4 = 4,
    Filter5 = 5,
    Filter6 = 6,
    FilterPitchShift = 7,
    FilterEcho = 8,
    FilterReverb = 9,
};

struct SoundFilter {
    FilterType type = FilterLowPass;
    double first = 0.0;
    double second = 0.0;
};

// The sound back-end behind the facade.  Effects are addressed by the id the
// play operations return; music is one slot per back-end.
class Abstract_SoundEngine {
public:
    using Callback = std::function<void()>;

    virtual ~Abstract_SoundEngine() = default;

    virtual int playEffect(const char* file, bool loop, float volume) = 0;
    virtual int playEffect(const char* file, Callback onEnd, int tag, bool loop, float volume) = 0;
    virtual void stopEffect(unsigned int id) = 0;
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    virtual float getEffectVolume(int id) = 0;
    virtual void setEffectVolume(int id, float volume) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void playBackgroundMusic(const char* file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() = 0;
    virtual int getMusicId() { return -1; }
    virtual void playBackgroundMusicWithCallback(const char* file, Callback onEnd, bool loop, float volume);
    virtual int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain);
    virtual void setPitch(int id, float pitch);
    virtual void setCurrentTime(int id, float time);
    virtual void setSoundFilter(int id, SoundFilter filter);
    virtual void removeAllFilters(int id);
    virtual void uncacheAllExcept(int id);
    virtual int playEffectSync(const char* file, bool loop, float volume) { return playEffect(file, loop, volume); }
    virtual int playEffectSync(const char* file, Callback onEnd, int tag, bool loop, float volume) {
        return playEffect(file, std::move(onEnd), tag, loop, volume);
    }
    virtual void syncFlush() {}
    virtual void doSetEffectsVolume(float volume) = 0;
    virtual void doSetBackgroundMusicVolume(float volume) = 0;
    virtual float getLength(const char* file);
    virtual int playReverse(const char* file, Callback onEnd);
    virtual void loadBank(const std::string& name);
    virtual void clearBanks() {}
    virtual int playBankEffect(const std::string& name);

    // Persist the volume (when asked) and hand it to the back-end.
    void setEffectsVolume(float volume, bool save);
    void setBackgroundMusicVolume(float volume, bool save);
    [[nodiscard]] float getBackgroundMusicVolume();
    // Paths are used as given on this platform.
    [[nodiscard]] std::string getPlatformCorrectPath(const char* file);
};

} // namespace zl::SoundEngine
