/*
 * Implements the vector and matrix arithmetic of the player. Matrices are stored by column,
 * element (row r, column c) of an N by N matrix at c * N + r, and multiply column vectors from the
 * left, so in a * b the factor b acts first. Applying & to a matrix gives a pointer to its
 * elements, which is how the operators reach the shared templates. Angles are in degrees. Lengths
 * and normalised vectors rest on fast_invSqrt and are therefore approximate.
 */
#include "QMAPlayer/QMAMath.h"

#include <cmath>
#include <cstring>

namespace QMA {

namespace {
constexpr double kPi = 3.1415927;

template <int N>
void identity(float* m) {
    // Diagonal elements lie N + 1 apart: 0, 4, 8 for N = 3.
    for (int i = 0; i < N * N; ++i) m[i] = (i % (N + 1) == 0) ? 1.0f : 0.0f;
}

// Copies the upper-left block of a larger or smaller matrix, identity elsewhere.
template <int To, int From>
void resize(float* to, const float* from) {
    // Identity first, so that growing a matrix leaves 1 on the new diagonal places and 0 beside
    // them.
    identity<To>(to);
    const int n = To < From ? To : From;
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) to[c * To + r] = from[c * From + r];
}

// out must not be a or b: it is written while both are still being read. The operators pass a
// fresh result.
template <int N>
void multiply(float* out, const float* a, const float* b) {
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r) {
            float s = 0;
            for (int k = 0; k < N; ++k) s += a[k * N + r] * b[c * N + k];
            out[c * N + r] = s;
        }
}

// As with multiply, out and m must be different arrays.
template <int N>
void transposeInto(float* out, const float* m) {
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r) out[r * N + c] = m[c * N + r];
}
} // namespace

// ---------------------------------------------------------------- matrices

mat2::mat2() { identity<2>(m_); }
mat2::mat2(const vec2& c0, const vec2& c1) : m_{c0.x, c0.y, c1.x, c1.y} {}
// Elements come in storage order: m1 is row 1 of column 0, not the second element of the first
// row.
mat2::mat2(float m0, float m1, float m2, float m3) : m_{m0, m1, m2, m3} {}
mat2::mat2(const mat3& m) { resize<2, 3>(m_, &m); }
mat2::mat2(const mat4& m) { resize<2, 4>(m_, &m); }

mat3::mat3() { identity<3>(m_); }
mat3::mat3(const vec3& c0, const vec3& c1, const vec3& c2) : m_{c0.x, c0.y, c0.z, c1.x, c1.y, c1.z, c2.x, c2.y, c2.z} {}
mat3::mat3(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8)
    : m_{m0, m1, m2, m3, m4, m5, m6, m7, m8} {}
mat3::mat3(const mat2& m) { resize<3, 2>(m_, &m); }
mat3::mat3(const mat4& m) { resize<3, 4>(m_, &m); }

mat4::mat4() { identity<4>(m_); }
mat4::mat4(const vec4& c0, const vec4& c1, const vec4& c2, const vec4& c3)
    : m_{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}
mat4::mat4(const float* elements) { std::memcpy(m_, elements, sizeof m_); }
mat4::mat4(const mat2& m) { resize<4, 2>(m_, &m); }
mat4::mat4(const mat3& m) { resize<4, 3>(m_, &m); }

// Maps -1..1 to 0..1 on each axis: -1 * 0.5 + 0.5 = 0 and 1 * 0.5 + 0.5 = 1. The matrix below maps
// back, 0 * 2 - 1 = -1.
const mat4 BiasMatrix = [] {
    mat4 m = scale(0.5f, 0.5f, 0.5f);
    m[12] = m[13] = m[14] = 0.5f;
    return m;
}();
const mat4 BiasMatrixInverse = [] {
    mat4 m = scale(2.0f, 2.0f, 2.0f);
    m[12] = m[13] = m[14] = -1.0f;
    return m;
}();

// ---------------------------------------------------------------- vectors

float fast_invSqrt(float x) {
    std::int32_t i;
    std::memcpy(&i, &x, sizeof i);
    // Halving and negating the exponent through the integer bits gives a rough guess, which the
    // Newton step in the return refines. For x = 4 the guess is about 0.483 and the result about
    // 0.4992 instead of 0.5.
    i = 0x5F3759DF - (i >> 1);
    float y;
    std::memcpy(&y, &i, sizeof y);
    return y * (1.5f - 0.5f * x * y * y);
}

float dot(const vec2& a, const vec2& b) { return a.x * b.x + a.y * b.y; }
float dot(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float length2(const vec2& v) { return dot(v, v); }
float length2(const vec3& v) { return dot(v, v); }
// Comes out slightly long, about 2.003 for (2, 0). Compare length2 values where exactness matters.
float length(const vec2& v) { return 1.0f / fast_invSqrt(length2(v)); }
float length(const vec3& v) { return 1.0f / fast_invSqrt(length2(v)); }

// A zero vector stays zero, since fast_invSqrt(0) is large but finite.
vec2 normalize(const vec2& v) {
    const float k = fast_invSqrt(length2(v));
    return {v.x * k, v.y * k};
}
vec3 normalize(const vec3& v) {
    const float k = fast_invSqrt(length2(v));
    return {v.x * k, v.y * k, v.z * k};
}

// t = 0 gives a and t = 1 gives b; t is not clamped, so values outside 0..1 extrapolate.
vec2 mix(const vec2& a, const vec2& b, float t) { return {(1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y}; }
vec3 mix(const vec3& a, const vec3& b, float t) {
    return {(1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y, (1 - t) * a.z + t * b.z};
}

// n must have unit length. v = (1, -1) on n = (0, 1) gives d = -2 and the result (1, 1).
vec2 reflect(const vec2& v, const vec2& n) {
    const float d = 2 * dot(n, v);
    return {v.x - d * n.x, v.y - d * n.y};
}
vec3 reflect(const vec3& v, const vec3& n) {
    const float d = 2 * dot(n, v);
    return {v.x - d * n.x, v.y - d * n.y, v.z - d * n.z};
}

vec2 refract(const vec2& v, const vec2& n, float eta) {
    const float d = dot(n, v);
    const float k = 1 - eta * eta * (1 - d * d);
    // Negative k means total reflection, with no refracted ray. The negated test also catches NaN.
    if (!(k >= 0)) return {};
    const auto f = static_cast<float>(double(eta) * d + double(1.0f / fast_invSqrt(k)));
    return {eta * v.x - f * n.x, eta * v.y - f * n.y};
}
vec3 refract(const vec3& v, const vec3& n, float eta) {
    const float d = dot(n, v);
    const float k = 1 - eta * eta * (1 - d * d);
    if (!(k >= 0)) return {};
    const auto f = static_cast<float>(double(eta) * d + double(1.0f / fast_invSqrt(k)));
    return {eta * v.x - f * n.x, eta * v.y - f * n.y, eta * v.z - f * n.z};
}

// Turns the x axis towards the y axis: (1, 0) by 90 degrees becomes about (0, 1).
vec2 rotate(const vec2& v, float degrees) {
    const double a = degrees / 180.0 * kPi;
    const double c = std::cos(a), s = std::sin(a);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

vec2 perpen(const vec2& v) { return {-v.y, v.x}; }

vec3 cross(const vec3& a, const vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// ---------------------------------------------------------------- products

mat2 operator*(const mat2& a, const mat2& b) {
    mat2 r;
    multiply<2>(&r, &a, &b);
    return r;
}
mat3 operator*(const mat3& a, const mat3& b) {
    mat3 r;
    multiply<3>(&r, &a, &b);
    return r;
}
mat4 operator*(const mat4& a, const mat4& b) {
    mat4 r;
    multiply<4>(&r, &a, &b);
    return r;
}
vec2 operator*(const mat2& m, const vec2& v) { return {m[0] * v.x + m[2] * v.y, m[1] * v.x + m[3] * v.y}; }
vec3 operator*(const mat3& m, const vec3& v) {
    return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
            m[2] * v.x + m[5] * v.y + m[8] * v.z};
}
vec4 operator*(const mat4& m, const vec4& v) {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// ---------------------------------------------------------------- inverse, transpose

float det2x2sub(const float* m, int size, int r0, int r1, int c0, int c1) {
    // Determinant of the 2x2 part at rows r0, r1 and columns c0, c1, read in place from a matrix
    // of the given size. Swapping the two rows or columns flips the sign, which the 3x3 inverse
    // uses.
    return m[c0 * size + r0] * m[c1 * size + r1] - m[c1 * size + r0] * m[c0 * size + r1];
}

float det3x3sub(const float* m, int size, const int rows[3], const int cols[3]) {
    const auto e = [&](int r, int c) { return m[cols[c] * size + rows[r]]; };
    // Expansion along the first chosen row; the caller applies the cofactor sign.
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) - e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

// A singular matrix is not detected here or in the larger versions: dividing by a zero determinant
// leaves infinities or NaNs.
mat2 inverse(const mat2& m) {
    const float det = m[0] * m[3] - m[2] * m[1];
    return {m[3] / det, -m[1] / det, -m[2] / det, m[0] / det};
}

mat3 inverse(const mat3& m) {
    const float* a = &m;
    mat3 r;
    float det = 0;
    // Cofactor of (row, col) goes to the transposed place (col, row).
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Wrapping the indices builds the cofactor sign in. For row 0, col 1 the columns are
            // 2, 0 instead of 0, 2, which negates the minor, so no explicit -1 is needed.
            const int r0 = (row + 1) % 3, r1 = (row + 2) % 3, c0 = (col + 1) % 3, c1 = (col + 2) % 3;
            const float cof = det2x2sub(a, 3, r0, r1, c0, c1);
            r[row * 3 + col] = cof;  // element (row=col', col=row')
            // The first row's elements times their cofactors sum to the determinant, saving a
            // separate pass.
            if (row == 0) det += a[col * 3 + 0] * cof;
        }
    for (int i = 0; i < 9; ++i) r[i] /= det;
    return r;
}

mat4 inverse(const mat4& m) {
    const float* a = &m;
    mat4 r;
    float det = 0;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            int rows[3], cols[3];
            // Collects the three rows other than row, in ascending order; since nothing wraps
            // here, the sign is applied explicitly below.
            for (int i = 0, k = 0; i < 4; ++i)
                if (i != row) rows[k++] = i;
            for (int i = 0, k = 0; i < 4; ++i)
                if (i != col) cols[k++] = i;
            const float cof = ((row + col) % 2 ? -1.0f : 1.0f) * det3x3sub(a, 4, rows, cols);
            r[row * 4 + col] = cof;  // adjugate: element (col, row)
            if (row == 0) det += a[col * 4 + 0] * cof;
        }
    for (int i = 0; i < 16; ++i) r[i] /= det;
    return r;
}

mat2 transpose(const mat2& m) {
    mat2 r;
    transposeInto<2>(&r, &m);
    return r;
}
mat3 transpose(const mat3& m) {
    mat3 r;
    transposeInto<3>(&r, &m);
    return r;
}
mat4 transpose(const mat4& m) {
    mat4 r;
    transposeInto<4>(&r, &m);
    return r;
}

// ---------------------------------------------------------------- builders

mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    // Maps left..right and bottom..top to -1..1: with 0..100, x = 100 gives 100 * 0.02 - 1 = 1.
    // Opposite bounds must differ, as their differences are divisors.
    mat4 m;
    m[0] = 2 / (right - left);
    m[5] = 2 / (top - bottom);
    m[10] = -2 / (farZ - nearZ);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return m;
}

mat4 perspective(float fovyDegrees, float aspect, float nearZ, float farZ) {
    // Dividing by 360 rather than 180 takes half the angle: 90 degrees gives 1 / tan(45 degrees) =
    // 1.
    const auto f = static_cast<float>(1.0 / std::tan(fovyDegrees * kPi / 360.0));
    mat4 m;
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (nearZ + farZ) / (nearZ - farZ);
    // Puts -z into w for the perspective divide; m[15] must then lose the 1 it has from the
    // identity.
    m[11] = -1;
    m[14] = 2 * nearZ * farZ / (nearZ - farZ);
    m[15] = 0;
    return m;
}

mat4 look(const vec3& eye, const vec3& centre, const vec3& up) {
    // z points from the target back to the eye, so the view looks along -z.
    const vec3 z = normalize(vec3(eye.x - centre.x, eye.y - centre.y, eye.z - centre.z));
    // up must not be parallel to z, or the cross product vanishes and x and y become zero.
    const vec3 x = normalize(cross(up, z));
    const vec3 y = cross(z, x);
    mat4 m;
    m[0] = x.x, m[4] = x.y, m[8] = x.z;
    m[1] = y.x, m[5] = y.y, m[9] = y.z;
    m[2] = z.x, m[6] = z.y, m[10] = z.z;
    // The axes fill the rows, so these dot products move the eye to the origin.
    m[12] = -dot(x, eye);
    m[13] = -dot(y, eye);
    m[14] = -dot(z, eye);
    return m;
}

mat4 rotate(float degrees, const vec3& axis) {
    const vec3 n = normalize(axis);
    const float a = n.x, b = n.y, c = n.z;
    const double angle = degrees / 180.0 * kPi;
    const auto c0 = static_cast<float>(std::cos(angle));
    const auto s = static_cast<float>(std::sin(angle));
    const float t = 1 - c0;
    mat4 m;
    // Equals t * a * a + cos(angle). c is the axis component, c0 the cosine. For the z axis the
    // matrix reduces to the plane rotation, with m[1] the sine and m[4] its negative.
    m[0] = t * (a * a - 1) + 1;
    m[1] = t * a * b + c * s;
    m[2] = t * a * c - b * s;
    m[4] = t * a * b - c * s;
    m[5] = t * (b * b - 1) + 1;
    m[6] = t * b * c + a * s;
    m[8] = t * a * c + b * s;
    m[9] = t * b * c - a * s;
    m[10] = t * (c * c - 1) + 1;
    return m;
}

vec3 rotate(const vec3& point, float degrees, const vec3& axis) {
    const vec4 r = rotate(degrees, axis) * vec4(point.x, point.y, point.z, 1);
    return {r.x, r.y, r.z};
}

mat4 scale(float x, float y, float z) {
    mat4 m;
    m[0] = x;
    m[5] = y;
    m[10] = z;
    return m;
}

mat4 translate(float x, float y, float z) {
    mat4 m;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

vec2 sVec2toVec2(const sVec2& v) { return {float(v.x), float(v.y)}; }
vec4 sVec4toVec4(const sVec4& v) { return {float(v.x), float(v.y), float(v.z), float(v.w)}; }
sVec2 vec2tosVec2(const vec2& v) {
    // Drops the fraction towards zero, -1.7 becoming -1, then keeps the low 16 bits, so 40000
    // turns into -25536. The value must fit 32 bits.
    return {static_cast<std::int16_t>(static_cast<std::int32_t>(v.x)), static_cast<std::int16_t>(static_cast<std::int32_t>(v.y))};
}
sVec4 vec4tosVec4(const vec4& v) {
    return {static_cast<std::int16_t>(static_cast<std::int32_t>(v.x)), static_cast<std::int16_t>(static_cast<std::int32_t>(v.y)),
            static_cast<std::int16_t>(static_cast<std::int32_t>(v.z)), static_cast<std::int16_t>(static_cast<std::int32_t>(v.w))};
}

RGBA premultiply(const RGBA& c) {
    // Rounds down: alpha 128 and 200 give 25600 / 255 = 100. Alpha 255 leaves a channel unchanged,
    // alpha 0 clears it.
    const auto f = [&](std::uint8_t v) { return static_cast<std::uint8_t>(static_cast<float>(c.a * v) / 255); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

} // namespace QMA
