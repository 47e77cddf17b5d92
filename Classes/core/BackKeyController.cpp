#include "core/BackKeyController.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"

namespace zl {

BackKeyController* BackKeyController::shared() {
    static BackKeyController* instance = new BackKeyController;  // never destroyed
    return instance;
}

// Both dispatchers listen at the same fixed priority; the engine keeps equal
// priorities in registration order, so the one made first sees keys first.
BackKeyController::BackKeyController() : listener_(engine::EventListenerKeyboard::create()) {
    listener_->retain();
    listener_->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) { keyBackClicked(code, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_, 1);
}

BackKeyController::~BackKeyController() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
}

void BackKeyController::addDelegate(BackKeyDelegate* delegate, int priority) { delegates_.add(delegate, priority); }
void BackKeyController::removeDelegate(BackKeyDelegate* delegate) { delegates_.remove(delegate); }

void BackKeyController::keyBackClicked(engine::KeyCode code, engine::Event* event) {
    if (code != engine::KeyCode::KEY_BACK) return;
    event->stopPropagation();
    gotoBack();
}

void BackKeyController::gotoBack() {
    delegates_.dispatch([](BackKeyDelegate* delegate) { return delegate->backPressed(); });
}

} // namespace zl
