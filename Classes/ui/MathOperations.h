#pragma once

#include "engine/Vec2.h"

class TriSprite;

// Small geometry helpers of the triangle-mesh sprites.
namespace MathOperations {

struct Collision {
    float x = 0.f;
    float y = 0.f;
    int from = 0;  // outline indices of the crossed edge
    int to = 0;
    TriSprite* sprite = nullptr;
};

// The 0x5F3759DF estimate of 1/sqrt(x), unrefined.
[[nodiscard]] float t_fast_invSqrt(float x);
void t_normalizeVector(float& x, float& y);
// The estimate refined by one Newton step.
[[nodiscard]] float invertSqrt(float x);

namespace Vector {
void normalize(engine::Vec2& v);
// Returns the length before normalising.
float normalizeAndGetLen(engine::Vec2& v);
[[nodiscard]] engine::Vec2 multiply(const engine::Vec2& v, float factor);
} // namespace Vector

[[nodiscard]] bool isInRect(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b, float margin);
// The lines' crossing when it lies within 1 of both segments' rectangles,
// otherwise kNoIntersection.
[[nodiscard]] engine::Vec2 getLineIntersection(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3,
                                               const engine::Vec2& p4);
inline constexpr float kNoIntersection = 1.1754944e-38f;

} // namespace MathOperations
