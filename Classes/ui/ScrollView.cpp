/*
 * Extends the engine's scrolling with a menu and, when the panel's parent is a PickerView, with
 * that list's slider cube. Coasting is stepped by deaccelerateScrolling(), which hands over to
 * relocateContainer() once the motion has settled or left the limits. The touch handlers run the
 * engine's handler first, then use a move count to tell a tap from a drag and keep the dragged
 * item from firing.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "ui/MMenu.h"
#include "ui/MenuItemSprite.h"
#include "ui/PickerView.h"

namespace zl {

ScrollView* ScrollView::create(const engine::Size& viewSize, MMenu* menu, engine::Node* panel,
                               engine::Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->menu_ = menu;
    view->panel_ = panel;
    view->autorelease();
    return view;
}

ScrollView* ScrollView::create(MMenu* menu) {
    auto* view = new ScrollView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->menu_ = menu;
    view->autorelease();
    return view;
}

// Looked up afresh on each call, so a panel that is moved to another parent is followed. A panel
// without a parent gives null as well, because dynamic_cast passes null through.
PickerView* ScrollView::picker() const {
    return panel_ ? dynamic_cast<PickerView*>(panel_->getParent()) : nullptr;
}

void ScrollView::setContainer(engine::Node* container) {
    if (!container) return;
    // Setting the current container again must not free it on the way.
    container->retain();
    removeAllChildrenWithCleanup(true);
    container_ = container;
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint(engine::Vec2::ZERO);
    // The qualified call bypasses virtual dispatch, so the container becomes a child of this view
    // itself.
    engine::Layer::addChild(container_, 0, engine::Node::INVALID_TAG);
    container->release();
    setViewSize(viewSize_);
}

engine::Rect ScrollView::getViewRect() const {
    engine::Vec2 origin = convertToWorldSpace(engine::Vec2::ZERO);
    float scaleX = 1.f, scaleY = 1.f;
    for (const engine::Node* n = this; n; n = n->getParent()) {
        scaleX *= n->getScaleX();
        scaleY *= n->getScaleY();
    }
    // A negative scale mirrors the view, so its origin is the right edge. With scale -2, width 100
    // and origin 300, the rectangle becomes origin 100, width 200.
    if (scaleX < 0.f) {
        origin.x += scaleX * viewSize_.width;
        scaleX = -scaleX;
    }
    if (scaleY < 0.f) {
        origin.y += scaleY * viewSize_.height;
        scaleY = -scaleY;
    }
    return {origin.x, origin.y, viewSize_.width * scaleX, viewSize_.height * scaleY};
}

void ScrollView::deaccelerateScrolling(float) {
    if (PickerView* list = picker()) list->fadeInSliderCube();
    if (dragging_) {
        unschedule(kDeaccelerateKey);
        return;
    }
    // The engine keeps no separate insets: its limits are the offsets.
    const engine::Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const engine::Vec2 position = container_->getPosition() + scrollDistance_;
    // The distance is decayed after the step has used it, so the first step moves by the full
    // distance.
    scrollDistance_ = scrollDistance_ * kDeaccelerateRate;
    setContentOffset(position);
    const bool settled = std::fabs(scrollDistance_.x) <= 1.f && std::fabs(scrollDistance_.y) <= 1.f;
    // Tested on the requested position. With an upper limit of 0, a step to 12 ends the coasting
    // and the container is animated back to 0.
    const bool passed = position.x > hi.x || position.y > hi.y || position.x < lo.x || position.y < lo.y;
    if (settled || passed) {
        unschedule(kDeaccelerateKey);
        relocateContainer(true);
    }
}

void ScrollView::relocateContainer(bool animated) {
    const engine::Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const engine::Vec2 current = container_->getPosition();
    engine::Vec2 target = current;
    if (direction_ == Direction::BOTH || direction_ == Direction::HORIZONTAL) {
        // The lower limit is applied last and wins if the two limits cross. With limits -300 and
        // 0, an offset of 40 becomes 0 and -350 becomes -300.
        target.x = std::max(std::min(target.x, hi.x), lo.x);
    }
    if (direction_ == Direction::BOTH || direction_ == Direction::VERTICAL) {
        target.y = std::max(std::min(target.y, hi.y), lo.y);
    }
    if (target != current) setContentOffset(target, animated);
}

void ScrollView::repositionOfSlider() {
    PickerView* list = picker();
    if (!list) return;
    const float containerHeight = container_->getContentSize().height;
    const float range = containerHeight - viewSize_.height;
    // A container exactly as tall as the view cannot scroll: the cube stays at 0.
    const float f = range == 0.f ? 0.f : std::clamp(-container_->getPositionY() / range, 0.f, 1.f);
    // The cube shrinks as the container grows. For a container of 1000 in a view of 400 at y -150,
    // f is 150 / 600 = 0.25, so the cube is placed at 100 less a quarter of its own height.
    const float cubeHeight = containerHeight == 0.f ? 0.f : PickerView::kHeight / (containerHeight / PickerView::kHeight);
    list->repositionSlider(f * viewSize_.height - f * cubeHeight);
}

bool ScrollView::TouchBegan(engine::Touch* touch, engine::Event* event) {
    moveCount_ = 0;
    return onTouchBegan(touch, event);
}

void ScrollView::TouchMoved(engine::Touch* touch, engine::Event* event) {
    onTouchMoved(touch, event);
    // The first ten moves still count as a tap. From the eleventh on, the selected item is
    // deselected and disabled so that lifting the finger does not trigger it.
    if (++moveCount_ <= 10) return;
    if (menu_) {
        if (auto* item = dynamic_cast<engine::MenuItemSprite*>(menu_->getSelectedItem())) {
            item->unselected();
            item->setEnabled(false);
        }
    }
    if (PickerView* list = picker()) list->fadeInSliderCube();
}

void ScrollView::TouchEnded(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
    if (menu_) {
        // Undoes the disabling done in TouchMoved(). It has to follow onTouchEnded(), or the item
        // would be enabled again while the touch is still being handled.
        if (auto* item = dynamic_cast<engine::MenuItemSprite*>(menu_->getSelectedItem())) item->setEnabled(true);
    }
}

} // namespace zl
