#pragma once

#include "engine/HeadlessGLContext.h"
#include "engine/HeadlessGLView.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace support {

// The process's headless GL view (and its ES 2 context), created on first
// use and made current.  It pins MESA_GLES_VERSION_OVERRIDE=2.0 (unless the
// environment sets it) so every call outside ES 2.0 fails, and runs llvmpipe
// without worker threads.  Null when no context can be made.
engine::HeadlessGLView* glView();
engine::HeadlessGLContext* glContext();

using RGBA = std::array<uint8_t, 4>;

// A read-back picture; rows are stored top first, but at() takes GL
// coordinates (y counted from the bottom), as scenes place things.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    [[nodiscard]] RGBA at(int x, int y) const;
    // A picture of one colour (expected images).
    [[nodiscard]] static Pixels filled(int width, int height, RGBA colour);
    void set(int x, int y, RGBA colour);
    void fillRect(int x, int y, int w, int h, RGBA colour);
};

// The whole offscreen framebuffer of glContext().
[[nodiscard]] Pixels readFrame();
// The pixels of whatever framebuffer is bound.
[[nodiscard]] Pixels readBound(int width, int height);
// The pixels of a texture, read through a temporary framebuffer (ES 2 cannot
// read textures); the framebuffer bound before is bound again.
[[nodiscard]] Pixels readTexture(unsigned name, int width, int height);

// Every channel within the tolerance (2 by default).  On a mismatch the actual
// and expected pictures are written as PNG next to the test log
// (<build>/Testing/Temporary/render/<test>-actual.png, -expected.png).
::testing::AssertionResult picturesMatch(const Pixels& actual, const Pixels& expected, int tolerance = 2);
// One pixel (GL coordinates); a mismatch writes the actual picture.
::testing::AssertionResult pixelIs(const Pixels& picture, int x, int y, RGBA expected, int tolerance = 2);

// The engine's GL state cache agrees with what GL reports for all six groups.
::testing::AssertionResult cacheMatchesGL();

// Fails the test when GL has a pending error.
::testing::AssertionResult noGLError();

// Base for rendering tests: the shared context at 64x64 unless resized,
// cleared to transparent black, engine GL state cache reset; the release
// pool is drained after each test.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Drains the autorelease pool, as the end of a frame would.
    void TearDown() override;
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;
};

} // namespace support

namespace engine {
class Scene;
}

namespace support {

// Base for scene tests: the director draws into the shared view, frame and
// design size kWidth x kHeight (one point is one pixel), into a running scene.
// The director is reset after each test.
class RenderTest : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The running scene (made, run and entered in SetUp).
    engine::Scene* scene();
    // Runs one director frame (dt 1/60 s) and reads it back.
    Pixels renderFrame(float dt = 1.f / 60.f);
    // Frames without reading back.
    void step(int frames = 1, float dt = 1.f / 60.f);

private:
    engine::Scene* scene_ = nullptr;
};

} // namespace support
