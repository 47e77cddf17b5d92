#pragma once

#include <string>

#include "audio/Abstract_SoundEngine.h"

namespace engine {
class Node;
}

namespace zl::SoundEngine {

// Over the engine's simple audio engine: the facade's default until start-up
// installs the FMOD back-end.  Its end callbacks are never called on this
// platform (it cannot tell when an effect ends).
class SimpleEngine : public Abstract_SoundEngine {
public:
    SimpleEngine();
    ~SimpleEngine() override;
    static SimpleEngine* getInstance();

    int playEffect(const char* file, bool loop, float volume) override;
    int playEffect(const char* file, Callback onEnd, int tag, bool loop, float volume) override;
    void stopEffect(unsigned int id) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    float getEffectVolume(int id) override;
    void setEffectVolume(int id, float volume) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void playBackgroundMusic(const char* file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    void doSetEffectsVolume(float volume) override;
    void doSetBackgroundMusicVolume(float volume) override;

private:
    std::string lastFile_;
    Callback onEnd_;
    engine::Node* node_ = nullptr;  // runs the delay that stands for the effect's length
    int tag_ = 0;
};

} // namespace zl::SoundEngine
