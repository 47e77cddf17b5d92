/*
 * Draws rectangles, lines and convex polygons immediately in one flat colour. The shape functions
 * reduce their input to a short point list, and the shared draw() sets up program, matrices,
 * blending and attributes before issuing a single GL call. Nothing is stored between calls.
 */
#include "engine/DrawPrimitives.h"

#include "engine/Director.h"
#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"
#include "engine/GLStateCache.h"
#include "engine/QuadCommand.h"

#include <algorithm>
#include <vector>

namespace engine::DrawPrimitives {
namespace {

// The points are read straight from the caller's memory, which only has to stay valid for the
// duration of the call.
void draw(const Vec2* points, size_t count, GLenum mode, const Color4F& color) {
    if (!points || count == 0) return;
    QuadCommand::flush();
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::SHADER_POSITION_COLOR);
    if (!program) return;
    program->use();
    program->setUniformsForBuiltins(Director::getInstance()->getMatrix(MatrixStack::MODELVIEW));
    GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLStateCache::enableVertexAttribs(GLStateCache::kPosition);
    // Only the position comes from an array; this constant attribute gives every vertex the same
    // colour, unpremultiplied to match the GL_SRC_ALPHA blending.
    glVertexAttrib4f(GLProgram::VERTEX_ATTRIB_COLOR, color.r, color.g, color.b, color.a);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), points);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
}

} // namespace

void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // Strip order is a zigzag, not a walk around the outline: the two triangles share the edge
    // between the second and third points.
    const Vec2 quad[] = {origin, {destination.x, origin.y}, {origin.x, destination.y}, destination};
    draw(quad, 4, GL_TRIANGLE_STRIP, color);
}

void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const float x0 = std::min(origin.x, destination.x), x1 = std::max(origin.x, destination.x);
    const float y0 = std::min(origin.y, destination.y), y1 = std::max(origin.y, destination.y);
    drawSolidRect({x0, y0}, {x1, y0 + 1}, color);
    drawSolidRect({x0, y1 - 1}, {x1, y1}, color);
    // The sides run between the horizontal bars: for y from 0 to 10 they cover 1 to 9, so corners
    // are blended once.
    drawSolidRect({x0, y0 + 1}, {x0 + 1, y1 - 1}, color);
    drawSolidRect({x1 - 1, y0 + 1}, {x1, y1 - 1}, color);
}

void drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    const Vec2 d = to - from;
    const float length = d.length();
    if (length <= 0.f) return;
    // Half a point to either side of the line, giving a total width of one.
    const Vec2 n = Vec2(-d.y, d.x) * (0.5f / length);
    const Vec2 quad[] = {from - n, to - n, from + n, to + n};
    draw(quad, 4, GL_TRIANGLE_STRIP, color);
}

void drawSolidPoly(const Vec2* vertices, unsigned count, const Color4F& color) {
    if (count < 3) return;
    draw(vertices, count, GL_TRIANGLE_FAN, color);
}

} // namespace engine::DrawPrimitives
