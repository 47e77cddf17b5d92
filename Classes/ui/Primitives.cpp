/*
 * Turns lines, trapezoids and circles into triangles with a soft rim and draws them through OpenGL
 * ES. The glow comes from giving outer vertices a clear colour and letting the GPU blend across
 * each triangle. Trapezoid and Circle compute their vertices once, when constructed, while
 * drawLine does so on each call. All of them end in drawArrays, which expects a shader program
 * with positions at attribute 0 and colours at 1.
 */
#include "ui/Primitives.h"

#include "engine/Log.h"

#include <GLES2/gl2.h>

#include <bit>
#include <cmath>
#include <cstdlib>

namespace zl {

// Entry k scales the colour of vertex k in the order array of calculateLineData, so the two must
// keep the same order and length.
const std::uint8_t PrimitiveLineGlowColorsPatern[18] = {0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0};

namespace Primitives {

namespace {

const float kClear[4] = {0, 0, 0, 0};

// Adds two floats of position and four of colour per vertex, which keeps both arrays in step.
void put(std::vector<float>& v, std::vector<float>& c, engine::Vec2 p, const float* colour) {
    v.push_back(p.x);
    v.push_back(p.y);
    c.insert(c.end(), colour, colour + 4);
}

// Count is in vertices, not floats. The pointers refer to the caller's memory, which must stay
// valid until glDrawArrays returns; enabling the attribute arrays is left to the caller.
void drawArrays(const float* vertices, const float* colors, int count) {
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, colors);
    glDrawArrays(GL_TRIANGLES, 0, count);
}

} // namespace

// Approximates 1 / sqrt(x) for positive x from its bit pattern, without a refining step, so it can
// be about 3.4 percent off: for 4 it gives about 0.483 instead of 0.5.
float fast_invSqrt(float x) {
    return std::bit_cast<float>(0x5F3759DF - (std::bit_cast<std::int32_t>(x) >> 1));
}

// Returns the approximate inverse of the old length. A zero vector stays zero, because the factor
// is large but finite.
float normalizeVector(float& x, float& y) {
    const float k = fast_invSqrt(x * x + y * y);
    x *= k;
    y *= k;
    return k;
}

float normalizeVector(engine::Vec2& v) {
    return normalizeVector(v.x, v.y);
}

engine::Vec2 getCirclePointByAngleAndRadius(float angle, float radius) {
    // The minus sign makes growing angles run clockwise where y points up.
    return {radius * std::cos(angle), -radius * std::sin(angle)};
}

engine::Vec2 getGlowPoint(engine::Vec2 a, engine::Vec2 b, float glow) {
    engine::Vec2 d(b.x - a.x, b.y - a.y);
    const engine::Vec2 raw = d;
    const float k = normalizeVector(d);
    // Equals 1 + glow * k, which puts the point about glow beyond b: from (0, 0) to (10, 0) with
    // glow 5, the factor is about 1.5 and the point about (15, 0).
    const float f = (1.f / k + glow) * k;
    return {a.x + f * raw.x, a.y + f * raw.y};
}

// Writes 18 vertices per segment, so the buffers need 36 and 72 floats for each of the count - 1
// segments. The argument first counts points, not floats.
void calculateLineData(float* vertices, float* colors, float halfWidth, float glow, int first, int count,
                       const float* points, const float* color) {
    if (count < 2) return;
    // Widths are cut to whole units: a half width of 2.7 with a glow of 1.5 gives a = 2 and b = 3.
    const auto a = static_cast<std::int16_t>(std::abs(halfWidth));
    const auto b = static_cast<std::int16_t>(static_cast<float>(a) + glow);
    auto point = [&](int i) { return engine::Vec2(points[2 * (first + i)], points[2 * (first + i) + 1]); };
    auto normal = [&](int i) {  // of the segment from point i to point i + 1
        float dx = point(i + 1).x - point(i).x, dy = point(i + 1).y - point(i).y;
        normalizeVector(dx, dy);
        // Holds the perpendicular with its y sign left out; section subtracts n.y to make up for
        // that.
        return engine::Vec2(dy, dx);
    };
    auto section = [&](int i, engine::Vec2 (&s)[4]) {
        engine::Vec2 n;
        if (i == 0) {
            n = normal(0);
        } else if (i == count - 1) {
            n = normal(i - 1);
        } else {
            // Inner points use the averaged direction of both neighbours, so adjoining segments
            // share one cross-section and leave no gap.
            const engine::Vec2 in = normal(i - 1), out = normal(i);
            n = {(in.x + out.x) * 0.5f, (in.y + out.y) * 0.5f};
            normalizeVector(n);
        }
        const engine::Vec2 p = point(i);
        s[0] = {p.x + n.x * b, p.y - n.y * b};
        s[1] = {p.x + n.x * a, p.y - n.y * a};
        s[2] = {p.x - n.x * a, p.y + n.y * a};
        s[3] = {p.x - n.x * b, p.y + n.y * b};
    };
    engine::Vec2 q[4], c[4];
    section(0, q);
    std::size_t v = 0;
    for (int i = 1; i < count; ++i) {
        section(i, c);
        const engine::Vec2 order[18] = {q[0], q[1], c[1], c[1], c[0], q[0], q[1], q[2], c[2],
                                        c[2], c[1], q[1], q[3], q[2], c[2], c[2], c[3], q[3]};
        for (int k = 0; k < 18; ++k, ++v) {
            vertices[2 * v] = order[k].x;
            vertices[2 * v + 1] = order[k].y;
            for (int ch = 0; ch < 4; ++ch) colors[4 * v + ch] = color[ch] * PrimitiveLineGlowColorsPatern[k];
        }
        // The end of this segment is the start of the next.
        for (int k = 0; k < 4; ++k) q[k] = c[k];
    }
}

void drawLine(float halfWidth, float glow, int first, int count, const float* points, const float* color) {
    if (count < 2) return;
    std::vector<float> vertices(static_cast<std::size_t>(count) * 18 * 2), colors(static_cast<std::size_t>(count) * 18 * 4);
    calculateLineData(vertices.data(), colors.data(), halfWidth, glow, first, count, points, color);
    // Three points make two segments and 36 vertices.
    drawArrays(vertices.data(), colors.data(), (count - 1) * 18);
}

// Corners 0 and 3 lie opposite each other, as do 1 and 2. The body takes 6 vertices, four edge
// bands 24 and four corner wedges 12, which makes the 42 that draw uses.
Trapezoid::Trapezoid(const float corners[8], const float color[4], float glow) {
    const engine::Vec2 p[4] = {{corners[0], corners[1]}, {corners[2], corners[3]}, {corners[4], corners[5]},
                               {corners[6], corners[7]}};
    auto g = [&](int from, int to) { return getGlowPoint(p[from], p[to], glow); };
    for (int i : {0, 1, 2, 1, 2, 3}) put(vertices_, colors_, p[i], color);
    auto band = [&](engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d) {
        const engine::Vec2 quad[6] = {a, b, c, b, c, d};
        // Even positions are a and c, on the body's edge; odd ones are b and d, on the clear rim.
        for (int k = 0; k < 6; ++k) put(vertices_, colors_, quad[k], k % 2 == 0 ? color : kClear);
    };
    band(p[1], g(0, 1), p[3], g(2, 3));
    band(p[0], g(1, 0), p[2], g(3, 2));
    band(p[0], g(2, 0), p[1], g(3, 1));
    band(p[2], g(0, 2), p[3], g(1, 3));
    auto corner = [&](engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
        put(vertices_, colors_, a, color);
        put(vertices_, colors_, b, kClear);
        put(vertices_, colors_, c, kClear);
    };
    corner(p[1], g(0, 1), g(3, 1));
    corner(p[3], g(2, 3), g(1, 3));
    corner(p[0], g(2, 0), g(1, 0));
    corner(p[2], g(3, 2), g(0, 2));
}

void Trapezoid::draw() const {
    if (vertices_.empty()) return;
    drawArrays(vertices_.data(), colors_.data(), 42);
}

Circle::Circle(engine::Vec2 centre, float radius, float glow, const float color[4]) {
    float angle = 0.f;
    engine::Vec2 ip, op;
    // The first pass only sets the starting points; the other 20 each add a sector of 9 vertices,
    // which makes the 180 in draw.
    for (int step = 0; step < 21; ++step) {
        const engine::Vec2 ri = getCirclePointByAngleAndRadius(angle, radius);
        const engine::Vec2 ro = getCirclePointByAngleAndRadius(angle, radius + glow);
        const engine::Vec2 i(centre.x + ri.x, centre.y + ri.y), o(centre.x + ro.x, centre.y + ro.y);
        if (step > 0) {
            put(vertices_, colors_, centre, color);
            put(vertices_, colors_, ip, color);
            put(vertices_, colors_, i, color);
            put(vertices_, colors_, ip, color);
            put(vertices_, colors_, op, kClear);
            put(vertices_, colors_, o, kClear);
            put(vertices_, colors_, o, kClear);
            put(vertices_, colors_, i, color);
            put(vertices_, colors_, ip, color);
        }
        ip = i;
        op = o;
        angle = static_cast<float>(static_cast<double>(angle) + 0.3141592653589793);
    }
    // These sizes count floats: 360 for positions and 720 for colours.
    engine::log("[CIRCLE] ver %lu", static_cast<unsigned long>(vertices_.size()));
    engine::log("[CIRCLE] col %lu", static_cast<unsigned long>(colors_.size()));
}

void Circle::draw() const {
    if (vertices_.empty()) return;
    drawArrays(vertices_.data(), colors_.data(), 180);
}

} // namespace Primitives
} // namespace zl
