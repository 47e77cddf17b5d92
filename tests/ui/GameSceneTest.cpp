/*
 * Checks how a GameScene drives the shared gameplay timer: entering the scene starts the clock,
 * leaving it stops the clock and stores what is left, and running out opens a dialog. The timer is
 * a singleton, so each test sets its own limit before adding the scene, then steps time with run()
 * or frames().
 */
#include "ui/GameScene.h"

#include <gtest/gtest.h>

#include "core/DataStorage.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "parents/ZeltoAccountController.h"
#include "support/DialogStage.h"
#include "ui/DialogManager.h"
#include "ui/GameplayTimer.h"

namespace {

using zl::GameplayTimer;

class Level : public zl::GameScene {};

class GameSceneTest : public support::DialogStageTest {
protected:
    void TearDown() override {
        // The callback set by a test captures a local by reference, so it must not outlive that
        // test.
        zl::ZeltoAccountController::setGotoMenuCallback(nullptr);
        DialogStageTest::TearDown();
    }
    static GameplayTimer* timer() { return GameplayTimer::getInstance(); }
};

TEST_F(GameSceneTest, TheClockRunsFromEnterToExit) {
    timer()->setTimer(true, 600000);
    auto* level = engine::createAutoreleased<Level>();
    scene()->addChild(level);
    EXPECT_TRUE(timer()->isRunning());
    run(30.f);
    level->removeFromParent();
    EXPECT_FALSE(timer()->isRunning());
    const int left = zl::DataStorage::get<int>("gameplayTimerCurrentVaule", zl::PersistentData, 0);
    // 600000 ms less 30 s is 570000; the 100 ms below that allow for extra frame time.
    EXPECT_LE(left, 570000);
    EXPECT_GE(left, 569900);
}

TEST_F(GameSceneTest, RunningOutOpensTheDialogWhoseCloseGoesToTheMenu) {
    int toMenu = 0;
    zl::ZeltoAccountController::setGotoMenuCallback([&] { ++toMenu; });
    timer()->setTimer(true, 1000);
    scene()->addChild(engine::createAutoreleased<Level>());
    run(0.5f);
    EXPECT_TRUE(zl::DialogManager::getInstance()->getStack().empty());
    // 1.1 s in all, just past the 1000 ms limit.
    run(0.6f);
    ASSERT_EQ(zl::DialogManager::getInstance()->getStack().size(), 1u);
    EXPECT_FALSE(timer()->isRunning());
    frames(5);  // the paused scene checks no more
    EXPECT_EQ(zl::DialogManager::getInstance()->getStack().size(), 1u);
    support::pressBack();
    EXPECT_EQ(toMenu, 1);
    EXPECT_TRUE(zl::DialogManager::getInstance()->getStack().empty());
}

TEST_F(GameSceneTest, AnInactiveLimitNeverChecks) {
    // Zero left would count as run out if the limit were active.
    timer()->setTimer(false, 0);
    scene()->addChild(engine::createAutoreleased<Level>());
    frames(3);
    EXPECT_TRUE(zl::DialogManager::getInstance()->getStack().empty());
}

} // namespace
