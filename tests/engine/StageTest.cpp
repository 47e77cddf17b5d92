/*
 * Checks that a 1280 x 720 stage comes up with a scene, and that running it moves actions and the
 * clock forward together.
 */
#include "support/EngineStage.h"

#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"

namespace {

class PhoneStage : public support::StageTest {
protected:
    engine::Size frameSize() const override { return {1280.f, 720.f}; }
};

} // namespace

TEST_F(PhoneStage, RunsAScenedStageOnTheManualClock) {
    EXPECT_EQ(view()->getFrameSize(), (engine::Size{1280, 720}));
    // The height is fitted to 768 units, a scale of 0.9375, so 1280 pixels show about 1365.33
    // units.
    EXPECT_NEAR(director()->getVisibleSize().width, 1280.f / (720.f / 768.f), 0.01);
    ASSERT_NE(scene(), nullptr);
    engine::Node* n = engine::Node::create();
    scene()->addChild(n);
    n->runAction(engine::MoveBy::create(0.5f, {10, 0}));
    const int64_t start = engine::Clock::nowMilliseconds();
    run(0.5f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.f);
    EXPECT_GE(engine::Clock::nowMilliseconds() - start, 500);
}
