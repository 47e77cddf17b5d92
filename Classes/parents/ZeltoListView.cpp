/*
 * Draws a scroll bar as a stretchable thumb picture and gives it to a list view in place of the
 * engine's own. The view builds its bars through initScrollBar, and the engine's width and length
 * updates reach the thumb through the two overridden setters. During a drag the view uses the
 * vertical bar's world position to decide whether the content follows the finger or moves in
 * proportion to its height.
 */
#include "parents/ZeltoListView.h"

#include "core/Shared.h"
#include "engine/Scale9Sprite.h"
#include "engine/Touch.h"
#include "platform/NativeManager.h"

namespace zl {
namespace {

// How far left of the bar (right of it, right-to-left) the strip reaches.
constexpr float kStripWidth = 30.f;

} // namespace

// --- ZeltoScrollViewBar ---------------------------------------------------------

ZeltoScrollViewBar* ZeltoScrollViewBar::create(engine::ui::ScrollView* parent, Direction direction) {
    auto* bar = new ZeltoScrollViewBar(parent, direction);
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool ZeltoScrollViewBar::init() {
    // The widget's own init: the engine's drawn body is replaced by the thumb.
    if (!engine::ui::Widget::init()) return false;
    // Colour and opacity cascade so that fading the bar also fades the thumb, which is its child.
    setShownOpacity(255);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    thumb_ = NativeManager::shared()->isPhone()
                 ? engine::Scale9Sprite::create("images/settings/scroll_ball_language_mobile.png", engine::Rect::ZERO,
                                                engine::Rect(35, 34, 2, 2))
                 : engine::Scale9Sprite::create("images/settings/scroll_ball_language_tablet.png", engine::Rect::ZERO,
                                                engine::Rect(11.5f, 14.5f, 2, 2));
    if (!thumb_) return false;
    thumb_->setAnchorPoint({0.5f, 0.f});
    addProtectedChild(thumb_);
    // Opacity and the hide timer are cleared after onScrolled, so whatever that call leaves in
    // them, a new bar starts invisible.
    onScrolled(engine::Vec2::ZERO);
    setOpacity(0);
    autoHideRemainingTime_ = 0.f;
    if (direction_ == Direction::HORIZONTAL) setRotation(90.f);
    // Fades out after a scroll, as the engine's own bar does.
    scheduleUpdate();
    return true;
}

void ZeltoScrollViewBar::setWidth(float width) {
    // The base class gets the value first; the thumb is null until init has made it, hence the
    // check. Only the width changes here and only the length in updateLength, so neither setter
    // undoes the other.
    engine::ui::ScrollViewBar::setWidth(width);
    if (thumb_) thumb_->setPreferredSize({width, thumb_->getPreferredSize().height});
}

void ZeltoScrollViewBar::updateLength(float length) {
    engine::ui::ScrollViewBar::updateLength(length);
    if (thumb_) thumb_->setPreferredSize({thumb_->getPreferredSize().width, length});
}

// --- ZeltoListView ----------------------------------------------------------------

ZeltoListView* ZeltoListView::create() {
    auto* view = new ZeltoListView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void ZeltoListView::initScrollBar() {
    // A list that scrolls both ways passes both tests and gets two bars. A bar that exists is
    // kept, so a repeated call adds no duplicate.
    if (direction_ != Direction::HORIZONTAL && !verticalScrollBar_) {
        verticalScrollBar_ = ZeltoScrollViewBar::create(this, ZeltoScrollViewBar::Direction::VERTICAL);
        if (verticalScrollBar_) addProtectedChild(verticalScrollBar_, 2);
    }
    if (direction_ != Direction::VERTICAL && !horizontalScrollBar_) {
        horizontalScrollBar_ = ZeltoScrollViewBar::create(this, ZeltoScrollViewBar::Direction::HORIZONTAL);
        if (horizontalScrollBar_) addProtectedChild(horizontalScrollBar_, 2);
    }
}

void ZeltoListView::handleMoveLogic(engine::Touch* touch) {
    engine::Vec3 current, previous;
    if (!calculateCurrAndPrevTouchPoints(touch, &current, &previous)) return;
    engine::Vec2 delta(current.x - previous.x, current.y - previous.y);
    const float viewHeight = getContentSize().height;
    // A list of no height has no proportion to move by.
    if (direction_ == Direction::VERTICAL && verticalScrollBar_ && viewHeight > 0.f) {
        // The strip has one open side: with the bar at x 300 it is everything right of 270, and
        // right-to-left with the bar at 20 everything left of 50. The finger's present position is
        // tested on each move.
        const float barX = verticalScrollBar_->getParent()->convertToWorldSpace(verticalScrollBar_->getPosition()).x;
        const float x = touch->getLocation().x;
        const bool onStrip = Shared::rtlActive ? x < barX + kStripWidth : x > barX - kStripWidth;
        // The sign flips because content runs against the thumb. With a view 500 high and content
        // of 2000, a finger going down 10 gives -(-10) * 2000 / 500 = 40, so the content goes up
        // 40.
        if (onStrip) delta.y = -delta.y * getInnerContainerSize().height / viewHeight;
    }
    scrollChildren(delta);
    gatherTouchMove(delta);
}

} // namespace zl
