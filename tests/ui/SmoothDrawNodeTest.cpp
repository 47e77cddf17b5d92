#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "support/GLContext.h"
#include "ui/SmoothDrawNode.h"

#include <gtest/gtest.h>

namespace {

TEST(SmoothDrawNode, CoverageFallsOffTowardsTheEdge) {
    struct Case {
        float length, coverage;
    };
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
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_renderer_recreated");
    frame = renderFrame();
    EXPECT_TRUE(support::pixelIs(frame, 16, 16, {0, 0, 255, 255}));
    EXPECT_TRUE(support::noGLError());
}

} // namespace
