/*
 * Keeps an ordered list of widgets and places them inside the scroll view's inner container.
 * Changes to the items, gravity, margin, direction or size made through this class end in
 * doLayout(), which sizes the container to the items and then sets every position afresh. An item
 * is held twice, in items_ for the order and as a child of innerContainer_ for display, and the
 * two have to change together.
 */
#include "engine/UIListView.h"

#include <algorithm>

namespace engine::ui {

ListView* ListView::create() {
    auto* list = new ListView();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    return true;
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<ssize_t>(items_.size())); }

void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item) return;
    // An index out of range is clamped: with 3 items, 10 appends and -1 puts the item first.
    items_.insert(static_cast<size_t>(std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(items_.size()))), item);
    innerContainer_->addChild(item);
    doLayout();
}

void ListView::removeItem(ssize_t index) {
    Widget* item = getItem(index);
    if (!item) return;
    // Keeps the item alive after erase() drops the list's reference, until removeChild() has
    // finished with it.
    RefGuard keep(item);
    items_.erase(static_cast<size_t>(index));
    innerContainer_->removeChild(item, true);
    doLayout();
}

void ListView::removeAllItems() {
    for (Widget* item : Vector<Widget*>(items_)) innerContainer_->removeChild(item, true);
    items_.clear();
    doLayout();
}

Widget* ListView::getItem(ssize_t index) const {
    return index < 0 ? nullptr : items_.at(static_cast<size_t>(index));
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    doLayout();
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    doLayout();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    doLayout();
}

void ListView::doLayout() {
    if (!innerContainer_) return;
    const bool horizontal = direction_ == Direction::HORIZONTAL;
    float length = 0.f;
    for (Widget* item : items_) {
        const Size s = item->getContentSize();
        length += (horizontal ? s.width * item->getScaleX() : s.height * item->getScaleY());
    }
    // Three items 40 high with a margin of 10 give 3 * 40 + 2 * 10 = 140. In a view 100 high the
    // container becomes 140; in one 200 high it is 200, and the items start at its top.
    if (!items_.empty()) length += margin_ * static_cast<float>(items_.size() - 1);
    const Size view = contentSize_;
    const Size inner = horizontal ? Size(std::max(length, view.width), view.height)
                                  : Size(view.width, std::max(length, view.height));
    setInnerContainerSize(inner);
    const Size placed = innerContainer_->getContentSize();
    float along = horizontal ? 0.f : placed.height;
    for (Widget* item : items_) {
        const Size s(item->getContentSize().width * item->getScaleX(), item->getContentSize().height * item->getScaleY());
        const Vec2 anchor = item->getAnchorPoint();
        if (horizontal) {
            // A gravity meant for a vertical list leaves the offset at 0, which is the bottom
            // edge.
            float y = 0.f;
            if (gravity_ == Gravity::TOP) y = placed.height - s.height;
            if (gravity_ == Gravity::CENTER_VERTICAL) y = (placed.height - s.height) / 2.f;
            item->setPosition(along + anchor.x * s.width, y + anchor.y * s.height);
            along += s.width + margin_;
        } else {
            float x = 0.f;
            if (gravity_ == Gravity::RIGHT) x = placed.width - s.width;
            if (gravity_ == Gravity::CENTER_HORIZONTAL) x = (placed.width - s.width) / 2.f;
            // As y points up, the height is taken off first to reach the item's bottom edge; the
            // anchor term then turns that corner into a position.
            along -= s.height;
            item->setPosition(x + anchor.x * s.width, along + anchor.y * s.height);
            along -= margin_;
        }
    }
}

} // namespace engine::ui
