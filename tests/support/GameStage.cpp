/*
 * Extends the dialog stage with fresh framework, game and Java state, a recording sound engine and
 * a log capture. Time passes through frames(), which steps the stage and then delivers the Java
 * answers due at the new stage time. TearDown takes the stage down first and resets the shared
 * state afterwards.
 */
#include "support/GameStage.h"

#include <cmath>

#include "audio/SoundsController.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "game/LevelManager.h"
#include "game/Paint.h"
#include "game/Preloader.h"
#include "game/Util.h"
#include "support/Jvm.h"
#include "support/Paths.h"

namespace support {

void resetGameState() {
    LevelManager::currLevel = 0;
    Paint::id = -1;
    Paint::clickPosition = engine::Vec2{0.f, 0.f};
    Util::buildColorTables();
}

void GameStageTest::SetUp() {
    DialogStageTest::SetUp();
    resetFrameworkState();
    resetGameState();
    resetJava();
    // Package-relative, as the app sets them: shader files are compiled only
    // when they resolve inside the package.
    engine::FileUtils::getInstance()->setSearchPaths({"SD", "zlSD"});
    previousSound_ = zl::SoundsController::shared()->getAudioEngine();
    zl::SoundsController::shared()->setAudioEngine(&sound);
    log = std::make_unique<engine::LogCapture>();
    // Taken at the end of set-up, so stageSeconds() counts from here: 1,500,000 microseconds later
    // it returns 1.5.
    startMicros_ = engine::Clock::nowMicroseconds();
}

void GameStageTest::TearDown() {
    DialogStageTest::TearDown();
    zl::SoundsController::shared()->setAudioEngine(previousSound_);
    log.reset();
    resetJava();
    resetGameState();
    resetFrameworkState();
}

double GameStageTest::stageSeconds() const {
    return static_cast<double>(engine::Clock::nowMicroseconds() - startMicros_) / 1e6;
}

void GameStageTest::preloadGameAnimations() {
    Preloader* preloader = Preloader::shared();
    preloader->preloadBirdie(nullptr, nullptr);
    preloader->preloadStain(nullptr, nullptr);
    preloader->preloadPaths();
    frames(2);
}

void GameStageTest::frames(int count, float dt) {
    // Steps one frame at a time instead of passing count on, so an answer that falls due midway
    // arrives between two frames and not after the last.
    for (int i = 0; i < count; ++i) {
        StageTest::frames(1, dt);
        (void)runJavaAnswers(stageSeconds());
    }
}

void GameStageTest::run(float seconds, float dt) {
    // Repeated from the base because frames() is not virtual: the base's run() would step frames
    // without delivering Java answers. With seconds = 1 and dt = 0.25 this makes 4 + 1 = 5 frames.
    frames(static_cast<int>(std::ceil(seconds / dt)) + 1, dt);
}

} // namespace support
