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
    void refreshTimer() override { ++refreshes; }
    int refreshes = 0;
};

class TimerSettings : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        support::resetJava();
        dpi_ = engine::Device::getDPI();
        zl::Debugger::flag5 = false;
    }
    void TearDown() override {
        zl::DialogManager::getInstance()->closeAllDialogs();
        zl::Debugger::flag5 = false;
        engine::Device::setDPI(dpi_);
        support::resetJava();
        DialogStageTest::TearDown();
    }
    static void device(bool phone) { engine::Device::setDPI(phone ? 320 : 100); }
    static GameplayTimer* timer() { return GameplayTimer::getInstance(); }

    RecordingDisplay* addDisplay() {
        RecordingDisplay* display = RecordingDisplay::create();
        scene()->addChild(display);
        return display;
    }
    static bool isOpen(const engine::Node* dialog) {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return std::find(stack.begin(), stack.end(), dialog) != stack.end();
    }
    static zl::Abstract_Dialog* topDialog() {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return stack.empty() ? nullptr : stack.back();
    }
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
    static engine::MenuItem* arrow(zl::TimerValueSelector* selector, bool right) {
        for (engine::Node* child : selector->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                engine::MenuItem* found = nullptr;
                for (engine::Node* item : menu->getChildren()) {
                    auto* candidate = dynamic_cast<engine::MenuItem*>(item);
                    if (!candidate) continue;
                    if (!found || (right ? item->getPositionX() > found->getPositionX()
                                         : item->getPositionX() < found->getPositionX()))
                        found = candidate;
                }
                return found;
            }
        return nullptr;
    }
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
    std::string shownMinutes(zl::StandardDialog* dialog) {
        return limitDialog(dialog)->getSelector()->getValueLabel()->getString();
    }
    void tapArrow(zl::StandardDialog* dialog, bool right, int times = 1) {
        for (int i = 0; i < times; ++i) tap(arrow(limitDialog(dialog)->getSelector(), right));
    }
    static int displayCount() { return zl::DataStorage::get<int>("TimerDisplayCount", zl::PersistentData, 0); }

private:
    int dpi_ = 0;
};

TEST_F(TimerSettings, TheSelectorWrapsAroundItsValuesAndEveryTapSwitchesTheLimitOn) {
    struct Case {
        bool phone;
        bool flag5;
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
        EXPECT_EQ(timer()->getDefaultTime(), 30 * 60000);
        EXPECT_EQ(timer()->getTime(), 30 * 60000) << "today's time is refilled";

        tapArrow(dialog, false, 2);
        EXPECT_EQ(shownMinutes(dialog), c.leftOf15);
        EXPECT_EQ(timer()->getDefaultTime(), std::stoi(c.leftOf15) * 60000);
        tapArrow(dialog, true);
        EXPECT_EQ(shownMinutes(dialog), "15");
        EXPECT_EQ(limitDialog(dialog)->getSelector()->getIndex(), 0);
        zl::DialogManager::getInstance()->closeAllDialogs();
        frames();
    }
}

TEST_F(TimerSettings, AStoredLimitOutsideTheListIsShownAndTheArrowsStartFromTheFirstValue) {
    device(true);
    timer()->setTimer(false, 25 * 60000);
    zl::StandardDialog* dialog = TimerSettingsDialog::showTimerSettings(nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shownMinutes(dialog), "25");
    EXPECT_EQ(limitDialog(dialog)->getSelector()->getIndex(), 0);
    tapArrow(dialog, true);
    EXPECT_EQ(shownMinutes(dialog), "30");
}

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
        tapArrow(dialog, true, 3);
        EXPECT_EQ(shownMinutes(dialog), "60");
        EXPECT_TRUE(timer()->isActive());
        if (c.way == Way::CloseButton) tap(dialog->getCloseButton());
        else support::pressBack();
        frames();
        EXPECT_FALSE(isOpen(dialog));
        EXPECT_FALSE(timer()->isActive());
        EXPECT_EQ(timer()->getDefaultTime(), 60 * 60000);
        EXPECT_EQ(display->refreshes, 1);

        // The next opening starts from the kept length.
        dialog = TimerSettingsDialog::showTimerSettings(display);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(shownMinutes(dialog), "60");
        EXPECT_EQ(limitDialog(dialog)->getSelector()->getIndex(), 3);
        zl::DialogManager::getInstance()->closeAllDialogs();
        display->removeFromParent();
        frames();
    }
}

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
        EXPECT_EQ(timer()->getTime() / 60000, 45);
        EXPECT_EQ(display->refreshes, 1);
        display->removeFromParent();
        frames();
    }
}

TEST_F(TimerSettings, OpeningTheLimitDialogStartsTheTimeIsUpCountAgain) {
    zl::DataStorage::set<int>("TimerDisplayCount", 4, zl::PersistentData);
    ASSERT_NE(TimerSettingsDialog::showTimerSettings(nullptr), nullptr);
    EXPECT_EQ(displayCount(), 0);
}

TEST_F(TimerSettings, ADisplayThatLeftTheScreenIsNotRefreshed) {
    device(true);
    // Gone from the screen but still alive.
    RecordingDisplay* display = addDisplay();
    display->retain();
    zl::StandardDialog* dialog = TimerSettingsDialog::showTimerSettings(display);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(limitDialog(dialog)->getDisplay(), display);
    display->removeFromParent();
    EXPECT_EQ(limitDialog(dialog)->getDisplay(), nullptr);
    tap(dialog->getCloseButton());
    EXPECT_EQ(display->refreshes, 0);
    display->release();

    // Freed while the dialog is open: the scene held the only reference
    // (the sanitizer run catches any call on it).
    display = addDisplay();
    dialog = TimerSettingsDialog::showTimerSettings(display);
    ASSERT_NE(dialog, nullptr);
    frames();
    ASSERT_EQ(display->getReferenceCount(), 1u);
    display->removeFromParent();
    EXPECT_EQ(limitDialog(dialog)->getDisplay(), nullptr);
    tap(startButton(dialog));
    EXPECT_FALSE(isOpen(dialog));
    EXPECT_TRUE(timer()->isActive());
}

} // namespace
