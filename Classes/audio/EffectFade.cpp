/*
 * Drives an effect's volume through SoundsController, from the level found when the action starts.
 */
#include "audio/EffectFade.h"

#include "audio/SoundsController.h"

namespace zl {

EffectFade* EffectFade::create(float duration, int effectId, float targetVolume, bool stopAtEnd) {
    auto* action = new EffectFade();
    if (!action->initWithDuration(duration)) {
        delete action;
        return nullptr;
    }
    // Set only after initialisation succeeds; a failed action is deleted and null returned.
    action->effectId_ = effectId;
    action->target_ = targetVolume;
    action->stopAtEnd_ = stopAtEnd;
    action->autorelease();
    return action;
}

void EffectFade::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    start_ = SoundsController::shared()->getEffectVolume(effectId_);
}

void EffectFade::update(float t) {
    // From 0.8 to 0.2, t = 0.5 gives 0.8 + 0.5 * -0.6 = 0.5.
    SoundsController::shared()->setEffectVolume(effectId_, start_ + t * (target_ - start_));
}

void EffectFade::stop() {
    if (stopAtEnd_) SoundsController::shared()->stopEffect(static_cast<unsigned>(effectId_));
    engine::ActionInterval::stop();
}

} // namespace zl
