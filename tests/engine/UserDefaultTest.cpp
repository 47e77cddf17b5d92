/*
 * Exercises a persistent key-value store through its singleton, against a real directory on disk.
 * The fixture points the writable path at a temporary directory and drops the in-memory store
 * before and after each test. A value read back after reload() must therefore have gone through
 * the file that flush() writes. Within the tests reload() plays the part of a crash and
 * destroyInstance() that of a clean exit.
 */
#include "engine/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/TempDir.h"

namespace {

using engine::UserDefault;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is set before the reload, so that a store left over from an earlier test is
        // dropped and the next access works in this directory.
        engine::FileUtils::getInstance()->setWritablePath(dir.withSlash());
        UserDefault::reload();
    }
    void TearDown() override {
        UserDefault::reload();
        engine::FileUtils::getInstance()->reset();
    }

    // Looks the instance up on every call. A pointer kept across reload() or destroyInstance()
    // could be stale.
    UserDefault* store() { return UserDefault::getInstance(); }
    std::filesystem::path file() const { return dir / UserDefault::kFileName; }

    support::TempDir dir;
};

TEST_F(UserDefaultTest, TypedValuesWithDefaultsSurviveARestart) {
    EXPECT_EQ(store()->getIntegerForKey("ABTestingID", -1), -1);
    EXPECT_TRUE(store()->getBoolForKey("soundEnabled", true));
    EXPECT_FLOAT_EQ(store()->getFloatForKey("EffectsVolume", 1.0f), 1.0f);
    EXPECT_EQ(store()->getStringForKey("set-0"), "");

    store()->setIntegerForKey("numberOfRuns", 3);
    store()->setBoolForKey("soundEnabled", false);
    store()->setFloatForKey("EffectsVolume", 0.3f);
    store()->setDoubleForKey("precise", 0.1);
    // The characters <, & and the quotes have a meaning in XML markup, so this text returns intact
    // only if it is escaped on writing and unescaped on reading.
    store()->setStringForKey("x10_settings", "a <scrambled> & \"text\"");
    store()->setStringForKey("gone", "x");
    store()->deleteValueForKey("gone");
    ASSERT_TRUE(store()->flush());

    UserDefault::reload();
    EXPECT_EQ(store()->getIntegerForKey("numberOfRuns"), 3);
    EXPECT_FALSE(store()->getBoolForKey("soundEnabled", true));
    // Exact comparison, unlike the EXPECT_FLOAT_EQ above: the float and the double may lose
    // nothing on their way through the file.
    EXPECT_EQ(store()->getFloatForKey("EffectsVolume"), 0.3f);
    EXPECT_EQ(store()->getDoubleForKey("precise"), 0.1);
    EXPECT_EQ(store()->getStringForKey("x10_settings"), "a <scrambled> & \"text\"");
    EXPECT_EQ(store()->getStringForKey("gone", "default"), "default");
    // Written as one type, read as another.
    EXPECT_EQ(store()->getStringForKey("numberOfRuns"), "3");
    // Not flushed, so this conversion from text to integer is read from memory, while the one
    // before it started from the file.
    store()->setStringForKey("level", "12");
    EXPECT_EQ(store()->getIntegerForKey("level"), 12);
}

TEST_F(UserDefaultTest, UnflushedChangesAreLostOnACrashButKeptOnACleanShutdown) {
    store()->setIntegerForKey("kept", 1);
    store()->flush();
    store()->setIntegerForKey("pages_visited_counter", 5);
    UserDefault::reload();  // crash
    EXPECT_EQ(store()->getIntegerForKey("kept"), 1);
    EXPECT_EQ(store()->getIntegerForKey("pages_visited_counter"), 0);

    store()->setIntegerForKey("pages_visited_counter", 6);
    // There is no flush() before this call, so destroyInstance() has to write the pending 6 itself
    // for the next instance to find it.
    UserDefault::destroyInstance();  // clean exit
    EXPECT_EQ(store()->getIntegerForKey("pages_visited_counter"), 6);
}

TEST_F(UserDefaultTest, AnInterruptedWriteNeverDamagesTheStore) {
    store()->setStringForKey("currentBuildNumber", "41");
    ASSERT_TRUE(store()->flush());
    // What a crash during the next flush leaves: a truncated temporary.
    const std::string full = dir.read(UserDefault::kFileName);
    // Half of a valid file, under the store's own name plus a suffix. Loading must take the
    // complete file and remove this one.
    const std::filesystem::path temp =
        dir.write(std::string(UserDefault::kFileName) + ".tmp.a1B2c3", full.substr(0, full.size() / 2));
    UserDefault::reload();
    EXPECT_EQ(store()->getStringForKey("currentBuildNumber"), "41");
    EXPECT_FALSE(std::filesystem::exists(temp));

    store()->setStringForKey("currentBuildNumber", "42");
    ASSERT_TRUE(store()->flush());
    // After the second flush the directory may hold the store alone: neither the planted temporary
    // nor one made by the flush itself.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(UserDefaultTest, AnUnreadableStoreIsMovedAsideNotOverwritten) {
    engine::LogCapture capture;
    // The text breaks off inside a closing tag, so the 1 is visible but the document is not
    // complete. The read below must give the default 7, not 1.
    dir.write(UserDefault::kFileName, "<plist><dict><key>a</key><integer>1</inte");
    EXPECT_EQ(store()->getIntegerForKey("a", 7), 7);
    store()->setIntegerForKey("b", 2);
    ASSERT_TRUE(store()->flush());
    // The flush has just written a new store, yet the damaged text must still exist unchanged
    // under the second name.
    EXPECT_EQ(dir.read(std::string(UserDefault::kFileName) + ".corrupt"),
              "<plist><dict><key>a</key><integer>1</inte");
    EXPECT_TRUE(capture.contains("cannot be read"));
}

TEST_F(UserDefaultTest, FailedFlushKeepsChangesPending) {
    store()->setIntegerForKey("x", 1);
    // Without write permission on the directory no file can be created in it, which is what makes
    // the flush fail.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool writable = ::access(dir.path().c_str(), W_OK) == 0;  // root ignores modes
    if (!writable) {
        engine::LogCapture capture;
        EXPECT_FALSE(store()->flush());
    }
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    // Nothing is set again before this call. It can only store the 1 if the failed flush left the
    // change marked as unsaved.
    EXPECT_TRUE(store()->flush());
    UserDefault::reload();
    EXPECT_EQ(store()->getIntegerForKey("x"), 1);
}

TEST_F(UserDefaultTest, FollowsTheWritableDirectory) {
    store()->setIntegerForKey("where", 1);
    store()->flush();
    support::TempDir other;
    engine::FileUtils::getInstance()->setWritablePath(other.withSlash());
    // No reload() here: the store has to notice the new path by itself. The other directory is
    // empty, so the default comes back.
    EXPECT_EQ(store()->getIntegerForKey("where", -1), -1);
    EXPECT_EQ(store()->getFilePath(), other.withSlash() + UserDefault::kFileName);
    engine::FileUtils::getInstance()->setWritablePath(dir.withSlash());
    EXPECT_EQ(store()->getIntegerForKey("where", -1), 1);
}

TEST_F(UserDefaultTest, SafeFromManyThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            const std::string key = "thread" + std::to_string(t);
            // Each thread counts its own key up to 50 and flushes at 10, 20, 30, 40 and 50, which
            // makes 20 flushes competing with writes and reads. The last flush follows the last
            // write, so 50 must be on disk for each key.
            for (int i = 1; i <= 50; ++i) {
                store()->setIntegerForKey(key, i);
                if (i % 10 == 0) store()->flush();
                (void)store()->getIntegerForKey("thread0");
            }
        });
    // The reload has to wait for the joins, because it drops the store that the threads are using.
    for (auto& th : threads) th.join();
    UserDefault::reload();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(store()->getIntegerForKey("thread" + std::to_string(t)), 50);
}

} // namespace
