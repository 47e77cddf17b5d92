#pragma once

#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace engine {

// 2-D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    [[nodiscard]] static AffineTransform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
    [[nodiscard]] static AffineTransform scaling(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }
    // Counter-clockwise, radians.
    [[nodiscard]] static AffineTransform rotation(float radians);

    [[nodiscard]] Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the mapped corners of `r`.
    [[nodiscard]] Rect apply(const Rect& r) const;
    // this applied after `first`: result(p) = this(first(p)).
    [[nodiscard]] AffineTransform concat(const AffineTransform& first) const;
    [[nodiscard]] AffineTransform inverse() const;

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

} // namespace engine
