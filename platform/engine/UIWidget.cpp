/*
 * Makes autoreleased widgets and layouts, deleting one whose init fails, and tests a world point
 * by first converting it to the widget's own space, where the rectangle starts at 0, 0.
 */
#include "engine/UIWidget.h"

namespace engine::ui {

Widget* Widget::create() {
    auto* w = new Widget();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

bool Widget::init() { return ProtectedNode::init(); }

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

Layout* Layout::create() {
    auto* l = new Layout();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

} // namespace engine::ui
