#include "ui/Primitives.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace P = zl::Primitives;

TEST(Primitives, PolylineSegmentsAndWidths) {
    const float colour[4] = {1, 1, 1, 1};
    const float points[6] = {0, 0, 10, 0, 20, 0};
    for (int count : {2, 3}) {
        // One spare vertex beyond the segments' 18 each, to see nothing more is written.
        std::vector<float> v((count - 1) * 18 * 2 + 2, -99.f), c((count - 1) * 18 * 4 + 4, -99.f);
        P::calculateLineData(v.data(), c.data(), -3.7f, 2.f, 0, count, points, colour);
        EXPECT_NE(v[(count - 1) * 36 - 1], -99.f);
        EXPECT_EQ(v[(count - 1) * 36], -99.f);
    }
    // Horizontal segment: the normal is (0, 1); S0 lies at y - b, S1 at y - a.
    std::vector<float> v(36), c(72);
    P::calculateLineData(v.data(), c.data(), -3.7f, 2.f, 0, 2, points, colour);
    EXPECT_FLOAT_EQ(v[1], -5.f * P::fast_invSqrt(100.f) * 10.f);  // Q0.y with b = 5
    EXPECT_FLOAT_EQ(v[3], -3.f * P::fast_invSqrt(100.f) * 10.f);  // Q1.y with a = 3
    EXPECT_EQ(c[0], 0.f);  // glow edge
    EXPECT_EQ(c[4], 1.f);  // core
}

TEST(Primitives, CircleAndTrapezoidCounts) {
    const float colour[4] = {1, 0, 0, 1};
    P::Circle circle({0, 0}, 10.f, 2.f, colour);
    ASSERT_EQ(circle.vertices().size(), 360u);
    ASSERT_EQ(circle.colors().size(), 720u);
    EXPECT_NEAR(circle.vertices()[2], 10.f, 1e-4f);  // Ip of the first step: angle 0
    EXPECT_NEAR(circle.vertices()[3], 0.f, 1e-4f);
    const auto i5 = P::getCirclePointByAngleAndRadius(5 * 0.31415927f, 10.f);
    EXPECT_NEAR(i5.x, 0.f, 1e-4f);
    EXPECT_NEAR(i5.y, -10.f, 1e-4f);

    const float corners[8] = {0, 0, 10, 0, 0, 10, 10, 10};
    P::Trapezoid trapezoid(corners, colour, 3.f);
    EXPECT_EQ(trapezoid.vertices().size(), 84u);
    EXPECT_EQ(trapezoid.colors().size(), 168u);
    EXPECT_NEAR(P::fast_invSqrt(4.f), 0.4831f, 0.0005f);
    // A zero-length segment normalises to zero, not NaN.
    float x = 0.f, y = 0.f;
    P::normalizeVector(x, y);
    EXPECT_EQ(x, 0.f);
}

} // namespace
