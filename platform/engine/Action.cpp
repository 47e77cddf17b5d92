/*
 * Keeps the target and progress state of actions: a start resets it, and steps turn elapsed time
 * into calls to update.
 */
#include "engine/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target_ = target;
}

void Action::stop() {
    // The original target stays readable after the stop.
    target_ = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(duration, 0.f);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.f;
    stepped_ = false;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    stepped_ = true;
    // Half a second into a two-second action gives 0.25; zero duration goes straight to 1,
    // avoiding a division by zero.
    const float t = duration_ > 0.f ? std::clamp(elapsed_ / duration_, 0.f, 1.f) : 1.f;
    update(t);
}

bool ActionInterval::isDone() const {
    return stepped_ && elapsed_ >= duration_;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_) return;
    done_ = true;
    update(1.f);
}

} // namespace engine
