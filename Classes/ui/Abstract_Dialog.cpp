/*
 * Gives dialogs their shared behaviour: opening and closing through DialogManager, and holding
 * touches and keys while on stage. onEnter() registers a touch listener and two key delegates, and
 * onExit() removes all three, so the two must stay in step. close() runs the callback before the
 * manager closes the dialog.
 */
#include "ui/Abstract_Dialog.h"

#include "core/BackKeyController.h"
#include "core/KeyController.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "ui/DialogManager.h"

namespace zl {

Abstract_Dialog::~Abstract_Dialog() {
    // Destroying a dialog does not run its callback; only close() does.
    closeCallback_ = nullptr;
    DialogManager::getInstance()->forget(this);
}

void Abstract_Dialog::open() { DialogManager::getInstance()->showDialog(this); }

void Abstract_Dialog::close() {
    // The callback or the removal from the scene may drop the last reference
    // while a button or key handler of this dialog is still on the stack.
    retain();
    if (closeCallback_) closeCallback_();
    DialogManager::getInstance()->closeDialog(this);
    // Balances the retain() above, but later, as the calling handler still uses this object.
    autorelease();
}

bool Abstract_Dialog::backPressed() {
    close();
    return true;
}

bool Abstract_Dialog::keyPressed(engine::KeyCode) { return true; }

void Abstract_Dialog::onEnter() {
    engine::Layer::onEnter();
    setIgnoreAnchorPointForPosition(false);

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // The handlers capture a bare `this`, so the listener must be removed before the dialog is
    // gone.
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);

    const auto& stack = DialogManager::getInstance()->getStack();
    // Takes the priority of the last dialog on the stack, or the base value when there is none;
    // both delegates register one above it.
    const int below = stack.empty() ? kPriorityBase : stack.back()->dialogPriority();
    BackKeyController::shared()->addDelegate(static_cast<BackKeyDelegate*>(this), below + 1);
    KeyController::shared()->addDelegate(static_cast<KeyDelegate*>(this), below + 1);
}

void Abstract_Dialog::onExit() {
    engine::Layer::onExit();
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
    BackKeyController::shared()->removeDelegate(static_cast<BackKeyDelegate*>(this));
    KeyController::shared()->removeDelegate(static_cast<KeyDelegate*>(this));
}

// Returning true claims the touch, and with swallowing on, nodes underneath do not receive it.
bool Abstract_Dialog::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
void Abstract_Dialog::onTouchMoved(engine::Touch*, engine::Event*) {}
void Abstract_Dialog::onTouchEnded(engine::Touch*, engine::Event*) {}
void Abstract_Dialog::onTouchCancelled(engine::Touch*, engine::Event*) {}

} // namespace zl
