/*
 * Makes an autoreleased action that keeps a copy of a function and calls it on update.
 */
#include "ui/CallFunc.h"

namespace zl {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    auto* action = new CallFunc();
    action->function_ = function;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const { return create(function_); }

void CallFunc::update(float) { function_(); }

} // namespace zl
