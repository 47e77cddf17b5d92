/*
 * Builds shapes as coloured triangles in node space and collects them in one vector, which draw()
 * hands to the renderer as a single command. The shape methods append to that vector, so later
 * shapes paint over earlier ones and the geometry is submitted again on each draw until clear()
 * empties it. Bars and discs write their vertices directly because they carry texture coordinates;
 * the other shapes go through addTriangle(). The free functions at the end bypass the vector: one
 * draws a four-corner gradient at once through GL, the other registers it as the colour layers'
 * drawer.
 */
#include "engine/DrawNode.h"

#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"
#include "engine/GLProgramState.h"
#include "engine/GLStateCache.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Scales the colour by its alpha, then rounds to bytes: {1, 0.5, 0, 0.5} becomes {128, 64, 0,
// 128}. Only the scaled channels are clamped, so alpha must already lie between 0 and 1.
Color4B premultiplied(const Color4F& c) {
    auto ch = [&](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v * c.a, 0.f, 1.f) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), static_cast<uint8_t>(std::lround(c.a * 255.f))};
}

V2F_C4B_T2F vertex(const Vec2& p, const Color4B& c) { return {p, c, {}}; }

} // namespace

// The node comes back autoreleased, so a caller who wants to keep it must retain it or add it to a
// parent.
DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// A missing colour program does not fail initialisation: programState_ stays null, shapes can
// still be added, and draw() submits nothing.
bool DrawNode::init() {
    if (!Node::init()) return false;
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::SHADER_POSITION_COLOR);
    if (program) {
        programState_ = GLProgramState::create(program);
        programState_->retain();
    }
    return true;
}

DrawNode::~DrawNode() {
    if (programState_) programState_->release();
}

void DrawNode::clear() { triangles_.clear(); }

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    const Color4B pc = premultiplied(color);
    triangles_.push_back({vertex(a, pc), vertex(b, pc), vertex(c, pc)});
}

// The corners must follow the outline in order, since the quad is split along the diagonal from a
// to c.
void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& color) {
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const float x0 = std::min(origin.x, destination.x), x1 = std::max(origin.x, destination.x);
    const float y0 = std::min(origin.y, destination.y), y1 = std::max(origin.y, destination.y);
    addQuad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const float x0 = std::min(origin.x, destination.x), x1 = std::max(origin.x, destination.x);
    const float y0 = std::min(origin.y, destination.y), y1 = std::max(origin.y, destination.y);
    // The thickness shrinks for small rectangles so opposite bars never overlap. For 10 by 1 it is
    // min(1, 5, 0.5) = 0.5: bottom and top meet in the middle and the sides get zero height.
    const float t = std::min({1.f, (x1 - x0) / 2.f, (y1 - y0) / 2.f});
    if (t <= 0.f) return;
    drawSolidRect({x0, y0}, {x1, y0 + t}, color);          // bottom
    drawSolidRect({x0, y1 - t}, {x1, y1}, color);          // top
    // The sides stop short of the top and bottom bars; covering the corners twice would blend a
    // translucent colour twice there.
    drawSolidRect({x0, y0 + t}, {x0 + t, y1 - t}, color);  // left
    drawSolidRect({x1 - t, y0 + t}, {x1, y1 - t}, color);  // right
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float width, const Color4F& color) {
    const Vec2 d = to - from;
    const float length = d.length();
    // A zero-length segment has no direction, and the next step divides by the length.
    if (length <= 0.f || width <= 0.f) return;
    // The perpendicular, scaled to half the width. From (0, 0) to (10, 0) with width 4, d is (10,
    // 0) and n is (0, 10) * 0.2 = (0, 2), so the bar covers y from -2 to 2.
    const Vec2 n = Vec2(-d.y, d.x) * (width / 2.f / length);
    // Texture coordinates: the offset from the centre line, 1 at either side
    // (what edge-smoothing shaders read; the plain colour program ignores it).
    const Color4B pc = premultiplied(color);
    const V2F_C4B_T2F a{from - n, pc, {0.f, -1.f}}, b{to - n, pc, {0.f, -1.f}};
    const V2F_C4B_T2F c{to + n, pc, {0.f, 1.f}}, e{from + n, pc, {0.f, 1.f}};
    triangles_.push_back({a, b, c});
    triangles_.push_back({a, c, e});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) { drawSegment(from, to, 1.f, color); }

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    if (radius <= 0.f) return;
    constexpr int kSegments = 32;
    // Texture coordinates: the offset from the centre, 1 on the rim.
    const Color4B pc = premultiplied(color);
    const V2F_C4B_T2F centre{position, pc, {0.f, 0.f}};
    // The rim starts at angle 0, and each wedge begins at the point where the last one ended,
    // leaving no gaps. Step 32 reaches a full turn and closes the disc.
    V2F_C4B_T2F previous{position + Vec2(radius, 0.f), pc, {1.f, 0.f}};
    for (int i = 1; i <= kSegments; ++i) {
        const float angle = 2.f * 3.14159265f * static_cast<float>(i) / kSegments;
        const Tex2F rim{std::cos(angle), std::sin(angle)};
        const V2F_C4B_T2F next{position + Vec2(rim.u * radius, rim.v * radius), pc, rim};
        triangles_.push_back({centre, previous, next});
        previous = next;
    }
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    addTriangle(a, b, c, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count < 3) return;
    if (fillColor.a > 0.f) {
        // A fan around the first vertex: five vertices give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
        // This fills correctly only when the polygon is convex.
        for (int i = 1; i + 1 < count; ++i) addTriangle(vertices[0], vertices[i], vertices[i + 1], fillColor);
    }
    if (borderWidth > 0.f) {
        // The modulo joins the last vertex back to the first. The outline is added after the fill
        // so it lies on top.
        for (int i = 0; i < count; ++i) drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth, borderColor);
    }
}

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    // The emptiness test must come before front(), which is undefined on an empty vector.
    if (triangles_.empty() || !programState_) return;
    // The triangles are passed as one flat run of vertices, three for each, starting at the first
    // triangle's a.
    command_.init(globalZOrder_, 0, programState_, blend_, &triangles_.front().a, triangles_.size() * 3,
                  GL_TRIANGLES, transform);
    renderer->addCommand(&command_);
}

void drawColoredQuad(const Mat4& transform, const Vec2 vertices[4], const Color4F colors[4], const BlendFunc& blend) {
    QuadCommand::flush();
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::SHADER_POSITION_COLOR);
    if (!program) return;
    program->use();
    program->setUniformsForBuiltins(transform);
    V2F_C4B_T2F corners[4];
    // A source factor of GL_ONE adds the colour without multiplying it by alpha, so that must be
    // done here. Half-transparent white is sent as 128, 128, 128, 128 in that case and as 255,
    // 255, 255, 128 otherwise.
    const bool premultiply = blend.src == GL_ONE;
    for (int i = 0; i < 4; ++i) {
        const Color4F& c = colors[i];
        corners[i] = vertex(vertices[i], premultiply ? premultiplied(c)
                                                     : Color4B(static_cast<uint8_t>(std::lround(c.r * 255.f)),
                                                               static_cast<uint8_t>(std::lround(c.g * 255.f)),
                                                               static_cast<uint8_t>(std::lround(c.b * 255.f)),
                                                               static_cast<uint8_t>(std::lround(c.a * 255.f))));
    }
    GLStateCache::blendFunc(blend.src, blend.dst);
    GLStateCache::bindVAO(0);
    // With no buffer bound, the attribute pointers below are read as client memory addresses. The
    // corners array therefore has to stay alive until glDrawArrays has run.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLStateCache::enableVertexAttribs(GLStateCache::kPosition | GLStateCache::kColor);
    const auto* base = reinterpret_cast<const char*>(corners);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(V2F_C4B_T2F),
                          base + offsetof(V2F_C4B_T2F, vertices));
    // GL_TRUE maps the bytes 0 to 255 onto 0 to 1 for the shader.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V2F_C4B_T2F),
                          base + offsetof(V2F_C4B_T2F, colors));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void installGLDrawing() {
    // Programs made for another context mean nothing in this one.
    GLProgramState::purgeSharedStates();
    GLProgramCache::destroyInstance();
    LayerColor::setQuadDrawer(&drawColoredQuad);
}

} // namespace engine
