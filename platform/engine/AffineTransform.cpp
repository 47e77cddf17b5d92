/*
 * Builds rotations, composes and inverts maps and boxes mapped rectangles, each time returning a
 * new value and leaving the operands unchanged.
 */
#include "engine/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::rotation(float radians) {
    const float s = std::sin(radians);
    const float co = std::cos(radians);
    return {co, s, -s, co, 0.f, 0.f};
}

Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 corners[4] = {
        apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
        apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    // A rotation or a negative scale can make any corner the extreme one, so all four are
    // compared.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& f) const {
    // The translation of f goes through this linear part before tx is added: scaling(2, 2) after
    // translation(3, 0) gives tx = 2 * 3 + 0 = 6, while the other order gives 3.
    return {a * f.a + c * f.b,   b * f.a + d * f.b,   a * f.c + c * f.d,
            b * f.c + d * f.d,   a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.f) return *this;  // degenerate (zero scale): nothing sensible to invert
    const float k = 1.f / det;
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

} // namespace engine
