/*
 * Checks that the dialog holds the game still while it is open and lets it go again by either way
 * out. Closing, by the back key or by code, runs the close action and gives no time; passing the
 * parental gate gives fifteen minutes and runs the postpone action instead. A ticker made before
 * the dialog opens stands for the game: it moves only while its own scheduler runs, whereas nodes
 * made during the hold keep animating. Reports are read from the journal of calls into Java, the
 * display count from persistent storage.
 */
#include "ui/TimerRunoutDialog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AppLifeController.h"
#include "core/DataStorage.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/DialogStage.h"
#include "support/Jvm.h"
#include "ui/DialogManager.h"
#include "ui/GameplayTimer.h"
#include "engine/Menu.h"
#include "ui/Button9png.h"
#include "ui/ParentalLock.h"

namespace {

using zl::GameplayTimer;
using zl::TimerRunoutDialog;

// Counts its own per-frame updates.
class Ticker : public engine::Node {
public:
    void update(float) override { ++ticks; }
    int ticks = 0;
};

class TimerRunoutDialogTest : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        support::resetJava();
        // Made and scheduled before a dialog opens, so its updates and its action belong to the
        // scheduler that the dialog holds. Ten seconds of movement outlast each test, so a
        // position that stands still means a pause and not a finished action.
        ticker = engine::createAutoreleased<Ticker>();
        scene()->addChild(ticker);
        ticker->scheduleUpdate();
        ticker->runAction(engine::MoveBy::create(10.f, engine::Vec2(100, 0)));
    }
    void TearDown() override {
        // The base goes first, so calls into Java made while the stage comes down are reset too.
        DialogStageTest::TearDown();
        support::resetJava();
    }
    static std::vector<std::string> reports() { return support::journalOf("DiduduzeriDuriru.tagEvent"); }
    static int displayCount() { return zl::DataStorage::get<int>("TimerDisplayCount", zl::PersistentData, 0); }

    // Frames move the ticker (its updates and its action) only when its scheduler runs.
    bool tickerRuns() {
        // Both the update count and the position have to go up for a true result, which covers
        // scheduled updates and actions together. The check itself spends three frames of time.
        const int ticks = ticker->ticks;
        const float x = ticker->getPositionX();
        frames(3);
        return ticker->ticks > ticks && ticker->getPositionX() > x;
    }

    Ticker* ticker = nullptr;
};

TEST_F(TimerRunoutDialogTest, ClosingRunsTheCloseActionOnceAndRestoresNoTime) {
    // The time left is already 0, so a close that granted any would show in getTime().
    GameplayTimer::getInstance()->setTimer(true, 0);
    // The second pass opens a new dialog on the same stage, so it also relies on the first close
    // having restored the scheduler.
    for (bool byBack : {true, false}) {
        int closes = 0;
        TimerRunoutDialog* dialog = TimerRunoutDialog::create("level", [&] { ++closes; }, {});
        dialog->open();
        EXPECT_FALSE(tickerRuns());
        if (byBack) support::pressBack();
        else dialog->close();
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(GameplayTimer::getInstance()->getTime(), 0);
        EXPECT_TRUE(zl::DialogManager::getInstance()->getStack().empty());
        EXPECT_TRUE(tickerRuns());
    }
}

TEST_F(TimerRunoutDialogTest, APassedGateGivesFifteenMinutesAndResumesBeforeThePostponeAction) {
    GameplayTimer::getInstance()->setTimer(true, 0);
    int closes = 0;
    std::vector<std::string> order;
    TimerRunoutDialog* dialog = TimerRunoutDialog::create("level", [&] { ++closes; }, [&] {
        // Both entries are taken inside the postpone action. The dialog is still on the stack at
        // that moment, but the director already has the ticker's scheduler back, so whatever the
        // action starts belongs to the resumed game.
        order.push_back(zl::DialogManager::getInstance()->getStack().empty() ? "closed" : "open");
        order.push_back(engine::Director::getInstance()->getScheduler() == ticker->getScheduler() ? "resumed"
                                                                                                  : "paused");
    });
    dialog->open();
    dialog->postponeParentalLock(false);  // a failed gate keeps the dialog and the pause
    EXPECT_EQ(zl::DialogManager::getInstance()->getStack().size(), 1u);
    EXPECT_FALSE(tickerRuns());

    dialog->postponeParentalLock(true);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"open", "resumed"}));
    // 15 x 60 x 1000 milliseconds.
    EXPECT_EQ(GameplayTimer::getInstance()->getTime(), 900000);
    EXPECT_TRUE(zl::DialogManager::getInstance()->getStack().empty());
    EXPECT_TRUE(tickerRuns());
    // back() on an empty vector is undefined, so the test stops here if nothing was reported.
    ASSERT_FALSE(reports().empty());
    EXPECT_NE(reports().back().find("how=postpone"), std::string::npos);
}

TEST_F(TimerRunoutDialogTest, NodesMadeDuringThePauseAnimateAndBackgroundKeepsThePause) {
    TimerRunoutDialog* dialog = TimerRunoutDialog::create("level", {}, {});
    dialog->open();
    // Made while the game is held, so it gets the scheduler and actions that the director uses in
    // the meantime.
    auto* gate = engine::Node::create();
    scene()->addChild(gate);
    gate->runAction(engine::MoveBy::create(1.f, engine::Vec2(100, 0)));
    // Pausing and resuming the director along with the app must not bring the held scheduler back,
    // even when it happens twice.
    for (int i = 0; i < 2; ++i) {
        zl::AppLifeController::enteredBackground();
        director()->pause();
        director()->resume();
        zl::AppLifeController::willEnterForeground();
    }
    engine::Director::getInstance()->pauseMainScheduler();  // a second pause must not lose the first pair
    run(1.f);
    EXPECT_FLOAT_EQ(gate->getPositionX(), 100.f);
    EXPECT_FALSE(tickerRuns());
    // One resume undoes both pauses, and the empty postpone action is skipped rather than called.
    dialog->postponeParentalLock(true);
    EXPECT_TRUE(tickerRuns());
}

TEST_F(TimerRunoutDialogTest, TheButtonOpensAGateThatAnimatesWhileTheGameIsHeld) {
    GameplayTimer::getInstance()->setTimer(true, 0);
    int closes = 0;
    TimerRunoutDialog* dialog = TimerRunoutDialog::create("level", [&] { ++closes; }, {});
    dialog->open();
    zl::Button9png* button = nullptr;
    // The button is found by its type among the menu's children; if several matched, the last
    // would be kept.
    for (engine::Node* child : dialog->getMenu()->getChildren())
        if (auto* b = dynamic_cast<zl::Button9png*>(child)) button = b;
    ASSERT_NE(button, nullptr);
    button->activate();
    auto* gate = dynamic_cast<zl::ParentalLock*>(zl::DialogManager::getInstance()->getStack().back());
    ASSERT_NE(gate, nullptr);
    // The placeholder has to be replaced by real text before the gate shows its instruction.
    EXPECT_EQ(gate->getInstruction().find("{section}"), std::string::npos);

    gate->beginCallback(2);  // the wrong animal: the gate goes, the dialog and the hold stay
    run(1.2f);
    EXPECT_EQ(zl::DialogManager::getInstance()->getStack().back(), dialog);
    EXPECT_FALSE(tickerRuns());

    button->activate();
    // The first gate has left the stack, so the pointer is taken anew from the top.
    gate = dynamic_cast<zl::ParentalLock*>(zl::DialogManager::getInstance()->getStack().back());
    ASSERT_NE(gate, nullptr);
    gate->beginCallback(1);
    run(1.2f);
    // The right answer takes down the gate and the dialog together by the postpone path: fifteen
    // minutes and no close action.
    EXPECT_TRUE(zl::DialogManager::getInstance()->getStack().empty());
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(GameplayTimer::getInstance()->getTime(), 900000);
    EXPECT_TRUE(tickerRuns());
}

TEST_F(TimerRunoutDialogTest, EveryBackgroundAndTheCloseAreCounted) {
    // Starting at 4 shows that the stored count carries on: three reports, numbered 5, 6 and 7,
    // bring it to 7. The two background calls have no return to the foreground between them and
    // still count separately.
    zl::DataStorage::set<int>("TimerDisplayCount", 4, zl::PersistentData);
    GameplayTimer::getInstance()->setTimer(true, 45 * 60000);
    TimerRunoutDialog* dialog = TimerRunoutDialog::create("level", {}, {});
    dialog->open();
    zl::AppLifeController::enteredBackground();
    zl::AppLifeController::enteredBackground();
    dialog->close();
    EXPECT_EQ(displayCount(), 7);
    EXPECT_EQ(reports(), (std::vector<std::string>{
                             "DiduduzeriDuriru.tagEvent(Timer Closed, {Count=5, Time Set=45, Where=level, how=closeGame})",
                             "DiduduzeriDuriru.tagEvent(Timer Closed, {Count=6, Time Set=45, Where=level, how=closeGame})",
                             "DiduduzeriDuriru.tagEvent(Timer Closed, {Count=7, Time Set=45, Where=level, how=closeDialog})",
                         }));
}

TEST_F(TimerRunoutDialogTest, TheLimitIsReportedInWholeMinutes) {
    // A minute and a half: the remainder is cut off, not rounded up to 2.
    GameplayTimer::getInstance()->setTimer(true, 90000);
    TimerRunoutDialog* dialog = TimerRunoutDialog::create("Main Menu", {}, {});
    dialog->open();
    dialog->close();
    ASSERT_EQ(reports().size(), 1u);
    // The comma ends the number, so 10 or 15 would not match.
    EXPECT_NE(reports()[0].find("Time Set=1,"), std::string::npos);
    EXPECT_NE(reports()[0].find("Where=Main Menu"), std::string::npos);
}

} // namespace
