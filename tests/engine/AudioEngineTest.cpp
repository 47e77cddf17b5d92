/*
 * Checks the bookkeeping of sounds in both audio interfaces: ids, states, elapsed time, looping,
 * volumes and finish callbacks. One fixture moves time by calling update directly; the other lets
 * the director's frames do it. Both write a short silent MP3 into a temporary package and point
 * the file lookup there. The engine and the lookup are static, so each fixture resets them before
 * and after every test.
 */
#include "engine/AudioEngine.h"
#include "engine/SimpleAudioEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "support/TempDir.h"

namespace {

using engine::AudioEngine;
using engine::AudioState;

constexpr int kFrames = 40;
// 40 * 1152 / 44100 is about 1.045 s, the length that the times below are measured against.
constexpr double kSeconds = kFrames * 1152 / 44100.0;

// Silent MPEG-1 layer III frames: 128 kbit/s, 44.1 kHz, 417 bytes, 1152 samples each.
std::string silentMp3(int frames) {
    // The size follows from the bit rate: 144 * 128000 / 44100 = 417.96, cut to 417. Only the four
    // header bytes are set, and the rest stays zero.
    std::string frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\x64';
    std::string out;
    for (int i = 0; i < frames; ++i) out += frame;
    return out;
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioEngine::end();
        package.write("sounds/click.mp3", silentMp3(kFrames));
        package.write("sounds/odd.ogg", "not measured");
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setPackageRoot(package.path().string());
        // With this folder on the search path, tests can ask for "click.mp3" without naming the
        // folder.
        engine::FileUtils::getInstance()->setSearchPaths({"sounds"});
    }
    void TearDown() override {
        AudioEngine::end();
        engine::FileUtils::getInstance()->reset();
    }

    // The directory is a member, so it is destroyed after TearDown and the files still exist while
    // the engine shuts down.
    support::TempDir package;
};

TEST_F(AudioEngineTest, PlayAdvancesWithFramesAndFinishesOnce) {
    const int id = AudioEngine::play2d("click.mp3", false, 0.5f);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NEAR(AudioEngine::getDuration(id), kSeconds, 0.03);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.5f);

    std::vector<std::pair<int, std::string>> finished;
    AudioEngine::setFinishCallback(id, [&](int i, const std::string& path) { finished.emplace_back(i, path); });
    AudioEngine::update(0.25f);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(id), 0.25f);

    AudioEngine::pause(id);
    // A paused sound must ignore this half second and stay at 0.25 s.
    AudioEngine::update(0.5f);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::PAUSED);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(id), 0.25f);
    AudioEngine::resume(id);

    // These 2 s run well past the 0.8 s left to play, so a callback that fired more than once
    // would show up here. Afterwards the id is no longer known and its state reads ERROR. The
    // callback reports the name given to play2d, not the resolved path.
    for (int i = 0; i < 120; ++i) AudioEngine::update(1.0f / 60);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], std::make_pair(id, std::string("click.mp3")));
    EXPECT_EQ(AudioEngine::getState(id), AudioState::ERROR);
}

TEST_F(AudioEngineTest, LoopingWrapsStopSilencesWithoutCallback) {
    const int looping = AudioEngine::play2d("click.mp3", true);
    const int stopped = AudioEngine::play2d("click.mp3");
    EXPECT_NE(looping, stopped);
    bool called = false;
    AudioEngine::setFinishCallback(looping, [&](int, const std::string&) { called = true; });
    AudioEngine::setFinishCallback(stopped, [&](int, const std::string&) { called = true; });
    AudioEngine::stop(stopped);
    // 2.5 s is more than two passes through a sound of 1.045 s. The looping one must therefore
    // wrap to about 0.41 s without calling back, while the stopped one stays silent.
    for (int i = 0; i < 150; ++i) AudioEngine::update(1.0f / 60);
    EXPECT_FALSE(called);
    EXPECT_EQ(AudioEngine::getState(looping), AudioState::PLAYING);
    EXPECT_LT(AudioEngine::getCurrentTime(looping), AudioEngine::getDuration(looping));

    EXPECT_TRUE(AudioEngine::setCurrentTime(looping, 0.5f));
    // Seeking is refused beyond the end of the sound and for an id that has already been stopped.
    EXPECT_FALSE(AudioEngine::setCurrentTime(looping, 5.0f));
    EXPECT_FALSE(AudioEngine::setCurrentTime(stopped, 0.1f));
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(looping), AudioState::ERROR);
}

TEST_F(AudioEngineTest, MissingFileGetsInvalidIdAndUnknownLengthPlaysOn) {
    EXPECT_EQ(AudioEngine::play2d("nothing.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(AudioEngine::INVALID_AUDIO_ID), AudioState::ERROR);

    const int id = AudioEngine::play2d("odd.ogg");
    ASSERT_GE(id, 0);
    EXPECT_EQ(AudioEngine::getDuration(id), AudioEngine::TIME_UNKNOWN);
    // With no known length there is no end to reach, so the sound still counts as playing after 10
    // s and only an explicit stop ends it.
    for (int i = 0; i < 600; ++i) AudioEngine::update(1.0f / 60);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::PLAYING);
}

TEST_F(AudioEngineTest, FinishCallbackMayStartTheNextSound) {
    int next = AudioEngine::INVALID_AUDIO_ID;
    const int first = AudioEngine::play2d("click.mp3");
    // The callback starts a sound while update is still running, so the engine must cope with its
    // set of sounds growing at that moment. The new sound starts at 0 and takes no share of the 2
    // s step.
    AudioEngine::setFinishCallback(first, [&](int, const std::string&) { next = AudioEngine::play2d("click.mp3"); });
    AudioEngine::update(2.0f);
    ASSERT_GE(next, 0);
    EXPECT_EQ(AudioEngine::getState(next), AudioState::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(next), 0.0f);
}

TEST(SimpleAudioEngine, SilentButConsistent) {
    engine::SimpleAudioEngine::end();
    auto* simple = engine::SimpleAudioEngine::getInstance();
    EXPECT_FALSE(simple->isBackgroundMusicPlaying());
    simple->playBackgroundMusic("music.mp3", true);
    EXPECT_TRUE(simple->isBackgroundMusicPlaying());
    simple->pauseBackgroundMusic();
    EXPECT_FALSE(simple->isBackgroundMusicPlaying());
    simple->resumeBackgroundMusic();
    EXPECT_TRUE(simple->isBackgroundMusicPlaying());
    simple->stopBackgroundMusic();
    EXPECT_FALSE(simple->isBackgroundMusicPlaying());
    // Resume acts on paused music only; after a stop there is nothing for it to bring back.
    simple->resumeBackgroundMusic();
    EXPECT_FALSE(simple->isBackgroundMusicPlaying());

    const unsigned a = simple->playEffect("a.mp3");
    const unsigned b = simple->playEffect("b.mp3", true, 1.0f, 0.0f, 0.5f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(simple->getLastEffectPath(), "b.mp3");

    // Volumes are clamped to the range 0 to 1, so 1.5 becomes 1 and -1 becomes 0.
    simple->setEffectsVolume(1.5f);
    simple->setBackgroundMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(simple->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(simple->getBackgroundMusicVolume(), 0.0f);
    engine::SimpleAudioEngine::end();
}

} // namespace

#include "EngineFixture.h"

namespace {

// The director is set up before the audio and torn down after it, so sounds end while the main
// loop that drives them still exists.
class AudioEngineFrames : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioEngine::end();
        package.write("click.mp3", silentMp3(kFrames));
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setPackageRoot(package.path().string());
    }
    void TearDown() override {
        AudioEngine::end();
        engine::FileUtils::getInstance()->reset();
        EngineTest::TearDown();
    }
    support::TempDir package;
};

TEST_F(AudioEngineFrames, TheMainLoopDrivesPlayingSounds) {
    const int id = AudioEngine::play2d("click.mp3");
    ASSERT_GE(id, 0);
    int finished = 0;
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++finished; });
    frames(30);
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.5f, 1e-3);

    director->pause();
    // These 2 s would have finished the sound if the pause had not held it at 0.5 s.
    frames(120);
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.5f, 1e-3);
    director->resume();

    // A second play does not tick sounds twice per frame.
    const int other = AudioEngine::play2d("click.mp3", true);
    frames(2);
    EXPECT_NEAR(AudioEngine::getCurrentTime(other), 2.f / 60, 1e-3);
    // The first sound has now had 30 + 2 + 60 frames, about 1.53 s, and so has ended once. The
    // looping one carries on.
    frames(60);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(AudioEngine::getState(other), AudioState::PLAYING);
}

} // namespace
