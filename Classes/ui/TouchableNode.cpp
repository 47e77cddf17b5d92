/*
 * Turns a rectangle around the node's position into a press area with a begin and an end callback.
 * The listener lives from onEnter() to onExit(). A press that starts inside takes the shared lock
 * touchDisabled, and the end callback runs only if this node still holds the lock at release.
 */
#include "ui/TouchableNode.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Touch.h"

namespace zl {

TouchableNode* TouchableNode::touchDisabled = nullptr;

TouchableNode* TouchableNode::create(const Callback& begin, const Callback& end) {
    auto* node = new TouchableNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->begin_ = begin;
    node->end_ = end;
    node->autorelease();
    return node;
}

TouchableNode::~TouchableNode() {
    // A destroyed holder must not keep every other node locked out.
    if (touchDisabled == this) touchDisabled = nullptr;
    removeListener();
}

void TouchableNode::onEnter() {
    Layer::onEnter();
    touchDisabled = nullptr;
    // Drops a listener left from an earlier entry, so one touch is not handled twice.
    removeListener();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(isSwallowsTouches());
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    listener->retain();
    listener_ = listener;
}

void TouchableNode::onExit() {
    removeListener();
    Layer::onExit();
}

void TouchableNode::removeListener() {
    if (!listener_) return;
    getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
    listener_ = nullptr;
}

// Centred on the position whatever the anchor point is: position (100, 50), content 40 x 20 and
// scale 2 give (60, 30, 80, 40).
engine::Rect TouchableNode::rect() const {
    const float w = contentSize_.width * scaleX_;
    const float h = contentSize_.height * scaleY_;
    return {position_.x - w / 2.f, position_.y - h / 2.f, w, h};
}

bool TouchableNode::containsTouchLocation(engine::Touch* touch) const {
    const engine::Vec2 location = touch->getLocation();
    // rect() is in the parent's space, so the touch is converted to that space and not to the
    // node's own.
    const engine::Vec2 local = parent_ ? parent_->convertToNodeSpace(location) : location;
    return rect().containsPoint(local);
}

bool TouchableNode::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!containsTouchLocation(touch) || touchDisabled) return false;
    callCloseCallbackBegin(this);
    touchDisabled = this;
    return true;
}

void TouchableNode::onTouchEnded(engine::Touch*, engine::Event*) {
    // If a node entered the stage during the press, the lock was cleared and this release is
    // ignored.
    if (touchDisabled != this) return;
    touchDisabled = nullptr;
    callCloseCallbackEnd(this);
}

void TouchableNode::onTouchCancelled(engine::Touch*, engine::Event*) { touchDisabled = nullptr; }

void TouchableNode::showArea(bool show) {
    if (!show) return;
    engine::log("visit arrea");
    // The tint takes the content size at the time of the call, so set the size first. Passing
    // false does not remove a tint added earlier.
    addChild(engine::LayerColor::create(engine::Color4B(125, 0, 0, 150), contentSize_.width, contentSize_.height));
}

void TouchableNode::callCloseCallbackBegin(engine::Ref* sender) {
    if (begin_) begin_(sender);
}

void TouchableNode::callCloseCallbackEnd(engine::Ref* sender) {
    if (end_) end_(sender);
}

} // namespace zl
