/*
 * Checks how the achievement queue and the set of credited achievements keep their entries in
 * memory and in text archive files. Both stores are process-wide objects reached through shared(),
 * so the fixture resets them after each test. A test either plants file bytes and calls syncIn(),
 * or changes a store and looks at the file, because add(), get() and a remove() that finds its key
 * save without a syncOut() call. syncIn() also plays the part of a restart.
 */
#include "parents/AchievementArchive.h"
#include "parents/AchievementsQueue.h"
#include "parents/AchievementsSended.h"

#include "core/DataStorage.h"
#include "support/AccountApi.h"
#include "support/FrameworkState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

using zl::AchievementsQueue;
using zl::AchievementsSended;

// Boost 1.74's own output for these maps, with the version patched to the
// 15 that the files on devices carry.
constexpr const char* kQueueV15 =
    "22 serialization::archive 15 0 0 1 0 0 0 47 UUID_FAMILYaafb78c8-191a-4d85-a42e-32dff3c60c8f 0 0 11 "
    "UUID_FAMILY 36 aafb78c8-191a-4d85-a42e-32dff3c60c8f\n";
// An entry here is a key and its owner, the key being owner and id joined: UUID_FAMILY plus z
// gives the 12 characters of UUID_FAMILYz. The id has no field of its own, unlike in the queue's
// file, where owner (11) and id (36) follow the 47-character key.
constexpr const char* kSendedV18 =
    "22 serialization::archive 18 0 0 2 0 0 0 12 UUID_FAMILYz 11 UUID_FAMILY 9 a@b.cach1 5 a@b.c\n";

class AchievementStores : public support::FrameworkStateTest {
protected:
    // The folder is made writable first because a test can end early while it is read-only, and
    // its files could then not be deleted. The error code keeps a failure here from throwing. The
    // stores are reset before the base class tears its own state down.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(writableDir.path(), std::filesystem::perms::owner_all, ignored);
        support::resetAchievementStores();
        FrameworkStateTest::TearDown();
    }
    [[nodiscard]] std::string file(const char* name) const { return writable() + name; }
    // remove_all also clears a folder standing at that name. The temporary stream closes at the
    // end of its statement, so the bytes are in the file before a store reads it.
    void put(const char* name, const std::string& bytes) const {
        std::filesystem::remove_all(file(name));
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    // A file that cannot be opened gives an empty string, so a missing file and an empty one look
    // alike here.
    [[nodiscard]] std::string contents(const char* name) const {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static AchievementsQueue* queue() { return AchievementsQueue::shared(); }
    static AchievementsSended* sended() { return AchievementsSended::shared(); }
};

TEST_F(AchievementStores, VersionFifteenQueueReadsToOneEntryAndARewriteReloadsTheSame) {
    put(AchievementsQueue::kFileName, kQueueV15);
    queue()->syncIn();
    ASSERT_EQ(queue()->getSize(), 1u);
    queue()->syncOut();
    EXPECT_NE(contents(AchievementsQueue::kFileName).find("serialization::archive 18 "), std::string::npos)
        << "written with the installed library's own version";
    queue()->syncIn();
    ASSERT_EQ(queue()->getSize(), 1u);
    const auto item = queue()->get();
    ASSERT_TRUE(item);
    EXPECT_EQ(*item, zl::AchievementQueueItem("UUID_FAMILY", "aafb78c8-191a-4d85-a42e-32dff3c60c8f"));
}

TEST_F(AchievementStores, CreditedSetFixtureReadsBothEntriesAndIsWrittenByteForByte) {
    put(AchievementsSended::kFileName, kSendedV18);
    sended()->syncIn();
    EXPECT_EQ(sended()->size(), 2u);
    EXPECT_TRUE(sended()->isSended({"UUID_FAMILY", "z"}));
    EXPECT_TRUE(sended()->isSended({"a@b.c", "ach1"}));
    sended()->syncOut();
    EXPECT_EQ(contents(AchievementsSended::kFileName), kSendedV18);
    sended()->removeAllAchievementsForUUID("UUID_FAMILY");
    sended()->removeAllAchievementsForUUID("nobody");
    EXPECT_EQ(sended()->size(), 1u);
    EXPECT_TRUE(sended()->isSended({"a@b.c", "ach1"}));
}

TEST_F(AchievementStores, GetTakesTheSmallestKeyFirstAndTheFileHoldsTheRest) {
    queue()->add({"b", "id2"});
    queue()->add({"UUID_FAMILY", "id1"});
    queue()->add({"UUID_FAMILY", "id1"});  // the same entry again
    EXPECT_EQ(queue()->getSize(), 2u);
    // Order follows the joined key, not the time of adding: UUID_FAMILYid1 comes before bid2
    // because U (0x55) is less than b (0x62).
    EXPECT_EQ(queue()->get(), zl::AchievementQueueItem("UUID_FAMILY", "id1"));
    queue()->syncIn();  // as after a restart
    // One entry shows that get() had saved its removal; otherwise the taken entry would come back
    // from the file.
    ASSERT_EQ(queue()->getSize(), 1u);
    EXPECT_EQ(queue()->get(), zl::AchievementQueueItem("b", "id2"));
    EXPECT_EQ(contents(AchievementsQueue::kFileName), "22 serialization::archive 18 0 0 0 0\n");
}

TEST_F(AchievementStores, RemoveOfAnAbsentKeyLeavesTheFileAlone) {
    queue()->add({"o", "i"});
    // The deleted file is the probe: it reappears only if remove() writes, which it must do for a
    // present key and not for an absent one.
    std::filesystem::remove(file(AchievementsQueue::kFileName));
    queue()->remove({"o", "x"});
    EXPECT_FALSE(std::filesystem::exists(file(AchievementsQueue::kFileName)));
    queue()->remove({"o", "i"});
    EXPECT_TRUE(std::filesystem::exists(file(AchievementsQueue::kFileName)));
    EXPECT_EQ(queue()->getSize(), 0u);
}

TEST_F(AchievementStores, KeysCollideAcrossOwnerAndIdInBothStores) {
    queue()->add({"ab", "c"});
    queue()->add({"a", "bc"});
    // Both pairs join to the key abc, so the second add() finds it taken and changes nothing.
    EXPECT_EQ(queue()->getSize(), 1u);
    EXPECT_EQ(queue()->get(), zl::AchievementQueueItem("ab", "c"));
    sended()->add({"ab", "c"});
    sended()->add({"a", "bc"});
    EXPECT_EQ(sended()->size(), 1u);
    // The lookup compares the joined key alone, so a pair that was never stored under this owner
    // still counts as credited.
    EXPECT_TRUE(sended()->isSended({"a", "bc"}));
    EXPECT_TRUE(sended()->isSended({"ab", "c"}));
    // The entry keeps its first owner.
    sended()->removeAllAchievementsForUUID("a");
    EXPECT_TRUE(sended()->isSended({"ab", "c"}));
}

TEST_F(AchievementStores, RemoveAllForAnOwnerKeepsLongerOwners) {
    sended()->add({"x", "1"});
    sended()->add({"xy", "2"});
    // Owners are compared whole. A prefix test on the keys would also drop xy2, which begins with
    // x.
    sended()->removeAllAchievementsForUUID("x");
    EXPECT_FALSE(sended()->isSended({"x", "1"}));
    EXPECT_TRUE(sended()->isSended({"xy", "2"}));
}

TEST_F(AchievementStores, DuplicateKeyInAFileKeepsTheFirstEntry) {
    // The key ab appears twice, first with owner a and then with owner ab. If the later entry won,
    // removing owner ab below would leave the set empty.
    put(AchievementsSended::kFileName, "22 serialization::archive 15 0 0 2 0 0 0 2 ab 1 a 2 ab 2 ab\n");
    sended()->syncIn();
    EXPECT_EQ(sended()->size(), 1u);
    sended()->removeAllAchievementsForUUID("ab");
    EXPECT_EQ(sended()->size(), 1u) << "the first entry, owner \"a\", stayed";
}

struct Damage {
    const char* name;
    std::string bytes;
};

TEST_F(AchievementStores, DamagedFilesStartBothStoresEmptyAndTheNextRewriteReplacesThem) {
    const std::string good(kQueueV15);
    // The cases break different parts of the format: the signature, the library version, the entry
    // count, a string length, or the end of the data. The huge numbers promise far more than the
    // file holds, so the reader must fail cleanly without trusting them for an allocation.
    const std::vector<Damage> cases = {
        {"cut", good.substr(0, good.size() / 2)},
        {"garbage", "\x01\x02 not an archive at all"},
        {"version 99", "22 serialization::archive 99 0 0 0 0\n"},
        {"huge length", "22 serialization::archive 15 0 0 1 0 0 0 99999999999 UUID\n"},
        {"huge count", "22 serialization::archive 15 0 0 4000000000 0 0 0 1 a 0 0 1 a 1 b\n"},
        {"negative length", "22 serialization::archive 15 0 0 1 0 0 0 -1 a\n"},
        {"bad signature", "22 serialization::archivX 15 0 0 0 0\n"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        // These entries make the zero sizes below meaningful: a damaged file has to clear memory,
        // not just fail to add to it.
        queue()->add({"keep", "me"});
        sended()->add({"keep", "me"});
        put(AchievementsQueue::kFileName, c.bytes);
        put(AchievementsSended::kFileName, c.bytes);
        queue()->syncIn();
        sended()->syncIn();
        EXPECT_EQ(queue()->getSize(), 0u);
        EXPECT_EQ(sended()->size(), 0u);
        queue()->add({"UUID_FAMILY", "n"});
        sended()->add({"UUID_FAMILY", "n"});
        // Reading back proves that add() replaced the damaged bytes with a readable archive;
        // memory alone would show the entry either way.
        queue()->syncIn();
        sended()->syncIn();
        EXPECT_EQ(queue()->getSize(), 1u);
        EXPECT_EQ(sended()->size(), 1u);
        queue()->empty();
    }
}

TEST_F(AchievementStores, MissingOrEmptyFileKeepsWhatIsInMemory) {
    queue()->add({"o", "i"});
    std::filesystem::remove(file(AchievementsQueue::kFileName));
    queue()->syncIn();
    EXPECT_EQ(queue()->getSize(), 1u);
    // A file of zero bytes is treated like a missing one, and not like a damaged one, which would
    // clear the queue.
    put(AchievementsQueue::kFileName, "");
    queue()->syncIn();
    EXPECT_EQ(queue()->getSize(), 1u);
}

TEST_F(AchievementStores, AFailedRewriteKeepsTheOldFileAndTheChangeInMemory) {
    queue()->add({"old", "1"});
    const std::string before = contents(AchievementsQueue::kFileName);
    // A folder that takes no new file: the rewrite's temporary file fails
    // (as root, permissions do not stop a write, so the store's name is made
    // a folder's for the second store instead).
    std::filesystem::permissions(writableDir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::geteuid() != 0) {
        queue()->add({"new", "2"});
        EXPECT_EQ(queue()->getSize(), 2u);
        // Memory has two entries while the file still has the first alone, so a failed save loses
        // neither the old file nor the new entry.
        EXPECT_EQ(contents(AchievementsQueue::kFileName), before);
    }
    std::filesystem::permissions(writableDir.path(), std::filesystem::perms::owner_all);
    std::filesystem::remove_all(file(AchievementsSended::kFileName));
    std::filesystem::create_directory(file(AchievementsSended::kFileName));
    sended()->add({"new", "2"});
    EXPECT_TRUE(sended()->isSended({"new", "2"}));
    // A file cannot be renamed over a folder, so the folder is still there and the entry lives in
    // memory only.
    EXPECT_TRUE(std::filesystem::is_directory(file(AchievementsSended::kFileName)));
    std::filesystem::remove_all(file(AchievementsSended::kFileName));
}

TEST_F(AchievementStores, GetOnAnEmptyQueueGivesNothing) {
#ifdef NDEBUG
    EXPECT_FALSE(queue()->get());
#else
    // The threadsafe style runs the test program again for the child process instead of only
    // forking, which matters when other threads may exist. The pattern below must match what the
    // child prints to stderr as it dies.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)queue()->get(), "empty queue");
#endif
}

} // namespace
