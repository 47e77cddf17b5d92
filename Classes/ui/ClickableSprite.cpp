/*
 * Makes sprites that listen for touches themselves while they are on stage. onEnter registers a
 * listener that forwards to the onTouch methods and onExit takes it away, with listener_ holding
 * it in between. The callback runs as soon as a touch begins inside the sprite, not when it ends,
 * and a sprite without a callback lets touches pass. The factories differ in where the picture
 * comes from.
 */
#include "ui/ClickableSprite.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Touch.h"

namespace zl {
namespace {

// The view height the touch test is written for.
constexpr float kViewHeight = 768.f;

} // namespace

ClickableSprite* ClickableSprite::create() {
    return engine::createAutoreleasedWith<ClickableSprite>([](ClickableSprite* s) { return s->init(); });
}

ClickableSprite* ClickableSprite::create(const std::string& file, const Callback& callback) {
    return engine::createAutoreleasedWith<ClickableSprite>([&](ClickableSprite* s) {
        s->callback_ = callback;
        return s->initWithFile(file);
    });
}

ClickableSprite* ClickableSprite::create(const std::string& file) { return create(file, nullptr); }

ClickableSprite* ClickableSprite::create(engine::Node* child, const Callback& callback) {
    return engine::createAutoreleasedWith<ClickableSprite>([&](ClickableSprite* s) {
        if (!s->init()) return false;
        s->callback_ = callback;
        if (child) {
            // The sprite has no picture of its own here, so the child's size becomes the area that
            // takes touches.
            s->setContentSize(child->getContentSize());
            s->addChild(child);
        }
        return true;
    });
}

ClickableSprite* ClickableSprite::create(engine::Texture2D* texture, const Callback& callback) {
    return engine::createAutoreleasedWith<ClickableSprite>([&](ClickableSprite* s) {
        s->callback_ = callback;
        return s->initWithTexture(texture);
    });
}

ClickableSprite* ClickableSprite::createWithSpriteFrameName(const std::string& frameName, const Callback& callback) {
    return engine::createAutoreleasedWith<ClickableSprite>([&](ClickableSprite* s) {
        s->callback_ = callback;
        return s->initWithSpriteFrameName(frameName);
    });
}

ClickableSprite* ClickableSprite::createWithFrameName(const std::string& frameName, const Callback& callback) {
    return createWithSpriteFrameName(frameName, callback);
}

// Covers a sprite destroyed with its listener still registered, whose handlers hold a plain this
// pointer.
ClickableSprite::~ClickableSprite() { removeListener(); }

void ClickableSprite::onEnter() {
    Sprite::onEnter();
    // Entering twice must not leave two listeners, which would run the callback twice for one
    // touch.
    removeListener();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Other listeners still get a touch that this sprite has taken.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority_ == 0 ? -1 : priority_);
    // This reference keeps the listener alive until removeListener gives it back.
    listener->retain();
    listener_ = listener;
}

void ClickableSprite::onExit() {
    removeListener();
    Sprite::onExit();
}

void ClickableSprite::removeListener() {
    if (!listener_) return;
    getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
    listener_ = nullptr;
}

// Priority 0 is stored but does not reach a live listener; the next onEnter turns it into -1.
void ClickableSprite::setTouchPriority(int priority) {
    priority_ = priority;
    // Fixed priorities exclude 0, the scene graph's own place.
    if (listener_ && priority != 0) getEventDispatcher()->setPriority(listener_, priority);
}

bool ClickableSprite::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 view = touch->getLocationInView();
    // View coordinates count y downwards and the world counts it upwards, so a view y of 100
    // becomes 668 before the conversion to the sprite's own space.
    const engine::Vec2 local = convertToNodeSpace({view.x, kViewHeight - view.y});
    const engine::Rect box = getBoundingBox();
    if (!engine::Rect(0, 0, box.size.width, box.size.height).containsPoint(local) || !callback_) return false;
    callback_(this);
    return true;
}

void ClickableSprite::onTouchMoved(engine::Touch*, engine::Event*) {}
void ClickableSprite::onTouchEnded(engine::Touch*, engine::Event*) { engine::log("ClickableSprite ended"); }
void ClickableSprite::onTouchCancelled(engine::Touch*, engine::Event*) { engine::log("ClickableSprite cancelled"); }

void ClickableSprite::draw() {
    engine::Director* director = engine::Director::getInstance();
    Sprite::draw(director->getRenderer(), director->getMatrix(engine::MatrixStack::MODELVIEW), 0);
}

void ClickableSprite::addMask(engine::Sprite* mask) {
    if (!mask) return;
    // Puts the mask's lower left corner on the sprite's own origin.
    mask->setPosition(0, 0);
    mask->setAnchorPoint(engine::Vec2::ZERO);
    addChild(mask);
}

// A file that yields no sprite arrives as null, which the other overload ignores.
void ClickableSprite::addMask(const std::string& file) { addMask(engine::Sprite::create(file)); }

} // namespace zl
