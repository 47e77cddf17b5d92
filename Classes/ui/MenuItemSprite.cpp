/*
 * Wraps the engine's sprite item so that activation and press changes can run hooks. The factories
 * use make, which initialises the item and then stores the callback; initWithNormalSprite points
 * the engine at the virtual call(). From there preCallback runs before callbackFn_, and both are
 * looked up at each activation, so they may be replaced later.
 */
#include "ui/MenuItemSprite.h"

#include "engine/Sprite.h"

namespace zl {

MenuItemSprite* MenuItemSprite::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                       const Callback& callback) {
    return make<MenuItemSprite>(normal, selected, disabled, callback);
}

MenuItemSprite* MenuItemSprite::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled) {
    return make<MenuItemSprite>(normal, selected, disabled, nullptr);
}

MenuItemSprite* MenuItemSprite::create(engine::Node* normal, engine::Node* selected, const Callback& callback) {
    return make<MenuItemSprite>(normal, selected, nullptr, callback);
}

bool MenuItemSprite::initWithNormalSprite(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                          const engine::MenuItem::Callback& callback) {
    if (!engine::MenuItemSprite::initWithNormalSprite(normal, selected, disabled, nullptr)) return false;
    if (callback) callbackFn_ = callback;
    // Calls the engine's setter by its qualified name, since this class's setCallback would put
    // the lambda into callbackFn_ and make call() recurse endlessly.
    engine::MenuItem::setCallback([this](engine::Ref* sender) { call(sender); });
    return true;
}

void MenuItemSprite::call(engine::Ref* sender) {
    // Runs even when no callback is set, so the hook does not depend on callbackFn_.
    if (preCallback) preCallback();
    if (callbackFn_) callbackFn_(sender);
}

void MenuItemSprite::selected() {
    // The hook comes before the engine's handling, so it sees the item in its state before the
    // change; unselected() keeps the same order.
    if (selectedCallback) selectedCallback();
    engine::MenuItemSprite::selected();
}

void MenuItemSprite::unselected() {
    if (unselectedCallback) unselectedCallback();
    engine::MenuItemSprite::unselected();
}

void MenuItemSprite::replaceImages(const char* normal, const char* selected, const char* disabled) {
    auto frame = [](const char* name) -> engine::Node* {
        return name ? engine::Sprite::createWithSpriteFrameName(name) : nullptr;
    };
    replaceImages(frame(normal), frame(selected), frame(disabled));
}

void MenuItemSprite::replaceImages(engine::Node* normal, engine::Node* selected, engine::Node* disabled) {
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
}

} // namespace zl
