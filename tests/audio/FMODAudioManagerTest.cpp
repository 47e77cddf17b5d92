/*
 * Drives the audio manager directly, through its FMODEngine back-end and through the
 * SoundsController facade, with null output and generated WAV tones in a temporary package folder.
 * Time is simulated: the sound library reads the fixture's now as its clock, and frames() moves it
 * on before each manager update, so starts, ends and callbacks fall at known points. The tests
 * look at the manager's sounds map, its channels, the low-level sound count and, where capture is
 * on, the peak of the mixed samples. An effect from playEffect has an id at once but no channel
 * until an update finds its stream open.
 */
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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Writes a mono 16-bit PCM WAV file holding a sine of amplitude 8000. For 2 s at 22050 Hz that is
// 44100 frames, so 88200 bytes of data and a RIFF size of 88236.
void writeTone(const std::filesystem::path& path, double seconds) {
    const int rate = 22050;
    const auto frames = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The 36 bytes are what follows this field before the samples: 4 for WAVE, 24 for the fmt
    // chunk and 8 for the data chunk's id and size.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is PCM, followed by one channel. A frame is thus a single 2-byte sample, which
    // gives the byte rate of rate * 2 and the block size of 2 below.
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
        // Streams open after one update unless a test raises this. Tests change it between two
        // play calls to make one sound open later than the others.
        sound::settings().openDelayUpdates = 1;
        sound::settings().assetRoot = package.string();
        // The clock captures this, so the settings must be reset in TearDown before the fixture
        // goes away.
        sound::settings().clock = [this] { return now; };
    }
    // The order matters: leave the background first, then stop everything, then run a few frames
    // so that the stopped sounds are released. Those frames still need the simulated clock, so the
    // settings are reset only after the checks for leftovers.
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
    // Steps in sixtieths of a second until the given time has passed, moving the clock before each
    // update. The small tolerance keeps rounding in t from adding a step: 0.25 gives 15 updates
    // and 0.1 gives 6.
    void frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            now += 1.0 / 60;
            manager()->update(1.0f / 60);
        }
    }
    static zl::SoundEngine::FMODEngine* backEnd() { return zl::SoundEngine::FMODEngine::getInstance(); }
    // The loudest sample the null sink mixed since the last look.
    float loudest() {
        float peak = 0.0f;
        for (const float sample : manager()->lowLevelSystem()->takeCaptured()) peak = std::max(peak, std::fabs(sample));
        return peak;
    }
    // Null both for an id the manager does not hold and for an effect that has not started, so a
    // test that cares which one it is must also look in sounds().
    sound::Channel* channelOf(int id) {
        auto found = manager()->sounds().find(id);
        return found == manager()->sounds().end() ? nullptr : found->second.channel;
    }

    // Simulated time in seconds. It moves in frames() and where a test adds to it, so a bare
    // update(0) lets streams open while the clock stands still.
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
    // The id is handed out before the sound plays. With an open delay of 1, the single update
    // below starts both effects.
    EXPECT_EQ(channelOf(a), nullptr);
    manager()->update(0);
    EXPECT_NE(channelOf(a), nullptr);
    EXPECT_NE(channelOf(b), nullptr);
    EXPECT_EQ(manager()->pendingCount(), 0u);
}

TEST_F(AudioTest, EndCallbackRunsOnceAfterTheSoundsRealLength) {
    int ended = 0;
    const int id = manager()->playEffect("short.wav", [&] { ++ended; }, 0, false, 1, 1, 0);
    // 0.25 s is short of the 0.3 s tone. The 0.4 s reached below is past it, with room for the
    // frames spent on opening and on reporting the end.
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
    // A full second outlasts the 0.3 s tone, so a callback still attached to either effect would
    // have run by now.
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
    // a and b need one update to open and c needs four. The ready members must therefore wait
    // three updates without a channel, and the fourth starts all three.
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
    // b was already counted as ready and late was not. Both kinds of removal must keep the group's
    // count right, or a would go on waiting for a member that is gone.
    manager()->stopEffect(b);
    manager()->stopEffect(late);
    manager()->update(0);
    EXPECT_NE(channelOf(a), nullptr);
    EXPECT_EQ(manager()->sounds().count(broken), 0u);
    EXPECT_EQ(manager()->syncCount(), 0u);
}

// The test tone peaks at 8000 / 32768.
constexpr float kTonePeak = 8000.0f / 32768.0f;

TEST_F(AudioTest, AllEffectsPauseResumeAndStopTogether) {
    sound::settings().captureMixed = true;
    int ended = 0;
    const int a = backEnd()->playEffect("long.wav", [&] { ++ended; }, 0, false, 1.0f);
    const int b = backEnd()->playEffect("long.wav", [&] { ++ended; }, 0, false, 1.0f);
    frames(0.2);
    // Two equal tones started in the same update add up to about 0.49, twice the peak of 0.244.
    // The limit of about 0.37 is more than one tone alone can reach.
    EXPECT_GT(loudest(), kTonePeak * 1.5f);  // both play

    // The discarded loudest() call below throws away what was mixed before the pause, so the next
    // peak covers the paused time only.
    backEnd()->pauseAllEffects();
    (void)loudest();
    frames(0.5);
    EXPECT_EQ(loudest(), 0.0f);
    // Silence could also mean that the effects are gone, so their channels must still exist and
    // report that they are paused.
    for (int id : {a, b}) {
        bool paused = false;
        channelOf(id)->getPaused(&paused);
        EXPECT_TRUE(paused) << id;
    }

    backEnd()->resumeAllEffects();
    frames(0.2);
    EXPECT_GT(loudest(), kTonePeak * 1.5f);

    // Still opening when everything is stopped: it has to be removed as well and must not start in
    // a later update.
    const int opening = backEnd()->playEffect("short.wav", [&] { ++ended; }, 0, false, 1.0f);
    backEnd()->stopAllEffects();
    (void)loudest();
    frames(3.0);  // longer than any of them had left
    EXPECT_EQ(loudest(), 0.0f);
    EXPECT_EQ(ended, 0);  // stopped, not ended: no callback
    EXPECT_EQ(manager()->sounds().count(opening), 0u);
    EXPECT_TRUE(manager()->sounds().empty());
}

TEST_F(AudioTest, MusicPausesResumesAndStopsWithoutItsCallback) {
    sound::settings().captureMixed = true;
    int ended = 0;
    manager()->playBackgroundMusic("long.wav", true, [&] { ++ended; });
    frames(0.2);
    EXPECT_NEAR(loudest(), kTonePeak, 0.01f);
    EXPECT_TRUE(backEnd()->isBackgroundMusicPlaying());

    backEnd()->pauseBackgroundMusic();
    (void)loudest();
    frames(0.3);
    EXPECT_EQ(loudest(), 0.0f);
    backEnd()->resumeBackgroundMusic();
    frames(0.2);
    EXPECT_NEAR(loudest(), kTonePeak, 0.01f);

    backEnd()->stopBackgroundMusic();
    (void)loudest();
    frames(0.3);
    EXPECT_EQ(loudest(), 0.0f);
    EXPECT_FALSE(backEnd()->isBackgroundMusicPlaying());
    EXPECT_EQ(ended, 0);
    // Music lives in the same map as the effects, under the fixed id kMusicId.
    EXPECT_EQ(manager()->sounds().count(zl::FMODAudioManager::kMusicId), 0u);
    // Without music the three calls do nothing.
    backEnd()->pauseBackgroundMusic();
    backEnd()->resumeBackgroundMusic();
    backEnd()->stopBackgroundMusic();
    EXPECT_FALSE(backEnd()->isBackgroundMusicPlaying());
}

TEST_F(AudioTest, MusicWithAnEndCallbackPlaysAtItsVolumeAndCallsBackOnceAtItsEnd) {
    sound::settings().captureMixed = true;
    int ended = 0;
    backEnd()->playBackgroundMusicWithCallback("short.wav", [&] { ++ended; }, false, 0.5f);
    frames(0.2);
    // The volume argument scales the tone: 0.244 * 0.5 is about 0.122.
    EXPECT_NEAR(loudest(), kTonePeak * 0.5f, 0.01f);
    EXPECT_EQ(ended, 0);
    frames(0.2);  // the 0.3-s music has ended
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(backEnd()->isBackgroundMusicPlaying());
    frames(1.0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(manager()->lowLevelSystem()->soundCount(), 0);
}

TEST_F(AudioTest, PitchSetBeforeTheStartIsKeptAndOnAPlayingEffectTakesHoldAtOnce) {
    int fastEnded = 0, slowEnded = 0;
    const int fast = backEnd()->playEffect("short.wav", [&] { ++fastEnded; }, 0, false, 1.0f);
    // There is no channel to set the pitch on yet, so the value must be kept with the effect and
    // applied when its stream starts.
    backEnd()->setPitch(fast, 2.0f);  // still opening
    manager()->update(0);
    float pitch = 0;
    ASSERT_NE(channelOf(fast), nullptr);
    channelOf(fast)->getPitch(&pitch);
    EXPECT_FLOAT_EQ(pitch, 2.0f);
    // The tone now lasts 0.15 s. At normal speed it would still be playing here and the callback
    // would not have run.
    frames(0.2);  // 0.3 s of sound at double speed
    EXPECT_EQ(fastEnded, 1);

    const int slow = backEnd()->playEffect("short.wav", [&] { ++slowEnded; }, 0, false, 1.0f);
    manager()->update(0);
    backEnd()->setPitch(slow, 0.5f);
    channelOf(slow)->getPitch(&pitch);
    EXPECT_FLOAT_EQ(pitch, 0.5f);
    // Half a second is longer than the tone's normal 0.3 s, so a pitch that had not taken hold
    // would show up as an early end.
    frames(0.5);
    EXPECT_EQ(slowEnded, 0);
    frames(0.2);  // 0.6 s at half speed
    EXPECT_EQ(slowEnded, 1);
    backEnd()->setPitch(999, 2.0f);  // no such effect: nothing
}

TEST_F(AudioTest, SetCurrentTimeMovesAPlayingEffect) {
    int ended = 0;
    const int id = backEnd()->playEffect("long.wav", [&] { ++ended; }, 0, false, 1.0f);
    backEnd()->setCurrentTime(id, 500.0f);  // not started yet: nothing to move
    manager()->update(0);
    unsigned int at = 0;
    channelOf(id)->getPosition(&at, sound::TIMEUNIT_MS);
    // A remembered 500 would show up here. Unlike a pitch, a position set before the start is
    // dropped.
    EXPECT_LT(at, 50u);
    // Times are in milliseconds, so 1900 leaves 100 ms of the 2 s tone.
    backEnd()->setCurrentTime(id, 1900.0f);
    channelOf(id)->getPosition(&at, sound::TIMEUNIT_MS);
    EXPECT_EQ(at, 1900u);
    frames(0.2);  // the last 0.1 s of the 2-s tone
    EXPECT_EQ(ended, 1);
    backEnd()->setCurrentTime(id, 0.0f);  // gone by now: nothing
}

TEST_F(AudioTest, ReplacedMusicKeepsOnlyTheNewCallbackAndReleasesTheOldSound) {
    int endedA = 0, endedB = 0;
    manager()->playBackgroundMusic("long.wav", false, [&] { ++endedA; });
    frames(0.2);
    // Both pieces use kMusicId, so the second takes over the entry of the first. The old music is
    // cut off with about 1.8 s left, and being replaced must not count as its end.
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
    // For a playing effect the new volume replaces its own: 0.4 becomes 0.5. For an effect started
    // afterwards it is a factor: 0.4 * 0.5 gives 0.2.
    manager()->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(manager()->getEffectVolume(first), 0.5f);
    const int second = manager()->playEffect("long.wav", false, 0.4f, 1, 0);
    manager()->update(0);
    EXPECT_FLOAT_EQ(manager()->getEffectVolume(second), 0.2f);
    // An unknown id reads as volume 0.
    EXPECT_EQ(manager()->getEffectVolume(99), 0.0f);
}

TEST_F(AudioTest, BackgroundPausesOnlyWhatPlayedAndResumesExactlyThat) {
    int ended = 0;
    const int keptPaused = manager()->playEffect("short.wav", [&] { ++ended; }, 0, false, 1, 1, 0);
    const int playing = manager()->playEffect("short.wav", [&] { ++ended; }, 0, false, 1, 1, 0);
    manager()->playBackgroundMusic("long.wav", true, {});
    manager()->update(0);
    // Paused before the app goes to the background, so the return to the foreground must leave it
    // paused.
    manager()->pauseEffect(keptPaused);

    zl::AppLifeController::enteredBackground();
    // The clock still moves on by a second, far past the 0.3 s tones, and neither of them may end.
    frames(1.0);  // nothing advances while in the background
    EXPECT_EQ(ended, 0);
    zl::AppLifeController::willEnterForeground();

    bool paused = false;
    channelOf(keptPaused)->getPaused(&paused);
    EXPECT_TRUE(paused);
    channelOf(playing)->getPaused(&paused);
    EXPECT_FALSE(paused);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    // Only the resumed effect can finish, hence a count of 1. The paused one stays in the map
    // until TearDown stops it.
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
    // No update runs between playReverse and this lookup: a reversed sound has its channel at
    // once, without the opening step of playEffect. A negative frequency means that it plays
    // backwards.
    channelOf(id)->getFrequency(&frequency);
    EXPECT_LT(frequency, 0.0f);
    frames(0.25);
    EXPECT_EQ(ended, 0);
    frames(0.1);
    EXPECT_EQ(ended, 1);
    // Lengths are in milliseconds, so the 0.3 s tone gives 300. A missing file gives 0.
    EXPECT_FLOAT_EQ(manager()->getLength("short.wav"), 300.0f);
    EXPECT_EQ(manager()->getLength("missing.wav"), 0.0f);
}

TEST_F(AudioTest, FiltersOfRemovedOrUnknownEffectsLeaveNothingBehind) {
    const int id = manager()->playEffect("long.wav", false, 1, 1, 0);
    manager()->update(0);
    auto* backEnd = zl::SoundEngine::FMODEngine::getInstance();
    backEnd->setSoundFilter(id, {zl::SoundEngine::FilterLowPass, 500.0, 0.0});
    sound::DSP* dsp = nullptr;
    // Slot 0 of the channel holds the filter while one is set, and must read null again after
    // removeAllFilters.
    channelOf(id)->getDSP(0, &dsp);
    EXPECT_NE(dsp, nullptr);
    backEnd->removeAllFilters(id);
    channelOf(id)->getDSP(0, &dsp);
    EXPECT_EQ(dsp, nullptr);
    backEnd->setSoundFilter(12345, {zl::SoundEngine::FilterEcho, 1.0, 2.0});  // no such effect
    // An unknown effect id is ignored, but a filter type of 10 on a live effect throws.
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
    // Both overloads take their ids from the same sequence, so the second call gets the next
    // number.
    EXPECT_EQ(facade->playEffect("short.wav", {}, 7, false), first + 1);
    EXPECT_EQ(facade->getMusicId(), -1);
    // The music id is -1 here, and uncaching with that as the exception must leave both effects in
    // the map.
    facade->uncacheAllExcept(facade->getMusicId());  // a language change keeps every sound
    EXPECT_EQ(manager()->sounds().size(), 2u);
    // Bank events depend on audioType as well as on the back-end: with 0 the facade returns 0
    // although the FMOD back-end is still installed.
    zl::Shared::audioType = 0;
    EXPECT_EQ(facade->playBankEffect("event:/any"), 0);
}

TEST_F(AudioTest, VolumesPersistOnlyWhenSavedAndSurviveARestart) {
    auto* facade = zl::SoundsController::shared();
    facade->setAudioEngine(zl::SoundEngine::FMODEngine::getInstance());
    EXPECT_EQ(facade->getEffectsVolume(), 1.0f);
    // The second argument decides whether the volume is stored. The getter still gives 1.0
    // afterwards, so it reports the stored value and not the one just applied.
    facade->setEffectsVolume(0.3f, false);
    EXPECT_EQ(facade->getEffectsVolume(), 1.0f);
    facade->setEffectsVolume(0.3f, true);
    facade->setBackgroundMusicVolume(0.6f, true);
    // Reloads the stored settings, so the two volumes must have been written out to be found
    // again.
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
    // frames() would call the manager's update itself. Here the clock is moved by hand, so that a
    // channel can appear only if mainLoop did the updating.
    now += 1.0 / 60;
    director->mainLoop(1.0f / 60);
    EXPECT_NE(channelOf(id), nullptr);
}

} // namespace
