/*
 * Holds the outgoing scene for the given duration and then cuts to the incoming one. onEnter()
 * runs a sequence that waits, shows and enters the incoming scene, then calls finish(), which
 * resets both scenes' transforms and schedules the actual switch.
 */
#include "ui/TransitionReplaceScene.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "ui/CallFunc.h"

namespace zl {

TransitionReplaceScene* TransitionReplaceScene::create(float duration, engine::Scene* inScene) {
    auto* transition = new TransitionReplaceScene();
    transition->initWithDuration(duration, inScene);
    transition->autorelease();
    return transition;
}

void TransitionReplaceScene::onEnter() {
    // Entered as a plain scene: the incoming scene enters only after the wait.
    engine::Scene::onEnter();
    setTag(kTag);
    outScene_->onExitTransitionDidStart();
    inScene_->setVisible(false);
    runAction(engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(duration_),
                                       CallFunc::create([this] {
                                           // Made visible and entered before finish() runs, so the
                                           // incoming scene is already live when the switch is
                                           // made.
                                           inScene_->setVisible(true);
                                           inScene_->onEnter();
                                       }),
                                       CallFunc::create([this] { finish(); })));
}

void TransitionReplaceScene::finish() {
    inScene_->setVisible(true);
    inScene_->setPosition(0.f, 0.f);
    inScene_->setScale(1.f);
    inScene_->setRotation(0.f);
    outScene_->setPosition(0.f, 0.f);
    outScene_->setScale(1.f);
    outScene_->setRotation(0.f);
    // The zero delay leaves the switch to the scheduler, so it does not happen inside the action
    // that called finish().
    scheduleOnce([this](float dt) { setNewScene(dt); }, 0.f, "transition.setNewScene");
}

} // namespace zl
