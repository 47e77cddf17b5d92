/*
 * Adds a second, separate child list to a node, so that its internal parts stay out of the plain
 * children list and the calls that work on it. Insertion, removal and sorting reuse Node's helpers
 * with the protected list and its own dirty flag. The overrides run the base pass first and then
 * carry enter, exit, cleanup, colour and opacity on to the protected children. visit and
 * forEachInDrawOrder instead replace the base versions, because both lists must be interleaved
 * around this node.
 */
#include "engine/ProtectedNode.h"

#include "engine/Director.h"

namespace engine {

ProtectedNode* ProtectedNode::create() {
    return createAutoreleased<ProtectedNode>();
}

ProtectedNode::~ProtectedNode() {
    // A child may outlive this node if something else still holds it, so its parent pointer must
    // not dangle.
    for (Node* child : protectedChildren_) child->parent_ = nullptr;
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent is ignored, not moved; it has to be removed from there
    // first.
    if (!child || child->parent_ || child == this) return;
    child->tag_ = tag;
    insertChild(child, localZOrder, protectedChildren_, protectedReorderDirty_);
}

Node* ProtectedNode::getProtectedChildByTag(int tag) const {
    for (Node* child : protectedChildren_)
        if (child->getTag() == tag) return child;
    return nullptr;
}

void ProtectedNode::removeProtectedChild(Node* child, bool cleanup) {
    // The membership test keeps plain children and strangers from being detached through this
    // list.
    if (!child || !protectedChildren_.contains(child)) return;
    detachChild(child, cleanup, protectedChildren_);
}

void ProtectedNode::removeProtectedChildByTag(int tag, bool cleanup) {
    if (Node* child = getProtectedChildByTag(tag)) removeProtectedChild(child, cleanup);
}

void ProtectedNode::removeAllProtectedChildrenWithCleanup(bool cleanup) {
    // Walks a copy because each removal shrinks the real list.
    Vector<Node*> old = protectedChildren_;
    for (Node* child : old) removeProtectedChild(child, cleanup);
}

void ProtectedNode::reorderProtectedChild(Node* child, int localZOrder) {
    if (!child || !protectedChildren_.contains(child)) return;
    protectedReorderDirty_ = true;
    // A fresh arrival number places the child after its equals: with A and B both at z 1,
    // reordering A to 1 draws B, then A. The sort itself waits for the next pass that needs it.
    child->orderOfArrival_ = takeOrderOfArrival();
    child->localZOrder_ = localZOrder;
}

void ProtectedNode::sortAllProtectedChildren() { sortChildList(protectedChildren_, protectedReorderDirty_); }

void ProtectedNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    const uint32_t flags = parentFlags | FLAGS_TRANSFORM_DIRTY;
    Director* director = Director::getInstance();
    director->pushMatrix(MatrixStack::MODELVIEW);
    director->loadMatrix(MatrixStack::MODELVIEW, transform);

    // Both lists must be sorted here, since the loops below stop at the first child whose z is not
    // negative.
    sortAllChildren();
    sortAllProtectedChildren();
    // Copies keep the indices valid if a child's visit changes the lists.
    Vector<Node*> children = children_;
    Vector<Node*> guarded = protectedChildren_;
    size_t i = 0, j = 0;
    // i and j carry on across the loops. Protected children at z -1 and 2 with plain ones at -1
    // and 0 draw as protected -1, plain -1, this node, protected 2, plain 0: within each half the
    // protected list goes first, whatever the z values.
    for (; j < guarded.size() && guarded.at(j)->localZOrder_ < 0; ++j) guarded.at(j)->visit(renderer, transform, flags);
    for (; i < children.size() && children.at(i)->localZOrder_ < 0; ++i) children.at(i)->visit(renderer, transform, flags);
    draw(renderer, transform, flags);
    for (; j < guarded.size(); ++j) guarded.at(j)->visit(renderer, transform, flags);
    for (; i < children.size(); ++i) children.at(i)->visit(renderer, transform, flags);

    director->popMatrix(MatrixStack::MODELVIEW);
}

void ProtectedNode::forEachInDrawOrder(const std::function<void(Node*)>& visitor) {
    sortAllChildren();
    sortAllProtectedChildren();
    size_t i = 0, j = 0;
    // Must keep the same order as visit. The live lists are indexed here, so a visitor that adds
    // or removes children would shift the remaining ones.
    for (; j < protectedChildren_.size() && protectedChildren_.at(j)->localZOrder_ < 0; ++j)
        protectedChildren_.at(j)->forEachInDrawOrder(visitor);
    for (; i < children_.size() && children_.at(i)->localZOrder_ < 0; ++i) children_.at(i)->forEachInDrawOrder(visitor);
    visitor(this);
    for (; j < protectedChildren_.size(); ++j) protectedChildren_.at(j)->forEachInDrawOrder(visitor);
    for (; i < children_.size(); ++i) children_.at(i)->forEachInDrawOrder(visitor);
}

void ProtectedNode::onEnter() {
    Node::onEnter();
    Vector<Node*> guarded = protectedChildren_;
    for (Node* child : guarded)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void ProtectedNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    Vector<Node*> guarded = protectedChildren_;
    for (Node* child : guarded)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void ProtectedNode::onExitTransitionDidStart() {
    Node::onExitTransitionDidStart();
    Vector<Node*> guarded = protectedChildren_;
    for (Node* child : guarded)
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void ProtectedNode::onExit() {
    // Read before the base call, which ends the running state. A node that has already exited does
    // not send its protected children through exit again.
    const bool wasRunning = running_;
    Node::onExit();
    if (!wasRunning) return;
    Vector<Node*> guarded = protectedChildren_;
    for (Node* child : guarded)
        if (child->parent_ == this && child->running_) child->onExit();
}

void ProtectedNode::cleanup() {
    Node::cleanup();
    Vector<Node*> guarded = protectedChildren_;
    for (Node* child : guarded) child->cleanup();
}

void ProtectedNode::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    // The base call comes first because it updates the displayed colour passed on here.
    if (cascadeColor_)
        for (Node* child : protectedChildren_) child->updateDisplayedColor(displayedColor_);
}

void ProtectedNode::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    if (cascadeOpacity_)
        for (Node* child : protectedChildren_) child->updateDisplayedOpacity(displayedOpacity_);
}

void ProtectedNode::setCascadeColorEnabled(bool enabled) {
    Node::setCascadeColorEnabled(enabled);
    // White is the neutral factor, so switching cascading off returns the children to their own
    // colour.
    for (Node* child : protectedChildren_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

void ProtectedNode::setCascadeOpacityEnabled(bool enabled) {
    Node::setCascadeOpacityEnabled(enabled);
    // Likewise, 255 leaves each child's own opacity unchanged.
    for (Node* child : protectedChildren_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

} // namespace engine
