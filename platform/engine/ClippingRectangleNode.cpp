/*
 * Clips drawing in two phases. While the tree is visited, a begin command, the children and an end
 * command are queued; when those commands run, they push and pop rectangles on one shared stack.
 * The top of that stack is the scissor in force, so pushes and pops must pair up and nest.
 */
#include "engine/ClippingRectangleNode.h"

#include "engine/Director.h"
#include "engine/GL.h"
#include "engine/GLView.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Scissor rectangles of the clipping nodes whose begin has run, outermost first.
std::vector<Rect>& scissorStack() {
    static std::vector<Rect> stack;
    return stack;
}

// The sizes are floored at zero for rectangles that do not meet: x ranges 0..100 and 150..200 give
// x0 = 150 and width 0, not -50.
Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void applyScissor(const Rect& r) {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return;
    glEnable(GL_SCISSOR_TEST);
    view->setScissorInPoints(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

} // namespace

ClippingRectangleNode* ClippingRectangleNode::create() { return create(Rect::ZERO); }

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    auto* node = new ClippingRectangleNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    // Stored only after init succeeds; until autorelease below, the node is owned here and a
    // failed one is deleted directly.
    node->region_ = clippingRegion;
    node->autorelease();
    return node;
}

void ClippingRectangleNode::pushScissor(const Rect& rect) {
    auto& stack = scissorStack();
    const Rect r = stack.empty() ? rect : intersect(stack.back(), rect);
    // The stack keeps the intersected rectangle, not the requested one, so its top already
    // includes the outer clips and one intersection per push is enough.
    stack.push_back(r);
    applyScissor(r);
}

void ClippingRectangleNode::popScissor() {
    auto& stack = scissorStack();
    if (!stack.empty()) stack.pop_back();
    if (stack.empty()) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        applyScissor(stack.back());
    }
}

Rect ClippingRectangleNode::currentScissor() { return scissorStack().empty() ? Rect::ZERO : scissorStack().back(); }

void ClippingRectangleNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    if (!enabled_) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The region is in this node's own space, so its bounds need the node's transform applied;
    // Node::visit still gets the parent's.
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    scissor_.begin(renderer, globalZOrder_, ScissorCommands::worldBounds(transform, region_));
    Node::visit(renderer, parentTransform, parentFlags);
    scissor_.end(renderer, globalZOrder_);
}

Rect ScissorCommands::worldBounds(const Mat4& transform, const Rect& region) {
    // All four corners are needed because rotation can make any of them the extreme: a 10 by 10
    // region turned 45 degrees has bounds about 14.1 wide.
    const Vec2 corners[] = {transform.transformPoint(region.origin),
                            transform.transformPoint(Vec2(region.getMaxX(), region.getMinY())),
                            transform.transformPoint(Vec2(region.getMinX(), region.getMaxY())),
                            transform.transformPoint(Vec2(region.getMaxX(), region.getMaxY()))};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The queued command points into this object, which must therefore stay alive and in place until
// the renderer has run it. A second begin before then would overwrite the first rectangle.
void ScissorCommands::begin(Renderer* renderer, float globalZOrder, const Rect& world) {
    world_ = world;
    begin_.init(globalZOrder);
    begin_.func = [this] { ClippingRectangleNode::pushScissor(world_); };
    renderer->addCommand(&begin_);
}

void ScissorCommands::end(Renderer* renderer, float globalZOrder) {
    end_.init(globalZOrder);
    end_.func = [] { ClippingRectangleNode::popScissor(); };
    renderer->addCommand(&end_);
}

} // namespace engine
