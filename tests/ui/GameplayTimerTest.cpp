/*
 * Checks the daily play limit, counted in milliseconds and kept in persistent storage between app
 * starts. A typical test stores what an earlier run would have left, constructs a timer that reads
 * it, moves a manual clock and compares both the timer and the stored values. Time between run()
 * and stop() is charged against the remainder, which is stored at stop() and on entering the
 * background. A change of day restores the full limit.
 */
#include "ui/GameplayTimer.h"

#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/AppLifeController.h"
#include "core/DataStorage.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "support/DialogStage.h"
#include "ui/DialogManager.h"
#include "ui/TimerRunoutDialog.h"

namespace {

using zl::DataStorage;
using zl::GameplayTimer;
using zl::PersistentData;

// Microseconds of a local wall-clock time.
int64_t localTime(int year, int month, int day, int hour = 12, int minute = 0) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value lets mktime work out daylight saving time itself; a fixed 0 could shift
    // summer times by an hour.
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t)) * 1'000'000;
}

// Day of the year in local time, counted from 0: 1 January is 0, and 31 December 2026 is 364.
int dayOfYear(int64_t micros) {
    const std::time_t seconds = static_cast<std::time_t>(micros / 1'000'000);
    std::tm t{};
    localtime_r(&seconds, &t);
    return t.tm_yday;
}

// The default fallback is a value no test expects, so a key that was never stored fails the
// comparison.
int stored(const char* key, int fallback = -12345) { return DataStorage::get<int>(key, PersistentData, fallback); }

class GameplayTimerTest : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        // Has to happen before a test constructs its timer, so that the timer takes kToday for the
        // current day.
        engine::Clock::setManual(kToday);
        zl::DataStorage::data.clear();
    }
    // The state a previous run of the app left behind.
    static void leftBehind(int day, int remaining, bool active, int limit = 900000) {
        DataStorage::set<int>("gameplayTimerCurrentDay", day, PersistentData);
        DataStorage::set<int>("gameplayTimerCurrentVaule", remaining, PersistentData);
        DataStorage::set<int>("gameplayTimerDefaultValue", limit, PersistentData);
        DataStorage::set<bool>("gameplayTimerActive", active, PersistentData);
    }
    size_t openDialogs() const { return zl::DialogManager::getInstance()->getStack().size(); }

    // The order of these two matters: kDay is computed from kToday, and static inline members are
    // initialised in the order they are declared.
    static inline const int64_t kToday = localTime(2026, 6, 10);
    static inline const int kDay = dayOfYear(kToday);
};

TEST_F(GameplayTimerTest, NothingStoredIsAnInactiveFullDay) {
    // Both the file and the loaded copy have to go, so that the timer falls back on its own
    // defaults: inactive, with 900000 ms, which is 15 minutes.
    std::filesystem::remove(writableDir.withSlash() + engine::UserDefault::kFileName);
    engine::UserDefault::reload();
    GameplayTimer timer;
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.getTime(), 900000);
    EXPECT_FALSE(timer.checkTimeout("level", [] {}, [] {}));
    EXPECT_EQ(openDialogs(), 0u);
}

TEST_F(GameplayTimerTest, CheckTimeoutOpensOneDialogOnlyUnderAnActiveLimit) {
    struct Case {
        bool active;
        int remaining;
        bool timedOut;
    };
    // Zero and below count as run out, a single millisecond left does not, and an inactive limit
    // is never run out.
    for (const Case c : {Case{true, 0, true}, Case{true, -500, true}, Case{false, 0, false}, Case{true, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.active << " " << c.remaining);
        // A dialog left open by the previous case would be counted in this one.
        zl::DialogManager::getInstance()->closeAllDialogs();
        leftBehind(kDay, c.remaining, c.active);
        GameplayTimer timer;
        int closes = 0;
        EXPECT_EQ(timer.checkTimeout("level", [&] { ++closes; }, {}), c.timedOut);
        // The repeated check has to give the same answer without opening a second dialog.
        EXPECT_EQ(timer.checkTimeout("level", [&] { ++closes; }, {}), c.timedOut);
        EXPECT_EQ(openDialogs(), c.timedOut ? 1u : 0u);
        EXPECT_EQ(timer.isDialogOpened(), c.timedOut);
        EXPECT_EQ(closes, 0);
    }
}

TEST_F(GameplayTimerTest, PlayIsChargedOnStopAndKeptAcrossRestarts) {
    leftBehind(kDay, 600000, true);
    {
        GameplayTimer timer;
        timer.run();
        engine::Clock::advance(90.0);
        // 600000 less 90 s: getTime() already includes the running stretch, though storage still
        // holds the old value.
        EXPECT_EQ(timer.getTime(), 510000);
        EXPECT_EQ(stored("gameplayTimerCurrentVaule"), 600000);  // not banked yet
        timer.stop();
        timer.stop();  // a second stop charges nothing
        EXPECT_EQ(stored("gameplayTimerCurrentVaule"), 510000);
    }
    // A new object has only the stored values to go by, so it stands in for a restarted app.
    GameplayTimer restarted;
    EXPECT_EQ(restarted.getTime(), 510000);
}

TEST_F(GameplayTimerTest, TheNewDayRefillAtStartIsStored) {
    // Yesterday used everything; today the app starts, checks and is killed
    // before any play is banked, then starts again the same day.
    leftBehind(kDay - 1, 0, true, 1200000);
    {
        GameplayTimer first;
        EXPECT_EQ(first.getTime(), 1200000);
    }
    // Had only the new day been stored and not the refilled time, this timer would find today's
    // date with 0 left and allow no play.
    GameplayTimer second;
    EXPECT_EQ(second.getTime(), 1200000);
    EXPECT_EQ(stored("gameplayTimerCurrentVaule"), 1200000);
    EXPECT_EQ(stored("gameplayTimerCurrentDay"), kDay);
}

TEST_F(GameplayTimerTest, TheYearWrapIsANewDay) {
    engine::Clock::setManual(localTime(2027, 1, 1));
    // The stored day 364 is greater than today's 0, so a new day has to be recognised by being
    // different, not by being larger.
    leftBehind(364, 0, true);
    GameplayTimer timer;
    EXPECT_EQ(timer.getTime(), 900000);
    EXPECT_EQ(stored("gameplayTimerCurrentDay"), 0);
}

TEST_F(GameplayTimerTest, ADayChangeDuringPlayRefillsAndChargesThePlayAtStop) {
    engine::Clock::setManual(localTime(2026, 6, 10, 23, 59));
    leftBehind(kDay, 100000, true);
    GameplayTimer timer;
    timer.run();
    // From 23:59 to 00:01, past midnight while the clock is running.
    engine::Clock::advance(120.0);
    // The refill has already been stored, but the stretch still running is not subtracted yet.
    EXPECT_EQ(timer.getTime(), 900000);
    EXPECT_EQ(stored("gameplayTimerCurrentVaule"), 900000);
    EXPECT_EQ(stored("gameplayTimerCurrentDay"), kDay + 1);
    timer.stop();
    // The whole 120 s go against the new day, the minute before midnight included: 900000 - 120000
    // = 780000.
    EXPECT_EQ(timer.getTime(), 780000);
}

TEST_F(GameplayTimerTest, TimeInTheBackgroundCostsNothing) {
    leftBehind(kDay, 600000, true);
    GameplayTimer timer;
    timer.run();
    engine::Clock::advance(10.0);
    zl::AppLifeController::enteredBackground();
    // Entering the background charges the first 10 s at once, while the timer still reports that
    // it is running.
    EXPECT_EQ(stored("gameplayTimerCurrentVaule"), 590000);
    EXPECT_TRUE(timer.isRunning());
    engine::Clock::advance(3600.0);
    zl::AppLifeController::willEnterForeground();
    engine::Clock::advance(5.0);
    timer.stop();
    // Only the 10 s before and the 5 s after the background count: 600000 - 15000 = 585000.
    EXPECT_EQ(timer.getTime(), 585000);
}

TEST_F(GameplayTimerTest, RunAndStopDoNotNest) {
    leftBehind(kDay, 600000, true);
    GameplayTimer timer;
    timer.run();
    engine::Clock::advance(10.0);
    timer.run();  // restarts the stopwatch: the first 10 s are lost
    engine::Clock::advance(5.0);
    timer.stop();
    EXPECT_EQ(timer.getTime(), 595000);
    EXPECT_FALSE(timer.isRunning());
}

TEST_F(GameplayTimerTest, InactiveClockNeverRuns) {
    leftBehind(kDay, 600000, false);
    GameplayTimer timer;
    // run() does nothing while the limit is inactive, so the later stop() has no time to charge.
    timer.run();
    EXPECT_FALSE(timer.isRunning());
    engine::Clock::advance(100.0);
    timer.stop();
    EXPECT_EQ(timer.getTime(), 600000);
}

TEST_F(GameplayTimerTest, PostponeGivesExactlyFifteenMinutesAndKeepsTheLimit) {
    leftBehind(kDay, 0, true);
    GameplayTimer timer;
    timer.setTimer(true, 3600000);
    timer.postpone();
    // postpone() sets the remainder instead of adding to it; added to the hour set above, it would
    // give 4500000.
    EXPECT_EQ(timer.getTime(), 900000);
    EXPECT_EQ(timer.getDefaultTime(), 3600000);
    EXPECT_EQ(stored("gameplayTimerCurrentVaule"), 900000);
}

TEST_F(GameplayTimerTest, SetTimerStoresTheTimeEvenWhenSwitchedOff) {
    GameplayTimer timer;
    timer.setTimer(false, 2700000);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(stored("gameplayTimerDefaultValue"), 2700000);
    EXPECT_EQ(stored("gameplayTimerCurrentVaule"), 2700000);
    // The fallback is true, so a flag that was never stored would fail here.
    EXPECT_FALSE(DataStorage::get<bool>("gameplayTimerActive", PersistentData, true));
    EXPECT_EQ(timer.getTime(), 2700000);
}

} // namespace
