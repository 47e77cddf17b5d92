#pragma once

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/Quad.h"
#include "engine/QuadCommand.h"

#include <vector>

namespace engine {

class GLProgramState;

// Shapes drawn in node space, kept until clear().  Colours are given straight
// and stored premultiplied, blended with ONE, ONE_MINUS_SRC_ALPHA.
class DrawNode : public Node {
public:
    [[nodiscard]] static DrawNode* create();
    bool init() override;
    ~DrawNode() override;

    void clear();
    // Corners origin and dest, in any order.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // One-point-wide outline inside the rectangle.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A bar of the given full width centred on the line, square ends; its
    // texture coordinate v runs from -1 to 1 across it.
    void drawSegment(const Vec2& from, const Vec2& to, float width, const Color4F& color);
    // A one-point-wide segment.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A disc; its texture coordinate is the offset from the centre, 1 on the rim.
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    // A convex polygon filled, with an outline of borderWidth (0 for none)
    // centred on its edges.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* vertices, int count, const Color4F& color) {
        drawPolygon(vertices, count, color, 0.f, Color4F());
    }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }
    [[nodiscard]] size_t getVertexCount() const { return triangles_.size() * 3; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& color);

    std::vector<V2F_C4B_T2F_Triangle> triangles_;
    GLProgramState* programState_ = nullptr;  // retained
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    TrianglesCommand command_;
};

// Draws four coloured corners (bl, br, tl, tr) as a quad; what colour layers use.
void drawColoredQuad(const Mat4& transform, const Vec2 vertices[4], const Color4F colors[4], const BlendFunc& blend);
// Hooks the GL drawing into the engine's GL-free parts (colour layers) and
// drops the built-in programs of an earlier context; the GL views call it
// once they have a context.
void installGLDrawing();

} // namespace engine
