/*
 * Renders widgets into a 64-pixel-wide frame and checks single pixels, with y counted upwards from
 * the bottom. The fixture writes a white 8 x 8 picture, which the progress tests scale up, while
 * the other tests build their own content. A test adds nodes to the scene, renders a frame and
 * probes points on both sides of an expected border. Several also check that drawing left the GL
 * state in order.
 */
#include "RenderFixtures.h"

#include "engine/ClippingRectangleNode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace render_fixtures;
using engine::Vec2;

namespace {

class WidgetsRenderTest : public support::RenderTest {
protected:
    void SetUp() override {
        support::RenderTest::SetUp();
        white = (dir.path() / "white.png").string();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can rely on
        // the picture being there.
        ASSERT_TRUE(writePicture(white, 8, 8, [](int, int) { return kWhite; }));
    }
    void TearDown() override {
        support::RenderTest::TearDown();
        // Pictures loaded by one test are dropped from the shared cache, so they do not stay
        // behind for the next.
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    engine::LayerColor* fill(const engine::Color4B& colour) {
        auto* layer = engine::LayerColor::create(colour, 64, 64);
        scene()->addChild(layer);
        return layer;
    }
    support::TempDir dir;
    std::string white;
};

} // namespace

TEST_F(WidgetsRenderTest, RadialProgressSweepsClockwiseFromTwelve) {
    auto* sprite = engine::Sprite::create(white);
    ASSERT_NE(sprite, nullptr);
    auto* timer = engine::ProgressTimer::create(sprite);
    ASSERT_NE(timer, nullptr);
    timer->setType(engine::ProgressTimer::Type::RADIAL);
    timer->setMidpoint({0.5f, 0.5f});
    timer->setPosition(32, 32);
    timer->setScale(6.f);  // 48 x 48, from 8 to 56
    timer->addChild(engine::Node::create());  // children are allowed
    scene()->addChild(timer);
    // The flags stand in the order in which a clockwise sweep from twelve reaches the quarters.
    struct Case {
        float percent;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    // 25 percent is a turn of 90 degrees and fills exactly the top right quarter. 80 percent is
    // 288 degrees, which is 18 degrees into the last quarter; the probe there lies on the diagonal
    // at 315 degrees and must still be dark.
    for (const Case c : {Case{0, false, false, false, false}, Case{25, true, false, false, false},
                         Case{50, true, true, false, false}, Case{80, true, true, true, false},
                         Case{100, true, true, true, true}}) {
        SCOPED_TRACE(c.percent);
        timer->setPercentage(c.percent);
        EXPECT_FLOAT_EQ(timer->getPercentage(), c.percent);
        const auto f = renderFrame();
        // The four probes lie 12 pixels from the centre (32, 32) in both directions. Comparing
        // with the flag checks dark quarters as well as lit ones.
        EXPECT_EQ(f.at(44, 44) == kWhite, c.topRight);
        EXPECT_EQ(f.at(44, 20) == kWhite, c.bottomRight);
        EXPECT_EQ(f.at(20, 20) == kWhite, c.bottomLeft);
        EXPECT_EQ(f.at(20, 44) == kWhite, c.topLeft);
    }
    timer->setPercentage(150);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100.f);
    EXPECT_TRUE(support::cacheMatchesGL());
}

TEST_F(WidgetsRenderTest, BarProgressGrowsFromTheMidpoint) {
    auto* timer = engine::ProgressTimer::create(engine::Sprite::create(white));
    ASSERT_NE(timer, nullptr);
    timer->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint at x = 0 makes the bar grow from the left edge, and the change rate (1, 0) lets
    // only the width vary. At 25 percent of 64 the lit part is x from 0 to 16 at full height, so
    // 10 is white, 20 is black, and (10, 60) is still white.
    timer->setMidpoint({0.f, 0.5f});
    timer->setBarChangeRate({1.f, 0.f});
    timer->setAnchorPoint(Vec2::ZERO);
    timer->setScale(8.f);  // 64 x 64
    timer->setPercentage(25);
    scene()->addChild(timer);
    auto f = renderFrame();
    EXPECT_TRUE(support::pixelIs(f, 10, 32, kWhite));
    EXPECT_TRUE(support::pixelIs(f, 20, 32, kBlack));
    EXPECT_TRUE(support::pixelIs(f, 10, 60, kWhite));
    // Now the bar is anchored on the right and covers x from 48 to 64. The percentage is not set
    // again, so changing the midpoint alone must update the shape.
    timer->setMidpoint({1.f, 0.5f});
    f = renderFrame();
    EXPECT_TRUE(support::pixelIs(f, 60, 32, kWhite));
    EXPECT_TRUE(support::pixelIs(f, 40, 32, kBlack));
}

TEST_F(WidgetsRenderTest, RenderTextureRoundTrip) {
    auto* rt = engine::RenderTexture::create(32, 16);
    ASSERT_NE(rt, nullptr);
    // The test holds its own reference to the target and to the band until the end. The band never
    // gets a parent that could keep it alive.
    rt->retain();
    // Red over the top half of the target, the rest cleared to blue.
    auto* band = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 32, 8);
    band->retain();
    band->setPosition(0, 8);
    auto* renderer = engine::Director::getInstance()->getRenderer();
    // The clear colour is given as floats from 0 to 1, unlike the bytes of Color4B.
    rt->beginWithClear(0, 0, 1, 1);
    // Visited by hand between beginWithClear() and end(), so the band is drawn into the target and
    // not into the scene. At y = 8 with height 8 it covers the top half of the 16 rows.
    band->visit(renderer, engine::Mat4::IDENTITY, 0);
    rt->end();
    const std::string saved = (dir.path() / "rt.png").string();
    std::string savedPath;
    // The callback writes to a local, which is checked only after a frame has been rendered.
    ASSERT_TRUE(rt->saveToFile(saved, true, [&](engine::RenderTexture*, const std::string& p) { savedPath = p; }));
    // Its sprite shows it upright on screen, centred on the node.
    rt->setPosition(32, 32);
    scene()->addChild(rt);
    const auto f = renderFrame();
    // Centred on (32, 32), the 32 x 16 sprite covers y from 24 to 40. So 36 is in its upper half,
    // 28 in its lower half and 44 above it.
    EXPECT_TRUE(support::pixelIs(f, 32, 36, kRed));
    EXPECT_TRUE(support::pixelIs(f, 32, 28, kBlue));
    EXPECT_TRUE(support::pixelIs(f, 32, 44, kBlack));
    EXPECT_TRUE(support::cacheMatchesGL());
    EXPECT_TRUE(support::noGLError());

    ASSERT_EQ(savedPath, saved);
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(saved));
    EXPECT_EQ(image.getWidth(), 32);
    EXPECT_EQ(image.getHeight(), 16);
    EXPECT_EQ(image.getData()[0], 255);                    // top row red
    // Rows run from the top with four bytes per pixel: 15 * 32 * 4 is the first pixel of the last
    // row, and + 2 picks its blue byte.
    EXPECT_EQ(image.getData()[(15 * 32) * 4 + 2], 255);    // bottom row blue
    engine::Image* now = rt->newImage();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getData()[0], 255);
    now->release();
    band->release();
    rt->release();
}

TEST_F(WidgetsRenderTest, ScreenCaptureWritesTheNextFrameAndCallsBack) {
    const std::string writable = (dir.path() / "w").string() + "/";
    auto* files = engine::FileUtils::getInstance();
    const std::string previous = files->getWritablePath();
    files->setWritablePath(writable);
    fill(engine::Color4B(0, 255, 0, 255));
    bool called = false;
    std::string path;
    engine::utils::captureScreen(
        [&](bool ok, const std::string& p) {
            called = ok;
            path = p;
        },
        "screenshot.png");
    // The call only registers the request. The picture is taken while step() runs the frame, so
    // the captured locals must live until then.
    EXPECT_FALSE(called);
    step();
    // Restored before the assertions, because a failing ASSERT leaves the test at once and would
    // let the changed path leak into later tests.
    files->setWritablePath(previous);
    ASSERT_TRUE(called);
    EXPECT_EQ(path, writable + "screenshot.png");
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(path));
    EXPECT_EQ(image.getWidth(), 64);
    EXPECT_EQ(image.getData()[1], 255);
    EXPECT_EQ(image.getData()[0], 0);
}

TEST_F(WidgetsRenderTest, NestedScissorClipsToTheIntersectionAndRestores) {
    // The outer rectangle spans 8 to 40 on both axes, the inner one 24 to 64 in x and 0 to 64 in
    // y. The red layer may show only where they overlap: x from 24 to 40, y from 8 to 40.
    auto* outer = engine::ClippingRectangleNode::create(engine::Rect(8, 8, 32, 32));
    auto* inner = engine::ClippingRectangleNode::create(engine::Rect(24, 0, 40, 64));
    scene()->addChild(outer);
    outer->addChild(inner);
    inner->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 64, 64));
    // Drawn after the clipping nodes: not clipped.
    auto* after = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 4, 4);
    scene()->addChild(after);
    auto f = renderFrame();
    EXPECT_TRUE(support::pixelIs(f, 30, 30, kRed));    // inside both
    EXPECT_TRUE(support::pixelIs(f, 12, 30, kBlack));  // outer only
    EXPECT_TRUE(support::pixelIs(f, 50, 30, kBlack));  // inner only
    // Within the inner rectangle but above the outer one, whose top edge is at 40.
    EXPECT_TRUE(support::pixelIs(f, 30, 44, kBlack));
    EXPECT_TRUE(support::pixelIs(f, 2, 2, kBlue));
    // A scissor left on, or a rectangle left over, would clip whatever is drawn next.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(engine::ClippingRectangleNode::currentScissor(), engine::Rect::ZERO);
    // Moving the outer node moves both rectangles: now 16..48 and 32..72.
    outer->setPosition(8, 0);
    f = renderFrame();
    // The overlap is now x from 32 to 48: 44 has become red, 30 has dropped out, and 50 lies only
    // in the inner rectangle.
    EXPECT_TRUE(support::pixelIs(f, 44, 30, kRed));
    EXPECT_TRUE(support::pixelIs(f, 30, 30, kBlack));
    EXPECT_TRUE(support::pixelIs(f, 50, 30, kBlack));
}

TEST_F(WidgetsRenderTest, NineSliceStretchesTheCentreAndKeepsTheCorners) {
    // 8 x 8: a 2-pixel red frame around a white centre.
    const std::string framed = (dir.path() / "framed.png").string();
    ASSERT_TRUE(writePicture(framed, 8, 8, [](int x, int y) {
        return (x < 2 || y < 2 || x >= 6 || y >= 6) ? kRed : kWhite;
    }));
    // The last rectangle marks the stretchable centre, 4 x 4 at (2, 2). The content size of 8 x 8
    // checked below shows that the zero rectangle stands for the whole picture.
    auto* nine = engine::Scale9Sprite::create(framed, engine::Rect::ZERO, engine::Rect(2, 2, 4, 4));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getContentSize(), engine::Size(8, 8));
    nine->setAnchorPoint(Vec2::ZERO);
    nine->setPosition(4, 4);
    // Placed at (4, 4), the node now covers x from 4 to 52 and y from 4 to 28. The frame stays 2
    // pixels wide, so the white centre runs from 6 to 50 and from 6 to 26; (51, 27) is still
    // corner and (49, 25) already centre.
    nine->setPreferredSize(engine::Size(48, 24));
    nine->getTexture()->setAliasTexParameters();  // crisp slice borders for exact probes
    scene()->addChild(nine);
    auto f = renderFrame();
    EXPECT_TRUE(support::pixelIs(f, 4, 4, kRed));      // bottom-left corner
    EXPECT_TRUE(support::pixelIs(f, 5, 20, kRed));     // left edge, two wide
    EXPECT_TRUE(support::pixelIs(f, 6, 20, kWhite));
    EXPECT_TRUE(support::pixelIs(f, 30, 16, kWhite));  // stretched centre
    EXPECT_TRUE(support::pixelIs(f, 51, 27, kRed));    // top-right corner
    EXPECT_TRUE(support::pixelIs(f, 49, 25, kWhite));
    EXPECT_TRUE(support::pixelIs(f, 52, 16, kBlack));  // past the preferred size

    // Tint, then turned half round about its top-right anchor.
    nine->setColor(engine::Color3B(0, 255, 0));
    // Turned by 180 degrees about its top right corner, the node extends to the right of and above
    // (4, 36), over x from 4 to 52 and y from 36 to 60.
    nine->setAnchorPoint(Vec2(1, 1));
    nine->setRotation(180);
    nine->setPosition(4, 36);
    f = renderFrame();
    EXPECT_TRUE(support::pixelIs(f, 30, 48, kGreen));
    // This probe and the next hit the frame, not the background: red multiplied by the green tint
    // gives black, while the white centre turns green.
    EXPECT_TRUE(support::pixelIs(f, 4, 37, kBlack));
    EXPECT_TRUE(support::pixelIs(f, 51, 45, kBlack));
}
