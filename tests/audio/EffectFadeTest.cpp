/*
 * Runs volume fades as scene actions against a fake sound engine that holds one volume for all ids
 * and records stop calls. The fixture installs that engine in the shared SoundsController for the
 * length of a test, then puts the previous one back.
 */
#include "audio/EffectFade.h"
#include "audio/SoundsController.h"
#include "engine/Scene.h"
#include "support/EngineStage.h"
#include "support/FrameworkState.h"

#include <gtest/gtest.h>

namespace {

class FadingEngine : public support::RecordingSoundEngine {
public:
    float getEffectVolume(int) override { return volume; }
    void setEffectVolume(int, float v) override { volume = v; }
    void stopEffect(unsigned int id) override { stopped.push_back(static_cast<int>(id)); }
    float volume = 1.f;
    std::vector<int> stopped;
};

class EffectFadeTest : public support::StageTest {
protected:
    void SetUp() override {
        support::StageTest::SetUp();
        previous = zl::SoundsController::shared()->getAudioEngine();
        // The controller now points into this fixture, so TearDown has to put previous back before
        // sound is destroyed.
        zl::SoundsController::shared()->setAudioEngine(&sound);
    }
    void TearDown() override {
        zl::SoundsController::shared()->setAudioEngine(previous);
        support::StageTest::TearDown();
    }
    FadingEngine sound;
    zl::SoundEngine::Abstract_SoundEngine* previous = nullptr;
};

TEST_F(EffectFadeTest, FadesLinearlyAndStopsOnlyWhenAsked) {
    for (bool stopAtEnd : {true, false}) {
        sound.volume = 1.f;
        sound.stopped.clear();
        scene()->runAction(zl::EffectFade::create(2.f, 7, 0.f, stopAtEnd));
        run(1.f);
        EXPECT_NEAR(sound.volume, 0.5f, 0.02f);
        // 2.1 s in total, just past the 2 s duration, so the volume must have landed on exactly 0.
        run(1.1f);
        EXPECT_FLOAT_EQ(sound.volume, 0.f);
        EXPECT_EQ(sound.stopped, stopAtEnd ? std::vector<int>{7} : std::vector<int>{});
    }
}

TEST_F(EffectFadeTest, RemovedEarlyStillStops) {
    sound.volume = 0.2f;
    scene()->runAction(zl::EffectFade::create(1.f, 3, 1.f, true));
    frames(3);
    EXPECT_GT(sound.volume, 0.2f);
    // The fade is cut off far from its target, yet effect 3 must still be stopped.
    scene()->stopAllActions();
    EXPECT_EQ(sound.stopped, std::vector<int>{3});
}

} // namespace
