/*
 * Carries out actions that take effect in a single update: moving, showing or hiding the target,
 * or calling a function. The time passed to update is ignored, and clones are built through create
 * from the stored parameters, so they share no state with the run of the original.
 */
#include "engine/InstantActions.h"

#include "engine/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    return createAutoreleased<Place>(position);
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Show* Show::create() {
    return createAutoreleased<Show>();
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

void CallFunc::update(float) {
    if (!function_) return;
    RefGuard keep(this);  // the call may drop the last reference to this action
    // A local copy keeps the callable alive even if the call gives this action another function.
    auto function = function_;
    function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased<CallFuncN>(std::move(function));
}

void CallFuncN::update(float) {
    if (!function_) return;
    RefGuard keep(this);
    auto function = function_;
    // The target is passed on as it is, null included.
    function(target_);
}

} // namespace engine

namespace engine {

Place* Place::clone() const { return create(position_); }
Show* Show::clone() const { return create(); }
Hide* Hide::clone() const { return create(); }
// The callable is copied with what it captured by value; captured pointers still refer to the same
// objects.
CallFunc* CallFunc::clone() const { return create(function_); }
CallFuncN* CallFuncN::clone() const { return create(function_); }

} // namespace engine
