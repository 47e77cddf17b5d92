/*
 * Gives a sprite its own swallowing touch listener for as long as it is on screen. onEnter()
 * registers the listener, and removeListener() undoes that from onExit(), from the destructor and
 * before a new registration, so at most one exists at a time. The tag is read at each touch, so
 * changing it takes effect at once.
 */
#include "game/MyClickableSprite.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Touch.h"

MyClickableSprite* MyClickableSprite::create(const std::string& file, bool flag) {
    auto* sprite = new MyClickableSprite(flag);
    if (!sprite->initWithFile(file)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

MyClickableSprite* MyClickableSprite::create(bool flag) {
    auto* sprite = new MyClickableSprite(flag);
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

MyClickableSprite::~MyClickableSprite() { removeListener(); }

void MyClickableSprite::onEnter() {
    engine::Sprite::onEnter();
    removeListener();
    listener_ = engine::EventListenerTouchOneByOne::create();
    // Balanced by the release in removeListener(), which keeps the pointer valid in between.
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_, kTouchPriority);
}

void MyClickableSprite::onExit() {
    removeListener();
    engine::Sprite::onExit();
}

void MyClickableSprite::removeListener() {
    if (!listener_) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
    listener_ = nullptr;
}

bool MyClickableSprite::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Returning false leaves the touch to other listeners; the parent is needed for the conversion
    // below.
    if (getTag() != kClickableTag || !getParent()) return false;
    // The bounding box is in the parent's space, so the point is converted to that space first.
    if (!getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch->getLocation()))) return false;
    engine::log("Bonus scene bonus item click");
    return true;
}
