/*
 * Gives a sprite begin, end and cancel callbacks for touches that start inside its rectangle.
 * Every entry to the stage registers a fresh listener and every exit removes it;
 * setTouchPriority() swaps in another one. The end and cancel handlers make no position test,
 * since onTouchBegan() has already claimed the touch. No lock is shared between sprites.
 */
#include "ui/TouchableSpriteWithCallbacks.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"

namespace zl {

TouchableSpriteWithCallbacks* TouchableSpriteWithCallbacks::create() {
    return engine::createAutoreleasedWith<TouchableSpriteWithCallbacks>(
        [](TouchableSpriteWithCallbacks* s) { return s->init(); });
}

TouchableSpriteWithCallbacks* TouchableSpriteWithCallbacks::create(const std::string& file, const Callback& begin,
                                                                   const Callback& end) {
    // The callbacks are stored only after the image has loaded; returning false here makes the
    // creation fail.
    return engine::createAutoreleasedWith<TouchableSpriteWithCallbacks>([&](TouchableSpriteWithCallbacks* s) {
        if (!s->initWithFile(file)) return false;
        s->begin_ = begin;
        s->end_ = end;
        return true;
    });
}

TouchableSpriteWithCallbacks* TouchableSpriteWithCallbacks::createWithSpriteFrameName(const std::string& frameName) {
    return engine::createAutoreleasedWith<TouchableSpriteWithCallbacks>(
        [&](TouchableSpriteWithCallbacks* s) { return s->initWithSpriteFrameName(frameName); });
}

TouchableSpriteWithCallbacks::~TouchableSpriteWithCallbacks() { removeListener(); }

// Replaces the current listener, so at most one is registered at a time. A priority of 0 selects
// scene graph order, and any other value is used as a fixed priority.
void TouchableSpriteWithCallbacks::registerListener(int fixedPriority, bool swallow) {
    removeListener();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    if (fixedPriority == 0) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    } else {
        getEventDispatcher()->addEventListenerWithFixedPriority(listener, fixedPriority);
    }
    // Our own reference keeps listener_ valid until removeListener() gives it back.
    listener->retain();
    listener_ = listener;
}

void TouchableSpriteWithCallbacks::removeListener() {
    if (!listener_) return;
    getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
    listener_ = nullptr;
}

// Entering goes back to scene graph order without swallowing. Call setTouchPriority() after the
// sprite has entered, and again after each new entry.
void TouchableSpriteWithCallbacks::onEnter() {
    Sprite::onEnter();
    registerListener(0, false);
}

void TouchableSpriteWithCallbacks::onExit() {
    removeListener();
    Sprite::onExit();
}

void TouchableSpriteWithCallbacks::setTouchPriority(int priority, bool swallow) {
    registerListener(priority, swallow);
}

// Assumes a centred sprite: position (100, 50) and size 40 x 20 give (80, 40, 40, 20).
engine::Rect TouchableSpriteWithCallbacks::rect() const {
    const engine::Size s = getContentSize();
    return {position_.x - s.width / 2.f, position_.y - s.height / 2.f, s.width, s.height};
}

bool TouchableSpriteWithCallbacks::containsTouchLocation(engine::Touch* touch) const {
    const engine::Vec2 location = touch->getLocation();
    const engine::Vec2 local = parent_ ? parent_->convertToNodeSpace(location) : location;
    return rect().containsPoint(local);
}

bool TouchableSpriteWithCallbacks::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Refusing the touch here means that neither its end nor its cancellation reaches this sprite.
    if (!containsTouchLocation(touch)) return false;
    callCloseCallbackBegin(this);
    return true;
}

void TouchableSpriteWithCallbacks::onTouchEnded(engine::Touch*, engine::Event*) { callCloseCallbackEnd(this); }

void TouchableSpriteWithCallbacks::onTouchCancelled(engine::Touch*, engine::Event*) {
    if (cancel_) cancel_(this);
}

void TouchableSpriteWithCallbacks::callCloseCallbackBegin(engine::Ref* sender) {
    if (begin_) begin_(sender);
}

void TouchableSpriteWithCallbacks::callCloseCallbackEnd(engine::Ref* sender) {
    if (end_) end_(sender);
}

} // namespace zl
