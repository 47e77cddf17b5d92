#pragma once

#include <memory>

#include "engine/Log.h"
#include "support/DialogStage.h"
#include "support/FrameworkState.h"

namespace support {

// The stage the game's tests run on: a dialog stage (GL, the package, an
// empty store, manual clock) with the app's search paths ("SD", then
// "zlSD", then the package root), the framework's and the game's
// process-wide state at their start values, a recording sound back-end, a
// log capture and a fresh Java side whose answers arrive as frames pass.
class GameStageTest : public DialogStageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // As the stage's, and the Java answers due by then are delivered.
    void frames(int count = 1, float dt = 1.f / 60.f);
    void run(float seconds, float dt = 1.f / 60.f);

    // Asks the game's preloader for the crack, the pots' and the cloth's
    // animations and the flight paths, and pumps the frame their steps run on.
    void preloadGameAnimations();

    // Stage time since set-up (the Java side's clock).
    [[nodiscard]] double stageSeconds() const;

    RecordingSoundEngine sound;
    std::unique_ptr<engine::LogCapture> log;

private:
    zl::SoundEngine::Abstract_SoundEngine* previousSound_ = nullptr;
    long long startMicros_ = 0;
};

// The game's process-wide state at its start values: the level in play, the
// selected pot and last release point, and the colour tables.
void resetGameState();

} // namespace support
