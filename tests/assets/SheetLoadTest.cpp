// The shared sheet loads the way start-up loads it: before any search path
// exists, from the package root, into the engine's frame cache.
#include "Package.h"

#include "engine/FileUtils.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "support/GLContext.h"

#include <gtest/gtest.h>

// Keeps two shared instances, the file utilities and the frame cache, from carrying state between
// tests.
class SharedSheet : public support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (support::glContext() == nullptr) GTEST_SKIP() << "no GL context";
        // Clears search paths an earlier test may have set, so "images/general1.plist" can only be
        // found from the package root.
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setPackageRoot(support::assetDir().string());
    }
    void TearDown() override {
        // Drops the loaded frames, so that no later test finds them already cached.
        engine::SpriteFrameCache::destroyInstance();
        engine::FileUtils::getInstance()->reset();
        GLTest::TearDown();
    }
};

TEST_F(SharedSheet, LoadsIntoTheFrameCacheWithoutSearchPaths) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("images/general1.plist"));
    for (const char* name : {"buttons/mute.png", "buttons/pause_hover.png", "more_games/btn_open_normal.png"}) {
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        // Must stop the test on null, because the next checks dereference the frame.
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_GT(frame->getRect().size.width, 0) << name;
        // The sheet has to store these frames upright, not turned by the packer.
        EXPECT_FALSE(frame->isRotated()) << name;
    }
}
