#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "core/AppLifeListener.h"
#include "sound/Types.h"

namespace sound {
class Channel;
class DSP;
class Sound;
class System;
namespace studio {
class EventInstance;
class System;
} // namespace studio
} // namespace sound

namespace zl {

// One started or opening sound.
struct SoundInfo {
    sound::Sound* sound = nullptr;
    sound::Channel* channel = nullptr;  // null until the sound starts
    sound::DSP* dsp = nullptr;          // attached when the sound starts
    std::function<void()> onEnd;
    int id = 0;                         // also the channel's user data
    bool callOnEnd = true;              // cleared by an explicit stop
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
};

// Owns the sound systems, starts streamed effects once they have opened,
// routes end-of-channel reports to the callers' callbacks (always from the
// per-frame update, never from inside the sound engine) and pauses what plays
// while the app is in the background.  Main thread only.
class FMODAudioManager : public AppLifeListener {
public:
    using Callback = std::function<void()>;
    static constexpr int kMusicId = -2;

    static FMODAudioManager* getInstance();

    int playEffect(const char* file, bool loop, float volume, float pitch, float pan);
    int playEffect(const char* file, Callback onEnd, int tag, bool loop, float volume, float pitch, float pan);
    int playEffectSync(const char* file, bool loop, float volume, float pitch, float pan);
    int playEffectSync(const char* file, Callback onEnd, int tag, bool loop, float volume, float pitch, float pan);
    void syncFlush();
    void stopEffect(unsigned int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    [[nodiscard]] float getEffectVolume(int id);
    void setEffectVolume(int id, float volume);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);

    void playBackgroundMusic(const char* file, bool loop, Callback onEnd);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    [[nodiscard]] bool isBackgroundMusicPlaying();

    int playReverse(const char* file, Callback onEnd);
    [[nodiscard]] float getLength(const char* file);
    void setPitch(int id, float pitch);
    void setCurrentTime(int id, float milliseconds);
    void addSoundEffect(int id, int dspType, float first, float second);
    void removeAllEffects(int id);

    void loadBank(const std::string& name);
    void clearBanks();
    sound::studio::EventInstance* getEvent(const std::string& name);
    sound::studio::EventInstance* playBankEffect(const std::string& name);

    // The per-frame step, scheduled on the engine's scheduler.
    virtual void update(float seconds);

    void enteredBackground() override;
    void willEnterForeground() override;

    // Called by the channel callback for an end report.
    void onChannelEnd(sound::Channel* channel);

    // Observations for tests.
    [[nodiscard]] const std::map<int, SoundInfo>& sounds() const { return sounds_; }
    [[nodiscard]] sound::System* lowLevelSystem() const { return lowLevel_; }
    [[nodiscard]] size_t pendingCount() const { return pending_.size(); }
    [[nodiscard]] size_t syncCount() const { return sync_.size(); }

private:
    FMODAudioManager();
    ~FMODAudioManager() override;

    int addEffect(const char* file, bool loop, float volume, float pitch, float pan, bool synchronised);
    void start(SoundInfo& info);
    void endAtOnce(std::map<int, SoundInfo>::iterator entry);  // a stream that failed to open
    void erase(std::map<int, SoundInfo>::iterator entry);
    void checkSynchronised();
    // Releases the sounds of channels that ended (or streams that failed).
    void releaseEnded();

    sound::System* lowLevel_ = nullptr;
    sound::studio::System* studio_ = nullptr;
    int lastId_ = 0;
    std::map<int, SoundInfo> sounds_;
    std::vector<sound::Sound*> releaseList_;
    std::vector<int> pending_;
    std::vector<std::pair<int, bool>> sync_;
    std::vector<Callback> callbacks_;
    bool syncRequested_ = false;
    sound::Channel* musicChannel_ = nullptr;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::vector<sound::Channel*> backgroundPaused_;
};

// Registered as every channel's callback; forwards end reports.
sound::Result FMOD_CHANNELCONTROL_CALLBACK(sound::Channel* channel, int controlType, int callbackType, void* data1,
                                           void* data2);

} // namespace zl
