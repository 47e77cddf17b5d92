/*
 * Checks the intro slides and the update notice that share one entry point, IntroDialog::show().
 * The first call opens the slides and stores that they were shown; later calls go to the notice,
 * which compares a stored build number with the packaged one and with the last one announced. The
 * tests therefore depend on stored values as much as on the scene, and they move time on by hand
 * between steps.
 */
#include "parents/IntroDialog.h"

#include "core/DataStorage.h"
#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "support/DialogStage.h"
#include "support/Jvm.h"
#include "ui/AlertDialog2.h"
#include "ui/MenuItemText.h"

#include <gtest/gtest.h>

namespace {

using zl::IntroDialog;

// The last build line with a number wins, so 1 followed by 2 gives 2, and a line without a colon
// does not discard an earlier 5. Text that is no number gives 0, a number too large stops at
// 2147483647, and a bare line feed ends a line as well.
TEST(IntroVersions, BuildLineTable) {
    const struct {
        const char* text;
        int build;
    } cases[] = {
        {"build: 120\r\nzlkit: 3\r\n", 120},
        {"  build: 7  \r\n", 7},
        {"build: 1\r\nbuild: 2", 2},
        {"build: 5\r\nbogus", 5},
        {"build: x\r\n", 0},
        {"build: 99999999999999999999", 2147483647},
        {"", 0},
        {"zlkit: 4", 0},
        {"build: 8\nzlkit: 1", 8},
    };
    for (const auto& c : cases) EXPECT_EQ(IntroDialog::buildFromVersions(c.text), c.build) << c.text;
}

class Intro : public support::DialogStageTest {
protected:
    void SetUp() override {
        support::DialogStageTest::SetUp();
        support::resetJava();
        zl::Debugger::flag2 = false;
    }
    void TearDown() override {
        zl::Debugger::flag2 = false;
        support::DialogStageTest::TearDown();
    }
    // The touch goes straight to the dialog's handler, so the result tells whether the dialog
    // claimed it. Id 0 is the first finger.
    static bool touch(IntroDialog* dialog, int id, float x, float y) {
        engine::Touch t;
        t.setTouchInfo(id, x, y);
        return dialog->onTouchBegan(&t);
    }
    engine::Vec2 outside() const { return director()->getVisibleRect().origin + engine::Vec2(5, 5); }
};

TEST_F(Intro, SlidesAdvanceAndOnlyTheLastSlideClosesOnAnOutsideTouch) {
    int shown = 0;
    std::vector<engine::Ref*> closed;
    IntroDialog* dialog = IntroDialog::show(
        scene(), [&](engine::Ref* d) { shown += d != nullptr; }, [&](engine::Ref* r) { closed.push_back(r); });
    ASSERT_NE(dialog, nullptr);
    // Stored as soon as show() returns, while the dialog is still invisible, and not when the
    // slides are finished.
    EXPECT_TRUE(zl::DataStorage::get<bool>("gameIntroShowed", true, false));
    EXPECT_FALSE(dialog->isVisible());
    run(1.3f);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->getNextButton()->isEnabled());

    EXPECT_FALSE(touch(dialog, 1, outside().x, outside().y));  // a second finger
    EXPECT_FALSE(dialog->isPressed());
    EXPECT_TRUE(touch(dialog, 0, outside().x, outside().y));
    EXPECT_TRUE(dialog->isPressed());
    // Neither the outside touch nor the back key may close the dialog on the first slide, so its
    // parent is still the scene.
    support::pressBack();
    run(0.3f);
    EXPECT_EQ(dialog->getParent(), scene());

    dialog->nextSlide(nullptr);
    run(0.3f);
    EXPECT_EQ(dialog->getCurrentSlide(), 1);
    EXPECT_TRUE(dialog->getPreviousButton()->isVisible());
    // The middle slide claims the outside touch but stays open too.
    EXPECT_TRUE(touch(dialog, 0, outside().x, outside().y));
    EXPECT_EQ(dialog->getParent(), scene());
    dialog->previousSlide(nullptr);
    run(0.3f);
    EXPECT_EQ(dialog->getCurrentSlide(), 0);
    EXPECT_FALSE(dialog->getPreviousButton()->isVisible());

    dialog->nextSlide(nullptr);
    run(0.3f);
    dialog->nextSlide(nullptr);
    run(0.3f);
    EXPECT_EQ(dialog->getCurrentSlide(), 2);
    EXPECT_TRUE(dialog->getCloseButton()->isVisible());
    EXPECT_FALSE(dialog->getNextButton()->isVisible());
    EXPECT_TRUE(dialog->getCloseButton()->isEnabled());

    // Closing takes the dialog out of the scene, so we hold a reference to be able to look at it
    // afterwards.
    dialog->retain();
    touch(dialog, 0, outside().x, outside().y);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(closed, (std::vector<engine::Ref*>{nullptr}));
    EXPECT_EQ(dialog->getReferenceCount(), 2u);  // ours and the pool's: no hold on itself
    dialog->release();
    frames(2);

    // Shown once: the next call goes to the update notice and returns nothing.
    EXPECT_EQ(IntroDialog::show(scene(), {}, {}), nullptr);
}

TEST_F(Intro, ASceneChangeLetsTheDialogGo) {
    IntroDialog* dialog = IntroDialog::show(scene(), {}, {});
    ASSERT_NE(dialog, nullptr);
    dialog->retain();
    director()->replaceScene(engine::Scene::create());
    frames(3);
    EXPECT_EQ(dialog->getReferenceCount(), 1u);  // only ours is left
    dialog->release();
}

TEST_F(Intro, UpdateNoticeShowsANewBuildOnce) {
    // With the intro marked as shown, show() goes to the notice.
    zl::DataStorage::set("gameIntroShowed", true, true);
    auto* store = engine::UserDefault::getInstance();
    // The packaged versions file names build 1.
    store->setIntegerForKey("currentBuildNumber", 1);
    EXPECT_FALSE(IntroDialog::showUpdateNotice(scene()));
    store->setIntegerForKey("currentBuildNumber", 6);
    // show() returns null even when it raises a notice, so its effect is read from the store and
    // from the scene's children.
    EXPECT_EQ(IntroDialog::show(scene(), {}, {}), nullptr);
    EXPECT_EQ(store->getIntegerForKey("lastNotificatedBuildNumber", 0), 6);
    bool alert = false;
    for (engine::Node* child : scene()->getChildren()) alert = alert || dynamic_cast<zl::AlertDialog2*>(child);
    EXPECT_TRUE(alert);
    // Build 6 is now recorded as announced, so asking again with the same number shows nothing.
    EXPECT_FALSE(IntroDialog::showUpdateNotice(scene()));
    // A lower build is announced as well.
    store->setIntegerForKey("currentBuildNumber", 3);
    EXPECT_TRUE(IntroDialog::showUpdateNotice(scene()));

    // Its OK opens the store straight away (no gate, as the notice has it).
    const std::string previousGame = zl::Shared::gameId;
    // The store link depends on the game id, which is put back before the check, so a failure
    // there cannot leave it changed.
    zl::Shared::gameId = "34";
    IntroDialog::downloadUpgrade(true);
    zl::Shared::gameId = previousGame;
    EXPECT_EQ(support::journalOf("HelperExt.openUrl"),
              (std::vector<std::string>{"HelperExt.openUrl(https://play.google.com/store/apps/details?id=com.eggpaint.game)"}));
}

} // namespace
