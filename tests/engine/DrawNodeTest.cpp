/*
 * Draws shapes through a scene, renders one frame and checks chosen pixels of the image read back.
 * Each test adds its node to the scene before calling renderFrame(), since the pixels come from
 * drawing the whole scene, not from the node itself. Pixel (x, y) has its centre at x + 0.5, y +
 * 0.5, so a shape from 4 to 40 fills pixels 4 to 39. Several tests also check that the GL state
 * cache still agrees with GL after drawing.
 */
#include "RenderFixtures.h"

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/DrawPrimitives.h"
#include "engine/Renderer.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

using namespace render_fixtures;
using engine::Color4F;
using engine::DrawNode;
using engine::Vec2;

namespace {

class DrawNodeTest : public support::RenderTest {};

} // namespace

TEST_F(DrawNodeTest, SolidAndOutlinedRectanglesSegmentsDotsAndPolygons) {
    DrawNode* node = DrawNode::create();
    ASSERT_NE(node, nullptr);
    // The shapes in this test cover separate areas, so each sampled pixel answers for one shape
    // only.
    node->drawSolidRect({40, 40}, {4, 4}, Color4F(1, 0, 0, 1));  // corners in any order
    node->drawRect({44, 4}, {60, 20}, Color4F(0, 1, 0, 1));
    node->drawSegment({4, 50}, {36, 50}, 3.f, Color4F(0, 0, 1, 1));
    node->drawDot({52, 52}, 6.f, Color4F(1, 1, 1, 1));
    const Vec2 triangle[] = {{44, 28}, {60, 28}, {52, 40}};
    node->drawPolygon(triangle, 3, Color4F(1, 1, 0, 1), 0.f, Color4F());
    scene()->addChild(node);
    const auto f = renderFrame();
    EXPECT_TRUE(support::pixelIs(f, 20, 20, kRed));
    EXPECT_TRUE(support::pixelIs(f, 4, 4, kRed));
    EXPECT_TRUE(support::pixelIs(f, 40, 40, kBlack));  // the far corner is exclusive
    // Outline: one pixel inside the edges, hollow in the middle.
    EXPECT_TRUE(support::pixelIs(f, 44, 10, kGreen));
    EXPECT_TRUE(support::pixelIs(f, 59, 10, kGreen));
    EXPECT_TRUE(support::pixelIs(f, 50, 19, kGreen));
    EXPECT_TRUE(support::pixelIs(f, 52, 12, kBlack));
    // Segment of width 3 centred on y = 50: from 48.5 to 51.5.
    EXPECT_TRUE(support::pixelIs(f, 20, 49, kBlue));
    EXPECT_TRUE(support::pixelIs(f, 20, 50, kBlue));
    EXPECT_TRUE(support::pixelIs(f, 20, 47, kBlack));
    EXPECT_TRUE(support::pixelIs(f, 20, 53, kBlack));
    // The third argument of drawDot is a radius: pixel (52, 57) has its centre about 5.5 from the
    // dot's centre and is white, while row 59 is 7.5 away and stays black.
    EXPECT_TRUE(support::pixelIs(f, 52, 52, kWhite));
    EXPECT_TRUE(support::pixelIs(f, 52, 57, kWhite));
    EXPECT_TRUE(support::pixelIs(f, 52, 59, kBlack));
    EXPECT_TRUE(support::pixelIs(f, 52, 30, {255, 255, 0, 255}));
    EXPECT_TRUE(support::cacheMatchesGL());
    EXPECT_TRUE(support::noGLError());

    node->clear();
    EXPECT_EQ(node->getVertexCount(), 0u);
    EXPECT_TRUE(support::pixelIs(renderFrame(), 20, 20, kBlack));
}

TEST_F(DrawNodeTest, TranslucentColoursBlendAsStraightAlphaAndFollowTheNodeTransform) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect({0, 0}, {10, 10}, Color4F(1, 1, 1, 0.6f));
    // Scale 2 about (20, 20) turns the 10-unit square into 20 to 40 on both axes, so 39 is inside
    // and 41 outside. White at 0.6 over black gives 0.6 * 255 = 153.
    node->setPosition(20, 20);
    node->setScale(2.f);
    scene()->addChild(node);
    const auto f = renderFrame();
    EXPECT_TRUE(support::pixelIs(f, 30, 30, {153, 153, 153, 255}));
    EXPECT_TRUE(support::pixelIs(f, 41, 30, kBlack));
    EXPECT_TRUE(support::pixelIs(f, 39, 39, {153, 153, 153, 255}));
}

TEST_F(DrawNodeTest, ColourLayersDrawThroughTheGLBackEnd) {
    auto* layer = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 32, 16);
    ASSERT_NE(layer, nullptr);
    layer->setPosition(8, 8);
    scene()->addChild(layer);
    auto f = renderFrame();
    EXPECT_TRUE(support::pixelIs(f, 10, 10, kBlue));
    EXPECT_TRUE(support::pixelIs(f, 39, 23, kBlue));
    EXPECT_TRUE(support::pixelIs(f, 40, 24, kBlack));
    layer->setOpacity(128);
    // The second frame must start from a cleared target: half-opaque blue over the first frame's
    // full blue would still read 255, not 128.
    f = renderFrame();
    // Straight alpha: destination alpha a * a + (1 - a).
    EXPECT_TRUE(support::pixelIs(f, 10, 10, {0, 0, 128, 191}));
    EXPECT_TRUE(support::cacheMatchesGL());
}

TEST_F(DrawNodeTest, ImmediatePrimitivesInACustomCommandUseTheLoadedModelView) {
    struct Mask : engine::Node {
        engine::CustomCommand command;
        void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t) override {
            command.init(globalZOrder_);
            // The function runs later, when the renderer executes the command, so the transform is
            // captured by value. The command is a member because the renderer is given its address
            // and needs it after draw() returns.
            command.func = [transform] {
                auto* director = engine::Director::getInstance();
                director->pushMatrix(engine::MatrixStack::MODELVIEW);
                director->loadMatrix(engine::MatrixStack::MODELVIEW, transform);
                // Channels past 1 clamp: white.
                engine::DrawPrimitives::drawSolidRect({0, -5}, {18, 51}, Color4F(255, 255, 255, 255));
                director->popMatrix(engine::MatrixStack::MODELVIEW);
            };
            renderer->addCommand(&command);
        }
    };
    auto* mask = new Mask();
    mask->init();
    mask->autorelease();
    mask->setPosition(10, 10);
    scene()->addChild(mask);
    const auto f = renderFrame();
    // With the node at (10, 10) the rectangle covers x 10 to 28 and y 5 to 61.
    EXPECT_TRUE(support::pixelIs(f, 12, 6, kWhite));
    EXPECT_TRUE(support::pixelIs(f, 27, 60, kWhite));
    EXPECT_TRUE(support::pixelIs(f, 29, 30, kBlack));
    EXPECT_TRUE(support::pixelIs(f, 8, 30, kBlack));
    EXPECT_TRUE(support::cacheMatchesGL());
}
