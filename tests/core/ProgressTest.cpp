/*
 * Follows a player's progress from finished-level counts to credited points, and the way the
 * signed-in parent and the selected child decide which stored keys are used. Shared is driven
 * through its static calls; results are read back from DataStorage, UserDefault, the platform
 * journal and the log. The set of credited achievements is a singleton saved to a file, so the
 * fixture empties it around each test. A small achievement table with known points makes the
 * awards countable.
 */
#include "android/LogCapture.h"
#include "core/Achievements.h"
#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "parents/AccountRequest.h"
#include "platform/NativeManager.h"
#include "parents/AchievementsSended.h"
#include "parents/ZeltoAccountController.h"
#include "support/FrameworkState.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

using zl::DataStorage;
using zl::Shared;

// A count n stands for the nth entry of levelIds, plus the extra listed under n. Count 5 therefore
// earns A (8), B (3) and, as the last count, the final C (100). "L3#" earns nothing.
class Table : public zl::Achievements {
public:
    void generate() override {
        ++generated;
        levelIds = {"L1", "L2", "L3#", "L4", "A"};
        // X2 has no entry in points, so it is credited with 0; the award still leaves its log
        // line.
        extraIds = {{2, "X2"}, {5, "B"}};
        points = {{"L1", 8}, {"L2", 8}, {"L4", 8}, {"A", 8}, {"B", 3}, {"C", 100}};
        finalId = "C";
    }
    int generated = 0;
};

class Progress : public support::FrameworkStateTest {
protected:
    void SetUp() override {
        FrameworkStateTest::SetUp();
        // The set outlives a single test, so it is emptied here as well as in TearDown.
        emptySended();
    }
    void TearDown() override {
        emptySended();
        // The callback set by a test captures a local counter by reference, so it must not outlive
        // that test.
        zl::ZeltoAccountController::setGotoMenuCallback({});
        FrameworkStateTest::TearDown();
    }
    static void emptySended() {
        // A damaged file empties the set when it is read again.
        std::ofstream(DataStorage::getWritablePath() + zl::AchievementsSended::kFileName) << "damaged";
        // The unnamed stream above closes at the end of its own statement, so the text is on disk
        // before it is read here.
        zl::AchievementsSended::shared()->syncIn();
    }
    // The platform's stored sign-in, which the in-memory copies default to.
    static void signIn(const std::string& email) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(zl::NativeManager::shared()->setLoginEmail(email));
        ASSERT_TRUE(zl::NativeManager::shared()->setLoginPassword("secret"));
    }
    // The points credited, in award order, from the log.
    static std::vector<int> credited(const engine::LogCapture& log) {
        // Reads the second number of a line, the award itself. An award of 0 gives an entry too,
        // so an empty result means that nothing was credited at all.
        std::vector<int> out;
        const std::string text = log.text();
        const std::regex line("### lastIncrementedPoints:\\d+ points:(\\d+)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
            out.push_back(std::stoi((*it)[1]));
        return out;
    }
    Table table;
};

TEST_F(Progress, ProfileIdFollowsTheSignIn) {
    EXPECT_EQ(Shared::getSelectedProfileId(), "");
    // With nobody signed in, the selected id sits under the bare key, with no prefix.
    DataStorage::set("sharedSelectedProfileId", "kid0", zl::PersistentData);
    EXPECT_EQ(Shared::getSelectedProfileId(), "kid0");
    EXPECT_EQ(support::journalOf("DiduduzeriDuriru.setDimension").back(),
              "DiduduzeriDuriru.setDimension(Unregistered, 3)");

    signIn("mum@example.org");
    // A parent without children is their own profile, so the email serves as the id and the stored
    // "kid0" is passed over.
    EXPECT_EQ(Shared::getSelectedProfileId(), "mum@example.org");
    EXPECT_EQ(support::journalOf("DiduduzeriDuriru.setDimension").back(),
              "DiduduzeriDuriru.setDimension(Registered, 3)");
    // Once there are children the email no longer stands in, and the id stays empty until one of
    // them is selected.
    Shared::setProfileNumberOfChilds(2);
    EXPECT_EQ(Shared::getSelectedProfileId(), "");
    Shared::setSelectedProfileId("kid7");
    // The email is put in front of the key, so the selection of this parent and the signed-out one
    // don't overwrite each other.
    EXPECT_EQ(DataStorage::get("mum@example.orgsharedSelectedProfileId", zl::PersistentData, ""), "kid7");
    EXPECT_EQ(Shared::getSelectedProfileId(), "kid7");
    EXPECT_EQ(DataStorage::get("sharedSelectedProfileId", zl::PersistentData, ""), "kid0");

    // Progress keys follow the profile.
    Shared::setNumberOfFinishedLevel(3, false);
    EXPECT_EQ(DataStorage::get<int>("kid7sharedNumberOfFinishedLevel", zl::PersistentData, 0), 3);
    Shared::setProfileNumberOfChilds(0);
    // With no children the id is the email again. The 3 was stored under "kid7", so this profile
    // still has 0.
    EXPECT_EQ(Shared::getNumberOfFinishedLevel(false), 0);
}

TEST_F(Progress, PasswordWithoutEmailIsNotSignedIn) {
    // Writes the in-memory copies directly; both must be present to count as signed in, in
    // whichever order they arrive.
    DataStorage::set("profileLoginPassword", "secret", zl::TempData);
    EXPECT_FALSE(zl::AccountRequest::isLoggedIn());
    DataStorage::set("profileLoginEmail", "mum@example.org", zl::TempData);
    EXPECT_TRUE(zl::AccountRequest::isLoggedIn());
}

TEST_F(Progress, StoredCredentialsAreReadOnlyWithoutAnInMemoryCopyAndADamagedOneIsReportedOnce) {
    signIn("mum@example.org");
    auto* defaults = engine::UserDefault::getInstance();
    std::string damaged = defaults->getStringForKey(zl::NativeManager::kLoginPasswordKey);
    // Picks the other letter if the character is already 'x', so the stored text is sure to
    // change.
    damaged[3] = damaged[3] == 'x' ? 'y' : 'x';
    defaults->setStringForKey(zl::NativeManager::kLoginPasswordKey, damaged);
    const std::string unreadable = "D/NativeBridge: stored credential unreadable; treated as signed out";
    {
        android::LogCapture log;
        // Five rounds read the damaged password again and again, yet one log line is expected: the
        // same damaged value is reported once.
        for (int read = 0; read < 5; ++read) {
            EXPECT_EQ(Shared::getLoginPassword(), "");
            EXPECT_FALSE(zl::AccountRequest::isLoggedIn());
            (void)Shared::getNumberOfFinishedLevel(false);
        }
        EXPECT_EQ(log.lines(), std::vector<std::string>{unreadable});
    }
    {
        // Another damaged value is news again.
        damaged[4] = damaged[4] == 'x' ? 'y' : 'x';
        defaults->setStringForKey(zl::NativeManager::kLoginPasswordKey, damaged);
        android::LogCapture log;
        for (int read = 0; read < 3; ++read) EXPECT_EQ(Shared::getLoginPassword(), "");
        EXPECT_EQ(log.lines(), std::vector<std::string>{unreadable});
    }
    {
        // With the in-memory copies made, the platform is not asked at all.
        DataStorage::set("profileLoginEmail", "dad@example.org", zl::TempData);
        DataStorage::set("profileLoginPassword", "kept", zl::TempData);
        // The stored email is damaged too, so any read that went past the in-memory copies would
        // show up in the log.
        defaults->setStringForKey(zl::NativeManager::kLoginEmailKey, "also damaged");
        android::LogCapture log;
        for (int read = 0; read < 5; ++read) {
            EXPECT_EQ(Shared::getLoginEmail(), "dad@example.org");
            EXPECT_EQ(Shared::getLoginPassword(), "kept");
            EXPECT_EQ(Shared::getSelectedProfileId(), "dad@example.org");
        }
        EXPECT_EQ(log.text(), "");
    }
    // A value stored afresh is read again.
    DataStorage::data.erase("profileLoginEmail");
    // With "kept" still in memory, the freshly stored "secret" would never be read.
    DataStorage::data.erase("profileLoginPassword");
    signIn("mum@example.org");
    EXPECT_EQ(Shared::getLoginPassword(), "secret");
    EXPECT_TRUE(zl::AccountRequest::isLoggedIn());
}

TEST_F(Progress, ReachingTheLastCountAwardsLevelExtraAndFinalOncePerOwner) {
    Shared::setAchievements(&table);
    EXPECT_EQ(table.generated, 1);
    EXPECT_EQ(Shared::getAchievements(), &table);
    // Puts the count in place without an award. It can also lower it, as further down, where
    // setNumberOfFinishedLevel would keep 5 when given 3.
    Shared::resetNumberOfFinishLevelTo(4, false);
    {
        engine::LogCapture log;
        Shared::setNumberOfFinishedLevel(5, false);
        EXPECT_EQ(credited(log), (std::vector<int>{8, 3, 100}));  // A, B, C in that order
    }
    // 8 + 3 + 100 = 111, while lastIncrementedPoints holds just the latest award, C's 100.
    EXPECT_EQ(Shared::getPoints(), 111);
    EXPECT_EQ(Shared::lastIncrementedPoints, 100);
    EXPECT_TRUE(zl::AchievementsSended::shared()->isSended({"", "A"}));

    // Reaching 5 a second time leads to the same three achievements. They are already in the
    // credited set for this owner, so the sum stays at 111 and the last increment falls to 0.
    Shared::resetNumberOfFinishLevelTo(4, false);
    engine::LogCapture log;
    Shared::setNumberOfFinishedLevel(5, false);
    EXPECT_TRUE(credited(log).empty());
    EXPECT_EQ(Shared::getPoints(), 111);
    EXPECT_EQ(Shared::lastIncrementedPoints, 0);
    EXPECT_FALSE(log.contains("AccountRequest"));  // nobody signed in: nothing uploaded
}

TEST_F(Progress, SignedInParentUploadsEveryTimeButIsCreditedOnce) {
    signIn("dad@example.org");
    Shared::setAchievements(&table);
    engine::LogCapture log;
    // The count belongs to the class and may hold requests from earlier tests, so only the
    // difference is compared.
    const std::size_t before = zl::AccountRequest::pendingCount();
    // Upload and credit are separate: the repeat is sent again, but the credited set stops the
    // second 8 points.
    Shared::doAchievement("L1");
    Shared::doAchievement("L1");
    EXPECT_EQ(credited(log), (std::vector<int>{8}));
    EXPECT_EQ(zl::AccountRequest::pendingCount(), before + 2);  // one upload each time
    EXPECT_TRUE(zl::AchievementsSended::shared()->isSended({"dad@example.org", "L1"}));
    EXPECT_EQ(Shared::getPointsForUUID("dad@example.org"), 8);
}

// One row: stored is put in place first, set is the count then reported, and the last two fields
// are the count and awards expected afterwards.
struct CountCase {
    const char* name;
    int stored;
    int set;
    int storedAfter;
    std::vector<int> credited;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class ProgressCounts : public Progress, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ProgressCounts, StoreAndAward) {
    const CountCase& c = GetParam();
    Shared::setAchievements(&table);
    Shared::resetNumberOfFinishLevelTo(c.stored, false);
    // Capturing starts after the reset, so only awards made by the call under test are counted.
    engine::LogCapture log;
    Shared::setNumberOfFinishedLevel(c.set, false);
    EXPECT_EQ(Shared::getNumberOfFinishedLevel(false), c.storedAfter);
    EXPECT_EQ(credited(log), c.credited);
}

// Lower counts are ignored (3 after 5 leaves 5), except that 0 is stored as it is. Going from 1 to
// 2 earns L2 with 8 and X2 with 0, in that order. Count 9 lies past the five entries, so it is
// stored and earns nothing.
INSTANTIATE_TEST_SUITE_P(
    Shared, ProgressCounts,
    ::testing::Values(CountCase{"LowerCountChangesNothing", 5, 3, 5, {}},
                      CountCase{"ZeroStoresZeroAndAwardsNothing", 5, 0, 0, {}},
                      CountCase{"NegativeCountAwardsNothing", -3, -1, -1, {}},
                      CountCase{"FirstCount", 0, 1, 1, {8}},
                      CountCase{"CountWithExtra", 1, 2, 2, {8, 0}},
                      CountCase{"HashEntryEarnsNothing", 2, 3, 3, {}},
                      CountCase{"BeyondTheTableStoresOnly", 5, 9, 9, {}},
                      CountCase{"SameCountChangesNothing", 4, 4, 4, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Progress, SendAchievementsAwardsACountWithoutStoringIt) {
    Shared::setAchievements(&table);
    engine::LogCapture log;
    // A count earns its own entry, not those below it; otherwise L1, L2 and L4 would add 8 each.
    // After that, 3 meets "L3#" and 0 has no entry.
    Shared::sendAchievements(5);
    Shared::sendAchievements(3);
    Shared::sendAchievements(0);
    EXPECT_EQ(credited(log), (std::vector<int>{8, 3, 100}));
    EXPECT_EQ(Shared::getNumberOfFinishedLevel(false), 0);
}

TEST_F(Progress, IncrementOnlyWhileTheLastOpenedLevelIsAhead) {
    // Level 2 is open, so the count may go 0, 1, 2. The third call finds 2 no longer below 2,
    // changes nothing and reports that it did not run.
    Shared::setLastOpenedLevel(2, false);
    Shared::incrementFinishedLevel(false);
    EXPECT_EQ(Shared::getNumberOfFinishedLevel(false), 1);
    EXPECT_TRUE(Shared::isLastIncrementExecuted());
    Shared::incrementFinishedLevel(false);
    EXPECT_EQ(Shared::getNumberOfFinishedLevel(false), 2);
    Shared::incrementFinishedLevel(false);
    EXPECT_EQ(Shared::getNumberOfFinishedLevel(false), 2);
    EXPECT_FALSE(Shared::isLastIncrementExecuted());

    // The flag true selects the extra levels, which have their own last opened level and finished
    // count.
    Shared::setLastOpenedLevel(1, true);
    Shared::incrementFinishedLevel(true);
    EXPECT_EQ(Shared::getNumberOfFinishedLevelForUUID("", true), 1);
    EXPECT_EQ(DataStorage::get<int>("sharedLastPlayedExtraLevel", zl::PersistentData, 0), 1);
    // 60 levels and 1 extra: the single extra is finished, while only 2 of the 60 are.
    Shared::setNumberOfLevelsCount(60, 1);
    EXPECT_TRUE(Shared::isGameFinished(true));
    EXPECT_FALSE(Shared::isGameFinished(false));
}

TEST_F(Progress, ResetForgetsTheUnsignedProfile) {
    Shared::setAchievements(&table);
    Shared::setNumberOfFinishedLevel(2, false);
    // Moves the view to another profile; the points earned above stay with the owner "" and come
    // into sight again only after the reset.
    DataStorage::set("sharedSelectedProfileId", "kid", zl::PersistentData);
    EXPECT_EQ(Shared::getPoints(), 0);  // points went to "", the profile then selected
    zl::AchievementsSended::shared()->add({"other", "L1"});
    Shared::resetSelectedProfileId();
    EXPECT_EQ(Shared::getSelectedProfileId(), "");
    EXPECT_EQ(Shared::getNumberOfFinishedLevel(false), 0);
    // The id is "" again here, so points left over from before the reset would show.
    EXPECT_EQ(Shared::getPoints(), 0);
    EXPECT_FALSE(zl::AchievementsSended::shared()->isSended({"", "L1"}));
    // Only the entries of the profile being reset are dropped; those of another owner stay.
    EXPECT_TRUE(zl::AchievementsSended::shared()->isSended({"other", "L1"}));
}

TEST_F(Progress, ColourMaxLevelAndOldProgress) {
    EXPECT_EQ(Shared::getSelectedProfileColor(), 0xFFBBC44Du);
    const engine::Color3B rgb = Shared::getSelectedProfileColorAsRGB();
    // Red is in the lowest byte: 0xFFBBC44D gives red 0x4D, green 0xC4 and blue 0xBB, with 0xFF on
    // top for alpha.
    EXPECT_EQ(rgb, engine::Color3B(0x4D, 0xC4, 0xBB));
    EXPECT_EQ(Shared::getSelectedProfileColorAsColor3B(), rgb);
    Shared::setSelectedProfileColor(0xFF112233u);
    EXPECT_EQ(Shared::getSelectedProfileColor(), 0xFFBBC44Du);  // only a signed-in parent has a colour
    signIn("mum@example.org");
    // The colour set while signed out was stored all the same, and shows as soon as a parent is
    // signed in.
    EXPECT_EQ(Shared::getSelectedProfileColor(), 0xFF112233u);
    EXPECT_EQ(Shared::getSelectedProfileColorAsColor3B(), engine::Color3B(0x33, 0x22, 0x11));

    Shared::setMaxFinishedLevel(7);
    // The maximum only rises, so 4 after 7 is ignored.
    Shared::setMaxFinishedLevel(4);
    EXPECT_EQ(Shared::getMaxFinishedLevel(), 7);
    // The email appears twice in this key. Progress already on a device sits under that exact
    // text, so changing how it is put together would orphan it.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("mum@example.orgmum@example.org_maxFinishedLevel"),
              7);

    auto* store = engine::UserDefault::getInstance();
    // Without the old key nothing is taken over and the count stays 0; once it holds 6, that
    // becomes the current count and the old key is overwritten with -5.
    Shared::initDeprecatedProgres("oldLevel");
    EXPECT_EQ(Shared::getNumberOfFinishedLevel(false), 0);
    store->setIntegerForKey("oldLevel", 6);
    Shared::initDeprecatedProgres("oldLevel");
    EXPECT_EQ(Shared::getNumberOfFinishedLevel(false), 6);
    EXPECT_EQ(store->getIntegerForKey("oldLevel"), -5);
}

TEST_F(Progress, SettingTheTableNoticesAChangedSignIn) {
    int menus = 0;
    zl::ZeltoAccountController::setGotoMenuCallback([&] { ++menus; });
    Shared::setAchievements(&table);
    EXPECT_EQ(menus, 0);  // nothing seen yet and nothing stored: no change
    // An email in memory with no stored sign-in behind it is the mismatch that setAchievements
    // notices. It calls the menu callback once and replaces the email with an empty one, so the
    // third call finds no change.
    DataStorage::set("profileLoginEmail", "old@example.org", zl::TempData);
    Shared::setAchievements(&table);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(DataStorage::get("profileLoginEmail", zl::TempData, "x"), "");
    Shared::setAchievements(&table);
    EXPECT_EQ(menus, 1);
}

TEST_F(Progress, CreditedSetSurvivesARestartAndKeysAreConcatenated) {
    auto* sended = zl::AchievementsSended::shared();
    sended->add({"ab", "c"});
    // "a" + "bc" and "ab" + "c" both give "abc", so owner and achievement can't be told apart once
    // joined, and isSended answers true for either split.
    sended->add({"a", "bc"});  // same key: not inserted
    sended->add({"x", "1"});
    sended->add({"xy", "2"});
    EXPECT_EQ(sended->size(), 3u);
    EXPECT_TRUE(sended->isSended({"a", "bc"}));
    // Removal goes by the whole owner: "xy" + "2" also begins with x, but it belongs to "xy" and
    // must stay.
    sended->removeAllAchievementsForUUID("x");
    EXPECT_FALSE(sended->isSended({"x", "1"}));
    EXPECT_TRUE(sended->isSended({"xy", "2"}));

    std::ifstream file(DataStorage::getWritablePath() + zl::AchievementsSended::kFileName);
    std::string head;
    // The second word overwrites the first, leaving the tag from the archive header.
    file >> head >> head;
    EXPECT_EQ(head, "serialization::archive");
    // Nothing was saved explicitly, so the two entries read back show that adding and removing
    // already wrote the file.
    sended->syncIn();
    EXPECT_EQ(sended->size(), 2u);
    EXPECT_TRUE(sended->isSended({"ab", "c"}));
}

} // namespace
