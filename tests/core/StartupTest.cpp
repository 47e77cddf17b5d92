/*
 * Launches the game headlessly inside the test process and checks what the launch leaves in the
 * director, the stored defaults, the shared game state and the support journal. The fixture gives
 * each test a writable directory, cleared storage and a manual clock. A test then writes the
 * ZeltoInfo.plist it needs and calls launch(), or drives a single step such as initGame or
 * loadProperties directly. The singletons outlive a test, so TearDown has to undo what SetUp and
 * launch() changed, stopping the updater before anything else.
 */
#include "audio/SoundsController.h"
#include "core/Achievements.h"
#include "core/DataStorage.h"
#include "core/Debugger.h"
#include "core/GameApp.h"
#include "core/GamePropertiesLoader.h"
#include "core/Shared.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "game/MenuScene.h"
#include "game/MyAchievements.h"
#include "net/AutoUpdateManager.h"
#include "net/ReleaseNotesDialog.h"
#include "parents/ZeltoAccountController.h"
#include "support/TempDir.h"
#include "support/TempPackage.h"
#include "support/FrameworkState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Pastes extraEntries unescaped into the dict after the three base entries, so it must hold
// well-formed key and value pairs or be empty. An empty argument gives a plist with 60 levels and
// neither an extra-levels nor an updater entry.
std::string infoPlist(const std::string& extraEntries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>GameName</key><string>Egg Painting</string>"
           "<key>LevelsCount</key><integer>60</integer>"
           "<key>GameId</key><string>egg.paint</string>" +
           extraEntries + "</dict></plist>\n";
}

// Fixture for a launch. It owns the writable directory and the achievement tables that launch()
// leaves current, and keeps the sound engine that was active before the test.
class StartupTest : public support::TempPackageTest {
protected:
    void SetUp() override {
        support::TempPackageTest::SetUp();
        // The new writable directory goes in before the defaults are reloaded.
        // CountersGrowByOnePerLaunch relies on this clean start when it expects 1 after its first
        // launch.
        engine::FileUtils::getInstance()->setWritablePath(writable.withSlash());
        engine::UserDefault::reload();
        // Each test is a launch of its own, whatever ran before in this process.
        support::resetFrameworkState();
        zl::DataStorage::data.clear();
        engine::Device::reset();
        // Taken before any launch, so TearDown can put back the engine that was there rather than
        // one set up by the test.
        previousSound_ = zl::SoundsController::shared()->getAudioEngine();
        // From here on, time is under the test's control; TheSplashGoesToTheMenu advances it frame
        // by frame.
        engine::Clock::setManual(1'700'000'000'000'000);
        auto* director = engine::Director::getInstance();
        director->reset();
        // A tall tablet frame: retina is still never entered.
        director->setOpenGLView(engine::GLView::createHeadless("test", {2048.f, 1536.f}));
        // Three kinds of promo entry: a full scheme, a scheme of just two characters, and an entry
        // with no scheme at all. StepsReachTheirServicesInOrder looks for the probes of the first
        // two.
        writeAsset("zllists/Promo.plist",
                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                   "<key>gateway</key><dict><key>urlscheme</key><string>radurevavadoz://</string></dict>"
                   "<key>short</key><dict><key>urlscheme</key><string>ab</string></dict>"
                   "<key>none</key><dict></dict>"
                   "</dict></plist>");
    }
    // The updater is stopped first so that its thread is not running while the director, the sound
    // engine and the storage are reset below.
    void TearDown() override {
        // A launch with an updater key started the background thread.
        zl::AutoUpdateManager::shared()->stopForTesting();
        engine::Director::getInstance()->reset();
        engine::Clock::useSystem();
        // The launch hook's table lives as long as its process; here that is the test.
        for (zl::Achievements* table : launchedTables_) delete table;
        zl::SoundsController::shared()->setAudioEngine(previousSound_);
        // A launch installs this callback, as the first test checks, so it is emptied here to keep
        // it from reaching the next test.
        zl::ZeltoAccountController::setGotoMenuCallback({});
        support::resetFrameworkState();
        zl::DataStorage::data.clear();
        support::TempPackageTest::TearDown();
    }

    // Drives by hand what the platform would do: native entry, then context attributes, then the
    // launch hook. The checks are EXPECTs because gtest's fatal assertions need a function
    // returning void; a missing application therefore returns null after one recorded failure.
    engine::Application* launch() {
        egg_native_init(env);
        engine::Application* app = engine::Application::getInstance();
        EXPECT_NE(app, nullptr);
        if (!app) return nullptr;
        app->initGLContextAttrs();
        EXPECT_TRUE(app->applicationDidFinishLaunching());
        zl::Achievements* table = zl::Shared::getAchievements();
        // Two launches in one test may leave the same table current. Listing it once keeps
        // TearDown from deleting it twice.
        if (table && std::find(launchedTables_.begin(), launchedTables_.end(), table) == launchedTables_.end())
            launchedTables_.push_back(table);
        return app;
    }

    // Index of the first journal line starting with `prefix`, or -1.
    static long indexOf(const std::vector<std::string>& journal, const std::string& prefix) {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test that does not scan the rest.
        const auto it = std::find_if(journal.begin(), journal.end(),
                                     [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
        return it == journal.end() ? -1 : it - journal.begin();
    }

    support::TempDir writable;

private:
    // Filled by launch() and deleted in TearDown. A table the test owns itself, like the local one
    // in TestEnvironmentAndDebugLanguage, must not end up here.
    std::vector<zl::Achievements*> launchedTables_;
    zl::SoundEngine::Abstract_SoundEngine* previousSound_ = nullptr;
};

TEST_F(StartupTest, LaunchConfiguresTheDirectorAndStoresTheInfoPlist) {
    writeAsset("ZeltoInfo.plist", infoPlist(""));
    // The updater thread, once started, lives as long as the process.
    const bool updaterStartedBefore = zl::AutoUpdateManager::shared()->isStarted();
    launch();
    const auto attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);

    auto* director = engine::Director::getInstance();
    EXPECT_EQ(director->getContentScaleFactor(), 1.0f);
    EXPECT_FALSE(zl::Shared::isRetina());
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize().width, 1366.f);
    EXPECT_EQ(director->getOpenGLView()->getResolutionPolicy(), engine::ResolutionPolicy::NO_BORDER);
    EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 60, 1e-9);
    EXPECT_EQ(zl::Shared::getNumberOfLevelsCount(false), 60);
    // The argument selects the extra levels. This plist has no ExtraLevelsCount, so the count is
    // 0; the next test sets 5 and reads 5.
    EXPECT_EQ(zl::Shared::getNumberOfLevelsCount(true), 0);
    EXPECT_EQ(zl::Shared::getGameId(), "egg.paint");
    EXPECT_EQ(zl::Shared::getGameName(), "Egg Painting");
    EXPECT_EQ(zl::Shared::audioType, 3);
    EXPECT_TRUE(engine::Device::isKeepScreenOn());
    // The fallback passed is true, so reading false proves that the launch stored the value.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("inHTML", true));
    EXPECT_EQ(zl::AutoUpdateManager::shared()->isStarted(), updaterStartedBefore);  // no key, no updater
    EXPECT_TRUE(static_cast<bool>(zl::ZeltoAccountController::getGotoMenuCallback()));
    for (const auto& path : engine::FileUtils::getInstance()->getSearchPaths())
        EXPECT_EQ(path.find("HD"), std::string::npos) << path;
}

TEST_F(StartupTest, CountersGrowByOnePerLaunch) {
    writeAsset("ZeltoInfo.plist", infoPlist("<key>ExtraLevelsCount</key><integer>5</integer>"));
    launch();
    auto* defaults = engine::UserDefault::getInstance();
    EXPECT_EQ(defaults->getIntegerForKey("numberOfRuns"), 1);
    EXPECT_EQ(defaults->getIntegerForKey("numberOfSessions"), 1);
    EXPECT_EQ(zl::Shared::getNumberOfLevelsCount(true), 5);
    // The reload stands in for a restart, so a count of 2 below means the first launch's counters
    // were really saved. The defaults pointer was fetched before this call and is used after it,
    // so the test depends on reload() keeping the same instance.
    engine::UserDefault::reload();  // the next launch, in a new process
    zl::Shared::initGame(zl::Shared::getAchievements(), [] {});
    EXPECT_EQ(defaults->getIntegerForKey("numberOfRuns"), 2);
    EXPECT_EQ(defaults->getIntegerForKey("numberOfSessions"), 2);
}

TEST_F(StartupTest, StepsReachTheirServicesInOrder) {
    writeAsset("ZeltoInfo.plist", infoPlist(""));
    launch();
    // One copy is taken, so the indexes below all refer to the same list and can be compared.
    const auto journal = support::journal();
    const long probe = indexOf(journal, "HelperExt.canOpenUrl(radurevavadoz://)");
    const long flavour = indexOf(journal, "DiduduzeriDuriru.setDimension(china, 8)");
    const long debugger = indexOf(journal, "HelperExt.getTestEnvEnabled(");
    const long release = indexOf(journal, "DiduduzeriDuriru.setDimension(Release, 0)");
    // An absent line has index -1, which would pass as the left side of EXPECT_LT. With probe at 0
    // or more, each later index has to exceed a real one, so the chain also proves that the other
    // three lines exist.
    ASSERT_GE(probe, 0);
    EXPECT_LT(probe, flavour);
    EXPECT_LT(flavour, debugger);
    EXPECT_LT(debugger, release);
    EXPECT_GE(indexOf(journal, "HelperExt.canOpenUrl(ab)"), 0);  // a short scheme is probed, kept whole
}

TEST_F(StartupTest, TestEnvironmentAndDebugLanguage) {
    // Declared outside the loop because initGame receives its address in each of the four cases.
    MyAchievements achievements;
    struct Case {
        bool testEnv, languageOn;
        const char* language;
        bool downloadAll;
        const char* dimension;
    };
    // The first case has everything on, and each of the others changes one input. All languages
    // are downloaded only with the test environment on, the language switch on and the text "all";
    // the dimension follows the test environment alone.
    for (const Case& c : {Case{true, true, "all", true, "Debug"}, Case{true, false, "all", false, "Debug"},
                          Case{true, true, "de", false, "Debug"}, Case{false, true, "all", false, "Release"}}) {
        // Each case is a launch of its own: the debugger reads the switches anew.
        zl::Debugger::_environment = 0;
        zl::Debugger::languageOnOff = false;
        zl::Debugger::languageText.clear();
        support::resetJava();
        support::setDeviceFact("testEnv", c.testEnv ? "true" : "false");
        support::setDeviceFact("languageOn", c.languageOn ? "true" : "false");
        support::setDeviceFact("languageDisplay", c.language);
        writeAsset("ZeltoInfo.plist", infoPlist(""));
        EXPECT_TRUE(zl::Shared::initGame(&achievements, [] {}));
        EXPECT_EQ(zl::Shared::downloadAllLanguages, c.downloadAll) << c.testEnv << c.languageOn << c.language;
        EXPECT_GE(indexOf(support::journal(), std::string("DiduduzeriDuriru.setDimension(") + c.dimension + ", 0)"), 0);
    }
}

TEST_F(StartupTest, AnUpdaterKeyStartsTheBackgroundUpdaterOnce) {
    writeAsset("ZeltoInfo.plist", infoPlist("<key>AutoUpdaterKey</key><string></string>"));
    launch();
    EXPECT_FALSE(zl::AutoUpdateManager::shared()->isStarted());
    // Replaces the plist within the same process, so initGame has to read the file again to find
    // the new key.
    writeAsset("ZeltoInfo.plist", infoPlist("<key>AutoUpdaterKey</key><string>k-1</string>"));
    zl::Shared::initGame(zl::Shared::getAchievements(), [] {});
    // The updater already runs with k-1. A second run with another key must change nothing, which
    // is why getKey() still gives k-1.
    zl::AutoUpdateManager::shared()->run("other");
    EXPECT_TRUE(zl::AutoUpdateManager::shared()->isStarted());
    EXPECT_EQ(zl::AutoUpdateManager::shared()->getKey(), "k-1");
    zl::AutoUpdateManager::shared()->stopForTesting();
    EXPECT_FALSE(zl::AutoUpdateManager::shared()->isStarted());
}

TEST_F(StartupTest, AnUnusableInfoPlistEndsTheApplicationWithOneClearError) {
    struct Case {
        const char* plist;
        const char* message;
    };
    // Name and level count are valid here, so GameId is the one entry the loader can complain
    // about.
    const std::string withoutId = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                  "<key>GameName</key><string>x</string><key>LevelsCount</key><integer>1</integer>"
                                  "</dict></plist>";
    for (const Case& c : {Case{nullptr, "ZeltoInfo.plist is missing"},
                          Case{withoutId.c_str(), "ZeltoInfo.plist lacks the key \"GameId\""}}) {
        // The previous case ended the director. Without this reset its ended state would satisfy
        // the last check of the next case.
        engine::Director::getInstance()->reset();
        // remove() merely returns false when there is no such file, so the case with a null plist
        // needs no special handling.
        std::filesystem::remove(package.path() / "ZeltoInfo.plist");
        if (c.plist) writeAsset("ZeltoInfo.plist", c.plist);
        engine::LogCapture log;
        EXPECT_FALSE(zl::GamePropertiesLoader::loadProperties());
        EXPECT_TRUE(log.contains(c.message)) << log.text();
        // The failed load is followed by one frame before the director is asked whether it has
        // ended.
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
    }
}

TEST_F(StartupTest, ASecondNativeEntryDeletesTheFirstApplicationAndLeavesTheNewOneInPlace) {
    egg_native_init(env);
    EXPECT_EQ(engine::Application::liveCount(), 1);
    engine::Application* first = engine::Application::getInstance();
    ASSERT_NE(first, nullptr);
    egg_native_init(env);
    engine::Application* second = engine::Application::getInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(dynamic_cast<GameApp*>(second), nullptr);
    EXPECT_EQ(engine::Application::liveCount(), 1);  // the first one is gone
    egg_native_init(env);
    EXPECT_NE(engine::Application::getInstance(), nullptr);
    // The object behind second is already deleted, so only the address is compared. The addresses
    // are sure to differ if the new application is allocated while the old one still exists.
    EXPECT_NE(engine::Application::getInstance(), second);
    EXPECT_EQ(engine::Application::liveCount(), 1);
}

TEST_F(StartupTest, TheSplashGoesToTheMenu) {
    writeAsset("ZeltoInfo.plist", infoPlist(""));
    launch();
    engine::LogCapture log;
    auto* director = engine::Director::getInstance();
    // Looks among the children because MenuScene is a node inside the running scene, not the scene
    // itself. No running scene counts as not shown yet.
    auto menuShown = [director] {
        engine::Scene* scene = director->getRunningScene();
        if (!scene) return false;
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<MenuScene*>(child)) return true;
        return false;
    };
    // Gives the splash at most 150 frames, 2.5 seconds of game time, and stops as soon as the menu
    // appears. The clock and the frame delta advance by the same step so that both measures of
    // time agree.
    for (int i = 0; i < 150 && !menuShown(); ++i) {
        engine::Clock::advance(1.0 / 60);
        director->mainLoop(1.0f / 60);
    }
    EXPECT_TRUE(menuShown());

}

TEST_F(StartupTest, BackgroundAndForegroundPauseAndResumeTheDirector) {
    writeAsset("ZeltoInfo.plist", infoPlist(""));
    engine::Application* app = launch();
    auto* director = engine::Director::getInstance();
    app->enterBackground();
    EXPECT_TRUE(director->isPaused());
    app->enterForeground();
    EXPECT_FALSE(director->isPaused());
}

TEST_F(StartupTest, ANewerStoreBuildIsAnnouncedOnce) {
    // Mixes line endings, repeats the build key and adds an unrelated one. The last build line
    // wins, hence 6.
    writeAsset("zlother/versions.txt", "version: 1.2\r\nbuild: 5\nbuild: 6\n\nother: 9\n");
    EXPECT_EQ(zl::ReleaseNotesDialog::packagedBuildNumber(), 6);
    auto* defaults = engine::UserDefault::getInstance();
    EXPECT_FALSE(zl::ReleaseNotesDialog::checkUpdate());  // nothing newer seen yet
    // Build 7 is above the packaged 6, so the next check announces it and stores 7 as already
    // announced. That stored number makes the check after it return false.
    defaults->setIntegerForKey("currentBuildNumber", 7);
    EXPECT_TRUE(zl::ReleaseNotesDialog::checkUpdate());
    EXPECT_EQ(defaults->getIntegerForKey("lastNotificatedBuildNumber"), 7);
    EXPECT_FALSE(zl::ReleaseNotesDialog::checkUpdate());
    EXPECT_GE(indexOf(support::journal(), "DiduduzeriDuriru.screenFlow(Game Updater)"), 0);
}

} // namespace
