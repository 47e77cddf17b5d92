#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

// The command pair that clips whatever is queued between begin and end to a
// world rectangle; clipping nodes and scroll views all clip through it, so
// they nest.
class ScissorCommands {
public:
    // The axis-aligned bounds of `region` under `transform`.
    [[nodiscard]] static Rect worldBounds(const Mat4& transform, const Rect& region);
    void begin(Renderer* renderer, float globalZOrder, const Rect& world);
    void end(Renderer* renderer, float globalZOrder);

private:
    Rect world_;
    CustomCommand begin_;
    CustomCommand end_;
};

// Clips its children to a rectangle of its own space through the GL scissor
// (the rectangle's axis-aligned bounds on screen).  Nested clipping nodes
// clip to the intersection; the outer state comes back after the children.
class ClippingRectangleNode : public Node {
public:
    [[nodiscard]] static ClippingRectangleNode* create();
    [[nodiscard]] static ClippingRectangleNode* create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { region_ = region; }
    [[nodiscard]] const Rect& getClippingRegion() const { return region_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isClippingEnabled() const { return enabled_; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    // The scissor rectangle in force while commands run (design points), or
    // an empty rectangle when none.
    [[nodiscard]] static Rect currentScissor();
    // While commands run: clip to rect (design points, world space) within
    // the current scissor, and back to the one before.
    static void pushScissor(const Rect& rect);
    static void popScissor();

private:
    Rect region_;
    bool enabled_ = true;
    ScissorCommands scissor_;
};

} // namespace engine
