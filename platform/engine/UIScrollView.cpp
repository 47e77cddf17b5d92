/*
 * Scrolls content by moving one inner container under a clipped view, with optional scroll bars.
 * Added children go into the container, while the container and the bars are protected children of
 * the view itself. A drag passes from the touch listener through handleMoveLogic() to
 * scrollChildren(), which moves the container. On release the recorded moves become a velocity,
 * and update() carries on with a glide and then, if bouncing is on, a pull back to the edge. The
 * bars learn of movement and overscroll through updateScrollBars().
 */
#include "engine/UIScrollView.h"

#include "engine/ClippingRectangleNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

constexpr float kGlideFriction = 0.9f;  // velocity kept per 1/60 s
constexpr float kGlideWindow = 0.1f;    // seconds of moves that set the glide
constexpr float kBounceSpeed = 10.f;    // 1/s of the remaining distance

} // namespace

// --- ScrollViewBar ------------------------------------------------------------

ScrollViewBar* ScrollViewBar::create(ScrollView* parent, Direction direction) {
    auto* bar = new ScrollViewBar(parent, direction);
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

ScrollViewBar::ScrollViewBar(ScrollView* parent, Direction direction) : parent_(parent), direction_(direction) {}

bool ScrollViewBar::init() {
    if (!Widget::init()) return false;
    body_ = DrawNode::create();
    addProtectedChild(body_);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    if (direction_ == Direction::HORIZONTAL) setRotation(90.f);
    onScrolled(Vec2::ZERO);
    if (autoHideEnabled_) {
        // onScrolled() has just shown an auto-hiding bar and started its countdown, so the hidden
        // state has to be set after it.
        setOpacity(0);
        autoHideRemainingTime_ = 0.f;
    } else {
        setOpacity(shownOpacity_);
    }
    scheduleUpdate();
    return true;
}

void ScrollViewBar::setPositionFromCorner(const Vec2& position) {
    marginFromCorner_ = position;
    onScrolled(Vec2::ZERO);
}

void ScrollViewBar::setWidth(float width) {
    width_ = width;
    redraw();
}

void ScrollViewBar::setAutoHideEnabled(bool enabled) {
    autoHideEnabled_ = enabled;
    if (!enabled) setOpacity(shownOpacity_);
}

void ScrollViewBar::updateLength(float length) {
    length_ = length;
    redraw();
}

void ScrollViewBar::redraw() {
    if (!body_) return;
    body_->clear();
    body_->drawSolidRect(Vec2(-width_ / 2.f, 0.f), Vec2(width_ / 2.f, length_), Color4F(0.2f, 0.2f, 0.2f, 1.f));
    setContentSize(Size(width_, length_));
}

void ScrollViewBar::onScrolled(const Vec2& outOfBoundary) {
    if (!parent_ || !parent_->getInnerContainer()) return;
    const Size view = parent_->getContentSize();
    const Size inner = parent_->getInnerContainerSize();
    const Vec2 innerPos = parent_->getInnerContainerPosition();
    const bool vertical = direction_ == Direction::VERTICAL;
    const float viewLength = vertical ? view.height : view.width;
    const float innerLength = std::max(vertical ? inner.height : inner.width, viewLength);
    const float track = std::max(0.f, viewLength - 2.f * marginFromCorner_.y);
    // The bar takes the same share of its track as the view takes of the content: with no margin,
    // a view of 100 over content of 400 gives a bar of 25.
    float length = innerLength > 0.f ? track * viewLength / innerLength : track;
    const float over = std::fabs(vertical ? outOfBoundary.y : outOfBoundary.x);
    length = std::max(width_, length - over);
    // How far along: 0 with the content at its start (top / left), 1 at its end.
    const float range = innerLength - viewLength;
    float ratio = 0.f;
    // The container's y runs from -range at the top to 0 at the bottom, its x from 0 to -range.
    // With a range of 300, y = -300 gives 0 and y = -75 gives 0.75. Content that fits has range 0
    // and skips the division.
    if (range > 0.f) ratio = vertical ? (innerPos.y + range) / range : -innerPos.x / range;
    ratio = std::clamp(ratio, 0.f, 1.f);
    updateLength(length);
    if (vertical) {
        // Top of the track at ratio 0.
        const float y = marginFromCorner_.y + (track - length) * (1.f - ratio);
        setPosition(view.width - marginFromCorner_.x, y);
    } else {
        const float x = marginFromCorner_.y + (track - length) * ratio + length;
        setPosition(x, marginFromCorner_.x);
    }
    if (autoHideEnabled_) {
        autoHideRemainingTime_ = autoHideTime_;
        setOpacity(shownOpacity_);
    }
}

void ScrollViewBar::onTouchBegan() {
    touching_ = true;
    if (autoHideEnabled_) setOpacity(shownOpacity_);
}

void ScrollViewBar::onTouchEnded() {
    touching_ = false;
    if (autoHideEnabled_) autoHideRemainingTime_ = autoHideTime_;
}

void ScrollViewBar::update(float dt) {
    if (!autoHideEnabled_ || touching_ || autoHideRemainingTime_ <= 0.f) return;
    autoHideRemainingTime_ = std::max(0.f, autoHideRemainingTime_ - dt);
    // Opacity falls in a straight line over the countdown, so the bar is half faded when half of
    // autoHideTime_ is left.
    const float share = autoHideTime_ > 0.f ? autoHideRemainingTime_ / autoHideTime_ : 0.f;
    setOpacity(static_cast<uint8_t>(std::lround(shownOpacity_ * share)));
}

// --- ScrollView ---------------------------------------------------------------

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    innerContainer_ = Layout::create();
    innerContainer_->setIgnoreAnchorPointForPosition(true);
    // Added as a protected child, because this class's addChild() would try to put the container
    // into itself.
    addProtectedChild(innerContainer_, 1);
    touchEnabled_ = true;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    // The call is virtual, so in a ListView it also runs doLayout(), which has an effect here only
    // because the container exists by now.
    setDirection(Direction::VERTICAL);
    scheduleUpdate();
    return true;
}

ScrollView::~ScrollView() = default;

void ScrollView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    if (scrollBarEnabled_) {
        removeScrollBar();
        initScrollBar();
    }
}

void ScrollView::initScrollBar() {
    // Only the opposite direction rules a bar out, so a direction that is neither gets both.
    if (direction_ != Direction::HORIZONTAL && !verticalScrollBar_) {
        verticalScrollBar_ = ScrollViewBar::create(this, ScrollViewBar::Direction::VERTICAL);
        if (verticalScrollBar_) {
            verticalScrollBar_->setPositionFromCorner(barCornerVertical_);
            verticalScrollBar_->setWidth(barWidth_);
            verticalScrollBar_->setAutoHideEnabled(barAutoHide_);
            addProtectedChild(verticalScrollBar_, 2);
        }
    }
    if (direction_ != Direction::VERTICAL && !horizontalScrollBar_) {
        horizontalScrollBar_ = ScrollViewBar::create(this, ScrollViewBar::Direction::HORIZONTAL);
        if (horizontalScrollBar_) {
            horizontalScrollBar_->setPositionFromCorner(barCornerHorizontal_);
            horizontalScrollBar_->setWidth(barWidth_);
            horizontalScrollBar_->setAutoHideEnabled(barAutoHide_);
            addProtectedChild(horizontalScrollBar_, 2);
        }
    }
}

void ScrollView::removeScrollBar() {
    if (verticalScrollBar_) removeProtectedChild(verticalScrollBar_, true);
    if (horizontalScrollBar_) removeProtectedChild(horizontalScrollBar_, true);
    verticalScrollBar_ = horizontalScrollBar_ = nullptr;
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    if (enabled == scrollBarEnabled_) return;
    scrollBarEnabled_ = enabled;
    if (enabled) {
        initScrollBar();
    } else {
        removeScrollBar();
    }
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& position) {
    setScrollBarPositionFromCornerForVertical(position);
    setScrollBarPositionFromCornerForHorizontal(position);
}

void ScrollView::setScrollBarPositionFromCornerForVertical(const Vec2& position) {
    // Stored here as well, since initScrollBar() applies it to bars created later, for instance
    // after a change of direction.
    barCornerVertical_ = position;
    if (verticalScrollBar_) verticalScrollBar_->setPositionFromCorner(position);
}

void ScrollView::setScrollBarPositionFromCornerForHorizontal(const Vec2& position) {
    barCornerHorizontal_ = position;
    if (horizontalScrollBar_) horizontalScrollBar_->setPositionFromCorner(position);
}

void ScrollView::setScrollBarWidth(float width) {
    barWidth_ = width;
    if (verticalScrollBar_) verticalScrollBar_->setWidth(width);
    if (horizontalScrollBar_) horizontalScrollBar_->setWidth(width);
}

void ScrollView::setScrollBarAutoHideEnabled(bool enabled) {
    barAutoHide_ = enabled;
    if (verticalScrollBar_) verticalScrollBar_->setAutoHideEnabled(enabled);
    if (horizontalScrollBar_) horizontalScrollBar_->setAutoHideEnabled(enabled);
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The inner container is at least as large as the view.
    const Size inner = innerContainer_ ? innerContainer_->getContentSize() : Size::ZERO;
    setInnerContainerSize(inner);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    if (!innerContainer_) return;
    const Size view = contentSize_;
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    // The old top and size have to be read before setContentSize() changes them. A container 200
    // high at y = -100 has its top at 100; growing it to 300 gives y = 100 - 300 = -200, so the
    // extra length is added below and the visible part stays put.
    const float oldTop = innerContainer_->getPositionY() + innerContainer_->getContentSize().height;
    const bool first = innerContainer_->getContentSize() == Size::ZERO;
    innerContainer_->setContentSize(fitted);
    // Keep the top edge where it was (the content starts at the top).
    const float top = first ? view.height : oldTop;
    innerContainer_->setPosition(innerContainer_->getPositionX(), top - fitted.height);
    clampInner();
    updateScrollBars(Vec2::ZERO);
}

const Size& ScrollView::getInnerContainerSize() const { return innerContainer_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // Nothing is clamped here: with bouncing on, update() pulls a position outside the range back,
    // and otherwise it stands until a later clampInner().
    innerContainer_->setPosition(position);
    updateScrollBars(outOfBoundary());
}

const Vec2& ScrollView::getInnerContainerPosition() const { return innerContainer_->getPosition(); }

// Together with 0 this bounds the container on each axis. A view of 100 over content of 400 allows
// -300, which shows the top or right end, up to 0, which shows the bottom or left end.
Vec2 ScrollView::minInnerPosition() const {
    const Size inner = innerContainer_->getContentSize();
    return {contentSize_.width - inner.width, contentSize_.height - inner.height};
}

// The result is the step that brings the container back, not its distance outside: with limits of
// -300 and 0, y = 20 gives -20 and y = -320 gives 20. Zero means it is in range.
Vec2 ScrollView::outOfBoundary() const {
    const Vec2 lo = minInnerPosition();
    const Vec2 p = innerContainer_->getPosition();
    Vec2 out;
    if (p.x > 0.f) out.x = -p.x;
    if (p.x < lo.x) out.x = lo.x - p.x;
    if (p.y > 0.f) out.y = -p.y;
    if (p.y < lo.y) out.y = lo.y - p.y;
    return out;
}

void ScrollView::clampInner() {
    const Vec2 lo = minInnerPosition();
    Vec2 p = innerContainer_->getPosition();
    // std::clamp needs a lower bound no greater than the upper one, so min() covers a container
    // smaller than the view.
    p.x = std::clamp(p.x, std::min(lo.x, 0.f), 0.f);
    p.y = std::clamp(p.y, std::min(lo.y, 0.f), 0.f);
    innerContainer_->setPosition(p);
}

void ScrollView::updateScrollBars(const Vec2& out) {
    if (verticalScrollBar_) verticalScrollBar_->onScrolled(out);
    if (horizontalScrollBar_) horizontalScrollBar_->onScrolled(out);
}

void ScrollView::jumpToTop() {
    innerContainer_->setPosition(innerContainer_->getPositionX(), minInnerPosition().y);
    updateScrollBars(Vec2::ZERO);
}

void ScrollView::jumpToBottom() {
    innerContainer_->setPosition(innerContainer_->getPositionX(), 0.f);
    updateScrollBars(Vec2::ZERO);
}

void ScrollView::scrollChildren(const Vec2& delta) {
    Vec2 d = delta;
    if (direction_ == Direction::VERTICAL) d.x = 0.f;
    if (direction_ == Direction::HORIZONTAL) d.y = 0.f;
    if (direction_ == Direction::NONE) return;
    innerContainer_->setPosition(innerContainer_->getPosition() + d);
    // With bouncing on the container may leave its range, and update() brings it back once the
    // finger is up.
    if (!bounceEnabled_) clampInner();
    updateScrollBars(outOfBoundary());
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (!innerContainer_) {
        Layout::addChild(child, localZOrder, tag);
    } else {
        innerContainer_->addChild(child, localZOrder, tag);
    }
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!innerContainer_) {
        Layout::addChild(child, localZOrder, name);
    } else {
        innerContainer_->addChild(child, localZOrder, name);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // Removes the content only; the container itself and the bars stay.
    if (innerContainer_) innerContainer_->removeAllChildrenWithCleanup(cleanup);
}

bool ScrollView::calculateCurrAndPrevTouchPoints(Touch* touch, Vec3* current, Vec3* previous) const {
    if (!touch || !current || !previous) return false;
    // Working in node space keeps the content under the finger when the view is scaled: at scale
    // 2, a drag of 10 points moves the container by 5.
    const Vec2 c = convertToNodeSpace(touch->getLocation());
    const Vec2 p = convertToNodeSpace(touch->getPreviousLocation());
    // A transform that cannot be inverted may yield infinities or NaN, which would stay in the
    // container's position through every later addition.
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    *current = Vec3(c.x, c.y, 0.f);
    *previous = Vec3(p.x, p.y, 0.f);
    return true;
}

void ScrollView::gatherTouchMove(const Vec2& delta) {
    moves_.emplace_back(delta, clock_);
    while (!moves_.empty() && clock_ - moves_.front().second > kGlideWindow) moves_.pop_front();
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // One finger at a time: a second touch is refused while touch_ is set, and so is one whose ID
    // is not 0.
    if (!isVisible() || !enabled_ || !touchEnabled_ || touch_ || touch->getID() != 0) return false;
    for (Node* n = parent_; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    if (!hitTest(touch->getLocation())) return false;
    touch_ = touch;
    handlePressLogic(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (touch == touch_) handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch != touch_) return;
    touch_ = nullptr;
    handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (touch != touch_) return;
    // A cancel ends the drag just as a lift does, so it can start a glide too.
    touch_ = nullptr;
    handleReleaseLogic(touch);
}

void ScrollView::handlePressLogic(Touch*) {
    touching_ = true;
    gliding_ = false;
    velocity_ = Vec2::ZERO;
    moves_.clear();
    if (verticalScrollBar_) verticalScrollBar_->onTouchBegan();
    if (horizontalScrollBar_) horizontalScrollBar_->onTouchBegan();
}

void ScrollView::handleMoveLogic(Touch* touch) {
    Vec3 current, previous;
    if (!calculateCurrAndPrevTouchPoints(touch, &current, &previous)) return;
    const Vec2 delta(current.x - previous.x, current.y - previous.y);
    scrollChildren(delta);
    gatherTouchMove(delta);
}

void ScrollView::handleReleaseLogic(Touch*) {
    touching_ = false;
    if (verticalScrollBar_) verticalScrollBar_->onTouchEnded();
    if (horizontalScrollBar_) horizontalScrollBar_->onTouchEnded();
    Vec2 total;
    for (const auto& [delta, at] : moves_) total += delta;
    moves_.clear();
    if (inertiaEnabled_ && total.lengthSquared() > 0.f) {
        // Moves that add up to 30 points give 300 points per second. Movement across a single
        // scroll direction is still in the velocity; scrollChildren() drops it.
        velocity_ = total / kGlideWindow;  // points per second
        gliding_ = true;
    }
}

void ScrollView::update(float dt) {
    // Runs on during a touch, because gatherTouchMove() ages the moves by it.
    clock_ += dt;
    if (touching_ || dt <= 0.f) return;
    if (gliding_) {
        scrollChildren(velocity_ * dt);
        // The exponent makes the slowdown independent of the frame rate: 0.9 per frame at 60
        // frames per second, 0.81 at 30. A glide of 300 falls below the limit of 5 after 39 frames
        // of 1/60 s.
        velocity_ = velocity_ * std::pow(kGlideFriction, dt * 60.f);
        if (velocity_.length() < 5.f || (!bounceEnabled_ && outOfBoundary() != Vec2::ZERO)) gliding_ = false;
    }
    // The pull back waits for the glide to end, so a fast glide can run past the edge first.
    if (!gliding_ && bounceEnabled_) {
        const Vec2 out = outOfBoundary();
        if (out != Vec2::ZERO) {
            // A frame of 1/60 s covers a sixth of the way, so 60 points out give a step of 10. The
            // cap at 1 keeps a frame longer than 0.1 s from overshooting, and a remainder under
            // half a point is taken whole so that the approach ends.
            const float k = std::min(1.f, kBounceSpeed * dt);
            Vec2 step = out * k;
            if (out.length() < 0.5f) step = out;
            innerContainer_->setPosition(innerContainer_->getPosition() + step);
            updateScrollBars(outOfBoundary());
        }
    }
}

void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    // Begin and end bracket the whole visit, and the early return above skips both, so they stay
    // paired. The view's own transform is worked out here because Layout::visit() is given the
    // parent's.
    scissor_.begin(renderer, globalZOrder_, ScissorCommands::worldBounds(transform, Rect(Vec2::ZERO, contentSize_)));
    Layout::visit(renderer, parentTransform, parentFlags);
    scissor_.end(renderer, globalZOrder_);
}

} // namespace engine::ui
