/*
 * Plain colour values in three forms: 8-bit RGB, 8-bit RGBA and float RGBA. The 8-bit forms widen
 * to Color4F through explicit constructors that map 0..255 to 0..1; there is no conversion back
 * here. Everything is constexpr, so colours can be compile-time constants.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

struct Color4B;
struct Color4F;

struct Color3B {
    uint8_t r = 0, g = 0, b = 0;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    // Only declared here, since a class is incomplete inside its own body; the inline definitions
    // below supply the values.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

struct Color4B {
    // The default is transparent black, which differs from BLACK, whose alpha is 255.
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, BLACK;
};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

// Channels are clamped to 0..1 on construction.
struct Color4F {
    // Public fields, so a later direct assignment bypasses the clamp.
    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_)
        : r(clamp(r_)), g(clamp(g_)), b(clamp(b_)), a(clamp(a_)) {}
    // Bytes cannot leave 0..1 after the division, so no clamp is needed: 0 gives 0, 166 gives
    // about 0.651 and 255 gives exactly 1.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr explicit Color4F(const Color3B& c, float a_ = 1.f)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(clamp(a_)) {}
    // Exact float comparison: colours reached by different arithmetic may differ in the last bits
    // and compare unequal.
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE, BLACK;

private:
    static constexpr float clamp(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
};

inline constexpr Color4F Color4F::WHITE{1.f, 1.f, 1.f, 1.f};
inline constexpr Color4F Color4F::BLACK{0.f, 0.f, 0.f, 1.f};

} // namespace engine
