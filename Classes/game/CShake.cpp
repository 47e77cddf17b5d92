/*
 * Shakes a node with random steps while the action runs: startWithTarget() notes the position,
 * update() adds to it and stop() restores it.
 */
#include "game/CShake.h"

#include <cstdlib>

#include "engine/Node.h"

float fgRangeRand(float min, float max) {
    constexpr double kTwoToMinus31 = 1.0 / 2147483648.0;
    // lrand48() stays below 2^31, so the factor stays below 1. With -4 and 4, a draw of 2^30 gives
    // 0.5 * 8 - 4 = 0.
    return static_cast<float>(static_cast<double>(lrand48()) * kTwoToMinus31 * (max - min) + min);
}

CShake* CShake::create(float duration, float strength) { return create(duration, strength, strength); }

CShake* CShake::create(float duration, float strengthX, float strengthY) {
    auto* shake = new CShake();
    if (!shake->initWithDuration(duration, strengthX, strengthY)) {
        delete shake;
        return nullptr;
    }
    shake->autorelease();
    return shake;
}

bool CShake::initWithDuration(float duration, float x, float y) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    strengthX = x;
    strengthY = y;
    return true;
}

// Only the settings are copied; the copy notes its own start position when it is run.
CShake* CShake::clone() const { return create(duration_, strengthX, strengthY); }

void CShake::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
}

void CShake::update(float) {
    if (!target_) return;
    const float dx = fgRangeRand(-strengthX, strengthX);
    const float dy = fgRangeRand(-strengthY, strengthY);
    target_->setPosition(target_->getPosition() + engine::Vec2{dx, dy});
}

void CShake::stop() {
    // Must come before the base stop(), which lets go of the target.
    if (target_) target_->setPosition(startPosition_);
    ActionInterval::stop();
}
