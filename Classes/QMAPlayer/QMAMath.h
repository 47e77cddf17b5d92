/*
 * Declares the value types and free functions for 2D, 3D and 4D float maths, with 16-bit integer
 * vectors and an 8-bit colour beside them. Vectors and colours expose their components and start
 * at zero, while matrices keep a flat float array behind operator[] and an overloaded operator&.
 * That operator lets a matrix go straight to code that wants a float pointer, such as a GL uniform
 * upload. The free functions take vectors and matrices by const reference and return by value, so
 * calls can be nested.
 */
#pragma once

#include <cstdint>

// Small shading-language style linear algebra: float vectors, column-major
// matrices (element index = column * size + row, as GL takes them untransposed).
namespace QMA {

struct vec2 {
    float x = 0, y = 0;
    vec2() = default;
    vec2(float x_, float y_) : x(x_), y(y_) {}
};
struct vec3 {
    float x = 0, y = 0, z = 0;
    vec3() = default;
    vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};
struct vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    vec4() = default;
    vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

struct sVec2 {
    std::int16_t x = 0, y = 0;
};
struct sVec4 {
    std::int16_t x = 0, y = 0, z = 0, w = 0;
};

struct RGBA {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    RGBA() = default;
    RGBA(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const RGBA& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Declared ahead because the converting constructors of mat2 and mat3 name classes defined further
// down.
class mat3;
class mat4;

class mat2 {
public:
    mat2();
    mat2(const vec2& c0, const vec2& c1);
    mat2(float m0, float m1, float m2, float m3);
    explicit mat2(const mat3& m);
    explicit mat2(const mat4& m);
    // The index is flat and unchecked: column c, row r is c * 2 + r, so column 1, row 0 is element
    // 2.
    float& operator[](int i) { return m_[i]; }
    float operator[](int i) const { return m_[i]; }
    // Taking a matrix's address gives its first element, not a mat2 pointer; std::addressof gives
    // the address of the object itself.
    float* operator&() { return m_; }
    const float* operator&() const { return m_; }

private:
    float m_[4];
};

class mat3 {
public:
    mat3();
    mat3(const vec3& c0, const vec3& c1, const vec3& c2);
    mat3(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8);
    explicit mat3(const mat2& m);
    explicit mat3(const mat4& m);
    float& operator[](int i) { return m_[i]; }
    float operator[](int i) const { return m_[i]; }
    float* operator&() { return m_; }
    const float* operator&() const { return m_; }

private:
    float m_[9];
};

class mat4 {
public:
    mat4();
    mat4(const vec4& c0, const vec4& c1, const vec4& c2, const vec4& c3);
    // Explicit because &m already yields a float pointer, which could otherwise turn silently into
    // a whole new matrix.
    explicit mat4(const float* elements);  // 16 elements in storage order
    explicit mat4(const mat2& m);
    explicit mat4(const mat3& m);
    // Column 3, row 0 is 3 * 4 + 0 = 12, so a translation sits in elements 12 to 14.
    float& operator[](int i) { return m_[i]; }
    float operator[](int i) const { return m_[i]; }
    float* operator&() { return m_; }
    const float* operator&() const { return m_; }

private:
    float m_[16];
};

// The mat4 constructors are not constexpr, so static initialisers in other source files must not
// count on these being built yet.
extern const mat4 BiasMatrix;
extern const mat4 BiasMatrixInverse;

float fast_invSqrt(float x);

float dot(const vec2& a, const vec2& b);
float dot(const vec3& a, const vec3& b);
float length(const vec2& v);
float length(const vec3& v);
float length2(const vec2& v);
float length2(const vec3& v);
vec2 normalize(const vec2& v);
vec3 normalize(const vec3& v);
vec2 mix(const vec2& a, const vec2& b, float t);
vec3 mix(const vec3& a, const vec3& b, float t);
vec2 reflect(const vec2& v, const vec2& n);
vec3 reflect(const vec3& v, const vec3& n);
vec2 refract(const vec2& v, const vec2& n, float eta);
vec3 refract(const vec3& v, const vec3& n, float eta);
vec2 rotate(const vec2& v, float degrees);
vec2 perpen(const vec2& v);
vec3 cross(const vec3& a, const vec3& b);

mat2 operator*(const mat2& a, const mat2& b);
mat3 operator*(const mat3& a, const mat3& b);
mat4 operator*(const mat4& a, const mat4& b);
vec2 operator*(const mat2& m, const vec2& v);
vec3 operator*(const mat3& m, const vec3& v);
vec4 operator*(const mat4& m, const vec4& v);

float det2x2sub(const float* m, int size, int r0, int r1, int c0, int c1);
// The language does not enforce the bounds written on rows and cols; the caller has to supply
// three indices in each.
float det3x3sub(const float* m, int size, const int rows[3], const int cols[3]);
mat2 inverse(const mat2& m);
mat3 inverse(const mat3& m);
mat4 inverse(const mat4& m);
mat2 transpose(const mat2& m);
mat3 transpose(const mat3& m);
mat4 transpose(const mat4& m);

mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
mat4 perspective(float fovyDegrees, float aspect, float nearZ, float farZ);
mat4 look(const vec3& eye, const vec3& centre, const vec3& up);
mat4 rotate(float degrees, const vec3& axis);
vec3 rotate(const vec3& point, float degrees, const vec3& axis);
mat4 scale(float x, float y, float z);
mat4 translate(float x, float y, float z);

vec2 sVec2toVec2(const sVec2& v);
vec4 sVec4toVec4(const sVec4& v);
sVec2 vec2tosVec2(const vec2& v);
sVec4 vec4tosVec4(const vec4& v);
RGBA premultiply(const RGBA& c);

} // namespace QMA
