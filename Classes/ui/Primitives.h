#pragma once

#include <cstdint>
#include <vector>

#include "engine/Vec2.h"

namespace zl {

// Per-vertex factor of a polyline segment's 18 vertices: 1 core, 0 glow edge.
extern const std::uint8_t PrimitiveLineGlowColorsPatern[18];

// Triangle lists with a solid core and a glow fading to transparent through
// vertex colours.  Drawing issues raw GL: the caller's program reads a
// two-float position at attribute 0 and a four-float colour at attribute 1.
namespace Primitives {

[[nodiscard]] float fast_invSqrt(float x);
float normalizeVector(float& x, float& y);
float normalizeVector(engine::Vec2& v);
[[nodiscard]] engine::Vec2 getCirclePointByAngleAndRadius(float angle, float radius);
[[nodiscard]] engine::Vec2 getGlowPoint(engine::Vec2 a, engine::Vec2 b, float glow);

// Outputs need room for 18 vertices (36 / 72 floats) per segment.
void calculateLineData(float* vertices, float* colors, float halfWidth, float glow, int first, int count,
                       const float* points, const float* color);
void drawLine(float halfWidth, float glow, int first, int count, const float* points, const float* color);

class Trapezoid {
public:
    Trapezoid(const float corners[8], const float color[4], float glow);
    void draw() const;
    [[nodiscard]] const std::vector<float>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<float>& colors() const { return colors_; }

private:
    std::vector<float> vertices_;  // 42 x 2
    std::vector<float> colors_;    // 42 x 4
};

class Circle {
public:
    Circle(engine::Vec2 centre, float radius, float glow, const float color[4]);
    void draw() const;
    [[nodiscard]] const std::vector<float>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<float>& colors() const { return colors_; }

private:
    std::vector<float> vertices_;  // 180 x 2
    std::vector<float> colors_;    // 180 x 4
};

} // namespace Primitives
} // namespace zl
