/*
 * Checks the position and colour arrays built for glowing lines, circles and trapezoids, first as
 * plain numbers and then as drawn pixels. The two plain tests need no GL context and compare array
 * sizes and a few chosen vertices. The drawing tests use a fixture that links a small shader
 * program, turns on blending and clears the frame; a shape is then drawn and the frame read back.
 * Coordinates there are pixels, so expected values follow from core size plus glow width.
 */
#include "ui/Primitives.h"

#include "support/GLContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace P = zl::Primitives;

TEST(Primitives, PolylineSegmentsAndWidths) {
    const float colour[4] = {1, 1, 1, 1};
    const float points[6] = {0, 0, 10, 0, 20, 0};
    for (int count : {2, 3}) {
        // One spare vertex beyond the segments' 18 each, to see nothing more is written.
        std::vector<float> v((count - 1) * 18 * 2 + 2, -99.f), c((count - 1) * 18 * 4 + 4, -99.f);
        // The width -3.7 has to act as 3: sign and fraction are dropped, which gives a = 3 and,
        // with the glow of 2, b = 5 in the checks below. The sentinel sits at index 36 for count 2
        // and at index 72 for count 3.
        P::calculateLineData(v.data(), c.data(), -3.7f, 2.f, 0, count, points, colour);
        EXPECT_NE(v[(count - 1) * 36 - 1], -99.f);
        EXPECT_EQ(v[(count - 1) * 36], -99.f);
    }
    // Horizontal segment: the normal is (0, 1); S0 lies at y - b, S1 at y - a.
    std::vector<float> v(36), c(72);
    P::calculateLineData(v.data(), c.data(), -3.7f, 2.f, 0, 2, points, colour);
    // The expected value goes through the same approximate inverse square root as the code, since
    // a plain -5 could miss the tight tolerance of EXPECT_FLOAT_EQ.
    EXPECT_FLOAT_EQ(v[1], -5.f * P::fast_invSqrt(100.f) * 10.f);  // Q0.y with b = 5
    EXPECT_FLOAT_EQ(v[3], -3.f * P::fast_invSqrt(100.f) * 10.f);  // Q1.y with a = 3
    EXPECT_EQ(c[0], 0.f);  // glow edge
    EXPECT_EQ(c[4], 1.f);  // core
}

TEST(Primitives, CircleAndTrapezoidCounts) {
    const float colour[4] = {1, 0, 0, 1};
    P::Circle circle({0, 0}, 10.f, 2.f, colour);
    // 360 floats are 180 positions of two floats; 720 floats are the colours of the same 180
    // vertices.
    ASSERT_EQ(circle.vertices().size(), 360u);
    ASSERT_EQ(circle.colors().size(), 720u);
    EXPECT_NEAR(circle.vertices()[2], 10.f, 1e-4f);  // Ip of the first step: angle 0
    EXPECT_NEAR(circle.vertices()[3], 0.f, 1e-4f);
    // Five steps of pi/10 make a quarter turn, which lands on (0, -10), so with y pointing up the
    // angle grows clockwise.
    const auto i5 = P::getCirclePointByAngleAndRadius(5 * 0.31415927f, 10.f);
    EXPECT_NEAR(i5.x, 0.f, 1e-4f);
    EXPECT_NEAR(i5.y, -10.f, 1e-4f);

    const float corners[8] = {0, 0, 10, 0, 0, 10, 10, 10};
    P::Trapezoid trapezoid(corners, colour, 3.f);
    EXPECT_EQ(trapezoid.vertices().size(), 84u);
    EXPECT_EQ(trapezoid.colors().size(), 168u);
    // The exact result is 0.5. The narrow tolerance pins the approximation itself, about 3.4 %
    // low.
    EXPECT_NEAR(P::fast_invSqrt(4.f), 0.4831f, 0.0005f);
    // A zero-length segment normalises to zero, not NaN.
    float x = 0.f, y = 0.f;
    P::normalizeVector(x, y);
    EXPECT_EQ(x, 0.f);
}

// The shapes drawn on real GL with the program the functions expect: a
// two-float position at attribute 0 (pixels here) and a four-float colour at
// attribute 1, blended over transparent black.
class PrimitivesDraw : public support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A skip ends SetUp with program still 0. TearDown runs all the same, so it has to test
        // for that.
        if (!support::glContext()) GTEST_SKIP() << "no GL context";
        // x / 32 - 1 maps 0, 32 and 64 to -1, 0 and 1, so one unit is one pixel on a 64-pixel
        // frame.
        const char* vertex = "attribute vec2 a_position; attribute vec4 a_color; varying vec4 v_color;"
                             "void main() { v_color = a_color;"
                             "  gl_Position = vec4(a_position / 32.0 - 1.0, 0.0, 1.0); }";
        const char* fragment = "precision mediump float; varying vec4 v_color;"
                               "void main() { gl_FragColor = v_color; }";
        program = glCreateProgram();
        for (const auto& [type, text] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        // Locations take effect at link time, so both bindings must come before glLinkProgram.
        glBindAttribLocation(program, 0, "a_position");
        glBindAttribLocation(program, 1, "a_color");
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        ASSERT_TRUE(linked);
        glUseProgram(program);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnable(GL_BLEND);
        // The factors apply to alpha as well: over the cleared 0, a source alpha of 0.5 is stored
        // as 0.5 * 0.5 = 0.25, about 64 when read back.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        if (program) {
            glDisableVertexAttribArray(0);
            glDisableVertexAttribArray(1);
            glDisable(GL_BLEND);
            glUseProgram(0);
            glDeleteProgram(program);
        }
        GLTest::TearDown();
    }
    // Alpha of the read-back pixel: 255 on the core, fading out over the glow.
    static int alphaAt(const support::Pixels& frame, int x, int y) { return frame.at(x, y)[3]; }

    GLuint program = 0;
    const float colour[4] = {0, 1, 0, 1};
};

TEST_F(PrimitivesDraw, ALineHasASolidCoreAndAGlowThatFadesOut) {
    const float points[6] = {8, 32, 32, 32, 56, 32};  // through the middle point: its normal is the mean
    // Core half-width 3 plus glow 6 puts the outer edges 9 pixels from y = 32, at 23 and 41. The
    // centres of rows 36 and 39 are 4.5 and 7.5 away, inside the glow; row 43 is past it.
    P::drawLine(3.f, 6.f, 0, 3, points, colour);
    ASSERT_TRUE(support::noGLError());
    const support::Pixels frame = support::readFrame();
    EXPECT_TRUE(support::pixelIs(frame, 32, 32, {0, 255, 0, 255}));
    EXPECT_TRUE(support::pixelIs(frame, 20, 34, {0, 255, 0, 255}));  // inside the core half-width
    const int nearGlow = alphaAt(frame, 20, 36), farGlow = alphaAt(frame, 20, 39);
    EXPECT_GT(nearGlow, farGlow);
    EXPECT_LT(nearGlow, 255);
    EXPECT_GT(farGlow, 0);
    EXPECT_EQ(alphaAt(frame, 20, 43), 0);  // beyond core + glow
    EXPECT_EQ(alphaAt(frame, 20, 21), 0);
    EXPECT_EQ(alphaAt(frame, 4, 32), 0);  // before the first point
}

TEST_F(PrimitivesDraw, ACircleFillsItsRadiusAndGlowsBeyond) {
    // Solid up to radius 12, glowing up to 12 + 8 = 20. Column 46 is 14.5 from the centre, column
    // 50 is 18.5 and row 54 is 22.5.
    P::Circle({32, 32}, 12.f, 8.f, colour).draw();
    ASSERT_TRUE(support::noGLError());
    const support::Pixels frame = support::readFrame();
    for (const auto& [x, y] : {std::pair{32, 32}, std::pair{40, 32}, std::pair{32, 24}, std::pair{26, 38}})
        EXPECT_TRUE(support::pixelIs(frame, x, y, {0, 255, 0, 255})) << x << "," << y;
    const int nearGlow = alphaAt(frame, 46, 32), farGlow = alphaAt(frame, 50, 32);
    EXPECT_GT(nearGlow, farGlow);
    EXPECT_LT(nearGlow, 255);
    EXPECT_GT(farGlow, 0);
    EXPECT_EQ(alphaAt(frame, 32, 54), 0);
    EXPECT_EQ(alphaAt(frame, 5, 5), 0);
}

TEST_F(PrimitivesDraw, ATrapezoidGlowsAlongItsSidesAndAtItsCorners) {
    const float corners[8] = {20, 20, 44, 20, 20, 44, 44, 44};
    // The square spans 20 to 44 and its glow 12 to 52, so the four side probes lie 2.5 pixels
    // outside an edge. (46, 46) is past two edges at once, where the glow of the sides alone does
    // not reach.
    P::Trapezoid(corners, colour, 8.f).draw();
    ASSERT_TRUE(support::noGLError());
    const support::Pixels frame = support::readFrame();
    EXPECT_TRUE(support::pixelIs(frame, 32, 32, {0, 255, 0, 255}));
    EXPECT_TRUE(support::pixelIs(frame, 21, 43, {0, 255, 0, 255}));
    for (const auto& [x, y] : {std::pair{32, 46}, std::pair{32, 17}, std::pair{17, 32}, std::pair{46, 32}}) {
        const int a = alphaAt(frame, x, y);
        EXPECT_GT(a, 0) << x << "," << y;
        EXPECT_LT(a, 255) << x << "," << y;
    }
    EXPECT_GT(alphaAt(frame, 46, 46), 0);  // a corner triangle
    EXPECT_EQ(alphaAt(frame, 32, 62), 0);
    EXPECT_EQ(alphaAt(frame, 2, 2), 0);
}

} // namespace
