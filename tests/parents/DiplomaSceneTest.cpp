/*
 * Checks the diploma scene: the age text, the link to another game, the photo, and the ways back
 * to the caller. The fixture tests put a real scene on a headless stage and call its public
 * methods. Requests to the Java side are read back from a journal, and their answers run when a
 * test asks for them, so the state between request and answer can be checked too. The game id is a
 * static shared with the scene.
 */
#include "parents/DiplomaScene.h"

#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/HeadlessGLView.h"
#include "engine/Scene.h"
#include "support/DialogStage.h"
#include "support/GLContext.h"
#include "support/Jvm.h"
#include "text/Translator.h"
#include "ui/StandardButtons.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using zl::DiplomaScene;

// The age counts whole years, month before day: with a birthday on 20 June 2019, 30 May 2026 gives
// 6 although 30 is above 20, and 1 July gives 7 although 1 is below 20. A time after a T is
// accepted, while a trailing x, a missing day or month 13 gives no age.
TEST(DiplomaAge, Table) {
    const struct {
        const char* birthday;
        int year, month, day;
        int age;  // -1: no age
    } cases[] = {
        {"2019-06-20", 2026, 6, 19, 6},
        {"2019-06-20", 2026, 6, 20, 7},
        {"2019-06-20", 2026, 5, 30, 6},
        {"2019-06-20", 2026, 7, 1, 7},
        {"2019-06-20T08:00:00Z", 2026, 6, 20, 7},
        {"2026-01-02", 2026, 6, 20, -1},
        {"", 2026, 6, 20, -1},
        {"20.06.2019", 2026, 6, 20, -1},
        {"2019-6", 2026, 6, 20, -1},
        {"2019-13-01", 2026, 6, 20, -1},
        {"2019-06-20x", 2026, 6, 20, -1},
        {"-2019-06-20", 2026, 6, 20, -1},
        {"99999999999-06-20", 2026, 6, 20, -1},
    };
    for (const auto& c : cases) {
        const auto age = DiplomaScene::ageOn(c.birthday, c.year, c.month, c.day);
        EXPECT_EQ(age.value_or(-1), c.age) << c.birthday << " on " << c.year << "-" << c.month << "-" << c.day;
    }
    // Less than one full year counts as no age, so the name stands without a comma or number.
    EXPECT_EQ(DiplomaScene::nameAndAge("Anna", "2026-01-02", 2026, 6, 20), "Anna");
    EXPECT_EQ(DiplomaScene::nameAndAge("Anna", "2019-06-20", 2026, 6, 20),
              "Anna, 7 " + zl::tr["DIPLOMA_LABEL_YEARS"].text);
}

class Diploma : public support::DialogStageTest {
protected:
    void SetUp() override {
        support::DialogStageTest::SetUp();
        support::resetJava();
        // Saved before it is overwritten, because later tests in the same process share this
        // static.
        previousGame_ = zl::Shared::gameId;
        zl::Shared::gameId = "34";
        zl::DiplomaScene::settings() = {};
    }
    void TearDown() override {
        zl::Shared::gameId = previousGame_;
        support::DialogStageTest::TearDown();
    }
    DiplomaScene* show(DiplomaScene::Callback next = {}) {
        auto* diploma = DiplomaScene::create();
        diploma->setNextGameCallback(std::move(next));
        scene()->addChild(diploma);
        // The scene holds the node from here on, so the returned pointer is good until the diploma
        // leaves its parent.
        frames(1);
        return diploma;
    }

private:
    std::string previousGame_;
};

TEST_F(Diploma, CrossPromotionOpensTheInstalledAppOrThePlatformsStore) {
    const struct {
        const char* game;
        const char* installed;
        const char* manufacturer;
        const char* link;
        bool isInstalled;
    } cases[] = {
        {"34", "eggpainteggs://", "Google", "eggpainteggs://", true},
        {"34", "", "Google", "https://play.google.com/store/apps/details?id=com.eggpaint.eggs", false},
        {"34", "", "Amazon", "https://www.amazon.com/gp/mas/dl/android?p=com.eggpaint.eggs", false},
        {"no-such-game", "", "Google", "https://www.zelto.com", false},
    };
    for (const auto& c : cases) {
        // Game, schemes and manufacturer are set before show(), as the link is read from a diploma
        // created under them. The last row leaves no-such-game in place, which the check after the
        // loop relies on.
        zl::Shared::gameId = c.game;
        support::setDeviceFact("schemes", c.installed);
        support::setDeviceFact("manufacturer", c.manufacturer);
        DiplomaScene* diploma = show();
        EXPECT_EQ(diploma->getLink(), c.link) << c.game << " " << c.installed << " " << c.manufacturer;
        EXPECT_EQ(diploma->isNextGameInstalled(), c.isInstalled);
        // Only a passed gate opens it.
        support::clearJournal();
        diploma->goToStoreCallbackParentalLock(false);
        EXPECT_TRUE(support::journalOf("HelperExt.openUrl").empty());
        diploma->goToStoreCallbackParentalLock(true);
        EXPECT_EQ(support::journalOf("HelperExt.openUrl"),
                  (std::vector<std::string>{std::string("HelperExt.openUrl(") + c.link + ")"}));
        diploma->removeFromParent();
    }
    // A missing entry has no skill picture either.
    EXPECT_EQ(show()->getSkillSprite(), nullptr);
}

TEST_F(Diploma, PhotoIsSavedAndTheBarComesBackAfterTheDialog) {
    // The shared GL view at the stage's size, so the capture has a picture
    // to take in the context the pictures were loaded in.
    engine::GLView* stageView = view();
    stageView->retain();
    engine::HeadlessGLView* glView = support::glView();
    ASSERT_NE(glView, nullptr);
    glView->setFrameSize(1366, 768);
    director()->setOpenGLView(glView);
    // Undone in a destructor, because a failing ASSERT returns from the test at once and later
    // tests still need the stage's view and the 64 by 64 frame. The director gets the view back
    // before our reference to it is released.
    struct Restore {
        engine::Director* director;
        engine::GLView* view;
        ~Restore() {
            director->setOpenGLView(view);
            view->release();
            support::glView()->setFrameSize(64, 64);
        }
    } restore{director(), stageView};

    DiplomaScene* diploma = show();
    ASSERT_NE(diploma->getSkillSprite(), nullptr);
    diploma->takePhoto();
    diploma->takePhoto();  // a second press while capturing does nothing
    EXPECT_FALSE(diploma->getButtons()->isVisible());
    frames(3);
    const auto saves = support::journalOf("HelperExt.saveImageToLibrary");
    // One save for two presses shows that the second was ignored. ASSERT, because saves[0] is read
    // below.
    ASSERT_EQ(saves.size(), 1u);
    const std::filesystem::path shot = writableDir / "screenshot.png";
    EXPECT_NE(saves[0].find(shot.filename().string()), std::string::npos) << saves[0];
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));
    // Keep the picture for a look.
    std::filesystem::create_directories("Testing/Temporary/diploma");
    std::filesystem::copy_file(shot, "Testing/Temporary/diploma/diploma.png",
                               std::filesystem::copy_options::overwrite_existing);

    support::runJavaAnswers(10);  // saved
    EXPECT_EQ(support::journalOf("HelperExt.showDialog"),
              (std::vector<std::string>{"HelperExt.showDialog(" + zl::tr["LABEL_PHOTODIALOG_TEXT"].text + ", , " +
                                        zl::tr["LABEL_PHOTODIALOG_OK"].text + ")"}));
    // The answer to the save opens the dialog but does not end the capture; the flag drops and the
    // bar returns with the dialog's own answer.
    EXPECT_TRUE(diploma->isCapturing());
    support::runJavaAnswers(20);  // the dialog's OK
    EXPECT_FALSE(diploma->isCapturing());
    EXPECT_TRUE(diploma->getButtons()->isVisible());
}

TEST_F(Diploma, FailedCaptureShowsTheErrorDialogAndBringsTheBarBack) {
    DiplomaScene* diploma = show();
    diploma->takePhoto();
    support::clearJournal();
    // The failure is fed in by hand while the real capture is still pending. The dialog's
    // arguments are title, text and button, in that order.
    diploma->afterCapture(false, "");
    EXPECT_EQ(support::journalOf("HelperExt.showDialog"),
              (std::vector<std::string>{"HelperExt.showDialog(" + zl::tr["LABEL_PHOTODIALOG_ERROR_TITLE"].text + ", " +
                                        zl::tr["LABEL_PHOTODIALOG_ERROR_TEXT"].text + ", " +
                                        zl::tr["LABEL_PHOTODIALOG_ERROR_OK"].text + ")"}));
    support::runJavaAnswers(10);
    EXPECT_FALSE(diploma->isCapturing());
    EXPECT_TRUE(diploma->getButtons()->isVisible());
    frames(3);  // the real capture answers too and finds the scene still there
}

TEST_F(Diploma, PlayNextAndBackHandControlToTheCaller) {
    std::vector<engine::Ref*> calls;
    DiplomaScene* diploma = show([&](engine::Ref* sender) { calls.push_back(sender); });
    diploma->menuHandler(diploma->getPlayNextButton());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], diploma->getPlayNextButton());
    // The button is disabled by its press, yet back still reaches the caller, with a null sender
    // in place of the button.
    EXPECT_FALSE(diploma->getPlayNextButton()->isEnabled());
    EXPECT_TRUE(diploma->backPressed());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], nullptr);
    // Unregistered, the back key never reaches it.
    support::pressBack();
    EXPECT_EQ(calls.size(), 2u);
}

} // namespace
