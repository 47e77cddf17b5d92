/*
 * Pins down the conventions of the engine's geometry and colour types with small worked cases:
 * inclusive borders, the order in which transforms apply, clamping of colours, and how a design
 * area is fitted to a window.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AffineTransform.h"
#include "engine/BlendFunc.h"
#include "engine/Color.h"
#include "engine/GLView.h"
#include "engine/Mat4.h"
#include "engine/Rect.h"

using engine::Rect;
using engine::Vec2;

TEST(Rect, ContainsIncludesEveryBorder) {
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.containsPoint({10, 20}));
    // The far corner is (10 + 30, 20 + 40) and counts as inside.
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({9.99f, 30}));
    EXPECT_FALSE(r.containsPoint({20, 60.01f}));
}

TEST(AffineTransform, RectMapsToTheBoxAroundItsCorners) {
    // 90 degrees counter-clockwise, then moved by (100, 0).
    const auto t = engine::AffineTransform::translation(100, 0).concat(engine::AffineTransform::rotation(
        static_cast<float>(M_PI / 2)));
    // The right-hand operand of concat applies first. The corner (20, 10) turns to (-10, 20) and
    // moves to (90, 20), so the box spans x 90 to 100 and y 0 to 20.
    const Rect box = t.apply(Rect{0, 0, 20, 10});
    EXPECT_NEAR(box.getMinX(), 90, 1e-4);
    EXPECT_NEAR(box.getMaxX(), 100, 1e-4);
    EXPECT_NEAR(box.getMinY(), 0, 1e-4);
    EXPECT_NEAR(box.getMaxY(), 20, 1e-4);
    const Vec2 back = t.inverse().apply(t.apply(Vec2{3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
}

TEST(Mat4, TranslateThenMultiplyComposesRightToLeft) {
    engine::Mat4 m = engine::Mat4::scaling(2, 3);
    m.translate(10, 20);  // applies before the scale
    // (1, 1) moves to (11, 21), then scales to (22, 63); the other order would give (12, 23).
    const Vec2 p = m.transformPoint(Vec2{1, 1});
    EXPECT_FLOAT_EQ(p.x, 22);
    EXPECT_FLOAT_EQ(p.y, 63);
    const engine::Mat4 inv = m.getInversed();
    const Vec2 q = (inv * m).transformPoint(Vec2{5, 7});
    EXPECT_NEAR(q.x, 5, 1e-4);
    EXPECT_NEAR(q.y, 7, 1e-4);
}

TEST(Color, FloatColoursClampAndBlendDefaultsToPremultiplied) {
    const engine::Color4F c{1.5f, -0.2f, 0.5f, 2.f};
    // Each channel is clamped to 0..1 on construction, alpha included.
    EXPECT_EQ(c, (engine::Color4F{1.f, 0.f, 0.5f, 1.f}));
    EXPECT_EQ(engine::BlendFunc{}, engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(engine::BlendFunc::ALPHA_PREMULTIPLIED.src, 1u);        // GL_ONE
    EXPECT_EQ(engine::BlendFunc::ALPHA_PREMULTIPLIED.dst, 0x0303u);   // GL_ONE_MINUS_SRC_ALPHA
}

TEST(GLView, NoBorderPolicyCropsOneAxis) {
    struct Case {
        float fw, fh, scale, vw, vh, ox, oy;
    };
    // The scale is the larger of fw / 1366 and fh / 768, so the window is filled and the other
    // axis is cropped. For 2160 x 1080 that is 2160 / 1366: 1080 pixels then show 683 of 768
    // design points, and the origin is half the rest, (768 - 683) / 2 = 42.5.
    const Case cases[] = {
        {1920, 1080, 1080.f / 768, 1365.333f, 768, 0.333f, 0},
        {1280, 800, 800.f / 768, 1228.8f, 768, 68.6f, 0},
        {2160, 1080, 2160.f / 1366, 1366, 683.0f, 0, 42.5f},
        {1366, 768, 1, 1366, 768, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fw << "x" << c.fh);
        engine::GLView view("t");
        view.setFrameSize(c.fw, c.fh);
        view.setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::NO_BORDER);
        EXPECT_NEAR(view.getScaleX(), c.scale, 1e-4);
        EXPECT_NEAR(view.getVisibleSize().width, c.vw, 0.01);
        EXPECT_NEAR(view.getVisibleSize().height, c.vh, 0.01);
        EXPECT_NEAR(view.getVisibleOrigin().x, c.ox, 0.01);
        EXPECT_NEAR(view.getVisibleOrigin().y, c.oy, 0.01);
        // The scissor maps design points through the same scale, centred.
        view.setScissorInPoints(0, 0, 1366, 768);
        const Rect px = view.getScissorInPixels();
        // On the cropped axis the rectangle is larger than the window, about 1423 pixels for a
        // width of 1280, yet its middle stays at the window's middle.
        EXPECT_NEAR(px.getMidX(), c.fw / 2, 0.01);
        EXPECT_NEAR(px.getMidY(), c.fh / 2, 0.01);
        EXPECT_NEAR(px.size.width, 1366 * c.scale, 0.01);
    }
}
