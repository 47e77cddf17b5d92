/*
 * Approximate vector normalising built on a bit-level inverse square root, and a segment
 * intersection test that relies on a tolerant box check.
 */
#include "ui/MathOperations.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace MathOperations {

// Shifting the float's bits right halves its exponent, and the subtraction negates it, which gives
// a rough 1/sqrt(x) for positive x. Zero gives a huge but finite number, so normalising a zero
// vector leaves it zero.
float t_fast_invSqrt(float x) {
    const auto i = std::bit_cast<std::int32_t>(x);
    return std::bit_cast<float>(0x5F3759DF - (i >> 1));
}

void t_normalizeVector(float& x, float& y) {
    const float f = t_fast_invSqrt(x * x + y * y);
    x *= f;
    y *= f;
}

float invertSqrt(float x) {
    const float a = t_fast_invSqrt(x);
    // One Newton step sharpens the guess: for x = 4 it goes from about 0.4831 to 0.4992.
    return a * (1.5f - 0.5f * x * a * a);
}

namespace Vector {

void normalize(engine::Vec2& v) {
    const float f = invertSqrt(v.x * v.x + v.y * v.y);
    v.x *= f;
    v.y *= f;
}

float normalizeAndGetLen(engine::Vec2& v) {
    const float f = invertSqrt(v.x * v.x + v.y * v.y);
    v.x *= f;
    v.y *= f;
    // The length is as approximate as the factor: (0, 2) gives about 2.003, and a zero vector a
    // tiny positive number.
    return 1.f / f;
}

engine::Vec2 multiply(const engine::Vec2& v, float factor) {
    return {v.x * factor, v.y * factor};
}

} // namespace Vector

bool isInRect(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b, float margin) {
    return p.x + margin >= std::min(a.x, b.x) && std::max(a.x, b.x) >= p.x - margin &&
           p.y + margin >= std::min(a.y, b.y) && std::max(a.y, b.y) >= p.y - margin;
}

engine::Vec2 getLineIntersection(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3,
                                 const engine::Vec2& p4) {
    const float d1 = p1.x * p2.y - p1.y * p2.x;
    const float d2 = p3.x * p4.y - p3.y * p4.x;
    const float den = (p1.x - p2.x) * (p3.y - p4.y) - (p1.y - p2.y) * (p3.x - p4.x);
    const engine::Vec2 none(kNoIntersection, kNoIntersection);
    if (den == 0.f) return none;  // parallel: no single crossing
    // This is where the endless lines cross: (0,0)-(4,4) and (0,4)-(4,0) have den = -32 and meet
    // at (2, 2).
    const engine::Vec2 at((d1 * (p3.x - p4.x) - (p1.x - p2.x) * d2) / den,
                          (d1 * (p3.y - p4.y) - (p1.y - p2.y) * d2) / den);
    // The margin of 1 absorbs rounding for level or upright segments, whose box has no thickness.
    // It also accepts a crossing slightly past an end.
    if (isInRect(at, p1, p2, 1.f) && isInRect(at, p3, p4, 1.f)) return at;
    return none;
}

} // namespace MathOperations
