/*
 * Checks that the A/B testing id is drawn once, written to UserDefault under "ABTestingID" and
 * returned from there afterwards. The stored value is the state shared by the tests and getID(),
 * so each test sets it, clears it or reloads the store before asking again.
 */
#include <set>
#include <thread>
#include <vector>

#include "engine/UserDefault.h"
#include "net/ABTestingManager.h"
#include "support/FrameworkState.h"

namespace {

class ABTestingManagerTest : public support::FrameworkStateTest {};

} // namespace

TEST_F(ABTestingManagerTest, TheFirstIdIsDrawnStoredAndKeptAcrossARestart) {
    auto* defaults = engine::UserDefault::getInstance();
    const int id = zl::ABTestingManager::getID();
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 3628800);
    EXPECT_EQ(defaults->getIntegerForKey("ABTestingID", -1), id);
    engine::UserDefault::reload();  // a restart: only what was flushed survives
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("ABTestingID", -1), id);
    EXPECT_EQ(zl::ABTestingManager::getID(), id);
}

// -1 is the marker for a missing id, so storing it makes the next getID() draw and store a new
// one, while 77 comes back as it is.
TEST_F(ABTestingManagerTest, AStoredMinusOneCountsAsAbsentAnyOtherValueIsKept) {
    auto* defaults = engine::UserDefault::getInstance();
    defaults->setIntegerForKey("ABTestingID", 77);
    EXPECT_EQ(zl::ABTestingManager::getID(), 77);
    defaults->setIntegerForKey("ABTestingID", -1);
    const int id = zl::ABTestingManager::getID();
    EXPECT_NE(id, -1);
    EXPECT_EQ(defaults->getIntegerForKey("ABTestingID", -1), id);
}

TEST_F(ABTestingManagerTest, TwoThreadsOnAClearedStoreAgreeOnOneId) {
    auto* defaults = engine::UserDefault::getInstance();
    for (int round = 0; round < 50; ++round) {
        // Clearing the key makes both threads compete for the first draw in each of the 50 rounds.
        defaults->deleteValueForKey("ABTestingID");
        // Each thread appends to its own vector and both are joined before the reading, so no lock
        // is needed.
        std::vector<int> seen[2];
        std::thread a([&] {
            for (int i = 0; i < 20; ++i) seen[0].push_back(zl::ABTestingManager::getID());
        });
        std::thread b([&] {
            for (int i = 0; i < 20; ++i) seen[1].push_back(zl::ABTestingManager::getID());
        });
        a.join();
        b.join();
        std::set<int> ids(seen[0].begin(), seen[0].end());
        ids.insert(seen[1].begin(), seen[1].end());
        ASSERT_EQ(ids.size(), 1u) << round;
        EXPECT_EQ(defaults->getIntegerForKey("ABTestingID", -1), *ids.begin());
    }
}
