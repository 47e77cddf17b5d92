/*
 * Holds a width and height as two floats, with component-wise arithmetic usable in constant
 * expressions.
 */
#pragma once

#include "engine/Vec2.h"

namespace engine {

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit in both directions, so a point is not taken for a size by accident.
    explicit constexpr Size(const Vec2& v) : width(v.x), height(v.y) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    // Exact float comparison, without a tolerance.
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    explicit constexpr operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};

// Defined outside the struct because Size is incomplete inside it; inline allows the definition in
// a header.
inline constexpr Size Size::ZERO{0.f, 0.f};

} // namespace engine
