#include "core/KeyController.h"

#include "core/BackKeyController.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Sprite.h"

namespace zl {

KeyController* KeyController::shared() {
    // The back key must be taken before this dispatcher sees it.
    BackKeyController::shared();
    static KeyController* instance = new KeyController;  // never destroyed
    return instance;
}

KeyController::KeyController() : listener_(engine::EventListenerKeyboard::create()) {
    listener_->retain();
    listener_->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) { keyClicked(code, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_, 1);
}

KeyController::~KeyController() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
}

void KeyController::addDelegate(KeyDelegate* delegate, int priority) { delegates_.add(delegate, priority); }
void KeyController::removeDelegate(KeyDelegate* delegate) { delegates_.remove(delegate); }

void KeyController::keyClicked(engine::KeyCode code, engine::Event* event) {
    event->stopPropagation();
    onClick(code);
}

void KeyController::onClick(engine::KeyCode code) {
    const engine::KeyCode delivered = code == engine::KeyCode::KEY_ENTER ? engine::KeyCode::KEY_DPAD_CENTER : code;
    delegates_.dispatch([delivered](KeyDelegate* delegate) { return delegate->keyPressed(delivered); });
}

engine::Sprite* KeyController::createFocus() {
    engine::Sprite* focus = engine::Sprite::create("images/focus.png");
    if (!focus) return nullptr;
    focus->setAnchorPoint(engine::Vec2(0.25f, 0.9f));
    focus->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.4f, 1.2f), engine::ScaleTo::create(0.4f, 1.0f))));
    return focus;
}

} // namespace zl
