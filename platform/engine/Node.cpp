#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {
namespace {
unsigned nextOrderOfArrival = 1;
}

unsigned Node::takeOrderOfArrival() {
    return nextOrderOfArrival++;
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() {
    Director* director = Director::getInstance();
    scheduler_ = director->getScheduler();
    scheduler_->retain();
    actionManager_ = director->getActionManager();
    actionManager_->retain();
}

Node::~Node() {
    for (Node* child : children_) child->parent_ = nullptr;
    children_.clear();
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    getEventDispatcher()->removeEventListenersForTarget(this);
    actionManager_->release();
    scheduler_->release();
}

bool Node::init() {
    return true;
}

// --- children ----------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this) return;
    if (child->parent_) {
        log("Node: child already has a parent; not added");
        return;
    }
    child->tag_ = tag;
    insertChild(child, localZOrder, children_, reorderDirty_);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || child == this) return;
    if (child->parent_) {
        log("Node: child already has a parent; not added");
        return;
    }
    child->name_ = name;
    insertChild(child, localZOrder, children_, reorderDirty_);
}

void Node::insertChild(Node* child, int z, Vector<Node*>& into, bool& reorderDirty) {
    reorderDirty = true;
    into.pushBack(child);
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->setParent(this);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || !children_.contains(child)) return;
    detachChild(child, cleanup, children_);
}

void Node::detachChild(Node* child, bool cleanup, Vector<Node*>& from) {
    RefGuard keep(child);
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // onExit may already have removed it
    if (child->parent_ == this) child->setParent(nullptr);
    from.eraseObject(child);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    Vector<Node*> old = children_;  // onExit handlers may change the list
    for (Node* child : old)
        if (children_.contains(child)) detachChild(child, cleanup, children_);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- ordering ------------------------------------------------------------------

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    reorderDirty_ = true;
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->localZOrder_ = localZOrder;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::sortAllChildren() { sortChildList(children_, reorderDirty_); }

void Node::sortChildList(Vector<Node*>& list, bool& reorderDirty) {
    if (!reorderDirty) return;
    list.sort([](const Node* a, const Node* b) {
        return a->localZOrder_ < b->localZOrder_ ||
               (a->localZOrder_ == b->localZOrder_ && a->orderOfArrival_ < b->orderOfArrival_);
    });
    reorderDirty = false;
}

// --- colour ----------------------------------------------------------------------

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    const Color3B parentColor =
        parent_ && parent_->isCascadeColorEnabled() ? parent_->getDisplayedColor() : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    const uint8_t parentOpacity =
        parent_ && parent_->isCascadeOpacityEnabled() ? parent_->getDisplayedOpacity() : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = {static_cast<uint8_t>(realColor_.r * parentColor.r / 255),
                       static_cast<uint8_t>(realColor_.g * parentColor.g / 255),
                       static_cast<uint8_t>(realColor_.b * parentColor.b / 255)};
    if (cascadeColor_)
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    if (cascadeOpacity_)
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

// --- transforms ------------------------------------------------------------------

AffineTransform Node::getNodeToParentAffineTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 pos = position_;
    if (ignoreAnchorPointForPosition_) pos += anchor;
    // translate(pos) * rotate(clockwise) * scale * translate(-anchor)
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(radians), s = std::sin(radians);
    AffineTransform t{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, 0.f, 0.f};
    t.tx = pos.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = pos.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldAffineTransform() const {
    AffineTransform t = getNodeToParentAffineTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentAffineTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeAffineTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldAffineTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentAffineTransform().apply(Rect{0.f, 0.f, contentSize_.width, contentSize_.height});
}

// --- life cycle --------------------------------------------------------------------

void Node::onEnter() {
    transitionFinished_ = false;
    running_ = true;
    Vector<Node*> children = children_;
    for (Node* child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
    // Running is set first so an overriding resume() that reschedules gets a
    // live schedule.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    Vector<Node*> children = children_;
    for (Node* child : children)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    Vector<Node*> children = children_;
    for (Node* child : children)
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    if (!running_) return;
    pause();
    running_ = false;
    Vector<Node*> children = children_;
    for (Node* child : children)
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Vector<Node*> children = children_;
    for (Node* child : children) child->cleanup();
}

// --- drawing -------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    const uint32_t flags = parentFlags | FLAGS_TRANSFORM_DIRTY;
    Director* director = Director::getInstance();
    director->pushMatrix(MatrixStack::MODELVIEW);
    director->loadMatrix(MatrixStack::MODELVIEW, transform);

    sortAllChildren();
    Vector<Node*> children = children_;
    size_t i = 0;
    for (; i < children.size() && children.at(i)->localZOrder_ < 0; ++i)
        children.at(i)->visit(renderer, transform, flags);
    draw(renderer, transform, flags);
    for (; i < children.size(); ++i) children.at(i)->visit(renderer, transform, flags);

    director->popMatrix(MatrixStack::MODELVIEW);
}

void Node::draw(Renderer*, const Mat4&, uint32_t) {}

void Node::forEachInDrawOrder(const std::function<void(Node*)>& visitor) {
    sortAllChildren();
    size_t i = 0;
    for (; i < children_.size() && children_.at(i)->localZOrder_ < 0; ++i) children_.at(i)->forEachInDrawOrder(visitor);
    visitor(this);
    for (; i < children_.size(); ++i) children_.at(i)->forEachInDrawOrder(visitor);
}

// --- scheduling ------------------------------------------------------------------------

void Node::update(float) {}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler_->scheduleUpdate(this, priority, !running_);
}

void Node::unscheduleUpdate() {
    scheduler_->unscheduleUpdate(this);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    scheduler_->schedule(callback, this, interval, !running_, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler_->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    scheduler_->schedule(callback, this, 0.f, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    scheduler_->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler_->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_->isScheduled(key, const_cast<Node*>(this));
}

// --- actions -----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actionManager_->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager_->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager_->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

void Node::pause() {
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

void Node::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == scheduler_) return;
    scheduler_->unscheduleAllForTarget(this);
    scheduler->retain();
    scheduler_->release();
    scheduler_ = scheduler;
}

void Node::setActionManager(ActionManager* actionManager) {
    if (!actionManager || actionManager == actionManager_) return;
    actionManager_->removeAllActionsFromTarget(this);
    actionManager->retain();
    actionManager_->release();
    actionManager_ = actionManager;
}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

} // namespace engine
