/*
 * Runs the three sound back-ends against one small fake package and checks how each treats music,
 * effects and stored settings. The standard engine is observed through the ids it returns, which
 * are looked up in the engine's audio layer, while the simple one is observed through its log and
 * the last effect path. The silent one needs no files and runs without the fixture. Settings are
 * written before the call that should read them.
 */
#include "audio/SimpleEngine.h"
#include "audio/StandardEngine.h"
#include "audio/WinEngine.h"

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/UserDefault.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Gives each test its own package and settings folder, and shuts down both audio engines
// afterwards.
class BackEndTest : public support::TempDirTest {
protected:
    void SetUp() override {
        // Filler bytes and not real MP3 data; the size matters, because the simple engine's length
        // estimate is worked out from it.
        temp.write("package/fx.mp3", std::string(5500, 'x'));
        engine::FileUtils::getInstance()->setPackageRoot((temp / "package").string());
        engine::FileUtils::getInstance()->setWritablePath(temp.withSlash());
        // Comes after the writable path is set, so that stored settings are read from the
        // temporary folder.
        engine::UserDefault::reload();
    }
    void TearDown() override {
        engine::AudioEngine::end();
        engine::SimpleAudioEngine::end();
        engine::FileUtils::getInstance()->reset();
        // No frame ran to drain what the back-ends autoreleased.
        engine::AutoreleasePool::current().clear();
    }
};

TEST_F(BackEndTest, StandardEngineMusicAlwaysLoopsAndStartsPausedWhenSoundIsOff) {
    auto* standard = zl::SoundEngine::StandardEngine::getInstance();
    // Passes false for looping, yet the check below expects a looping track.
    standard->playBackgroundMusic("fx.mp3", false);
    const int music = standard->getMusicId();
    ASSERT_GE(music, 0);
    EXPECT_TRUE(engine::AudioEngine::isLoop(music));
    EXPECT_TRUE(standard->isBackgroundMusicPlaying());
    standard->stopBackgroundMusic();
    EXPECT_EQ(standard->getMusicId(), -1);

    engine::UserDefault::getInstance()->setBoolForKey("soundEnabled", false);
    standard->playBackgroundMusic("fx.mp3", true);
    // The music still gets an id when sound is off; it is paused, not refused.
    EXPECT_EQ(engine::AudioEngine::getState(standard->getMusicId()), engine::AudioState::PAUSED);
}

TEST_F(BackEndTest, StandardEngineEffectsCarryTheStoredVolume) {
    engine::UserDefault::getInstance()->setFloatForKey("EffectsVolume", 0.5f);
    auto* standard = zl::SoundEngine::StandardEngine::getInstance();
    const int id = standard->playEffect("fx.mp3", false, 0.8f);
    // The stored volume scales the requested one: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(standard->getEffectVolume(id), 0.4f);
    EXPECT_EQ(standard->playEffect("missing.mp3", false, 1.0f), engine::AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(BackEndTest, SimpleEngineEstimatesTheLengthAndNeverCallsBack) {
    zl::SoundEngine::SimpleEngine simple;
    engine::LogCapture log;
    bool called = false;
    // The callback captures a local by reference, which holds only because it is never expected to
    // run.
    simple.playEffect("fx.mp3", [&] { called = true; }, 3, false, 1.0f);
    EXPECT_TRUE(log.contains("MP3 LENGTH 40.000000"));  // 5500 bytes: 5 * 8 seconds
    EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->getLastEffectPath(), "fx.mp3");
    EXPECT_FALSE(called);
}

TEST(WinEngine, IsSilent) {
    zl::SoundEngine::WinEngine win;
    EXPECT_EQ(win.playEffect("a.mp3", false, 1.0f), -1);
    // An empty callback must be accepted too, with the same -1 as the plain call.
    EXPECT_EQ(win.playEffect("a.mp3", {}, 0, false, 1.0f), -1);
    EXPECT_EQ(win.getEffectVolume(1), 0.0f);
    EXPECT_FALSE(win.isBackgroundMusicPlaying());
    EXPECT_EQ(win.getMusicId(), -1);
}

} // namespace
