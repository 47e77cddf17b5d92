/*
 * Gives each test its own start state for the framework's process-wide globals and a sound engine
 * that notes requests instead of playing them. The fixture's SetUp builds on the temporary
 * package, redirects the writable folder, reloads the stores, resets the globals and then installs
 * its recorder in the shared sounds controller. TearDown puts the earlier engine back and resets
 * the same state, so values set by one test do not reach the next.
 */
#include "support/FrameworkState.h"

#include <new>

#include "audio/SoundsController.h"
#include "core/DataStorage.h"
#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/Device.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "support/AccountApi.h"
#include "text/Translator.h"

namespace support {

int RecordingSoundEngine::playEffect(const char* file, bool, float) {
    effects.emplace_back(file ? file : "");
    return 1;
}

int RecordingSoundEngine::playEffect(const char* file, Callback, int, bool, float) {
    effects.emplace_back(file ? file : "");
    return 1;
}

void RecordingSoundEngine::playBackgroundMusic(const char* file, bool) { music.emplace_back(file ? file : ""); }

void RecordingSoundEngine::uncacheAllExcept(int id) {
    uncacheCalls.push_back(id);
    // Read at the moment of the call, so entry i gives the language in force when uncacheCalls[i]
    // was made.
    languagesAtUncache.push_back(zl::Shared::langString);
}

void resetTranslator() {
    // The translator never forgets its folders; tests need a new one each time.
    zl::tr.~Translator();
    // Rebuilds the object in the same storage, so the address of zl::tr stays valid while pointers
    // into its old contents do not.
    new (&zl::tr) zl::Translator();
}

void resetFrameworkState() {
    using zl::Shared;
    Shared::gameId.clear();
    Shared::gameLevelsCount = Shared::gameExtraLevelsCount = 0;
    Shared::retinaAllowed = Shared::retinaGame = true;
    Shared::retinaModeSet = Shared::fakeRetinaGame = false;
    Shared::rtlAllowed = Shared::rtlActive = false;
    Shared::langString.clear();
    Shared::paths.clear();
    Shared::customPaths.clear();
    Shared::packages.clear();
    Shared::achievementsInstance = nullptr;
    Shared::profileNumberOfChilds = 0;
    Shared::lastIncrementedPoints = 0;
    Shared::lastIncrementRight = false;

    using zl::Debugger;
    Debugger::_environment = 0;
    for (bool* flag : {&Debugger::flag1, &Debugger::flag2, &Debugger::flag3, &Debugger::flag4, &Debugger::flag5,
                       &Debugger::flag6, &Debugger::flag7, &Debugger::flag8, &Debugger::flag9})
        *flag = false;
    Debugger::languageOnOff = false;
    Debugger::languageText.clear();
    Debugger::debugerInitialized = false;
    if (Debugger::_ofstream.is_open()) Debugger::_ofstream.close();

    resetTranslator();
}

void FrameworkStateTest::SetUp() {
    TempPackageTest::SetUp();
    engine::FileUtils::getInstance()->setWritablePath(writableDir.withSlash());
    // Reloaded only after the writable path has moved to this test's folder.
    engine::UserDefault::reload();
    zl::DataStorage::data.clear();
    engine::Device::reset();
    resetFrameworkState();
    resetAchievementStores();
    previousSound_ = zl::SoundsController::shared()->getAudioEngine();
    zl::SoundsController::shared()->setAudioEngine(&sound);
}

void FrameworkStateTest::TearDown() {
    settleAccountRequests();
    // The recorder is a member of this fixture, so the shared controller must let go of it before
    // the fixture is destroyed.
    zl::SoundsController::shared()->setAudioEngine(previousSound_);
    resetFrameworkState();
    zl::DataStorage::data.clear();
    engine::UserDefault::reload();
    TempPackageTest::TearDown();
}

} // namespace support
