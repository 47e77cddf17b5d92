/*
 * Checks the grid generator's cell count, order and jitter range, and the size and anchor of a
 * coloured rectangle. The grid tests need no stage, since points come back as plain values.
 */
#include "ui/DialogTools.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using zl::DialogTools::RandomGridGenerator;

TEST(DialogTools, GridCellsAreColumnMajorCentres) {
    const auto points = RandomGridGenerator::createGrid({100, 50}, {30, 30}, 0, false);
    // Partial cells count as whole ones: 100 / 30 gives 4 columns and 50 / 30 gives 2 rows. The
    // last centre, x = 105, thus lies outside the width of 100.
    ASSERT_EQ(points.size(), 8u);  // four columns of two
    EXPECT_EQ(points[0], engine::Vec2(15, 15));
    EXPECT_EQ(points[1], engine::Vec2(15, 45));
    EXPECT_EQ(points[2], engine::Vec2(45, 15));
    EXPECT_EQ(points[7], engine::Vec2(105, 45));
    EXPECT_TRUE(RandomGridGenerator::createGrid({100, 50}, {30, 30}, -4, true).size() == 8u);
    EXPECT_TRUE(RandomGridGenerator::createGrid({0, 50}, {30, 30}, 20, false).empty());
}

TEST(DialogTools, JitterMovesEachPointByLessThanHalfTheJitter) {
    // A fixed seed makes the jitter the same on every run.
    srand48(7);
    const auto points = RandomGridGenerator::createGrid({300, 300}, {50, 50}, 20, false);
    ASSERT_EQ(points.size(), 36u);
    bool moved = false;
    for (size_t i = 0; i < points.size(); ++i) {
        // Column-major order: index 7 is column 1, row 1, with its centre at (75, 75).
        const float cx = static_cast<float>(i / 6) * 50 + 25;
        const float cy = static_cast<float>(i % 6) * 50 + 25;
        // A jitter of 20 allows offsets from -10 up to 9, so +10 is never reached.
        EXPECT_GE(points[i].x - cx, -10);
        EXPECT_LE(points[i].x - cx, 9);
        EXPECT_GE(points[i].y - cy, -10);
        EXPECT_LE(points[i].y - cy, 9);
        moved = moved || points[i] != engine::Vec2(cx, cy);
    }
    EXPECT_TRUE(moved);
}

TEST(DialogTools, ColoredRectTakesItsSizeAndIsCentred) {
    auto* rect = zl::DialogTools::ColoredRect::create({40, 20}, engine::Color4F(1, 0, 0, 1), true);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->getContentSize(), engine::Size(40, 20));
    EXPECT_EQ(rect->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Frees the autoreleased rectangle now, as no frame loop runs here to do it.
    engine::AutoreleasePool::current().clear();
}

} // namespace
