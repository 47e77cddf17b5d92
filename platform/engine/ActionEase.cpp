/*
 * Wraps an interval action and bends its progress through a curve. The wrapper alone is stepped
 * and keeps the time; the inner action is started, updated and stopped through it, so its own
 * elapsed time does not advance.
 */
#include "engine/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) return false;
    // The wrapper's own reference, given back in the destructor.
    inner->retain();
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end bypasses the curve, so the inner action finishes at exactly 1 whatever the rounding.
    inner_->update(t >= 1.f ? 1.f : ease(t));
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    return inner ? createAutoreleased<EaseIn>(inner, rate) : nullptr;
}

float EaseIn::ease(float t) const {
    // With rate 2, 0.5 becomes 0.25: a slow start.
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    return inner ? createAutoreleased<EaseOut>(inner, rate) : nullptr;
}

float EaseOut::ease(float t) const {
    return std::pow(t, 1.f / rate_);
}

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    return inner ? createAutoreleased<EaseSineOut>(inner) : nullptr;
}

float EaseSineOut::ease(float t) const {
    return std::sin(t * std::numbers::pi_v<float> / 2.f);
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* inner) {
    return inner ? createAutoreleased<EaseBackInOut>(inner) : nullptr;
}

float EaseBackInOut::ease(float t) const {
    constexpr float overshoot = 1.70158f * 1.525f;
    t *= 2.f;
    // The curve leaves 0..1: an input of 0.25 gives about -0.1, so inner actions must accept such
    // progress.
    if (t < 1.f) return (t * t * ((overshoot + 1.f) * t - overshoot)) / 2.f;
    t -= 2.f;
    return (t * t * ((overshoot + 1.f) * t + overshoot)) / 2.f + 1.f;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    return inner ? createAutoreleased<EaseElasticOut>(inner, period) : nullptr;
}

float EaseElasticOut::ease(float t) const {
    if (t <= 0.f || t >= 1.f) return t;
    // The quarter-period shift makes the curve first reach 1 at t = period / 4. With period 0.3
    // that is 0.075, and at 0.15 it overshoots to about 1.35.
    const float s = period_ / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * std::numbers::pi_v<float> / period_) + 1.f;
}

} // namespace engine

namespace engine {
namespace {
// An inner action that cannot be cloned is shared, so the two wrappers then drive one instance and
// should not run at the same time.
ActionInterval* cloneOrShare(ActionInterval* inner) {
    ActionInterval* copy = inner->clone();
    return copy ? copy : inner;
}
} // namespace

EaseIn* EaseIn::clone() const { return create(cloneOrShare(inner_), rate_); }
EaseOut* EaseOut::clone() const { return create(cloneOrShare(inner_), rate_); }
EaseSineOut* EaseSineOut::clone() const { return create(cloneOrShare(inner_)); }
EaseBackInOut* EaseBackInOut::clone() const { return create(cloneOrShare(inner_)); }
EaseElasticOut* EaseElasticOut::clone() const { return create(cloneOrShare(inner_), period_); }

} // namespace engine
