/*
 * Checks the identifiers and points of the achievement table, and what finishing packs awards from
 * it. Two tests read the generated table directly; the others hand it to zl::Shared, raise its
 * count of finished packs and read back the points and the credited set. That set is shared and
 * backed by a file, so the fixture empties it before and after a test.
 */
#include "game/MyAchievements.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "core/DataStorage.h"
#include "core/Shared.h"
#include "parents/AchievementsSended.h"
#include "support/FrameworkState.h"

namespace {

using zl::Shared;

// The order matters: index n belongs to pack n + 1, so kPacks[2] is the third pack's identifier.
const std::vector<std::string> kPacks = {
    "aafb78c8-191a-4d85-a42e-32dff3c60c8f", "b529becc-ef15-49aa-9ba4-b9d11ae46b3c",
    "40395076-e4c1-4b2a-9baa-c09686ab2280", "55a6e334-a5cf-4ff7-8ad5-301d78de72e7",
    "5beab03d-b7c2-499d-8d21-3db239bec23a", "01188527-a217-4abe-8487-5f2e06ecc7b1",
    "160868b6-643e-4372-bec0-e13ffbe7dc3a", "cec395e8-edcd-4a8c-9883-0e3d3356d7a8",
    "9d1563bf-0cfd-4ff6-9e43-51b297598ea0", "37481dba-d90c-466a-9c70-7b6254f01b01",
    "f2676460-68c3-474c-ab9b-54d4a6a03a59", "b2bd87d6-a8fe-4987-ad85-d4f33a5cc013",
};

class AchievementTable : public support::FrameworkStateTest {
protected:
    void SetUp() override {
        FrameworkStateTest::SetUp();
        emptyCredited();
    }
    void TearDown() override {
        emptyCredited();
        FrameworkStateTest::TearDown();
    }
    static void emptyCredited() {
        // A damaged file empties the credited set when it is read again.
        std::ofstream(zl::DataStorage::getWritablePath() + zl::AchievementsSended::kFileName) << "damaged";
        // The unnamed stream above is destroyed, and so flushed and closed, at the end of its
        // statement. The text is therefore on disk when syncIn() reads the file.
        zl::AchievementsSended::shared()->syncIn();
    }
    MyAchievements table;
};

TEST_F(AchievementTable, HoldsTheServiceIdentifiersAndPoints) {
    table.generate();
    EXPECT_EQ(table.levelIds, kPacks);
    // The keys are counts of finished packs: the entry at 3 is awarded with the third pack.
    EXPECT_EQ(table.extraIds, (std::map<int, std::string>{{3, "8227e21d-1174-4dc1-9bef-93d8c9fd7121"},
                                                          {6, "3b4bba26-d040-419d-a77b-4c0a90b03ccf"},
                                                          {9, "b67d3cc4-50f0-4b6d-b230-246a369cbde9"},
                                                          {12, "4b30ff76-e0a6-450a-ae8c-66a86bbfc2be"}}));
    EXPECT_EQ(table.loginId, "37f0222a-976f-4054-9ee4-bed556533d56");
    EXPECT_EQ(table.finalId, "5fe22f0d-ddbc-4162-bc46-d544aa4b796d");

    // The maps are compared whole, so a missing or an extra entry fails just as a wrong value
    // does.
    std::map<std::string, int> points;
    for (const std::string& id : kPacks) points[id] = 8;
    points["8227e21d-1174-4dc1-9bef-93d8c9fd7121"] = 10;
    points["3b4bba26-d040-419d-a77b-4c0a90b03ccf"] = 20;
    points["b67d3cc4-50f0-4b6d-b230-246a369cbde9"] = 32;
    points["4b30ff76-e0a6-450a-ae8c-66a86bbfc2be"] = 42;
    points["37f0222a-976f-4054-9ee4-bed556533d56"] = 100;
    points["5fe22f0d-ddbc-4162-bc46-d544aa4b796d"] = 50;
    EXPECT_EQ(table.points, points);
}

TEST_F(AchievementTable, GeneratingAgainKeepsOneCopyOfEach) {
    table.generate();
    table.generate();
    EXPECT_EQ(table.levelIds.size(), 12u);
    EXPECT_EQ(std::set<std::string>(table.levelIds.begin(), table.levelIds.end()).size(), 12u);
    EXPECT_EQ(table.extraIds.size(), 4u);
    // 12 packs, 4 milestones, the login and the final entry make 18 keys.
    EXPECT_EQ(table.points.size(), 18u);
}

TEST_F(AchievementTable, ThirdPackAwardsItsIdentifierAndTheMilestone) {
    Shared::setAchievements(&table);
    // The count is set to 2 directly, so the single increment below is the one that finishes pack
    // 3. Pack 2 was never finished by an increment, which is why its identifier stays uncredited.
    Shared::resetNumberOfFinishLevelTo(2, false);
    Shared::setLastOpenedLevel(3, false);
    Shared::incrementFinishedLevel(false);
    EXPECT_EQ(Shared::getNumberOfFinishedLevel(false), 3);
    EXPECT_TRUE(zl::AchievementsSended::shared()->isSended({"", kPacks[2]}));
    EXPECT_TRUE(zl::AchievementsSended::shared()->isSended({"", "8227e21d-1174-4dc1-9bef-93d8c9fd7121"}));
    EXPECT_FALSE(zl::AchievementsSended::shared()->isSended({"", kPacks[1]}));
    EXPECT_EQ(Shared::getPoints(), 8 + 10);
}

TEST_F(AchievementTable, EveryPackFinishedCollectsAllPlayPoints) {
    Shared::setAchievements(&table);
    Shared::setLastOpenedLevel(12, false);
    for (int k = 0; k < 12; ++k) Shared::incrementFinishedLevel(false);
    EXPECT_EQ(Shared::getNumberOfFinishedLevel(false), 12);
    // The packs give 12 * 8 = 96, the milestones 10 + 20 + 32 + 42 = 104 and the final entry 50,
    // together 250. The 100 points for the login are not among them.
    EXPECT_EQ(Shared::getPoints(), 250);
    EXPECT_TRUE(zl::AchievementsSended::shared()->isSended({"", table.finalId}));
}

} // namespace
