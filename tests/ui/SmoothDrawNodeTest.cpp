/*
 * Renders small shapes with soft edges and compares single pixels with the same coverage function
 * that defines the softness. Coverage takes the distance from the middle as a fraction of the
 * radius or half-width, so pixel positions are turned into such fractions first. The textured
 * tests write a tiny picture to a temporary directory, create the node from its path, and also
 * check that drawing comes back after the renderer event.
 */
#include "engine/Configuration.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "support/GLContext.h"
#include "support/TempDir.h"
#include "ui/SmoothDrawNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(SmoothDrawNode, CoverageFallsOffTowardsTheEdge) {
    struct Case {
        float length, coverage;
    };
    // Coverage is still full at 0.8 of the way out, drops to 0.417 at 0.9 and is zero from the rim
    // at 1 onwards.
    for (const Case c : {Case{0.f, 1.f}, Case{0.8f, 1.f}, Case{0.9f, 0.4170f}, Case{1.f, 0.f}, Case{1.5f, 0.f}})
        EXPECT_NEAR(zl::SmoothDrawNode::coverage(c.length), c.coverage, 1e-3f) << c.length;
}

using SmoothDrawNodeGL = support::RenderTest;

TEST_F(SmoothDrawNodeGL, DrawsAndSurvivesARendererRecreation) {
    auto* node = zl::SmoothDrawNode::create(1.f);
    ASSERT_NE(node, nullptr);
    node->drawSolidRect({8, 8}, {24, 24}, {0, 0, 1, 1});
    scene()->addChild(node);
    auto frame = renderFrame();
    EXPECT_TRUE(support::pixelIs(frame, 16, 16, {0, 0, 255, 255}));
    const GLuint before = node->getBufferName(zl::SmoothDrawNode::kTriangles);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_renderer_recreated");
    EXPECT_NE(node->getBufferName(zl::SmoothDrawNode::kTriangles), before);
    // Nothing is drawn into the node again, so a blue pixel here shows that it kept its shape and
    // uploaded it to the new buffer.
    frame = renderFrame();
    EXPECT_TRUE(support::pixelIs(frame, 16, 16, {0, 0, 255, 255}));
    EXPECT_TRUE(support::noGLError());
}

TEST_F(SmoothDrawNodeGL, TranslucentColoursShowAsOnThePlainDrawNode) {
    auto* node = zl::SmoothDrawNode::create(1.f);
    node->drawSolidRect({8, 8}, {24, 24}, {1, 0, 0, 0.5f});
    scene()->addChild(node);
    // Half of 255 over black rounds to 128; multiplying the colour by its alpha twice would give
    // about 64.
    EXPECT_TRUE(support::pixelIs(renderFrame(), 16, 16, {128, 0, 0, 255}));
}

TEST_F(SmoothDrawNodeGL, ADotFadesOutTowardsItsRim) {
    auto* node = zl::SmoothDrawNode::create(1.f);
    node->drawDot({32, 32}, 16.f, {0, 0, 1, 1});
    scene()->addChild(node);
    const auto frame = renderFrame();
    // Pixel centres lie half a point off, so x = 44 is 12.5 / 16 = 0.78 out and still full, 46 and
    // 47 are at about 0.91 and 0.97 in the soft rim, and 49 at 1.09 is outside.
    for (const int x : {32, 44, 46, 47, 49}) {
        const float length = std::hypot(static_cast<float>(x) + 0.5f - 32.f, 0.5f) / 16.f;
        const auto blue = static_cast<uint8_t>(std::lround(255.f * zl::SmoothDrawNode::coverage(length)));
        EXPECT_TRUE(support::pixelIs(frame, x, 32, {0, 0, blue, 255})) << x;
    }
}

class SmoothDrawNodeWithTextureGL : public support::RenderTest {
protected:
    // A 4x4 opaque picture of one colour.
    std::string picture(const char* name, support::RGBA colour) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), colour.begin(), colour.end());
        auto* image = new engine::Image();
        EXPECT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 4, 4, true));
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(image->saveToFile(path));
        // The image was made with new, so its own reference is given back here; the node later
        // loads the picture from the file.
        image->release();
        return path;
    }

    // Rows of a horizontal 20-point-wide bar along y = 32: full in the
    // middle, soft towards both sides, nothing beyond.
    void expectSoftBar(const support::Pixels& frame) {
        auto red = [](float offset) {
            const float c = zl::SmoothDrawNode::coverage(offset / 10.f);
            return support::RGBA{static_cast<uint8_t>(std::lround(255.f * c)), 0, 0, 255};
        };
        // Rows 40 and 23 have their centres 8.5 points from the axis, 41 and 22 have them 9.5
        // away, giving 0.85 and 0.95 of the half-width. The pairs show that both sides fade alike.
        // Row 42, at 10.5, is already past the edge.
        for (const int y : {32, 35, 40, 41, 23, 22})
            EXPECT_TRUE(support::pixelIs(frame, 30, y, red(std::abs(static_cast<float>(y) + 0.5f - 32.f)))) << y;
        EXPECT_TRUE(support::pixelIs(frame, 30, 42, {0, 0, 0, 255}));
    }

    support::TempDir dir_;
};

TEST_F(SmoothDrawNodeWithTextureGL, DrawsATexturedSegmentWithSoftEdges) {
    auto* node = zl::SmoothDrawNodeWithTexture::create(picture("red.png", {255, 0, 0, 255}), 1.f);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->getPatternTexture(), nullptr);
    EXPECT_EQ(node->getVertexArrayName(zl::SmoothDrawNode::kTriangles) != 0,
              engine::Configuration::getInstance()->supportsShareableVAO());
    // The vertex colour does not reach the textured result.
    node->drawSegment({4, 32}, {60, 32}, 20.f, {0, 1, 0, 1});
    scene()->addChild(node);
    expectSoftBar(renderFrame());

    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_renderer_recreated");
    expectSoftBar(renderFrame());
    EXPECT_TRUE(support::noGLError());
    EXPECT_TRUE(support::cacheMatchesGL());
}

TEST_F(SmoothDrawNodeWithTextureGL, ThePatternStaysInPlaceWhenTheNodeMoves) {
    // Left half red, right half green: across the screen's clip space the
    // pattern runs from green (texel column 3) to red (column 0).
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16; ++i) {
        const bool left = i % 4 < 2;
        pixels.insert(pixels.end(), {uint8_t(left ? 255 : 0), uint8_t(left ? 0 : 255), 0, 255});
    }
    auto* image = new engine::Image();
    ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 4, 4, true));
    const std::string path = (dir_ / "halves.png").string();
    ASSERT_TRUE(image->saveToFile(path));
    image->release();
    auto* node = zl::SmoothDrawNodeWithTexture::create(path, 1.f);
    ASSERT_NE(node, nullptr);
    // The segment reaches well past the sampled columns, so after the move by 8 it runs from -8 to
    // 88 and still covers x = 8 to 56.
    node->drawSegment({-16, 32}, {80, 32}, 30.f, {0, 0, 1, 1});
    scene()->addChild(node);
    const support::Pixels still = renderFrame();
    EXPECT_TRUE(support::pixelIs(still, 8, 32, {0, 255, 0, 255}));
    EXPECT_TRUE(support::pixelIs(still, 56, 32, {255, 0, 0, 255}));
    node->setPosition(8, 0);
    const support::Pixels moved = renderFrame();
    // If the pattern travelled with the node, x = 32 would now show what was at 24. Comparing with
    // the first frame avoids stating the blended colours near the middle.
    for (const int x : {8, 24, 32, 40, 56}) EXPECT_TRUE(support::pixelIs(moved, x, 32, still.at(x, 32))) << x;
}

TEST_F(SmoothDrawNodeWithTextureGL, AMissingPictureGivesNoNode) {
    EXPECT_EQ(zl::SmoothDrawNodeWithTexture::create((dir_ / "none.png").string()), nullptr);
}

} // namespace
