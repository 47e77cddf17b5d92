// The packaged test animation reads back through the player's file reader.
#include "Package.h"

#include "QMAPlayer/QMAAnimSet.h"
#include "QMAPlayer/QMADao.h"
#include "engine/FileUtils.h"
#include "support/Jvm.h"

#include <gtest/gtest.h>

class AnimationFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Animations are read as packaged assets, which the Java side serves.
        ASSERT_NE(support::jvm(), nullptr);
        auto* files = engine::FileUtils::getInstance();
        files->setPackageRoot(support::assetDir().string());
        files->setSearchPaths({"zlSD"});
    }
    void TearDown() override { engine::FileUtils::getInstance()->reset(); }
};

TEST_F(AnimationFile, TestAnimationOpensWithItsFramesAndTimelines) {
    QMA::Dao dao("zlother/test.qma");
    ASSERT_TRUE(dao.open());
    EXPECT_EQ(dao.getFramesCount(), 24u);
    EXPECT_EQ(dao.getBoundingSize().x, 128.0f);
    EXPECT_GT(dao.getPolygonsCount(), 0u);
    QMA::AnimSet* hop = dao.getAnimSetByName("hop");
    ASSERT_NE(hop, nullptr);
    EXPECT_EQ(hop->seekTo(0), 8u);
    EXPECT_NE(dao.getAnimSetByName("idle"), nullptr);
    for (std::uint32_t f = 0; f < dao.getFramesCount(); ++f) dao.seekToFrame(f);
}
