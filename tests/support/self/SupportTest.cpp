/*
 * Checks the helpers other tests build on: a temporary folder that lives as long as its object,
 * and the paths to the assets, sources and build.
 */
#include "support/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(TempDir, IsEmptyWritableAndRemovedAfterUse) {
    // Declared outside the block so that the path can still be examined after the folder's object
    // is gone.
    std::filesystem::path kept;
    {
        support::TempDir dir;
        kept = dir.path();
        ASSERT_TRUE(std::filesystem::is_directory(kept));
        EXPECT_TRUE(std::filesystem::is_empty(kept));
        EXPECT_EQ(dir.withSlash().back(), '/');

        // The length 3 is given because a plain literal would end at the NUL; write also creates a
        // and b.
        dir.write("a/b/c.txt", std::string("x\0y", 3));
        EXPECT_EQ(dir.read("a/b/c.txt"), std::string("x\0y", 3));
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(TempDir, EachInstanceHasItsOwnFolder) {
    support::TempDir a, b;
    EXPECT_NE(a.path(), b.path());
}

TEST(TempDir, ReadingAMissingFileThrows) {
    support::TempDir dir;
    EXPECT_THROW((void)dir.read("missing"), std::runtime_error);
}

TEST(Paths, PointAtTheBuildAndTheSources) {
    EXPECT_TRUE(std::filesystem::is_directory(support::assetDir())) << support::assetDir();
    EXPECT_TRUE(std::filesystem::exists(support::sourceDir() / "CMakeLists.txt"));
    EXPECT_TRUE(std::filesystem::exists(support::buildDir() / "CMakeCache.txt"));
}

} // namespace
