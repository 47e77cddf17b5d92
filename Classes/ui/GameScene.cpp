/*
 * Ties the play-time clock to the scene's time on stage: entering starts it, leaving stops it, and
 * each update asks it whether the time is up, passing the callback for the dialog's close.
 */
#include "ui/GameScene.h"

#include "core/Chain.h"
#include "parents/ZeltoAccountController.h"
#include "ui/GameplayTimer.h"

namespace zl {

GameScene::~GameScene() { timeoutCallback_ = nullptr; }

void GameScene::onEnter() {
    engine::Layer::onEnter();
    // Entering resets the callback, so an updateCallback() made before this point is lost.
    timeoutCallback_ = ZeltoAccountController::getGotoMenuCallback();
    GameplayTimer::getInstance()->run();
    scheduleUpdate();
}

void GameScene::onExit() {
    unscheduleUpdate();
    GameplayTimer::getInstance()->stop();
    engine::Layer::onExit();
}

void GameScene::pause() { unscheduleUpdate(); }

void GameScene::resume() {
    // Cleared first, so resuming a scene that was never paused leaves one update scheduled.
    unscheduleUpdate();
    scheduleUpdate();
}

void GameScene::update(float) {
    GameplayTimer* timer = GameplayTimer::getInstance();
    if (timer->isActive()) (void)timer->checkTimeout("level", timeoutCallback_, {});
}

void GameScene::updateCallback(std::function<void()> fn) {
    timeoutCallback_ = chain(std::move(fn), ZeltoAccountController::getGotoMenuCallback());
}

} // namespace zl
