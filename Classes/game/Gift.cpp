/*
 * Shows a wrapped present that changes its picture with each counted tap and calls back when the
 * last wrapping is off. onEnter registers the touch listener and starts the shake timer,
 * onTouchBegan counts taps and swaps the sprite, and callCallback shuts both down before the
 * owner's callback runs. The tap count is one static shared by all gifts, and create sets it to
 * zero.
 */
#include "game/Gift.h"

#include "audio/SoundsController.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "game/CShake.h"
#include "platform/FlurryAnalytics.h"

int Gift::touches = 0;

namespace {
constexpr const char* kIdleKey = "Gift::checkIdle";
}

Gift* Gift::create(const std::string& image, Callback callback) {
    touches = 0;
    auto* gift = new Gift();
    if (!gift->init() || !gift->initWithFile(image)) {
        delete gift;
        return nullptr;
    }
    gift->autorelease();
    gift->unwrapped = std::move(callback);
    return gift;
}

Gift::~Gift() { removeListener(); }

bool Gift::initWithFile(const std::string& image) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    // Loading comes before the old picture is removed, so a failed load leaves the present as it
    // was.
    if (!sprite) return false;
    removeAllChildrenWithCleanup(true);
    sprite->setPosition(engine::Vec2::ZERO);
    addChild(sprite);
    setContentSize(sprite->getContentSize());
    return true;
}

void Gift::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    for (engine::Node* child : getChildren()) {
        if (dynamic_cast<engine::Sprite*>(child)) child->setOpacity(opacity);
    }
}

void Gift::fadeIn(float seconds) {
    for (engine::Node* child : getChildren()) {
        if (dynamic_cast<engine::Sprite*>(child)) child->runAction(engine::FadeIn::create(seconds));
    }
}

void Gift::startIdle() {
    stopIdle();
    lastTapTime = WallClockDate();
    // Scheduling afresh restarts the interval: a tap 3 s into the wait moves the next shake to 8
    // s.
    schedule([this](float dt) { checkIdle(dt); }, kIdleSeconds, kIdleKey);
}

void Gift::stopIdle() { unschedule(kIdleKey); }

void Gift::checkIdle(float) {
    runAction(CShake::create(kShakeSeconds, kShakeStrength));
    zl::SoundsController::shared()->playEffect("sounds/hrkani.mp3", {}, 128, false);
    lastTapTime = WallClockDate();
}

void Gift::callCallback() {
    removeListener();
    stopIdle();
    if (unwrapped) unwrapped();
}

void Gift::onEnter() {
    engine::Node::onEnter();
    removeListener();
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    startIdle();
}

void Gift::onExit() {
    // Dropping the callback frees whatever it captured; a gift that enters a scene again has no
    // callback left to run.
    unwrapped = nullptr;
    stopIdle();
    removeListener();
    engine::Node::onExit();
}

void Gift::removeListener() {
    if (!listener_) return;
    if (listener_->isRegistered()) getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
    listener_ = nullptr;
}

bool Gift::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (touch->getID() != 0 || !getParent()) return false;
    const engine::Vec2 p = getParent()->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = getContentSize();
    // The box is centred on the node's position, in the parent's space: a present at (100, 100)
    // sized 80 by 60 takes taps from (60, 70) to (140, 130).
    const engine::Rect box{getPositionX() - size.width / 2, getPositionY() - size.height / 2, size.width, size.height};
    if (!box.containsPoint(p)) return false;

    FlurryAnalytics::logEvent("GIFT click");
    ++touches;
    // Tap 2 plays paper2.mp3 and shows gift_2.png. Taps past the fourth are still swallowed but
    // change nothing.
    if (touches <= kTapsToUnwrap) {
        startIdle();
        const std::string n = std::to_string(touches);
        zl::SoundsController::shared()->playEffect(("sounds/paper" + n + ".mp3").c_str(), {}, 128, false);
        (void)initWithFile("gift_" + n + ".png");
        if (touches == kTapsToUnwrap) callCallback();
    }
    return true;
}
