/*
 * Clips by bracketing the children's draw commands with two queued callbacks. visit() puts the
 * enabling callback before the base visit and the disabling one after it, so GL state changes when
 * the commands run and not while the tree is walked. The rectangle is therefore computed from the
 * transform as it stands when the enabling callback runs.
 */
#include "ui/ScissorNode.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/GL.h"
#include "engine/GLView.h"

namespace zl {

ScissorNode* ScissorNode::create() {
    auto* node = new ScissorNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ScissorNode::init() {
    if (!Node::init()) return false;
    // Both callbacks capture this, and the commands are members queued by address, so the node has
    // to outlive the renderer's use of them.
    beginCommand_.init([this](CallbackRenderCommand*) { enableScissorTest(); });
    endCommand_.init([this](CallbackRenderCommand*) { disableScissorTest(); });
    return true;
}

void ScissorNode::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    engine::Renderer* queue = engine::Director::getInstance()->getRenderer();
    // Both brackets carry the node's global z so the renderer's sort keeps
    // the children's commands between them.
    beginCommand_.setGlobalOrder(globalZOrder_);
    endCommand_.setGlobalOrder(globalZOrder_);
    queue->addCommand(&beginCommand_);
    Node::visit(renderer, parentTransform, parentFlags);
    queue->addCommand(&endCommand_);
}

// All four corners are transformed because rotation can make any of them the extreme: a 100 x 50
// rectangle turned by 90 degrees yields a 50 x 100 box.
engine::Rect ScissorNode::getScissorRectInWorld() const {
    const engine::AffineTransform t = getNodeToWorldAffineTransform();
    const float x0 = startPoint_.x, y0 = startPoint_.y;
    const float x1 = x0 + contentSize_.width, y1 = y0 + contentSize_.height;
    const engine::Vec2 corners[] = {t.apply({x0, y0}), t.apply({x1, y0}), t.apply({x0, y1}), t.apply({x1, y1})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void ScissorNode::enableScissorTest() {
    glEnable(GL_SCISSOR_TEST);
    const engine::Rect r = getScissorRectInWorld();
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
        view->setScissorInPoints(r.origin.x, r.origin.y, r.size.width, r.size.height);
    }
}

void ScissorNode::disableScissorTest() { glDisable(GL_SCISSOR_TEST); }

} // namespace zl
