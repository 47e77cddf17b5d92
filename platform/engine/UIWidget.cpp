#include "engine/UIWidget.h"

#include <algorithm>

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

bool Widget::init() {
    if (!Node::init()) return false;
    return true;
}

Widget::~Widget() {
    for (Node* child : protectedChildren_) {
        if (child->getParent() == this) child->setParent(nullptr);
    }
}

void Widget::addProtectedChild(Node* child, int localZOrder, int tag) {
    if (!child || child->getParent()) return;
    protectedChildren_.pushBack(child);
    child->setLocalZOrder(localZOrder);
    if (tag != INVALID_TAG) child->setTag(tag);
    child->setParent(this);
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Widget::removeProtectedChild(Node* child, bool cleanup) {
    if (!child || !protectedChildren_.contains(child)) return;
    RefGuard keep(child);
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    protectedChildren_.eraseObject(child);
}

void Widget::removeAllProtectedChildren() {
    for (Node* child : Vector<Node*>(protectedChildren_)) removeProtectedChild(child, true);
}

Node* Widget::getProtectedChildByTag(int tag) const {
    for (Node* child : protectedChildren_) {
        if (child->getTag() == tag) return child;
    }
    return nullptr;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

void Widget::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    if (protectedChildren_.empty()) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    const uint32_t flags = parentFlags | FLAGS_TRANSFORM_DIRTY;
    protectedChildren_.sort([](Node* a, Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    Vector<Node*> guarded = protectedChildren_;
    size_t i = 0;
    for (; i < guarded.size() && guarded.at(i)->getLocalZOrder() < 0; ++i) guarded.at(i)->visit(renderer, transform, flags);
    Node::visit(renderer, parentTransform, parentFlags);
    for (; i < guarded.size(); ++i) guarded.at(i)->visit(renderer, transform, flags);
}

void Widget::onEnter() {
    Node::onEnter();
    for (Node* child : Vector<Node*>(protectedChildren_)) {
        if (!child->isRunning()) child->onEnter();
    }
}

void Widget::onExit() {
    for (Node* child : Vector<Node*>(protectedChildren_)) {
        if (child->isRunning()) child->onExit();
    }
    Node::onExit();
}

void Widget::cleanup() {
    Node::cleanup();
    for (Node* child : Vector<Node*>(protectedChildren_)) child->cleanup();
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
