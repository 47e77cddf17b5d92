// The game's frame animations load as the preloader loads them (the sheet,
// then its list) from the game's folder; every frame lies inside its
// texture and has the size of the sprite it runs on.
#include "Package.h"

#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "support/GLContext.h"
#include "support/Jvm.h"

#include <gtest/gtest.h>

namespace {

// Points the shared FileUtils at the package before a test and throws away both caches after it,
// so no frame or animation loaded by one test can answer a lookup in another.
class GameFrameAnimations : public support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // Textures need a live GL context. The skip leaves SetUp at once and the test body is not
        // run, but gtest still calls TearDown, which must therefore cope with a half-done SetUp.
        if (support::glContext() == nullptr) GTEST_SKIP() << "no GL context";
        ASSERT_NE(support::jvm(), nullptr);
        auto* files = engine::FileUtils::getInstance();
        files->reset();
        files->setPackageRoot(support::assetDir().string());
        // The same folder order as assets::packaged: the first folder that holds a name wins.
        files->setSearchPaths({"SD", "zlSD"});
    }
    void TearDown() override {
        // Undoes SetUp in reverse: what was loaded goes first and the GL base class is torn down
        // last.
        engine::AnimationCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::FileUtils::getInstance()->reset();
        GLTest::TearDown();
    }
};

TEST_F(GameFrameAnimations, EveryNamedAnimationLoadsWithFramesInsideTheirTexture) {
    struct Case {
        const char* set;
        const char* animation;
        float width, height;  // 0: any
        float maxSeconds;
    };
    // The time limit is inclusive, and it bounds one full run of the animation, not a single
    // frame.
    const Case cases[] = {
        {"animation-stain-duster", "stain-blue", 120, 110, 2},  {"animation-stain-duster", "stain-red", 120, 110, 2},
        {"animation-stain-duster", "stain-yellow", 120, 110, 2}, {"animation-stain-duster", "duster-up", 130, 170, 1},
        {"animation-stain-duster", "duster-down", 130, 170, 1},  {"animation-stain-duster", "duster-move", 130, 170, 2},
        {"birdie-crack", "birdie-crack", 276, 390, 1.5f},       {"bonusv4mlade", "bonusv4mlade", 0, 0, 10},
    };
    for (const Case& c : cases) {
        const std::string base = std::string("animations/") + c.set;
        // A missing sheet or list ends the whole test, since the steps below would only repeat the
        // same failure.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".plist")) << c.set;
        ASSERT_TRUE(engine::AnimationCache::getInstance()->addAnimationsWithFile(base + "-anim.plist")) << c.set;
        engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(c.animation);
        ASSERT_NE(animation, nullptr) << c.animation;
        // One frame alone would load without error but show no movement.
        ASSERT_GE(animation->getFrames().size(), 2u) << c.animation;
        EXPECT_GT(animation->getDelayPerUnit(), 0) << c.animation;
        EXPECT_LE(animation->getDuration(), c.maxSeconds) << c.animation;
        for (engine::SpriteFrame* frame : animation->getFrames()) {
            engine::Texture2D* texture = frame->getTexture();
            ASSERT_NE(texture, nullptr) << c.animation;
            const auto& r = frame->getRect();
            EXPECT_GE(r.origin.x, 0) << c.animation;
            EXPECT_GE(r.origin.y, 0) << c.animation;
            // The far edge may touch the texture's border: a 120 wide frame at x 904 ends at 1024
            // and still fits a texture 1024 wide.
            EXPECT_LE(r.origin.x + r.size.width, static_cast<float>(texture->getPixelsWide())) << c.animation;
            EXPECT_LE(r.origin.y + r.size.height, static_cast<float>(texture->getPixelsHigh())) << c.animation;
            // A width of 0 turns off the height check as well. The sizes are whole numbers, which
            // floats hold exactly, so plain equality is enough.
            if (c.width > 0) {
                EXPECT_EQ(r.size.width, c.width) << c.animation;
                EXPECT_EQ(r.size.height, c.height) << c.animation;
            }
        }
    }
}

} // namespace
