/*
 * Renders a recordable node before and during recording, checking its pixels as well as the calls
 * that reach Java. This needs a GL context and a JVM together, so the rendering fixture also
 * resets the Java side before and after the test.
 */
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "platform/RecordableNode.h"
#include "support/GLContext.h"
#include "support/Jvm.h"

#include <gtest/gtest.h>

namespace {

class RecordableNodeTest : public support::RenderTest {
protected:
    void SetUp() override {
        support::RenderTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so nothing runs without a JVM.
        ASSERT_NE(support::jvm(), nullptr);
        support::resetJava();
    }
    void TearDown() override {
        support::resetJava();
        support::RenderTest::TearDown();
    }
};

TEST_F(RecordableNodeTest, EverySecondFrameIsWrittenWhileRecording) {
    auto* node = zl::RecordableNode::create({32, 32});
    ASSERT_NE(node, nullptr);
    EXPECT_GT(zl::ScreenRecorder::copyProgram(), 0);
    node->addChild(engine::LayerColor::create({0, 255, 0, 255}, 32, 32));
    scene()->addChild(node);
    auto frame = renderFrame();
    EXPECT_TRUE(support::pixelIs(frame, 10, 10, {0, 255, 0, 255}));  // children drawn directly

    node->startRecording("clip");
    EXPECT_EQ(support::journalOf("ScreenRecord.start").size(), 1u);
    step(10);
    // Ten steps give 10 / 2 = 5 written frames, counted before renderFrame draws another.
    EXPECT_EQ(support::journalOf("ScreenRecord.setPresentationTime").size(), 5u);
    EXPECT_GT(node->getRecordingTime(), 100.f);
    frame = renderFrame();
    EXPECT_TRUE(support::pixelIs(frame, 10, 10, {0, 255, 0, 255}));  // shown through its texture
    EXPECT_TRUE(support::noGLError());

    bool done = false;
    node->stopRecording([&](bool ok) { done = ok; });
    // The callback has run by the time stopRecording returns.
    EXPECT_TRUE(done);
    EXPECT_NO_THROW(node->getRecorder()->screenRecordFinish(nullptr));  // an empty callback is skipped
}

} // namespace
