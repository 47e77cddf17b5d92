/*
 * Makes an animation act as a button. create() stores a target and a member function, onEnter()
 * registers a touch listener, and onTouchEnded() calls the target when the finger lifts inside the
 * current bounding box. onExit() takes the listener away again, because its lambdas capture this.
 * The target is a plain pointer, so whoever passes it must keep it alive while taps can arrive.
 */
#include "game/MyAdvAnimatedSprite.h"

#include "QMAPlayer/QMACore.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"

MyAdvAnimatedSprite::MyAdvAnimatedSprite() = default;
MyAdvAnimatedSprite::~MyAdvAnimatedSprite() = default;

MyAdvAnimatedSprite* MyAdvAnimatedSprite::create(const std::string& file, engine::Ref* target, Selector selector) {
    auto* sprite = new MyAdvAnimatedSprite();
    if (!sprite->init(file, 1.0f)) {
        // Not yet autoreleased at this point, so a failed object is deleted directly.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    sprite->target = target;
    sprite->selector = selector;
    sprite->touchEnabled = true;
    sprite->scheduleUpdate();
    return sprite;
}

void MyAdvAnimatedSprite::setBoundingBox() { touchBox = getBoundingBox(); }

bool MyAdvAnimatedSprite::onTouchBegan(engine::Touch*, engine::Event*) {
    setBoundingBox();
    // Claims the touch wherever it lands, since a refused touch would never deliver its end event.
    return true;
}

void MyAdvAnimatedSprite::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Measured again because the sprite may have moved or changed size during the touch.
    setBoundingBox();
    if (touchBox.containsPoint(touch->getLocation()) && touchEnabled && target && selector) (target->*selector)(this);
}

void MyAdvAnimatedSprite::onEnter() {
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touchListener,
                                                                                             touchPriority);
    qmaAnimatedSprite::onEnter();
}

void MyAdvAnimatedSprite::onExit() {
    if (touchListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
        touchListener = nullptr;
    }
    qmaAnimatedSprite::onExit();
}
