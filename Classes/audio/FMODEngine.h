#pragma once

#include <map>

#include "audio/Abstract_SoundEngine.h"

namespace zl::SoundEngine {

// The back-end this game installs: every operation goes to the FMOD sound
// manager (created by the first call that needs it).
class FMODEngine : public Abstract_SoundEngine {
public:
    static FMODEngine* getInstance();

    // Filter kind -> DSP type (0: no DSP type).
    static const std::map<FilterType, int> _typeMap;

    int playEffect(const char* file, bool loop, float volume) override;
    int playEffect(const char* file, Callback onEnd, int tag, bool loop, float volume) override;
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    int playEffectSync(const char* file, bool loop, float volume) override;
    int playEffectSync(const char* file, Callback onEnd, int tag, bool loop, float volume) override;
    void syncFlush() override;
    void stopEffect(unsigned int id) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    float getEffectVolume(int id) override;
    void setEffectVolume(int id, float volume) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void doSetEffectsVolume(float volume) override;
    void playBackgroundMusic(const char* file, bool loop) override;
    void playBackgroundMusicWithCallback(const char* file, Callback onEnd, bool loop, float volume) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    void doSetBackgroundMusicVolume(float volume) override;
    void setPitch(int id, float pitch) override;
    void setCurrentTime(int id, float time) override;
    // Throws std::out_of_range for a kind outside the table.
    void setSoundFilter(int id, SoundFilter filter) override;
    void removeAllFilters(int id) override;
    float getLength(const char* file) override;
    int playReverse(const char* file, Callback onEnd) override;
    void loadBank(const std::string& name) override;
    void clearBanks() override;
    // 1 when an event instance was started, 0 when the event is unknown.
    int playBankEffect(const std::string& name) override;

private:
    FMODEngine() = default;
};

} // namespace zl::SoundEngine
