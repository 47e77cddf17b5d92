/*
 * Dims the visible area and turns a touch or the back key into a call of the stored callback. The
 * touch listener and the back-key registration last from onEnter to onExit, so the layer reacts
 * only while it is on stage. Both inputs end in fire(), the touch through an action and the back
 * key directly.
 */
#include "parents/ScreenFader.h"

#include "core/BackKeyController.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/InstantActions.h"

namespace zl {

ScreenFader* ScreenFader::create(Callback callback) {
    auto* fader = new ScreenFader();
    if (!fader->initWithCallback(std::move(callback))) {
        delete fader;
        return nullptr;
    }
    fader->autorelease();
    return fader;
}

bool ScreenFader::initWithCallback(Callback callback) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, kOpacity), visible.width, visible.height)) return false;
    callback_ = std::move(callback);
    return true;
}

void ScreenFader::onEnter() {
    engine::LayerColor::onEnter();
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        // Deferred: the callback may remove this layer.
        runAction(engine::CallFunc::create([this] { fire(); }));
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    BackKeyController::shared()->addDelegate(this, kBackPriority);
}

void ScreenFader::onExit() {
    if (listener_) {
        getEventDispatcher()->removeEventListener(listener_);
        listener_ = nullptr;
    }
    BackKeyController::shared()->removeDelegate(this);
    // Drops a fire() still queued by a touch, so that the callback does not run for a layer that
    // has left.
    stopAllActions();
    engine::LayerColor::onExit();
}

bool ScreenFader::backPressed() {
    fire();
    return true;
}

void ScreenFader::fire() {
    // The callback may free this layer; keep it to the end of the call.
    retain();
    // The local copy keeps the function object alive while it runs, even if the callback replaces
    // callback_.
    if (const Callback callback = callback_) callback();
    // Balances the retain through the pool, so the layer is not destroyed inside its own running
    // action.
    autorelease();
}

} // namespace zl
