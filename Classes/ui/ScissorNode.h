#pragma once

#include "engine/Node.h"
#include "ui/CustomRenderCommand.h"

namespace zl {

// Clips its children to (start point, content size) with the GL scissor
// test.  Clipping does not nest: an inner node's end switches scissoring off
// for the rest of the outer node's children.
class ScissorNode : public engine::Node {
public:
    [[nodiscard]] static ScissorNode* create();
    bool init() override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    void setScissorStartPoint(const engine::Vec2& point) { startPoint_ = point; }
    [[nodiscard]] const engine::Vec2& getScissorStartPoint() const { return startPoint_; }
    // The clip rectangle in world points (bounding box of the node's rectangle).
    [[nodiscard]] engine::Rect getScissorRectInWorld() const;

protected:
    void enableScissorTest();
    void disableScissorTest();

    engine::Vec2 startPoint_;
    CallbackRenderCommand beginCommand_;
    CallbackRenderCommand endCommand_;
};

} // namespace zl
