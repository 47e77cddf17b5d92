/*
 * Runs the parents' settings in their phone and tablet layouts the way a user meets them: the menu
 * asks for the dialog, a parental gate comes first, and only holding the right picture puts the
 * settings on the dialog stack. Most tests go through openPastTheGate(), then tap real buttons and
 * look at the top of the stack, the stored values and the logged events. The visit's event is sent
 * when the settings close, so tests clear the journal just before and close the dialogs to read
 * it. The device class has to be set before the dialog is created, because the layout is chosen
 * then.
 */
#include "parents/Settings.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Shared.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/HeadlessGLView.h"
#include "engine/Menu.h"
#include "engine/PNGCodec.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "parents/DialogLogin.h"
#include "parents/GameplayTimerHelpDialog.h"
#include "parents/GameplayTimerSettingsComponent.h"
#include "parents/LanguageDialogMobile.h"
#include "parents/LanguagePicker.h"
#include "parents/SettingsDialogMobile.h"
#include "parents/SettingsDialogTablet.h"
#include "parents/TimerSettingsDialog.h"
#include "parents/VersionInfoDialog.h"
#include "parents/ZeltoAccountController.h"
#include "platform/NativeManager.h"
#include "support/DialogStage.h"
#include "support/GLContext.h"
#include "support/Jvm.h"
#include "text/Translator.h"
#include "ui/AlertDialog2.h"
#include "ui/Button9png.h"
#include "ui/DialogManager.h"
#include "ui/GameplayTimer.h"
#include "ui/Label.h"
#include "ui/MenuItemText.h"
#include "ui/ParentalLock.h"

namespace {

using zl::Abstract_Dialog;
using zl::ParentalLock;
using zl::SettingsDialogMobile;
using zl::SettingsDialogTablet;

// Returns all tagged events, not just those named Settings; signing out adds a line of its own.
std::vector<std::string> settingsEvents() { return support::journalOf("DiduduzeriDuriru.tagEvent"); }

// The screenFlow(Settings) line is what starting a visit leaves in the journal, so this tells
// whether one has begun since the journal was last cleared.
bool startedAPeriod() {
    for (const std::string& line : support::journalOf("DiduduzeriDuriru.screenFlow"))
        if (line == "DiduduzeriDuriru.screenFlow(Settings)") return true;
    return false;
}

// The settings as the game's menu opens them, over a small menu-like scene
// of the test's own: a play button in the middle of the screen and a
// go-to-menu callback, both recording their calls.
class SettingsTest : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        support::resetJava();
        dpi_ = engine::Device::getDPI();
        zl::Shared::langString = "en";
        // A static local is initialised once per process, so the search path is added a single
        // time however many tests run.
        static const bool texts = [] {
            zl::tr.addSearchPath("zllang/");
            return true;
        }();
        (void)texts;
        zl::tr.setLanguage("en");
        zl::ZeltoAccountController::setGotoMenuCallback([this] { ++menuCalls; });
        buildMenuScene();
    }
    void TearDown() override {
        // Closing open settings still logs their visit through Java, so it has to come before
        // resetJava().
        zl::DialogManager::getInstance()->closeAllDialogs();
        zl::ZeltoAccountController::setGotoMenuCallback({});
        zl::Shared::shouldResetLevels = false;
        engine::Device::setDPI(dpi_);
        support::resetJava();
        DialogStageTest::TearDown();
    }

    // Density alone decides the device class here: 320 makes a phone, 100 a tablet.
    static void device(bool phone) { engine::Device::setDPI(phone ? 320 : 100); }

    // The play button lies in the middle of the screen, beneath where the dialogs appear, so a
    // touch that gets through a dialog there shows up in plays.
    void buildMenuScene() {
        auto* play = zl::MenuItemText::create(std::string("PLAY"), [this](engine::Ref*) { ++plays; },
                                              engine::Size(300, 200), 60, engine::Color3B::WHITE,
                                              getFont("zlfonts/DAVirIror-Bold.ttf"));
        const engine::Rect visible = director()->getVisibleRect();
        play->setPosition(visible.getMidX(), visible.getMidY());
        menu_ = engine::Menu::create();
        menu_->setPosition(0, 0);
        menu_->addChild(play);
        scene()->addChild(menu_);
    }

    // The menu's settings button.
    Abstract_Dialog* openSettings() {
        // After these frames the gate is on top, and the returned dialog is built but not yet
        // shown. A null from create() is handed on to the caller.
        Abstract_Dialog* settings = zl::Settings::create();
        if (settings) settings->open();
        frames();
        return settings;
    }
    static Abstract_Dialog* top() {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return stack.empty() ? nullptr : stack.back();
    }
    // Only pointer values are compared, and the dialog itself is not read, so this can also be
    // asked about one that has just been closed.
    static bool isOpen(const Abstract_Dialog* dialog) {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return std::find(stack.begin(), stack.end(), dialog) != stack.end();
    }
    static ParentalLock* gate() { return dynamic_cast<ParentalLock*>(top()); }

    // A finger held on one of the gate's pictures (1 is the named animal)
    // until its ring has filled.
    void holdGatePicture(int picture) {
        // The picture number counts from 1 and the rings from 0. If no gate is on top, the failure
        // ends this helper but not the test that called it.
        ParentalLock* lock = gate();
        ASSERT_NE(lock, nullptr);
        engine::Node* face = lock->getRings()[static_cast<size_t>(picture - 1)]->getChildren().at(0);
        engine::Node* sprite = face->getChildren().at(0);
        const engine::Vec2 at = screen(sprite->convertToWorldSpace(
            engine::Vec2(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2)));
        view()->touchBegan(0, at.x, at.y);
        // The gate answers to a held finger, so 1.2 seconds of stage time pass between touch down
        // and touch up.
        run(1.2f);
        view()->touchEnded(0, at.x, at.y);
        frames();
    }
    // The dialog is returned whether or not the gate let it through, which is why callers check
    // isOpen() before they rely on it being shown.
    Abstract_Dialog* openPastTheGate() {
        Abstract_Dialog* settings = openSettings();
        holdGatePicture(1);
        return settings;
    }

    // Nodes give world coordinates while the view takes touches in UI coordinates, so each touch
    // position passes through here.
    engine::Vec2 screen(const engine::Vec2& world) const { return director()->convertToUI(world); }
    void tapWorld(const engine::Vec2& world) {
        const engine::Vec2 at = screen(world);
        view()->touchBegan(1, at.x, at.y);
        frames();
        view()->touchEnded(1, at.x, at.y);
        frames();
    }
    // The middle is taken in the node's own space and converted from there, so anchor, scale and
    // parents are all accounted for.
    void tap(engine::Node* node) {
        tapWorld(node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2)));
    }
    // Calls the handler directly, without a touch, so it does not depend on where the button lies.
    static void pressCloseButton(zl::StandardDialog* dialog) { dialog->onCloseButton(); }

    static std::vector<zl::Label*> labelsOf(engine::Node* node) {
        std::vector<zl::Label*> labels;
        for (engine::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<zl::Label*>(child)) labels.push_back(label);
        return labels;
    }
    // Looks at direct children only, and a label with the right text that is hidden does not
    // count.
    static bool showsText(engine::Node* node, const std::string& text) {
        for (zl::Label* label : labelsOf(node))
            if (label->getString() == text && label->isVisible()) return true;
        return false;
    }

    int plays = 0;
    int menuCalls = 0;

private:
    engine::Menu* menu_ = nullptr;
    int dpi_ = 0;
};

TEST_F(SettingsTest, CreateBuildsTheLayoutOfTheDeviceClassUnopened) {
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        device(phone);
        Abstract_Dialog* settings = zl::Settings::create();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(dynamic_cast<SettingsDialogMobile*>(settings) != nullptr, phone);
        EXPECT_EQ(dynamic_cast<SettingsDialogTablet*>(settings) != nullptr, !phone);
        // No parent and an empty stack: create() builds the dialog and leaves showing it to
        // open().
        EXPECT_EQ(settings->getParent(), nullptr);
        EXPECT_TRUE(zl::DialogManager::getInstance()->getStack().empty());
    }
}

// Every way the gate can end: only a passed gate shows the settings and
// starts the visit; none of them leaves the dialog held by anything but
// what shows it.
TEST_F(SettingsTest, OnlyAPassedGateShowsTheSettingsAndNoAnswerLeavesAHold) {
    enum Answer { Passed, WrongAnimal, CloseButton, BackKey, DialogsClosed };
    for (bool phone : {true, false}) {
        for (Answer answer : {Passed, WrongAnimal, CloseButton, BackKey, DialogsClosed}) {
            SCOPED_TRACE(std::string(phone ? "phone " : "tablet ") + std::to_string(answer));
            device(phone);
            support::clearJournal();
            Abstract_Dialog* settings = zl::Settings::create();
            ASSERT_NE(settings, nullptr);
            // Our own reference keeps the dialog alive through every answer, so that its count can
            // be read even after the gate has refused.
            settings->retain();
            settings->open();
            frames();
            ASSERT_NE(gate(), nullptr);
            // While the gate is up the settings are not on the stack at all, not merely covered.
            EXPECT_FALSE(isOpen(settings));
            switch (answer) {
            case Passed: holdGatePicture(1); break;
            case WrongAnimal: holdGatePicture(2); break;
            case CloseButton: pressCloseButton(gate()); break;
            case BackKey: support::pressBack(); break;
            case DialogsClosed: zl::DialogManager::getInstance()->closeAllDialogs(); break;
            }
            frames(2);
            EXPECT_EQ(gate(), nullptr);
            EXPECT_EQ(isOpen(settings), answer == Passed);
            EXPECT_EQ(startedAPeriod(), answer == Passed);
            // The held touch lands over the menu scene, so a gate that let it through could have
            // started a game.
            EXPECT_EQ(plays, 0);
            // Ours, plus the scene's while shown.
            EXPECT_EQ(settings->getReferenceCount(), answer == Passed ? 2u : 1u);
            zl::DialogManager::getInstance()->closeAllDialogs();
            frames();
            EXPECT_EQ(settings->getReferenceCount(), 1u);
            settings->release();
        }
    }
}

TEST_F(SettingsTest, AVisitOpenedAndClosedAtOnceLogsNothingChanged) {
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        device(phone);
        auto* settings = dynamic_cast<zl::StandardDialog*>(openPastTheGate());
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(isOpen(settings));
        // Cleared once the settings are open, so that the list below holds just what closing them
        // logs.
        support::clearJournal();
        tap(settings->getCloseButton());
        EXPECT_FALSE(isOpen(settings));
        EXPECT_EQ(settingsEvents(), std::vector<std::string>{
                                        "DiduduzeriDuriru.tagEvent(Settings, {Abbandoned by=x, Music level=Not "
                                        "changed, Progress Reset=no, Sound level=Not changed, Timer hint used=no, "
                                        "Timer off=yes, Timer on=inactive, lang=en})"});
        EXPECT_EQ(menuCalls, 0);
    }
}

TEST_F(SettingsTest, TheResetIsOfferedOnlyWithFinishedLevels) {
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        device(phone);
        zl::Shared::setNumberOfFinishedLevel(0, false);
        Abstract_Dialog* none = zl::Settings::create();
        // The count changes after the first dialog is built, and that one still has no reset
        // button: the choice is made in create(), not when the dialog opens.
        zl::Shared::setNumberOfFinishedLevel(7, false);
        Abstract_Dialog* some = zl::Settings::create();
        if (phone) {
            EXPECT_EQ(dynamic_cast<SettingsDialogMobile*>(none)->getResetButton(), nullptr);
            zl::Button9png* reset = dynamic_cast<SettingsDialogMobile*>(some)->getResetButton();
            ASSERT_NE(reset, nullptr);
            EXPECT_TRUE(reset->isVisible());
            EXPECT_TRUE(reset->isEnabled());
        } else {
            EXPECT_EQ(dynamic_cast<SettingsDialogTablet*>(none)->getResetButton(), nullptr);
            ASSERT_NE(dynamic_cast<SettingsDialogTablet*>(some)->getResetButton(), nullptr);
        }
        // The count is stored outside the dialogs and would carry over into the next round and the
        // next test.
        zl::Shared::setNumberOfFinishedLevel(0, false);
    }
}

TEST_F(SettingsTest, ResetNoClosesOnlyTheQuestionAndYesClearsTheCountAndReturnsToTheMenu) {
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        device(phone);
        menuCalls = 0;
        zl::Shared::setNumberOfFinishedLevel(12, false);
        // Two counts are kept apart by the last argument. Yes has to bring the false one from 12
        // to 0 and leave the true one at 3.
        zl::Shared::setNumberOfFinishedLevelForUUID(3, zl::Shared::getSelectedProfileId(), true);
        Abstract_Dialog* settings = openPastTheGate();
        ASSERT_TRUE(isOpen(settings));
        // Both layouts share zl::Settings, and the questions for reset and sign-out are reached
        // through it.
        auto* base = dynamic_cast<zl::Settings*>(settings);
        zl::Button9png* reset = phone ? dynamic_cast<SettingsDialogMobile*>(settings)->getResetButton()
                                      : dynamic_cast<SettingsDialogTablet*>(settings)->getResetButton();
        ASSERT_NE(reset, nullptr);

        tap(reset);
        zl::AlertDialog2* question = base->getResetDialog();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(top(), question);
        EXPECT_TRUE(question->getYesButton()->isVisible());
        EXPECT_TRUE(question->getNoButton()->isVisible());
        tap(question->getNoButton());
        EXPECT_TRUE(isOpen(settings));
        EXPECT_EQ(top(), settings);
        EXPECT_EQ(zl::Shared::getNumberOfFinishedLevel(false), 12);
        EXPECT_EQ(menuCalls, 0);
        // Once the closed question is gone, getResetDialog() has to give null and not an old
        // pointer; the next tap then makes a new question.
        frames(2);
        EXPECT_EQ(base->getResetDialog(), nullptr);  // gone with the closed question

        support::clearJournal();
        tap(reset);
        question = base->getResetDialog();
        ASSERT_NE(question, nullptr);
        tap(question->getYesButton());
        EXPECT_EQ(zl::Shared::getNumberOfFinishedLevel(false), 0);
        EXPECT_EQ(zl::Shared::getNumberOfFinishedLevel(true), 3);
        EXPECT_TRUE(zl::Shared::shouldResetLevels);
        EXPECT_EQ(menuCalls, 1);
        // Unlike No, Yes takes the settings down with the question, and that is why the visit's
        // event is already in the journal below.
        EXPECT_TRUE(zl::DialogManager::getInstance()->getStack().empty());
        const auto events = settingsEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_NE(events[0].find("Abbandoned by=reset,"), std::string::npos) << events[0];
        EXPECT_NE(events[0].find("Progress Reset=yes,"), std::string::npos) << events[0];
        frames(2);
        // Nothing in this test uses up the flag, so it is cleared by hand for the next round.
        zl::Shared::shouldResetLevels = false;
    }
}

TEST_F(SettingsTest, SignOutAsksFirstAndYesForgetsTheParent) {
    device(true);
    ASSERT_TRUE(zl::NativeManager::shared()->setLoginEmail("anna@example.com"));
    ASSERT_TRUE(zl::NativeManager::shared()->setLoginPassword("pw"));
    Abstract_Dialog* settings = openPastTheGate();
    auto* base = dynamic_cast<zl::Settings*>(settings);
    ASSERT_NE(base, nullptr);

    // The account button is hidden and disabled in both layouts, so its callback is called
    // directly instead of being tapped.
    base->logoutButtonCallback();
    zl::AlertDialog2* question = base->getLogoutDialog();
    ASSERT_NE(question, nullptr);
    tap(question->getNoButton());
    EXPECT_EQ(top(), settings);
    EXPECT_EQ(zl::Shared::getLoginEmail(), "anna@example.com");

    support::clearJournal();
    base->logoutButtonCallback();
    EXPECT_EQ(support::journalOf("DiduduzeriDuriru.screenFlow"),
              std::vector<std::string>{"DiduduzeriDuriru.screenFlow(Log Out)"});
    question = base->getLogoutDialog();
    ASSERT_NE(question, nullptr);
    tap(question->getYesButton());
    EXPECT_EQ(zl::Shared::getLoginEmail(), "");
    EXPECT_EQ(menuCalls, 1);
    // The visit is still going on, so the sign-out event stands alone here. The visit's own event
    // follows once all dialogs are closed, as the second line.
    EXPECT_EQ(settingsEvents(), std::vector<std::string>{"DiduduzeriDuriru.tagEvent(Log out)"});
    // The question stays for the scene change the menu callback starts.
    EXPECT_EQ(top(), question);
    zl::DialogManager::getInstance()->closeAllDialogs();
    const auto events = settingsEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[1].find("Abbandoned by=logout,"), std::string::npos) << events[1];
}

TEST_F(SettingsTest, TheSignInSlotOpensTheSignInDialogOverTheSettings) {
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        device(phone);
        Abstract_Dialog* settings = openPastTheGate();
        ASSERT_TRUE(isOpen(settings));
        dynamic_cast<zl::Settings*>(settings)->loginButtonCallback();
        frames();
        EXPECT_NE(dynamic_cast<zl::DialogLogin*>(top()), nullptr);
        EXPECT_TRUE(isOpen(settings));
        zl::DialogManager::getInstance()->closeAllDialogs();
        frames();
    }
}

// The account buttons are there but can never be used; a signed-in
// parent's e-mail is shown.
TEST_F(SettingsTest, TheAccountRowShowsTheSignedInParentButNoAccountButton) {
    for (bool phone : {true, false}) {
        for (bool signedIn : {false, true}) {
            SCOPED_TRACE(std::string(phone ? "phone" : "tablet") + (signedIn ? " signed in" : " signed out"));
            device(phone);
            ASSERT_TRUE(zl::NativeManager::shared()->setLoginEmail(signedIn ? "anna@example.com" : ""));
            ASSERT_TRUE(zl::NativeManager::shared()->setLoginPassword(signedIn ? "pw" : ""));
            // The dialog is not opened: the account row is already built in create() from the
            // stored login, so that has to be set first.
            Abstract_Dialog* settings = zl::Settings::create();
            ASSERT_NE(settings, nullptr);
            auto* dialog = dynamic_cast<zl::StandardDialog*>(settings);
            zl::Button9png* account = phone ? dynamic_cast<SettingsDialogMobile*>(settings)->getAccountButton()
                                            : dynamic_cast<SettingsDialogTablet*>(settings)->getAccountButton();
            ASSERT_NE(account, nullptr);
            EXPECT_FALSE(account->isVisible());
            EXPECT_FALSE(account->isEnabled());
            EXPECT_EQ(account->getParent(), dialog->getMenu());
            // The label follows the login even though the button itself stays hidden.
            const std::string label = zl::tr[signedIn ? "FP2_LOGOUT" : "FP2_LOGIN"].text;
            ASSERT_NE(account->getTTFLabel(), nullptr);
            EXPECT_EQ(account->getTTFLabel()->getString(), label);
            // Comparing with signedIn covers both directions: the address has to be there when
            // signed in and missing when not.
            EXPECT_EQ(showsText(dialog->getBody(), "anna@example.com"), signedIn);
            EXPECT_EQ(showsText(dialog->getBody(), "\xef\x80\x87"), signedIn);  // the user icon
        }
    }
    // The stored login outlives the dialogs, so the test ends signed out.
    ASSERT_TRUE(zl::NativeManager::shared()->setLoginEmail(""));
    ASSERT_TRUE(zl::NativeManager::shared()->setLoginPassword(""));
}

TEST_F(SettingsTest, RefreshTimerRebuildsThePhonesPlayTimeRow) {
    device(true);
    Abstract_Dialog* settings = openPastTheGate();
    auto* phone = dynamic_cast<SettingsDialogMobile*>(settings);
    ASSERT_NE(phone, nullptr);
    zl::Button9png* off = phone->getTimerButton();
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->getTTFLabel()->getString(), zl::tr["LABEL_TIMER"].text);
    EXPECT_TRUE(labelsOf(off).size() == 1u);  // no clock
    // The number of menu items is noted to show that the rebuild replaces the button and does not
    // add a second one.
    const size_t items = phone->getMenu()->getChildrenCount();
    // Without this reference the old button could be destroyed by the rebuild, and asking for its
    // parent afterwards would read freed memory.
    off->retain();

    zl::GameplayTimer::getInstance()->setTimer(true, 45 * 60000);
    phone->refreshTimer();
    zl::Button9png* on = phone->getTimerButton();
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(off->getParent(), nullptr);
    off->release();
    EXPECT_EQ(phone->getMenu()->getChildrenCount(), items);
    // The timer holds milliseconds and the button shows minutes: 45 * 60000 becomes "45".
    EXPECT_EQ(on->getTTFLabel()->getString(), "45 " + zl::tr["LABEL_MINUTES"].text);
    EXPECT_TRUE(showsText(on, "\xef\x80\x97"));  // the clock
    EXPECT_EQ(on->getNormalImage()->getColor(), engine::Color3B(255, 130, 0));
    // Right of it, the help icon, as before.
    ASSERT_NE(phone->getHelpIcon(), nullptr);
    EXPECT_FLOAT_EQ(on->getPositionX(), phone->getHelpIcon()->getPositionX() - 100);

    // The 45 minutes are passed again with the timer off, so the plain label shows that the text
    // follows the active flag and not the time.
    zl::GameplayTimer::getInstance()->setTimer(false, 45 * 60000);
    phone->refreshTimer();
    EXPECT_EQ(phone->getTimerButton()->getTTFLabel()->getString(), zl::tr["LABEL_TIMER"].text);
}

TEST_F(SettingsTest, TheInfoIconOpensTheVersionBubbleOverIt) {
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        device(phone);
        Abstract_Dialog* settings = openPastTheGate();
        zl::MenuItemText* info = phone ? dynamic_cast<SettingsDialogMobile*>(settings)->getInfoIcon()
                                       : dynamic_cast<SettingsDialogTablet*>(settings)->getInfoIcon();
        ASSERT_NE(info, nullptr);
        tap(info);
        auto* bubble = dynamic_cast<zl::VersionInfoDialog*>(top());
        ASSERT_NE(bubble, nullptr);
        // A position is relative to the parent, so it is the parent that converts it. The bubble
        // has to sit on that point, within a small allowance for float rounding.
        const engine::Vec2 icon = info->getParent()->convertToWorldSpace(info->getPosition());
        EXPECT_NEAR(bubble->getPositionX(), icon.x, 0.01);
        EXPECT_NEAR(bubble->getPositionY(), icon.y, 0.01);
        zl::DialogManager::getInstance()->closeAllDialogs();
        frames();
    }
}

TEST_F(SettingsTest, ThePlayTimeControlsOpenTheLimitDialogAndTheHelp) {
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        device(phone);
        Abstract_Dialog* settings = openPastTheGate();
        ASSERT_TRUE(isOpen(settings));
        // Declared outside the branch because the tablet's help icon is fetched through it further
        // down.
        zl::GameplayTimerSettingsComponent* row = nullptr;
        if (phone) {
            auto* mobile = dynamic_cast<SettingsDialogMobile*>(settings);
            tap(mobile->getTimerButton());
            auto* limit = dynamic_cast<zl::TimerSettingsDialog*>(top());
            ASSERT_NE(limit, nullptr);
            // The limit dialog is given the phone settings as its display, the object whose
            // play-time row shows the result.
            EXPECT_EQ(limit->getDisplay(), mobile);
        } else {
            auto* tablet = dynamic_cast<SettingsDialogTablet*>(settings);
            ASSERT_EQ(tablet->getFooter()->getChildrenCount(), 2u);
            for (engine::Node* child : tablet->getFooter()->getChildren())
                if (auto* found = dynamic_cast<zl::GameplayTimerSettingsComponent*>(child)) row = found;
            ASSERT_NE(row, nullptr);
            tap(row->getSwitch());
            // The switch turns the timer on at once and then asks for the limit. Leaving that
            // dialog by its close button, without a choice, has to turn the timer off again, as
            // checked below.
            EXPECT_TRUE(zl::GameplayTimer::getInstance()->isActive());
            EXPECT_NE(dynamic_cast<zl::TimerSettingsDialog*>(top()), nullptr);
        }
        pressCloseButton(dynamic_cast<zl::StandardDialog*>(top()));
        frames();
        EXPECT_EQ(top(), settings);
        EXPECT_FALSE(zl::GameplayTimer::getInstance()->isActive());

        // The rows were rebuilt as the limit dialog closed.
        zl::MenuItemText* help =
            phone ? dynamic_cast<SettingsDialogMobile*>(settings)->getHelpIcon() : row->getHelpIcon();
        // The icon is looked up after the close, since one fetched earlier would belong to the old
        // row. On tablets the component itself stays and just its contents are new.
        ASSERT_NE(help, nullptr);
        tap(help);
        EXPECT_NE(dynamic_cast<zl::GameplayTimerHelpDialog*>(top()), nullptr);
        support::clearJournal();
        // Closing everything ends the visit too, so the used hint can be read from its event.
        zl::DialogManager::getInstance()->closeAllDialogs();
        const auto events = settingsEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_NE(events[0].find("Timer hint used=yes,"), std::string::npos) << events[0];
        frames();
    }
}

TEST_F(SettingsTest, TheLanguagesAreAFlagGridOnTabletsAndADialogOnPhones) {
    device(false);
    auto* tablet = dynamic_cast<SettingsDialogTablet*>(openPastTheGate());
    ASSERT_NE(tablet, nullptr);
    zl::LanguagePicker* grid = nullptr;
    for (engine::Node* child : tablet->getBody()->getChildren())
        if (auto* found = dynamic_cast<zl::LanguagePicker*>(child)) grid = found;
    ASSERT_NE(grid, nullptr);
    const engine::Size body = tablet->getBody()->getContentSize();
    // The grid is centred across the body, with its position 122 below the top edge.
    EXPECT_EQ(grid->getPosition(), engine::Vec2(body.width / 2, body.height - 122));
    zl::DialogManager::getInstance()->closeAllDialogs();
    frames();

    device(true);
    auto* phone = dynamic_cast<SettingsDialogMobile*>(openPastTheGate());
    ASSERT_NE(phone, nullptr);
    ASSERT_NE(phone->getLanguagesButton(), nullptr);
    tap(phone->getLanguagesButton());
    EXPECT_NE(dynamic_cast<zl::LanguageDialogMobile*>(top()), nullptr);
    // The language dialog lies over the phone settings and does not replace them.
    EXPECT_TRUE(isOpen(phone));
}

// Right-to-left mirrors the rows that lead with an icon or a button; the
// reset keeps its place.
TEST_F(SettingsTest, RightToLeftMirrorsTheRows) {
    // A failed ASSERT leaves the test at once, so the language and direction are put back by a
    // destructor, which runs on that way out as well.
    struct RtlGuard {
        ~RtlGuard() {
            zl::Shared::rtlActive = false;
            zl::Shared::langString = "en";
        }
    } guard;
    zl::Shared::setNumberOfFinishedLevel(2, false);
    for (const char* language : {"ar", "he"}) {
        SCOPED_TRACE(language);
        zl::Shared::rtlActive = true;
        zl::Shared::langString = language;
        device(true);
        auto* phone = dynamic_cast<SettingsDialogMobile*>(zl::Settings::create());
        ASSERT_NE(phone, nullptr);
        const float w = phone->getContentSize().width;
        const float h = phone->getBody()->getContentSize().height;
        EXPECT_EQ(phone->getInfoIcon()->getAnchorPoint(), engine::Vec2(1, 0.5f));
        // With the anchor on the right edge, w - 40 leaves a margin of 40 on the right.
        EXPECT_FLOAT_EQ(phone->getInfoIcon()->getPositionX(), w - 40);
        EXPECT_EQ(phone->getAccountButton()->getAnchorPoint(), engine::Vec2(1, 0));
        EXPECT_EQ(phone->getAccountButton()->getPosition(), engine::Vec2(w - 87, 25));
        EXPECT_EQ(phone->getLanguagesButton()->getAnchorPoint(), engine::Vec2(1, 0.5f));
        EXPECT_EQ(phone->getLanguagesButton()->getPosition(), engine::Vec2(w - 87, h - 100));
        EXPECT_EQ(phone->getHelpIcon()->getPosition(), engine::Vec2(87, h - 100));
        const bool hebrew = std::string(language) == "he";
        // In Arabic the icon is flipped by a scale of -1, in Hebrew it is not. A flipped image
        // grows away from its anchor the other way, so anchor 1 with scale -1 covers the same
        // space as anchor 0 with scale 1: an icon 50 wide spans 87 to 137 in both cases.
        EXPECT_EQ(phone->getHelpIcon()->getAnchorPoint(), hebrew ? engine::Vec2(0, 0.5f) : engine::Vec2(1, 0.5f));
        EXPECT_FLOAT_EQ(phone->getHelpIcon()->getScaleX(), hebrew ? 1.f : -1.f);
        EXPECT_EQ(phone->getTimerButton()->getAnchorPoint(), engine::Vec2(0, 0.5f));
        // 187 is the help icon's 87 plus the same gap of 100 that lies between the two in
        // left-to-right layout.
        EXPECT_FLOAT_EQ(phone->getTimerButton()->getPositionX(), 187);
        EXPECT_EQ(phone->getResetButton()->getPosition(), engine::Vec2(w - 87, 25));

        device(false);
        auto* tablet = dynamic_cast<SettingsDialogTablet*>(zl::Settings::create());
        ASSERT_NE(tablet, nullptr);
        const engine::Size size = tablet->getContentSize();
        EXPECT_EQ(tablet->getInfoIcon()->getAnchorPoint(), engine::Vec2(1, 1));
        EXPECT_EQ(tablet->getInfoIcon()->getPosition(), engine::Vec2(size.width - 15, size.height - 17));
        EXPECT_EQ(tablet->getAccountButton()->getPosition(), engine::Vec2(size.width - 47, 20));
        EXPECT_EQ(tablet->getResetButton()->getPosition(), engine::Vec2(size.width - 47, 20));
    }
    zl::Shared::setNumberOfFinishedLevel(0, false);
}

// The tablet dialog lets touches on to its footer; the footer keeps them
// from the scene beneath.
TEST_F(SettingsTest, ATabletTapInsideTheDialogOverThePlayButtonStartsNothing) {
    device(false);
    Abstract_Dialog* settings = openPastTheGate();
    ASSERT_TRUE(isOpen(settings));
    const engine::Rect visible = director()->getVisibleRect();
    const engine::Vec2 play(visible.getMidX(), visible.getMidY());
    // The test says something only if the play button really lies beneath the dialog, so that is
    // made sure of first.
    ASSERT_TRUE(settings->getBoundingBox().containsPoint(play));
    tapWorld(play);
    EXPECT_EQ(plays, 0);
    EXPECT_TRUE(isOpen(settings));
    zl::DialogManager::getInstance()->closeAllDialogs();
    frames();
    // The same point is tapped again without the dialog, which shows that the first tap was held
    // back and did not simply miss.
    tapWorld(play);
    EXPECT_EQ(plays, 1);  // the scene's own button works once the settings have gone
}

// Both layouts drawn on real GL, written for a look.
class SettingsPictures : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        stageView_ = view();
        // The director is about to be given another view, so a reference of our own keeps the
        // stage's view alive until TearDown hands it back.
        stageView_->retain();
        glView_ = support::glView();
        ASSERT_NE(glView_, nullptr);
        glView_->setFrameSize(1366, 768);
        // Frame and design size are equal, so one design unit is one pixel and the pixels read
        // back fit the 1366 by 768 passed to the PNG writer.
        glView_->setDesignResolutionSize(1366.f, 768.f, engine::ResolutionPolicy::NO_BORDER);
        director()->setOpenGLView(glView_);
    }
    void TearDown() override {
        // The dialogs are closed while the GL view they were drawn on is still the director's,
        // before the views are swapped back.
        zl::DialogManager::getInstance()->closeAllDialogs();
        director()->setOpenGLView(stageView_);
        stageView_->release();
        // This view comes from support::glView() and was not retained here, so it is made small
        // again and not released.
        glView_->setFrameSize(64, 64);
        SettingsTest::TearDown();
    }
    // No pixels are compared: the test fails only if the file cannot be written. The path is
    // relative, so the pictures land under the directory the tests are run from.
    void shoot(const std::string& name) {
        frames(3);
        const auto pixels = glView_->readPixels();
        std::filesystem::create_directories("Testing/Temporary/settings");
        std::string error;
        ASSERT_TRUE(engine::png::writeFile("Testing/Temporary/settings/" + name + ".png", pixels.data(), 1366, 768, 4,
                                           &error))
            << error;
    }

    engine::HeadlessGLView* glView_ = nullptr;
    engine::GLView* stageView_ = nullptr;
};

// A signed-in parent and four finished levels bring the e-mail and the reset button into both
// pictures. Afterwards the count and the login are cleared, as they are stored outside the
// dialogs.
TEST_F(SettingsPictures, PhoneAndTablet) {
    ASSERT_TRUE(zl::NativeManager::shared()->setLoginEmail("anna@example.com"));
    ASSERT_TRUE(zl::NativeManager::shared()->setLoginPassword("pw"));
    zl::Shared::setNumberOfFinishedLevel(4, false);
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        device(phone);
        Abstract_Dialog* settings = openPastTheGate();
        ASSERT_TRUE(isOpen(settings));
        run(0.5f);
        shoot(phone ? "phone" : "tablet");
        zl::DialogManager::getInstance()->closeAllDialogs();
        frames();
    }
    zl::Shared::setNumberOfFinishedLevel(0, false);
    ASSERT_TRUE(zl::NativeManager::shared()->setLoginEmail(""));
    ASSERT_TRUE(zl::NativeManager::shared()->setLoginPassword(""));
}

} // namespace
