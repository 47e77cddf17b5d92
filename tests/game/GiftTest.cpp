/*
 * Taps a wrapped present through its stages and checks picture, sound, callback and which touches
 * it claims, then checks the shake action and the clickable sticker. The fixture writes its own
 * pictures, with a different width for each stage, so the content size reveals the one on show. A
 * listener placed behind the scene counts the touches that nothing in front swallowed. The two
 * Shake tests need no stage and step the action or draw the random numbers directly.
 */
#include "game/Gift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "TestAnimations.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/PNGCodec.h"
#include "engine/Scene.h"
#include "game/CShake.h"
#include "game/MyClickableSprite.h"

namespace {

// The present stands here, and tap points are given as offsets from it.
constexpr float kCentreX = 683.f, kCentreY = 384.f;

// Present stage n is (200 + 10n) x 150, so its size tells which one shows.
float stageWidth(int n) { return 200.f + 10.f * static_cast<float>(n); }

class PresentStage : public gametest::OwnFilesStage {
protected:
    void SetUp() override {
        OwnFilesStage::SetUp();
        for (int n = 0; n <= 4; ++n) writePicture("gift_" + std::to_string(n) + ".png", static_cast<int>(stageWidth(n)), 150);
        writePicture("sticker.png", 100, 100);
        layer = engine::Layer::create();
        scene()->addChild(layer);
        // Sees every touch nobody swallowed, after the scene graph.
        behind = engine::EventListenerTouchOneByOne::create();
        behind->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++reachedBehind;
            return false;
        };
        // A fixed priority above 0 puts the listener after those of the scene graph. Its callback
        // returns false, so it counts a touch once, when it begins, and claims nothing.
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);
    }
    // A fixed-priority listener isn't tied to a node and wouldn't go with the scene. Its callback
    // holds this fixture, so it is removed before the base class cleans up.
    void TearDown() override {
        director()->getEventDispatcher()->removeEventListener(behind);
        OwnFilesStage::TearDown();
    }
    void writePicture(const std::string& name, int width, int height) const {
        // Four bytes a pixel, all 200: a 200 x 150 picture takes 120000 bytes.
        std::vector<std::uint8_t> pixels(static_cast<size_t>(width * height * 4), 200);
        ASSERT_TRUE(engine::png::writeFile(file(name).string(), pixels.data(), width, height, 4));
    }
    Gift* addPresent() {
        Gift* gift = Gift::create("gift_0.png", [this] { ++unwrapped; });
        EXPECT_NE(gift, nullptr);
        gift->setPosition(kCentreX, kCentreY);
        layer->addChild(gift);
        return gift;
    }
    // rfind with start 0 can match only at the very beginning, so this is a prefix test. Results
    // keep the order of playing.
    [[nodiscard]] std::vector<std::string> effectsLike(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& e : sound.effects)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    engine::Layer* layer = nullptr;
    engine::EventListenerTouchOneByOne* behind = nullptr;
    int reachedBehind = 0;
    int unwrapped = 0;
};

TEST_F(PresentStage, FourTapsShowEachStageWithItsSoundAndUnwrapOnce) {
    Gift* gift = addPresent();
    frames();
    EXPECT_FLOAT_EQ(gift->getContentSize().width, stageWidth(0));
    for (int n = 1; n <= 4; ++n) {
        // 90 right and 70 down is just inside the first box, which reaches 100 and 75 from its
        // centre. Later stages are only wider, so the same point hits them all.
        tap(kCentreX + 90.f, kCentreY - 70.f);
        frames();
        EXPECT_EQ(Gift::touches, n);
        EXPECT_FLOAT_EQ(gift->getContentSize().width, stageWidth(n));
        // Still one child at every stage: pictures don't pile up as the present is unwrapped.
        EXPECT_EQ(gift->getChildrenCount(), 1u);
        EXPECT_EQ(unwrapped, n == 4 ? 1 : 0);
        // The fourth tap drops the listener inside its own call, and a
        // listener gone by then swallows nothing.
        EXPECT_EQ(reachedBehind, n == 4 ? 1 : 0);
    }
    EXPECT_EQ(effectsLike("sounds/paper"),
              (std::vector<std::string>{"sounds/paper1.mp3", "sounds/paper2.mp3", "sounds/paper3.mp3",
                                        "sounds/paper4.mp3"}));

    // Unwrapped: further taps reach what lies underneath.
    tap(kCentreX, kCentreY);
    frames();
    EXPECT_EQ(Gift::touches, 4);
    EXPECT_EQ(unwrapped, 1);
    EXPECT_EQ(reachedBehind, 2);
}

TEST_F(PresentStage, TapsBesideOrWithASecondFingerNeitherCountNorAreClaimed) {
    addPresent();
    frames();
    tap(kCentreX + 120.f, kCentreY);  // just right of the 200-wide box
    tap(kCentreX, kCentreY + 80.f);   // just above it
    // This finger misses the present and stays down, which makes the next one a second finger.
    press(100.f, 100.f);
    press(kCentreX, kCentreY, 1);     // a second finger on the present
    release(kCentreX, kCentreY, 1);
    release(100.f, 100.f);
    frames();
    EXPECT_EQ(Gift::touches, 0);
    // Two taps and two presses make four touches begun; releases don't count.
    EXPECT_EQ(reachedBehind, 4);
    EXPECT_TRUE(effectsLike("sounds/paper").empty());
}

TEST_F(PresentStage, ANewPresentStartsTheCountAgain) {
    addPresent();
    frames();
    tap(kCentreX, kCentreY);
    EXPECT_EQ(Gift::touches, 1);
    // The count is static, shared by all presents, and creating one sets it back to 0 even while
    // an older present is on screen.
    ASSERT_NE(Gift::create("gift_0.png", {}), nullptr);
    EXPECT_EQ(Gift::touches, 0);
    EXPECT_EQ(Gift::create("missing.png", {}), nullptr);
}

TEST_F(PresentStage, ShakesEveryFiveSecondsWithoutTapsAndStandsStillAfterwards) {
    Gift* gift = addPresent();
    frames();
    const engine::Vec2 start = gift->getPosition();
    run(4.8f);
    EXPECT_TRUE(effectsLike("sounds/hrkani").empty());
    run(0.3f);
    // 4.8 and 0.3 make 5.1 seconds, just past the wait.
    EXPECT_EQ(effectsLike("sounds/hrkani").size(), 1u);
    run(0.1f);
    EXPECT_NE(gift->getPosition(), start);  // mid-shake
    run(0.5f);
    // The comparison is exact, so the shake has to put back the stored start; taking the added
    // offsets off again could leave a rounding error.
    EXPECT_EQ(gift->getPosition(), start);  // exactly back

    // A tap restarts the wait: the next shake comes 5 s after it.
    run(1.f);
    tap(kCentreX, kCentreY);
    run(4.8f);
    // About 11.5 seconds in. Without the restart a second shake would have come near 10 seconds,
    // so a count of 1 shows that the tap moved it.
    EXPECT_EQ(effectsLike("sounds/hrkani").size(), 1u);
    run(0.3f);
    EXPECT_EQ(effectsLike("sounds/hrkani").size(), 2u);
    run(0.6f);
    EXPECT_EQ(gift->getPosition(), start);
}

TEST(Shake, OffsetsAddUpWhileItRunsAndTheStartComesBack) {
    // A fixed seed gives the same walk on every run; whether it gets further than 4 depends on the
    // numbers drawn.
    srand48(11);
    engine::Node* node = engine::Node::create();
    node->setPosition(10.f, 20.f);
    // Half a second, up to 4 sideways and 0 upwards, which is why y must stay at 20 in the loop.
    CShake* shake = CShake::create(0.5f, 4.f, 0.f);
    shake->startWithTarget(node);
    float maxDistance = 0.f;
    // 29 steps of 1/60 are about 0.48 seconds, so the action is still running when the loop ends.
    for (int i = 0; i < 29; ++i) {
        shake->step(1.f / 60.f);
        maxDistance = std::max(maxDistance, std::abs(node->getPositionX() - 10.f));
        EXPECT_FLOAT_EQ(node->getPositionY(), 20.f);
    }
    // Offsets of at most 4 that add up wander further than 4: a walk, not a
    // jitter around the start.
    EXPECT_GT(maxDistance, 4.f);
    // The furthest possible walk: 29 steps of 4 in one direction, 116 in all.
    EXPECT_LE(maxDistance, 29 * 4.f);
    shake->stop();
    EXPECT_EQ(node->getPosition(), (engine::Vec2{10.f, 20.f}));
    // There is no stage here to drain the pool, so the created node and action are let go by hand,
    // after their last use.
    engine::AutoreleasePool::current().clear();
}

TEST(Shake, RangeRandomStaysInItsHalfOpenRange) {
    srand48(7);
    // Both start beyond the opposite end, so the first draw replaces them.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float v = fgRangeRand(-5.f, 5.f);
        ASSERT_GE(v, -5.f);
        ASSERT_LT(v, 5.f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // An even spread over a width of 10 puts about 1 in 100 draws within 0.1 of each end, some 200
    // of the 20000, so both ends should be reached.
    EXPECT_LT(low, -4.9f);
    EXPECT_GT(high, 4.9f);
}

TEST_F(PresentStage, StickerSpriteTakesTapsOnlyWithItsTag) {
    MyClickableSprite* sticker = MyClickableSprite::create("sticker.png", false);
    ASSERT_NE(sticker, nullptr);
    sticker->setPosition(300.f, 300.f);
    sticker->setTag(MyClickableSprite::kClickableTag);
    layer->addChild(sticker);
    frames();

    tap(320.f, 280.f);
    EXPECT_EQ(reachedBehind, 0);
    EXPECT_TRUE(log->contains("Bonus scene bonus item click"));
    tap(360.f, 300.f);  // outside its 100 x 100 box
    EXPECT_EQ(reachedBehind, 1);

    // Same sprite, same place, other tag: the touch now passes through.
    sticker->setTag(0);
    tap(300.f, 300.f);
    EXPECT_EQ(reachedBehind, 2);

    // The tag is set back first, so that only the removal can explain why the last tap gets
    // through.
    sticker->setTag(MyClickableSprite::kClickableTag);
    sticker->removeFromParent();
    tap(300.f, 300.f);  // gone from the screen: its listener went with it
    EXPECT_EQ(reachedBehind, 3);
}

} // namespace
