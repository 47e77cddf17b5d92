#pragma once

#include <string>
#include <vector>

#include "audio/Abstract_SoundEngine.h"
#include "support/TempPackage.h"

namespace support {

// A sound back-end that only records what the facade asks it.
class RecordingSoundEngine : public zl::SoundEngine::Abstract_SoundEngine {
public:
    int playEffect(const char* file, bool, float) override;
    int playEffect(const char* file, Callback, int, bool, float) override;
    void stopEffect(unsigned int) override {}
    void pauseEffect(int) override {}
    void resumeEffect(int) override {}
    float getEffectVolume(int) override { return 1.f; }
    void setEffectVolume(int, float) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void playBackgroundMusic(const char* file, bool) override;
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override { ++musicPauses; }
    void resumeBackgroundMusic() override { ++musicResumes; }
    bool isBackgroundMusicPlaying() override { return false; }
    int getMusicId() override { return musicId; }
    void uncacheAllExcept(int id) override;
    void doSetEffectsVolume(float volume) override { effectsVolumes.push_back(volume); }
    void doSetBackgroundMusicVolume(float) override {}

    int musicId = 42;
    int musicPauses = 0;
    int musicResumes = 0;
    // Every effects volume the facade set, in call order.
    std::vector<float> effectsVolumes;
    // The file of every effect and music start, in call order.
    std::vector<std::string> effects;
    std::vector<std::string> music;
    std::vector<int> uncacheCalls;
    // The framework's language code at each uncache request.
    std::vector<std::string> languagesAtUncache;
};

// The framework's global state made fresh for each test: a temporary package
// and writable folder, empty stores, the translator, debugger and shared
// state at their start values, and a recording sound back-end.
class FrameworkStateTest : public TempPackageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The writable folder, ending with "/".
    [[nodiscard]] std::string writable() const { return writableDir.withSlash(); }

    TempDir writableDir;
    RecordingSoundEngine sound;

private:
    zl::SoundEngine::Abstract_SoundEngine* previousSound_ = nullptr;
};

// Back to start values (used by the fixture; tests may call them again).
void resetTranslator();
void resetFrameworkState();

} // namespace support
