/*
 * Drives the play-time limit dialogs, the tablet settings row and the timer help bubbles with
 * simulated taps, then checks the shared timer, the dialog stack and the display that was told to
 * refresh. A typical test picks the device by dpi, puts the timer in a known state, opens a
 * dialog, lets frames run and taps its controls. That order matters, since the dialogs take their
 * layout and starting length from this global state. One fixture holds the common helpers, a
 * second adds the settings row to the scene, and a third swaps in a real GL view to draw the
 * dialogs and keep pictures.
 */
#include "parents/TimerSettingsDialog.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/DataStorage.h"
#include "core/Debugger.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/PNGCodec.h"
#include "engine/Ref.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "parents/GameplayTimerHelpDialog.h"
#include "parents/GameplayTimerSettingsComponent.h"
#include "parents/SettingsAnalyticsController.h"
#include "parents/TimerDisplay.h"
#include "parents/TimerSettingsDialogMobile.h"
#include "parents/TimerSettingsDialogTablet.h"
#include "parents/TimerValueSelector.h"
#include "support/DialogStage.h"
#include "support/FrameworkState.h"
#include "support/GLContext.h"
#include "support/Jvm.h"
#include "ui/DialogManager.h"
#include "ui/GameplayTimer.h"
#include "ui/Label.h"
#include "ui/MenuItemText.h"
#include "ui/StandardDialog.h"

namespace {

using zl::GameplayTimer;
using zl::TimerSettingsDialog;

// Stands for the settings dialog's play-time row: counts its refreshes.
class RecordingDisplay : public engine::Layer, public zl::TimerDisplay {
public:
    static RecordingDisplay* create() { return engine::createAutoreleased<RecordingDisplay>(); }
    // Counting rather than noting a yes or no lets a test tell one refresh from two.
    void refreshTimer() override { ++refreshes; }
    int refreshes = 0;
};

// Common ground for the timer tests: fresh Java and translator state, English texts and dialog
// helpers. Most helpers are static because they work on singletons or on the nodes passed in.
class TimerSettings : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        support::resetJava();
        dpi_ = engine::Device::getDPI();
        // Cleared before and after each test because the flag is global and changes the list of
        // selectable lengths.
        zl::Debugger::flag5 = false;
        support::resetTranslator();
        zl::tr.addSearchPath("zllang");
        ASSERT_TRUE(zl::tr.setLanguage("en"));
    }
    void TearDown() override {
        // Comes first so that the dialogs leave while the language, the dpi and the stage they
        // were built on still exist.
        zl::DialogManager::getInstance()->closeAllDialogs();
        zl::Debugger::flag5 = false;
        engine::Device::setDPI(dpi_);
        support::resetJava();
        support::resetTranslator();
        DialogStageTest::TearDown();
    }
    // Has to run before a dialog or row is created, because the dpi decides between the phone and
    // tablet classes. It does not change one that already exists.
    static void device(bool phone) { engine::Device::setDPI(phone ? 320 : 100); }
    static GameplayTimer* timer() { return GameplayTimer::getInstance(); }

    // The scene's reference is what keeps the display alive after its autorelease, so removing it
    // from the scene may free it. A test that wants to read it afterwards must retain it first.
    RecordingDisplay* addDisplay() {
        RecordingDisplay* display = RecordingDisplay::create();
        scene()->addChild(display);
        return display;
    }
    // Looks for the address in the stack without reading the dialog, so the pointer may belong to
    // one already freed by closing.
    static bool isOpen(const engine::Node* dialog) {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return std::find(stack.begin(), stack.end(), dialog) != stack.end();
    }
    static zl::Abstract_Dialog* topDialog() {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return stack.empty() ? nullptr : stack.back();
    }
    // Takes world coordinates, turns them into the view's and sends a press and release with the
    // same touch id. The frames afterwards let the tap's effects, such as an opened or closed
    // dialog, take place before the test checks them.
    void tapWorld(const engine::Vec2& world) {
        const engine::Vec2 screen = director()->convertToUI(world);
        view()->touchBegan(1, screen.x, screen.y);
        view()->touchEnded(1, screen.x, screen.y);
        frames();
    }
    // A tap on the middle of a node as a finger would give it.
    void tap(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        tapWorld(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // Tells the two arrows apart by position, not by child order: with items at x -80 and 80,
    // right gives the one at 80 and left the one at -80. The first menu among the selector's
    // children decides the result, which is null if that menu holds no item.
    static engine::MenuItem* arrow(zl::TimerValueSelector* selector, bool right) {
        for (engine::Node* child : selector->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                engine::MenuItem* found = nullptr;
                for (engine::Node* item : menu->getChildren()) {
                    auto* candidate = dynamic_cast<engine::MenuItem*>(item);
                    if (!candidate) continue;
                    // The first item is accepted without comparison. Later ones replace it when
                    // they lie further towards the wanted side.
                    if (!found || (right ? item->getPositionX() > found->getPositionX()
                                         : item->getPositionX() < found->getPositionX()))
                        found = candidate;
                }
                return found;
            }
        return nullptr;
    }
    // Gives null for a dialog that is no limit dialog. The helpers below use the result unchecked,
    // so pass them only what showTimerSettings or create returned.
    static TimerSettingsDialog* limitDialog(zl::StandardDialog* dialog) {
        return dynamic_cast<TimerSettingsDialog*>(dialog);
    }
    // The start button: the dialog menu's item that is not the close glyph.
    static engine::MenuItem* startButton(zl::StandardDialog* dialog) {
        for (engine::Node* child : dialog->getMenu()->getChildren())
            if (auto* item = dynamic_cast<engine::MenuItem*>(child); item && item != dialog->getCloseButton())
                return item;
        return nullptr;
    }
    // Reads the label the player sees rather than the timer, so the tests can check the two
    // against each other.
    std::string shownMinutes(zl::StandardDialog* dialog) {
        return limitDialog(dialog)->getSelector()->getValueLabel()->getString();
    }
    // The arrow is looked up again for each tap, and frames run in between, so no item pointer is
    // kept across a change of value.
    void tapArrow(zl::StandardDialog* dialog, bool right, int times = 1) {
        for (int i = 0; i < times; ++i) tap(arrow(limitDialog(dialog)->getSelector(), right));
    }
    // A missing entry also reads as 0, so a test of the reset has to store another number
    // beforehand.
    static int displayCount() { return zl::DataStorage::get<int>("TimerDisplayCount", zl::PersistentData, 0); }

private:
    int dpi_ = 0;
};

// The limit starts switched off at 15 minutes. One tap right gives 30, two taps left pass 15 and
// wrap to the last value, and one tap right wraps back to 15 at index 0.
TEST_F(TimerSettings, TheSelectorWrapsAroundItsValuesAndEveryTapSwitchesTheLimitOn) {
    struct Case {
        bool phone;
        bool flag5;
        // The last value of the list, reached by going left from the first. Flag 5 makes it 1
        // instead of 120.
        const char* leftOf15;
    };
    for (const Case& c : {Case{true, false, "120"}, Case{false, false, "120"}, Case{false, true, "1"}}) {
        SCOPED_TRACE(std::string(c.phone ? "phone" : "tablet") + (c.flag5 ? " with flag 5" : ""));
        device(c.phone);
        zl::Debugger::flag5 = c.flag5;
        timer()->setTimer(false, GameplayTimer::kDefaultTime);
        zl::StandardDialog* dialog = TimerSettingsDialog::showTimerSettings(nullptr);
        ASSERT_NE(dialog, nullptr);
        frames();
        EXPECT_EQ(shownMinutes(dialog), "15");
        EXPECT_EQ(limitDialog(dialog)->getSelector()->getIndex(), 0);

        tapArrow(dialog, true);
        EXPECT_EQ(shownMinutes(dialog), "30");
        EXPECT_TRUE(timer()->isActive());
        // The timer counts in milliseconds, so 30 minutes are 1,800,000.
        EXPECT_EQ(timer()->getDefaultTime(), 30 * 60000);
        EXPECT_EQ(timer()->getTime(), 30 * 60000) << "today's time is refilled";

        tapArrow(dialog, false, 2);
        EXPECT_EQ(shownMinutes(dialog), c.leftOf15);
        // The expected label doubles as the expected length: "120" gives 7,200,000 ms and "1"
        // gives 60,000 ms.
        EXPECT_EQ(timer()->getDefaultTime(), std::stoi(c.leftOf15) * 60000);
        tapArrow(dialog, true);
        EXPECT_EQ(shownMinutes(dialog), "15");
        EXPECT_EQ(limitDialog(dialog)->getSelector()->getIndex(), 0);
        // Empties the stack before the next case, so that its dialog opens alone under the new dpi
        // and flag.
        zl::DialogManager::getInstance()->closeAllDialogs();
        frames();
    }
}

TEST_F(TimerSettings, AStoredLimitOutsideTheListIsShownAndTheArrowsStartFromTheFirstValue) {
    device(true);
    // 25 minutes is not among the selector's values, which begin 15, 30, 45, 60.
    timer()->setTimer(false, 25 * 60000);
    zl::StandardDialog* dialog = TimerSettingsDialog::showTimerSettings(nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shownMinutes(dialog), "25");
    // The label shows the stored 25 while the index rests on 0, the place of 15. The next tap
    // right therefore goes to index 1 and shows 30, not 15.
    EXPECT_EQ(limitDialog(dialog)->getSelector()->getIndex(), 0);
    tapArrow(dialog, true);
    EXPECT_EQ(shownMinutes(dialog), "30");
}

// Runs both ways of leaving on both devices. In each case the arrows have already switched the
// limit on, so leaving has to switch it off again without losing the chosen length.
TEST_F(TimerSettings, EveryWayOutButStartSwitchesTheLimitOffAndKeepsTheChosenLength) {
    enum class Way { CloseButton, BackKey };
    struct Case {
        bool phone;
        Way way;
    };
    for (const Case& c : {Case{true, Way::CloseButton}, Case{false, Way::CloseButton}, Case{true, Way::BackKey},
                          Case{false, Way::BackKey}}) {
        SCOPED_TRACE(std::string(c.phone ? "phone" : "tablet") + (c.way == Way::BackKey ? " back key" : " close"));
        device(c.phone);
        timer()->setTimer(false, GameplayTimer::kDefaultTime);
        RecordingDisplay* display = addDisplay();
        zl::StandardDialog* dialog = TimerSettingsDialog::showTimerSettings(display);
        ASSERT_NE(dialog, nullptr);
        frames();
        // Three steps from the default: 15 to 30, 45 and then 60.
        tapArrow(dialog, true, 3);
        EXPECT_EQ(shownMinutes(dialog), "60");
        EXPECT_TRUE(timer()->isActive());
        if (c.way == Way::CloseButton) tap(dialog->getCloseButton());
        else support::pressBack();
        frames();
        EXPECT_FALSE(isOpen(dialog));
        EXPECT_FALSE(timer()->isActive());
        EXPECT_EQ(timer()->getDefaultTime(), 60 * 60000);
        // Leaving must tell the display exactly once, whichever way was taken.
        EXPECT_EQ(display->refreshes, 1);

        // The next opening starts from the kept length.
        dialog = TimerSettingsDialog::showTimerSettings(display);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(shownMinutes(dialog), "60");
        // 60 is in the list, so the selector finds its place at index 3 instead of falling back to
        // 0.
        EXPECT_EQ(limitDialog(dialog)->getSelector()->getIndex(), 3);
        zl::DialogManager::getInstance()->closeAllDialogs();
        // Drops this case's display, so the next one starts with a new counter at zero.
        display->removeFromParent();
        frames();
    }
}

// The counterpart of leaving by the close button: the limit stays on, today's time is the full
// chosen length, and the display hears of it once.
TEST_F(TimerSettings, StartLeavesTheLimitOnWithTheChosenLengthAndRefreshesTheDisplay) {
    for (const bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        device(phone);
        timer()->setTimer(false, GameplayTimer::kDefaultTime);
        RecordingDisplay* display = addDisplay();
        zl::StandardDialog* dialog = TimerSettingsDialog::showTimerSettings(display);
        ASSERT_NE(dialog, nullptr);
        frames();
        tapArrow(dialog, true, 2);
        ASSERT_EQ(shownMinutes(dialog), "45");
        engine::MenuItem* start = startButton(dialog);
        ASSERT_NE(start, nullptr);
        tap(start);
        EXPECT_FALSE(isOpen(dialog));
        EXPECT_TRUE(timer()->isActive());
        EXPECT_EQ(timer()->getDefaultTime(), 45 * 60000);
        // Integer division makes this strict downwards: with a single millisecond used up,
        // 2,699,999 / 60000 would give 44.
        EXPECT_EQ(timer()->getTime() / 60000, 45);
        EXPECT_EQ(display->refreshes, 1);
        display->removeFromParent();
        frames();
    }
}

TEST_F(TimerSettings, OpeningTheLimitDialogStartsTheTimeIsUpCountAgain) {
    // Any number but 0 would do. It shows that opening the dialog writes the 0 read below.
    zl::DataStorage::set<int>("TimerDisplayCount", 4, zl::PersistentData);
    ASSERT_NE(TimerSettingsDialog::showTimerSettings(nullptr), nullptr);
    EXPECT_EQ(displayCount(), 0);
}

// The dialog watches its display without owning it. Leaving the screen has to end the watch both
// when the display lives on and when the removal destroys it.
TEST_F(TimerSettings, ADisplayThatLeftTheScreenIsNotRefreshed) {
    device(true);
    // Gone from the screen but still alive.
    RecordingDisplay* display = addDisplay();
    display->retain();
    zl::StandardDialog* dialog = TimerSettingsDialog::showTimerSettings(display);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(limitDialog(dialog)->getDisplay(), display);
    display->removeFromParent();
    // The display still exists thanks to the retain, so null here comes from its leaving the
    // scene, not from its destruction.
    EXPECT_EQ(limitDialog(dialog)->getDisplay(), nullptr);
    tap(dialog->getCloseButton());
    // Reading the counter needs the reference taken above, which is why the release comes after
    // it.
    EXPECT_EQ(display->refreshes, 0);
    display->release();

    // Freed while the dialog is open: the scene held the only reference
    // (the sanitizer run catches any call on it).
    display = addDisplay();
    dialog = TimerSettingsDialog::showTimerSettings(display);
    ASSERT_NE(dialog, nullptr);
    frames();
    // One reference, the scene's, proves that the dialog does not retain the display. The frames
    // before it let the autorelease from create take effect, so the removal below really frees the
    // object.
    ASSERT_EQ(display->getReferenceCount(), 1u);
    display->removeFromParent();
    EXPECT_EQ(limitDialog(dialog)->getDisplay(), nullptr);
    // Start must still close the dialog and leave the limit on when there is no display left to
    // tell.
    tap(startButton(dialog));
    EXPECT_FALSE(isOpen(dialog));
    EXPECT_TRUE(timer()->isActive());
}

// The tablet settings' footer row, alone on the scene in the footer's place.
class TabletRow : public TimerSettings {
protected:
    void SetUp() override {
        TimerSettings::SetUp();
        // The row is a tablet control, so the dpi is switched before it is created.
        device(false);
        row = zl::GameplayTimerSettingsComponent::create({800, 71}, nullptr);
        row->setPosition({283, 80});
        scene()->addChild(row);
        frames();
    }
    // Not owned: the scene holds the row. Tests that take it off the scene do not use the pointer
    // afterwards.
    zl::GameplayTimerSettingsComponent* row = nullptr;
};

// Follows a full round: the row's switch turns the limit on and opens the dialog, the dialog's
// footer shows the same state, and the footer's switch closes the dialog and turns the row off
// again.
TEST_F(TabletRow, SwitchingOnOpensTheLimitDialogAndItsSwitchOffClosesItAndTurnsTheRowOff) {
    ASSERT_NE(row->getSwitch(), nullptr);
    // The switch counts its states from on: index 0 is on and index 1 is off.
    EXPECT_EQ(row->getSwitch()->getSelectedIndex(), 1u) << "off";
    EXPECT_FALSE(row->getMinutesLabel()->isVisible());
    EXPECT_FALSE(row->getClockIcon()->isVisible());

    tap(row->getSwitch());
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(row->getSwitch()->getSelectedIndex(), 0u);
    EXPECT_TRUE(row->getMinutesLabel()->isVisible());
    EXPECT_EQ(row->getMinutesLabel()->getString(), "15 " + zl::tr["LABEL_MINUTES"].text);
    auto* dialog = dynamic_cast<zl::TimerSettingsDialogTablet*>(topDialog());
    ASSERT_NE(dialog, nullptr);
    // The links run both ways: the dialog refreshes the row that opened it, and its footer, a
    // component of the same class, knows the dialog it has to close.
    EXPECT_EQ(dialog->getDisplay(), row);
    zl::GameplayTimerSettingsComponent* footer = dialog->getFooterComponent();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->getDialog(), dialog);
    EXPECT_EQ(footer->getSwitch()->getSelectedIndex(), 0u) << "the dialog's own switch is on";
    EXPECT_TRUE(footer->getMinutesLabel()->isVisible());
    EXPECT_EQ(displayCount(), 0);

    // Nothing else holds the dialog: its switch's tap frees it, the row and
    // the menu delivering the tap (the sanitizer run checks the accesses).
    tap(footer->getSwitch());
    // The dialog and its footer may be gone from here on, so the checks turn to the stack, the
    // timer and the row.
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(timer()->getDefaultTime(), GameplayTimer::kDefaultTime);
    // The settings' row was rebuilt: off, no minutes, and ready to go again.
    EXPECT_EQ(row->getSwitch()->getSelectedIndex(), 1u);
    EXPECT_FALSE(row->getMinutesLabel()->isVisible());
    EXPECT_FALSE(row->getClockIcon()->isVisible());
    // The switch is asked for again because the rebuild may have replaced the one tapped before.
    tap(row->getSwitch());
    EXPECT_NE(dynamic_cast<zl::TimerSettingsDialogTablet*>(topDialog()), nullptr);
}

// A row replaces its own contents on refresh, which must not look like leaving the screen. The
// dialog is created but not opened, since the watch begins at creation.
TEST_F(TabletRow, ARowRebuildingItselfIsStillWatchedByItsLimitDialog) {
    zl::StandardDialog* dialog = TimerSettingsDialog::create(row);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(limitDialog(dialog)->getDisplay(), row);
    row->refreshTimer();
    // A second rebuild checks that the watch also survives what the first one put in place.
    row->refreshTimer();
    EXPECT_EQ(limitDialog(dialog)->getDisplay(), row);
    EXPECT_NE(row->getSwitch(), nullptr);
    row->removeFromParent();
    EXPECT_EQ(limitDialog(dialog)->getDisplay(), nullptr);
}

TEST_F(TabletRow, SwitchingOffOutsideALimitDialogOpensNothing) {
    timer()->setTimer(true, 90 * 60000);
    // The timer was changed directly, so the row has to be told before it shows 90 minutes and the
    // switch as on.
    row->refreshTimer();
    EXPECT_EQ(row->getSwitch()->getSelectedIndex(), 0u);
    EXPECT_EQ(row->getMinutesLabel()->getString(), "90 " + zl::tr["LABEL_MINUTES"].text);
    EXPECT_TRUE(row->getClockIcon()->isVisible());
    // The icon ends before the text begins, so the two do not overlap.
    EXPECT_LT(row->getClockIcon()->getBoundingBox().getMaxX(), row->getMinutesLabel()->getBoundingBox().getMinX());
    tap(row->getSwitch());
    EXPECT_FALSE(timer()->isActive());
    // Switching off keeps the length, 5,400,000 ms, just as leaving the dialog does.
    EXPECT_EQ(timer()->getDefaultTime(), 90 * 60000);
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_FALSE(row->getMinutesLabel()->isVisible());
}

// Counts the taps that reach a screen-wide button below the dialog. The count must stay at 1, the
// tap made before the dialog opened.
TEST_F(TabletRow, TheLimitDialogsFooterSwallowsEveryTouchItLetsThrough) {
    // A button under the whole screen, as the menu's play button would be.
    int taps = 0;
    auto* cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 1366, 768);
    auto* button = engine::MenuItemSprite::create(cover, nullptr, [&taps](engine::Ref*) { ++taps; });
    // The centre of the 1366 x 768 screen, so the cover of the same size fills it exactly.
    button->setPosition({683, 384});
    engine::Menu* beneath = engine::Menu::create(button, nullptr);
    beneath->setPosition(engine::Vec2::ZERO);
    scene()->addChild(beneath, -1);
    row->removeFromParent();  // the row swallows too; only the dialog's footer is under test
    frames();

    tapWorld({100, 700});
    ASSERT_EQ(taps, 1) << "the button is reachable without the dialog";

    zl::StandardDialog* dialog = TimerSettingsDialog::showTimerSettings(nullptr);
    ASSERT_NE(dialog, nullptr);
    frames();
    const engine::Size size = dialog->getContentSize();
    // Inside the body away from any control, in the footer right of its
    // switch, and beside the dialog.
    tapWorld(dialog->convertToWorldSpace({20, size.height / 2}));
    // The dialog's own space starts at the body's lower edge, so a y of -40 lies below it, in the
    // footer.
    tapWorld(dialog->convertToWorldSpace({size.width / 2 + 100, -40}));
    tapWorld({20, 20});
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(isOpen(dialog)) << "those taps close nothing";
    // The dialog's own controls still answer.
    tapArrow(dialog, true);
    EXPECT_EQ(shownMinutes(dialog), "30");
}

// Checks the bubble's place, that a tap on it leaves it open, that one outside closes it, and that
// opening it is reported as used.
TEST_F(TabletRow, TheHelpIconOpensTheBubbleThatATapOutsideCloses) {
    auto* analytics = zl::SettingsAnalyticsController::getInstance();
    // Tracking starts before the icon is tapped, so that this use falls into the tracked span.
    analytics->startTracking();
    tap(row->getHelpIcon());
    auto* help = dynamic_cast<zl::GameplayTimerHelpDialogTablet*>(topDialog());
    ASSERT_NE(help, nullptr);
    // Placed on the icon, with the bubble standing above it.
    const engine::Vec2 icon = row->getHelpIcon()->convertToWorldSpace({0, 0});
    EXPECT_NEAR(help->getPositionX(), icon.x, 0.5f);
    EXPECT_NEAR(help->getPositionY(), icon.y, 0.5f);
    EXPECT_EQ(help->getBubble()->getContentSize(), engine::Size(451, 200));
    // The dialog's origin sits on the icon, so a lower edge above 0 puts the whole bubble above
    // that point.
    EXPECT_GT(help->getBubble()->getBoundingBox().getMinY(), 0.f);

    const engine::Rect box = help->getBubble()->getBoundingBox();
    tapWorld(help->convertToWorldSpace({box.getMidX(), box.getMidY()}));
    EXPECT_TRUE(isOpen(help));
    // 40 units above the bubble's upper edge, level with its middle.
    tapWorld(help->convertToWorldSpace({box.getMidX(), box.getMaxY() + 40}));
    EXPECT_FALSE(isOpen(help));

    analytics->logEvent();
    const auto events = support::journalOf("DiduduzeriDuriru.tagEvent");
    // Java state was reset in SetUp, so exactly one entry means that logEvent sent a single event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("Timer hint used=yes"), std::string::npos) << events[0];
}

// The dialog is not opened here, as its bubble and text are already laid out by create.
TEST_F(TimerSettings, ThePhoneBubbleStandsLeftOfTheIconWithItsArrowPointingAtIt) {
    device(true);
    zl::GameplayTimerHelpDialog* help = zl::GameplayTimerHelpDialog::create();
    ASSERT_NE(dynamic_cast<zl::GameplayTimerHelpDialogMobile*>(help), nullptr);
    const engine::Scale9Sprite* bubble = help->getBubble();
    EXPECT_EQ(bubble->getContentSize(), engine::Size(786, 336));
    // The bubble's right edge lies left of the dialog's origin, so the whole bubble does.
    EXPECT_LT(bubble->getBoundingBox().getMaxX(), 0.f);
    const zl::Label* text = nullptr;
    for (engine::Node* child : bubble->getChildren())
        if (auto* label = dynamic_cast<zl::Label*>(child)) text = label;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), zl::tr["LABEL_TIMER_LONG_DESC"].text);
    // Leaves at least 150 of the bubble's 786 units free, so the text may be 636 wide.
    EXPECT_LE(text->getContentSize().width, 786 - 150);
}

// Each dialog as the player sees it, drawn by real GL and kept as a picture.
class TimerSettingsOnScreen : public TimerSettings {
protected:
    void SetUp() override {
        TimerSettings::SetUp();
        stageView_ = view();
        // Holds the stage's view while the director works with the GL view. TearDown gives the
        // reference back after the swap.
        stageView_->retain();
        engine::HeadlessGLView* gl = support::glView();
        ASSERT_NE(gl, nullptr);
        gl->setFrameSize(1366, 768);
        // Frame and design size are equal, so one design unit is one pixel and world positions can
        // serve as pixel coordinates in the colour checks.
        gl->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::NO_BORDER);
        director()->setOpenGLView(gl);
    }
    void TearDown() override {
        zl::DialogManager::getInstance()->closeAllDialogs();
        // Still null if SetUp ended before the view was stored, in which case there is nothing to
        // put back.
        if (stageView_) {
            director()->setOpenGLView(stageView_);
            stageView_->release();
        }
        support::glView()->setFrameSize(64, 64);
        TimerSettings::TearDown();
    }
    support::Pixels shoot(const std::string& name) {
        frames(2);
        support::Pixels picture = support::readFrame();
        const std::filesystem::path dir = "Testing/Temporary/playtime";
        std::filesystem::create_directories(dir);
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and this
        // method has to return the picture.
        EXPECT_TRUE(engine::png::writeFile((dir / (name + ".png")).string(), picture.rgba.data(), picture.width,
                                           picture.height, 4));
        return picture;
    }

private:
    engine::GLView* stageView_ = nullptr;
};

// Draws four pictures, the limit dialog and the help bubble on each device, and checks one colour
// in each limit dialog. The help pictures are kept for a look without a pixel check.
TEST_F(TimerSettingsOnScreen, LimitDialogsAndHelpBubbles) {
    const support::RGBA green{100, 167, 11, 255};
    const support::RGBA orange{255, 130, 0, 255};

    device(true);
    zl::StandardDialog* dialog = TimerSettingsDialog::showTimerSettings(nullptr);
    ASSERT_NE(dialog, nullptr);
    engine::MenuItem* start = startButton(dialog);
    // Near the button's left end at half its height, where its plain green is expected rather than
    // the caption.
    const engine::Vec2 startAt = start->convertToWorldSpace({12, start->getContentSize().height / 2});
    support::Pixels picture = shoot("limit-phone");
    EXPECT_TRUE(support::pixelIs(picture, static_cast<int>(startAt.x), static_cast<int>(startAt.y), green, 12));
    zl::DialogManager::getInstance()->closeAllDialogs();

    zl::GameplayTimerHelpDialog* help = zl::GameplayTimerHelpDialog::create();
    ASSERT_NE(help, nullptr);
    // Works out to (1279, 578), near the upper right corner, which leaves room for the bubble on
    // its left.
    help->setPosition({1366 - 87, 768 - 90 - 100});  // where the settings' help icon is
    help->open();
    shoot("help-phone");
    zl::DialogManager::getInstance()->closeAllDialogs();

    device(false);
    // Switched on first, so the tablet dialog's footer is drawn in its on state.
    timer()->setTimer(true, GameplayTimer::kDefaultTime);
    dialog = TimerSettingsDialog::showTimerSettings(nullptr);
    ASSERT_NE(dialog, nullptr);
    picture = shoot("limit-tablet");
    // The orange footer peeks out below the body.
    const engine::Vec2 footerAt = dialog->convertToWorldSpace({dialog->getContentSize().width / 2 + 60, -30});
    EXPECT_TRUE(support::pixelIs(picture, static_cast<int>(footerAt.x), static_cast<int>(footerAt.y), orange, 12));

    auto* tablet = dynamic_cast<zl::TimerSettingsDialogTablet*>(dialog);
    ASSERT_NE(tablet, nullptr);
    // The limit dialog is not closed first, since the icon tapped here belongs to its footer.
    tap(tablet->getFooterComponent()->getHelpIcon());
    ASSERT_NE(dynamic_cast<zl::GameplayTimerHelpDialogTablet*>(topDialog()), nullptr);
    shoot("help-tablet");
}

} // namespace
