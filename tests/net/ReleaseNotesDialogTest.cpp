/*
 * Checks when the release notes dialog announces a build and when its update button may open a
 * store page. The fixture puts a temporary directory ahead of the packaged files, so a test can
 * supply its own versions file, while build numbers go through the user defaults. Results are read
 * from the dialog stack, the stored numbers and the journal of Java calls. These are shared by the
 * whole process, so each case has to reset what the previous one left.
 */
#include "net/ReleaseNotesDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "support/DialogStage.h"
#include "support/Jvm.h"
#include "support/Paths.h"
#include "ui/DialogManager.h"
#include "ui/ParentalLock.h"

namespace {

using zl::ReleaseNotesDialog;

class ReleaseNotesTest : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        support::resetJava();
        // A versions file of the test's own ahead of the packaged one.
        auto* files = engine::FileUtils::getInstance();
        auto paths = files->getSearchPaths();
        // Search paths are tried in order, so the test's file is found before the packaged one
        // only from the front.
        paths.insert(paths.begin(), own.withSlash());
        files->setSearchPaths(paths);
    }
    void TearDown() override {
        // A static that outlives the fixture; left set, it would choose a game for the next test.
        zl::Shared::gameId.clear();
        support::resetJava();
        DialogStageTest::TearDown();
    }
    void versions(const std::string& text) { own.write("zlother/versions.txt", text); }
    static void store(const char* key, int value) { engine::UserDefault::getInstance()->setIntegerForKey(key, value); }
    // The default of -1 tells a key that was not stored from a stored 0.
    static int stored(const char* key) { return engine::UserDefault::getInstance()->getIntegerForKey(key, -1); }
    static std::size_t openDialogs() { return zl::DialogManager::getInstance()->getStack().size(); }
    // The dialog opened last, or null when none is open.
    static zl::Abstract_Dialog* top() {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return stack.empty() ? nullptr : stack.back();
    }

    support::TempDir own;
};

// With nothing announced yet, the build in the versions file is the baseline, and only a greater
// current build is shown: 121 against 120, but not 120 itself. A missing build line lets 5
// through. The number's prefix sets its base: "0x10" is 16, so 16 is not newer, and "010" is octal
// 8, so 9 is.
TEST_F(ReleaseNotesTest, EachNewerBuildIsAnnouncedOnceStartingFromThePackagedOne) {
    struct Case {
        const char* versions;
        int current;
        bool shown;
    };
    for (const Case c : {Case{"build: 120\r\nzlkit: 3\r\n", 0, false}, Case{"build: 120\n", 120, false},
                         Case{"build: 120\n", 121, true}, Case{"zlkit: 9\n", 5, true},
                         Case{"build: 0x10\n", 16, false}, Case{"build: 010\n", 9, true}}) {
        SCOPED_TRACE(testing::Message() << c.versions << c.current);
        // Without this the 121 stored by the third case would be the baseline of the fourth and
        // hide its build 5.
        engine::UserDefault::getInstance()->deleteValueForKey("lastNotificatedBuildNumber");
        versions(c.versions);
        store("currentBuildNumber", c.current);
        EXPECT_EQ(ReleaseNotesDialog::checkUpdate(), c.shown);
        EXPECT_EQ(openDialogs(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(stored("lastNotificatedBuildNumber"), c.current);
            zl::DialogManager::getInstance()->closeAllDialogs();
            // The stored number now equals the current build, so the same build stays quiet.
            EXPECT_FALSE(ReleaseNotesDialog::checkUpdate()) << "a second bar entry";
        }
        zl::DialogManager::getInstance()->closeAllDialogs();
    }
}

TEST_F(ReleaseNotesTest, TheStoreOpensOnlyBehindAPassedGateWithTheDevicesLink) {
    zl::Shared::gameId = "34";
    struct Case {
        const char* what;
        int answer;  // 1 passed, 0 failed, -1 closed
        const char* manufacturer;
        const char* link;
    };
    for (const Case c : {Case{"passed", 1, "Google", "https://play.google.com/store/apps/details?id=com.eggpaint.game"},
                         Case{"passed on an Amazon device", 1, "Amazon",
                              "https://www.amazon.com/gp/mas/dl/android?p=com.eggpaint.game"},
                         Case{"failed", 0, "Google", nullptr}, Case{"closed", -1, "Google", nullptr}}) {
        SCOPED_TRACE(c.what);
        // Empties the journal, so the single call expected below belongs to this case.
        support::resetJava();
        support::setDeviceFact("manufacturer", c.manufacturer);
        zl::StandardDialog* notes = ReleaseNotesDialog::create();
        ASSERT_NE(notes, nullptr);
        notes->open();
        dynamic_cast<ReleaseNotesDialog*>(notes)->updateButtonCallback();
        // The button puts the gate on top of the notes; no link is opened until it is answered.
        auto* gate = dynamic_cast<zl::ParentalLock*>(top());
        ASSERT_NE(gate, nullptr);
        // Answers the gate directly, without playing it; -1 takes the close button's path instead.
        if (c.answer >= 0) gate->callbackFunc(c.answer == 1);
        else gate->onCloseButton();
        const auto opened = support::journalOf("HelperExt.openUrl");
        if (c.link) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_NE(opened[0].find(c.link), std::string::npos) << opened[0];
        } else {
            EXPECT_TRUE(opened.empty());
        }
        zl::DialogManager::getInstance()->closeAllDialogs();
    }
    // A game the list does not know opens nothing.
    support::resetJava();
    zl::Shared::gameId = "unknown";
    zl::StandardDialog* notes = ReleaseNotesDialog::create();
    dynamic_cast<ReleaseNotesDialog*>(notes)->updateButtonCallback();
    // Even a passed gate opens nothing here, because no link belongs to this game id.
    dynamic_cast<zl::ParentalLock*>(top())->callbackFunc(true);
    EXPECT_TRUE(support::journalOf("HelperExt.openUrl").empty());
}

} // namespace
