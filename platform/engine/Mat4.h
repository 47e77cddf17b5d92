#pragma once

#include "engine/AffineTransform.h"
#include "engine/Vec2.h"

namespace engine {

struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
};

// 4x4 matrix, column-major as GL takes it: m[column * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    [[nodiscard]] static Mat4 translation(float x, float y, float z = 0.f);
    [[nodiscard]] static Mat4 scaling(float x, float y, float z = 1.f);
    [[nodiscard]] static Mat4 rotationZ(float radians);
    [[nodiscard]] static Mat4 orthographic(float left, float right, float bottom, float top, float near,
                                           float far);
    [[nodiscard]] static Mat4 fromAffine(const AffineTransform& t);

    [[nodiscard]] Mat4 operator*(const Mat4& rhs) const;
    Mat4& operator*=(const Mat4& rhs) { return *this = *this * rhs; }
    bool operator==(const Mat4& o) const;

    // Post-multiplies: the translation applies first to points later mapped by *this.
    void translate(float x, float y, float z = 0.f);
    void scale(float x, float y, float z = 1.f);
    void multiply(const Mat4& rhs) { *this *= rhs; }

    [[nodiscard]] Vec3 transformPoint(const Vec3& p) const;
    [[nodiscard]] Vec2 transformPoint(const Vec2& p) const;
    // The 2-D part (x, y rows and columns plus translation).
    [[nodiscard]] AffineTransform toAffine() const;
    // Identity when the matrix is singular.
    [[nodiscard]] Mat4 getInversed() const;
    [[nodiscard]] bool isIdentity() const { return *this == IDENTITY; }

    static const Mat4 IDENTITY;
};

inline constexpr Mat4 Mat4::IDENTITY{};

} // namespace engine
