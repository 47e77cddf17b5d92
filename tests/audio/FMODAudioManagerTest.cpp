#include "audio/FMODAudioManager.h"
#include "audio/FMODEngine.h"
#include "audio/SoundsController.h"
#include "core/AppLifeController.h"
#include "core/Shared.h"

#include "engine/FileUtils.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/UserDefault.h"
#include "sound/Channel.h"
#include "sound/System.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void writeTone(const std::filesystem::path& path, double seconds) {
    const int rate = 22050;
    const auto frames = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
}

// The manager is a process singleton: each test leaves it silent and empty,
// at full volumes, with the facade's back-end as it found it, so the tests
// also pass one after another in one process.
class AudioTest : public support::TempDirTest {
protected:
    void SetUp() override {
        previousBackEnd_ = zl::SoundsController::shared()->getAudioEngine();
        const auto package = temp / "package";
        std::filesystem::create_directories(package);
        std::filesystem::create_directories(temp / "writable");
        writeTone(package / "short.wav", 0.3);
        writeTone(package / "long.wav", 2.0);
        writeTone(package / "other.wav", 0.5);
        temp.write("package/bad.mp3", std::string(4000, '\x42'));
        engine::FileUtils::getInstance()->setPackageRoot(package.string());
        engine::FileUtils::getInstance()->setWritablePath((temp / "writable").string() + "/");
        engine::UserDefault::reload();
        sound::settings().nullOutput = true;
        sound::settings().openDelayUpdates = 1;
        sound::settings().assetRoot = package.string();
        sound::settings().clock = [this] { return now; };
    }
    void TearDown() override {
        zl::FMODAudioManager* m = manager();
        m->willEnterForeground();
        m->stopAllEffects();
        m->stopBackgroundMusic();
        m->clearBanks();
        // End reports go out in one update, their sounds are released in the next.
        for (int i = 0; i < 3; ++i) frames(1.0 / 60);
        m->setEffectsVolume(1.0f);
        m->setBackgroundMusicVolume(1.0f);
        EXPECT_TRUE(m->sounds().empty());
        EXPECT_EQ(m->lowLevelSystem()->soundCount(), 0);
        zl::SoundsController::shared()->setAudioEngine(previousBackEnd_);
        zl::Shared::audioType = 0;
        sound::settings() = sound::Settings();
        engine::FileUtils::getInstance()->reset();
    }

    zl::FMODAudioManager* manager() { return zl::FMODAudioManager::getInstance(); }
    void frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            now += 1.0 / 60;
            manager()->update(1.0f / 60);
        }
    }
    sound::Channel* channelOf(int id) {
        auto found = manager()->sounds().find(id);
        return found == manager()->sounds().end() ? nullptr : found->second.channel;
    }

    double now = 10.0;

private:
    zl::SoundEngine::Abstract_SoundEngine* previousBackEnd_ = nullptr;
};

TEST_F(AudioTest, EffectIdsRunInCallOrderAndStartOnceTheirStreamOpens) {
    EXPECT_EQ(manager()->playEffect("missing.wav", false, 1, 1, 0), -1);
    const int a = manager()->playEffect("short.wav", false, 1, 1, 0);
    const int b = manager()->playEffect("long.wav", false, 1, 1, 0);
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(channelOf(a), nullptr);
    manager()->update(0);
    EXPECT_NE(channelOf(a), nullptr);
    EXPECT_NE(channelOf(b), nullptr);
    EXPECT_EQ(manager()->pendingCount(), 0u);
}

TEST_F(AudioTest, EndCallbackRunsOnceAfterTheSoundsRealLength) {
    int ended = 0;
    const int id = manager()->playEffect("short.wav", [&] { ++ended; }, 0, false, 1, 1, 0);
    frames(0.25);
    EXPECT_EQ(ended, 0);
    frames(0.15);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(manager()->sounds().count(id), 0u);
    frames(0.5);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(manager()->lowLevelSystem()->soundCount(), 0);
}

TEST_F(AudioTest, StoppedEffectsNeverRunTheirCallback) {
    int ended = 0;
    const int playing = manager()->playEffect("short.wav", [&] { ++ended; }, 0, false, 1, 1, 0);
    frames(0.1);
    manager()->stopEffect(playing);
    const int opening = manager()->playEffect("short.wav", [&] { ++ended; }, 0, false, 1, 1, 0);
    manager()->stopEffect(opening);  // still opening: removed before it ever starts
    EXPECT_EQ(manager()->sounds().count(opening), 0u);
    frames(1.0);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(manager()->sounds().empty());
    EXPECT_EQ(manager()->lowLevelSystem()->soundCount(), 0);
}

TEST_F(AudioTest, AStreamThatFailsToOpenCountsAsEndedAtOnce) {
    int ended = 0;
    const int id = manager()->playEffect("bad.mp3", [&] { ++ended; }, 0, false, 1, 1, 0);
    ASSERT_GT(id, 0);  // the file exists; its damage shows while it opens
    frames(0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(manager()->sounds().count(id), 0u);
    EXPECT_EQ(manager()->lowLevelSystem()->soundCount(), 0);
}

TEST_F(AudioTest, SynchronisedGroupStartsTogetherWhenEveryMemberIsReady) {
    sound::settings().openDelayUpdates = 1;
    const int a = manager()->playEffectSync("long.wav", false, 1, 1, 0);
    const int b = manager()->playEffectSync("long.wav", false, 1, 1, 0);
    sound::settings().openDelayUpdates = 4;
    const int c = manager()->playEffectSync("long.wav", false, 1, 1, 0);
    manager()->syncFlush();
    for (int i = 0; i < 3; ++i) {
        manager()->update(0);
        EXPECT_EQ(channelOf(a), nullptr);
        EXPECT_EQ(channelOf(c), nullptr);
    }
    manager()->update(0);
    EXPECT_NE(channelOf(a), nullptr);
    EXPECT_NE(channelOf(b), nullptr);
    EXPECT_NE(channelOf(c), nullptr);
}

TEST_F(AudioTest, AStoppedOrFailedMemberDoesNotHoldTheGroupBack) {
    const int a = manager()->playEffectSync("long.wav", false, 1, 1, 0);
    const int b = manager()->playEffectSync("long.wav", false, 1, 1, 0);
    const int broken = manager()->playEffectSync("bad.mp3", false, 1, 1, 0);
    sound::settings().openDelayUpdates = 3;
    const int late = manager()->playEffectSync("long.wav", false, 1, 1, 0);
    manager()->syncFlush();
    manager()->update(0);  // a and b are counted ready, broken is gone
    manager()->stopEffect(b);
    manager()->stopEffect(late);
    manager()->update(0);
    EXPECT_NE(channelOf(a), nullptr);
    EXPECT_EQ(manager()->sounds().count(broken), 0u);
    EXPECT_EQ(manager()->syncCount(), 0u);
}

TEST_F(AudioTest, ReplacedMusicKeepsOnlyTheNewCallbackAndReleasesTheOldSound) {
    int endedA = 0, endedB = 0;
    manager()->playBackgroundMusic("long.wav", false, [&] { ++endedA; });
    frames(0.2);
    manager()->playBackgroundMusic("short.wav", false, [&] { ++endedB; });
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    frames(0.5);
    EXPECT_EQ(endedA, 0);
    EXPECT_EQ(endedB, 1);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_EQ(manager()->sounds().count(zl::FMODAudioManager::kMusicId), 0u);
    EXPECT_EQ(manager()->lowLevelSystem()->soundCount(), 0);
}

TEST_F(AudioTest, EffectsVolumeSetsPlayingChannelsAndScalesLaterOnes) {
    const int first = manager()->playEffect("long.wav", false, 0.4f, 1, 0);
    manager()->update(0);
    EXPECT_FLOAT_EQ(manager()->getEffectVolume(first), 0.4f);
    manager()->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(manager()->getEffectVolume(first), 0.5f);
    const int second = manager()->playEffect("long.wav", false, 0.4f, 1, 0);
    manager()->update(0);
    EXPECT_FLOAT_EQ(manager()->getEffectVolume(second), 0.2f);
    EXPECT_EQ(manager()->getEffectVolume(99), 0.0f);
}

TEST_F(AudioTest, BackgroundPausesOnlyWhatPlayedAndResumesExactlyThat) {
    int ended = 0;
    const int keptPaused = manager()->playEffect("short.wav", [&] { ++ended; }, 0, false, 1, 1, 0);
    const int playing = manager()->playEffect("short.wav", [&] { ++ended; }, 0, false, 1, 1, 0);
    manager()->playBackgroundMusic("long.wav", true, {});
    manager()->update(0);
    manager()->pauseEffect(keptPaused);

    zl::AppLifeController::enteredBackground();
    frames(1.0);  // nothing advances while in the background
    EXPECT_EQ(ended, 0);
    zl::AppLifeController::willEnterForeground();

    bool paused = false;
    channelOf(keptPaused)->getPaused(&paused);
    EXPECT_TRUE(paused);
    channelOf(playing)->getPaused(&paused);
    EXPECT_FALSE(paused);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    frames(0.4);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(manager()->sounds().count(playing), 0u);
}

TEST_F(AudioTest, ReverseSoundsRunBackwardsAndAMissingFileGivesMinusOne) {
    EXPECT_EQ(manager()->playReverse("missing.wav", {}), -1);
    int ended = 0;
    const int id = manager()->playReverse("short.wav", [&] { ++ended; });
    EXPECT_GT(id, 0);
    float frequency = 0;
    channelOf(id)->getFrequency(&frequency);
    EXPECT_LT(frequency, 0.0f);
    frames(0.25);
    EXPECT_EQ(ended, 0);
    frames(0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(manager()->getLength("short.wav"), 300.0f);
    EXPECT_EQ(manager()->getLength("missing.wav"), 0.0f);
}

TEST_F(AudioTest, FiltersOfRemovedOrUnknownEffectsLeaveNothingBehind) {
    const int id = manager()->playEffect("long.wav", false, 1, 1, 0);
    manager()->update(0);
    auto* backEnd = zl::SoundEngine::FMODEngine::getInstance();
    backEnd->setSoundFilter(id, {zl::SoundEngine::FilterLowPass, 500.0, 0.0});
    sound::DSP* dsp = nullptr;
    channelOf(id)->getDSP(0, &dsp);
    EXPECT_NE(dsp, nullptr);
    backEnd->removeAllFilters(id);
    channelOf(id)->getDSP(0, &dsp);
    EXPECT_EQ(dsp, nullptr);
    backEnd->setSoundFilter(12345, {zl::SoundEngine::FilterEcho, 1.0, 2.0});  // no such effect
    EXPECT_THROW(backEnd->setSoundFilter(id, {static_cast<zl::SoundEngine::FilterType>(10), 0, 0}), std::out_of_range);
}

TEST_F(AudioTest, FacadePlaysThroughTheSimpleEngineUntilTheFMODBackEndIsInstalled) {
    auto* facade = zl::SoundsController::shared();
    facade->playEffect("short.wav");
    EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->getLastEffectPath(), "short.wav");

    zl::Shared::audioType = 3;
    facade->setAudioEngine(zl::SoundEngine::FMODEngine::getInstance());
    const int first = facade->playEffect("short.wav");
    EXPECT_GT(first, 0);
    EXPECT_EQ(facade->playEffect("short.wav", {}, 7, false), first + 1);
    EXPECT_EQ(facade->getMusicId(), -1);
    facade->uncacheAllExcept(facade->getMusicId());  // a language change keeps every sound
    EXPECT_EQ(manager()->sounds().size(), 2u);
    zl::Shared::audioType = 0;
    EXPECT_EQ(facade->playBankEffect("event:/any"), 0);
}

TEST_F(AudioTest, VolumesPersistOnlyWhenSavedAndSurviveARestart) {
    auto* facade = zl::SoundsController::shared();
    facade->setAudioEngine(zl::SoundEngine::FMODEngine::getInstance());
    EXPECT_EQ(facade->getEffectsVolume(), 1.0f);
    facade->setEffectsVolume(0.3f, false);
    EXPECT_EQ(facade->getEffectsVolume(), 1.0f);
    facade->setEffectsVolume(0.3f, true);
    facade->setBackgroundMusicVolume(0.6f, true);
    engine::UserDefault::reload();
    EXPECT_FLOAT_EQ(facade->getEffectsVolume(), 0.3f);
    EXPECT_FLOAT_EQ(facade->getBackgroundMusicVolume(), 0.6f);
}

} // namespace

#include "engine/Director.h"

namespace {

TEST_F(AudioTest, TheEnginesMainLoopDrivesTheManagerEveryFrame) {
    const int id = manager()->playEffect("short.wav", false, 1, 1, 0);
    auto* director = engine::Director::getInstance();
    now += 1.0 / 60;
    director->mainLoop(1.0f / 60);
    EXPECT_NE(channelOf(id), nullptr);
}

} // namespace
