/*
 * Scrolls a container node behind a fixed window by changing the container's position, within
 * limits worked out from the view size and the scaled content size. A drag leaves its last step in
 * scrollDistance_, which a scheduled glide uses up before relocateContainer animates the content
 * back inside. Drags, jumps, glides and animations all report to the delegate through onScrolled.
 * A new touch first ends any glide or animation, so that neither pulls against the finger.
 */
#include "engine/ScrollView.h"

#include "engine/Actions.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/GL.h"
#include "engine/GLView.h"
#include "engine/InstantActions.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr const char* kAnimatedKey = "engine.ScrollView.animated";
constexpr int kAnimationTag = 0x5C0;

// Design points in one inch on this device.
float pointsPerInch() {
    GLView* view = Director::getInstance()->getOpenGLView();
    const float scale = view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
    return static_cast<float>(Device::getDPI()) / scale;
}

} // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView* ScrollView::create() { return create(Size(200, 200), nullptr); }

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    container_ = container ? container : Layer::create();
    container_->setIgnoreAnchorPointForPosition(true);
    container_->setPosition(0, 0);
    Layer::addChild(container_, 0, INVALID_TAG);
    viewSize_ = viewSize;
    // The qualified call sizes the view itself; the override in this class would resize the
    // container instead.
    Node::setContentSize(viewSize);
    touchEnabled_ = true;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The lambdas go through the virtual handlers, so overrides in a subclass receive the touches.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

ScrollView::~ScrollView() = default;

void ScrollView::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    if (listener_) listener_->setEnabled(enabled);
    // Forgets a finger that is still down. If touch_ stayed set, onTouchBegan would refuse every
    // later touch.
    if (!enabled) {
        dragging_ = false;
        touchMoved_ = false;
        touch_ = nullptr;
    }
}

// Children are handed to the container so that they scroll with it. Only the container itself, or
// a child added before there is one, goes directly under the view.
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (child == container_ || !container_) {
        Layer::addChild(child, localZOrder, tag);
    } else {
        container_->addChild(child, localZOrder, tag);
    }
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == container_ || !container_) {
        Layer::addChild(child, localZOrder, name);
    } else {
        container_->addChild(child, localZOrder, name);
    }
}

// Null and the current container are ignored. Otherwise the view's direct children are removed
// with cleanup, and the new container starts at offset (0, 0) under the unchanged view size.
void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    removeAllChildrenWithCleanup(true);
    container_ = container;
    container_->setIgnoreAnchorPointForPosition(true);
    container_->setPosition(0, 0);
    Layer::addChild(container_, 0, INVALID_TAG);
    setViewSize(viewSize_);
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_) {
        container_->setContentSize(size);
        updateInset();
    } else {
        Node::setContentSize(size);
    }
}

const Size& ScrollView::getContentSize() const { return container_ ? container_->getContentSize() : contentSize_; }

// Nothing to do: both limits are computed afresh from the current sizes on each call.
void ScrollView::updateInset() {}

Vec2 ScrollView::maxContainerOffset() const { return Vec2::ZERO; }

// A 200-wide view on 500-wide content gives -300, where the right edges meet; at container scale 2
// it gives -800. Content smaller than the view turns this positive (100 wide gives 100), which
// puts it above the maximum of 0.
Vec2 ScrollView::minContainerOffset() const {
    const Size c = getContentSize();
    return {viewSize_.width - c.width * container_->getScaleX(), viewSize_.height - c.height * container_->getScaleY()};
}

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    stopAnimatedScroll();
    Vec2 target = offset;
    if (!bounceable_) {
        const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
        // The lower limit is applied last and wins when the limits cross: 100-high content in a
        // 200-high view has lo 100 and hi 0 and ends at 100, flush with the top.
        target.x = std::max(std::min(target.x, hi.x), lo.x);
        target.y = std::max(std::min(target.y, hi.y), lo.y);
    }
    container_->setPosition(target);
    onScrolled();
}

// Ending the previous animation first keeps at most one tagged sequence on the container. The
// offset is used as given, without a clamp.
void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    stopAnimatedScroll();
    auto* move = MoveTo::create(duration, offset);
    auto* done = CallFunc::create([this] {
        // The state is cleared before the last notification, so a delegate that starts another
        // animation from it does not have the new one's flag and schedule wiped.
        animating_ = false;
        unschedule(kAnimatedKey);
        onScrolled();
    });
    auto* sequence = Sequence::create(move, done, nullptr);
    sequence->setTag(kAnimationTag);
    animating_ = true;
    container_->runAction(sequence);
    // The move action changes the container without passing through setContentOffset, so this
    // callback notifies the delegate while it runs.
    schedule([this](float) { onScrolled(); }, 0.f, kAnimatedKey);
}

void ScrollView::stopAnimatedScroll() {
    if (!animating_) return;
    container_->stopActionByTag(kAnimationTag);
    unschedule(kAnimatedKey);
    animating_ = false;
}

void ScrollView::onScrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// Clamps only the axes the direction allows. With limits -300 and 0, an offset of 40 goes to 0 and
// -350 goes to -300; an offset already inside starts no animation and sends no notification.
void ScrollView::relocateContainer(bool animated) {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const Vec2 current = container_->getPosition();
    Vec2 target = current;
    if (direction_ == Direction::BOTH || direction_ == Direction::HORIZONTAL) {
        target.x = std::max(std::min(target.x, hi.x), lo.x);
    }
    if (direction_ == Direction::BOTH || direction_ == Direction::VERTICAL) {
        target.y = std::max(std::min(target.y, hi.y), lo.y);
    }
    if (target != current) setContentOffset(target, animated);
}

// Moves by scrollDistance_ first and shrinks it afterwards: a step of 10 is followed by 9.5 and
// 9.025, and after 45 steps it has dropped below 1 and the glide ends. Passing a limit ends it at
// once.
void ScrollView::deaccelerateScrolling(float) {
    if (dragging_) {
        unschedule(kDeaccelerateKey);
        return;
    }
    Vec2 position = container_->getPosition() + scrollDistance_;
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // Tested before the clamp below, so a view that does not bounce also stops gliding when a step
    // would pass a limit.
    const bool outside = position.x > hi.x || position.y > hi.y || position.x < std::min(lo.x, hi.x) ||
                         position.y < std::min(lo.y, hi.y);
    if (!bounceable_) {
        position.x = std::max(std::min(position.x, hi.x), lo.x);
        position.y = std::max(std::min(position.y, hi.y), lo.y);
    }
    scrollDistance_ = scrollDistance_ * kDeaccelerateRate;
    container_->setPosition(position);
    onScrolled();
    if ((std::fabs(scrollDistance_.x) <= 1.f && std::fabs(scrollDistance_.y) <= 1.f) || outside) {
        unschedule(kDeaccelerateKey);
        relocateContainer(true);
    }
}

// Two opposite corners are enough for a mirrored view too: min and fabs keep the size positive
// under a negative scale.
Rect ScrollView::getViewRect() const {
    const Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    const Vec2 corner = convertToWorldSpace(Vec2(viewSize_.width, viewSize_.height));
    return {std::min(origin.x, corner.x), std::min(origin.y, corner.y), std::fabs(corner.x - origin.x),
            std::fabs(corner.y - origin.y)};
}

// Tests only whether the two world-space boxes overlap; the visible flags of the node and its
// parents play no part.
bool ScrollView::isNodeVisible(Node* node) const {
    if (!node) return false;
    const Vec2 a = node->convertToWorldSpace(Vec2::ZERO);
    const Vec2 b = node->convertToWorldSpace(Vec2(node->getContentSize().width, node->getContentSize().height));
    const Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    return getViewRect().intersectsRect(box);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // Only touch id 0 is accepted, and only while none is held, so a second finger cannot take
    // over the drag.
    if (!isVisible() || !touchEnabled_ || touch_ || touch->getID() != 0) return false;
    for (Node* n = parent_; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    touch_ = touch;
    touchPoint_ = convertTouchToNodeSpace(touch);
    touchMoved_ = false;
    dragging_ = true;
    scrollDistance_ = Vec2::ZERO;
    unschedule(kDeaccelerateKey);
    stopAnimatedScroll();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (touch != touch_ || !dragging_) return;
    // Measured in the view's own space, so moving the container does not shift the point that the
    // next delta starts from.
    const Vec2 point = convertTouchToNodeSpace(touch);
    Vec2 delta = point - touchPoint_;
    float distance = delta.length();
    if (direction_ == Direction::VERTICAL) distance = std::fabs(delta.y);
    if (direction_ == Direction::HORIZONTAL) distance = std::fabs(delta.x);
    // Until the threshold is passed, touchPoint_ stays where the finger went down, so slow small
    // moves add up to a drag.
    if (!touchMoved_ && distance < kMoveInch * pointsPerInch()) return;
    if (!touchMoved_) delta = Vec2::ZERO;  // the first move only starts the drag
    touchPoint_ = point;
    touchMoved_ = true;
    if (direction_ == Direction::VERTICAL) delta.x = 0.f;
    if (direction_ == Direction::HORIZONTAL) delta.y = 0.f;
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 target = container_->getPosition() + delta;
    auto outsideX = [&](float x) { return x > hi.x || x < std::min(lo.x, hi.x); };
    auto outsideY = [&](float y) { return y > hi.y || y < std::min(lo.y, hi.y); };
    if (bounceable_) {
        // At offset 0 a finger step of 20 would pass the upper limit, so the content moves by 7
        // instead.
        if (outsideX(target.x)) target.x = container_->getPositionX() + delta.x * kBounceFactor;
        if (outsideY(target.y)) target.y = container_->getPositionY() + delta.y * kBounceFactor;
    }
    // Has to be taken before setContentOffset moves the container, or the step for the glide would
    // be lost.
    scrollDistance_ = target - container_->getPosition();
    setContentOffset(target);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch != touch_) return;
    touch_ = nullptr;
    if (touchMoved_) {
        // dragging_ must be false by the time the first step runs, because a step that finds it
        // set ends the glide.
        schedule([this](float dt) { deaccelerateScrolling(dt); }, 0.f, kDeaccelerateKey);
    } else {
        relocateContainer(true);
    }
    dragging_ = false;
    touchMoved_ = false;
}

// A cancelled touch gets no glide, even after a real drag; the content only settles back inside
// the limits.
void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (touch != touch_) return;
    touch_ = nullptr;
    dragging_ = false;
    touchMoved_ = false;
    relocateContainer(true);
}

void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    if (!clipping_) {
        Layer::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The same scissor bookkeeping as a clipping node, so both nest.
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    // Uses viewSize_, since getContentSize reports the container. The visit has to stay between
    // begin and end so that the children's commands are queued under the scissor.
    scissor_.begin(renderer, globalZOrder_, ScissorCommands::worldBounds(transform, Rect(Vec2::ZERO, viewSize_)));
    Layer::visit(renderer, parentTransform, parentFlags);
    scissor_.end(renderer, globalZOrder_);
}

} // namespace engine
