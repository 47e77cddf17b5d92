/*
 * Adds a touch listener to the player for as long as the node is on screen, and answers a touch in
 * the rectangle with an optional analytics event and the colour's sound. The listener is retained
 * in onEnter() and let go in removeListener().
 */
#include "game/TouchableAnimation.h"

#include "QMAPlayer/QMACore.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"
#include "game/Util.h"
#include "platform/FlurryAnalytics.h"

TouchableAnimation* TouchableAnimation::create(const std::string& file) { return createAs<TouchableAnimation>(file); }

bool TouchableAnimation::init(const std::string& path, float quality) {
    if (!QMA::Player::init(path, quality)) return false;
    touchEnabled_ = true;
    eventName_.clear();
    touchableRect_ = engine::Rect();
    scheduleUpdate();
    return true;
}

TouchableAnimation::~TouchableAnimation() { removeListener(); }

bool TouchableAnimation::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The rectangle is in node coordinates, so the touch is converted before the test.
    const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    if (touchableRect_.containsPoint(p) && touchEnabled_) {
        if (!eventName_.empty()) FlurryAnalytics::logEvent(eventName_);
        Util::playSoundForColor(getColor());
    }
    return true;
}

void TouchableAnimation::setCallback(ClipEnd callback) { QMA::Player::setCallback(std::move(callback)); }

void TouchableAnimation::onEnter() {
    QMA::Player::onEnter();
    // Entering twice without an exit would otherwise lose the first listener and its reference.
    removeListener();
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void TouchableAnimation::onExit() {
    removeListener();
    QMA::Player::onExit();
}

void TouchableAnimation::removeListener() {
    // onExit() and the destructor both come here, so the second call must find nothing left to
    // release.
    if (listener_ == nullptr) return;
    getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
    listener_ = nullptr;
}
