/*
 * Calls the touchable animation's touch handler directly to check when a touch is refused, when
 * the callback runs and what playing changes. SetUp prepares the stage first, make() then creates
 * an animation from a freshly written file, and touchAt supplies the touches. The last test
 * instead sends a touch through the view, after the animation has been destroyed.
 */
#include "PlayerFixture.h"

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "ui/YATouchableAnimation.h"

#include <gtest/gtest.h>

namespace {

using qmatest::Animation;

class TouchableAnimation : public qmatest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        stage();
    }
    // Each call overwrites the same file in the test's folder. All frames show the same rectangle,
    // so frames differ only by number.
    std::string frames(int count) {
        Animation a(file("touch.qma"), 10);
        a.colour({255, 0, 0, 255});
        const auto whole = a.rect(0, 0, qmatest::kStage, qmatest::kStage);
        for (int k = 0; k < count; ++k) {
            QMA::FrameBuilder f;
            f.render(qmatest::fill(0, whole));
            a.frame(f);
        }
        a.save();
        return file("touch.qma");
    }
    // Returns null after a recorded failure, so callers must assert before using the result.
    zl::YATouchableAnimation* make() {
        auto* a = zl::YATouchableAnimation::create(frames(4));
        EXPECT_NE(a, nullptr);
        if (a) {
            // With anchor and position at zero, touch coordinates are also the animation's own,
            // which lets the tests compare them with the touchable rectangles.
            a->setAnchorPoint({0, 0});
            a->setPosition({0, 0});
        }
        return a;
    }
    // Every call refills the same static touch, so a pointer from an earlier call then shows the
    // new position.
    static engine::Touch* touchAt(float x, float y) {
        static engine::Touch touch;
        touch = engine::Touch();
        // View coordinates have y down.
        const float height = engine::Director::getInstance()->getWinSize().height;
        // With a height of 100, a touch at y 2 is stored as 98.
        touch.setTouchInfo(0, x, height - y);
        return &touch;
    }
};

TEST_F(TouchableAnimation, RefusesWhenHiddenDisabledOrOutside) {
    auto* a = make();
    ASSERT_NE(a, nullptr);
    int calls = 0;
    a->setTouchCallback([&](zl::YATouchableAnimation*) { ++calls; });
    a->setVisible(false);
    EXPECT_FALSE(a->onTouchBegan(touchAt(5, 5), nullptr));
    a->setVisible(true);
    a->setTouchEnabled(false);
    EXPECT_FALSE(a->onTouchBegan(touchAt(5, 5), nullptr));
    a->setTouchEnabled(true);
    a->setTouchableRects({engine::Rect(0, 0, 4, 4)});
    EXPECT_FALSE(a->onTouchBegan(touchAt(10, 10), nullptr));
    EXPECT_TRUE(a->onTouchBegan(touchAt(2, 2), nullptr));
    // A count of one after four touches shows that the three refused ones never reached the
    // callback.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->getTouchSoundId(), -1);  // no sounds: silent
}

TEST_F(TouchableAnimation, LockedWhilePlayingStillCallsBack) {
    auto* a = make();
    ASSERT_NE(a, nullptr);
    int calls = 0;
    a->setTouchCallback([&](zl::YATouchableAnimation*) { ++calls; });
    a->setInternalActionLockedWhilePlaying(true);
    a->setInternalActionEnabled(true);
    a->setTouchableRects({engine::Rect(0, 0, 100, 100)});
    ASSERT_TRUE(a->onTouchBegan(touchAt(1, 1), nullptr));
    EXPECT_TRUE(a->isPlaying());
    // The lock holds back the internal action only: a second touch during play is still accepted
    // and reported.
    EXPECT_TRUE(a->onTouchBegan(touchAt(1, 1), nullptr));
    EXPECT_EQ(calls, 2);
}

TEST_F(TouchableAnimation, EndOnFirstFramePartsAndADestroyedListener) {
    auto* a = make();
    ASSERT_NE(a, nullptr);
    a->setEndOnFirstFrameEnabled(true);
    a->setEndOnFirstFrameEnabled(true);
    EXPECT_EQ(a->getFirstFrameSet().getAllRanges().size(), 2u);
    a->setEndOnFirstFrameEnabled(false);
    a->setEndOnFirstFrameEnabled(true);
    // Switching off and on again takes the expected count from two to four, so earlier ranges are
    // not dropped.
    EXPECT_EQ(a->getFirstFrameSet().getAllRanges().size(), 4u);
    // Never on stage: releasing it must take its fixed-priority listener along.
    a->retain();
    // Clearing the pool drops the reference from create(), which leaves the retain above as the
    // last one, and release() then destroys the object at a known point.
    engine::AutoreleasePool::current().clear();
    a->release();
    // A touch now must not reach the freed object (ASan).
    auto* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    view->touchBegan(1, 2.f, 2.f);
    view->touchEnded(1, 2.f, 2.f);
    // A turn of the main loop also runs whatever the touch left for the next frame.
    engine::Director::getInstance()->mainLoop(0.1f);
}

} // namespace
