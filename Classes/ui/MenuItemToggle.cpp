/*
 * Builds toggles from a null-ended argument list, a vector or a single item, and passes them to
 * make() in the header. The createWithTarget forms ask make() to bind, so an activation reaches
 * the virtual call(), which runs the stored callback. The create() forms pass no callback and do
 * not bind.
 */
#include "ui/MenuItemToggle.h"

namespace zl {

// Reads pointers until the first null, so a null first item gives an empty list. The caller runs
// va_start and va_end around it.
engine::Vector<engine::MenuItem*> MenuItemToggle::collect(engine::MenuItem* first, va_list args) {
    engine::Vector<engine::MenuItem*> items;
    for (engine::MenuItem* item = first; item; item = va_arg(args, engine::MenuItem*)) items.pushBack(item);
    return items;
}

void MenuItemToggle::bindCall() {
    // The qualified name bypasses this class's setCallback, which only stores. Because the lambda
    // looks up callbackFn_ through call() at each activation, a callback set later takes effect
    // without binding again.
    engine::MenuItem::setCallback([this](engine::Ref* sender) { call(sender); });
}

MenuItemToggle* MenuItemToggle::createWithTarget(const Callback& callback, engine::MenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    engine::Vector<engine::MenuItem*> items = collect(item, args);
    va_end(args);
    return make<MenuItemToggle>(callback, items, true);
}

MenuItemToggle* MenuItemToggle::createWithTarget(const Callback& callback,
                                                 const engine::Vector<engine::MenuItem*>& items) {
    return make<MenuItemToggle>(callback, items, true);
}

MenuItemToggle* MenuItemToggle::createWithTarget(engine::Ref*, const Callback& callback,
                                                 const engine::Vector<engine::MenuItem*>& items) {
    return make<MenuItemToggle>(callback, items, true);
}

MenuItemToggle* MenuItemToggle::create(engine::MenuItem* item) {
    engine::Vector<engine::MenuItem*> items;
    if (item) items.pushBack(item);
    return make<MenuItemToggle>(nullptr, items, false);
}

void MenuItemToggle::call(engine::Ref* sender) {
    // An empty callback is legal and does nothing.
    if (callbackFn_) callbackFn_(sender);
}

MenuItemToggleInOut* MenuItemToggleInOut::createWithTarget(const Callback& callback, engine::MenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    engine::Vector<engine::MenuItem*> items = collect(item, args);
    va_end(args);
    return make<MenuItemToggleInOut>(callback, items, true);
}

MenuItemToggleInOut* MenuItemToggleInOut::createWithTarget(const Callback& callback,
                                                           const engine::Vector<engine::MenuItem*>& items) {
    return make<MenuItemToggleInOut>(callback, items, true);
}

MenuItemToggleInOut* MenuItemToggleInOut::create(engine::MenuItem* item) {
    engine::Vector<engine::MenuItem*> items;
    if (item) items.pushBack(item);
    return make<MenuItemToggleInOut>(nullptr, items, false);
}

} // namespace zl
